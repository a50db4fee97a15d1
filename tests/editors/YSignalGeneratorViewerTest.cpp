#include "editors/YSignalGeneratorViewer.h"

#include "controls/ButtonTestSupport.h"
#include "data/YFileStream.h"
#include "generators/YSignalGenerator.h"
#include "graphics/FontFixture.h"
#include "graphics/RecordingDrawer.h"
#include "graphics/YBitmap.h"
#include "graphics/YFont.h"
#include "raster/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Counts the viewer's changes.
struct ChangeCounter : YEventSubscriber
{
    void Changed(YControlEventArgs& /*args*/) { ++count; }
    int32_t count = 0;
};

// A viewer on a generator of its own (the default sine), in a cell of a window on the
// in-memory window layer, editing the generator's edited phase.
struct ViewerTest : ButtonFixture
{
    void Place(YRect cell)
    {
        viewer = new YSignalGeneratorViewer(&window);
        cells.Add(*viewer, cell);
        viewer->SetGenerator(&generator);
        viewer->SetPhase(&generator.Edited.Phase);
        viewer->OnChange.Subscribe(&changes, &ChangeCounter::Changed);
        Open(window);
    }
    int32_t At(int32_t type, int32_t x, int32_t y, uint8_t modifiers = 0, int32_t wheel = 0)
    {
        return SendAtControl(*viewer, type, x, y, modifiers, wheel);
    }
    std::vector<std::string> Paint()
    {
        viewer->PaintContents(drawer);
        return drawer.Take();
    }
    static bool Has(const std::vector<std::string>& calls, const std::string& prefix)
    {
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                return true;
        return false;
    }
    double& Phase() { return generator.Edited.Phase; }

    YSignalGenerator generator;
    YSignalGeneratorViewer* viewer = nullptr;
    ChangeCounter changes;
    RecordingDrawer drawer{300, 200};
};

// The generator's edited period read at a phase with linear interpolation, as an
// independent reference for the curve.
double ReadPeriod(const std::vector<float>& period, double phase)
{
    const double x = phase * YSignalGenerator::Length;
    const int32_t index = int32_t(x);
    const double fraction = x - index;
    const double next = period[size_t((index + 1) % YSignalGenerator::Length)];
    return period[size_t(index)] * (1.0 - fraction) + next * fraction;
}
} // namespace

// The curve of a viewer 100 pixels wide has 90 points from left + 5, one a column, read at
// the phases 0, 1/90 ... 89/90 and scaled by the half height about y0 = bottom - h - 5.
TEST_F(ViewerTest, DrawsOnePeriodAsNinetyPointsInAHundredPixels)
{
    Place(YRect{10, 10, 109, 129});
    const YRect client = viewer->GetClientRect();
    ASSERT_EQ(client.right - client.left + 1, 100);
    drawer.colours[1] = YColor(0xFF80C0FFu);
    const std::vector<std::string> calls = Paint();

    std::vector<float> period(YSignalGenerator::Length);
    generator.RenderEditedPreview(period.data());
    const YPointArray& points = viewer->GetPoints();
    ASSERT_EQ(points.GetCount(), 90);
    const int32_t half = (client.bottom - client.top - 1 - 8) / 2;
    const int32_t y0 = client.bottom - half - 5;
    for (int32_t i = 0; i < 90; ++i)
    {
        EXPECT_EQ(points[i].x, float(client.left + 5 + i)) << i;
        EXPECT_NEAR(points[i].y, y0 - ReadPeriod(period, i / 90.0) * half, 1e-3) << i;
    }
    EXPECT_LT(points[22].y, y0 - 0.99 * half) << "the sine's crest a quarter along";

    const int32_t mid = (client.top + client.bottom) / 2;
    // Centre line at ((255 + 1) * 5) / 16 = 80 alpha, then the fill down to the middle and
    // the curve, each blended.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "Line " + RecordingDrawer::P(YPoint{client.left + 5, mid}) + " " +
                            RecordingDrawer::P(YPoint{client.right - 5, mid}) + " 1");
    EXPECT_EQ(calls[1], "PaintHorizontalGraph 90 " + std::to_string(mid) + " 1 offset 0,0");
    EXPECT_EQ(calls[2], "PaintHorizontalPolyLine 90 1 offset 0,0");
}

// Too small for the curve the viewer still draws the centre line; the position line and
// the text keep their places.
TEST_F(ViewerTest, ASmallAreaKeepsTheCentreLineButNoCurve)
{
    Place(YRect{10, 10, 19, 129});
    generator.OwnerValue = 0.5;
    const std::vector<std::string> calls = Paint();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rfind("Line ", 0), 0u);
    EXPECT_EQ(calls[1].rfind("FillRectangle ", 0), 0u);
    EXPECT_EQ(viewer->GetPoints().GetCount(), 0);
}

// The position keeps its fraction above one period: 2.25 draws at a quarter of the
// curve's width, in the colour at ((((255 + 1) * 200) / 256 + 1) * 100) / 256 = 78 alpha;
// a negative position or the process-wide switch off draws none.
TEST_F(ViewerTest, ThePositionLineStandsAtTheFractionOfThePeriod)
{
    Place(YRect{10, 10, 109, 129});
    drawer.colours[1] = YColor(0xFF102030u);
    const YRect client = viewer->GetClientRect();
    const int32_t x = client.left + 5 + int32_t(std::lround(90 * 0.25));
    generator.OwnerValue = 2.25;
    const std::string line = "FillRectangle " + RecordingDrawer::R(YRect{x, client.top + 1, x, client.bottom - 1}) +
                             " 4E102030 1";
    EXPECT_TRUE(Has(Paint(), line));

    generator.OwnerValue = -1.0;
    EXPECT_FALSE(Has(Paint(), "FillRectangle"));
    generator.OwnerValue = 0.25;
    YSignalGenerator::SetShowHighlightPosition(false);
    EXPECT_FALSE(Has(Paint(), "FillRectangle"));
    YSignalGenerator::SetShowHighlightPosition(true);
}

// A custom sample depth of 0.005 reads "0.50%", placed at the bottom left of the area
// inside a one-pixel inset in standard colour 2; without depth there is no text, nor
// without a custom sample.
TEST_F(ViewerTest, ShowsTheCustomSampleDepthAtTheBottom)
{
    const std::string file = DejaVuFiles::Get().sans;
    ASSERT_FALSE(file.empty());
    YFont font;
    YFileStream stream(YString::FromUtf8(file.c_str()), YFileStream::ReadAccess);
    font.LoadFromStream(stream, false, false, 9.0, 0);
    drawer.font = &font;
    drawer.colours[2] = YColor(0xFFC0C0C0u);
    Place(YRect{10, 10, 109, 129});
    const YRect client = viewer->GetClientRect();

    // The rendering clears the depth of a generator without a custom sample.
    generator.CustomSample = true;
    generator.Edited.CustomSampleDepth = 0.005;
    const YRect inset{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    EXPECT_TRUE(Has(Paint(), "AlignedTextOut " + RecordingDrawer::R(inset) + " Custom sample depth: 0.50% 4 FFC0C0C0"));
    generator.Edited.CustomSampleDepth = 0.25;
    EXPECT_TRUE(Has(Paint(), "AlignedTextOut " + RecordingDrawer::R(inset) + " Custom sample depth: 25.0% 4"));
    generator.Edited.CustomSampleDepth = 0.0;
    EXPECT_FALSE(Has(Paint(), "AlignedTextOut"));
    generator.Edited.CustomSampleDepth = 0.5;
    generator.CustomSample = false;
    EXPECT_FALSE(Has(Paint(), "AlignedTextOut"));
}

// A drag of 50 pixels in a client 200 wide adds 0.25; the pointer goes back to the anchor
// after each step, and the phase never leaves -1..1. The pointer is hidden while dragging.
TEST_F(ViewerTest, DraggingShiftsThePhaseByTheClientWidth)
{
    Place(YRect{10, 10, 209, 129});
    ASSERT_EQ(viewer->GetClientRect().GetWidth(), 200);
    const void* cursor = nullptr;
    EXPECT_EQ(viewer->GetCursorShape(50, 50, cursor), YCursorKind::HorizontalResize);
    EXPECT_EQ(At(YControlEventType::LeftButtonDown, 100, 50), 1);
    EXPECT_TRUE(viewer->IsDragging());
    EXPECT_EQ(viewer->GetCursorShape(50, 50, cursor), YCursorKind::Hidden);
    At(YControlEventType::MouseMove, 150, 50);
    EXPECT_DOUBLE_EQ(Phase(), 0.25);
    EXPECT_EQ(viewer->GetCursorPos(), (YPoint{100, 50})) << "warped back to the anchor";
    EXPECT_EQ(changes.count, 1);
    At(YControlEventType::MouseMove, 80, 70);
    EXPECT_DOUBLE_EQ(Phase(), 0.15);
    for (int32_t i = 0; i < 5; ++i)
        At(YControlEventType::MouseMove, 199, 50);
    EXPECT_DOUBLE_EQ(Phase(), 1.0);
    At(YControlEventType::LeftButtonUp, 100, 50);
    EXPECT_FALSE(viewer->IsDragging());

    // Where the pointer cannot be moved the anchor follows it.
    layer.SetWarpFails(true);
    Phase() = 0.0;
    At(YControlEventType::LeftButtonDown, 60, 50);
    At(YControlEventType::MouseMove, 110, 50);
    At(YControlEventType::MouseMove, 120, 50);
    EXPECT_DOUBLE_EQ(Phase(), 0.3);
    At(YControlEventType::LeftButtonUp, 120, 50);
}

// The wheel steps 0.01 a notch (at least one for any delta) unless Ctrl, Alt or Shift is
// held; a double click sets the phase to 0 and reports once.
TEST_F(ViewerTest, WheelStepsAndDoubleClickResets)
{
    Place(YRect{10, 10, 209, 129});
    struct Case
    {
        int32_t delta;
        uint8_t keys;
        double change;
    };
    for (const Case c : {Case{600, 0, 0.05}, Case{60, 0, 0.01}, Case{-130, 0, -0.01}, Case{0, 0, 0.0},
                         Case{120, YControl::ModifierCtrl, 0.0}, Case{120, YControl::ModifierShift, 0.0},
                         Case{120, YControl::ModifierAlt, 0.0}})
    {
        Phase() = 0.5;
        const int32_t before = changes.count;
        At(YControlEventType::MouseWheel, 50, 50, c.keys, c.delta);
        EXPECT_NEAR(Phase(), 0.5 + c.change, 1e-12) << c.delta << " " << int(c.keys);
        EXPECT_EQ(changes.count - before, c.keys ? 0 : 1) << c.delta;
    }
    Phase() = 0.995;
    At(YControlEventType::MouseWheel, 50, 50, 0, 240);
    EXPECT_DOUBLE_EQ(Phase(), 1.0);

    Phase() = 0.4;
    const int32_t before = changes.count;
    At(YControlEventType::LeftDoubleClick, 50, 50);
    EXPECT_EQ(Phase(), 0.0);
    EXPECT_EQ(changes.count - before, 1);
}

// Without a bound phase the mouse edits nothing and the cursor is the base one.
TEST_F(ViewerTest, WithoutPhaseTheMouseEditsNothing)
{
    Place(YRect{10, 10, 209, 129});
    viewer->SetPhase(nullptr);
    Phase() = 0.5;
    At(YControlEventType::LeftButtonDown, 100, 50);
    At(YControlEventType::MouseMove, 150, 50);
    At(YControlEventType::MouseWheel, 50, 50, 0, 120);
    At(YControlEventType::LeftDoubleClick, 50, 50);
    EXPECT_FALSE(viewer->IsDragging());
    EXPECT_EQ(Phase(), 0.5);
    EXPECT_EQ(changes.count, 0);
    const void* cursor = nullptr;
    EXPECT_NE(viewer->GetCursorShape(50, 50, cursor), YCursorKind::HorizontalResize);
}

// The picture of a triangle with its position goes to
// "screenshots/SignalGeneratorViewer.png".
TEST_F(ViewerTest, PaintsThePicture)
{
    Place(YRect{0, 0, 299, 179});
    generator.Edited.Shape = 1.0;
    generator.OwnerValue = 0.3;
    const YRect client = viewer->GetClientRect();
    YBitmap target;
    target.SetSize(viewer->GetWidth(), viewer->GetHeight());
    target.Fill(YColor(0xFF202428u));
    struct PictureDrawer : YDrawerToYBitmap
    {
        explicit PictureDrawer(YBitmap& bitmap) : YDrawerToYBitmap(&bitmap, nullptr, nullptr) {}
        YColor GetStdColor(int32_t) override { return YColor(0xFFE0E0E0u); }
        YFont* GetStdFont(int32_t) override { return nullptr; }
        int32_t ScaleX(int32_t value) override { return value; }
        int32_t ScaleY(int32_t value) override { return value; }
    } picture(target);
    viewer->PaintContents(picture);
    std::filesystem::create_directories("screenshots");
    target.SavePNGFile(YString("screenshots/SignalGeneratorViewer.png"));
    const int32_t mid = (client.top + client.bottom) / 2;
    const YColor* pixels = target.GetPixels();
    EXPECT_GT(pixels[mid * target.GetWidth() + client.left + 5].GetRed(), 0x28) << "centre line";
    EXPECT_EQ(pixels[mid * target.GetWidth() + client.left + 2].GetRed(), 0x20) << "margin";
}

// A viewer wider than the stack buffer still draws one point a column, and the preview
// reads the table linearly at the phases asked for.
TEST_F(ViewerTest, AWideViewerDrawsEveryColumn)
{
    window.SetSize(1300, 200);
    Place(YRect{0, 0, 1199, 129});
    Paint();
    EXPECT_EQ(viewer->GetPoints().GetCount(), 1190);

    YWaveformTable ramp;
    for (int32_t i = 0; i < kWaveformEntries; ++i)
        ramp.Entries()[i] = float(i) / kWaveformEntries;
    ramp.SetGuards();
    std::vector<float> values(2000);
    YSignalGeneratorViewer::RenderPreview(ramp, values.data(), 0.0, 1.0 / 2000, 2000);
    EXPECT_NEAR(values[1000], 0.5, 1e-6);
    EXPECT_NEAR(values[250], 0.125, 1e-6);
    EXPECT_NEAR(values[1], 1.0 / 2000, 1e-6);
}
