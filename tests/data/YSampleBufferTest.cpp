/*
 * Checks the memory handling of YSampleBuffer: allocating, borrowing, sharing sections, reserving
 * and handing over channels. A buffer either owns its channels or borrows them through Attach or
 * AttachSection, and IsOwned tells which. Owned channels have guard samples around them that must
 * read as zero, which ExpectGuardsZero verifies after the allocations. Settings such as the sample
 * rate live apart from the memory and outlast Free.
 */
#include "data/YSampleBuffer.h"

#include "core/YException.h"
#include "core/YVirtualMemory.h"

#include <gtest/gtest.h>

namespace
{
// Each channel has one guard sample in front and three behind. For a length of 0 the three rear
// guards are p[0] to p[2], so even an empty channel needs real memory.
void ExpectGuardsZero(const YSampleBuffer& buffer)
{
    for (int32_t c = 0; c < buffer.GetChannelCount(); ++c)
    {
        const float* p = buffer.GetChannel(c);
        const int32_t n = buffer.GetLength();
        EXPECT_EQ(p[-1], 0.0f);
        EXPECT_EQ(p[n], 0.0f);
        EXPECT_EQ(p[n + 1], 0.0f);
        EXPECT_EQ(p[n + 2], 0.0f);
    }
}
}

TEST(YSampleBuffer, NewBufferIsEmptyAt48000Hz)
{
    YSampleBuffer buffer;
    EXPECT_EQ(buffer.GetChannelCount(), 0);
    EXPECT_EQ(buffer.GetLength(), 0);
    EXPECT_EQ(buffer.GetSampleRate(), 48000.0);
    EXPECT_EQ(buffer.GetSourceBits(), 32);
    EXPECT_TRUE(buffer.IsFloatSource());
    // Holding nothing counts as owned; Free returns a borrowing buffer to this same state.
    EXPECT_TRUE(buffer.IsOwned());
    EXPECT_EQ(buffer.GetCustomChunks(), nullptr);
}

TEST(YSampleBuffer, AllocateMakesGuardedChannels)
{
    // Length 0 is a valid shape and still has to give each channel a distinct pointer with guards.
    for (int32_t length : {0, 1, 1000})
    {
        YSampleBuffer buffer;
        buffer.Allocate(2, length);
        ASSERT_EQ(buffer.GetChannelCount(), 2);
        EXPECT_EQ(buffer.GetLength(), length);
        EXPECT_EQ(buffer.GetAllocatedLength(), length);
        EXPECT_NE(buffer.GetChannel(0), nullptr);
        EXPECT_NE(buffer.GetChannel(1), buffer.GetChannel(0));
        ExpectGuardsZero(buffer);
    }
}

TEST(YSampleBuffer, AllocateWithTheSameShapeKeepsTheMemory)
{
    YSampleBuffer buffer;
    buffer.Allocate(2, 100);
    float* before = buffer.GetChannel(0);
    buffer.GetChannel(0)[5] = 3.0f;
    // A repeated call with the same shape does nothing, so the samples keep their old values.
    // Callers that need silence have to clear the buffer themselves or use Setup with its last
    // argument true.
    buffer.Allocate(2, 100);
    EXPECT_EQ(buffer.GetChannel(0), before);
    EXPECT_EQ(buffer.GetChannel(0)[5], 3.0f);

    float left[20] = {}, right[20] = {};
    float* pointers[] = {left, right};
    buffer.Attach(pointers, 2, 10, 0);
    buffer.Allocate(2, 10); // borrowed memory of the same shape stays borrowed
    EXPECT_FALSE(buffer.IsOwned());
    EXPECT_EQ(buffer.GetChannel(1), right);
}

TEST(YSampleBuffer, FreeLeavesNoChannelWithoutPointer)
{
    YSampleBuffer buffer;
    buffer.SetSampleRate(44100.0);
    buffer.Allocate(2, 100);
    buffer.Free();
    EXPECT_EQ(buffer.GetChannelCount(), 0);
    EXPECT_EQ(buffer.GetLength(), 0);
    EXPECT_EQ(buffer.GetSampleRate(), 44100.0);
    // An empty shape with channels still gets one pointer per channel.
    buffer.Allocate(2, 0);
    ASSERT_EQ(buffer.GetChannelCount(), 2);
    EXPECT_NE(buffer.GetChannel(0), nullptr);
    EXPECT_NE(buffer.GetChannel(1), nullptr);
    ExpectGuardsZero(buffer);
}

TEST(YSampleBuffer, AttachBorrowsWithOffset)
{
    float left[30] = {}, right[30] = {};
    float* pointers[] = {left, right};
    YSampleBuffer buffer;
    buffer.SetSourceBits(16);
    // The offset moves each channel pointer: 10 skipped plus 20 attached samples use exactly the
    // 30 in each array.
    buffer.Attach(pointers, 2, 20, 10);
    EXPECT_FALSE(buffer.IsOwned());
    EXPECT_EQ(buffer.GetChannel(0), left + 10);
    EXPECT_EQ(buffer.GetChannel(1), right + 10);
    EXPECT_EQ(buffer.GetSourceBits(), 16);
    buffer.Free(); // frees nothing: the arrays above are on the stack
    EXPECT_TRUE(buffer.IsOwned());
    EXPECT_EQ(buffer.GetChannelCount(), 0);
}

TEST(YSampleBuffer, AttachSectionClampsToTheSource)
{
    YSampleBuffer source;
    source.SetSampleRate(22050.0);
    source.SetName(YString("drum"));
    source.Allocate(3, 50);
    YSampleBuffer section;
    // The arguments after the source are length and offset. A request for 1000 samples is cut to
    // the 50 that exist, and rate and name come along with the pointers.
    section.AttachSection(source, 1000, 0);
    EXPECT_EQ(section.GetLength(), 50);
    EXPECT_EQ(section.GetChannelCount(), 3);
    EXPECT_EQ(section.GetSampleRate(), 22050.0);
    EXPECT_EQ(section.GetName(), YString("drum"));
    // Attaching again needs no Detach in between. The section now covers samples 5 to 14 of the
    // source, whose memory must stay alive while the section is in use.
    section.AttachSection(source, 10, 5);
    EXPECT_EQ(section.GetLength(), 10);
    EXPECT_EQ(section.GetChannel(2), source.GetChannel(2) + 5);
    section.Detach();
    EXPECT_EQ(section.GetChannelCount(), 0);
    EXPECT_EQ(source.GetChannel(2)[-1], 0.0f); // the source is untouched
}

TEST(YSampleBuffer, SetupReallocatesOnlyOnChangeAndClears)
{
    YSampleBuffer buffer;
    buffer.Setup(1, 44100.0, 64, false);
    float* before = buffer.GetChannel(0);
    buffer.GetChannel(0)[3] = 1.0f;
    // At 44100 a double can still hold a difference of this size, so the two rates are not equal
    // bit for bit. Setup has to compare with a tolerance to keep the memory; the last argument
    // then clears the samples.
    buffer.Setup(1, 44100.0 + 1e-11, 64, true);
    EXPECT_EQ(buffer.GetChannel(0), before);
    EXPECT_EQ(buffer.GetChannel(0)[3], 0.0f);
    buffer.Setup(1, 48000.0, 64, false);
    EXPECT_EQ(buffer.GetSampleRate(), 48000.0);
    EXPECT_EQ(buffer.GetLength(), 64);
}

TEST(YSampleBuffer, PointerArraysGrowToPowersOfTwoAndReturnInline)
{
    YSampleBuffer buffer;
    // Three channels need more than the two inline pointers, so the array grows to the next power
    // of two, 4.
    buffer.Allocate(3, 8);
    EXPECT_EQ(buffer.GetPointerCapacity(), 4);
    EXPECT_FALSE(buffer.UsesInlinePointers());
    // Going back to two channels gives up the larger array and returns to the inline one.
    buffer.Allocate(2, 8);
    EXPECT_EQ(buffer.GetPointerCapacity(), 2);
    EXPECT_TRUE(buffer.UsesInlinePointers());
}

TEST(YSampleBuffer, ShortStorageGuardsAre16Bit)
{
    YSampleBuffer buffer;
    // Has to be set before Allocate, which lays out the samples and guards by their width.
    buffer.SetShortStorage(true);
    buffer.Allocate(1, 5);
    // GetChannel still returns a float pointer in this mode, so the address must be cast before
    // indexing. Indexes 5 to 7 are then the three rear guards, counted in 16-bit steps.
    const int16_t* shorts = reinterpret_cast<const int16_t*>(buffer.GetChannel(0));
    EXPECT_EQ(shorts[-1], 0);
    EXPECT_EQ(shorts[5], 0);
    EXPECT_EQ(shorts[7], 0);
}

TEST(YSampleBuffer, ReservedCapacityCommitsOnlyTheLength)
{
    YSampleBuffer buffer;
    buffer.SetReservedCapacity(1 << 20);
    buffer.Allocate(2, 1000);
    // Writing the last sample of the last channel touches the end of the committed range; a commit
    // that is too short would fault here.
    buffer.GetChannel(1)[999] = 0.5f;
    ExpectGuardsZero(buffer);
    buffer.Free();
    // The reservation setting outlasts Free. A length of 2097152 is twice the reserved 1048576 and
    // is refused rather than moved to larger memory.
    EXPECT_THROW(buffer.Allocate(1, 2 << 20), YException); // beyond the reservation
}

TEST(YSampleBuffer, RefusesImpossibleShapes)
{
    YSampleBuffer buffer;
    // Negative counts are errors and are not treated as empty, unlike a length of 0.
    EXPECT_THROW(buffer.Allocate(1, -1), YException);
    EXPECT_THROW(buffer.Allocate(-2, 10), YException);
    EXPECT_THROW(buffer.Allocate(1, YSampleBuffer::MaxLength + 1), YException);
}

TEST(YSampleBuffer, TakeMemoryMovesOwnership)
{
    YSampleBuffer a, b;
    a.Allocate(2, 10);
    a.GetChannel(1)[9] = 2.0f;
    b.SetSampleRate(8000.0);
    // Shape and samples move over and leave the giver empty, but the receiver keeps its own sample
    // rate of 8000.
    b.TakeMemory(a);
    EXPECT_EQ(a.GetChannelCount(), 0);
    EXPECT_EQ(b.GetChannelCount(), 2);
    EXPECT_EQ(b.GetLength(), 10);
    EXPECT_EQ(b.GetChannel(1)[9], 2.0f);
    EXPECT_EQ(b.GetSampleRate(), 8000.0);
    EXPECT_TRUE(b.IsOwned());
}
