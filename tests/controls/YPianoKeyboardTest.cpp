#include "controls/YPianoKeyboard.h"

#include "ControlTestStyle.h"

#include <gtest/gtest.h>

namespace
{
// A keyboard 200 pixels wide at style scale 1, where all keys take 1194 pixels.
struct PianoFixture : ::testing::Test
{
    PianoFixture()
    {
        window.SetStyle(&style);
        piano->SetSize(200, 60);
    }

    ControlTestStyle style;
    YControl window{nullptr, YString("W")};
    YPianoKeyboard* piano = new YPianoKeyboard(&window, YString("Piano"));
};

TEST_F(PianoFixture, NoteReferenceBindsWritesOrReturnsToOwnStorage)
{
    EXPECT_EQ(piano->GetCurrentNote(), 0);
    int32_t outside = 64;
    piano->SetNoteReference(YValueBinding<int32_t>::Bind(&outside), false);
    EXPECT_EQ(piano->GetCurrentNote(), 64);
    outside = 65;
    EXPECT_EQ(piano->GetCurrentNote(), 65) << "bound to the outside integer";
    piano->SetNoteReference(YValueBinding<int32_t>(70), false);
    EXPECT_EQ(outside, 70) << "a value goes into the bound integer";
    piano->SetNoteReference(YValueBinding<int32_t>(), false);
    EXPECT_EQ(piano->GetCurrentNote(), 0) << "own storage again";
    outside = 1;
    EXPECT_EQ(piano->GetCurrentNote(), 0);
}

TEST_F(PianoFixture, ScrollingToANoteCentresItUnlessItIsInView)
{
    const struct
    {
        int32_t note;
        int32_t scroll;
    } cases[] = {
        {60, 460},  // C4 at 560 px, centred
        {62, 460},  // D4 at 578 px, in view
        {0, 0},     // centring would scroll before the first key
        {127, 994}, // the last keys end the view
        {120, 994}, // in view
        {36, 236},
    };
    for (const auto& c : cases)
    {
        piano->SetNoteReference(YValueBinding<int32_t>(c.note), true);
        EXPECT_EQ(piano->GetScrollPosition(), c.scroll) << c.note;
    }
    piano->SetNoteReference(YValueBinding<int32_t>(36), true);
    piano->ScrollTo(5000);
    EXPECT_EQ(piano->GetScrollPosition(), 994);
    piano->ScrollTo(-5);
    EXPECT_EQ(piano->GetScrollPosition(), 0);
}

TEST_F(PianoFixture, KeepsTheNoteInViewWhenTheGeometryChanges)
{
    piano->SetNoteReference(YValueBinding<int32_t>(96), false);
    piano->UpdateGeometry();
    EXPECT_EQ(piano->GetScrollPosition(), 0) << "not kept in view";
    piano->SetKeepNoteInView(true);
    piano->UpdateGeometry();
    EXPECT_EQ(piano->GetScrollPosition(), 796); // C7 at 896 px
}

TEST_F(PianoFixture, WiderThanItsKeysStaysAtTheStart)
{
    piano->SetSize(1500, 60);
    piano->SetNoteReference(YValueBinding<int32_t>(127), true);
    piano->ScrollTo(300);
    EXPECT_EQ(piano->GetScrollPosition(), 0);
    int32_t width = 0;
    int32_t height = 0;
    piano->GetContentExtent(width, height);
    EXPECT_EQ(width, 1194);
    EXPECT_EQ(height, 56);
}

TEST(YPianoKeyboardUnsized, ScrollsNowhereWithoutWidth)
{
    YControl window(nullptr, YString("W"));
    auto* piano = new YPianoKeyboard(&window, YString("Piano"));
    piano->SetNoteReference(YValueBinding<int32_t>(100), true);
    EXPECT_EQ(piano->GetCurrentNote(), 100);
    EXPECT_EQ(piano->GetScrollPosition(), 0);
}
} // namespace
