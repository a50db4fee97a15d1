/*
 * Checks the state a caption button description has right after construction, and how a value
 * binding switches between its own storage and a variable outside it. The button cases pass a
 * text, one content widget, a toggle choice and a binding, then read the public fields back. The
 * last case drives a binding by itself, because the button's SwitchedState relies on the same
 * bound and unbound behaviour.
 */
#include "gui/YCaptionButton.h"

#include <gtest/gtest.h>

#include <limits>

TEST(YCaptionButton, ANewDescriptionsDefaults)
{
    struct Case
    {
        bool toggle;
        uint8_t flags;
    };
    // The two expected values differ in a single bit: 0xD3 ^ 0xF3 is 0x20, so the toggle argument
    // shows up in Flags1 as bit 0x20 and nowhere else in that byte.
    for (const Case& c : {Case{false, 0xD3}, Case{true, 0xF3}})
    {
        YCaptionButton button(YString("Presets"), YItemContentRef::MakeText(YString("Presets")), c.toggle,
                              YValueBinding<uint8_t>());
        EXPECT_EQ(button.Flags1, c.flags);
        EXPECT_EQ(button.Flags2, 0x01);
        EXPECT_EQ(button.Order, 0);
        EXPECT_EQ(button.MaxWidth, std::numeric_limits<int32_t>::max());
        EXPECT_EQ(button.MinWidth, 0);
        EXPECT_EQ(button.Colour.GetAlpha(), 0);
        EXPECT_EQ(button.Colour.GetRed(), 128);
        EXPECT_EQ(button.LayoutRatio, 0);
        EXPECT_EQ(button.Identifier.ToUtf8(), "Presets");
        EXPECT_EQ(button.Caption.GetText().ToUtf8(), "Presets");
        EXPECT_FALSE(button.SwitchedContent.IsEmpty());
        // One content is passed in, yet the switched and the wide content must be two distinct
        // widgets.
        EXPECT_NE(button.SwitchedContent.Get(), button.WideContent.Get());
        EXPECT_EQ(button.AlternateFlag.Get(), 0);
        EXPECT_TRUE(button.AlternateFlag.HasValue());
        EXPECT_FALSE(button.AlternateFlag.IsBound());
        EXPECT_EQ(button.CreatedButton, nullptr);
    }
}

TEST(YCaptionButton, TheSwitchedStateFollowsTheGivenBinding)
{
    uint8_t outside = 1;
    YCaptionButton bound(YString("Enable"), YItemContentRef::MakeNew(), true, YValueBinding<uint8_t>::Bind(&outside));
    EXPECT_EQ(bound.SwitchedState.Get(), 1);
    // Writing through the button has to reach the caller's variable, so outside must outlive any
    // use of the bound button.
    bound.SwitchedState.Set(0);
    EXPECT_EQ(outside, 0);

    YCaptionButton valued(YString("Wrap"), YItemContentRef::MakeNew(), true, YValueBinding<uint8_t>(1));
    EXPECT_FALSE(valued.SwitchedState.IsBound());
    EXPECT_EQ(valued.SwitchedState.Get(), 1);
    EXPECT_TRUE(valued.SwitchedState.HasValue());
}

TEST(YValueBinding, AnAssignmentBindsWritesOrReturnsToTheOwnStorage)
{
    uint8_t first = 3, second = 7;
    YValueBinding<uint8_t> binding(5);
    binding.Assign(YValueBinding<uint8_t>::Bind(&first));
    EXPECT_TRUE(binding.IsBound());
    EXPECT_EQ(binding.Get(), 3);
    binding.Assign(YValueBinding<uint8_t>(9)); // a plain value goes into the bound variable
    EXPECT_EQ(first, 9);
    EXPECT_TRUE(binding.IsBound());
    binding.Assign(YValueBinding<uint8_t>::Bind(&second));
    EXPECT_EQ(binding.Get(), 7);
    // The 9 assigned earlier went to first and never touched the own storage, which is why the 5
    // from construction reappears here.
    binding.Assign(YValueBinding<uint8_t>()); // neither: the own storage again
    EXPECT_FALSE(binding.IsBound());
    EXPECT_EQ(binding.Get(), 5);

    // A copy of an unbound binding holds its own value.
    YValueBinding<uint8_t> copy(binding);
    copy.Set(1);
    EXPECT_EQ(binding.Get(), 5);
}
