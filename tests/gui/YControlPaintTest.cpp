#include "gui/YControl.h"

#include "core/YException.h"
#include "raster/YDrawerToYBitmap.h"
#include "gui/YWindowPainter.h"
#include "support/AllocationCounter.h"
#include "support/SystemExceptionRecorder.h"

#include "ControlPaintSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Flag = YControl::Flag;

constexpr YColor Grey{0xFF808080};

struct ControlPaint : ControlPaintFixture
{
    // A 200 x 100 window with two children: "a" at (10, 20) 30 x 40 and "b" at
    // (150, 5) 10 x 10; painted once, so nothing is dirty.
    void OpenTwoChildren()
    {
        window.SetSize(200, 100);
        a = new FilledControl(&window, "a", YRect{10, 20, 39, 59}, Grey, &log);
        b = new FilledControl(&window, "b", YRect{150, 5, 159, 14}, Grey, &log);
        Open(window);
        log.clear();
        style.painted.clear();
    }

    std::vector<std::string> log;
    YControl window{nullptr, YString("W")};
    FilledControl* a = nullptr;
    FilledControl* b = nullptr;
};
} // namespace

TEST_F(ControlPaint, InvalidationsUniteAndACoveredOneChangesNothing)
{
    OpenTwoChildren();
    struct Step
    {
        YControl* control;
        YRect rect;     // control coordinates
        bool added;     // AddDirtyRect's answer
        YRect window;   // the window's dirty rectangle afterwards (right and bottom exclusive)
    };
    const Step steps[] = {
        {a, YRect{0, 0, 9, 9}, true, YRect{10, 20, 20, 30}},
        {a, YRect{5, 5, 19, 29}, true, YRect{10, 20, 30, 50}},
        {a, YRect{6, 6, 8, 8}, false, YRect{10, 20, 30, 50}},   // inside the first: nothing
        {b, YRect{0, 0, 9, 9}, true, YRect{10, 5, 160, 50}},
        {b, YRect{5, 5, 40, 40}, false, YRect{10, 5, 160, 50}}, // cut to b: covered already
        {a, YRect{40, 0, 60, 10}, false, YRect{10, 5, 160, 50}}, // outside a: nothing to add
    };
    for (const Step& step : steps)
    {
        const int32_t before = step.control->GetInvalidationCount();
        step.control->InvalidateRect(step.rect);
        EXPECT_TRUE(window.IsWindowDirty());
        EXPECT_EQ(window.GetWindowDirtyRect(), step.window) << step.control->GetIdentifier().ToUtf8();
        EXPECT_EQ(step.control->GetInvalidationCount(), before) << "InvalidateRect is no Invalidate";
    }
    EXPECT_EQ(a->GetDirtyRect(), (YRect{0, 0, 19, 29}));
    EXPECT_FALSE(a->AddDirtyRect(YRect{1, 1, 2, 2})) << "covered";
    EXPECT_FALSE(a->AddDirtyRect(YRect{})) << "empty";

    window.FlushInvalidRect();
    EXPECT_FALSE(window.IsWindowDirty());
    YNativeRect invalid;
    ASSERT_TRUE(layer.GetUpdateRect(HandleOf(window), invalid));
    EXPECT_EQ(invalid, (YNativeRect{10, 5, 160, 50})) << "the flush hands the area to the window system";
}

TEST_F(ControlPaint, NothingIsInvalidatedBeforeTheFirstLayoutOrWhileHidden)
{
    YControl plain(nullptr, YString("W"));
    plain.SetSize(50, 50);
    auto* child = new FilledControl(&plain, "c", YRect{0, 0, 9, 9}, Grey);
    child->Invalidate();
    EXPECT_FALSE(plain.IsWindowDirty()) << "no native window";
    Create(plain);
    child->Invalidate();
    EXPECT_FALSE(plain.IsWindowDirty()) << "not laid out";
    plain.SetStyle(&style);
    plain.SetFlag(Flag::PlasticExempt, true);
    plain.RelayoutWindow();
    plain.FlushInvalidRect();
    child->SetVisible(false);
    plain.FlushInvalidRect();
    child->Invalidate();
    EXPECT_FALSE(plain.IsWindowDirty()) << "hidden";
    child->SetVisible(true);
    plain.FlushInvalidRect();
    child->SetSize(0, 10);
    plain.FlushInvalidRect();
    child->Invalidate();
    EXPECT_FALSE(plain.IsWindowDirty()) << "no width";
    system.DestroyNativeWindow(&plain);
}

// The paint pass paints parents first, each control clipped to its share of the dirty
// region; a child that overlaps a parent's dirty area repaints there too.
TEST_F(ControlPaint, APartialPaintRepaintsTheDirtyRegionFromTheWindowDown)
{
    window.SetSize(200, 100);
    auto* panel = new FilledControl(&window, "panel", YRect{0, 0, 99, 99}, Grey, &log);
    auto* inner = new FilledControl(panel, "inner", YRect{10, 10, 49, 49}, Grey, &log);
    new FilledControl(&window, "far", YRect{150, 0, 199, 49}, Grey, &log);
    Open(window);
    log.clear();
    style.painted.clear();

    panel->InvalidateRect(YRect{20, 20, 29, 29});
    window.FlushInvalidRect();
    ASSERT_TRUE(PaintPending(window));
    EXPECT_EQ(log, (std::vector<std::string>{"panel Paint", "panel Contents", "inner Paint", "inner Contents"}))
        << "the window control has no contents of its own; far is outside";
    EXPECT_EQ(style.painted, (std::vector<std::string>{"W 20,20,29,29", "panel 20,20,29,29", "inner 10,10,19,19"}))
        << "each clipped to its share, in its own coordinates";
    EXPECT_EQ(inner->GetDirtyRect(), YRect()) << "the pass clears what it took";
    EXPECT_FALSE(PaintPending(window));
}

TEST_F(ControlPaint, FullRepaintModeRepaintsEveryShownControlWhole)
{
    OpenTwoChildren();
    window.SetFullRepaintMode(true);
    a->InvalidateRect(YRect{1, 1, 2, 2});
    EXPECT_TRUE(window.IsWindowDirty());
    EXPECT_EQ(window.GetWindowDirtyRect(), YRect()) << "only the flag";
    EXPECT_EQ(a->GetDirtyRect(), YRect());
    window.FlushInvalidRect();
    YNativeRect invalid;
    ASSERT_TRUE(layer.GetUpdateRect(HandleOf(window), invalid));
    EXPECT_EQ(invalid, (YNativeRect{0, 0, 200, 100}));
    PaintPending(window);
    EXPECT_EQ(style.painted, (std::vector<std::string>{"W 0,0,199,99", "a 0,0,29,39", "b 0,0,9,9"}));
}

TEST_F(ControlPaint, CollapsedHiddenEmptyAndZeroSizedControls)
{
    window.SetSize(200, 100);
    auto* folded = new FilledControl(&window, "folded", YRect{0, 0, 99, 59}, Grey, &log);
    folded->SetFlag(Flag::Collapsable, true);
    auto* hidden = new FilledControl(&window, "hidden", YRect{100, 0, 149, 49}, Grey, &log);
    new FilledControl(hidden, "underHidden", YRect{0, 0, 9, 9}, Grey, &log);
    auto* empty = new FilledControl(&window, "empty", YRect{100, 50, 149, 99}, Grey, &log);
    empty->SetControlType(0);
    new FilledControl(empty, "inEmpty", YRect{0, 0, 9, 9}, Grey, &log);
    new FilledControl(&window, "zero", YRect{150, 0, 149, 49}, Grey, &log);
    new FilledControl(&window, "sibling", YRect{150, 50, 199, 99}, Grey, &log);
    hidden->SetVisible(false);
    Open(window);
    folded->SetCollapsed(true);
    window.FlushInvalidRect();
    log.clear();
    style.painted.clear();
    PaintPending(window);

    EXPECT_EQ(log, (std::vector<std::string>{"folded Paint", "inEmpty Paint", "inEmpty Contents", "sibling Paint",
                                             "sibling Contents"}));
    EXPECT_EQ(style.painted[1], "folded 0,0,99,11") << "the collapsed height, at least the collapsed width";
}

TEST(YControlDrawState, TheBitsFollowTheTreeTheMouseAndTheFocus)
{
    struct Case
    {
        const char* name;
        bool parentSwitchesOff;
        bool noBackground;
        bool ignoresSwitch;
        bool hover;
        bool pressed;
        bool downLook;
        uint8_t state;
    };
    const Case cases[] = {
        {"plain", false, false, false, false, false, true, 0x01},
        {"under a switched-off parent", true, false, false, false, false, true, 0x00},
        {"no background of its own", true, true, false, false, false, true, 0x01},
        {"ignores the switch", true, false, true, false, false, true, 0x01},
        {"hot", false, false, false, true, false, true, 0x05},
        {"down", false, false, false, false, true, true, 0x09},
        {"down without the down look", false, false, false, false, true, false, 0x01},
    };
    for (const Case& c : cases)
    {
        YControl window(nullptr, YString("W"));
        YControl* parent = new YControl(&window, YString("P"));
        YControl* control = new YControl(parent, YString("C"));
        parent->SetFlag(Flag::EnabledSubControls, !c.parentSwitchesOff);
        control->SetNoBackground(c.noBackground);
        control->SetIgnoresParentSwitch(c.ignoresSwitch);
        control->SetFlag(Flag::RepaintOnMouseState, true);
        control->SetFlag(Flag::Hovered, c.hover);
        control->SetFlag(Flag::LeftPressed, c.pressed);
        control->SetDownLook(c.downLook);
        uint8_t state = 0xFF;
        control->GetDrawState(state);
        EXPECT_EQ(state, c.state) << c.name;
    }

    YControl window(nullptr, YString("W"));
    YControl* focused = new YControl(&window, YString("F"));
    focused->SetSize(10, 10);
    focused->SetFocus();
    uint8_t state = 0;
    focused->GetDrawState(state);
    EXPECT_EQ(state, 0x03);
    window.SetFlag(Flag::Enabled, false);
    focused->GetDrawState(state);
    EXPECT_EQ(state, 0x02) << "a disabled window disables all";
}

TEST(YControlBackgroundKind, TheNearestAncestorThatPaintsABackground)
{
    YControl window(nullptr, YString("W"));
    window.SetControlType(2);
    YControl* editor = new YControl(&window, YString("editor"));
    editor->SetControlType(6);
    YControl* panel = new YControl(editor, YString("panel"));
    panel->SetControlType(3);
    YControl* group = new YControl(panel, YString("group"));
    group->SetControlType(1); // nobackground
    YControl* knob = new YControl(group, YString("knob"));
    knob->SetControlType(14);
    EXPECT_EQ(knob->GetBackgroundKind(), 3);
    EXPECT_EQ(panel->GetBackgroundKind(), 6) << "not the control's own";
    YControl lone(nullptr, YString("L"));
    EXPECT_EQ(lone.GetBackgroundKind(), 2);
}

// The paint pass makes its control drawers on the stack: a window of many controls
// paints without a single allocation.
TEST_F(ControlPaint, ThePaintPassAllocatesNothing)
{
    window.SetSize(400, 300);
    for (int32_t i = 0; i < 50; ++i)
    {
        auto* cell = new FilledControl(&window, "cell", YRect{(i % 10) * 40, (i / 10) * 60, (i % 10) * 40 + 38,
                                                               (i / 10) * 60 + 58}, Grey);
        new FilledControl(cell, "dot", YRect{2, 2, 9, 9}, Grey);
    }
    Open(window);
    YBitmap pixels(400, 300);
    YDrawerToYBitmap surface(&pixels, nullptr, nullptr);
    window.PerformPaintDispatch(surface);
    pixels.Fill(YColor(0));
    style.recording = false; // its log would allocate
    const int64_t before = CountedAllocations();
    window.PerformPaintDispatch(surface);
    window.Invalidate();
    window.PerformPaintDispatch(surface, YRect{0, 0, 99, 99});
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_EQ(pixels.GetPixel(5, 5), Grey) << "painted";
}

// Any thread may invalidate: the rectangles meet under the paint lock while the GUI
// thread flushes and paints.
TEST_F(ControlPaint, InvalidationsFromOtherThreadsAllArrive)
{
    OpenTwoChildren();
    std::atomic<bool> start{false};
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            while (!start.load())
                std::this_thread::yield();
            for (int32_t i = 0; i < 200; ++i)
                a->InvalidateRect(YRect{t, i % 30, t, i % 30});
        });
    start = true;
    for (int32_t i = 0; i < 20; ++i)
    {
        window.FlushInvalidRect();
        PaintPending(window);
    }
    for (std::thread& thread : threads)
        thread.join();
    window.FlushInvalidRect();
    PaintPending(window);
    window.FlushInvalidRect();
    EXPECT_FALSE(window.IsWindowDirty());
    EXPECT_EQ(a->GetDirtyRect(), YRect());
}

// RepaintNow hands the area to the window system at once and asks it to paint within the
// call (the system paints only shown windows; the fixture's stay hidden).
TEST_F(ControlPaint, RepaintNowFlushesWithinTheCall)
{
    OpenTwoChildren();
    b->RepaintNow();
    EXPECT_FALSE(window.IsWindowDirty());
    YNativeRect invalid;
    ASSERT_TRUE(layer.GetUpdateRect(HandleOf(window), invalid));
    EXPECT_EQ(invalid, (YNativeRect{150, 5, 160, 15}));
}

TEST_F(ControlPaint, AnExceptionEndsThePassQuietlyAndTheDirtyAreaIsGone)
{
    struct Failing : FilledControl
    {
        using FilledControl::FilledControl;
        void PaintContents(YDrawer&) override { throw YException(YString("paint refused")); }
    };
    window.SetSize(100, 100);
    auto* failing = new Failing(&window, "f", YRect{0, 0, 49, 49}, Grey);
    Open(window);
    const SystemExceptionRecorder recorder;
    failing->Invalidate();
    window.FlushInvalidRect();
    PaintPending(window);
    EXPECT_EQ(failing->GetDirtyRect(), YRect());
    EXPECT_FALSE(recorder.GetTexts().empty());
}
