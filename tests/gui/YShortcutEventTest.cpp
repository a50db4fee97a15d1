/*
 * Checks how a key press finds its shortcuts and reaches their handlers in two steps. Posting
 * compares the press with the subscribed shortcuts and queues one record on a dispatcher if it
 * matches; the handlers run later, when that dispatcher executes its pending events. The tests
 * therefore look at the state between the two steps as well as after them. They cover the matching
 * rules, the order of calls, changes to the table and exceptions during a pass, and what becomes
 * of records and owned values when the event or a subscriber goes away.
 */
#include "gui/YShortcutEvent.h"

#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "support/SystemExceptionRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int32_t KeyS = 'S';
constexpr uint8_t Ctrl = 0x10;
constexpr uint8_t Alt = 0x20;
constexpr uint8_t Shift = 0x40;
// The mouse buttons share the qualifier byte with the modifier keys: the cases below use bits 0x07
// for buttons, which neither decide a match nor reach the handler.
constexpr uint8_t LeftButton = 0x01;

using Shortcut = YShortcutEvent::Shortcut;

// Records the key presses its shortcuts receive, under its name.
struct Handler : YEventSubscriber
{
    // Handlers of one test share the same calls vector, which gives a single order across all of
    // them. It is held by reference, so it has to be declared before the handlers and outlive
    // them.
    explicit Handler(std::vector<std::string>& calls_, std::string name_ = "h") : calls(calls_), name(std::move(name_)) {}

    void OnKey(YKeyPressArgs& keyPress)
    {
        // Recorded before the action runs, so a handler whose action throws or removes subscribers
        // still shows up as called.
        calls.push_back(name);
        qualifiers.push_back(keyPress.Qualifiers);
        values.push_back(keyPress.Value.Number);
        // An empty std::function throws when called, hence the test; handlers without an action
        // only record.
        if (action)
            action(keyPress);
    }

    std::vector<std::string>& calls;
    std::string name;
    std::vector<uint8_t> qualifiers;
    std::vector<int64_t> values;
    std::function<void(YKeyPressArgs&)> action;
};

// Counts the owned values alive.
struct Counted : YAttachedObject
{
    // The counter belongs to the test and must outlive the values, since the destructor writes to
    // it.
    explicit Counted(int& alive_) : alive(alive_) { ++alive; }
    ~Counted() override { --alive; }
    int& alive;
};

YKeyPressArgs Press(int32_t key, uint8_t qualifiers, uint8_t phase = YKeyPressArgs::Late)
{
    YKeyPressArgs keyPress;
    keyPress.Key = key;
    keyPress.Qualifiers = qualifiers;
    keyPress.Phase = phase;
    return keyPress;
}

// Takes the press by value, so a temporary or a const table entry can be passed on as a modifiable
// object without changing the caller's. The answer tells whether a shortcut matched, not that a
// handler has run.
bool Post(YShortcutEvent& event, YEventDispatcher& dispatcher, YKeyPressArgs keyPress)
{
    return event.PostIfMatching(&dispatcher, keyPress);
}
} // namespace

TEST(YShortcutEvent, KeyPressesMatchByKeyQualifiersAndPhase)
{
    struct Case
    {
        const char* what;
        Shortcut shortcut;
        YKeyPressArgs keyPress;
        bool runs;
    };
    // In each shortcut the third field lets further qualifiers be held and the fourth asks for the
    // early phase. Further qualifiers only add to the required ones: with Ctrl required,
    // Ctrl+Alt+Shift passes but a bare S does not.
    const Case cases[] = {
        {"Ctrl+S", {KeyS, Ctrl, false, false}, Press(KeyS, Ctrl), true},
        {"Ctrl+Shift+S on Ctrl+S", {KeyS, Ctrl, false, false}, Press(KeyS, Ctrl | Shift), false},
        {"Ctrl+Shift+S, further allowed", {KeyS, Ctrl, true, false}, Press(KeyS, Ctrl | Shift), true},
        {"Ctrl+Alt+Shift+S, further allowed", {KeyS, Ctrl, true, false}, Press(KeyS, Ctrl | Alt | Shift), true},
        {"S alone, further allowed", {KeyS, Ctrl, true, false}, Press(KeyS, 0), false},
        {"left button held", {KeyS, Ctrl, false, false}, Press(KeyS, Ctrl | LeftButton), true},
        {"all buttons held", {KeyS, 0, false, false}, Press(KeyS, 0x07), true},
        {"button bit in the shortcut", {KeyS, Ctrl | LeftButton, false, false}, Press(KeyS, Ctrl), true},
        {"other key", {KeyS, Ctrl, false, false}, Press('T', Ctrl), false},
        {"early shortcut, late press", {KeyS, Ctrl, false, true}, Press(KeyS, Ctrl, YKeyPressArgs::Late), false},
        {"late shortcut, early press", {KeyS, Ctrl, false, false}, Press(KeyS, Ctrl, YKeyPressArgs::Early), false},
        {"early shortcut, early press", {KeyS, Ctrl, false, true}, Press(KeyS, Ctrl, YKeyPressArgs::Early), true},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> calls;
        Handler handler(calls);
        YEventDispatcher dispatcher;
        YShortcutEvent event;
        event.Subscribe(&handler, &Handler::OnKey, c.shortcut);
        EXPECT_EQ(event.HasMatch(c.keyPress), c.runs) << c.what;
        EXPECT_EQ(Post(event, dispatcher, c.keyPress), c.runs) << c.what;
        // Holds for the refused presses too: the event notes the dispatcher it was given even when
        // nothing is queued.
        EXPECT_EQ(event.GetDispatcher(), &dispatcher) << c.what;
        dispatcher.ExecutePendingEvents();
        EXPECT_EQ(calls.size(), c.runs ? 1u : 0u) << c.what;
        // Without a call the handler's list is empty and has no element 0 to read.
        if (c.runs)
        {
            // The button bits are cut off before delivery: Ctrl with the left button is 0x11, and
            // 0x11 & 0xF8 leaves 0x10.
            EXPECT_EQ(handler.qualifiers[0], c.keyPress.Qualifiers & 0xF8) << c.what;
        }
    }
}

TEST(YShortcutEvent, EveryMatchingShortcutRunsInOrderWithItsValue)
{
    std::vector<std::string> calls;
    Handler first(calls, "first"), second(calls, "second"), other(calls, "other");
    YEventDispatcher dispatcher;
    YShortcutEvent event;
    event.Subscribe(&first, &Handler::OnKey, {KeyS, Ctrl}, YAttachedValue::FromNumber(7));
    event.Subscribe(&other, &Handler::OnKey, {'T', Ctrl});
    event.Subscribe(&second, &Handler::OnKey, {KeyS, Ctrl}, YAttachedValue::FromNumber(9));

    ASSERT_TRUE(Post(event, dispatcher, Press(KeyS, Ctrl)));
    ASSERT_TRUE(Post(event, dispatcher, Press(KeyS, Ctrl)));
    EXPECT_TRUE(calls.empty());
    // One record per press, not per matching shortcut: two presses with two matches each make 2
    // records but 4 calls.
    EXPECT_EQ(dispatcher.GetPendingCount(), 2);
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first", "second"}));
    EXPECT_EQ(first.values, (std::vector<int64_t>{7, 7}));
    EXPECT_EQ(second.values, (std::vector<int64_t>{9, 9}));
    EXPECT_EQ(event.GetPendingCount(), 0);
}

TEST(YShortcutEvent, APassRunsEveryShortcutLeftAndNoneAddedOrRemovedOnTheWay)
{
    std::vector<std::string> calls;
    Handler a(calls, "a"), b(calls, "b"), c(calls, "c"), d(calls, "d"), late(calls, "late");
    YEventDispatcher dispatcher;
    YShortcutEvent event;
    for (Handler* handler : {&a, &b, &c, &d})
        event.Subscribe(handler, &Handler::OnKey, {KeyS, Ctrl});
    // a removes itself (the entries move down), b removes d (not yet run) and adds one.
    a.action = [&](YKeyPressArgs&) { event.RemoveSubscriber(&a); };
    // Both changes happen while the pass is running. The removed d loses its turn although it
    // matched when the press was posted, and the added entry has to wait for the next press.
    b.action = [&](YKeyPressArgs&) {
        event.RemoveSubscriber(&d);
        event.Subscribe(&late, &Handler::OnKey, {KeyS, Ctrl});
    };
    Post(event, dispatcher, Press(KeyS, Ctrl));
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(event.GetEntryCount(), 3); // b, c, late

    calls.clear();
    // Left in place, the action would subscribe the late handler a second time during this pass.
    b.action = nullptr;
    Post(event, dispatcher, Press(KeyS, Ctrl));
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c", "late"}));
}

TEST(YShortcutEvent, FailingHandlersDoNotStopThePass)
{
    std::vector<std::string> calls;
    Handler quiet(calls, "quiet"), loud(calls, "loud"), last(calls, "last");
    quiet.action = [](YKeyPressArgs&) { throw YException(YString("refused")); };
    loud.action = [](YKeyPressArgs&) { throw std::runtime_error("boom"); };
    YEventDispatcher dispatcher;
    YShortcutEvent event;
    for (Handler* handler : {&quiet, &loud, &last})
        event.Subscribe(handler, &Handler::OnKey, {KeyS, 0});
    // Has to exist before the pass runs, as the exceptions are reported during it.
    SystemExceptionRecorder recorder;
    Post(event, dispatcher, Press(KeyS, 0));
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"quiet", "loud", "last"}));
    const std::vector<std::string> texts = recorder.GetTexts();
    // Looks for the one text among all those recorded, so other reports do not disturb the test.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "SYSTEM EXCEPTION! YEvent::ExecutePendingEvent"), texts.end());
}

TEST(YShortcutEvent, CancelPendingDropsEveryRecordAndItsListings)
{
    std::vector<std::string> calls;
    Handler handler(calls);
    YEventDispatcher dispatcher, other;
    YShortcutEvent event;
    event.Subscribe(&handler, &Handler::OnKey, {KeyS, 0});
    Post(event, dispatcher, Press(KeyS, 0));
    Post(event, other, Press(KeyS, 0));
    Post(event, dispatcher, Press(KeyS, 0));
    // The event counts its records across dispatchers, 2 on the first and 1 on the other;
    // cancelling must clear both queues.
    EXPECT_EQ(event.GetPendingCount(), 3);
    event.CancelPending();
    EXPECT_EQ(event.GetPendingCount(), 0);
    EXPECT_EQ(dispatcher.GetPendingCount(), 0);
    EXPECT_EQ(other.GetPendingCount(), 0);
    dispatcher.ExecutePendingEvents();
    other.ExecutePendingEvents();
    EXPECT_TRUE(calls.empty());
}

TEST(YShortcutEvent, RemovingATargetDeletesItsOwnedValues)
{
    std::vector<std::string> calls;
    Handler leaving(calls, "leaving"), staying(calls, "staying");
    int alive = 0;
    // Dispatcher and handlers are declared outside the block, so they outlive the event and can be
    // asked afterwards what it left behind.
    YEventDispatcher dispatcher;
    {
        YShortcutEvent event;
        event.Subscribe(&leaving, &Handler::OnKey, {KeyS, 0}, YAttachedValue::Owning(new Counted(alive)));
        event.Subscribe(&staying, &Handler::OnKey, {KeyS, 0}, YAttachedValue::Owning(new Counted(alive)));
        event.Subscribe(&leaving, &Handler::OnKey, {'T', 0}, YAttachedValue::Owning(new Counted(alive)));
        EXPECT_EQ(alive, 3);
        // Two shortcuts of one handler count as a single event on the subscriber's side.
        EXPECT_EQ(leaving.GetEventCount(), 1);

        // Removes both entries of this handler under different keys, so the living values drop
        // from 3 to 1.
        event.RemoveSubscriber(&leaving);
        EXPECT_EQ(event.GetEntryCount(), 1);
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(leaving.GetEventCount(), 0);

        Post(event, dispatcher, Press(KeyS, 0));
    }
    // The event went with a record pending: its owned value and its listing go too.
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(staying.GetEventCount(), 0);
    EXPECT_EQ(dispatcher.GetPendingCount(), 0);
}

TEST(YShortcutEvent, ADestroyedSubscriberLeavesTheTable)
{
    std::vector<std::string> calls;
    YEventDispatcher dispatcher;
    YShortcutEvent event;
    {
        // Destroyed at the end of the block with its press still queued; its destruction alone
        // must take it out of the event's table.
        Handler gone(calls);
        event.Subscribe(&gone, &Handler::OnKey, {KeyS, 0});
        Post(event, dispatcher, Press(KeyS, 0));
    }
    EXPECT_EQ(event.GetEntryCount(), 0);
    // Running the dispatcher now must not reach the destroyed handler through the press posted
    // earlier.
    dispatcher.ExecutePendingEvents();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Post(event, dispatcher, Press(KeyS, 0)));
}
