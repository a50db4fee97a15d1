/*
 * Checks SubscribeRelay, which hands the arguments of one event to another, and
 * YEventPendingArray, a growing list of arguments. A relayed argument keeps its manner of
 * delivery: a posted one is posted again to the same dispatcher, and an immediate one goes
 * straight through. Receiver stores the value and the dispatcher of each delivery to tell the two
 * apart. The array tests number their records, so a record that moved is recognised by its value.
 */
#include "core/YEventDispatcher.h"
#include "core/YEventPendingArray.h"
#include "core/YEventRelay.h"
#include "core/YException.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct ValueArgs : YEventArgs
{
    int Value = 0;
};

struct Receiver : YEventSubscriber
{
    std::vector<int> Values;
    // A posted argument carries its dispatcher and an immediate one carries null, so this shows
    // which way a value came.
    std::vector<YEventDispatcher*> Dispatchers;
    void OnValue(ValueArgs& args)
    {
        Values.push_back(args.Value);
        Dispatchers.push_back(args.Dispatcher);
    }
};

// Records hold 0 to count - 1 in order. After the first is removed, index i must therefore hold i
// + 1.
YEventPendingArray<ValueArgs> Filled(int count)
{
    YEventPendingArray<ValueArgs> array;
    for (int i = 0; i < count; ++i)
    {
        ValueArgs args;
        args.Value = i;
        array.Add(args);
    }
    return array;
}
} // namespace

TEST(YEventRelay, PostedArgumentsStayPostedAndImmediateOnesArriveAtOnce)
{
    YEventDispatcher dispatcher;
    YEvent<ValueArgs> inner, outer;
    Receiver receiver;
    outer.Subscribe(&receiver, &Receiver::OnValue);
    SubscribeRelay(inner, outer);

    ValueArgs posted;
    posted.Value = 1;
    ASSERT_TRUE(inner.Post(&dispatcher, posted));
    dispatcher.ExecutePendingEvents(); // the inner event's subscriber re-posts it
    EXPECT_TRUE(receiver.Values.empty());
    // The value now waits in the outer event, so a relayed post needs one dispatcher run per event
    // to arrive.
    EXPECT_EQ(outer.GetPendingCount(), 1);
    dispatcher.ExecutePendingEvents();
    EXPECT_EQ(receiver.Values, std::vector<int>{1});
    EXPECT_EQ(receiver.Dispatchers, std::vector<YEventDispatcher*>{&dispatcher});

    ValueArgs immediate;
    immediate.Value = 2;
    // The relay must not post here: the value arrives within the call and the dispatcher stays
    // empty.
    inner.ExecuteImmediately(immediate);
    EXPECT_EQ(receiver.Values, (std::vector<int>{1, 2}));
    EXPECT_EQ(receiver.Dispatchers.back(), nullptr);
    EXPECT_EQ(dispatcher.GetPendingCount(), 0);
}

TEST(YEventRelay, DestroyingTheTargetEndsTheRelay)
{
    YEvent<ValueArgs> inner;
    auto outer = std::make_unique<YEvent<ValueArgs>>();
    SubscribeRelay(inner, *outer);
    EXPECT_EQ(inner.GetHandlerCount(), 1);
    // The relay is a handler of the inner event that points to the outer one, so it has to go when
    // the outer event does.
    outer.reset();
    EXPECT_EQ(inner.GetHandlerCount(), 0);
    ValueArgs args;
    EXPECT_FALSE(inner.ExecuteImmediately(args));
}

TEST(YEventPendingArray, RemovalMovesLaterRecordsDownAndShrinksOnlyWhenAsked)
{
    struct Case
    {
        int count;
        bool shrink;
        int capacityBefore;
        int capacityAfter;
    };
    // With shrink the capacity becomes the count up to 2, else the next power of two.
    const Case cases[] = {
        {1, true, 1, 0},   {2, true, 2, 1},   {3, true, 4, 2},   {5, true, 8, 4},
        {6, true, 8, 8},   {9, true, 16, 8},  {9, false, 16, 16}, {2, false, 2, 2},
    };
    for (const Case& c : cases)
    {
        YEventPendingArray<ValueArgs> array = Filled(c.count);
        ASSERT_EQ(array.GetCapacity(), c.capacityBefore) << c.count;
        array.RemoveAt(0, c.shrink);
        EXPECT_EQ(array.GetCount(), c.count - 1) << c.count;
        EXPECT_EQ(array.GetCapacity(), c.capacityAfter) << c.count << " " << c.shrink;
        for (int i = 0; i < array.GetCount(); ++i)
            EXPECT_EQ(array[i].Value, i + 1) << c.count;
    }

    // No record lives inline: the one left keeps a heap block of its own size.
    YEventPendingArray<ValueArgs> two = Filled(2);
    two.RemoveAt(1, true);
    EXPECT_FALSE(two.UsesInlineRoom());
    EXPECT_EQ(two.GetCapacity(), 1);
    EXPECT_EQ(two[0].Value, 0);
}

TEST(YEventPendingArray, IndicesOutsideTheCountThrow)
{
    YEventPendingArray<ValueArgs> array = Filled(1);
    // Index 1 equals the count and is the first one past the end.
    for (int index : {1, -1})
    {
        try
        {
            array.RemoveAt(index, true);
            ADD_FAILURE() << index;
        }
        catch (const YException& exception)
        {
            EXPECT_EQ(exception.GetMessage(), "Index out of range.");
            EXPECT_EQ(exception.GetCode(), 0);
        }
    }
    array.RemoveAt(0, false);
    EXPECT_TRUE(array.IsEmpty());
    // The kept capacity does not make index 0 valid: the limit is the count, which is now 0.
    EXPECT_THROW(array.RemoveAt(0, false), YException);
}
