// A band equaliser in a graph editor as its band editor shows it, painted by the software
// drawer into "screenshots/EqualizerGraph.png"; an audition through the editor's input;
// the redesigns reaching the editor through the display timer.
#include "editors/YEqualizerGraph.h"

#include "core/YNumberTexts.h"
#include "data/YFileStream.h"
#include "dsp/YBandEqualizer.h"
#include "editors/YGraphEditor.h"
#include "graphics/FontFixture.h"
#include "graphics/YBitmap.h"
#include "graphics/YFont.h"
#include "gui/YControlEvent.h"
#include "raster/YDrawerToYBitmap.h"
#include "window/YModifierKeys.h"
#include "window/YTimer.h"

#include "support/ManualClock.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr YColor Background(0xFF202428u);

struct PictureDrawer : YDrawerToYBitmap
{
    PictureDrawer(YBitmap& target, YFont& font_) : YDrawerToYBitmap(&target, nullptr, nullptr), font(font_) {}
    YFont* GetStdFont(int32_t) override { return &font; }
    YColor GetStdColor(int32_t index) override { return index == 4 ? YColor(0xFFFFA000u) : YColor(0xFFE0E0E0u); }
    int32_t GetMetric(int32_t index) override { return index == 38 ? 90 : index == 39 ? 40 : index == 40 ? 230 : 0; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
    YFont& font;
};

int32_t Distance(YColor a, YColor b)
{
    return std::abs(int32_t(a.GetRed()) - b.GetRed()) + std::abs(int32_t(a.GetGreen()) - b.GetGreen()) +
           std::abs(int32_t(a.GetBlue()) - b.GetBlue());
}

// Three bands at 48 kHz: +12 dB at 100 Hz, -12 dB at 1 kHz, +6 dB at 10 kHz; the editor
// 480 x 260 with the plot at 44, 6 .. 470, 240.
struct EqualizerGraph : ::testing::Test
{
    EqualizerGraph()
    {
        eq.BandCount = 3;
        eq.BandParameters.CreateBandParameters(eq, YString());
        eq.AllocateBands(false);
        const double places[3][2] = {{2.0, 12.0}, {3.0, -12.0}, {4.0, 6.0}};
        for (int32_t i = 0; i < 3; ++i)
        {
            YEqualizerBand& band = *eq.GetBands()[size_t(i)];
            band.BandType = YEqualizerBand::Peak;
            band.Enabled = true;
            band.X = places[i][0];
            band.Y = places[i][1];
        }
        eq.Setup(2, 48000.0);
        eq.Update();
        const std::string file = DejaVuFiles::Get().sans;
        YFileStream stream(YString::FromUtf8(file.c_str()), YFileStream::ReadAccess);
        font.LoadFromStream(stream, false, false, 9.0, 0);
        editor.SetSize(480, 260);
        editor.HideDecorations();
        editor.SetOption(YGraphEditor::Frame | YGraphEditor::LabelsX | YGraphEditor::LabelsY |
                             YGraphEditor::GridX | YGraphEditor::GridY,
                         true);
        editor.SetPlotRect(YRect{44, 6, 470, 240});
    }
    // The editor's pixel of a frequency and of a gain.
    double Column(double hertz) const
    {
        const YRect& plot = editor.GetPlotRect();
        return plot.left + std::log10(hertz / 20.0) / 3.0 * (plot.right - plot.left);
    }
    double Row(double db) const
    {
        const YRect& plot = editor.GetPlotRect();
        return plot.bottom + (db + 24.0) / 48.0 * (plot.top - plot.bottom);
    }
    void Paint(YBitmap& target)
    {
        target.SetSize(editor.GetWidth(), editor.GetHeight());
        target.Fill(Background);
        PictureDrawer drawer(target, font);
        editor.PaintContents(drawer);
    }
    // Whether the column is drawn in a colour other than the background within two rows
    // of y.
    static bool DrawnNear(const YBitmap& picture, int32_t x, double y)
    {
        for (int32_t r = int32_t(y) - 2; r <= int32_t(y) + 2; ++r)
            if (Distance(picture.GetPixels()[r * picture.GetWidth() + x], Background) > 150)
                return true;
        return false;
    }
    int32_t Send(int32_t type, int32_t x, int32_t y, uint8_t keys = 0)
    {
        YControlEvent event;
        event.Type = type;
        event.X = x;
        event.Y = y;
        event.Modifiers = keys;
        return editor.ProcessEvent(event);
    }

    YBandEqualizer eq;
    YFont font;
    YGraphEditor editor;
};
} // namespace

// The response follows the bands: up at 100 Hz, down at 1 kHz, up less at 10 kHz.
TEST_F(EqualizerGraph, ShowsTheResponseOfTheBands)
{
    YEqualizerGraph graph(editor, eq);
    EXPECT_EQ(eq.DisplayControl, &editor);
    YBitmap picture;
    Paint(picture);
    SaveScreenshot(picture, "EqualizerGraph.png");
    const struct
    {
        double hertz, db;
    } points[] = {{100.0, 12.0}, {1000.0, -12.0}, {10000.0, 6.0}};
    for (const auto& p : points)
    {
        const int32_t x = int32_t(std::lround(Column(p.hertz)));
        EXPECT_TRUE(DrawnNear(picture, x, Row(p.db))) << p.hertz;
        // Filled between the curve and 0 dB, background beyond the curve.
        EXPECT_TRUE(DrawnNear(picture, x, Row(p.db / 2.0))) << p.hertz;
        EXPECT_FALSE(DrawnNear(picture, x, Row(p.db + (p.db > 0 ? 5.0 : -5.0)))) << p.hertz;
    }
}

// Shift and a press in the plot audition the spectrum at the pointer: one band-pass at
// its frequency, the frequency and note in the info text; the release brings the bands
// back.
TEST_F(EqualizerGraph, AuditionsThroughTheEditorsInput)
{
    YEqualizerGraph graph(editor, eq);
    const int32_t x = int32_t(std::lround(Column(1000.0)));
    const int32_t y = int32_t(std::lround(Row(18.0)));
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, x, y), 0) << "no auto-listen, no Shift";
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, x, y, YModifierKeys::Shift), 1);
    EXPECT_TRUE(eq.auditioning);
    EXPECT_NEAR(eq.auditionFrequency, 1000.0, 20.0);
    eq.Update();
    ASSERT_EQ(eq.GetSectionCount(), 1);
    EXPECT_EQ(eq.GetSection(0).Band, nullptr);
    YBitmap picture;
    Paint(picture);
    EXPECT_EQ(editor.GetInfoText().ToUtf8().substr(0, 4), FormatFrequency(eq.auditionFrequency).ToUtf8().substr(0, 4));
    EXPECT_EQ(Send(YControlEventType::MouseMove, int32_t(std::lround(Column(100.0))), y), 1);
    EXPECT_NEAR(eq.auditionFrequency, 100.0, 3.0);
    EXPECT_EQ(Send(YControlEventType::LeftButtonUp, 0, 0), 1);
    EXPECT_FALSE(eq.auditioning);
    eq.Update();
    EXPECT_EQ(eq.GetSectionCount(), 3);
}

// Each redesign repaints the editor once, at the display timer's next run.
TEST_F(EqualizerGraph, RedesignsReachTheEditorThroughItsTimer)
{
    ManualClock clock;
    YEqualizerGraph graph(editor, eq);
    clock.Advance(YEqualizerGraph::RefreshPeriodMs);
    YTimer::Pump();
    const int32_t before = editor.GetInvalidationCount();
    eq.Update();
    clock.Advance(YEqualizerGraph::RefreshPeriodMs);
    YTimer::Pump();
    EXPECT_EQ(editor.GetInvalidationCount(), before + 1);
    clock.Advance(YEqualizerGraph::RefreshPeriodMs);
    YTimer::Pump();
    EXPECT_EQ(editor.GetInvalidationCount(), before + 1);
}
