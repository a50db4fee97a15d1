#include "controls/YScrollBar.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"

#include "ButtonTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();
constexpr int32_t Highest = std::numeric_limits<int32_t>::max();

// Counts the OnChange runs of a bar and the position each one saw.
struct ChangeLog : YEventSubscriber
{
    explicit ChangeLog(YScrollBar& bar) { bar.OnChange.Subscribe(this, &ChangeLog::Changed); }
    void Changed(YControlEventArgs& args) { positions.push_back(static_cast<YScrollBar*>(args.Control)->position); }
    std::vector<int32_t> positions;
};

// A bar of the given length and thickness 16 under a plain parent, without window
// system: enough for the model, the thumb and the input logic.
struct LoneBar
{
    LoneBar(int32_t orientation, int32_t length, int32_t min = 0, int32_t max = 99, int32_t position = 0,
            int32_t page = 10)
        : bar(*new YScrollBar(&parent, YString("Bar"), orientation, min, max, position, page))
    {
        if (orientation == YScrollBar::Horizontal)
            bar.SetSize(length, 16);
        else
            bar.SetSize(16, length);
    }
    // A left-button event at p along the bar (window coordinates: the bar sits at 0, 0).
    void Mouse(int32_t type, int32_t p, int32_t arrowLength = 16)
    {
        YControlEvent event;
        event.Type = type;
        (bar.IsVertical() ? event.Y : event.X) = p;
        bar.ProcessMouse(arrowLength, event);
    }
    int32_t Key(int32_t type, uint32_t key)
    {
        YControlEvent event;
        event.Type = type;
        event.Key = key;
        return bar.ProcessEvent(event);
    }
    int32_t Wheel(int32_t delta)
    {
        YControlEvent event;
        event.Type = YControlEventType::MouseWheel;
        event.WheelDelta = delta;
        return bar.ProcessEvent(event);
    }

    YControl parent{nullptr, YString("Owner")};
    // Owned by the parent.
    YScrollBar& bar;
};

// The test look of scroll bars: the track in one colour (another while disabled), the
// thumb in a third, with the arrow and shortest thumb lengths the test sets; each bar is
// 16 pixels thick.
class ScrollBarStyle : public RecordingStyle
{
public:
    static constexpr YColor Track{0xFFD0D0D0};
    static constexpr YColor DisabledTrack{0xFF909090};
    static constexpr YColor Thumb{0xFF2050A0};

    void GetScrollBarMetrics(YControl& /*bar*/, int32_t /*axis*/, int32_t& arrowLength,
                             int32_t& minimumThumbLength) override
    {
        arrowLength = arrow;
        minimumThumbLength = minimumThumb;
    }
    void ApplyDecorationMinimum(YControl& control, int32_t& width, int32_t& height) override
    {
        if (control.GetControlType() == YScrollBar::HorizontalLook)
            height = std::max(height, 16);
        if (control.GetControlType() == YScrollBar::VerticalLook)
            width = std::max(width, 16);
    }
    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        auto* bar = dynamic_cast<YScrollBar*>(&control);
        if (!bar)
            return RecordingStyle::PaintControl(control, drawer);
        const bool enabled = (drawer.GetStateFlags() & 0x01) != 0;
        drawer.FillRectangle(YRect{0, 0, bar->GetWidth() - 1, bar->GetHeight() - 1},
                             enabled ? Track : DisabledTrack, YBlendMode::Copy);
        bar->UpdateThumb(arrow, minimumThumb);
        drawer.FillRectangle(bar->GetThumbRect(), Thumb, YBlendMode::Copy);
        return false;
    }

    int32_t arrow = 16;
    int32_t minimumThumb = 30;
};

// A dialog with a horizontal bar of 200 x 16 at (10, 10) and a vertical one of 16 x 150
// at (250, 20), both over 0 .. 99 with a page of 10, painted and driven through the
// window on the in-memory layer.
struct ScrollBarWindowTest : ButtonFixture
{
    ScrollBarWindowTest()
    {
        horizontal = &Add<YScrollBar>(YRect{10, 10, 209, 25}, "H", YScrollBar::Horizontal, 0, 99, 0, 10);
        vertical = &Add<YScrollBar>(YRect{250, 20, 265, 169}, "V", YScrollBar::Vertical, 0, 99, 0, 10);
    }
    void OpenWindow()
    {
        Open(window, &look);
        ASSERT_EQ(horizontal->GetWidth(), 200);
        ASSERT_EQ(horizontal->GetHeight(), 16);
        ASSERT_EQ(vertical->GetHeight(), 150);
    }
    // The window coordinates of p along the bar, across it in its middle.
    static YPoint At(const YScrollBar& bar, int32_t p)
    {
        return bar.IsVertical() ? YPoint{bar.GetWindowX() + 8, bar.GetWindowY() + p}
                                : YPoint{bar.GetWindowX() + p, bar.GetWindowY() + 8};
    }
    int32_t SendAt(int32_t type, const YScrollBar& bar, int32_t p) { return Send(type, At(bar, p).x, At(bar, p).y); }
    void Repaint()
    {
        window.FlushInvalidRect();
        PaintPending(window);
    }
    // The colour painted at p along the bar, across it in its middle.
    YColor PixelAt(const YScrollBar& bar, int32_t p) { return BackBuffer(window).GetPixel(At(bar, p).x, At(bar, p).y); }

    ScrollBarStyle look;
    YScrollBar* horizontal = nullptr;
    YScrollBar* vertical = nullptr;
};
} // namespace

// The fitting rules of SetRange: the page into the range and at least 1, the position
// into the range; enabled while some of the range lies outside the page. The extremes
// of int32 fit without overflow.
TEST(ScrollBarRange, FitsPageAndPositionAndEnablesWhenSomethingIsHidden)
{
    struct Case
    {
        int32_t min, max, position, page;
        int32_t fittedPage, fittedPosition;
        bool enabled;
    };
    const Case cases[] = {
        {0, 99, 95, 10, 10, 90, true},
        {0, 9, 5, 20, 10, 0, false},
        {0, 99, 30, 0, 1, 30, true},
        {0, 99, -5, -3, 1, 0, true},
        {0, 99, 0, 99, 99, 0, true},
        {0, 99, 7, 100, 100, 0, false},
        {0, -1, 5, 1, 1, 0, false}, // an empty list's range
        {10, 5, 7, 3, 1, 10, false},
        {Lowest, Highest, Highest, Highest, Highest, 1, true},
        {Lowest, Highest, Lowest, 1, 1, Lowest, true},
        {Highest, Highest, Lowest, Highest, 1, Highest, false},
        {Highest, Lowest, Highest, Highest, 1, Highest, false},
    };
    for (const Case& c : cases)
    {
        LoneBar lone(YScrollBar::Vertical, 200);
        lone.bar.SetRange(c.min, c.max, c.position, c.page, false);
        EXPECT_EQ(lone.bar.page, c.fittedPage) << c.min << ".." << c.max << " at " << c.position << " page " << c.page;
        EXPECT_EQ(lone.bar.position, c.fittedPosition) << c.min << ".." << c.max << " page " << c.page;
        EXPECT_EQ(lone.bar.IsEnabled(), c.enabled) << c.min << ".." << c.max << " page " << c.page;
    }
}

// A new bar takes its range and page as given and clamps only its position; any
// orientation but horizontal is vertical. It takes no tab stop, shows the hover, takes its
// help from its parent and sits centred in its cell.
TEST(ScrollBarRange, ConstructorClampsOnlyThePosition)
{
    LoneBar given(YScrollBar::Horizontal, 200, 0, 9, 7, 20);
    EXPECT_EQ(given.bar.page, 20);
    EXPECT_EQ(given.bar.position, 0);
    LoneBar near(YScrollBar::Horizontal, 200, 0, 99, 95, 10);
    EXPECT_EQ(near.bar.position, 90);
    EXPECT_EQ(near.bar.GetControlType(), YScrollBar::HorizontalLook);
    EXPECT_EQ(near.bar.GetLayoutRatioX(), 100);
    EXPECT_EQ(near.bar.GetLayoutRatioY(), 0);
    EXPECT_FALSE(near.bar.HasFlag(YControl::Flag::TabStop));
    EXPECT_TRUE(near.bar.HasFlag(YControl::Flag::RepaintOnMouseState));
    EXPECT_TRUE(near.bar.HasFlag(YControl::Flag::UseParentHelp));
    EXPECT_EQ(near.bar.GetLayoutPlacement(), 0);
    for (int32_t orientation : {YScrollBar::Vertical, 0, 7})
        EXPECT_EQ(LoneBar(orientation, 200).bar.GetControlType(), YScrollBar::VerticalLook) << orientation;
}

// SetRange notifies when asked, also without any change; ResetRange notifies while the
// bar is still enabled and leaves it disabled over 0 .. 100 with a page of 100.
TEST(ScrollBarRange, NotifiesOnRequestAndResetLeavesTheBarDisabled)
{
    LoneBar lone(YScrollBar::Vertical, 200);
    ChangeLog log(lone.bar);
    lone.bar.SetRange(0, 99, 0, 10, false);
    EXPECT_TRUE(log.positions.empty());
    lone.bar.SetRange(0, 99, 0, 10, true);
    EXPECT_EQ(log.positions, std::vector<int32_t>{0});

    lone.bar.SetRange(0, 999, 500, 100, false);
    bool enabledWhileNotified = false;
    struct EnabledProbe : YEventSubscriber
    {
        bool* seen = nullptr;
        void Changed(YControlEventArgs& args) { *seen = args.Control->IsEnabled(); }
    } probe;
    probe.seen = &enabledWhileNotified;
    lone.bar.OnChange.Subscribe(&probe, &EnabledProbe::Changed);
    lone.bar.ResetRange(true);
    EXPECT_TRUE(enabledWhileNotified);
    EXPECT_FALSE(lone.bar.IsEnabled());
    EXPECT_EQ(lone.bar.minimum, 0);
    EXPECT_EQ(lone.bar.maximum, 100);
    EXPECT_EQ(lone.bar.page, 100);
    EXPECT_EQ(lone.bar.position, 0);
    // A window resetting its controls leaves the bar as it is.
    lone.parent.ResetState();
    EXPECT_FALSE(lone.bar.IsEnabled());
}

// The least movement that shows 30 .. 39 on 0 .. 99 with a page of 20: from before the
// interval its end meets the view's end, from after it its start the view's start, and
// an interval in view moves nothing (and notifies nothing). An interval longer than the
// page starts the view.
TEST(ScrollBarRange, EnsureVisibleMovesTheLeast)
{
    struct Case
    {
        int32_t from, to, start, end;
        bool notified;
    };
    const Case cases[] = {
        {30, 39, 0, 20, true}, {30, 39, 19, 20, true},  {30, 39, 50, 30, true},
        {30, 39, 20, 20, false}, {30, 39, 25, 25, false}, {10, 60, 0, 10, true},
        {10, 60, 45, 10, true},  {95, 99, 0, 80, true},   {Lowest, Highest, 40, 0, true},
    };
    for (const Case& c : cases)
    {
        LoneBar lone(YScrollBar::Vertical, 200);
        lone.bar.SetRange(0, 99, c.start, 20, false);
        ChangeLog log(lone.bar);
        lone.bar.EnsureVisible(c.from, c.to, true);
        EXPECT_EQ(lone.bar.position, c.end) << c.from << ".." << c.to << " from " << c.start;
        EXPECT_EQ(log.positions.size(), c.notified ? 1u : 0u) << c.from << ".." << c.to << " from " << c.start;
    }
}

// Each setter clamps, reports and notifies a change only, and only with notify; a page of
// 100 steps by 6 units, of 20 by 1, of 32 by 2.
TEST(ScrollBarRange, SettersClampAndNotifyOnlyChanges)
{
    LoneBar lone(YScrollBar::Vertical, 200);
    lone.bar.SetRange(0, 999, 500, 100, false);
    ChangeLog log(lone.bar);
    EXPECT_EQ(lone.bar.GetLineStep(), 6);
    const int32_t repaints = lone.bar.GetInvalidationCount();
    EXPECT_TRUE(lone.bar.SetPosition(2000, true));
    EXPECT_EQ(lone.bar.position, 900);
    EXPECT_FALSE(lone.bar.SetPosition(950, true));
    EXPECT_EQ(lone.bar.GetInvalidationCount(), repaints + 1);
    lone.bar.PageUp(true);
    EXPECT_EQ(lone.bar.position, 800);
    lone.bar.ScrollHome(false);
    EXPECT_EQ(lone.bar.position, 0);
    lone.bar.PageUp(true);
    lone.bar.ScrollEnd(true);
    lone.bar.PageDown(true);
    EXPECT_EQ(lone.bar.position, 900);
    EXPECT_EQ(log.positions, (std::vector<int32_t>{900, 800, 900}));

    for (const auto& [page, step] : {std::pair{20, 1}, {31, 1}, {32, 2}, {100, 6}, {1, 1}})
    {
        lone.bar.SetRange(0, 999, 0, page, false);
        EXPECT_EQ(lone.bar.GetLineStep(), step) << page;
    }
}

// The thumb of a bar of 200 pixels with arrows of 16 on a track of T = 167: its share of
// the track, rounded halves to even; widened about its centre to the shortest thumb and
// pushed back inside 16 .. 183; a full-length thumb for an empty range or a page over all.
TEST(ScrollBarThumb, SharesTheTrackWidenedToTheShortestThumb)
{
    struct Case
    {
        int32_t length, min, max, position, page, shortest;
        int32_t start, end;
    };
    const Case cases[] = {
        {200, 0, 99, 0, 10, 0, 16, 33},     // 16.7 pixels long
        {200, 0, 99, 0, 10, 30, 16, 45},    // widened to 30 (e - s + 1) and pushed off the start
        {200, 0, 99, 45, 10, 30, 85, 114},  // widened equally about its centre
        {200, 0, 99, 90, 10, 30, 154, 183}, // pushed back off the end
        {200, 0, 99, 0, 100, 30, 16, 183},
        {200, 0, -1, 0, 1, 30, 16, 183},    // empty range
        {202, 0, 1, 0, 1, 0, 16, 100},      // 100.5 rounds to even
        {200, 0, 199, 0, 1, 300, 16, 183},  // a shortest thumb longer than the track
    };
    for (const Case& c : cases)
    {
        for (int32_t orientation : {YScrollBar::Horizontal, YScrollBar::Vertical})
        {
            LoneBar lone(orientation, c.length);
            lone.bar.SetRange(c.min, c.max, c.position, c.page, false);
            lone.bar.UpdateThumb(16, c.shortest);
            EXPECT_EQ(lone.bar.GetThumbStart(), c.start) << c.position << " page " << c.page << " min " << c.shortest;
            EXPECT_EQ(lone.bar.GetThumbEnd(), c.end) << c.position << " page " << c.page << " min " << c.shortest;
        }
    }
    LoneBar vertical(YScrollBar::Vertical, 200);
    vertical.bar.UpdateThumb(16, 30);
    EXPECT_EQ(vertical.bar.GetThumbRect(), (YRect{0, 16, 15, 45}));
    LoneBar horizontal(YScrollBar::Horizontal, 200);
    horizontal.bar.UpdateThumb(16, 30);
    EXPECT_EQ(horizontal.bar.GetThumbRect(), (YRect{16, 0, 45, 15}));
}

// Arrow presses step by a line and track presses by a page, once per press (held or
// moved, nothing more happens); releases do nothing. Every move notifies.
TEST(ScrollBarMouse, ArrowsStepAndTrackPagesOncePerPress)
{
    LoneBar lone(YScrollBar::Horizontal, 200, 0, 99, 50, 10);
    lone.bar.UpdateThumb(16, 30);
    ASSERT_EQ(lone.bar.GetThumbStart(), 93);
    ChangeLog log(lone.bar);
    struct Step
    {
        int32_t type, p, position;
    };
    const Step steps[] = {
        {YControlEventType::LeftButtonDown, 3, 49},    {YControlEventType::MouseMove, 2, 49},
        {YControlEventType::LeftButtonUp, 3, 49},      {YControlEventType::LeftButtonDown, 199, 50},
        {YControlEventType::LeftButtonDown, 185, 51},  {YControlEventType::LeftButtonDown, 184, 61}, // track
        {YControlEventType::LeftButtonDown, 30, 51},   {YControlEventType::MouseMove, 40, 51},
        {YControlEventType::LeftButtonUp, 40, 51},     {YControlEventType::LeftButtonDown, -50, 50}, // clamped to 0
        {YControlEventType::LeftButtonDown, 5000, 51},
    };
    std::vector<int32_t> notified;
    for (const Step& step : steps)
    {
        const int32_t before = lone.bar.position;
        lone.Mouse(step.type, step.p);
        EXPECT_EQ(lone.bar.position, step.position) << step.type << " at " << step.p;
        if (lone.bar.position != before)
            notified.push_back(lone.bar.position);
    }
    EXPECT_EQ(log.positions, notified);
}

// A press on the thumb drags it: the pointer keeps its offset into the thumb, the
// position follows (clamped) and notifies on every change; a release anywhere ends the
// drag, and so do later moves nothing.
TEST(ScrollBarMouse, ThumbDragKeepsThePointersOffset)
{
    LoneBar lone(YScrollBar::Horizontal, 200);
    lone.bar.UpdateThumb(16, 0);
    ASSERT_EQ(lone.bar.GetThumbStart(), 16);
    ChangeLog log(lone.bar);
    lone.Mouse(YControlEventType::LeftButtonDown, 20);
    EXPECT_TRUE(lone.bar.IsDragging());
    EXPECT_TRUE(log.positions.empty());

    // (p - 4 - 16) x 100 / 168, truncated: 84 pixels along the track are half the range.
    lone.Mouse(YControlEventType::MouseMove, 104);
    EXPECT_EQ(lone.bar.position, 50);
    lone.bar.UpdateThumb(16, 0);
    EXPECT_EQ(104 - lone.bar.GetThumbStart(), 4);
    lone.Mouse(YControlEventType::MouseMove, 105);
    EXPECT_EQ(lone.bar.position, 50);
    lone.Mouse(YControlEventType::MouseMove, 3000);
    EXPECT_EQ(lone.bar.position, 90);
    lone.Mouse(YControlEventType::MouseMove, -3000);
    EXPECT_EQ(lone.bar.position, 0);
    EXPECT_EQ(log.positions, (std::vector<int32_t>{50, 90, 0}));

    lone.Mouse(YControlEventType::LeftButtonUp, 190);
    EXPECT_FALSE(lone.bar.IsDragging());
    lone.Mouse(YControlEventType::MouseMove, 104);
    EXPECT_EQ(lone.bar.position, 0);
}

// A drag on a bar that became no longer than its two arrows (L - 2a <= 0) moves nothing:
// the factor range / (L - 2a) would be infinite or not a number.
TEST(ScrollBarMouse, DragOnABarWithoutTrackMovesNothing)
{
    for (int32_t shrunk : {32, 20, 1, 0})
    {
        LoneBar lone(YScrollBar::Vertical, 200, 0, 99, 40, 10);
        lone.bar.UpdateThumb(16, 0);
        const int32_t grip = lone.bar.GetThumbStart() + 2;
        lone.Mouse(YControlEventType::LeftButtonDown, grip);
        ASSERT_TRUE(lone.bar.IsDragging());
        lone.bar.SetSize(16, shrunk);
        for (int32_t p : {0, 15, 16, 17, 31, 300})
        {
            lone.Mouse(YControlEventType::MouseMove, p);
            EXPECT_EQ(lone.bar.position, 40) << "length " << shrunk << " at " << p;
        }
    }
}

// The wheel: a notch (120) moves a line step, smaller deltas a whole notch, larger ones
// their fraction rounded; a vertical bar moves back for a positive delta, a horizontal
// one forward. Handled whether anything moved or not.
TEST(ScrollBarWheel, NotchesMoveLineSteps)
{
    struct Case
    {
        int32_t orientation, delta, position;
    };
    const Case cases[] = {
        {YScrollBar::Vertical, 60, 496},   {YScrollBar::Vertical, 180, 494},     {YScrollBar::Vertical, -120, 504},
        {YScrollBar::Vertical, -1, 504},   {YScrollBar::Vertical, 0, 500},       {YScrollBar::Horizontal, 120, 504},
        {YScrollBar::Horizontal, -300, 490}, {YScrollBar::Vertical, Lowest, 936}, {YScrollBar::Vertical, Highest, 0},
    };
    for (const Case& c : cases)
    {
        LoneBar lone(c.orientation, 200, 0, 999, 500, 64);
        EXPECT_EQ(lone.Wheel(c.delta), 1);
        EXPECT_EQ(lone.bar.position, c.position) << c.orientation << " delta " << c.delta;
    }
}

// The navigation keys on either orientation: Left and Up a line towards the minimum,
// Right and Down a line towards the maximum, the page keys a page, Home and End to the
// ends. Their key-down and key-up count as handled; other keys go to the base.
TEST(ScrollBarKeys, MoveOnEitherOrientation)
{
    struct Case
    {
        uint32_t key;
        int32_t position;
    };
    const Case cases[] = {
        {VK_LEFT, 494},  {VK_UP, 494},    {VK_RIGHT, 506}, {VK_DOWN, 506},
        {VK_PRIOR, 400}, {VK_NEXT, 600},  {VK_HOME, 0},    {VK_END, 900},
    };
    for (int32_t orientation : {YScrollBar::Horizontal, YScrollBar::Vertical})
        for (const Case& c : cases)
        {
            LoneBar lone(orientation, 200, 0, 999, 500, 100);
            ChangeLog log(lone.bar);
            EXPECT_EQ(lone.Key(YControlEventType::KeyDown, c.key), 1);
            EXPECT_EQ(lone.bar.position, c.position) << orientation << " key " << c.key;
            EXPECT_EQ(log.positions.size(), 1u);
            EXPECT_EQ(lone.Key(YControlEventType::KeyUp, c.key), 1);
            EXPECT_EQ(lone.bar.position, c.position);
        }
    LoneBar atStart(YScrollBar::Horizontal, 200, 0, 999, 0, 100);
    EXPECT_EQ(atStart.Key(YControlEventType::KeyDown, VK_LEFT), 1);
    EXPECT_EQ(atStart.bar.position, 0);
    EXPECT_EQ(atStart.Key(YControlEventType::KeyDown, 'A'), 0);
}

// The cursor: the hand over the arrows, move over the thumb and everywhere while dragging,
// the arrow on the track.
TEST(ScrollBarCursor, HandOverArrowsMoveOverThumb)
{
    LoneBar lone(YScrollBar::Horizontal, 200);
    lone.bar.UpdateThumb(16, 30);
    for (const auto& [x, kind] : {std::pair{0, YCursorKind::Hand}, {15, YCursorKind::Hand}, {16, YCursorKind::Move},
                                  {45, YCursorKind::Move}, {46, YCursorKind::Arrow}, {184, YCursorKind::Arrow},
                                  {185, YCursorKind::Hand}, {-7, YCursorKind::Hand}})
        EXPECT_EQ(lone.bar.GetCursorKind(16, YPoint{x, 3}), kind) << x;
    lone.Mouse(YControlEventType::LeftButtonDown, 20);
    EXPECT_EQ(lone.bar.GetCursorKind(16, YPoint{100, 3}), YCursorKind::Move);
    const void* cursor = nullptr;
    EXPECT_EQ(lone.bar.GetCursorShape(0, 3, cursor), YCursorKind::Move);
}

// The description's values are stored as they come (no clamp, no enabling); "vertical"
// absent or true makes the bar vertical, false horizontal.
TEST(ScrollBarDescription, StoresItsValuesAsTheyCome)
{
    LoneBar lone(YScrollBar::Horizontal, 200);
    lone.bar.SetEnabled(false);
    YDataNode element;
    element.SetAttribute(YHashedString(YString("mmin")), YVariant(int32_t(5)));
    element.SetAttribute(YHashedString(YString("mmax")), YVariant(int32_t(3)));
    element.SetAttribute(YHashedString(YString("pagesize")), YVariant(int32_t(-7)));
    element.SetAttribute(YHashedString(YString("position")), YVariant(int32_t(1000)));
    lone.bar.LoadProperties(element);
    EXPECT_EQ(lone.bar.minimum, 5);
    EXPECT_EQ(lone.bar.maximum, 3);
    EXPECT_EQ(lone.bar.page, -7);
    EXPECT_EQ(lone.bar.position, 1000);
    EXPECT_FALSE(lone.bar.IsEnabled());
    EXPECT_EQ(lone.bar.GetControlType(), YScrollBar::VerticalLook);
    EXPECT_EQ(lone.bar.GetLayoutRatioX(), 0);
    EXPECT_EQ(lone.bar.GetLayoutRatioY(), 100);

    element.SetAttribute(YHashedString(YString("vertical")), YVariant(false));
    lone.bar.LoadProperties(element);
    EXPECT_EQ(lone.bar.GetControlType(), YScrollBar::HorizontalLook);
    EXPECT_EQ(lone.bar.GetLayoutRatioX(), 100);
    EXPECT_EQ(lone.bar.GetLayoutRatioY(), 0);
}

// The state keeps "mmin", "mmax", "pos" and "pagesize" in this order; loading fits them as
// SetRange does without notifying, and a missing key keeps the current value.
TEST(ScrollBarState, StoresAndFitsWithoutNotifying)
{
    LoneBar stored(YScrollBar::Vertical, 200, 0, 99, 0, 10);
    stored.bar.SetRange(-10, 500, 123, 40, false);
    YDataNode node;
    EXPECT_TRUE(stored.bar.StoreState(node));
    std::vector<std::string> keys;
    for (const YDataNode::Attribute* a = node.GetAttributes().GetFirst(); a; a = a->Next)
        keys.push_back(a->Key.GetText().ToUtf8() + "=" + std::to_string(a->Value.ToInt()));
    EXPECT_EQ(keys, (std::vector<std::string>{"mmin=-10", "mmax=500", "pos=123", "pagesize=40"}));

    LoneBar loaded(YScrollBar::Vertical, 200);
    ChangeLog log(loaded.bar);
    loaded.bar.LoadState(node);
    EXPECT_EQ(loaded.bar.minimum, -10);
    EXPECT_EQ(loaded.bar.maximum, 500);
    EXPECT_EQ(loaded.bar.position, 123);
    EXPECT_EQ(loaded.bar.page, 40);

    YDataNode partial;
    partial.SetAttribute(YHashedString(YString("pagesize")), YVariant(int32_t(5000)));
    partial.SetAttribute(YHashedString(YString("pos")), YVariant(YString("not a number")));
    loaded.bar.LoadState(partial);
    EXPECT_EQ(loaded.bar.page, 511);
    EXPECT_EQ(loaded.bar.position, -10);
    EXPECT_FALSE(loaded.bar.IsEnabled());
    EXPECT_TRUE(log.positions.empty());
}

// Description and stored values are outside input: any mix of int32 extremes, loaded raw
// or fitted, survives every operation on bars of any length and arrows of any size (the
// sanitizers watch the arithmetic); a fitted range keeps its invariants.
TEST(ScrollBarState, ExtremeValuesNeverOverflow)
{
    const int32_t values[] = {Lowest, Lowest + 1, -1, 0, 1, 99, Highest - 1, Highest};
    const int32_t lengths[] = {0, 1, 32, 200};
    const int32_t arrows[] = {0, 16, Highest, Lowest};
    const auto exercise = [&](LoneBar& lone) {
        for (int32_t length : lengths)
            for (int32_t arrow : arrows)
            {
                lone.bar.SetSize(16, length);
                lone.bar.UpdateThumb(arrow, Highest);
                lone.bar.UpdateThumb(arrow, Lowest);
                lone.Mouse(YControlEventType::LeftButtonDown, length / 2, arrow);
                lone.Mouse(YControlEventType::MouseMove, Highest, arrow);
                lone.Mouse(YControlEventType::MouseMove, Lowest, arrow);
                lone.Mouse(YControlEventType::LeftButtonUp, 0, arrow);
                (void)lone.bar.GetCursorKind(arrow, YPoint{Lowest, Highest});
            }
        for (int32_t delta : {Lowest, -1, 1, Highest})
            lone.Wheel(delta);
        for (uint32_t key : {VK_PRIOR, VK_NEXT, VK_HOME, VK_END, VK_UP, VK_DOWN})
            lone.Key(YControlEventType::KeyDown, key);
        lone.bar.EnsureVisible(Lowest, Highest, false);
        lone.bar.EnsureVisible(Highest, Lowest, false);
        lone.bar.EnsureVisible(Highest, Highest, false);
    };
    for (int32_t min : values)
        for (int32_t max : values)
            for (int32_t page : values)
            {
                const int32_t position = values[(uint32_t(min) ^ uint32_t(page)) % 8];
                YDataNode state;
                state.SetAttribute(YHashedString(YString("mmin")), YVariant(min));
                state.SetAttribute(YHashedString(YString("mmax")), YVariant(max));
                state.SetAttribute(YHashedString(YString("pagesize")), YVariant(page));
                state.SetAttribute(YHashedString(YString("position")), YVariant(position));
                LoneBar raw(YScrollBar::Vertical, 200);
                raw.bar.LoadProperties(state);
                exercise(raw);

                state.SetAttribute(YHashedString(YString("pos")), YVariant(position));
                LoneBar fitted(YScrollBar::Vertical, 200);
                fitted.bar.LoadState(state);
                exercise(fitted);
                const YScrollBar& bar = fitted.bar;
                const int64_t units = int64_t(max) - min + 1;
                ASSERT_GE(bar.page, 1);
                if (units >= 1)
                {
                    ASSERT_LE(bar.page, units);
                    ASSERT_GE(bar.position, min);
                    ASSERT_LE(int64_t(bar.position), int64_t(max) - bar.page + 1);
                }
                else
                    ASSERT_EQ(bar.position, min);
            }
}

// Through the window: a press on the end arrow steps once however long it is held, a
// thumb drag follows moves outside the bar and ends on a release outside. The style's
// painting shows the thumb where the model puts it, and a change repaints it there.
TEST_F(ScrollBarWindowTest, MouseThroughTheWindowAndPaintingThroughTheStyle)
{
    OpenWindow();
    ChangeLog log(*horizontal);
    EXPECT_EQ(PixelAt(*horizontal, 16), ScrollBarStyle::Thumb);
    EXPECT_EQ(PixelAt(*horizontal, 45), ScrollBarStyle::Thumb);
    EXPECT_EQ(PixelAt(*horizontal, 46), ScrollBarStyle::Track);

    EXPECT_EQ(SendAt(YControlEventType::LeftButtonDown, *horizontal, 195), 1);
    clock.Advance(2000);
    YTimer::Pump();
    EXPECT_EQ(SendAt(YControlEventType::MouseMove, *horizontal, 196), 1);
    EXPECT_EQ(SendAt(YControlEventType::LeftButtonUp, *horizontal, 196), 1);
    EXPECT_EQ(horizontal->position, 1);
    EXPECT_NE(window.GetFocusedControl(), horizontal); // owners hand it their keys
    Repaint();
    EXPECT_EQ(PixelAt(*horizontal, 16), ScrollBarStyle::Thumb); // 1.67 pixels on: still widened from 16
    horizontal->SetPosition(45, false);
    Repaint();
    EXPECT_EQ(PixelAt(*horizontal, 84), ScrollBarStyle::Track);
    EXPECT_EQ(PixelAt(*horizontal, 85), ScrollBarStyle::Thumb);
    EXPECT_EQ(PixelAt(*horizontal, 114), ScrollBarStyle::Thumb);
    EXPECT_EQ(PixelAt(*horizontal, 115), ScrollBarStyle::Track);

    // Grabbed at 100 (15 into the thumb), dragged past the window's right edge.
    SendAt(YControlEventType::LeftButtonDown, *horizontal, 100);
    EXPECT_TRUE(horizontal->IsDragging());
    Send(YControlEventType::MouseMove, 400, 90);
    EXPECT_EQ(horizontal->position, 90);
    Send(YControlEventType::LeftButtonUp, 400, 190);
    EXPECT_FALSE(horizontal->IsDragging());
    Send(YControlEventType::MouseMove, 20, 18);
    EXPECT_EQ(horizontal->position, 90);
    EXPECT_EQ(log.positions, (std::vector<int32_t>{1, 90}));

    horizontal->SetRange(0, 9, 0, 10, false);
    Repaint();
    EXPECT_EQ(PixelAt(*horizontal, 10), ScrollBarStyle::DisabledTrack);
    EXPECT_EQ(PixelAt(*horizontal, 183), ScrollBarStyle::Thumb);
}

// The vertical bar under the window: the start arrow steps back, the track below the
// thumb pages forward, the wheel reaches the bar under the pointer, and the cursor the
// window asks for follows the style's arrows.
TEST_F(ScrollBarWindowTest, VerticalBarThroughTheWindow)
{
    look.arrow = 20;
    OpenWindow();
    vertical->SetPosition(50, false);
    Repaint();
    SendAt(YControlEventType::LeftButtonDown, *vertical, 5);
    SendAt(YControlEventType::LeftButtonUp, *vertical, 5);
    EXPECT_EQ(vertical->position, 49);
    Repaint();
    SendAt(YControlEventType::LeftButtonDown, *vertical, vertical->GetThumbEnd() + 3);
    SendAt(YControlEventType::LeftButtonUp, *vertical, vertical->GetThumbEnd() + 3);
    EXPECT_EQ(vertical->position, 59);
    YControlEvent wheel;
    wheel.Control = &window;
    wheel.Type = YControlEventType::MouseWheel;
    wheel.X = At(*vertical, 100).x;
    wheel.Y = At(*vertical, 100).y;
    wheel.WheelDelta = 240;
    EXPECT_EQ(window.DispatchEvent(wheel), 1);
    EXPECT_EQ(vertical->position, 57);
    const void* cursor = nullptr;
    EXPECT_EQ(vertical->GetCursorShape(8, 19, cursor), YCursorKind::Hand);
    EXPECT_EQ(vertical->GetCursorShape(8, 20, cursor), YCursorKind::Arrow);
}
