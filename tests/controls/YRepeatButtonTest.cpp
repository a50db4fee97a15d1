#include "controls/YRepeatButton.h"

#include "window/YTimer.h"

#include "ButtonTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A repeat button in the dialog window; time moves by hand, one millisecond at a time,
// and the timers run as the window system would run them.
struct RepeatButtonTest : ButtonFixture, YEventSubscriber
{
    RepeatButtonTest()
    {
        repeat = &Add<YRepeatButton>(YRect{10, 10, 69, 39}, "Next", Caption(">"));
        repeat->OnClick.Subscribe(this, &RepeatButtonTest::Clicked);
    }
    void Clicked(YControlPointArgs&) { clicks.push_back(int32_t(ManualClock::Now.load() - start)); }
    // Lets the time pass, running due timers and posted events after every millisecond.
    void Hold(int32_t milliseconds)
    {
        for (int32_t i = 0; i < milliseconds; ++i)
        {
            clock.Advance(1);
            YTimer::Pump();
            RunPosted();
        }
    }
    void PressNow()
    {
        start = ManualClock::Now.load();
        Press(*repeat);
        RunPosted();
    }
    void ReleaseAt(int32_t x, int32_t y)
    {
        Release(x, y);
        RunPosted();
    }
    void ReleaseInside()
    {
        const YPoint centre = Centre(*repeat);
        ReleaseAt(centre.x, centre.y);
    }

    YRepeatButton* repeat = nullptr;
    uint32_t start = 0;
    std::vector<int32_t> clicks;
};
} // namespace

// The waits between clicks: 500, then 0.9 times the one before (in double arithmetic,
// truncated) down to 40 ms, the 24th wait, which stays.
TEST(RepeatButtonIntervals, ShrinkByNineTenthsDownToForty)
{
    std::vector<int32_t> waits{YRepeatButton::FirstInterval};
    while (waits.size() < 26)
        waits.push_back(YRepeatButton::NextInterval(waits.back()));
    EXPECT_EQ(waits, (std::vector<int32_t>{500, 450, 405, 364, 327, 294, 264, 237, 213, 191, 171, 153, 137,
                                           123, 110, 99,  89,  80,  72,  64,  57,  51,  45,  40,  40,  40}));
}

// Held for a second: clicks at 0, 500 and 950 ms; released, it clicks no more, also not
// on the release (outside the button as inside).
TEST_F(RepeatButtonTest, HeldOneSecondClicksThreeTimes)
{
    Open(window);
    PressNow();
    Hold(1000);
    ReleaseInside();
    EXPECT_EQ(clicks, (std::vector<int32_t>{0, 500, 950}));
    EXPECT_FALSE(repeat->IsRepeating());
    Hold(1000);
    EXPECT_EQ(clicks.size(), 3u);

    clicks.clear();
    PressNow();
    Hold(600);
    ReleaseAt(250, 150);
    Hold(600);
    EXPECT_EQ(clicks, (std::vector<int32_t>{0, 500})) << "no click for the release outside";
}

// Pressed and released within 400 ms: one click, on the press.
TEST_F(RepeatButtonTest, AShortPressClicksOnce)
{
    Open(window);
    PressNow();
    Hold(399);
    ReleaseInside();
    Hold(1000);
    EXPECT_EQ(clicks, (std::vector<int32_t>{0}));
}

// Held long, the waits reach 40 ms and stay there.
TEST_F(RepeatButtonTest, HeldLongTheWaitStaysAtForty)
{
    Open(window);
    PressNow();
    Hold(6000);
    ASSERT_GT(clicks.size(), 30u);
    std::vector<int32_t> waits;
    for (size_t i = 1; i < clicks.size(); ++i)
        waits.push_back(clicks[i] - clicks[i - 1]);
    EXPECT_EQ(waits[0], 500);
    EXPECT_EQ(waits[22], 45);
    for (size_t i = 23; i < waits.size(); ++i)
        EXPECT_EQ(waits[i], 40) << i;
}

// A relayout of the window while the button is held stops the repetition.
TEST_F(RepeatButtonTest, ARelayoutStopsTheRepetition)
{
    Open(window);
    PressNow();
    Hold(200);
    window.RelayoutWindow();
    EXPECT_FALSE(repeat->IsRepeating());
    Hold(1000);
    EXPECT_EQ(clicks, (std::vector<int32_t>{0}));
}

// Enter held on the focused button repeats as well and stops on its release; a repeated
// key-down starts over with the first wait.
TEST_F(RepeatButtonTest, EnterRepeatsUntilReleased)
{
    Open(window);
    repeat->SetFocus();
    start = ManualClock::Now.load();
    Enter(YControlEventType::KeyDown);
    RunPosted();
    Hold(700);
    Enter(YControlEventType::KeyDown); // the system's auto-repeat
    RunPosted();
    Hold(600);
    Enter(YControlEventType::KeyUp);
    RunPosted();
    Hold(1000);
    EXPECT_EQ(clicks, (std::vector<int32_t>{0, 500, 700, 1200}));
}
