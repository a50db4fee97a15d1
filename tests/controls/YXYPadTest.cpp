#include "controls/YXYPad.h"

#include "controls/YValueTextEntry.h"

#include "data/YDataNode.h"
#include "params/YMultiParameter.h"
#include "params/YRangedValue.h"
#include "params/YXYPadWeights.h"
#include "platform/YWindowMessages.h"

#include "ButtonTestSupport.h"
#include "ControlTestStyle.h"
#include "TreeTestSupport.h"
#include "graphics/RecordingDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
YValueParameter* MakeValue(double value)
{
    return new YValueParameter(YValueRef<double>(value), 0.0, 1.0);
}

// Counts the pad's changes.
struct ChangeCounter : YEventSubscriber
{
    void Changed(YControlEventArgs& /*args*/) { ++count; }
    int32_t count = 0;
};

// A pad on values the pad owns, laid out in a 100 x 100 cell of a window on the in-memory
// window layer; the test plays the mouse and the keys at the pad's points.
struct PadInput : ButtonFixture
{
    void SetUp() override
    {
        ButtonFixture::SetUp();
        pad = &Add<YXYPad>(YRect{10, 10, 109, 109}, "Pad", YString("Gain"), MakeValue(0.25), YString("Pan"),
                           MakeValue(0.5), true, true, 4);
        pad->OnChange.Subscribe(&changes, &ChangeCounter::Changed);
        Open(window);
        pad->SetFocus();
    }
    double X() const { return pad->GetValueObject()->GetNormalized(); }
    double Y() const { return pad->GetMaxValueObject()->GetNormalized(); }
    void SetValues(double x, double y)
    {
        pad->GetValueObject()->SetNormalized(x);
        pad->GetMaxValueObject()->SetNormalized(y);
    }
    int32_t At(int32_t type, int32_t x, int32_t y, uint8_t modifiers = 0, int32_t wheel = 0)
    {
        return SendAtControl(*pad, type, x, y, modifiers, wheel);
    }
    int32_t Key(uint32_t key, uint8_t modifiers = 0, int32_t type = YControlEventType::KeyDown, int32_t x = 50,
                int32_t y = 50)
    {
        return Send(type, pad->GetWindowX() + x, pad->GetWindowY() + y, modifiers, key);
    }
    void Drag(YPoint from, YPoint to, uint8_t modifiers = 0)
    {
        At(YControlEventType::LeftButtonDown, from.x, from.y, modifiers);
        At(YControlEventType::MouseMove, to.x, to.y, modifiers);
    }

    YXYPad* pad = nullptr;
    ChangeCounter changes;
};
} // namespace

// A drag of the pad's own 100 pixels moves X by half its range: a pad narrower than 200
// pixels divides by 200. Ctrl drags five times finer; Y grows upwards.
TEST_F(PadInput, DragsMoveByThePointerDistanceOverAtLeast200Pixels)
{
    Drag({0, 50}, {100, 50});
    EXPECT_DOUBLE_EQ(X(), 0.75);
    EXPECT_DOUBLE_EQ(Y(), 0.5);
    At(YControlEventType::LeftButtonUp, 100, 50);

    SetValues(0.25, 0.5);
    Drag({0, 50}, {100, 30}, YControl::ModifierCtrl);
    EXPECT_NEAR(X(), 0.35, 1e-12);
    EXPECT_NEAR(Y(), 0.52, 1e-12) << "up is more";
    At(YControlEventType::LeftButtonUp, 100, 30);

    pad->SetOptions(pad->GetOptions() & ~YXYPad::YUpwards);
    SetValues(0.25, 0.5);
    Drag({50, 50}, {50, 90});
    EXPECT_NEAR(Y(), 0.7, 1e-12) << "with Y downwards, down is more";
    EXPECT_GE(changes.count, 3);
}

// After each step the pointer goes back to the drag's reference point and the next step
// measures from there; where the pointer cannot be moved the reference follows it.
TEST_F(PadInput, TheDragStartStaysWhereThePointerGoesBackAndFollowsItOtherwise)
{
    Drag({20, 50}, {60, 50});
    EXPECT_NEAR(X(), 0.45, 1e-12);
    EXPECT_EQ(pad->GetCursorPos(), (YPoint{20, 50})) << "warped back";
    At(YControlEventType::MouseMove, 30, 50);
    EXPECT_NEAR(X(), 0.5, 1e-12);
    At(YControlEventType::LeftButtonUp, 30, 50);

    layer.SetWarpFails(true);
    SetValues(0.25, 0.5);
    Drag({20, 50}, {60, 50});
    At(YControlEventType::MouseMove, 70, 50);
    EXPECT_NEAR(X(), 0.5, 1e-12) << "measured from the last pointer";
    At(YControlEventType::LeftButtonUp, 70, 50);
}

// Alt locks one value for the whole drag by the half the press lies in: below and right
// of the diagonal from the top right corner only X moves, above and left of it only Y.
TEST_F(PadInput, AltLocksOneValueByTheHalfPressed)
{
    SetValues(0.5, 0.5);
    Drag({90, 90}, {60, 10}, YControl::ModifierAlt);
    At(YControlEventType::MouseMove, 80, 0);
    EXPECT_NEAR(X(), 0.3, 1e-12) << "-30 and -10 pixels";
    EXPECT_DOUBLE_EQ(Y(), 0.5);
    At(YControlEventType::LeftButtonUp, 80, 0);

    SetValues(0.25, 0.5);
    Drag({10, 10}, {90, 50}, YControl::ModifierAlt);
    EXPECT_DOUBLE_EQ(X(), 0.25);
    EXPECT_NEAR(Y(), 0.3, 1e-12);
}

// In circle mode a drag past the circle leaves the values on its edge.
TEST_F(PadInput, CircleModeKeepsTheValuesOnTheCircle)
{
    pad->SetPointCount(3);
    ASSERT_TRUE(pad->GetOptions() & YXYPad::CircleMode);
    SetValues(0.5, 0.5);
    Drag({50, 50}, {250, -150});
    EXPECT_NEAR(X(), 0.854, 5e-4);
    EXPECT_NEAR(Y(), 0.854, 5e-4);
}

// The right button resets only with Ctrl: both values, or with Alt the half's value;
// every right release announces a change.
TEST_F(PadInput, CtrlRightClickResetsAndAltOnlyTheHalfsValue)
{
    SetValues(0.9, 0.1);
    At(YControlEventType::RightButtonDown, 10, 10);
    At(YControlEventType::RightButtonUp, 10, 10);
    EXPECT_DOUBLE_EQ(X(), 0.9);
    EXPECT_EQ(changes.count, 1);

    At(YControlEventType::RightButtonDown, 10, 10);
    At(YControlEventType::RightButtonUp, 10, 10, YControl::ModifierCtrl | YControl::ModifierAlt);
    EXPECT_DOUBLE_EQ(X(), 0.9);
    EXPECT_DOUBLE_EQ(Y(), 0.5) << "Y's half";

    SetValues(0.9, 0.1);
    At(YControlEventType::RightButtonDown, 90, 90);
    At(YControlEventType::RightButtonUp, 90, 90, YControl::ModifierCtrl);
    EXPECT_DOUBLE_EQ(X(), 0.25);
    EXPECT_DOUBLE_EQ(Y(), 0.5);
    EXPECT_EQ(changes.count, 3);
}

// Wheel and keys step the values: the wheel four steps a notch on the half's value (a
// part of a notch counts as one), Left and Right step X, Up and Down step Y (ten steps,
// one with Ctrl), Home and End set the half's value; Escape during a drag restores.
TEST_F(PadInput, WheelAndKeysStepTheValues)
{
    // What the value base's steps make of the same values.
    YValueParameter reference(YValueRef<double>(0.5), 0.0, 1.0);
    YValueControl twin(&window, YString("Twin"), &reference, false);
    auto stepped = [&](double from, int32_t steps) {
        reference.SetNormalized(from);
        twin.StepValue(steps, false);
        return reference.GetNormalized();
    };
    const struct
    {
        int32_t delta;
        YPoint at;
        int32_t xSteps, ySteps;
    } wheels[] = {{120, {90, 90}, 4, 0}, {-240, {10, 10}, 0, -8}, {30, {90, 90}, 4, 0}, {0, {90, 90}, 0, 0}};
    for (const auto& w : wheels)
    {
        SetValues(0.5, 0.5);
        EXPECT_EQ(At(YControlEventType::MouseWheel, w.at.x, w.at.y, 0, w.delta), 1);
        EXPECT_DOUBLE_EQ(X(), stepped(0.5, w.xSteps)) << w.delta;
        EXPECT_DOUBLE_EQ(Y(), stepped(0.5, w.ySteps)) << w.delta;
    }
    const struct
    {
        uint32_t key;
        uint8_t modifiers;
        int32_t xSteps, ySteps;
    } keys[] = {{VK_LEFT, 0, -10, 0}, {VK_RIGHT, YControl::ModifierCtrl, 1, 0}, {VK_UP, 0, 0, 10},
                {VK_DOWN, YControl::ModifierCtrl, 0, -1}};
    for (const auto& k : keys)
    {
        SetValues(0.5, 0.5);
        EXPECT_EQ(Key(k.key, k.modifiers), 1);
        EXPECT_EQ(Key(k.key, k.modifiers, YControlEventType::KeyUp), 1);
        EXPECT_DOUBLE_EQ(X(), stepped(0.5, k.xSteps)) << k.key;
        EXPECT_DOUBLE_EQ(Y(), stepped(0.5, k.ySteps)) << k.key;
    }
    SetValues(0.5, 0.5);
    Key(VK_END, 0, YControlEventType::KeyDown, 90, 90);
    Key(VK_HOME, 0, YControlEventType::KeyDown, 10, 10);
    EXPECT_DOUBLE_EQ(X(), 1);
    EXPECT_DOUBLE_EQ(Y(), 0);

    SetValues(0.25, 0.5);
    Drag({0, 50}, {60, 20});
    EXPECT_EQ(Key(VK_ESCAPE), 1);
    EXPECT_DOUBLE_EQ(X(), 0.25);
    EXPECT_DOUBLE_EQ(Y(), 0.5);
}

namespace
{
// Writes down the titles of the text entries the pad opens.
std::vector<std::string> g_entryTitles;
class TitleRecordingEntry : public YValueTextEntry
{
public:
    void ShowModeless() override {}
};
std::unique_ptr<YValueTextEntry> RecordTitle(const YValueTextRequest& request)
{
    g_entryTitles.push_back(request.Title.ToUtf8());
    return std::make_unique<TitleRecordingEntry>();
}
} // namespace

// Shift with a left click or a double click types the half's value, titled with its name;
// a Shift press starts no drag. Without text entry a double click opens nothing.
TEST_F(PadInput, TextEntryTypesTheHalfsValueUnderItsName)
{
    YValueTextEntry::SetMaker(&RecordTitle);
    g_entryTitles.clear();
    At(YControlEventType::LeftButtonDown, 10, 10, YControl::ModifierShift);
    At(YControlEventType::MouseMove, 60, 60, YControl::ModifierShift);
    EXPECT_DOUBLE_EQ(X(), 0.25) << "no drag";
    At(YControlEventType::LeftButtonUp, 60, 10, YControl::ModifierShift);
    At(YControlEventType::LeftDoubleClick, 90, 90);
    EXPECT_EQ(g_entryTitles, (std::vector<std::string>{"Enter new maximum value : Pan", "Enter new value : Gain"}));
    EXPECT_EQ(pad->GetCaptionText(), YString("Gain"));

    pad->SetValueFlag(YValueControl::TextEntryEnabled, false);
    At(YControlEventType::LeftDoubleClick, 90, 90);
    EXPECT_EQ(g_entryTitles.size(), 2u);
    YValueTextEntry::SetMaker(nullptr);
}

// The cursor shows a move cross, hides while dragging and offers text entry with Shift.
TEST_F(PadInput, TheCursorFollowsTheDragAndShift)
{
    const void* image = nullptr;
    EXPECT_EQ(pad->GetCursorShape(5, 5, image), YCursorKind::Move);
    At(YControlEventType::LeftButtonDown, 5, 5);
    EXPECT_EQ(pad->GetCursorShape(5, 5, image), YCursorKind::Hidden);
    At(YControlEventType::LeftButtonUp, 5, 5);
    layer.InjectKeyDown(VK_SHIFT);
    EXPECT_EQ(pad->GetCursorShape(5, 5, image), YCursorKind::Hand);
    pad->SetValueFlag(YValueControl::TextEntryEnabled, false);
    EXPECT_EQ(pad->GetCursorShape(5, 5, image), YCursorKind::Move);
    layer.InjectKeyUp(VK_SHIFT);
}

// Without both values the pad leaves every event to the control base.
TEST_F(PadInput, APadWithoutBothValuesHandlesNothing)
{
    pad->SetMaxValueObject(nullptr, false);
    EXPECT_EQ(At(YControlEventType::MouseWheel, 50, 50, 0, 120), 0);
    EXPECT_EQ(Key(VK_HOME), 0);
    double x = 0, y = 0;
    pad->GetHandlePosition(x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

namespace
{
// Writes down the colour of every line too.
struct LineColourDrawer : RecordingDrawer
{
    using RecordingDrawer::RecordingDrawer;
    void Line(YPoint a, YPoint b, YLinePaint paint) override
    {
        Add("Line " + P(a) + " " + P(b) + " " + C(paint.colour) + Text(" %d", paint.mode));
    }
};

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// A pad of a given size in a window of the control tests' style, painted without a native
// window.
struct PadPicture : ::testing::Test
{
    YXYPad& Make(int32_t points, double x, double y, int32_t size = 100)
    {
        window.SetStyle(&style);
        pad = new YXYPad(&window, YString("Pad"), YString("Gain"), MakeValue(x), YString("Pan"), MakeValue(y), true,
                         true, points);
        pad->SetSize(size, size);
        pad->UpdateGeometry();
        return *pad;
    }
    std::vector<std::string> Recorded(YColor line = YColor(0xFF0A1464))
    {
        LineColourDrawer drawer(pad->GetWidth(), pad->GetHeight());
        drawer.font = &style.normal;
        drawer.colours[0] = YColor(0xFF202020); // the labels' text
        drawer.colours[1] = line;
        pad->PaintContents(drawer);
        return drawer.calls;
    }
    static std::vector<std::string> Matching(const std::vector<std::string>& calls, const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (StartsWith(call, prefix))
                found.push_back(call);
        return found;
    }

    ControlTestStyle style;
    YControl window{nullptr, YString("W")};
    YXYPad* pad = nullptr;
};
} // namespace

// The pad's model: the base settings, four points in the corners without circle mode,
// other counts on the circle, and point i coloured with hue i / n at saturation and value
// one half.
TEST_F(PadPicture, PointsAreColouredAroundTheHueCircle)
{
    YXYPad& made = Make(3, 0.5, 0.5);
    EXPECT_EQ(made.GetControlType(), 5);
    EXPECT_EQ(made.GetLayoutPlacement(), 0);
    EXPECT_TRUE(made.HasFlag(YControl::Flag::LayoutSaveRatioX));
    EXPECT_TRUE(made.HasFlag(YControl::Flag::LayoutSaveRatioY));
    EXPECT_TRUE(made.HasValueFlag(YValueControl::UnorderedInterval));
    EXPECT_TRUE(made.AcceptsFocus());
    EXPECT_EQ(made.GetPadFlags(), 0x38);
    EXPECT_EQ(made.GetOptions(), YXYPad::DrawAxes | YXYPad::YUpwards | YXYPad::CircleMode);
    EXPECT_EQ(made.GetPointColor(0), YColor::FromRGBA(128, 64, 64));
    EXPECT_EQ(made.GetPointColor(1), YColor::FromRGBA(64, 128, 64));
    EXPECT_EQ(made.GetPointColor(2), YColor::FromRGBA(64, 64, 128));

    made.GetPointLabel(0).SetText(YString("A"));
    made.SetPointCount(4);
    EXPECT_EQ(made.GetPointCount(), 4);
    EXPECT_FALSE(made.GetOptions() & YXYPad::CircleMode);
    EXPECT_EQ(made.GetPointLabel(0).GetText(), YString("A")) << "labels are kept";
    EXPECT_FALSE(made.GetPointLabel(3).IsEmpty());
    EXPECT_EQ(made.GetPointColor(1), YColor::FromRGBA(96, 128, 64));

    made.SetPointMode(8);
    EXPECT_EQ(made.GetPointCount(), 8);
    EXPECT_EQ(made.GetPadFlags(), YXYPad::ShowPointLabels);
    EXPECT_EQ(made.GetOptions(), YXYPad::YUpwards | YXYPad::CircleMode);
}

// Three points start at the top and run the other way round; six start at the right
// middle and run clockwise on screen; four are the corners. The weights are the ones the
// multiparameter mixes its banks with.
TEST_F(PadPicture, PointPositionsAndWeightsAreTheMultiparametersOnes)
{
    YPointF three[3];
    YXYPad::GetPointPositions(3, three);
    EXPECT_NEAR(three[0].x, 0.5, 1e-12);
    EXPECT_NEAR(three[0].y, 0, 1e-12);
    EXPECT_NEAR(three[1].x, 0.067, 5e-4);
    EXPECT_NEAR(three[1].y, 0.75, 1e-12);
    EXPECT_NEAR(three[2].x, 0.933, 5e-4);
    EXPECT_NEAR(three[2].y, 0.75, 1e-12);
    YPointF six[6];
    YXYPad::GetPointPositions(6, six);
    EXPECT_NEAR(six[0].x, 1, 1e-12);
    EXPECT_NEAR(six[0].y, 0.5, 1e-12);
    EXPECT_GT(six[1].y, 0.5) << "clockwise on screen: downwards next";
    YPointF four[4];
    YXYPad::GetPointPositions(4, four);
    EXPECT_EQ(four[3], (YPointF{1, 1}));

    for (int32_t n : {3, 4, 7})
    {
        double weights[7], shared[7];
        YPointF positions[7];
        YXYPad::ComputePointWeights(n, YPointF{0.3, 0.6}, weights, positions, 2.5);
        ComputeXYPadPointWeights(n, 0.3, 0.6, 2.5, shared);
        for (int32_t i = 0; i < n; ++i)
        {
            EXPECT_EQ(weights[i], shared[i]) << n << " " << i;
            double x = 0, y = 0;
            GetXYPadPointPosition(n, i, x, y);
            EXPECT_EQ(positions[i], (YPointF{x, y}));
        }
    }
}

// The grid of a four-point pad: five vertical and five horizontal one-pixel lines at the
// quarters and one pixel outside the top and right edges, in the line colour with alpha
// 40 of 255; with the axes, the left and bottom edges and four arrowhead strokes.
TEST_F(PadPicture, TheGridHasAlpha40AndLinesAtTheQuarters)
{
    Make(4, 0.5, 0.5);
    pad->SetPadFlags(0);
    pad->SetOptions(YXYPad::YUpwards);
    const std::vector<std::string> fills = Matching(Recorded(), "FillRectangle");
    const std::vector<std::string> expected = {
        "FillRectangle 0,0,0,99 280A1464 1",  "FillRectangle 25,0,25,99 280A1464 1",
        "FillRectangle 50,0,50,99 280A1464 1", "FillRectangle 75,0,75,99 280A1464 1",
        "FillRectangle 100,0,100,99 280A1464 1", "FillRectangle 0,99,99,99 280A1464 1",
        "FillRectangle 0,74,99,74 280A1464 1", "FillRectangle 0,49,99,49 280A1464 1",
        "FillRectangle 0,24,99,24 280A1464 1", "FillRectangle 0,-1,99,-1 280A1464 1"};
    EXPECT_EQ(fills, expected);
    EXPECT_EQ(Matching(Recorded(YColor(0x800A1464)), "FillRectangle 0,0,0,99").front(),
              "FillRectangle 0,0,0,99 140A1464 1")
        << "alpha 128 gives ((128 + 1) x 5) >> 5 = 20";

    pad->SetOptions(YXYPad::YUpwards | YXYPad::DrawAxes);
    const std::vector<std::string> calls = Recorded();
    EXPECT_EQ(Matching(calls, "FillRectangle").size(), 12u);
    EXPECT_EQ(Matching(calls, "FillRectangle 0,0,0,99 FF0A1464").size(), 1u);
    const std::vector<std::string> arrows = {"Line -2,2 0,0 FF0A1464 1", "Line 2,2 0,0 FF0A1464 1",
                                             "Line 97,97 99,99 FF0A1464 1", "Line 97,101 99,99 FF0A1464 1"};
    for (const std::string& arrow : arrows)
        EXPECT_EQ(Matching(calls, arrow).size(), 1u) << arrow;
}

// A three-point pad paints the circle (alpha 50), a dot at each point, a line from each
// point to the handle as strong as the point's weight, the handle at the values and the
// value text; a pad of two points or fewer paints nothing.
TEST_F(PadPicture, PointsDrawLinesToTheHandleByTheirWeights)
{
    Make(3, 0.25, 0.75); // pad position (0.25, 0.25)
    const std::vector<std::string> calls = Recorded();
    EXPECT_EQ(Matching(calls, "FillRectangle").size(), 0u) << "circle mode: no grid";
    EXPECT_EQ(Matching(calls, "Circle "), (std::vector<std::string>{"Circle 49,49 50 320A1464 1"}));
    const std::vector<std::string> dots = Matching(calls, "FillCircle");
    ASSERT_EQ(dots.size(), 4u);
    EXPECT_TRUE(StartsWith(dots[0], "FillCircle 50,0 6 FF804040 1")) << dots[0];
    EXPECT_TRUE(StartsWith(dots[1], "FillCircle 7,75 6 FF408040 1")) << dots[1];
    EXPECT_TRUE(StartsWith(dots[2], "FillCircle 93,75 6 FF404080 1")) << dots[2];
    EXPECT_TRUE(StartsWith(dots[3], "FillCircle 25,25 4 FF0A1464 1")) << "the handle: " << dots[3];

    double weights[3];
    ComputeXYPadPointWeights(3, 0.25, 0.25, YXYPad::DefaultExponent, weights);
    const char* colours[] = {"804040", "408040", "404080"};
    const char* points[] = {"50,0", "7,75", "93,75"};
    std::vector<std::string> lines;
    for (int32_t i = 0; i < 3; ++i)
    {
        const int32_t alpha = int32_t(float(255) * float(weights[i]));
        ASSERT_GT(alpha, 0);
        lines.push_back(RecordingDrawer::Text("Line %s 25,25 %02X%s 1", points[i], alpha, colours[i]));
    }
    EXPECT_EQ(Matching(calls, "Line "), lines);

    const std::vector<std::string> text = Matching(calls, "AlignedTextOut");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_NE(text[0].find("Gain = 0.2500\nPan = 0.7500"), std::string::npos) << text[0];
    EXPECT_NE(text[0].find(" 1 960A1464 1"), std::string::npos) << "upper half: below the middle, alpha 150";

    pad->SetPointCount(2);
    EXPECT_TRUE(Recorded().empty());
}

// The weights become the lines' alpha: a point's colour alpha times its weight, lines
// under 1e-5 left out. On a point the handle takes all the weight.
TEST_F(PadPicture, LineAlphaIsTheWeightOfThePoint)
{
    Make(3, 0.5, 1.0); // the handle on the first point
    const std::vector<std::string> lines = Matching(Recorded(), "Line ");
    EXPECT_EQ(lines, (std::vector<std::string>{"Line 50,0 50,0 FF804040 1"}));
}

// Painted through the software drawer, each dot of an eight-point pad shows its point's
// colour and the handle sits at the values in the line colour.
TEST_F(PadPicture, DotsAndHandleShowInThePicture)
{
    Make(8, 0.5, 0.5, 120);
    pad->SetPadFlags(0);
    YBitmap picture(120, 120);
    picture.Fill(YColor(0xFFFFFFFF));
    PaintControlInto(*pad, style, picture);
    YPointF positions[8];
    YXYPad::GetPointPositions(8, positions);
    for (int32_t i = 0; i < 8; ++i)
    {
        const double angle = 2 * std::numbers::pi * i / 8;
        const int32_t x = int32_t(std::lrint(positions[i].x * 120 - 3 * std::sin(angle)));
        const int32_t y = int32_t(std::lrint(positions[i].y * 120 + 3 * std::cos(angle)));
        const int32_t px = std::clamp(x, 0, 119), py = std::clamp(y, 0, 119);
        EXPECT_EQ(picture.GetPixel(px, py), pad->GetPointColor(i)) << i << " at " << px << "," << py;
    }
    EXPECT_EQ(picture.GetPixel(61, 61), style.colours[ControlTestStyle::ForegroundColour]);
    double hx = 0, hy = 0;
    pad->GetHandlePosition(hx, hy);
    EXPECT_EQ(hx, 60);
    EXPECT_EQ(hy, 60);
}

// A bank pad of four points shows its labels in the corners, each in a rectangle of its
// own size, and draws lines from the corners, no dots.
TEST_F(PadPicture, FourPointLabelsSitInTheirCorners)
{
    Make(4, 0.5, 0.5);
    pad->SetPointMode(4);
    const char* names[] = {"A", "B", "C", "D"};
    for (int32_t i = 0; i < 4; ++i)
        pad->GetPointLabel(i) = YItemContentRef::MakeText(YString(names[i]));
    const std::vector<std::string> calls = Recorded();
    const std::vector<std::string> labels = Matching(calls, "AlignedTextOut");
    ASSERT_EQ(labels.size(), 4u);
    RecordingDrawer measuring;
    measuring.font = &style.normal;
    for (int32_t i = 0; i < 4; ++i)
    {
        int32_t w = 0, h = 0;
        pad->GetPointLabel(i).GetSize(measuring, w, h);
        ASSERT_GT(w, 0);
        const int32_t left = (i & 1) ? 100 - w : 0, top = (i & 2) ? 100 - h : 0;
        const std::string& label = labels[size_t(i)];
        YRect text;
        ASSERT_EQ(std::sscanf(label.c_str(), "AlignedTextOut %d,%d,%d,%d", &text.left, &text.top, &text.right,
                              &text.bottom),
                  4);
        EXPECT_NE(label.find(std::string(" ") + names[i] + " "), std::string::npos) << label;
        EXPECT_TRUE(YRectContains(YRect{left, top, left + w - 1, top + h - 1}, text)) << i << ": " << label;
    }
    EXPECT_EQ(Matching(calls, "FillCircle").size(), 1u) << "only the handle";
    EXPECT_EQ(Matching(calls, "Line ").size(), 4u) << "a line from each corner";
}

// The names outside the pad take a font line and a pixel from the left and the bottom.
TEST_F(PadPicture, NamesOutsideTakeMarginsFromThePad)
{
    Make(4, 0.5, 0.5);
    EXPECT_EQ(pad->GetPadRect(), (YRect{0, 0, 99, 99}));
    pad->SetPadFlags(YXYPad::ShowNames | YXYPad::NamesOutside);
    const int32_t margin = style.normal.GetLineHeight() + 1;
    EXPECT_EQ(pad->GetPadRect(), (YRect{margin, 0, 99, 99 - margin}));
}

// The names: X at the bottom right inside the pad, Y turned upwards at its top left; with
// the names outside, X below the pad and Y left of it.
TEST_F(PadPicture, NamesSitBesideTheAxes)
{
    Make(4, 0.5, 0.5);
    pad->SetPadFlags(YXYPad::ShowNames);
    std::vector<std::string> calls = Recorded();
    EXPECT_EQ(Matching(calls, "AlignedTextOut"),
              (std::vector<std::string>{"AlignedTextOut 2,2,97,97 Gain 22 FF0A1464 1"}));
    std::vector<std::string> image = Matching(calls, "AlphaMask 2,2,");
    ASSERT_EQ(image.size(), 1u);
    int32_t right = 0, bottom = 0;
    ASSERT_EQ(std::sscanf(image[0].c_str(), "AlphaMask 2,2,%d,%d", &right, &bottom), 2);
    EXPECT_LT(right - 2, bottom - 2) << "turned: taller than wide";

    pad->SetPadFlags(YXYPad::ShowNames | YXYPad::NamesOutside);
    const int32_t m = style.normal.GetLineHeight() + 1;
    calls = Recorded();
    EXPECT_EQ(Matching(calls, "AlignedTextOut"),
              (std::vector<std::string>{RecordingDrawer::Text("AlignedTextOut %d,%d,99,99 Gain 22 FF0A1464 1", m,
                                                              99 - m)}));
    EXPECT_EQ(Matching(calls, "AlphaMask 0,0,").size(), 1u);
}

// Stored states are outside input: values that are no numbers or out of range leave the
// pad with values inside 0 .. 1, a handle inside the pad and a picture.
TEST_F(PadPicture, OddStoredValuesLeaveTheHandleOnThePad)
{
    Make(5, 0.5, 0.5);
    const char* states[] = {R"(<state><Value value="nan"/><MaxValue value="inf"/></state>)",
                            R"(<state><Value value="-1e308"/><MaxValue value="x"/></state>)",
                            R"(<state selected="2147483647"/>)"};
    for (const char* state : states)
    {
        pad->LoadState(*ParseXml(state));
        for (const YValueObject* value : {pad->GetValueObject(), pad->GetMaxValueObject()})
        {
            EXPECT_GE(value->GetNormalized(), 0) << state;
            EXPECT_LE(value->GetNormalized(), 1) << state;
        }
        double x = 0, y = 0;
        pad->GetHandlePosition(x, y);
        EXPECT_TRUE(x >= 0 && x <= 100 && y >= 0 && y <= 100) << state << ": " << x << "," << y;
        EXPECT_FALSE(Matching(Recorded(), "FillCircle").empty()) << state;
    }
}

// The help: the pad's line and eight usage lines, the last only while text entry is
// enabled; the reset lines say that it takes Ctrl.
TEST_F(PadPicture, HelpListsEightLinesAndTheResetNeedsCtrl)
{
    Make(4, 0.5, 0.5);
    YDataNode help(YString("help"));
    pad->StoreHelpInfo(help);
    EXPECT_EQ(help.GetAttributeText(YHashedString(YString("control")), YString()),
              YString("XY pad lets you edit 2 values at once using the 2 dimensions of the screen."));
    std::vector<std::string> lines;
    for (const YDataNode* line = help.GetFirstSubItem(); line; line = line->GetNext())
        lines.push_back(line->GetValue().ToText().ToUtf8());
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3], "<control>Hold Ctrl and click using the right mouse button</control> the select the default "
                        "values.");
    EXPECT_NE(lines[4].find("Hold Ctrl and Alt and click using the right mouse button"), std::string::npos);
    EXPECT_NE(lines[7].find("only Y value will be edited."), std::string::npos);
    pad->SetValueFlag(YValueControl::TextEntryEnabled, false);
    YDataNode shorter(YString("help"));
    pad->StoreHelpInfo(shorter);
    EXPECT_EQ(shorter.GetSubItemCount(), 7);
}

// The exponent: the pad's own until a multiparameter is bound, then the multiparameter's
// as it changes; when the multiparameter goes first the pad returns to its own, and a pad
// that goes first leaves the multiparameter nothing to call.
TEST_F(PadPicture, TheExponentFollowsABoundMultiparameterWhileItLives)
{
    Make(5, 0.3, 0.4);
    EXPECT_EQ(pad->GetExponent(), YXYPad::DefaultExponent);
    pad->SetOwnExponent(2);
    auto multiParameter = std::make_unique<YMultiParameter>(nullptr);
    multiParameter->XYRatioPower = 1.5;
    pad->BindExponent(*multiParameter);
    EXPECT_EQ(pad->GetExponent(), 1.5);
    multiParameter->XYRatioPower = 4;
    EXPECT_EQ(pad->GetExponent(), 4);
    multiParameter.reset();
    EXPECT_EQ(pad->GetExponent(), 2);
    EXPECT_FALSE(Recorded().empty()) << "paints with its own exponent";

    YMultiParameter survivor(nullptr);
    pad->BindExponent(survivor);
    delete pad;
    pad = nullptr;
    EXPECT_EQ(survivor.OnDestroy.GetHandlerCount(), 0);
}

// Making a pad leaves its values as they are, also when X lies above Y.
TEST(YXYPadValues, ConstructionKeepsTheValues)
{
    YValueParameter x(YValueRef<double>(0.75), 0.0, 1.0);
    YValueParameter y(YValueRef<double>(0.25), 0.0, 1.0);
    YXYPad pad(nullptr, YString("Pad"), YString("X"), &x, YString("Y"), &y, false, false, 4);
    EXPECT_DOUBLE_EQ(x.GetNormalized(), 0.75);
    EXPECT_DOUBLE_EQ(y.GetNormalized(), 0.25);
}
