/*
 * Checks YEvent together with the dispatcher that carries its posted arguments. Subscribing links
 * event and subscriber in both directions; Post stores an argument in the event and lists it in a
 * dispatcher, whose next run calls the handlers, while ExecuteImmediately calls them at once. The
 * first tests cover order, failing handlers and the destruction of event, subscriber or
 * dispatcher, after which the counts on the other sides must agree. The YEventContention tests do
 * the same with several threads, using latches, flags and counters to fix or observe the timing.
 */
#include "core/YEvent.h"
#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "support/AllocationCounter.h"
#include "support/LockWaitCounter.h"
#include "support/SpawnedProcess.h"
#include "support/SystemExceptionRecorder.h"
#include "support/YTestThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct NumberArgs : YEventArgs
{
    int Value = 0;
};
using NumberEvent = YEvent<NumberArgs>;

struct Listener : YEventSubscriber
{
    std::vector<int> Values;
    // Null for an immediate execution, otherwise the dispatcher that the argument was posted to.
    std::vector<YEventDispatcher*> Dispatchers;
    std::function<void(NumberArgs&)> Action;

    void OnNumber(NumberArgs& args)
    {
        Values.push_back(args.Value);
        Dispatchers.push_back(args.Dispatcher);
        // Action comes after the recording and is the last step, because a test may use it to
        // destroy this listener.
        if (Action)
            Action(args);
    }
    // Stores the negated value, so the log shows which of the two methods ran. The int result
    // shows that a handler need not return void.
    int OnNumberToo(NumberArgs& args)
    {
        Values.push_back(-args.Value);
        return 0;
    }
    // The two throwing handlers differ in type because a YException is logged with its message and
    // another exception without.
    void Throw(NumberArgs&) { throw YException(YString("handler failed")); }
    void ThrowOther(NumberArgs&) { throw std::runtime_error("boom"); }
};

bool Post(NumberEvent& event, YEventDispatcher& dispatcher, int value)
{
    NumberArgs args;
    args.Value = value;
    return event.Post(&dispatcher, args);
}

} // namespace

TEST(YEvent, PostsAreDeliveredAtTheNextRunOldestFirst)
{
    YEventDispatcher dispatcher;
    NumberEvent event;
    Listener listener;
    event.Subscribe(&listener, &Listener::OnNumber);
    for (int value : {1, 2, 3})
        EXPECT_TRUE(Post(event, dispatcher, value));
    // Posting alone must not call a handler, not even on the posting thread.
    EXPECT_TRUE(listener.Values.empty());
    EXPECT_EQ(dispatcher.GetPendingCount(), 3);

    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(listener.Values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(listener.Dispatchers, (std::vector<YEventDispatcher*>(3, &dispatcher)));
    EXPECT_EQ(dispatcher.GetPendingCount(), 0);
    EXPECT_EQ(event.GetPendingCount(), 0);

    NumberArgs immediate;
    immediate.Value = 4;
    EXPECT_TRUE(event.ExecuteImmediately(immediate));
    EXPECT_EQ(listener.Dispatchers.back(), nullptr);
}

TEST(YEvent, PostWithoutHandlersIsDropped)
{
    YEventDispatcher dispatcher;
    NumberEvent event;
    // With no handler the argument is refused, not kept for later: the subscriber added next must
    // not receive it.
    EXPECT_FALSE(Post(event, dispatcher, 1));
    Listener listener;
    event.Subscribe(&listener, &Listener::OnNumber);
    dispatcher.ExecutePendingEvents();
    EXPECT_TRUE(listener.Values.empty());
    // The event has a handler by now, so the false result comes from the missing dispatcher.
    EXPECT_FALSE(event.Post(nullptr, *std::make_unique<NumberArgs>()));
}

TEST(YEvent, CancelPendingDeliversNothing)
{
    YEventDispatcher dispatcher;
    NumberEvent event, other;
    Listener listener;
    event.Subscribe(&listener, &Listener::OnNumber);
    other.Subscribe(&listener, &Listener::OnNumber);
    Post(event, dispatcher, 1);
    Post(other, dispatcher, 7);
    Post(event, dispatcher, 2);
    // Values 1 and 2 leave both the event and the dispatcher's list. The 7 posted between them
    // belongs to the other event and must stay.
    event.CancelPending();
    EXPECT_EQ(dispatcher.GetPendingCount(), 1);
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(listener.Values, std::vector<int>{7});
}

TEST(YEvent, PostDuringARunWaitsForTheNextRun)
{
    YEventDispatcher dispatcher;
    NumberEvent event;
    Listener listener;
    // Each delivery posts the next value up to 3. If a run also took what was posted during it,
    // the first run would deliver 1, 2 and 3 at once, and a handler that keeps posting could hold
    // it forever. The fourth run shows that nothing is left.
    listener.Action = [&](NumberArgs& args) {
        if (args.Value < 3)
            Post(event, dispatcher, args.Value + 1);
    };
    event.Subscribe(&listener, &Listener::OnNumber);
    Post(event, dispatcher, 1);
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(listener.Values, std::vector<int>{1});
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(listener.Values, (std::vector<int>{1, 2}));
    dispatcher.ExecutePendingEvents();
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(listener.Values, (std::vector<int>{1, 2, 3}));
}

TEST(YEvent, FailingHandlersDoNotStopTheOthers)
{
    SystemExceptionRecorder recorder;
    YEventDispatcher dispatcher;
    NumberEvent event;
    Listener failing, working;
    event.Subscribe(&failing, &Listener::Throw);
    event.Subscribe(&failing, &Listener::ThrowOther);
    NumberArgs args;
    args.Value = 5;
    // The result tells whether at least one handler returned normally. Both throw here, so it is
    // false; with the working listener added it becomes true although the same two still fail.
    EXPECT_FALSE(event.ExecuteImmediately(args)); // no call returned
    event.Subscribe(&working, &Listener::OnNumber);
    EXPECT_TRUE(event.ExecuteImmediately(args));
    EXPECT_EQ(working.Values, std::vector<int>{5});

    Post(event, dispatcher, 6);
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(working.Values, (std::vector<int>{5, 6}));
    // Two failing handlers in three deliveries give six lines. The last pair names
    // ExecutePendingEvent, because that delivery came through the dispatcher.
    EXPECT_EQ(recorder.GetTexts(), (std::vector<std::string>{"YEvent::ExecuteImmediately: handler failed",
                                                  "SYSTEM EXCEPTION! YEvent::ExecuteImmediately",
                                                  "YEvent::ExecuteImmediately: handler failed",
                                                  "SYSTEM EXCEPTION! YEvent::ExecuteImmediately",
                                                  "YEvent::ExecutePendingEvent: handler failed",
                                                  "SYSTEM EXCEPTION! YEvent::ExecutePendingEvent"}));
}

TEST(YEvent, SubscribeUniqueKeepsOneSubscriptionPerTargetAndMethod)
{
    NumberEvent event;
    Listener listener, second;
    event.SubscribeUnique(&listener, &Listener::OnNumber);
    event.SubscribeUnique(&listener, &Listener::OnNumber);
    event.SubscribeUnique(&listener, &Listener::OnNumberToo); // another method
    event.SubscribeUnique(&second, &Listener::OnNumber);      // another target
    EXPECT_EQ(event.GetHandlerCount(), 3);
    // Plain Subscribe does not look for duplicates, so OnNumber now stands first and last for this
    // listener and the values come out as 2, -2, 2.
    event.Subscribe(&listener, &Listener::OnNumber);
    NumberArgs args;
    args.Value = 2;
    event.ExecuteImmediately(args);
    EXPECT_EQ(listener.Values, (std::vector<int>{2, -2, 2}));
    EXPECT_EQ(listener.GetEventCount(), 1); // listed once however often subscribed
}

// The handler list grows by publishing larger ones (room for one, then doubling) and
// shrinks when subscribers leave: at every size the handlers run in subscription order,
// and a subscriber in several events lists each of them once.
TEST(YEvent, HandlersRunInOrderWhileTheListGrowsAndShrinks)
{
    // The counts lie on and just above the sizes at which the list grows: room for 2 is full at 2
    // and exceeded at 3, room for 8 is full at 8 and exceeded at 9.
    for (const int count : {1, 2, 3, 5, 8, 9})
    {
        NumberEvent event, other;
        const auto listeners = std::make_unique<Listener[]>(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            event.Subscribe(&listeners[size_t(i)], &Listener::OnNumber);
            other.Subscribe(&listeners[size_t(i)], &Listener::OnNumberToo);
        }
        // Removes the even positions, so the odd ones remain: of 5 listeners 1 and 3 are kept,
        // which is 5 / 2 = 2. The other event keeps them all and shows that removal from one event
        // leaves the second link intact.
        for (int i = 0; i < count; i += 2)
            event.RemoveSubscriber(&listeners[size_t(i)]);
        NumberArgs args;
        args.Value = 7;
        event.ExecuteImmediately(args);
        other.ExecuteImmediately(args);
        for (int i = 0; i < count; ++i)
        {
            const bool kept = i % 2 == 1;
            EXPECT_EQ(listeners[size_t(i)].Values, kept ? (std::vector<int>{7, -7}) : (std::vector<int>{-7}))
                << count << " " << i;
            EXPECT_EQ(listeners[size_t(i)].GetEventCount(), kept ? 2 : 1) << count << " " << i;
        }
        EXPECT_EQ(event.GetHandlerCount(), count / 2);
        EXPECT_EQ(other.GetHandlerCount(), count);
    }
}

TEST(YEvent, DestroyedSubscriberLeavesEveryEvent)
{
    YEventDispatcher dispatcher;
    NumberEvent first, second;
    Listener stays;
    auto leaves = std::make_unique<Listener>();
    first.Subscribe(leaves.get(), &Listener::OnNumber);
    second.Subscribe(leaves.get(), &Listener::OnNumber);
    second.Subscribe(&stays, &Listener::OnNumber);
    EXPECT_EQ(leaves->GetEventCount(), 2);
    // Posted while both are subscribed. The argument must outlive the departure of one of them and
    // reach the one that stays.
    Post(second, dispatcher, 1);
    leaves.reset();
    EXPECT_EQ(first.GetHandlerCount(), 0);
    EXPECT_EQ(second.GetHandlerCount(), 1);
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(stays.Values, std::vector<int>{1});

    // Removing a target without handlers tells it nothing.
    first.RemoveSubscriber(&stays);
    EXPECT_EQ(stays.GetEventCount(), 1);
    second.RemoveSubscriber(&stays);
    EXPECT_EQ(stays.GetEventCount(), 0);
}

TEST(YEvent, DestroyedEventLeavesDispatcherAndSubscribers)
{
    YEventDispatcher dispatcher;
    Listener listener;
    auto event = std::make_unique<NumberEvent>();
    event->Subscribe(&listener, &Listener::OnNumber);
    Post(*event, dispatcher, 1);
    Post(*event, dispatcher, 2);
    // The event goes with two arguments still listed. If the dispatcher or the listener kept its
    // link, the next run or the listener's destructor would reach into freed memory.
    event.reset();
    EXPECT_EQ(dispatcher.GetPendingCount(), 0);
    EXPECT_EQ(listener.GetEventCount(), 0);
    dispatcher.ExecutePendingEvents();
    EXPECT_TRUE(listener.Values.empty());
}

TEST(YEvent, AnArgumentDeliveredDirectlyLeavesItsDispatcher)
{
    YEventDispatcher dispatcher;
    Listener listener;
    auto event = std::make_unique<NumberEvent>();
    event->Subscribe(&listener, &Listener::OnNumber);
    Post(*event, dispatcher, 1);
    Post(*event, dispatcher, 2);
    // Takes the oldest argument without the dispatcher's help, so the event itself has to remove
    // the matching entry from the dispatcher's list.
    event->ExecutePendingEvent();
    EXPECT_EQ(listener.Values, std::vector<int>{1});
    EXPECT_EQ(dispatcher.GetPendingCount(), 1); // the second stays listed
    event->ExecutePendingEvent();
    EXPECT_EQ(dispatcher.GetPendingCount(), 0);
    Post(*event, dispatcher, 3);
    event->ExecutePendingEvent();
    event.reset(); // nothing of it may stay listed
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(listener.Values, (std::vector<int>{1, 2, 3}));
}

TEST(YEvent, DestroyedDispatcherDropsItsPendingArguments)
{
    NumberEvent event;
    Listener listener;
    event.Subscribe(&listener, &Listener::OnNumber);
    YEventDispatcher kept;
    {
        // Destroyed at the end of the block while one of its arguments is still pending in the
        // event. Only that one may go; the argument posted to the other dispatcher is delivered
        // later.
        YEventDispatcher dropped;
        Post(event, dropped, 1);
        Post(event, kept, 2);
        EXPECT_EQ(event.GetPendingCount(), 2);
    }
    EXPECT_EQ(event.GetPendingCount(), 1);
    kept.ExecutePendingEvents();
    EXPECT_EQ(listener.Values, std::vector<int>{2});
}

TEST(YEvent, HandlerMayDestroyItsOwnEventOrItself)
{
    YEventDispatcher dispatcher;
    auto event = std::make_unique<NumberEvent>();
    Listener destroyer, after;
    // Destroys the event from within its own first handler. The handlers still to come and the
    // second posted argument belong to the event, so neither may run afterwards.
    destroyer.Action = [&](NumberArgs&) { event.reset(); };
    event->Subscribe(&destroyer, &Listener::OnNumber);
    event->Subscribe(&after, &Listener::OnNumber);
    Post(*event, dispatcher, 1);
    Post(*event, dispatcher, 2);
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(destroyer.Values, std::vector<int>{1});
    EXPECT_TRUE(after.Values.empty()); // the event was gone before its turn

    NumberEvent kept;
    auto self = std::make_unique<Listener>();
    // Here the subscriber goes and the event stays: its own subscription disappears and the one
    // behind it remains.
    self->Action = [&](NumberArgs&) { self.reset(); };
    kept.Subscribe(self.get(), &Listener::OnNumber);
    kept.Subscribe(&after, &Listener::OnNumber);
    NumberArgs args;
    args.Value = 3;
    // The handler returned normally, so the execution counts as delivered even though its
    // subscriber no longer exists.
    EXPECT_TRUE(kept.ExecuteImmediately(args));
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(kept.GetHandlerCount(), 1);
}

TEST(YEventDispatcher, ListMovesToHeapWithThe33rdListing)
{
    YEventDispatcher dispatcher;
    NumberEvent event;
    Listener listener;
    event.Subscribe(&listener, &Listener::OnNumber);
    // 32 entries fill the dispatcher's inline room exactly; one more makes it move the list to the
    // heap.
    for (int i = 0; i < 32; ++i)
        Post(event, dispatcher, i);
    EXPECT_TRUE(dispatcher.UsesInlineStorage());
    Post(event, dispatcher, 32);
    EXPECT_FALSE(dispatcher.UsesInlineStorage());
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(listener.Values.size(), 33u);
    // The entry that caused the move is delivered last, and the size of 33 shows that none of the
    // earlier ones was lost in it.
    EXPECT_EQ(listener.Values.back(), 32);
}

TEST(YEventDispatcher, GlobalDispatcherIsOneObject)
{
    EXPECT_EQ(&GlobalEventDispatcher(), &GlobalEventDispatcher());
}

// Several threads post while one thread runs the dispatcher: every post is delivered
// exactly once, in each poster's order.
TEST(YEventContention, ConcurrentPostsAreAllDeliveredInOrder)
{
    constexpr int kPosters = 6;
    constexpr int kPosts = 500;
    YEventDispatcher dispatcher;
    NumberEvent event;
    // A plain vector is enough here, because the handlers run on the thread that calls
    // ExecutePendingEvents and the posters do not touch the listener.
    Listener listener;
    event.Subscribe(&listener, &Listener::OnNumber);
    std::atomic<int> postersDone{0};
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p)
    {
        // The index is captured by value, since the loop changes p while the threads are running.
        // The posted number holds both poster and position: 1003 is post 3 of poster 2.
        posters.emplace_back([&, p] {
            for (int i = 0; i < kPosts; ++i)
                Post(event, dispatcher, p * kPosts + i);
            postersDone.fetch_add(1);
        });
    }
    while (postersDone.load() < kPosters)
        dispatcher.ExecutePendingEvents();
    for (std::thread& poster : posters)
        poster.join();
    // Posts made after the loop's last run are still waiting; with the posters joined, this run
    // takes the rest.
    dispatcher.ExecutePendingEvents();

    ASSERT_EQ(listener.Values.size(), size_t(kPosters * kPosts));
    // Starts at -1 so that post 0 counts as later than nothing. A strict rise within each poster,
    // together with the exact total, rules out both duplicates and losses.
    std::vector<int> last(kPosters, -1);
    for (int value : listener.Values)
    {
        const int poster = value / kPosts;
        EXPECT_GT(value % kPosts, last[poster]);
        last[poster] = value % kPosts;
    }
}

// Subscribers come and go on several threads while the event is executed and dispatched
// on others; no handler may run on a destroyed subscriber.
TEST(YEventContention, SubscribersComeAndGoDuringDelivery)
{
    struct Counter : YEventSubscriber
    {
        // Atomic because handlers run on the delivering thread while another thread may be in the
        // destructor.
        std::atomic<int> Calls{0};
        std::atomic<bool> Alive{true};
        std::atomic<int>* Violations = nullptr;
        void OnNumber(NumberArgs&)
        {
            if (!Alive.load())
                Violations->fetch_add(1);
            Calls.fetch_add(1);
        }
        ~Counter() override
        {
            // Has to come first: it waits for a handler that is still running and prevents further
            // calls. Left to the base class destructor it would come too late, after the members
            // that the handler uses are gone.
            RemoveFromAllEvents();
            Alive.store(false);
        }
    };
    YEventDispatcher dispatcher;
    NumberEvent event;
    std::atomic<int> violations{0};
    std::atomic<bool> stop{false};
    Counter permanent;
    permanent.Violations = &violations;
    event.Subscribe(&permanent, &Counter::OnNumber);

    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
    {
        threads.emplace_back([&] {
            for (int round = 0; round < 300; ++round)
            {
                auto counter = std::make_unique<Counter>();
                counter->Violations = &violations;
                event.Subscribe(counter.get(), &Counter::OnNumber);
                // Every third subscriber is removed explicitly and then destroyed, so its
                // destructor must cope with having no subscription left.
                if (round % 3 == 0)
                    event.RemoveSubscriber(counter.get());
            }
        });
    }
    threads.emplace_back([&] {
        // Runs at least 100 rounds and goes on until the subscribing threads have ended, so
        // deliveries cover their whole lifetime.
        for (int round = 0; round < 100 || !stop.load(); ++round)
        {
            NumberArgs args;
            event.ExecuteImmediately(args);
            Post(event, dispatcher, 1);
            dispatcher.ExecutePendingEvents();
        }
    });
    // Joins the three subscribing threads first; the delivering one is stopped only after them,
    // since it would not end without the flag.
    for (int t = 0; t < 3; ++t)
        threads[t].join();
    stop.store(true);
    threads[3].join();
    dispatcher.ExecutePendingEvents();

    EXPECT_EQ(violations.load(), 0);
    // The short-lived counters have all left, so one handler remains, that of the permanent
    // subscriber.
    EXPECT_EQ(event.GetHandlerCount(), 1);
    EXPECT_GT(permanent.Calls.load(), 0);
}

// A subscriber destroyed on one thread while its handler runs on another: the
// destruction waits until the handler has returned.
TEST(YEventContention, DestructionWaitsForARunningHandler)
{
    struct Slow : YEventSubscriber
    {
        std::latch* Entered = nullptr;
        std::atomic<bool>* Returned = nullptr;
        void OnNumber(NumberArgs&)
        {
            Entered->count_down();
            // Holds the handler open after it has reported its start, so a destructor that failed
            // to wait would return well before Returned is set.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            Returned->store(true);
        }
        ~Slow() override { RemoveFromAllEvents(); }
    };
    NumberEvent event;
    std::latch entered(1);
    std::atomic<bool> returned{false};
    auto slow = std::make_unique<Slow>();
    slow->Entered = &entered;
    slow->Returned = &returned;
    event.Subscribe(slow.get(), &Slow::OnNumber);
    std::thread deliverer([&] {
        NumberArgs args;
        event.ExecuteImmediately(args);
    });
    // Destruction must begin with the handler already inside; started earlier, it could simply
    // remove the subscription and prove nothing.
    entered.wait();
    slow.reset();
    // Read before the join, because once the delivering thread has ended the flag would be true
    // whether or not the destructor waited.
    EXPECT_TRUE(returned.load());
    deliverer.join();

    // The same for an event destroyed while another thread delivers it.
    auto owned = std::make_unique<NumberEvent>();
    // A std::latch cannot be reset, so the second half needs its own, and the flag has to go back
    // to false.
    std::latch enteredToo(1);
    returned.store(false);
    Slow second;
    second.Entered = &enteredToo;
    second.Returned = &returned;
    owned->Subscribe(&second, &Slow::OnNumber);
    YEventDispatcher dispatcher;
    Post(*owned, dispatcher, 1);
    // This delivery goes through the dispatcher, so the wait is checked for posted arguments as
    // well as for immediate ones.
    std::thread runner([&] { dispatcher.ExecutePendingEvents(); });
    enteredToo.wait();
    owned.reset();
    EXPECT_TRUE(returned.load());
    runner.join();
}

// The audio thread runs parameters' handlers at once while other threads subscribe, post
// and dispatch: an immediate execution never waits for the event lock, neither before
// the first handler nor between two, and takes no other lock another thread holds.
TEST(YEventContention, ImmediateExecutionNeverWaitsForTheEventLock)
{
    NumberEvent event;
    Listener first, second;
    event.Subscribe(&first, &Listener::OnNumber);
    event.Subscribe(&second, &Listener::OnNumber);
    std::atomic<bool> inFirst{false}, goOn{false};
    // Stops the delivery inside the first handler until goOn is set, so the step from the first
    // handler to the second also happens while the lock is held.
    first.Action = [&](NumberArgs&) {
        inFirst.store(true);
        while (!goOn.load())
            std::this_thread::yield();
    };
    // Taken before the delivery starts and kept until it has finished or run out of time, so an
    // execution that needed this lock would get stuck.
    LockHeldElsewhere eventLock(YGlobalLock::GetEventLock());
    int64_t waits = 0;
    auto delivery = std::async(std::launch::async, [&] {
        const LockWaitCounter counter;
        NumberArgs args;
        args.Value = 7;
        const bool delivered = event.ExecuteImmediately(args);
        // Written before the task returns, so the test may read it without a lock once get() has
        // returned.
        waits = counter.GetWaits();
        return delivered;
    });
    // The other thread takes the lock between the two handlers as well.
    const bool firstRan = [&] {
        // Waits at most 5000 steps of a millisecond, so an execution that blocks gives a failed
        // check and not a hanging test.
        for (int32_t i = 0; i < 5000 && !inFirst.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return inFirst.load();
    }();
    // Set even when the first handler has not run yet, because it would otherwise spin forever
    // once it does.
    goOn.store(true);
    const bool finished = delivery.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Must come before get(): if the delivery is stuck on the lock, get() would wait for it while
    // this thread keeps the lock from being released.
    eventLock.Release();
    EXPECT_TRUE(firstRan) << "the first handler waited for the lock";
    EXPECT_TRUE(finished) << "the second handler waited for the lock";
    EXPECT_TRUE(delivery.get());
    EXPECT_EQ(first.Values, std::vector<int>{7});
    EXPECT_EQ(second.Values, std::vector<int>{7});
    EXPECT_EQ(waits, 0);
}

// A thread's first delivery sets up what the thread's deliveries use without the heap,
// even as the first delivery of the whole process: that thread may be a host's audio
// thread. Checked in a fresh run of this program, where nothing has delivered yet.
TEST(YEventContention, TheFirstDeliveryOfAFreshProcessAllocatesNothing)
{
    const std::string self = "YEventContention.TheFirstDeliveryOfAFreshProcessAllocatesNothing";
    // The same test serves as parent and child. Without the variable it starts this program again
    // with only itself selected and judges the result; with it, the code below the return
    // statement runs.
    if (!std::getenv("YLIB_TEST_FIRST_DELIVERY"))
    {
        // On Linux /proc/self/exe leads to the running program, so the child is the same build
        // wherever it is stored.
        SpawnedProcess program({"/proc/self/exe", "--gtest_filter=" + self},
                               EnvironmentWith({{"YLIB_TEST_FIRST_DELIVERY", "1"}}));
        ASSERT_TRUE(program.IsStarted());
        EXPECT_EQ(program.WaitForExit(60000), 0) << program.GetOutput();
        // An exit code of 0 is not enough, since a filter that matches no test can also end that
        // way. The output has to report one passed test.
        EXPECT_NE(program.GetOutput().find("[  PASSED  ] 1 test"), std::string::npos) << program.GetOutput();
        return;
    }
    NumberEvent event;
    Listener listener;
    // The listener's own push_back calls would allocate and spoil the count, so room for the
    // single delivery is set aside on this thread.
    listener.Values.reserve(1);
    listener.Dispatchers.reserve(1);
    event.Subscribe(&listener, &Listener::OnNumber);
    // Starts at a value that fails the check, so a delivery thread that did not get as far as
    // counting is noticed.
    int64_t allocations = -1;
    std::thread audio([&] {
        // Counted inside the new thread and for that thread alone, so the cost of creating the
        // thread and the allocations of others stay out of the difference.
        const int64_t before = CountedAllocatorCallsOfThisThread();
        NumberArgs args;
        args.Value = 3;
        event.ExecuteImmediately(args);
        allocations = CountedAllocatorCallsOfThisThread() - before;
    });
    audio.join();
    EXPECT_EQ(listener.Values, std::vector<int>{3});
    EXPECT_EQ(allocations, 0);
}
