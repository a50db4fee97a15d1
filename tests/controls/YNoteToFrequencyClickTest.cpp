/*
 * Clicks through note entry controls on an in-memory window and checks the text they write into a
 * shared edit, then checks how a scrolled keyboard fits between its border buttons. Each entry
 * test constructs its control with the window and the edit, opens the window through the fixture,
 * sends presses and releases, and runs the posted work before it reads the text. The tap test also
 * replaces the process-wide clock source, which the fixture's destructor resets.
 */
#include "controls/YEdit.h"
#include "controls/YNoteToFrequencyControl.h"
#include "controls/YNoteToNumberControl.h"
#include "controls/YNoteToTimeControl.h"
#include "controls/YPianoKeyboard.h"
#include "controls/YRepeatButton.h"
#include "graphics/YAlphaMask.h"
#include "platform/YClock.h"

#include "ButtonTestSupport.h"
#include "ControlTestStyle.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A text-entry window on the in-memory window layer: its "Editor" at the top and a note
// entry below it, clicked through the window's event entry.
struct NoteEntryClickTest : ButtonFixture
{
    // The clock source outlives a test, so it is reset here, even after a fatal assertion has
    // ended the test body early.
    ~NoteEntryClickTest() override { YClock::SetLongSource(nullptr); }

    template <typename Entry>
    Entry& Open(Entry* entry)
    {
        // The entry gets its cell before the window opens, so it is already in place when the
        // window is first shown.
        cells.Add(*entry, YRect{10, 50, 289, 189});
        ButtonFixture::Open(window, &look);
        return *entry;
    }
    std::string Text() const { return edit.GetText().ToUtf8(); }
    // Presses and releases the middle of the key's upper part, as last painted.
    void ClickKey(const YPianoKeyboard& piano, int32_t key)
    {
        // The rectangles come from the last paint, so the window must be open by now. A failure
        // here leaves only this helper; the calling test goes on.
        ASSERT_EQ(piano.GetUpperRects().size(), size_t(YPianoKeyboard::KeyCount));
        const YRect& rect = piano.GetUpperRects()[size_t(key)];
        const int32_t x = (rect.left + rect.right) / 2;
        const int32_t y = (rect.top + rect.bottom) / 2;
        SendAtControl(piano, YControlEventType::LeftButtonDown, x, y);
        SendAtControl(piano, YControlEventType::LeftButtonUp, x, y);
    }
    static YControl* OctaveButton(YControl& entry, int64_t direction)
    {
        // Children without the attached value are skipped; 1 finds the upward button and -1 the
        // downward one. The result is null if none matches.
        for (YControl* child : entry.GetChildren())
            if (const YAttachedValue* value = child->GetAttachments().Get(YNoteToFrequencyControl::OctaveDirectionKey))
                if (value->Number == direction)
                    return child;
        return nullptr;
    }
    static YControl* Child(YControl& parent, const char* identifier)
    {
        for (YControl* child : parent.GetChildren())
            if (child->GetIdentifier() == YString(identifier))
                return child;
        return nullptr;
    }

    ControlTestStyle look; // measures the buttons' captions in DejaVu Sans
    YEdit& edit = Add<YEdit>(YRect{10, 10, 289, 39}, "Editor", YString(), false);
};

TEST_F(NoteEntryClickTest, ClickedKeyboardAndOctaveButtonsWriteTheEdit)
{
    edit.SetText(YString("220"));
    YNoteToFrequencyControl& entry = Open(new YNoteToFrequencyControl(&window, edit, 20.0, 20000.0));
    YPianoKeyboard* piano = entry.GetPiano();
    ASSERT_GT(piano->GetWidth(), 0);
    // 220 Hz lies one octave below A4 (note 69, 440 Hz): 69 - 12 = 57.
    EXPECT_EQ(piano->GetCurrentNote(), 57);
    SaveScreenshot(BackBuffer(window), "NoteToFrequency.png");
    // Clicking the note that is already current still rewrites the text, now with four decimals.
    ClickKey(*piano, 57);
    RunPosted();
    EXPECT_EQ(Text(), "220.0000");

    YControl* up = OctaveButton(entry, 1);
    YControl* down = OctaveButton(entry, -1);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    ASSERT_GT(up->GetWidth(), 0);
    ClickOn(*up);
    RunPosted();
    EXPECT_EQ(Text(), "440.0000");
    // Both clicks come before the posted work runs, and each must count: 440 to 220 to 110.
    ClickOn(*down);
    ClickOn(*down);
    RunPosted();
    EXPECT_EQ(Text(), "110.0000");
    // The key sets its own pitch whatever octave the edit held: 440 * 2^((58 - 69) / 12) =
    // 233.0819.
    ClickKey(*piano, 58);
    RunPosted();
    EXPECT_EQ(Text(), "233.0819");
}

TEST_F(NoteEntryClickTest, ClickedKeyboardWritesTheNoteAndItsName)
{
    edit.SetText(YString("61"));
    YNoteToNumberControl& entry = Open(new YNoteToNumberControl(&window, edit));
    ClickKey(*entry.GetPiano(), 61);
    RunPosted();
    EXPECT_EQ(Text(), "61 (C#4)");
    ClickKey(*entry.GetPiano(), 64);
    RunPosted();
    EXPECT_EQ(Text(), "64 (E4)");
}

// The control style with a 10 x 10 icon for every icon number, so that icon buttons have a
// size.
struct IconLook : ControlTestStyle
{
    IconLook()
    {
        icon.SetSize(10, 10);
        icon.Fill(255);
    }
    // The style keeps ownership of the returned icon, so it must outlive its use by the controls.
    YAlphaMask* GetStdBitmap(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) override { return &icon; }
    YAlphaMask icon;
};

struct BorderButtonKeys : ButtonFixture
{
    IconLook look;
};

TEST_F(BorderButtonKeys, TheKeysKeepTheirOwnWidthBesideTheButtons)
{
    auto& piano = Add<YPianoKeyboard>(YRect{10, 50, 289, 119}, "Keys", int32_t(YPianoKeyboard::BorderButtons));
    Open(window, &look);
    const YRect client = piano.GetClientRect();
    ASSERT_GT(piano.GetLeftButton()->GetWidth(), 0);
    EXPECT_GT(client.left, 0) << "the left button takes its part";
    EXPECT_LT(client.right, piano.GetWidth() - 1) << "so does the right one";
    YBitmap picture(piano.GetWidth(), piano.GetHeight());
    // A target far past the end stops at the last position, 1194 less the client width. The paint
    // that follows refreshes the key rectangles read below.
    piano.ScrollTo(100000);
    PaintControlInto(piano, look, picture);
    EXPECT_EQ(piano.GetScrollPosition(), 1194 - client.GetWidth());
    EXPECT_EQ(piano.GetUpperRects()[127].right, client.right) << "G9's upper part ends at the right button";
    piano.ScrollTo(0);
    PaintControlInto(piano, look, picture);
    EXPECT_EQ(piano.GetUpperRects()[0].left, client.left);
    // One pixel left of the client area belongs to no key, even with the first key scrolled flush
    // against that edge.
    EXPECT_EQ(piano.HitTest(client.left - 1, 5), -1);
}

int64_t g_now = 0;
int64_t FakeNow() { return g_now; }

TEST_F(NoteEntryClickTest, TappedButtonWritesTheInterval)
{
    YNoteToTimeControl& entry = Open(new YNoteToTimeControl(&window, edit));
    YClock::SetLongSource(&FakeNow);
    YControl* tap = Child(entry, "Tap");
    ASSERT_NE(tap, nullptr);
    ASSERT_GT(tap->GetWidth(), 0);
    // Both gaps between the three taps are 500, hence "500 ms". The time is set before each click
    // so that the click's handling sees it.
    for (int64_t at : {50000, 50500, 51000})
    {
        g_now = at;
        ClickOn(*tap);
        RunPosted();
    }
    EXPECT_EQ(Text(), "500 ms");
}
} // namespace
