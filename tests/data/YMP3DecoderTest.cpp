#include "AudioTestFiles.h"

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
        Measure(buffer.GetChannel(c), 4000, 4000 + 4410, peak, crossings); // 0.1 s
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

    LoadMp3Bytes(buffer, Bytes{});
    EXPECT_EQ(buffer.GetChannelCount(), 0);
    EXPECT_EQ(buffer.GetLength(), 0);
    EXPECT_EQ(buffer.GetSampleRate(), 0.0);
}
