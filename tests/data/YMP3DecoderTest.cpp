#include "AudioTestFiles.h"

#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "data/YSampleBuffer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void LoadMp3Bytes(YSampleBuffer& buffer, const Bytes& bytes)
{
    YMemoryStream stream;
    stream.AttachBuffer(bytes.data(), int64_t(bytes.size()));
    buffer.LoadMP3(stream);
}

// Peak and number of upward zero crossings of a channel in [from, to).
void Measure(const float* x, int32_t from, int32_t to, float& peak, int& crossings)
{
    peak = 0.0f;
    crossings = 0;
    for (int32_t i = from; i < to; ++i)
    {
        peak = std::max(peak, std::fabs(x[i]));
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
            ++crossings;
    }
}
}

// The fixtures were made by lame from a 441 Hz sine of amplitude 0.5 at 44.1 kHz,
// half a second long: mono at 64 kbit/s, stereo at 128 kbit/s, and both joined.
TEST(LoadMP3, DecodesTheLameFixture)
{
    YSampleBuffer buffer;
    buffer.SetSourceBits(24);
    LoadMp3Bytes(buffer, ReadFileBytes(TestDataPath("sine441_stereo.mp3")));
    ASSERT_EQ(buffer.GetChannelCount(), 2);
    EXPECT_EQ(buffer.GetSampleRate(), 44100.0);
    EXPECT_EQ(buffer.GetSourceBits(), 24); // left as it was
    EXPECT_GE(buffer.GetLength(), 22050);
    for (int c = 0; c < 2; ++c)
    {
        float peak;
        int crossings;
        Measure(buffer.GetChannel(c), 4050, 4050 + 4410, peak, crossings); // 0.1 s between crossings
        EXPECT_NEAR(peak, 0.5f, 0.03f);
        EXPECT_EQ(crossings, 44);
    }
}

TEST(LoadMP3, MonoThenStereoFillsBothChannelsEverywhere)
{
    YSampleBuffer buffer;
    LoadMp3Bytes(buffer, ReadFileBytes(TestDataPath("mono_then_stereo.mp3")));
    ASSERT_EQ(buffer.GetChannelCount(), 2);
    ASSERT_GE(buffer.GetLength(), 44100);
    // The mono part plays on both sides; no sample of the right channel is left unwritten.
    for (int32_t i = 0; i < 22050; i += 3)
        ASSERT_EQ(buffer.GetChannel(1)[i], buffer.GetChannel(0)[i]) << i;
    float peak;
    int crossings;
    Measure(buffer.GetChannel(1), 4000, 8410, peak, crossings);
    EXPECT_NEAR(peak, 0.5f, 0.03f);
    Measure(buffer.GetChannel(1), buffer.GetLength() - 8000, buffer.GetLength() - 3590, peak, crossings);
    EXPECT_NEAR(peak, 0.5f, 0.03f);
}

TEST(LoadMP3, GarbageBetweenFramesAndEmptyInput)
{
    const Bytes good = ReadFileBytes(TestDataPath("sine441_stereo.mp3"));
    Bytes damaged(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    damaged.insert(damaged.end(), 3000, 0x00);
    damaged.insert(damaged.end(), good.begin() + std::ptrdiff_t(good.size() / 2), good.end());
    YSampleBuffer buffer;
    LoadMp3Bytes(buffer, damaged);
    EXPECT_EQ(buffer.GetChannelCount(), 2);
    EXPECT_GT(buffer.GetLength(), 18000);

}

TEST(LoadMP3, InputWithoutFramesIsAnEmptyAudioFile)
{
    const Bytes good = ReadFileBytes(TestDataPath("sine441_stereo.mp3"));
    const Bytes garbage(3000, 0x5A);
    for (const Bytes& bytes : {Bytes{}, garbage, Bytes(good.begin(), good.begin() + 300)})
    {
        YSampleBuffer buffer;
        try
        {
            LoadMp3Bytes(buffer, bytes);
            ADD_FAILURE() << bytes.size() << " bytes loaded";
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetMessage().ToUtf8(), "Empty audio file.");
            EXPECT_EQ(e.GetCode(), 0);
        }
    }
}

// Both fixtures were made by lame at 64 kbit/s from the same 11,025 samples at 44.1 kHz:
// 3,000 zeros, then a 441 Hz sine of amplitude 0.5 starting at phase 0. One has lame's
// "Info" frame with the encoder delay (576) and padding (1,071); the other has none.
TEST(LoadMP3, InfoFrameIsSkippedAndDelayAndPaddingTrimmed)
{
    YSampleBuffer buffer;
    LoadMp3Bytes(buffer, ReadFileBytes(TestDataPath("onset441_lame.mp3")));
    ASSERT_EQ(buffer.GetChannelCount(), 1);
    EXPECT_EQ(buffer.GetLength(), 11025);
    const float* x = buffer.GetChannel(0);
    int32_t onset = -1;
    for (int32_t i = 0; i < buffer.GetLength() && onset < 0; ++i)
        if (std::fabs(x[i]) > 0.2f)
            onset = i;
    // 0.5 sin(2 pi 441 n / 44100) first exceeds 0.2 at n = 6.6 after the start.
    EXPECT_NEAR(onset, 3007, 3);
    float peak;
    int crossings;
    Measure(x, 4050, 8460, peak, crossings); // 0.1 s between crossings
    EXPECT_NEAR(peak, 0.5f, 0.03f);
    EXPECT_EQ(crossings, 44);
    // The sine runs to the very end: the last frame was decoded.
    Measure(x, buffer.GetLength() - 400, buffer.GetLength(), peak, crossings);
    EXPECT_NEAR(peak, 0.5f, 0.05f);
}

TEST(LoadMP3, WithoutInfoFrameEveryFrameIsKept)
{
    YSampleBuffer buffer;
    LoadMp3Bytes(buffer, ReadFileBytes(TestDataPath("onset441_untagged.mp3")));
    ASSERT_EQ(buffer.GetChannelCount(), 1);
    EXPECT_EQ(buffer.GetLength(), 11 * 1152); // the last frame included
}

namespace
{
// A memory stream that delivers at most step bytes a read, as a pipe or a filter may.
class TrickleStream : public YMemoryStream
{
public:
    explicit TrickleStream(int64_t step_) : step(step_) {}
    int64_t Read(void* buffer, int64_t count) override { return YMemoryStream::Read(buffer, std::min(count, step)); }

private:
    int64_t step;
};
} // namespace

// The decoder takes its input in pieces: frames that straddle two pieces, or arrive a
// byte at a time, decode as they do from one block, over more than one piece.
TEST(LoadMP3, InputDeliveredInPiecesOfAnySizeDecodesAlike)
{
    const Bytes one = ReadFileBytes(TestDataPath("onset441_untagged.mp3"));
    Bytes joined;
    for (int i = 0; i < 30; ++i)
        joined.insert(joined.end(), one.begin(), one.end());
    ASSERT_GT(joined.size(), size_t(65536));
    YSampleBuffer whole;
    LoadMp3Bytes(whole, joined);
    ASSERT_EQ(whole.GetChannelCount(), 1);
    EXPECT_EQ(whole.GetLength(), 30 * 11 * 1152);
    for (int64_t step : {1, 7, 1000, 40000})
    {
        SCOPED_TRACE(step);
        TrickleStream stream(step);
        stream.AttachBuffer(joined.data(), int64_t(joined.size()));
        YSampleBuffer pieces;
        pieces.LoadMP3(stream);
        ASSERT_EQ(pieces.GetLength(), whole.GetLength());
        int32_t differing = 0;
        for (int32_t i = 0; i < whole.GetLength(); ++i)
            differing += pieces.GetChannel(0)[i] != whole.GetChannel(0)[i];
        EXPECT_EQ(differing, 0);
    }
}
