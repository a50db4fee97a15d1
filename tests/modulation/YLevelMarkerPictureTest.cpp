#include "ModulatorTestSupport.h"

#include "editors/YGraphEditor.h"
#include "graphics/YBitmap.h"
#include "support/GraphPicture.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr YColor Background(0xFF202428u);

// A modulator's meter panel whose two level settings show as marker lines: the panel, its
// two settings and the decibels they are set to.
struct MarkerPanel
{
    const char* Name;
    YModulatorMeters& (*Panel)(YLFO&);
    YDecibelParameter& (*Low)(YLFO&);
    YDecibelParameter& (*High)(YLFO&);
    double LowDb, HighDb;
};
const MarkerPanel Panels[] = {
    {"Follower", [](YLFO& m) -> YModulatorMeters& { return m.FollowerPart.Display; },
     [](YLFO& m) -> YDecibelParameter& { return m.FollowerPart.LevelMin; },
     [](YLFO& m) -> YDecibelParameter& { return m.FollowerPart.LevelMax; }, -50.0, -10.0},
    {"Envelope", [](YLFO& m) -> YModulatorMeters& { return m.EnvelopePart.Display; },
     [](YLFO& m) -> YDecibelParameter& { return m.EnvelopePart.ThresholdOff; },
     [](YLFO& m) -> YDecibelParameter& { return m.EnvelopePart.ThresholdOn; }, -60.0, -40.0},
};

// The plot row of a level: -80 dB at the plot's bottom, 0 dB at its top.
int32_t Row(const YGraphEditor& editor, double db)
{
    const YRect& plot = editor.GetPlotRect();
    return int32_t(std::lround(plot.bottom + (db + 80.0) / 80.0 * (plot.top - plot.bottom)));
}

// The picture's highlight (orange) at a pixel: strong red, little blue.
bool IsMarkerColour(const YBitmap& picture, int32_t x, int32_t y)
{
    const uint32_t pixel = picture.GetPixels()[y * picture.GetWidth() + x].value;
    const uint32_t red = (pixel >> 16) & 0xFF, blue = pixel & 0xFF;
    return red > 200 && blue < 100;
}

// A marker line on the row or a row next to it (a level half-way between two rows may
// round either way).
bool MarkerAt(const YBitmap& picture, int32_t x, int32_t y)
{
    return IsMarkerColour(picture, x, y - 1) || IsMarkerColour(picture, x, y) || IsMarkerColour(picture, x, y + 1);
}

void Paint(YGraphEditor& editor, YFont& font, YBitmap& target)
{
    target.SetSize(editor.GetWidth(), editor.GetHeight());
    target.Fill(Background);
    GraphPictureDrawer drawer(target, font);
    editor.PaintContents(drawer);
}
} // namespace

// The follower's "Level Min" and "Level Max" and the envelope's "Off" and "On" are lines
// across the panel's time graph at their settings' levels (-80 dB at the bottom, 0 dB at
// the top), and move when a setting changes. Written to "screenshots/LevelMarkers<panel>.png".
TEST(YLevelMarkerPicture, TimeGraphShowsTheLevelSettings)
{
    YFont font;
    LoadPictureFont(font);
    for (const MarkerPanel& panel : Panels)
    {
        SCOPED_TRACE(panel.Name);
        YGraphEditor editor;
        SetUpPictureGraph(editor);
        ModulatorRig rig(1);
        YLFO& lfo = *rig.LFO;
        panel.Low(lfo).GetValue().SetValue(panel.LowDb);
        panel.High(lfo).GetValue().SetValue(panel.HighDb);
        YModulatorMeters& meters = panel.Panel(lfo);
        meters.Show();
        meters.Meters.AttachTimeGraph(editor);

        YBitmap picture;
        Paint(editor, font, picture);
        SaveScreenshot(picture, std::string("LevelMarkers") + panel.Name + ".png");
        const YRect& plot = editor.GetPlotRect();
        for (int32_t x : {plot.left + 10, (plot.left + plot.right) / 2, plot.right - 10})
            for (double db : {panel.LowDb, panel.HighDb})
            {
                const int32_t y = Row(editor, db);
                EXPECT_TRUE(MarkerAt(picture, x, y)) << db << " dB at " << x;
                EXPECT_FALSE(IsMarkerColour(picture, x, y - 4)) << db << " dB at " << x;
                EXPECT_FALSE(IsMarkerColour(picture, x, y + 4)) << db << " dB at " << x;
            }

        // The line follows its setting at the next paint.
        panel.High(lfo).GetValue().SetValue(-20.0);
        Paint(editor, font, picture);
        const int32_t x = (plot.left + plot.right) / 2;
        EXPECT_TRUE(MarkerAt(picture, x, Row(editor, -20.0)));
        EXPECT_FALSE(MarkerAt(picture, x, Row(editor, panel.HighDb)));
        EXPECT_TRUE(MarkerAt(picture, x, Row(editor, panel.LowDb)));
    }
}
