/*
 * Checks a value button as it is painted and as the mouse drives it: its metrics and bar, drags
 * that may start across its width, text entry on a Shift click and the help it stores. The tests
 * share a fixture that builds the button over mix and shows the window before a test sends events,
 * so the value read back after a drag is mix itself.
 */
#include "controls/YValueButton.h"

#include "data/YDataNode.h"

#include "DragValueTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Type = YControlEventType;

// A value button of 100 x 24 at (10, 10) bound to a double value 0 .. 1 at 0.25, in a
// shown window.
struct ValueButtons : DragFixture
{
    void SetUp() override
    {
        DragFixture::SetUp();
        // Right and bottom are inclusive: 109 - 10 + 1 = 100 columns and 33 - 10 + 1 = 24 rows.
        button = &AddControl<YValueButton>(YRect{10, 10, 109, 33}, "Mix", &mix, false);
        Show();
    }

    YValueParameter mix{YValueRef<double>(0.25), 0.0, 1.0};
    YValueButton* button = nullptr;
};
} // namespace

TEST_F(ValueButtons, AValueButtonShowsItsBarAndASoftenedTintedCaption)
{
    EXPECT_EQ(button->GetControlType(), YValueButton::ValueButtonLook);
    EXPECT_EQ(button->GetLayoutRatioX(), 100) << "unchanged";
    EXPECT_EQ(button->GetLayoutRatioY(), 0);
    EXPECT_EQ(button->GetBar(), int16_t(-1)) << "every bit of the bar word";
    EXPECT_EQ(button->GetAlphaMetric(), 43);
    EXPECT_EQ(button->GetTintMetric(), 47);
    EXPECT_EQ(button->GetTextAlpha(), 180);
    EXPECT_TRUE(button->HasFlag(YControl::Flag::RepaintOnMouseState));
    EXPECT_EQ(button->GetPlasticAxes(), 1);

    // The bar from the value's origin (0) to a quarter of the width.
    YBitmap target(100, 24);
    target.Fill(ValueControlFixture::Background);
    PaintControlInto(*button, look, target);
    int32_t barColumns = 0;
    for (int32_t x = 0; x < 100; ++x)
        barColumns += target.GetPixel(x, 1) == ValueTestStyle::ValueColour ? 1 : 0;
    // rint(24.75) is 25, and columns 0 to 25 inclusive make 26.
    EXPECT_EQ(barColumns, 26) << "columns 0 .. rint(0.25 x 99)";
}

TEST_F(ValueButtons, AClickOnTheButtonDragsAndShiftClickOpensTextEntry)
{
    const YValueObject* value = button->GetValueObject();
    for (int32_t x : {5, 60, 95})
    {
        EXPECT_FALSE(button->IsTextEntryPoint(YPoint{x, 12}));
        SendAtControl(*button, Type::LeftButtonDown, x, 12);
        EXPECT_TRUE(button->IsDragging()) << x;
        SendAtControl(*button, Type::MouseMove, x, 2);
        SendAtControl(*button, Type::LeftButtonUp, x, 2);
    }
    // Each drag goes up from y = 12 to y = 2 and adds 160 x 2.5e-4 = 0.04. The value carries over
    // between rounds, so it ends at 0.37.
    EXPECT_NEAR(value->GetNormalized(), 0.25 + 3 * 160 * 2.5e-4, 1e-9) << "three drags of 10 px";
    EXPECT_TRUE(TextEntryRecorder::Titles().empty());
    SendAtControl(*button, Type::LeftButtonDown, 60, 12, YControl::ModifierShift);
    SendAtControl(*button, Type::LeftButtonUp, 60, 12, YControl::ModifierShift);
    EXPECT_EQ(TextEntryRecorder::Titles().size(), 1u);
}

TEST_F(ValueButtons, TheHelpIsTheDragControlsWithTheValueButtonsNameAndDescription)
{
    YDataNode help(YString("help"));
    button->StoreHelpInfo(help);
    EXPECT_EQ(HelpLines(help).size(), 7u);
    EXPECT_EQ(HelpAttribute(help, "controlname"), "Value button");
    // rfind with position 0 can match only at the start, so this is a prefix test that ignores the
    // rest of the text.
    EXPECT_EQ(HelpAttribute(help, "control").rfind("Value button is an alternative to the knobs and its main advantage", 0),
              0u);
}
