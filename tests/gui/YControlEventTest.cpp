/*
 * Sends input straight into control trees without a native window and records which control
 * processes it, in what order, and with what result. Recorder stands in for controls and answers
 * with a chosen result; ClickLog receives clicks, shortcuts and hook calls. Clicks and shortcut
 * notices are posted rather than called directly, so a test has to run the pending events before
 * it reads them. The last two cases cover repainting: how dirty areas are united, and how a paint
 * call is guarded against exceptions.
 */
#include "gui/YControl.h"

#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "support/SystemExceptionRecorder.h"

#include "../graphics/RecordingDrawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;
using Type = YControlEventType;

// A control that writes down the input events (and apart the hover notices and the
// notifications) its own processing sees and answers with a chosen result.
struct Recorder : YControl
{
    using YControl::YControl;
    int32_t ProcessEvent(YControlEvent& event) override
    {
        // Hover notices go to a list of their own, so that tests can compare the other input
        // exactly. The rest is split by value: types below FocusGained count as input, the others
        // as notifications, which makes the numeric order of the types matter here.
        const bool hoverNotice = event.Type == Type::MouseEnter || event.Type == Type::MouseLeave;
        (hoverNotice ? hoverNotices : event.Type < Type::FocusGained ? seen : notifications).push_back(event.Type);
        return answer;
    }
    // The later stage, which gets an event when normal processing left it unhandled. An entry in
    // windowEvents therefore shows that nobody took the event before.
    int32_t ProcessWindowEvent(YControlEvent& event) override
    {
        windowEvents.push_back(event.Type);
        return windowAnswer;
    }
    std::vector<int32_t> seen;
    std::vector<int32_t> hoverNotices;
    std::vector<int32_t> notifications;
    std::vector<int32_t> windowEvents;
    int32_t answer = 0;
    int32_t windowAnswer = 0;
};

struct ClickLog : YEventSubscriber
{
    std::vector<std::string> clicks;
    // The arguments are turned into text at once, giving entries such as "button@29,39" that hold
    // the control's identifier and the point.
    void OnClick(YControlPointArgs& click)
    {
        clicks.push_back(click.Control->GetIdentifier().ToUtf8() + "@" + std::to_string(click.X) + "," +
                         std::to_string(click.Y));
    }
    std::vector<std::string> keys;
    void OnKey(YKeyPressArgs& keyPress) { keys.push_back(keyPress.Sender->GetIdentifier().ToUtf8()); }
    // Overwriting the type with -1 marks the event as consumed. The arguments come by reference,
    // so the dispatcher sees the change once the handler returns.
    void Consume(YControlEventHookArgs& copy)
    {
        if (copy.Event.Type == consumed)
            copy.Event.Type = -1;
    }
    int32_t consumed = -2;
};

YControlEvent Event(int32_t type, int32_t x = 0, int32_t y = 0)
{
    YControlEvent event;
    event.Type = type;
    event.X = x;
    event.Y = y;
    return event;
}

YControlEvent Key(int32_t type, uint32_t key, uint8_t modifiers)
{
    YControlEvent event = Event(type);
    event.Key = key;
    event.Modifiers = modifiers;
    return event;
}

// Takes the event by value, so a caller can pass a temporary and changes made during the dispatch
// stay out of its own copy.
int32_t Dispatch(YControl& control, YControlEvent event)
{
    return control.DispatchEvent(event);
}

// Delivers what the dispatch has queued. Until this runs, click and shortcut subscribers have
// heard nothing.
void RunPosted()
{
    GlobalEventDispatcher().ExecutePendingEvents();
}
} // namespace

TEST(YControlEvents, UnhandledPressesCountAsHandledExceptOnFrameParts)
{
    struct Case
    {
        int32_t type;
        bool framePart;
        bool styleDecidesDragArea;
        int32_t result;
    };
    // The recorder answers 0 throughout, so the result is the dispatcher's own decision. Right and
    // middle presses give 1 unless the control is a frame part; a left press also needs
    // StyleDecidesDragArea. Moves and keys give 0.
    const Case cases[] = {
        {Type::RightButtonDown, false, true, 1},  {Type::MiddleButtonDown, false, true, 1},
        {Type::RightButtonDown, true, true, 0},   {Type::LeftButtonDown, false, true, 1},
        {Type::LeftButtonDown, false, false, 0},  {Type::LeftButtonDown, true, true, 0},
        {Type::MouseMove, false, true, 0},        {Type::KeyDown, false, true, 0},
    };
    for (const Case& c : cases)
    {
        Recorder window(nullptr, YString("W"));
        window.SetFlag(Flag::FramePart, c.framePart);
        window.SetFlag(Flag::StyleDecidesDragArea, c.styleDecidesDragArea);
        EXPECT_EQ(Dispatch(window, Event(c.type)), c.result) << c.type << " " << c.framePart;
        EXPECT_EQ(window.seen, std::vector<int32_t>{c.type});
        EXPECT_EQ(window.windowEvents.back(), c.type); // nobody handled it
    }
}

TEST(YControlEvents, AReleaseReachesOnlyThePressedCaptureHolderAndClicksInsideIt)
{
    ClickLog log;
    Recorder window(nullptr, YString("W"));
    window.SetSize(200, 100);
    auto* button = new Recorder(&window, YString("button"));
    button->SetSize(10, 10);
    // The button now covers x 20 to 29 and y 30 to 39 in window coordinates. That makes 29,39 the
    // last point inside, and x = 30 the first one outside.
    button->SetWindowPosition(20, 30);
    button->OnClick.Subscribe(&log, &ClickLog::OnClick);

    YControlEvent press = Event(Type::LeftButtonDown, 25, 35);
    // Hands the press directly to the button, which takes the focus and the capture. The release
    // below is sent to the window instead, and reaches the button through that capture.
    button->HandleEvent(press, false);
    EXPECT_TRUE(button->HasFlag(Flag::LeftPressed));
    EXPECT_TRUE(button->IsFocusedControl());
    EXPECT_EQ(button->notifications, std::vector<int32_t>{Type::FocusGained});
    EXPECT_EQ(window.GetCaptureChild(), button);

    Dispatch(window, Event(Type::LeftButtonUp, 29, 39)); // the capture brings it to the button
    EXPECT_FALSE(button->HasFlag(Flag::LeftPressed));
    EXPECT_EQ(window.GetCaptureChild(), nullptr);
    EXPECT_EQ(button->seen, (std::vector<int32_t>{Type::LeftButtonDown, Type::LeftButtonUp}));
    EXPECT_TRUE(log.clicks.empty()); // posted, not yet delivered
    RunPosted();
    EXPECT_EQ(log.clicks, std::vector<std::string>{"button@29,39"});

    // Released outside: processed, but no click.
    press = Event(Type::LeftButtonDown, 25, 35);
    button->HandleEvent(press, false);
    // The capture still brings this release to the button, so its processing sees two presses and
    // two releases, four entries, while the click count stays at one.
    Dispatch(window, Event(Type::LeftButtonUp, 30, 35));
    RunPosted();
    EXPECT_EQ(log.clicks.size(), 1u);
    EXPECT_EQ(button->seen.size(), 4u);

    // A release whose press went elsewhere does not reach the processing.
    Dispatch(*button, Event(Type::LeftButtonUp, 25, 35));
    EXPECT_EQ(button->seen.size(), 4u);

    // Touch presses neither move the focus nor capture.
    window.SetFocus();
    YControlEvent touch = Event(Type::LeftButtonDown, 25, 35);
    touch.TouchContact = 1;
    button->HandleEvent(touch, false);
    EXPECT_TRUE(window.IsFocusedControl());
    EXPECT_EQ(window.GetCaptureChild(), nullptr);
    EXPECT_TRUE(button->HasFlag(Flag::LeftPressed));
    // Without a capture the pointer can leave unnoticed by the button's release handling, so
    // leaving has to end the pressed state.
    Dispatch(*button, Event(Type::MouseLeave));
    EXPECT_FALSE(button->HasFlag(Flag::LeftPressed));
}

TEST(YControlEvents, KeysDescendTheFocusPathAndEndAtTheShortcuts)
{
    ClickLog log;
    Recorder window(nullptr, YString("W"));
    auto* panel = new Recorder(&window, YString("panel"));
    auto* field = new Recorder(panel, YString("field"));
    // One call sets up the whole path: the window points to panel, and panel points to field. Keys
    // sent to the window follow these links down.
    field->SetFocus();
    ASSERT_EQ(window.GetFocusChild(), panel);
    ASSERT_EQ(panel->GetFocusChild(), field);
    // The two subscriptions differ in their last value. With false the shortcut waits until the
    // focused control has declined the key; with true it is tried before that control sees it.
    panel->Shortcuts.Subscribe(&log, &ClickLog::OnKey, {'S', 0x10, false, false});
    window.Shortcuts.Subscribe(&log, &ClickLog::OnKey, {'E', 0x10, false, true});

    // The field leaves Ctrl+S unhandled; the panel's late shortcut takes it.
    EXPECT_EQ(Dispatch(window, Key(Type::KeyDown, 'S', 0x10)), 1);
    EXPECT_EQ(field->seen, std::vector<int32_t>{Type::KeyDown});
    EXPECT_TRUE(panel->seen.empty());
    EXPECT_TRUE(window.windowEvents.empty());
    RunPosted();
    EXPECT_EQ(log.keys, std::vector<std::string>{"panel"});
    // Its release is swallowed.
    EXPECT_EQ(Dispatch(window, Key(Type::KeyUp, 'S', 0x10)), 1);

    // The window's early shortcut takes Ctrl+E before the focused control sees it.
    EXPECT_EQ(Dispatch(window, Key(Type::KeyDown, 'E', 0x11)), 1);
    // The two entries are the press and the release of S. The release did reach the field, even
    // though the dispatch reported it as handled.
    EXPECT_EQ(field->seen.size(), 2u); // the KeyUp only
    RunPosted();
    EXPECT_EQ(log.keys, (std::vector<std::string>{"panel", "W"}));

    // Unmatched keys end at the window's default controls, then the window itself.
    auto* okButton = new Recorder(&window, YString("ok"));
    window.AddDefaultControl(okButton);
    okButton->windowAnswer = 1;
    // No shortcut matches key 13, so the default control is offered it. Its answer of 1 ends the
    // search before the window's own stage.
    EXPECT_EQ(Dispatch(window, Key(Type::KeyDown, 13, 0)), 1);
    EXPECT_EQ(okButton->windowEvents, std::vector<int32_t>{Type::KeyDown});
    EXPECT_TRUE(window.windowEvents.empty());
    okButton->windowAnswer = 0;
    // With the default control declining, the window is asked last; it declines as well, so the
    // result is 0.
    EXPECT_EQ(Dispatch(window, Key(Type::KeyDown, 13, 0)), 0);
    EXPECT_EQ(window.windowEvents, std::vector<int32_t>{Type::KeyDown});
}

TEST(YControlEvents, TheEventHookMayConsumePointerEvents)
{
    ClickLog hook;
    Recorder window(nullptr, YString("W"));
    window.OnEvent.Subscribe(&hook, &ClickLog::Consume);

    // A move is offered to the hook before any processing, so consuming it keeps it from the
    // control and still reports 1.
    hook.consumed = Type::MouseMove;
    EXPECT_EQ(Dispatch(window, Event(Type::MouseMove)), 1);
    EXPECT_TRUE(window.seen.empty());

    // A left release is offered after its processing.
    window.SetFlag(Flag::LeftPressed, true);
    hook.consumed = Type::LeftButtonUp;
    EXPECT_EQ(Dispatch(window, Event(Type::LeftButtonUp)), 1);
    EXPECT_EQ(window.seen, std::vector<int32_t>{Type::LeftButtonUp});

    // Notifications are not offered.
    hook.consumed = Type::FocusGained;
    Dispatch(window, Event(Type::FocusGained));
    EXPECT_EQ(window.notifications, std::vector<int32_t>{Type::FocusGained});
}

TEST(YControlEvents, InvalidationsUniteIntoTheWindowsDirtyAreaUntilTheFlush)
{
    YControl window(nullptr, YString("W"));
    window.SetFlag(Flag::PlasticExempt, true);
    window.SetFlag(Flag::AutoSaveState, false); // no state file to read
    window.SetSize(200, 100);
    YControl* left = new YControl(&window, YString("left"));
    left->SetSize(30, 40);
    left->SetPosition(10, 20);
    YControl* right = new YControl(&window, YString("right"));
    right->SetSize(10, 10);
    right->SetPosition(150, 5);

    left->Invalidate(); // no native window yet
    EXPECT_FALSE(window.IsWindowDirty());
    // The flags stand in for a real native window that has been laid out. Before they are set, an
    // invalidation leaves no dirty area behind.
    window.SetFlag(Flag::HasNativeWindow, true);
    window.SetFlag(Flag::LaidOut, true);
    // The positions were set earlier, so the geometry is brought up to date before areas are
    // computed from it.
    window.UpdateGeometryTree();

    left->Invalidate();
    EXPECT_TRUE(window.IsWindowDirty());
    // Position 10,20 and size 30 by 40 give the edges 10, 20, 40, 60, as the rectangle holds right
    // and bottom rather than a size.
    EXPECT_EQ(window.GetWindowDirtyRect(), (YRect{10, 20, 40, 60}));
    right->Invalidate();
    // The union takes the outermost edges of both areas: right spans 150,5 to 160,15, so the top
    // falls from 20 to 5 and the right edge grows from 40 to 160, while left and bottom stay.
    EXPECT_EQ(window.GetWindowDirtyRect(), (YRect{10, 5, 160, 60}));
    right->SetVisible(false);
    window.FlushInvalidRect();
    EXPECT_FALSE(window.IsWindowDirty());
    EXPECT_EQ(window.GetWindowDirtyRect(), YRect());
    RecordingDrawer surface(200, 100);
    // Flushing empties the window's area but not the controls' own dirty areas, so a paint is run
    // before the next invalidation is checked.
    window.PerformPaintDispatch(surface, YRect{}); // the paint takes the controls' dirty areas
    right->Invalidate(); // hidden: nothing to repaint
    EXPECT_FALSE(window.IsWindowDirty());
    window.Invalidate();
    EXPECT_EQ(window.GetWindowDirtyRect(), (YRect{0, 0, 200, 100}));
    EXPECT_EQ(right->GetInvalidationCount(), 2);
}

TEST(YControlEvents, ThePaintDispatchPaintsTheWindowUnderAGuard)
{
    struct Painted : YControl
    {
        using YControl::YControl;
        bool Paint(YDrawer& drawer) override
        {
            // Logs the size of the surface it is given. The drawer passed in is 300x200, yet
            // 120x90 is expected, so the dispatch limits painting to the window's size.
            calls.push_back("Paint " + std::to_string(drawer.GetWidth()) + "x" + std::to_string(drawer.GetHeight()));
            if (failure == 1)
                throw std::runtime_error("paint failed");
            if (failure == 2)
                throw YException(YString("refused"));
            // The return value tells the dispatch whether PaintContents should follow.
            return contents;
        }
        void PaintContents(YDrawer&) override { calls.push_back("PaintContents"); }
        std::vector<std::string> calls;
        bool contents = true;
        int failure = 0;
    };
    RecordingDrawer surface(300, 200);
    Painted window(nullptr, YString("W"));
    window.SetSize(120, 90);
    window.PerformPaintDispatch(surface);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Paint 120x90", "PaintContents"}));

    window.calls.clear();
    window.contents = false;
    window.PerformPaintDispatch(surface);
    EXPECT_EQ(window.calls, std::vector<std::string>{"Paint 120x90"});

    window.calls.clear();
    // Hides the window so that neither paint method may run; it must be shown again before the
    // failing paints, or they would never be reached.
    window.SetVisible(false);
    window.PerformPaintDispatch(surface);
    EXPECT_TRUE(window.calls.empty());

    window.SetVisible(true);
    SystemExceptionRecorder recorder;
    // Runs one standard exception and one of the library's own. Neither may leave
    // PerformPaintDispatch, since an escaping one would end this test before the report is
    // checked.
    for (int failure : {1, 2})
    {
        window.failure = failure;
        window.PerformPaintDispatch(surface);
    }
    const std::vector<std::string> texts = recorder.GetTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "SYSTEM EXCEPTION! YControl::PerformPaintDispatch"), texts.end());
}
