/*
 * Checks a bar display of harmonic magnitudes in three ways: by the drawing calls it makes, by the
 * floats that mouse presses write back, and by the pixels of a rendered bitmap. The fixture owns
 * the count and the magnitudes and lends them to the display by pointer, so a test changes what is
 * painted by writing its own fields. After a new size the tests update the plot layout before they
 * paint.
 */
#include "editors/YGraphEditor.h"
#include "editors/YHarmonicDisplay.h"
#include "data/YFileStream.h"
#include "graphics/FontFixture.h"
#include "graphics/RecordingDrawer.h"
#include "graphics/YBitmap.h"
#include "graphics/YFont.h"
#include "gui/YControlEvent.h"
#include "window/YModifierKeys.h"
#include "raster/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
// Sixteen harmonics on a plot of 161 x 101 pixels without decorations.
struct HarmonicDisplay : ::testing::Test
{
    HarmonicDisplay()
    {
        editor.SetSize(161, 101);
        editor.HideDecorations();
        editor.UpdatePlotLayout();
        display.SetData(&count, magnitudes, 1024);
        editor.AddGraph(&display);
    }
    int32_t count = 16;
    float magnitudes[1024] = {};
    YGraphEditor editor;
    YHarmonicDisplay display;
};

struct LabelDrawer : YDrawerToYBitmap
{
    LabelDrawer(YBitmap& target, YFont& font_) : YDrawerToYBitmap(&target, nullptr, nullptr), font(font_) {}
    YFont* GetStdFont(int32_t) override { return &font; }
    // A scale of one keeps the pixel columns that the label test reads at fixed places.
    int32_t ScaleX(int32_t value) override { return value; }
    YColor GetStdColor(int32_t index) override { return index == 4 ? YColor(0xFFFFA000u) : YColor(0xFF3080E0u); }
    YFont& font;
};
} // namespace

TEST_F(HarmonicDisplay, OctavesAreLabelledAndHighlighted)
{
    const std::vector<std::string> expected = {"Fundamental", "+1 oct", "", "+2 oct", "", "", "", "+3 oct",
                                               "", "", "", "", "", "", "", "+4 oct"};
    for (int32_t i = 0; i < 16; ++i)
    {
        EXPECT_EQ(YHarmonicDisplay::LabelText(i).ToUtf8(), expected[size_t(i)]) << i;
        EXPECT_EQ(YHarmonicDisplay::IsOctave(i), !expected[size_t(i)].empty()) << i;
    }

    RecordingDrawer drawer(200, 200);
    drawer.colours[1] = YColor::FromRGBA(200, 0, 0, 255);
    drawer.colours[0] = YColor::FromRGBA(0, 0, 200, 255); // the highlight colour 4
    display.Paint(editor.GetGraphView(), drawer);
    const std::vector<std::string> calls = drawer.Take();
    // Sixteen bars and five octave columns (harmonics 1, 2, 4, 8 and 16) make up 21 of the 23
    // calls.
    ASSERT_EQ(calls.size(), 2u + 16u + 5u);
    // The share of the highlight in an octave's bar: 17920 >> 8 = 70. Red becomes (200 * 185) >> 8
    // = 144 and blue (200 * 70) >> 8 = 54.
    const uint32_t m = (255 * 70 + 70) >> 8;
    const std::string highlight = RecordingDrawer::C(YColor::FromRGBA(0, 0, 200, (256 * 100) >> 8));
    const std::string octave =
        RecordingDrawer::C(YColor::FromRGBA(uint8_t((200 * (255 - m)) >> 8), 0, uint8_t((200 * m) >> 8), 220));
    const std::string plain = RecordingDrawer::C(YColor::FromRGBA(200, 0, 0, 220));
    // Harmonic 1: its column, then its bar; harmonic 3 only a bar.
    EXPECT_EQ(calls[1], "FillRectangle 2,1,8,99 " + highlight + " 1");
    // The magnitudes are still zero, which leaves a bar of one row, 99 to 99, at the bottom.
    EXPECT_EQ(calls[2], "FillRectangle 2,99,8,99 " + octave + " 1");
    // Harmonic 2 takes calls 3 and 4, so the lone bar of harmonic 3 is call 5 and the column of
    // harmonic 4 is call 6.
    EXPECT_NE(calls[5].find(plain), std::string::npos) << calls[5];
    EXPECT_NE(calls[6].find(highlight), std::string::npos) << "harmonic 4";
}

TEST_F(HarmonicDisplay, EditsAreStoredAsFloatsWithinZeroToOne)
{
    YControlEvent press;
    press.Type = YControlEventType::LeftButtonDown;
    // Column 15 falls into the second slot of about ten pixels, and row 33 on a scale of rows 0 to
    // 100 gives (100 - 33) / 100 = 0.67.
    press.X = 15;
    press.Y = 33;
    EXPECT_EQ(display.ProcessEvent(editor, press), 1);
    EXPECT_EQ(magnitudes[1], 0.67f);
    press.Type = YControlEventType::RightButtonDown;
    // The point is the same as before, so the zero has to replace the 0.67 just stored.
    press.Modifiers = YModifierKeys::Ctrl;
    EXPECT_EQ(display.ProcessEvent(editor, press), 1);
    EXPECT_EQ(magnitudes[1], 0.0f);
}

TEST_F(HarmonicDisplay, BarsNarrowerThanAPixelPaintNothing)
{
    // The display sees the new count through its pointer without another SetData; 1024 bars on 500
    // pixels get less than half a pixel each.
    count = 1024;
    editor.SetSize(500, 101);
    editor.UpdatePlotLayout();
    RecordingDrawer drawer(600, 200);
    display.Paint(editor.GetGraphView(), drawer);
    EXPECT_TRUE(drawer.Take().empty());
}

// The labels are rendered once and read upwards over their columns; the picture goes to
// "screenshots/HarmonicDisplay.png".
TEST_F(HarmonicDisplay, LabelsAreRenderedOnceAndDrawnInTheirColumns)
{
    const std::string file = DejaVuFiles::Get().sans;
    ASSERT_FALSE(file.empty());
    YFont font;
    YFileStream stream(YString::FromUtf8(file.c_str()), YFileStream::ReadAccess);
    font.LoadFromStream(stream, false, false, 9.0, 0);
    count = 16;
    editor.SetSize(321, 161);
    editor.UpdatePlotLayout();
    for (int32_t i = 0; i < count; ++i)
        magnitudes[i] = 1.0f / float(i + 1);
    YBitmap target(321, 161);
    target.Fill(YColor(0xFF202020u));
    LabelDrawer drawer(target, font);
    display.Paint(editor.GetGraphView(), drawer);
    // One entry for each of the five non-empty labels; the second painting has to reuse them, so
    // the count stays.
    EXPECT_EQ(display.GetCachedLabelCount(), 5);
    display.Paint(editor.GetGraphView(), drawer);
    EXPECT_EQ(display.GetCachedLabelCount(), 5);
    std::filesystem::create_directories("screenshots");
    target.SavePNGFile(YString("screenshots/HarmonicDisplay.png"));
    // Harmonic 1 (columns 2..18) carries its label: the glyphs' edges give many shades
    // over its bar; harmonic 3 (columns 41..58) has no label, only its bar and the
    // background.
    const auto shades = [&](int32_t left, int32_t right) {
        // Counts the different pixel values in the given columns, both ends included.
        std::set<uint32_t> found;
        for (int32_t y = 2; y < 159; ++y)
            for (int32_t x = left; x <= right; ++x)
                found.insert(target.GetPixel(x, y).value);
        return found.size();
    };
    EXPECT_GT(shades(2, 18), 6u);
    EXPECT_LE(shades(41, 58), 2u);
}
