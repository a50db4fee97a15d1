#include "controls/YOrderRecord.h"

#include "core/YException.h"
#include "core/YLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace
{
std::vector<int32_t> OrderOf(const YOrderRecord& record)
{
    std::vector<int32_t> order;
    for (int32_t p = 0; p < record.GetCount(); ++p)
        order.push_back(record.GetItem(p));
    return order;
}

YOrderRecord WithIndex(int32_t count, int32_t index)
{
    YOrderRecord record;
    record.SetItemCount(count);
    record.SetIndex(index);
    record.DecodeOrder();
    return record;
}

int32_t Factorial(int32_t n)
{
    int32_t f = 1;
    for (int32_t i = 2; i <= n; ++i)
        f *= i;
    return f;
}

// A lock that counts how often it is held, and whether it is held now.
class CountingLock : public YLock
{
public:
    bool Lock(bool /*wait*/, bool /*exclusive*/, bool /*spin*/) override
    {
        ++depth;
        ++acquired;
        return true;
    }
    void Unlock(bool /*exclusive*/) override { --depth; }

    int32_t depth = 0;
    int32_t acquired = 0;
};
} // namespace

TEST(YOrderRecord, ThreeItemsDecodeTheSixOrdersAndEncodeBack)
{
    const std::vector<std::vector<int32_t>> orders{{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {0, 2, 1}, {1, 2, 0}, {2, 1, 0}};
    for (int32_t index = 0; index < int32_t(orders.size()); ++index)
    {
        YOrderRecord record = WithIndex(3, index);
        EXPECT_EQ(OrderOf(record), orders[size_t(index)]) << index;
        record.SetIndex(0);
        record.EncodeOrder();
        EXPECT_EQ(record.GetIndex(), index);
    }
}

TEST(YOrderRecord, EveryIndexOfSmallCountsIsAPermutationThatEncodesBack)
{
    for (int32_t count = 1; count <= 7; ++count)
    {
        std::vector<std::vector<int32_t>> seen;
        for (int32_t index = 0; index < Factorial(count); ++index)
        {
            YOrderRecord record = WithIndex(count, index);
            std::vector<int32_t> order = OrderOf(record);
            seen.push_back(order);
            std::sort(order.begin(), order.end());
            std::vector<int32_t> identity(size_t(count), 0);
            std::iota(identity.begin(), identity.end(), 0);
            ASSERT_EQ(order, identity) << count << " items, index " << index;
            record.EncodeOrder();
            ASSERT_EQ(record.GetIndex(), index) << count << " items";
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << count << " items: an order twice";
    }
}

TEST(YOrderRecord, AnIndexOfNFactorialOrMoreDecodesModuloNFactorial)
{
    for (const int32_t index : {6, 10, 479001599})
        EXPECT_EQ(OrderOf(WithIndex(3, index)), OrderOf(WithIndex(3, index % 6))) << index;
}

TEST(YOrderRecord, ValueOneIsTheReversedOrderForEveryCount)
{
    for (int32_t count = 1; count <= YOrderRecord::MaxItems; ++count)
    {
        YOrderRecord record;
        record.SetItemCount(count);
        record.SetFromValue(1.0);
        EXPECT_EQ(record.GetIndex(), 479001599);
        std::vector<int32_t> reversed(size_t(count), 0);
        std::iota(reversed.rbegin(), reversed.rend(), 0);
        EXPECT_EQ(OrderOf(record), reversed) << count << " items";
        record.EncodeOrder();
        EXPECT_EQ(record.GetIndex(), Factorial(count) - 1) << count << " items";
    }
}

TEST(YOrderRecord, MovingTheFirstItemToTheEndGivesIndexFourStoredAsFourOverTwelveFactorialMinusOne)
{
    YOrderRecord record;
    record.SetItemCount(3);
    ASSERT_TRUE(record.MoveItem(0, 2));
    EXPECT_EQ(OrderOf(record), (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(record.GetIndex(), 4);
    EXPECT_DOUBLE_EQ(record.GetValue(), 4.0 / 479001599.0);

    YOrderRecord readBack;
    readBack.SetItemCount(3);
    readBack.SetFromValue(record.GetValue());
    EXPECT_EQ(OrderOf(readBack), (std::vector<int32_t>{1, 2, 0}));
}

TEST(YOrderRecord, MovesShiftTheItemsBetweenTowardsTheStart)
{
    const struct
    {
        int32_t from, to;
        std::vector<int32_t> order;
    } cases[] = {
        {0, 3, {1, 2, 3, 0, 4}}, {3, 0, {3, 0, 1, 2, 4}}, {4, 1, {0, 4, 1, 2, 3}}, {2, 2, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases)
    {
        YOrderRecord record;
        record.SetItemCount(5);
        ASSERT_TRUE(record.MoveItem(c.from, c.to));
        EXPECT_EQ(OrderOf(record), c.order) << c.from << " to " << c.to;
        const int32_t index = record.GetIndex();
        record.DecodeOrder();
        EXPECT_EQ(OrderOf(record), c.order) << "the index " << index << " holds the order";
    }
}

TEST(YOrderRecord, MovesOutsideTheCountAreRefused)
{
    YOrderRecord record = WithIndex(4, 7);
    const std::vector<int32_t> before = OrderOf(record);
    for (const auto& [from, to] : {std::pair{-1, 0}, std::pair{0, 4}, std::pair{4, 0}, std::pair{0, -1}})
    {
        EXPECT_FALSE(record.MoveItem(from, to)) << from << " to " << to;
        EXPECT_EQ(OrderOf(record), before);
        EXPECT_EQ(record.GetIndex(), 7);
    }
}

TEST(YOrderRecord, CountsOutsideZeroToTwelveAreRefusedAndLeaveTheRecord)
{
    YOrderRecord record = WithIndex(5, 17);
    const std::vector<int32_t> before = OrderOf(record);
    for (const int32_t count : {13, -1, 1000})
    {
        EXPECT_THROW(record.SetItemCount(count), YException) << count;
        EXPECT_EQ(record.GetCount(), 5);
        EXPECT_EQ(record.GetIndex(), 17);
        EXPECT_EQ(OrderOf(record), before);
    }
    record.SetItemCount(12);
    EXPECT_EQ(record.GetCount(), 12);
    EXPECT_EQ(record.GetIndex(), 0);
    record.SetItemCount(0);
    record.DecodeOrder();
    record.EncodeOrder();
    EXPECT_EQ(record.GetIndex(), 0);
    EXPECT_TRUE(OrderOf(record).empty());
}

TEST(YOrderRecord, StoredValuesOutsideZeroToOneAreHeldToIt)
{
    const struct
    {
        double value;
        int32_t index;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 0}, {-3.0, 0}, {2.0, 479001599},
        {std::numeric_limits<double>::infinity(), 479001599}, {0.5, 239500800}, {1.4 / 479001599.0, 1},
    };
    for (const auto& c : cases)
    {
        YOrderRecord record;
        record.SetItemCount(4);
        record.SetFromValue(c.value);
        EXPECT_EQ(record.GetIndex(), c.index) << c.value;
        EXPECT_GE(record.GetValue(), 0.0);
        EXPECT_LE(record.GetValue(), 1.0);
    }
    YOrderRecord record;
    record.SetIndex(-5);
    EXPECT_EQ(record.GetIndex(), 0);
}

TEST(YOrderRecord, EveryChangeOfTheOrderHoldsTheRecordsLock)
{
    CountingLock lock;
    YOrderRecord record;
    record.SetLock(&lock);
    record.SetItemCount(4);
    const int32_t afterCount = lock.acquired;
    EXPECT_GT(afterCount, 0);
    record.MoveItem(0, 3);
    EXPECT_GT(lock.acquired, afterCount);
    const int32_t afterMove = lock.acquired;
    record.SetFromValue(0.5);
    EXPECT_GT(lock.acquired, afterMove);
    EXPECT_EQ(lock.depth, 0);
    EXPECT_THROW(record.SetItemCount(20), YException);
    EXPECT_EQ(lock.depth, 0);
}
