/*
 * Checks that requests made on a YDeferredPost before a dispatcher run become one call of its
 * function with its context. Recorded appends its number to a log that several records share, so
 * the log shows how often and in which order they were delivered. The threaded test counts in
 * atomics instead, because there the order is not fixed.
 */
#include "core/YDeferredPost.h"
#include "core/YEventDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// A record that appends its number to a shared log when delivered.
struct Recorded
{
    Recorded(int number, std::vector<int>& log) : Number(number), Log(log) {}
    static void Deliver(void* context)
    {
        auto* self = static_cast<Recorded*>(context);
        self->Log.push_back(self->Number);
    }
    int Number;
    std::vector<int>& Log;
    // The context is the record's own address, so a record must not move while listed. Declared
    // last, the post is destroyed first and withdraws its request while Number and Log still
    // exist.
    YDeferredPost Post{&Deliver, this};
};
} // namespace

TEST(YDeferredPost, RequestsBeforeTheRunAreOneDeliveryInRequestOrder)
{
    YEventDispatcher dispatcher;
    std::vector<int> log;
    Recorded first(1, log), second(2, log), third(3, log);
    second.Post.Request(dispatcher);
    first.Post.Request(dispatcher);
    // A repeated request keeps the place of the first one, so the log reads 2, 1, 3 and not 1, 2,
    // 3.
    second.Post.Request(dispatcher);
    third.Post.Request(dispatcher);
    EXPECT_TRUE(second.Post.IsRequested());
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(log, (std::vector<int>{2, 1, 3}));
    EXPECT_FALSE(second.Post.IsRequested());
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(log.size(), 3u);
    first.Post.Request(dispatcher); // listed again after its delivery
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(log, (std::vector<int>{2, 1, 3, 1}));
}

TEST(YDeferredPost, DestructionWithdrawsAListedRequest)
{
    YEventDispatcher dispatcher;
    std::vector<int> log;
    Recorded kept(1, log);
    auto gone = std::make_unique<Recorded>(2, log);
    Recorded last(3, log);
    kept.Post.Request(dispatcher);
    gone->Post.Request(dispatcher);
    last.Post.Request(dispatcher);
    // The withdrawn entry stands between two others, which must still be delivered in their order.
    gone.reset();
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
}

TEST(YDeferredPost, ConcurrentRequestsAreDeliveredWhileTheDispatcherRuns)
{
    YEventDispatcher dispatcher;
    constexpr int kRecords = 8;
    // Declared before the posts and the threads, so the counters outlive everything that points to
    // them.
    std::atomic<int> deliveries[kRecords] = {};
    struct Counted
    {
        static void Deliver(void* context) { static_cast<std::atomic<int>*>(context)->fetch_add(1); }
    };
    std::vector<std::unique_ptr<YDeferredPost>> posts;
    for (int i = 0; i < kRecords; ++i)
        posts.push_back(std::make_unique<YDeferredPost>(&Counted::Deliver, &deliveries[i]));
    std::atomic<bool> stop{false};
    std::thread running([&] {
        while (!stop.load())
            dispatcher.ExecutePendingEvents();
    });
    std::vector<std::thread> requesting;
    for (int t = 0; t < 4; ++t)
        requesting.emplace_back([&] {
            // Four threads with 2000 rounds over 8 posts make 4 * 2000 / 8 = 1000 requests for
            // each post, the upper bound checked below.
            for (int round = 0; round < 2000; ++round)
                posts[round % kRecords]->Request(dispatcher);
        });
    for (std::thread& thread : requesting)
        thread.join();
    stop = true;
    running.join();
    // A request can arrive after the running thread's last pass; this run delivers it, so no post
    // is still requested at the checks.
    dispatcher.ExecutePendingEvents();
    for (int i = 0; i < kRecords; ++i)
    {
        EXPECT_GE(deliveries[i].load(), 1) << i;
        EXPECT_LE(deliveries[i].load(), 1000) << i; // never more than requested
        EXPECT_FALSE(posts[i]->IsRequested()) << i;
    }
}
