/*
 * Checks a knob control through its public calls and through mouse messages sent to it in a shown
 * window. Each test gets a fresh fixture, so values, flags and labels changed by one test do not
 * reach the next. Drags are read back from the bound value, while text entry is seen through the
 * titles that TextEntryRecorder collects. Layout, painting and the pointer's geometry are compared
 * with fixed numbers, and the last tests build knobs with the helper functions and look at the
 * grid cells they end up in.
 */
#include "controls/YKnob.h"

#include "controls/YStatic.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "gui/YControlFactory.h"
#include "gui/YGridLayout.h"

#include "DragValueTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
using Type = YControlEventType;
constexpr double Pi = std::numbers::pi;

// A knob of 100 x 30 at (10, 10) bound to a double value 0 .. 1, in a shown window.
struct Knobs : DragFixture
{
    void SetUp() override
    {
        DragFixture::SetUp();
        // The last argument false leaves the value with the fixture, so the knob only refers to
        // gain. The rectangle's right and bottom edges are inclusive: 10 to 109 is 100 pixels wide
        // and 10 to 39 is 30 high.
        knob = &AddControl<YKnob>(YRect{10, 10, 109, 39}, "Gain", &gain, false);
        Show();
    }

    YValueParameter gain{YValueRef<double>(0.5), 0.0, 1.0};
    YKnob* knob = nullptr;
};
} // namespace

TEST_F(Knobs, AKnobIsAStretchingDragControlOfTheKnobLookWhoseDivisorComesFromItsValue)
{
    EXPECT_EQ(knob->GetControlType(), YKnob::KnobLook);
    EXPECT_EQ(knob->GetLayoutRatioX(), 100);
    EXPECT_EQ(knob->GetLayoutRatioY(), 0);
    EXPECT_TRUE(knob->HasFlag(YControl::Flag::RepaintOnMouseState));
    EXPECT_TRUE(knob->ShowsValue());
    EXPECT_TRUE(knob->HasValueFlag(YValueControl::HorizontalBar));
    EXPECT_EQ(knob->GetPlasticAxes(), 1);
    EXPECT_TRUE(knob->AcceptsFocus());

    // The expected divisors are 1000 divided by the number of steps, rounded down, where a range 0
    // .. max has max + 1 steps: 1000 / 3 = 333, 1000 / 600 = 1, 1000 / 1 = 1000 and 1000 / 2 =
    // 500.
    const struct
    {
        int32_t max;
        int32_t divisor;
    } cases[] = {{2, 333}, {599, 1}, {0, 1000}, {1, 500}};
    for (const auto& c : cases)
    {
        // Declared before the knob that refers to it, so at the end of each pass the knob is
        // destroyed first.
        YValueParameterEx steps{YValueRef<int32_t>(0), 0, c.max};
        YKnob stepped(&window, YString("Stepped"), &steps, false);
        EXPECT_EQ(stepped.GetStepDivisor(), c.divisor) << c.max + 1 << " steps";
    }
}

// A described knob is made before its value: the description's value brings the divisor,
// so a list knob moves one item per 83.25 pixels instead of four items per pixel.
TEST_F(Knobs, ADescribedKnobTakesTheDivisorOfTheValueItsDescriptionBindsAndItsLabel)
{
    YKnob& described = AddControl<YKnob>(YRect{10, 50, 109, 79}, "Mode");
    // No value is bound yet, so the divisor is still 1; the same call gives 333 once the
    // description is loaded.
    EXPECT_EQ(described.GetStepDivisor(), 1);
    YDataNode element(YString("knob"));
    element.SetAttribute(YHashedString::Constant("label"), YVariant(YString("Mode")));
    ThreeStepValueType::AddValue(element);
    {
        // The registration lasts only for the load. The value made from it stays in use
        // afterwards, as the drag below shows.
        ThreeStepValueType registered;
        described.LoadProperties(element);
    }
    EXPECT_EQ(described.GetStepDivisor(), 333);
    EXPECT_EQ(described.GetLabelRef()->GetText().ToUtf8(), "Mode");
    EXPECT_EQ(described.GetLabelRef()->Get()->GetTextFlags(), YValueControl::CaptionFlags);

    window.InvalidateLayout();
    window.RelayoutWindow();
    described.SetFocus();
    // The press at y = 15 is where the drag starts, and moving up raises the value.
    SendAtControl(described, Type::LeftButtonDown, 10, 15);
    ASSERT_TRUE(described.IsDragging());
    SendAtControl(described, Type::MouseMove, 10, 14);
    EXPECT_EQ(described.GetValueObject()->GetNormalized(), 0.0) << "one pixel moves no item";
    // This point is 84 pixels above the press but only 83 above the previous move. One item needs
    // 83.25 pixels, so the single pixel of the first move must still count. With three steps, the
    // second item is 0.5.
    SendAtControl(described, Type::MouseMove, 10, 15 - 84);
    EXPECT_EQ(described.GetValueObject()->GetNormalized(), 0.5) << "84 pixels move one";
    SendAtControl(described, Type::LeftButtonUp, 10, 15);
}

TEST_F(Knobs, TheLabelIsAPrivateSingleLineCopyAndNamesTheTextEntry)
{
    // Taken before the caption changes; the later check asks only for a higher count, not for an
    // exact number of invalidations.
    const int32_t painted = knob->GetInvalidationCount();
    const YItemContentRef given = YItemContentRef::MakeText(YString("Gain"), YItemContent::CenteredItem);
    // The content is given with other text flags than a caption uses. The knob's label must show
    // the caption flags while the given content keeps its own, which a shared content could not
    // do.
    knob->SetCaptionContent(given);
    EXPECT_EQ(knob->GetLabelRef()->GetText().ToUtf8(), "Gain");
    EXPECT_EQ(knob->GetLabelRef()->Get()->GetTextFlags(), YValueControl::CaptionFlags);
    EXPECT_EQ(given.Get()->GetTextFlags(), YItemContent::CenteredItem) << "the caller's content stays as it was";
    EXPECT_GT(knob->GetInvalidationCount(), painted);
    EXPECT_EQ(knob->GetDefaultCaption().GetText().ToUtf8(), "Gain");

    SendAtControl(*knob, Type::LeftDoubleClick, 10, 15);
    SendAtControl(*knob, Type::LeftButtonUp, 10, 15);
    ASSERT_EQ(TextEntryRecorder::Titles().size(), 1u);
    EXPECT_EQ(TextEntryRecorder::Titles()[0], "Enter new value : Gain");

    // An empty reference must not leave the knob without a label content: the reference it holds
    // stays filled and only the text is empty.
    knob->SetCaptionContent(YItemContentRef());
    ASSERT_FALSE(knob->GetLabelRef()->IsEmpty()) << "no content: a new empty one";
    EXPECT_TRUE(knob->GetDefaultCaption().GetText().IsEmpty());
}

// The knob is the square of the control's height at the left; right of it lie its label
// and value text.
TEST_F(Knobs, AClickRightOfTheKnobsSquareOpensTextEntryWhileItIsEnabledElseItDrags)
{
    // Points are in control coordinates. The square covers x = 0 .. 29, and x = 30 still does not
    // count as text, so the area starts at 31. It ends with the control's last pixel, (99, 29);
    // the last three points lie just right of, below and above the control.
    const struct
    {
        int32_t x, y;
        bool entry;
    } points[] = {{30, 15, false}, {31, 15, true}, {99, 29, true}, {100, 15, false}, {50, 30, false}, {50, -1, false}};
    for (const auto& p : points)
        EXPECT_EQ(knob->IsTextEntryPoint(YPoint{p.x, p.y}), p.entry) << p.x << "," << p.y;

    SendAtControl(*knob, Type::LeftButtonDown, 60, 15);
    EXPECT_FALSE(knob->IsDragging());
    SendAtControl(*knob, Type::LeftButtonUp, 60, 15);
    EXPECT_EQ(TextEntryRecorder::Titles().size(), 1u);
    SendAtControl(*knob, Type::LeftButtonDown, 15, 15);
    EXPECT_TRUE(knob->IsDragging()) << "on the knob itself";
    SendAtControl(*knob, Type::LeftButtonUp, 15, 15);

    knob->SetValueFlag(YValueControl::TextEntryEnabled, false);
    // The same point as in the first press. Only the flag differs, and the title count staying at
    // 1 shows that no second entry was opened.
    SendAtControl(*knob, Type::LeftButtonDown, 60, 15);
    EXPECT_TRUE(knob->IsDragging()) << "without text entry the label area drags";
    SendAtControl(*knob, Type::LeftButtonUp, 60, 15);
    EXPECT_EQ(TextEntryRecorder::Titles().size(), 1u);
}

TEST_F(Knobs, TheStyleMeasuresTheKnobAndTheKnobPaintsNothingOfItsOwn)
{
    // Drops what was measured earlier, so that the list holds only the label measured by the call
    // below.
    look.measured.clear();
    int32_t width = 0;
    int32_t height = 0;
    knob->GetContentExtent(width, height);
    EXPECT_EQ(width, KnobTestStyle::KnobWidth);
    EXPECT_EQ(height, KnobTestStyle::KnobHeight);
    EXPECT_EQ(look.measured, (std::vector<std::string>{"Gain"}));

    knob->SetBar(1);
    // The bitmap has the knob's own size and is filled with one known colour, so a pixel painted
    // in another colour anywhere in the control's area is found.
    YBitmap target(100, 30);
    target.Fill(ValueControlFixture::Background);
    YDrawerToYBitmap drawer(&target, knob, &look);
    knob->PaintContents(drawer);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 100; ++x)
            ASSERT_EQ(target.GetPixel(x, y), ValueControlFixture::Background) << x << "," << y;
}

// a = b - pi/2 + (2 pi - 2 b) v; the pointer at (cx - cos a rx, cy - sin a ry), y down.
TEST_F(Knobs, ThePointerSweepsFromLowerLeftOverTheTopToLowerRight)
{
    // The offset of a point at 45 degrees on a circle of radius 10, about 7.07 in both x and y.
    const double d = 10 * std::sqrt(0.5);
    const struct
    {
        // The base angle b is half the gap left open at the bottom, so b = pi/4 leaves a sweep of
        // 3 pi/2. For position 0.25 that gives pi/4 - pi/2 + 0.25 * 3 pi/2 = pi/8, which puts the
        // pointer at about (40.76, 46.17), left of the centre and slightly above it.
        double position, baseAngle, angle, x, y;
    } cases[] = {
        {0.0, Pi / 4, -Pi / 4, 50 - d, 50 + d},   // lower left
        {0.5, Pi / 4, Pi / 2, 50, 40},            // the top
        {1.0, Pi / 4, 5 * Pi / 4, 50 + d, 50 + d}, // lower right
        {0.25, Pi / 4, Pi / 8, 50 - 10 * std::cos(Pi / 8), 50 - 10 * std::sin(Pi / 8)},
        {0.0, 0.0, -Pi / 2, 50, 60}, // no gap: from the bottom
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.position);
        const double angle = YKnob::GetPointerAngle(c.position, c.baseAngle);
        EXPECT_NEAR(angle, c.angle, 1e-12);
        const YPointF at = YKnob::GetPointerPosition(YPointF{50, 50}, 10, 10, angle);
        EXPECT_NEAR(at.x, c.x, 1e-9);
        EXPECT_NEAR(at.y, c.y, 1e-9);
    }
    EXPECT_NEAR(YKnob::GetPointerAngle(0.3), YKnob::GetPointerAngle(0.3, Pi / 4), 1e-15) << "the default base angle";
}

TEST_F(Knobs, TheHelpIsTheDragControlsWithTheKnobsNameAndDescription)
{
    YDataNode help(YString("help"));
    knob->StoreHelpInfo(help);
    EXPECT_EQ(HelpLines(help).size(), 7u);
    EXPECT_EQ(HelpAttribute(help, "controlname"), "Knob");
    EXPECT_EQ(HelpAttribute(help, "control"), "Knob simulates physical knobs used to edit various values.");
}

// --- Building in code ---

TEST_F(Knobs, AttachLabelPutsLabelsAndControlsInTwoColumnsOfOneGrid)
{
    YControl panel(&window, YString("Panel"));
    YKnob first(&panel, YString("Drive"));
    YKnob second(&panel, YString("Tone"));
    YLabel* firstLabel = AttachLabel(panel, YItemContentRef::MakeText(YString("Drive")), first);
    YLabel* secondLabel = AttachLabel(panel, YItemContentRef::MakeText(YString("Tone")), second);
    // The second AttachLabel must find the grid the first one made and add a row to it; a grid per
    // call would make the count 2.
    ASSERT_EQ(panel.GetLayouts().GetCount(), 1);
    auto* grid = dynamic_cast<YGridLayout*>(panel.GetLayouts()[0]);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetColumnCount(), 2);
    EXPECT_EQ(grid->GetCell(0, 0), firstLabel);
    EXPECT_EQ(grid->GetCell(0, 1), &first);
    EXPECT_EQ(grid->GetCell(1, 0), secondLabel);
    EXPECT_EQ(grid->GetCell(1, 1), &second);
    EXPECT_EQ(firstLabel->GetIdentifier().ToUtf8(), "DriveLabel");
    EXPECT_EQ(firstLabel->GetLayoutRatioX(), 0);
    EXPECT_EQ(firstLabel->GetLayoutRatioY(), 0);
    EXPECT_EQ(first.GetLayoutRatioX(), 100);
    EXPECT_EQ(first.GetLinkedControl(), firstLabel);
    first.SetEnabled(false);
    EXPECT_FALSE(firstLabel->IsEnabled()) << "the label follows its control";
}

TEST_F(Knobs, TwoAddKnobOnAFreshParentTakeARowEach)
{
    YControl panel(&window, YString("Panel"));
    // A knob may be made without a value. The next one is given a new value with true, which makes
    // the knob its owner, as the OwnsValue check at the end confirms.
    YKnob* drive = AddKnob(panel, YItemContentRef::MakeText(YString("Drive")), YString("Drive"), nullptr, false);
    YKnob* tone = AddKnob(panel, YItemContentRef::MakeText(YString("Tone")), YString("Tone"),
                          new YValueParameter(YValueRef<double>(0.5), 0.0, 1.0), true);
    ASSERT_EQ(panel.GetLayouts().GetCount(), 1);
    auto* grid = dynamic_cast<YGridLayout*>(panel.GetLayouts()[0]);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetColumnCount(), 2);
    EXPECT_EQ(grid->GetCell(0, 0), drive);
    EXPECT_EQ(grid->GetCell(1, 0), tone);
    // Each knob spans both columns, since it carries its own label. That fills the row, so the
    // second knob goes to (1, 0) and not to (0, 1).
    EXPECT_EQ(YGridLayout::GetColumnSpan(*drive), 2);
    EXPECT_EQ(YGridLayout::GetColumnSpan(*tone), 2);
    EXPECT_EQ(grid->GetRowCount(), 2);
    EXPECT_EQ(drive->GetLabelRef()->GetText().ToUtf8(), "Drive");
    EXPECT_TRUE(tone->HasValueFlag(YValueControl::OwnsValue));
}

TEST_F(Knobs, CreateKnobLabelsItAndAddKnobToLastLayoutNeedsALayout)
{
    YControl panel(&window, YString("Panel"));
    // CreateKnob makes the child and its label but adds no layout, so the panel is still without
    // one for the failing call below.
    YKnob* made = CreateKnob(panel, YString("Mix"), &gain, false, YString("Mix"));
    EXPECT_EQ(made->GetLabelRef()->GetText().ToUtf8(), "Mix");
    EXPECT_EQ(made->GetLabelRef()->Get()->GetTextFlags(), YValueControl::CaptionFlags);
    EXPECT_TRUE(panel.GetLayouts().IsEmpty()) << "placed by nothing";

    EXPECT_THROW(AddKnobToLastLayout(panel, YString("Level"), new YValueParameter(YValueRef<double>(0.5), 0.0, 1.0),
                                     true, YString("Level")),
                 YException);
    // The one child is the knob made above; the call that threw left none behind.
    EXPECT_EQ(panel.GetChildCount(), 1) << "no knob without a layout; the owned value went";

    panel.AddLayout(std::make_unique<YGridLayout>(3));
    // With a layout present the same function succeeds and takes the first cell. The earlier knob
    // holds no cell although it is the older child. Both refer to gain without owning it, as the
    // fixture's knob does.
    YKnob* level = AddKnobToLastLayout(panel, YString("Level"), &gain, false, YString("Level"));
    EXPECT_EQ(static_cast<YGridLayout*>(panel.GetLayouts()[0])->GetCell(0, 0), level);
    EXPECT_EQ(level->GetOwnerLayout(), panel.GetLayouts()[0]);
}
