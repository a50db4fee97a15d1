#include "controls/YCheckBox.h"
#include "controls/YKnob.h"
#include "controls/YSelector.h"
#include "controls/YSwitcher.h"
#include "controls/YTracker.h"
#include "controls/YVTracker.h"
#include "controls/YXYPad.h"
#include "gui/FixedCellLayout.h"
#include "params/YRangedValue.h"

#include "ValueControlTestSupport.h"
#include "X11ScreenshotFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace
{
using Flag = YControl::Flag;

// The value style with plain looks for a panel of value controls: a white face framed
// grey under trackers, switchers, selectors and pads; a knob as a dark disc with its
// pointer in the value colour and its label and value text beside it; a check box as a
// framed square filled in its state's colour, its caption right of it; and the selected
// cell in a colour of its own.
class PanelTestStyle : public ValueTestStyle
{
public:
    static constexpr YColor Face{0xFFFFFFFF};
    static constexpr YColor KnobFace{0xFF404850};
    static constexpr YColor SelectorMark{0xFF2A9D4A};
    static constexpr YColor CheckedMark{0xFF208040};
    static constexpr YColor IndeterminateMark{0xFFE0A020};
    static constexpr int32_t PadLook = 5;
    static constexpr int32_t MarkSize = 12;
    static constexpr int32_t KnobWidth = 110;
    static constexpr int32_t KnobHeight = 40;

    PanelTestStyle()
    {
        metrics[YSwitcher::CaptionAlphaMetric] = 255;
        metrics[YTracker::AlphaMetric] = 255;
    }

    YColor GetSelectorColor(YControl& /*selector*/, uint8_t /*state*/) override { return SelectorMark; }
    void MeasureKnobTexts(YControl& /*knob*/, int32_t& width, int32_t& height) override
    {
        width = KnobWidth;
        height = KnobHeight;
    }
    void GetContentRects(YControl& control, int32_t width, int32_t height, YRect& controlRect,
                         YRect& clientRect) override
    {
        ValueTestStyle::GetContentRects(control, width, height, controlRect, clientRect);
        if (control.GetControlType() == YCheckBox::ControlTypeCheckBox)
            controlRect.left = MarkSize + 6;
    }
    // The knob's disc in the square of its height at the left.
    static int32_t KnobRadius(const YControl& knob) { return knob.GetHeight() / 2 - 2; }
    // The middle of a check box's mark.
    static YPoint MarkMiddle(const YControl& box) { return YPoint{2 + MarkSize / 2, box.GetHeight() / 2}; }

    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        const YRect whole{0, 0, control.GetWidth() - 1, control.GetHeight() - 1};
        switch (control.GetControlType())
        {
        case YKnob::KnobLook:
            PaintKnob(static_cast<YKnob&>(control), drawer);
            return false;
        case YCheckBox::ControlTypeCheckBox:
            PaintMark(static_cast<YCheckBox&>(control), drawer);
            return true;
        case YTracker::TrackerLook:
        case YVTracker::VTrackerLook:
        case YSwitcher::SwitcherLook:
        case YSelector::SelectorLook:
        case PadLook:
            drawer.FillRectangle(whole, Face, YBlendMode::Copy);
            if (control.GetControlType() != PadLook)
                drawer.Rectangle(whole, colours[FrameColour], YBlendMode::Copy);
            return true;
        default:
            return ValueTestStyle::PaintControl(control, drawer);
        }
    }

private:
    void PaintKnob(YKnob& knob, YDrawer& drawer)
    {
        const int32_t side = knob.GetHeight();
        const int32_t radius = KnobRadius(knob);
        const YPoint centre{side / 2, side / 2};
        drawer.FillCircle(centre, radius, KnobFace, YBlendMode::Copy);
        const double angle = YKnob::GetPointerAngle(knob.GetValueObject()->GetNormalizedQuantized());
        const YPointF tip = YKnob::GetPointerPosition(YPointF{double(centre.x), double(centre.y)}, radius - 1,
                                                      radius - 1, angle);
        drawer.Line(centre, YPoint{int32_t(std::lrint(tip.x)), int32_t(std::lrint(tip.y))},
                    YLinePaint{valueColour, 1, int32_t(YBlendMode::Copy)});
        const int32_t middle = knob.GetHeight() / 2;
        const YRect labelRect{side + 4, 0, knob.GetWidth() - 1, middle - 1};
        const YRect valueRect{side + 4, middle, knob.GetWidth() - 1, knob.GetHeight() - 1};
        knob.GetLabelRef()->Paint(drawer, labelRect, -1, 255);
        knob.GetValueObject()->GetDisplayContent().Paint(drawer, valueRect, -1, 255);
    }
    void PaintMark(YCheckBox& box, YDrawer& drawer)
    {
        const YPoint middle = MarkMiddle(box);
        const YRect square{2, middle.y - MarkSize / 2, 1 + MarkSize, middle.y + MarkSize / 2 - 1};
        const uint8_t state = box.GetState();
        const YColor fill = state == YCheckBox::Checked ? CheckedMark
                            : state == YCheckBox::Indeterminate ? IndeterminateMark
                                                                : Face;
        drawer.FillRectangle(square, fill, YBlendMode::Copy);
        drawer.Rectangle(square, colours[FrameColour], YBlendMode::Copy);
    }
};

// A panel window of the X11 layer with two knobs, two trackers (the second one's origin
// in its middle), a vertical tracker, a switcher, a selector of five cells, a four-point
// XY pad and three check boxes (checked, unchecked, indeterminate) in fixed cells with
// gaps between them, each bound to a value of its own; trackers and the switcher show
// their value bars.
class ValueControlsScreenshotX11 : public X11ScreenshotFixture<PanelTestStyle>
{
protected:
    void SetUp() override
    {
        X11WindowManagerFixture::SetUp();
        if (HasFatalFailure())
            return;
        pan.SetReference(0.5);
        mode.value.SetIndex(2);
        shape.value.SetIndex(3);
        MakeWindow("Panel");
        window->SetFlag(Flag::MoveToScreenCenter, true);
        window->SetSize(470, 250);
        cells = &AddFixedCellLayout(*window);

        gainKnob = Place(new YKnob(window.get(), YString("Gain"), &gain, false), YRect{10, 10, 119, 49});
        gainKnob->SetCaptionContent(YItemContentRef::MakeText(YString("Gain")));
        driveKnob = Place(new YKnob(window.get(), YString("Drive"), &drive, false), YRect{130, 10, 239, 49});
        driveKnob->SetCaptionContent(YItemContentRef::MakeText(YString("Drive")));
        mixTracker = Place(new YTracker(window.get(), YString("Mix"), &mix, false), YRect{10, 60, 229, 83});
        panTracker = Place(new YTracker(window.get(), YString("Pan"), &pan, false), YRect{10, 92, 229, 115});
        switcher = Place(new YSwitcher(window.get(), YString("Mode"), &mode.value, false, false),
                         YRect{10, 124, 229, 147});
        selector = Place(new YSelector(window.get(), YString("Shape"), &shape.value, false), YRect{10, 156, 259, 179});
        levelTracker = Place(new YVTracker(window.get(), YString("Level")), YRect{250, 10, 309, 147});
        levelTracker->SetValueObject(&level, false);
        levelTracker->SetValueFlag(YValueControl::HorizontalBar, false);
        const std::initializer_list<YValueControl*> barred{mixTracker, panTracker, switcher, levelTracker};
        for (YValueControl* control : barred)
            control->SetBar(1);
        pad = Place(new YXYPad(window.get(), YString("Pad"), YString("Tone"), &tone, YString("Body"), &body, false,
                               false, 4),
                    YRect{320, 10, 459, 149});
        // The pad keeps the aspect of its least size: square, so that it fills its cell.
        pad->SetMinClientSize(120, 120);
        const char* const names[] = {"Mute", "Solo", "Link"};
        for (int32_t index = 0; index < 3; ++index)
        {
            const YString name(names[index]);
            auto* box = new YCheckBox(window.get(), name, YItemContentRef::MakeText(name),
                                      YValueBinding<uint8_t>::Bind(&checks[size_t(index)]));
            box->SetThreeState(index == 2);
            boxes.push_back(Place(box, YRect{320, 158 + 28 * index, 459, 181 + 28 * index}));
        }
        window->CreateWindow(nullptr, YString("Panel"), true, YPoint{}, 0, 0, false);
    }

    template <typename C>
    C* Place(C* control, const YRect& cell)
    {
        cells->Add(*control, cell);
        placed.push_back(control);
        return control;
    }
    // The pixel at a point of the control (control coordinates).
    static YColor At(const YBitmap& picture, const YControl& control, int32_t x, int32_t y)
    {
        return picture.GetPixel(control.GetWindowX() + x, control.GetWindowY() + y);
    }
    static bool IsInside(const YControl& control, int32_t x, int32_t y)
    {
        return x >= control.GetWindowX() && x < control.GetWindowX() + control.GetWidth() &&
               y >= control.GetWindowY() && y < control.GetWindowY() + control.GetHeight();
    }
    // The first and last positions of a run of value-colour pixels along row (vertical:
    // column) 1 of the control, in control coordinates; both -1 without one, and false
    // when the run has a gap.
    static bool BarRun(const YBitmap& picture, const YControl& control, bool vertical, int32_t& first, int32_t& last)
    {
        first = last = -1;
        int32_t count = 0;
        const int32_t length = vertical ? control.GetHeight() : control.GetWidth();
        for (int32_t i = 0; i < length; ++i)
        {
            const YColor pixel = vertical ? At(picture, control, 1, i) : At(picture, control, i, 1);
            if (pixel != ValueTestStyle::ValueColour)
                continue;
            first = first < 0 ? i : first;
            last = i;
            ++count;
        }
        return count == 0 || count == last - first + 1;
    }
    // Whether a pixel near the point (within one pixel) shows the colour.
    static bool ShowsNear(const YBitmap& picture, const YControl& control, double x, double y, YColor colour)
    {
        const int32_t px = int32_t(std::lrint(x));
        const int32_t py = int32_t(std::lrint(y));
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                if (At(picture, control, px + dx, py + dy) == colour)
                    return true;
        return false;
    }

    YValueParameter gain{YValueRef<double>(0.25), 0.0, 1.0};
    YValueParameter drive{YValueRef<double>(0.8), 0.0, 1.0};
    YValueParameter mix{YValueRef<double>(0.6), 0.0, 1.0};
    YValueParameter pan{YValueRef<double>(-0.5), -1.0, 1.0};
    YValueParameter level{YValueRef<double>(0.35), 0.0, 1.0};
    YValueParameter tone{YValueRef<double>(0.3), 0.0, 1.0};
    YValueParameter body{YValueRef<double>(0.7), 0.0, 1.0};
    TestListValue<> mode{{"Clean", "Crunch", "Drive", "Fuzz"}};
    TestListValue<> shape{{"Sine", "Tri", "Saw", "Square", "Noise"}};
    uint8_t checks[3] = {YCheckBox::Checked, YCheckBox::Unchecked, YCheckBox::Indeterminate};
    FixedCellLayout* cells = nullptr;
    std::vector<YControl*> placed;
    YKnob* gainKnob = nullptr;
    YKnob* driveKnob = nullptr;
    YTracker* mixTracker = nullptr;
    YTracker* panTracker = nullptr;
    YSwitcher* switcher = nullptr;
    YSelector* selector = nullptr;
    YVTracker* levelTracker = nullptr;
    YXYPad* pad = nullptr;
    std::vector<YCheckBox*> boxes;
};
} // namespace

// The server shows every control at its value: the value bars span from the origin to the
// value across their controls, the knobs' pointers point at their values, the selected
// cell alone is filled, the check boxes show their states and the pad's handle sits at
// its values; outside the controls' rectangles only the window's background shows. The
// picture goes as PNG into the build tree.
TEST_F(ValueControlsScreenshotX11, ControlsShowTheirValuesInsideTheirRectangles)
{
    YBitmap shown;
    const int32_t ended = RunModally([&] {
        YBitmap picture;
        const YRect cell = selector->GetItemRect(3);
        const YCheckBox& last = *boxes.back();
        if (Capture(picture) && At(picture, *selector, cell.left + 2, cell.top + 2) == PanelTestStyle::SelectorMark &&
            At(picture, last, PanelTestStyle::MarkMiddle(last).x, PanelTestStyle::MarkMiddle(last).y) ==
                PanelTestStyle::IndeterminateMark)
        {
            shown.Copy(picture);
            window->EndModal(1);
        }
    });
    ASSERT_EQ(ended, 1) << "the server showed the panel";
    std::filesystem::create_directories("screenshots");
    shown.SavePNGFile(YString("screenshots/ValueControlsX11.png"));

    // Horizontal bars: from rint(origin x (width - 1)) to rint(value x (width - 1)).
    struct BarCase
    {
        const YValueControl* control;
        double origin;
        double value;
    };
    for (const BarCase& bar :
         {BarCase{mixTracker, 0.0, 0.6}, BarCase{panTracker, 0.5, 0.25}, BarCase{switcher, 0.0, 2.0 / 3.0}})
    {
        SCOPED_TRACE(bar.control->GetIdentifier().ToUtf8());
        int32_t first = 0, last = 0;
        ASSERT_TRUE(BarRun(shown, *bar.control, false, first, last)) << "one unbroken bar";
        const double span = bar.control->GetWidth() - 1;
        EXPECT_NEAR(first, std::min(bar.origin, bar.value) * span, 1.0);
        EXPECT_NEAR(last, std::max(bar.origin, bar.value) * span, 1.0);
        EXPECT_NEAR(double(last - first) / span, std::abs(bar.value - bar.origin), 2.0 / span);
    }
    // The vertical tracker's bar rises from the bottom to 0.35 of its height.
    {
        int32_t first = 0, last = 0;
        ASSERT_TRUE(BarRun(shown, *levelTracker, true, first, last));
        const int32_t bottom = levelTracker->GetHeight() - 1;
        EXPECT_EQ(last, bottom);
        EXPECT_NEAR(double(bottom - first) / bottom, 0.35, 2.0 / bottom);
    }

    // Knobs: the pointer runs from the centre towards the value on a sweep of 270 degrees
    // clockwise from lower left (0) over the top (0.5); the opposite direction shows the disc.
    struct KnobCase
    {
        const YKnob* knob;
        double position;
    };
    for (const auto& [knob, position] : {KnobCase{gainKnob, 0.25}, KnobCase{driveKnob, 0.8}})
    {
        SCOPED_TRACE(knob->GetIdentifier().ToUtf8());
        const double turn = (position - 0.5) * 1.5 * std::numbers::pi;
        const double centre = knob->GetHeight() / 2;
        const double radius = PanelTestStyle::KnobRadius(*knob) - 1;
        for (const double along : {0.3, 0.6, 0.9})
            EXPECT_TRUE(ShowsNear(shown, *knob, centre + along * radius * std::sin(turn),
                                  centre - along * radius * std::cos(turn), ValueTestStyle::ValueColour))
                << along;
        EXPECT_EQ(At(shown, *knob, int32_t(std::lrint(centre - 0.7 * radius * std::sin(turn))),
                     int32_t(std::lrint(centre + 0.7 * radius * std::cos(turn)))),
                  PanelTestStyle::KnobFace);
    }

    // The selector: cell 3 of 5 filled, the others not.
    ASSERT_EQ(selector->GetSelection(), 3);
    ASSERT_EQ(selector->GetItemCount(), 5);
    for (int32_t index = 0; index < selector->GetItemCount(); ++index)
    {
        const YRect cell = selector->GetItemRect(index);
        ASSERT_FALSE(cell.IsEmpty()) << index;
        for (const YPoint corner : {YPoint{cell.left + 2, cell.top + 2}, YPoint{cell.right - 2, cell.bottom - 2}})
            EXPECT_EQ(At(shown, *selector, corner.x, corner.y) == PanelTestStyle::SelectorMark, index == 3)
                << index << " at " << corner.x << "," << corner.y;
    }

    // Check boxes: checked, unchecked, indeterminate.
    const YColor marks[] = {PanelTestStyle::CheckedMark, PanelTestStyle::Face, PanelTestStyle::IndeterminateMark};
    for (size_t index = 0; index < boxes.size(); ++index)
    {
        const YPoint middle = PanelTestStyle::MarkMiddle(*boxes[index]);
        EXPECT_EQ(At(shown, *boxes[index], middle.x, middle.y), marks[index]) << index;
    }

    // The pad: the handle (a disc of radius 4 in the line colour) at X 0.3 and Y 0.7 upwards.
    {
        const YColor line = style.colours[ControlTestStyle::ForegroundColour];
        const int32_t expectedX = int32_t(pad->GetWidth() * 0.3);
        const int32_t expectedY = int32_t(pad->GetHeight() * (1 - 0.7));
        double handleX = 0, handleY = 0;
        pad->GetHandlePosition(handleX, handleY);
        EXPECT_EQ(handleX, expectedX);
        EXPECT_EQ(handleY, expectedY);
        int32_t count = 0;
        double sumX = 0, sumY = 0;
        for (int32_t y = expectedY - 9; y <= expectedY + 9; ++y)
            for (int32_t x = expectedX - 9; x <= expectedX + 9; ++x)
                if (At(shown, *pad, x, y) == line)
                {
                    ++count;
                    sumX += x;
                    sumY += y;
                }
        ASSERT_GE(count, 25) << "the handle's disc";
        EXPECT_NEAR(sumX / count, expectedX, 1.0);
        EXPECT_NEAR(sumY / count, expectedY, 1.0);
    }

    // Outside every control only the window's background.
    const YColor background = style.colours[ControlTestStyle::WindowColour];
    int32_t outside = 0;
    for (int32_t y = 0; y < shown.GetHeight(); ++y)
        for (int32_t x = 0; x < shown.GetWidth(); ++x)
        {
            bool inControl = false;
            for (const YControl* control : placed)
                inControl = inControl || IsInside(*control, x, y);
            if (!inControl && shown.GetPixel(x, y) != background)
                ++outside;
        }
    EXPECT_EQ(outside, 0) << "pixels painted outside the controls";
}
