/*
 * Feeds raw sample bytes to ConvertSamples and checks the floats that arrive in a YSampleBuffer.
 * Integers of 8 to 64 bits are scaled so that the largest positive value becomes 1.0, and float
 * input is limited instead of scaled. Other tests cover the frame layout, with skipped channels, a
 * cut last frame and a write offset, and the refusal of unsupported widths. ConvertMono wraps the
 * plain one-channel case.
 */
#include "data/YSampleConversion.h"

#include "core/YException.h"
#include "data/YSampleBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Converts one channel of raw bytes and returns the samples.
std::vector<float> ConvertMono(const std::vector<uint8_t>& bytes, int32_t bits, bool floatSamples = false)
{
    YSampleBuffer buffer;
    // The last two arguments are the channels to skip in each frame and the sample index at which
    // writing starts. With both at zero the buffer takes its length from the input.
    ConvertSamples(buffer, bytes.data(), int64_t(bytes.size()), bits, 1, floatSamples, 0, 0);
    return std::vector<float>(buffer.GetChannel(0), buffer.GetChannel(0) + buffer.GetLength());
}

// Copies the values in the machine's own byte order. The type is named at the call, because it
// fixes the width of each sample.
template <typename T>
std::vector<uint8_t> BytesOf(std::initializer_list<T> values)
{
    std::vector<uint8_t> bytes(values.size() * sizeof(T));
    std::memcpy(bytes.data(), std::data(values), bytes.size());
    return bytes;
}
}

TEST(ConvertSamples, EightBitIsCentredOn128)
{
    // The rule is (value - 128) / 127. So 255 gives exactly 1.0, while 0 gives -128/127, about
    // -1.008: the negative end goes slightly beyond full scale and is not clamped.
    const std::vector<float> out = ConvertMono({0, 128, 255, 127}, 8);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_FLOAT_EQ(out[0], -128.0f / 127.0f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[2], 1.0f);
    EXPECT_FLOAT_EQ(out[3], -1.0f / 127.0f);
}

TEST(ConvertSamples, IntegerWidthsReachFullScale)
{
    const std::vector<float> s16 = ConvertMono(BytesOf<int16_t>({32767, -32768, 0}), 16);
    EXPECT_EQ(s16[0], 1.0f);
    EXPECT_FLOAT_EQ(s16[1], -1.0000305f);
    EXPECT_EQ(s16[2], 0.0f);

    // Three bytes per sample, lowest first: FF FF 7F is 8388607, 00 00 80 is -8388608 and 00 00 40
    // is 4194304. The top bit of the third byte has to be extended as the sign.
    const std::vector<float> s24 = ConvertMono({0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80, 0x00, 0x00, 0x40}, 24);
    EXPECT_EQ(s24[0], 1.0f);
    EXPECT_FLOAT_EQ(s24[1], -1.0000001f);
    EXPECT_NEAR(s24[2], 0.5f, 1e-6);

    const std::vector<float> s32 = ConvertMono(BytesOf<int32_t>({2147483647, -1073741824}), 32);
    EXPECT_EQ(s32[0], 1.0f);
    EXPECT_NEAR(s32[1], -0.5f, 1e-7);

    // The one-step difference between the two ends of the 64-bit range is lost in a float, so the
    // minimum gives exactly -1.0 here, unlike the 16-bit and 24-bit minimum.
    const std::vector<float> s64 = ConvertMono(BytesOf<int64_t>({INT64_MIN, INT64_MAX / 2}), 64);
    EXPECT_EQ(s64[0], -1.0f);
    EXPECT_NEAR(s64[1], 0.5f, 1e-7);
}

// Floats of both widths are limited alike: a NaN becomes silence, infinities and values
// beyond 100 are clamped.
TEST(ConvertSamples, FloatsOfBothWidthsAreLimitedAlike)
{
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> f32 = ConvertMono(BytesOf<float>({250.0f, -0.25f, NAN, -inf, inf}), 32, true);
    const std::vector<float> f64 =
        ConvertMono(BytesOf<double>({250.0, -0.25, double(NAN), -1e300, double(inf)}), 64, true);
    // One exact list serves both widths. The value -1e300 does not fit in a float at all, yet must
    // end at -100 like negative infinity. A NaN left in the output would fail the comparison, as
    // it equals nothing.
    const std::vector<float> expected = {100.0f, -0.25f, 0.0f, -100.0f, 100.0f};
    EXPECT_EQ(f32, expected);
    EXPECT_EQ(f64, expected);
}

TEST(ConvertSamples, SkippedChannelsAndPartialFrames)
{
    // Four 16-bit samples per frame, three kept; the last frame is cut short.
    const std::vector<uint8_t> bytes = BytesOf<int16_t>({1, 2, 3, 99, 4, 5, 6, 99, 7});
    YSampleBuffer buffer;
    // A frame is (3 + 1) * 2 = 8 bytes. The 18 bytes hold two whole frames, and the remaining 2
    // bytes, the sample 7, are dropped.
    ConvertSamples(buffer, bytes.data(), int64_t(bytes.size()), 16, 3, false, 1, 0);
    ASSERT_EQ(buffer.GetChannelCount(), 3);
    ASSERT_EQ(buffer.GetLength(), 2);
    for (int32_t c = 0; c < 3; ++c)
    {
        // Channel c holds c + 1 in the first frame and c + 4 in the second; the 99s sit in the
        // skipped channel and must not show up.
        EXPECT_FLOAT_EQ(buffer.GetChannel(c)[0], float(c + 1) / 32767.0f);
        EXPECT_FLOAT_EQ(buffer.GetChannel(c)[1], float(c + 4) / 32767.0f);
    }
}

TEST(ConvertSamples, StereoFloatAndOffsetWrite)
{
    const std::vector<uint8_t> bytes = BytesOf<float>({0.1f, -0.1f, 0.2f, -0.2f});
    YSampleBuffer buffer;
    buffer.Allocate(2, 5);
    // Two stereo frames written from index 3 fill samples 3 and 4, which just fits the allocated
    // 5, so the length stays as it was.
    ConvertSamples(buffer, bytes.data(), int64_t(bytes.size()), 32, 2, true, 0, 3);
    EXPECT_EQ(buffer.GetLength(), 5);
    EXPECT_EQ(buffer.GetChannel(0)[3], 0.1f);
    EXPECT_EQ(buffer.GetChannel(1)[4], -0.2f);
}

TEST(ConvertSamples, RefusesUnsupportedWidthsWithoutTouchingTheBuffer)
{
    const uint8_t bytes[16] = {};
    // Whole-byte widths such as 40, 48 and 56 are refused as well, so being a multiple of 8 is not
    // enough.
    for (int32_t bits : {0, 4, 12, 20, 40, 48, 56, 128})
    {
        YSampleBuffer buffer;
        buffer.Allocate(1, 7);
        try
        {
            ConvertSamples(buffer, bytes, 16, bits, 1, false, 0, 0);
            ADD_FAILURE() << bits << " bits must be refused";
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetMessage(), YString("Invalid source bitrate."));
            EXPECT_EQ(e.GetCode(), 0);
        }
        // The old length shows that the width is checked before the buffer is reshaped.
        EXPECT_EQ(buffer.GetLength(), 7);
    }
}

TEST(ConvertSamples, ZeroBytesGiveEmptyChannels)
{
    YSampleBuffer buffer;
    // A null pointer is accepted when the byte count is 0, and the channels are still set up.
    ConvertSamples(buffer, nullptr, 0, 16, 2, false, 0, 0);
    EXPECT_EQ(buffer.GetChannelCount(), 2);
    EXPECT_EQ(buffer.GetLength(), 0);
}
