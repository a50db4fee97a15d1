#pragma once

#include "data/YFileStream.h"
#include "editors/YGraphEditor.h"
#include "graphics/FontFixture.h"
#include "graphics/YFont.h"
#include "raster/YDrawerToYBitmap.h"

// What the graph pictures of the tests share: the software drawer with a fixed small font
// and the colours of a dark style (index 4, the highlight, orange), and a graph editor laid
// out as the pictures show it.
struct GraphPictureDrawer : YDrawerToYBitmap
{
    GraphPictureDrawer(YBitmap& target, YFont& font_) : YDrawerToYBitmap(&target, nullptr, nullptr), font(font_) {}
    YFont* GetStdFont(int32_t) override { return &font; }
    YColor GetStdColor(int32_t index) override { return index == 4 ? YColor(0xFFFFA000u) : YColor(0xFFE0E0E0u); }
    int32_t GetMetric(int32_t index) override { return index == 38 ? 90 : index == 39 ? 40 : index == 40 ? 230 : 0; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
    YFont& font;
};

// DejaVu Sans at 9 points.
inline void LoadPictureFont(YFont& font)
{
    YFileStream stream(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
    font.LoadFromStream(stream, false, false, 9.0, 0);
}

// 480 x 260 pixels, framed, labelled and gridded on both axes, the plot inside the labels.
inline void SetUpPictureGraph(YGraphEditor& editor)
{
    editor.SetSize(480, 260);
    editor.HideDecorations();
    editor.SetOption(YGraphEditor::Frame | YGraphEditor::LabelsX | YGraphEditor::LabelsY | YGraphEditor::GridX |
                         YGraphEditor::GridY,
                     true);
    editor.SetPlotRect(YRect{44, 6, 470, 240});
}
