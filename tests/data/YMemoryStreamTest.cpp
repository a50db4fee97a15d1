/*
 * Pins down the growable in-memory stream: how its capacity grows, how reads, seeks and lines
 * behave at the edges of the data, and who owns the block. A stream either owns its block or
 * borrows one given to AttachBuffer. A borrowed block is replaced by an owned copy on the first
 * write, and DetachBuffer passes the block on with its ownership state. Clear and DetachBuffer
 * both leave an empty stream that can be used again.
 */
#include "data/YMemoryStream.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "StreamTestSupport.h"
#include "core/YBuffer.h"

TEST(YMemoryStream, GrowsToExactSizeFirstThenToPowersOfTwo)
{
    YMemoryStream stream;
    // A write of zero bytes must not allocate, so the data pointer stays null.
    stream.Write("", 0);
    EXPECT_EQ(stream.GetCapacity(), 0);
    EXPECT_EQ(stream.GetData(), nullptr);
    // Capacity after each one-byte write: the third byte needs 3 and gets 4, the fifth gets 8, the
    // ninth gets 16.
    const int64_t expected[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
    for (int64_t capacity : expected)
    {
        stream.Write("x", 1);
        EXPECT_EQ(stream.GetCapacity(), capacity) << "after " << stream.GetSize() << " bytes";
    }
    EXPECT_EQ(stream.GetSize(), 9);
    EXPECT_EQ(stream.GetPosition(), 9);
}

TEST(YMemoryStream, OverwritesInsideAndExtendsBeyondTheData)
{
    YMemoryStream stream;
    stream.Write("abcdef", 6);
    stream.Seek(4, YStream::FromStart);
    // Starting at 4 of 6 bytes, X and Y overwrite "ef" and Z extends the size to 7.
    stream.Write("XYZ", 3);
    EXPECT_EQ(BytesOf(stream), BytesOf("abcdXYZ"));
    stream.Seek(1, YStream::FromStart);
    char buffer[10] = {};
    // The count of 100 exceeds the buffer, but only the 6 bytes left are copied. The zeros set
    // beforehand terminate the text for the comparison below.
    EXPECT_EQ(stream.Read(buffer, 100), 6);
    EXPECT_STREQ(buffer, "bcdXYZ");
    EXPECT_EQ(stream.Read(buffer, 100), 0);
    EXPECT_TRUE(stream.IsEndOfStream());
}

TEST(YMemoryStream, CopiesFromItsOwnBlockWhileGrowing)
{
    YMemoryStream stream;
    stream.Write("abcd", 4);
    // The first write allocates exactly 4 bytes, so each doubling, 4 to 8 to 16 to 32 to 64, finds
    // the block full. The source lies in the block being replaced, so the old bytes must stay
    // readable until they have been copied.
    for (int i = 0; i < 4; ++i)
        stream.Write(stream.GetData(), stream.GetSize()); // the block moves on every write
    EXPECT_EQ(stream.GetSize(), 64);
    std::string expected;
    for (int i = 0; i < 16; ++i)
        expected += "abcd";
    EXPECT_EQ(BytesOf(stream), BytesOf(expected));
}

TEST(YMemoryStream, SeekClampsIntoTheDataAndRejectsUnknownOrigins)
{
    YMemoryStream stream;
    stream.Write("0123456789", 10);
    stream.Seek(1000, YStream::FromStart);
    EXPECT_EQ(stream.GetPosition(), 10);
    stream.Seek(-5, YStream::FromStart);
    EXPECT_EQ(stream.GetPosition(), 0);
    stream.Seek(-3, YStream::FromEnd);
    EXPECT_EQ(stream.GetPosition(), 7);
    stream.Seek(2, YStream::FromCurrent);
    EXPECT_EQ(stream.GetPosition(), 9);
    // 9 + INT64_MAX does not fit in 64 bits, so the clamp has to work without computing that sum;
    // a wrapped result would land at 0 instead of 10.
    stream.Seek(INT64_MAX, YStream::FromCurrent);
    EXPECT_EQ(stream.GetPosition(), 10);
    stream.Seek(INT64_MIN, YStream::FromEnd);
    EXPECT_EQ(stream.GetPosition(), 0);
    ExpectYException([&] { stream.Seek(0, 3); }, "Invalid seek origin.", 2);
}

TEST(YMemoryStream, NegativeSizesAreArgumentErrorsAndLeaveTheStreamUnchanged)
{
    YMemoryStream stream;
    stream.Write("ab", 2);
    char buffer[4];
    // The size is rejected before any data or position changes, as the checks after the three
    // calls confirm.
    ExpectYException([&] { stream.Write("x", -1); }, "Trying to write a block of negative size.", 0);
    ExpectYException([&] { stream.Read(buffer, -1); }, "Trying to read a block of negative size.", 0);
    ExpectYException([&] { stream.ReadLine(buffer, -1); }, "Trying to read a string of negative size.", 0);
    EXPECT_EQ(BytesOf(stream), BytesOf("ab"));
    EXPECT_EQ(stream.GetPosition(), 2);
}

TEST(YMemoryStream, ReadLineStopsAtLineFeedsOnly)
{
    YMemoryStream stream;
    stream.Write("ab\r\ncd", 6);
    stream.Seek(0, YStream::FromStart);
    char buffer[16];
    // The line feed is consumed but not stored, and the carriage return before it is dropped.
    EXPECT_EQ(stream.ReadLine(buffer, sizeof(buffer)), YStream::LineRead);
    EXPECT_STREQ(buffer, "ab");
    // A last line without a line feed still counts as a line; the end is reported only by the next
    // call.
    EXPECT_EQ(stream.ReadLine(buffer, sizeof(buffer)), YStream::LineRead);
    EXPECT_STREQ(buffer, "cd");
    EXPECT_EQ(stream.GetPosition(), 6);
    EXPECT_EQ(stream.ReadLine(buffer, sizeof(buffer)), YStream::LineStreamEnded);

    YMemoryStream letters;
    letters.Write("abcdef", 6);
    letters.Seek(0, YStream::FromStart);
    // The size includes the terminating zero, so 3 leaves room for two characters, and "cdef"
    // stays unread.
    EXPECT_EQ(letters.ReadLine(buffer, 3), YStream::LineBufferFull);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(letters.GetPosition(), 2);
    EXPECT_EQ(letters.ReadLine(buffer, 1), YStream::LineBufferFull);
    EXPECT_STREQ(buffer, "");
    // With size 0 not even the terminator fits, and the result is LineRead, not LineBufferFull.
    EXPECT_EQ(letters.ReadLine(buffer, 0), YStream::LineRead);

    YMemoryStream withZero; // a zero byte is kept inside the line
    withZero.Write("a\0b\n", 4);
    withZero.Seek(0, YStream::FromStart);
    EXPECT_EQ(withZero.ReadLine(buffer, sizeof(buffer)), YStream::LineRead);
    // memcmp looks past the inner zero, where a string comparison would stop; the fourth byte is
    // the terminator in place of the line feed.
    EXPECT_EQ(std::memcmp(buffer, "a\0b\0", 4), 0);
}

TEST(YMemoryStream, AttachedReadOnlyMemoryIsNeverWritten)
{
    // A page that faults on any write stands for a program's constant data.
    const long pageSize = sysconf(_SC_PAGESIZE);
    void* page = mmap(nullptr, pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    std::memcpy(page, "embedded", 8);
    // The page has to be filled before this call; from here on a stray write ends the test with a
    // fault.
    ASSERT_EQ(mprotect(page, pageSize, PROT_READ), 0);
    {
        YMemoryStream stream;
        stream.AttachBuffer(page, 8);
        EXPECT_TRUE(stream.IsExternal());
        // Attaching borrows the memory: the stream points at the page itself.
        EXPECT_EQ(stream.GetData(), page);
        stream.Seek(2, YStream::FromStart);
        stream.Write("BE", 2); // copies the block first
        EXPECT_FALSE(stream.IsExternal());
        EXPECT_EQ(BytesOf(stream), BytesOf("emBEdded"));
        stream.Seek(0, YStream::FromEnd);
        stream.Write("!", 1);
        EXPECT_EQ(BytesOf(stream), BytesOf("emBEdded!"));
    }
    EXPECT_EQ(std::memcmp(page, "embedded", 8), 0);
    munmap(page, pageSize);
}

TEST(YMemoryStream, DetachBufferHandsTheBytesOverWithoutCopying)
{
    YMemoryStream stream;
    stream.Write("hello", 5);
    const uint8_t* written = stream.GetData();
    YBuffer buffer = stream.DetachBuffer();
    EXPECT_EQ(buffer.GetSize(), 5);
    // The bytes now belong to the buffer, and the stream is left with no block.
    EXPECT_FALSE(buffer.IsExternal());
    EXPECT_EQ(std::memcmp(buffer.GetData(), "hello", 5), 0);
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(stream.GetCapacity(), 0);
    EXPECT_EQ(stream.GetData(), nullptr);
    (void)written;

    static const char embedded[] = "const";
    stream.AttachBuffer(embedded, 5);
    YBuffer attached = stream.DetachBuffer();
    // Detaching a borrowed block does not make it owned: the buffer still points at the static
    // array, which must outlive it.
    EXPECT_TRUE(attached.IsExternal());
    EXPECT_EQ(attached.GetData(), reinterpret_cast<const uint8_t*>(embedded));
}

TEST(YMemoryStream, ClearForgetsAnAttachedBlockAndFreesAnOwnedOne)
{
    static const char embedded[] = "abc";
    YMemoryStream stream;
    stream.AttachBuffer(embedded, 3);
    // The array is static storage, so Clear must drop the pointer without freeing it.
    stream.Clear();
    EXPECT_FALSE(stream.IsExternal());
    EXPECT_EQ(stream.GetSize(), 0);
    // Writing after Clear allocates a block of the stream's own, which the second Clear has to
    // release.
    stream.Write("xy", 2);
    stream.Clear();
    EXPECT_EQ(stream.GetCapacity(), 0);
    EXPECT_EQ(stream.GetPosition(), 0);
}
