#include "core/YBuffer.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace
{
YBuffer MakeOwned(const char* bytes, int64_t size)
{
    YBuffer buffer;
    buffer.Resize(size);
    std::memcpy(buffer.GetData(), bytes, size_t(size));
    return buffer;
}

// The message of the YException the action throws, or "(none)".
template <typename Action>
YString MessageOf(Action&& action)
{
    try
    {
        action();
    }
    catch (const YException& e)
    {
        return e.GetMessage();
    }
    return YString("(none)");
}
}

TEST(YBuffer, CopiesAreOwnedAndExternalMemoryIsNeverFreed)
{
    char external[4] = {'a', 'b', 'c', 0};
    YBuffer buffer;
    buffer.Attach(external, 4);
    EXPECT_TRUE(buffer.IsExternal());
    EXPECT_EQ(buffer.GetData(), reinterpret_cast<uint8_t*>(external));

    YBuffer copy(buffer);
    EXPECT_FALSE(copy.IsExternal());
    EXPECT_NE(copy.GetData(), buffer.GetData());
    EXPECT_EQ(std::memcmp(copy.GetData(), external, 4), 0);

    buffer.Free(); // must not free the stack array (the sanitizer would object)
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_FALSE(buffer.IsExternal());

    buffer.Attach(external, 4);
    buffer.Resize(6); // an external block is copied, never reallocated
    EXPECT_FALSE(buffer.IsExternal());
    EXPECT_EQ(buffer.GetSize(), 6);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "abc", 4), 0);
    buffer.GetData()[0] = 'X';
    EXPECT_EQ(external[0], 'a');

    copy.Attach(external, 2); // releases the owned copy first
    EXPECT_TRUE(copy.IsExternal());
}

TEST(YBuffer, ResizeKeepsBytes)
{
    YBuffer buffer = MakeOwned("hello", 5);
    buffer.Resize(3);
    EXPECT_EQ(buffer.GetSize(), 3);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "hel", 3), 0);
    buffer.Resize(0);
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_TRUE(MessageOf([&] { buffer.Resize(-1); }) == "Invalid buffer size.");
}

TEST(YBuffer, GetStringLength)
{
    YBuffer buffer = MakeOwned("ab\0cde\0fg", 9);
    struct Case
    {
        int64_t offset;
        int64_t length;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{2, 0}, Case{3, 3}, Case{6, 0}})
        EXPECT_EQ(buffer.GetStringLength(c.offset), c.length) << c.offset;
    for (int64_t offset : {int64_t(-1), int64_t(9), int64_t(100)})
        EXPECT_TRUE(MessageOf([&] { buffer.GetStringLength(offset); }) == "Invalid buffer GetStringLength call.") << offset;
    EXPECT_TRUE(MessageOf([&] { buffer.GetStringLength(7); }) == "Not a terminated string for GetStringLength.");
    YBuffer empty;
    EXPECT_TRUE(MessageOf([&] { empty.GetStringLength(0); }) == "Invalid buffer GetStringLength call.");
}

TEST(YBuffer, CheckRangeRejectsEverythingOutsideTheBlock)
{
    YBuffer buffer = MakeOwned("0123456789", 10);
    struct Case
    {
        int64_t offset, length;
        bool inside;
    };
    const Case cases[] = {
        {0, 10, true}, {10, 0, true}, {3, 7, true}, {0, 0, true},
        {-1, 1, false}, {0, 11, false}, {4, 7, false}, {11, 0, false},
        {0, -1, false}, {5, -3, false},                            // negative lengths read from data
        {1, INT64_MAX, false}, {INT64_MAX, 1, false}, {2, INT64_MAX - 1, false}, // sums that overflow
    };
    for (const Case& c : cases)
    {
        const YString message = MessageOf([&] { buffer.CheckRange(c.offset, c.length); });
        EXPECT_EQ(message == "(none)", c.inside) << c.offset << " " << c.length;
        if (!c.inside)
        {
            EXPECT_TRUE(message == "Data range not available.");
        }
    }
}
