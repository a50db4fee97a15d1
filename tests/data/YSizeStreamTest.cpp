/*
 * Checks YSizeStream, a window of limited size over another stream that begins wherever the target
 * stands when the window is made. Reads, writes and seeks pass through to the target and move its
 * position too. The constructor's two flags decide whether the window may seek and whether it
 * destroys the target. TrackedStream makes that destruction visible.
 */
#include "data/YSizeStream.h"

#include "StreamTestSupport.h"

namespace
{
// A memory stream of 100 bytes 0..99.
void FillHundred(YMemoryStream& stream)
{
    // Each byte equals its own offset, so a value read back tells where it came from. The stream
    // is left at its end, and tests that read have to seek first.
    for (uint8_t i = 0; i < 100; ++i)
        stream.Write(&i, 1);
}
}

TEST(YSizeStream, ReadsStopAtTheEndOfTheWindow)
{
    YMemoryStream target;
    FillHundred(target);
    target.Seek(20, YStream::FromStart);
    YSizeStream window(&target, 10, false, false);
    uint8_t buffer[50] = {};
    // Asking for more than the window holds is no error: the read is cut to the 10 bytes 20 to 29,
    // and the next one returns 0.
    EXPECT_EQ(window.Read(buffer, 50), 10);
    EXPECT_EQ(buffer[0], 20);
    EXPECT_EQ(buffer[9], 29);
    EXPECT_EQ(window.Read(buffer, 50), 0);
    EXPECT_TRUE(window.IsEndOfStream());
    EXPECT_EQ(window.GetPosition(), 10);
    EXPECT_EQ(window.GetSize(), 10);
    EXPECT_EQ(target.GetPosition(), 30);
}

TEST(YSizeStream, WritesWhatFitsThenFails)
{
    YMemoryStream target;
    YSizeStream window(&target, 10, false, false);
    // The first 10 bytes reach the target before the exception is thrown, so a failed write may
    // still have changed the target.
    ExpectYException([&] { window.Write("0123456789abcde", 15); },
                     "The stream cannot be written, because its size is out of range.", 256);
    EXPECT_EQ(BytesOf(target), BytesOf("0123456789"));
    EXPECT_EQ(window.GetPosition(), 10);
}

TEST(YSizeStream, SeekableWindowClampsAndMovesItsTarget)
{
    YMemoryStream target;
    FillHundred(target);
    target.Seek(40, YStream::FromStart);
    YSizeStream window(&target, 10, true, false);
    // Window positions count from where the window began, so 5 is 45 in the target.
    window.Seek(5, YStream::FromStart);
    EXPECT_EQ(window.GetPosition(), 5);
    EXPECT_EQ(target.GetPosition(), 45);
    window.Seek(-3, YStream::FromStart);
    EXPECT_EQ(window.GetPosition(), 0);
    EXPECT_EQ(target.GetPosition(), 40);
    // Three past the end would be 13 and is clamped to 10. An unknown origin, by contrast, throws.
    window.Seek(3, YStream::FromEnd);
    EXPECT_EQ(window.GetPosition(), 10);
    ExpectYException([&] { window.Seek(0, 7); }, "Invalid seek origin.", 2);
}

TEST(YSizeStream, FixedWindowOnlyConfirmsItsPlace)
{
    YMemoryStream target;
    FillHundred(target);
    YSizeStream window(&target, 10, false, false);
    // A seek to the place where the window already stands is accepted even without the seek flag;
    // any real move throws and leaves the position alone.
    window.Seek(0, YStream::FromStart);
    ExpectYException([&] { window.Seek(4, YStream::FromStart); },
                     "Seeking operation is forbidden for the size-stream.", 256);
    EXPECT_EQ(window.GetPosition(), 0);
}

namespace
{
class TrackedStream : public YMemoryStream
{
public:
    // The flag is held by reference, so it has to outlive the stream, whose destructor writes to
    // it.
    explicit TrackedStream(bool& destroyed_) : destroyed(destroyed_) {}
    ~TrackedStream() override { destroyed = true; }
    bool& destroyed;
};
}

TEST(YSizeStream, OwnershipDecidesWhetherTheTargetIsDestroyed)
{
    bool destroyed = false;
    {
        // With the last flag true the window takes over the heap object and deletes it; nothing
        // else here does.
        YSizeStream window(new TrackedStream(destroyed), 4, false, true);
        EXPECT_TRUE(window.IsOpen());
        EXPECT_NE(window.GetSubStream(), nullptr);
    }
    EXPECT_TRUE(destroyed);

    bool kept = false;
    TrackedStream target(kept);
    target.Write("abcdef", 6);
    target.Seek(0, YStream::FromStart);
    {
        // This target lives on the stack, so a window that owned it would destroy it a second
        // time.
        YSizeStream window(&target, 4, false, false);
        char buffer[4];
        window.Read(buffer, 3);
    }
    EXPECT_FALSE(kept);
    // Three of the four window bytes were read, and destroying the window does not move the target
    // past the rest.
    EXPECT_EQ(target.GetPosition(), 3);

    // A null target does not make the constructor fail; it gives a window that reports itself as
    // closed.
    YSizeStream empty(nullptr, 4, false, false);
    EXPECT_FALSE(empty.IsOpen());
}
