/*
 * Checks what a value control does with its bound values: building the caption, painting the bar,
 * setting, stepping, tapping and resetting, and deleting the values it owns. The tests start from
 * a control bound to gain and often check log.changes beside the value, because the operations
 * differ in when they notify. Painted renders the control and BarColumns finds the columns its bar
 * covers. Measuring and painting rebuild the caption, which may reorder an interval; that change
 * is reported only when the global dispatcher runs.
 */
#include "controls/YValueControl.h"

#include "params/YContentListValue.h"
#include "params/YUnitValues.h"
#include "platform/YClock.h"

#include "ValueControlTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct ValueControls : ::testing::Test, ValueControlFixture
{
};

// The fake clock in milliseconds: the tap test advances it by 250 and expects 0.25 seconds.
int64_t g_now = 0;
int64_t FakeNow() { return g_now; }
} // namespace

TEST_F(ValueControls, CaptionIsTheValueTextAndAnIntervalJoinsBothTexts)
{
    gain.SetValue(0.25);
    // The value was changed directly on gain, so the control is brought up to date before its
    // caption is read.
    control->Actualise();
    EXPECT_EQ(control->GetPaintContent(nullptr, 0, 0).GetText().ToUtf8(), gain.GetDisplayText().ToUtf8());
    EXPECT_EQ(control->GetPaintContent(nullptr, 0, 0).Get()->GetTextFlags(), YValueControl::CaptionFlags);

    YValueParameter top{YValueRef<double>(0.75), 0.0, 1.0};
    control->SetMaxValueObject(&top, false);
    EXPECT_EQ(control->GetPaintContent(nullptr, 0, 0).GetText().ToUtf8(),
              (gain.GetDisplayText() + YString(" .. ") + top.GetDisplayText()).ToUtf8());

    control->SetValueObject(nullptr, false);
    EXPECT_TRUE(control->GetPaintContent(nullptr, 0, 0).GetText().IsEmpty());
}

// A value that carries its own contents (a multiparameter's list of captions) shows the
// current one as it is, its icon included; the list's own record stays unchanged.
TEST_F(ValueControls, CaptionIsTheValuesOwnContent)
{
    YContentListValue::ItemList items{YItemContentRef::MakeTextWithIcon(YString("Warm"), 3),
                                      YItemContentRef::MakeText(YString("Cold"), 0)};
    // The list is given the address of items, which is declared first and therefore outlives it.
    YContentListValue list(&items, 0, 0);
    control->SetValueObject(&list, false);
    struct Case
    {
        int32_t index;
        const char* text;
        bool image;
    };
    for (const Case& c : {Case{0, "Warm", true}, Case{1, "Cold", false}})
    {
        list.SetIndex(c.index);
        // The index was changed behind the control's back; painting rebuilds the caption from the
        // new item.
        Painted();
        const YItemContentRef& shown = control->GetPaintContent(nullptr, 0, 0);
        EXPECT_EQ(shown.GetText().ToUtf8(), c.text);
        EXPECT_EQ((shown.Get()->contentFlags & YItemContent::HasImage) != 0, c.image) << c.text;
        EXPECT_EQ(shown.Get()->GetTextFlags(), YValueControl::CaptionFlags);
    }
    EXPECT_EQ(items[1].Get()->GetTextFlags(), 0) << "the caption is the control's copy";
    // Binds a value that outlives the test body before the local list is destroyed.
    control->SetValueObject(&gain, false);
}

// Measuring and painting rebuild the caption: a swapped interval is announced only after
// them, through the dispatcher, never from inside the measure.
TEST_F(ValueControls, AnIntervalAboveItsMaxIsSwappedAndTheChangeIsPostedNotRunInsideTheMeasure)
{
    YValueParameter top{YValueRef<double>(0.2), 0.0, 1.0};
    gain.SetValue(0.9);
    control->SetMaxValueObject(&top, false);
    log.changes = 0;
    int32_t width = 0;
    int32_t height = 0;
    control->GetContentExtent(width, height);
    // The swap exchanges the numbers, not the bindings: gain is still the lower value and now
    // holds 0.2, top holds 0.9.
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.2);
    EXPECT_DOUBLE_EQ(top.GetValue(), 0.9);
    EXPECT_EQ(log.changes, 0) << "no subscriber runs inside the measure";
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(log.changes, 1);

    // With this flag 0.95 may stay above top's 0.9, so nothing is posted and the counter is still
    // 1 after the dispatcher has run.
    control->SetValueFlag(YValueControl::UnorderedInterval, true);
    gain.SetValue(0.95);
    control->UpdateText();
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.95) << "an unordered interval stays as it is";
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(log.changes, 1);
}

// The bar runs between origin and value, whichever is lower. For origin 0.5 and value 0.25 the
// ends are rint(49.5) = 50, a tie rounded to even, and rint(24.75) = 25, so the bar covers 25 to
// 50. A value equal to its origin still covers one column.
TEST_F(ValueControls, ValueBarSpansFromTheOriginToTheValue)
{
    control->SetBar(1);
    const struct
    {
        double origin, value;
        int32_t first, last;
        bool horizontal;
    } cases[] = {
        {0.5, 0.25, 25, 50, true}, // the second quarter of the width
        {0.0, 1.0, 0, 99, true},
        {0.0, 0.0, 0, 0, true},
        {0.0, 0.25, 17, 23, false}, // from the bottom: 23 - rint(0.25 x 23) = 17
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.origin) + " to " + std::to_string(c.value));
        gain.SetReference(c.origin);
        gain.SetValue(c.value);
        control->SetValueFlag(YValueControl::HorizontalBar, c.horizontal);
        YRect barRect;
        ASSERT_TRUE(control->GetValueBarRect(barRect));
        if (c.horizontal)
        {
            EXPECT_EQ(barRect.left, c.first);
            EXPECT_EQ(barRect.right, c.last);
            EXPECT_EQ(barRect.top, 0);
            EXPECT_EQ(barRect.bottom, 23);
            // The painted result is compared for the horizontal bar only, since a vertical bar
            // spans the full width and its columns would tell nothing about the value.
            const std::vector<int32_t> columns = BarColumns(Painted());
            ASSERT_FALSE(columns.empty());
            EXPECT_EQ(columns.front(), c.first);
            EXPECT_EQ(columns.back(), c.last);
            // First, last and count together show that the bar has no gap.
            EXPECT_EQ(int32_t(columns.size()), c.last - c.first + 1);
        }
        else
        {
            EXPECT_EQ(barRect.top, c.first);
            EXPECT_EQ(barRect.bottom, c.last);
            EXPECT_EQ(barRect.left, 0);
            EXPECT_EQ(barRect.right, 99);
        }
    }
}

TEST_F(ValueControls, TheBarEndsAtTheValuesSnapPosition)
{
    control->SetBar(1);
    gain.SetSnapCount(5); // 0, 0.25, 0.5, 0.75 and 1
    // The nearest snap position is 0.25, at a distance of 0.05 against 0.2 for 0.5. Snapping
    // affects the painted end only.
    gain.SetValue(0.3);
    const std::vector<int32_t> columns = BarColumns(Painted());
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front(), 0);
    EXPECT_EQ(columns.back(), 25) << "rint(0.25 x 99), not rint(0.3 x 99) = 30";
    EXPECT_DOUBLE_EQ(gain.GetNormalized(), 0.3) << "the value itself stays";
}

TEST_F(ValueControls, NoBarIsPaintedWhileTheBarIsOffOrWithoutValue)
{
    // A full value would fill all 100 columns, so an empty result here is due to the bar being off
    // and not to the value.
    gain.SetValue(1.0);
    EXPECT_TRUE(BarColumns(Painted()).empty());
    control->SetBar(1);
    EXPECT_EQ(BarColumns(Painted()).size(), 100u);
    control->SetValueObject(nullptr, false);
    YRect barRect;
    EXPECT_FALSE(control->GetValueBarRect(barRect));
    EXPECT_TRUE(BarColumns(Painted()).empty());
}

// The second argument chooses the target: false for the value, true for the max value.
TEST_F(ValueControls, NormalizedValuesAreHeldToZeroToOneAndNaNIsRefused)
{
    const struct
    {
        double given, expected;
    } cases[] = {{1.7, 1.0}, {-3.0, 0.0}, {0.4, 0.4}};
    for (const auto& c : cases)
    {
        control->SetNormalizedValue(c.given, false);
        EXPECT_DOUBLE_EQ(gain.GetValue(), c.expected) << c.given;
    }
    // The clamped calls count as well: each of the three notified once.
    EXPECT_EQ(log.changes, 3);
    // Clamping by comparison cannot catch NaN, so it is refused as a whole: the value stays at 0.4
    // and nobody is notified.
    control->SetNormalizedValue(std::nan(""), false);
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.4);
    EXPECT_EQ(log.changes, 3);
    control->SetNormalizedValue(0.5, true);
    EXPECT_EQ(log.changes, 3) << "no max value: nothing happens";
}

TEST_F(ValueControls, StepsMoveByFineIncrementsAndZeroStepsDoNothing)
{
    control->StepValue(0, false);
    EXPECT_EQ(log.changes, 0);
    control->StepValue(400, false);
    // 400 steps of 2.5e-4 move the value from 0 to 0.1.
    EXPECT_NEAR(gain.GetValue(), 400 * 2.5e-4, 1e-12);
    EXPECT_EQ(log.changes, 1);
    // This asks for 0.1 - 2.5, which is held to the lower limit 0.
    control->StepValue(-10000, false);
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.0);
    control->StepValue(-1, false);
    EXPECT_EQ(log.changes, 3) << "a step that changes nothing still notifies";
}

TEST_F(ValueControls, ATapHandsTheSecondsBetweenPressAndReleaseToTheValue)
{
    YTimeValue time{YValueRef<double>(1.0), 0.0, 10.0};
    control->SetValueObject(&time, false);
    // The clock source is global, so the test has to restore it with nullptr at its end; otherwise
    // later tests would read the fake time.
    YClock::SetLongSource(&FakeNow);
    g_now = 5'000'000'000'000; // beyond any 32-bit tick count
    control->TapTempo(true, false);
    g_now += 250;
    control->TapTempo(false, false);
    EXPECT_DOUBLE_EQ(time.GetValue(), 0.25);
    EXPECT_EQ(log.changes, 1);
    // The first release used up the press, so this one has no start time to measure from.
    control->TapTempo(false, false);
    EXPECT_EQ(log.changes, 1) << "a release without press does nothing";

    // A plain value ignores the tap, yet OnChange runs; a press on one control and the
    // release on another make one tap.
    YValueControl other(&window, YString("Other"), &gain, false);
    gain.SetValue(0.5);
    other.TapTempo(true, false);
    g_now += 500;
    control->SetValueObject(&gain, false);
    control->TapTempo(false, false);
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.5);
    EXPECT_EQ(log.changes, 2);
    YClock::SetLongSource(nullptr);
}

TEST_F(ValueControls, ARightReleaseWithCtrlAloneResets)
{
    gain.SetDefault(0.3);
    gain.SetValue(0.8);
    YControlEvent event;
    event.Type = YControlEventType::RightButtonUp;
    // The right button's own bit is set beside Ctrl and does not prevent the reset; "alone" refers
    // to the modifier keys.
    event.Modifiers = YControl::ModifierCtrl | YControl::ModifierRightButton;
    EXPECT_TRUE(control->ResetValue(&event));
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.3);
    EXPECT_EQ(log.changes, 1);
    // The result says whether the value changed, not whether a notification was sent: it is false
    // here, yet the counter rises to 2.
    EXPECT_FALSE(control->ResetValue(nullptr)) << "already at the default";
    EXPECT_EQ(log.changes, 2);
}

TEST_F(ValueControls, WithoutValueTheOperationsDoNothingButResetStillNotifies)
{
    control->SetValueObject(nullptr, false);
    control->StepValue(3, false);
    control->SetNormalizedValue(0.5, false);
    control->TapTempo(true, false);
    control->TapTempo(false, false);
    EXPECT_EQ(log.changes, 0);
    EXPECT_FALSE(control->ResetValue(nullptr));
    EXPECT_EQ(log.changes, 1);
}

TEST_F(ValueControls, AnOwnedValueIsDeletedWhenReplacedAndWithTheControl)
{
    // Passing true hands the object over: from then on the control deletes it, and the test must
    // neither delete it nor use it after the next binding.
    auto* owned = new YValueParameter(YValueRef<double>(0.5), 0.0, 1.0);
    control->SetValueObject(owned, true);
    EXPECT_TRUE(control->HasValueFlag(YValueControl::OwnsValue));
    control->SetValueObject(&gain, false); // deletes the owned value (ASan watches)
    EXPECT_FALSE(control->HasValueFlag(YValueControl::OwnsValue));
    // This control is left to its parent window; both values are passed as owned and go with it.
    new YValueControl(&window, YString("Owner"), new YValueParameter(YValueRef<double>(0.1), 0.0, 1.0), true,
                      new YValueParameter(YValueRef<double>(0.9), 0.0, 1.0), true);
}

TEST_F(ValueControls, CaptionTakesTheAlphaMetricAndTheTintedColour)
{
    style.metrics[40] = 128;
    style.metrics[41] = 255;
    style.colours[1] = YColor::FromRGBA(0, 0, 0, 200);
    style.valueColour = YColor::FromRGBA(200, 100, 50, 255);
    control->SetAlphaMetric(40);
    control->SetTintMetric(41);
    control->UpdateText();
    const YItemContent* shown = control->GetPaintContent(nullptr, 0, 0).Get();
    EXPECT_EQ(shown->alpha, 128);
    EXPECT_EQ(shown->imageAlpha, 128);
    // Index -1 goes with a blended colour held in fixedColour instead of one looked up by index.
    EXPECT_EQ(shown->colourIndex, -1);
    // Tint alpha ((255 + 1) x 255) >> 8 = 255: the value colour's channels, the base's alpha.
    EXPECT_EQ(shown->fixedColour, YColor::FromRGBA(200, 100, 50, 200));

    // The control holds the metric's index and not its value, so a changed metric shows after the
    // next UpdateText.
    style.metrics[41] = 64; // ((255 + 1) x 64) >> 8 = 64
    control->UpdateText();
    shown = control->GetPaintContent(nullptr, 0, 0).Get();
    // The base colour is black and adds nothing to the blend, which leaves 50, 25 and 12 from the
    // value colour; alpha 200 is again the base's.
    EXPECT_EQ(shown->fixedColour, YColor::FromRGBA((200 * 64) >> 8, (100 * 64) >> 8, (50 * 64) >> 8, 200));

    // Without colour flags no tint is blended in, although the tint metric is still set.
    control->SetColourFlags(0);
    control->UpdateText();
    EXPECT_EQ(control->GetPaintContent(nullptr, 0, 0).Get()->colourIndex, 0) << "the content's own colour";
}
