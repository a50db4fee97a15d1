#include "AudioTestFiles.h"

#include "core/YException.h"
#include "data/YAudioFile.h"
#include "data/YMemoryStream.h"
#include "data/YSampleBuffer.h"

#include <FLAC/stream_encoder.h>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double Pi = 3.14159265358979323846;

FLAC__StreamEncoderWriteStatus CollectBytes(const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes,
                                            uint32_t, uint32_t, void* data)
{
    Append(*static_cast<Bytes*>(data), buffer, bytes);
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

// Encodes integer samples with libFLAC at any width and rate (interleaved channels).
Bytes EncodeWithLibFlac(const std::vector<FLAC__int32>& samples, uint32_t channels, uint32_t bits, uint32_t rate)
{
    Bytes out;
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    FLAC__stream_encoder_set_channels(encoder, channels);
    FLAC__stream_encoder_set_bits_per_sample(encoder, bits);
    FLAC__stream_encoder_set_sample_rate(encoder, rate);
    EXPECT_EQ(FLAC__stream_encoder_init_stream(encoder, CollectBytes, nullptr, nullptr, nullptr, &out),
              FLAC__STREAM_ENCODER_INIT_STATUS_OK);
    FLAC__stream_encoder_process_interleaved(encoder, samples.data(), uint32_t(samples.size() / channels));
    FLAC__stream_encoder_finish(encoder);
    FLAC__stream_encoder_delete(encoder);
    return out;
}

void LoadFlacBytes(YSampleBuffer& buffer, const Bytes& bytes, int32_t limit = INT32_MAX)
{
    YMemoryStream stream;
    stream.AttachBuffer(bytes.data(), int64_t(bytes.size()));
    LoadFLAC(buffer, stream, limit);
}

std::string FlacFailure(const Bytes& bytes, int32_t limit = INT32_MAX)
{
    YSampleBuffer buffer;
    try
    {
        LoadFlacBytes(buffer, bytes, limit);
        return "";
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8();
    }
}

Bytes SaveToBytes(const YSampleBuffer& buffer)
{
    YMemoryStream stream;
    SaveFLAC(buffer, stream);
    return Bytes(stream.GetData(), stream.GetData() + stream.GetSize());
}
}

TEST(LoadFLAC, EveryWidthIsScaledToFullRange)
{
    for (uint32_t bits : {8u, 12u, 16u, 20u, 24u})
    {
        const int32_t top = (1 << (bits - 1)) - 1;
        std::vector<FLAC__int32> samples;
        for (int n = 0; n < 3000; ++n)
            samples.push_back(FLAC__int32(std::lround(0.5 * top * std::sin(2 * Pi * n / 50.0))));
        samples[0] = top;
        samples[1] = -top - 1;
        YSampleBuffer buffer;
        LoadFlacBytes(buffer, EncodeWithLibFlac(samples, 1, bits, 44100));
        ASSERT_EQ(buffer.GetLength(), 3000) << bits;
        EXPECT_EQ(buffer.GetSourceBits(), int32_t(bits));
        EXPECT_NEAR(buffer.GetChannel(0)[0], 1.0f, 1.0 / top) << bits;
        EXPECT_NEAR(buffer.GetChannel(0)[1], -1.0f, 1.0 / top) << bits;
        for (int n = 2; n < 3000; n += 17)
            EXPECT_NEAR(buffer.GetChannel(0)[n], 0.5 * std::sin(2 * Pi * n / 50.0), 2.0 / top) << bits << " " << n;
    }
}

TEST(LoadFLAC, SixteenBitStereoValues)
{
    YSampleBuffer buffer;
    LoadFlacBytes(buffer, EncodeWithLibFlac({32767, -5, 0, 16384}, 2, 16, 44100));
    ASSERT_EQ(buffer.GetChannelCount(), 2);
    EXPECT_EQ(buffer.GetSampleRate(), 44100.0);
    EXPECT_FLOAT_EQ(buffer.GetChannel(0)[0], float(32767.0 * 65536.0 / 2147483647.0));
    EXPECT_FLOAT_EQ(buffer.GetChannel(1)[1], float(16384.0 * 65536.0 / 2147483647.0));
}

TEST(LoadFLAC, RefusesWhatItCannotUse)
{
    const std::vector<FLAC__int32> ramp(9000, 7);
    EXPECT_EQ(FlacFailure(EncodeWithLibFlac({1, 2, 3}, 1, 16, 8000)), "Could not load FLAC file.");
    EXPECT_EQ(FlacFailure(EncodeWithLibFlac(ramp, 1, 16, 44100), 8192), "Could not load FLAC file.");
    EXPECT_EQ(FlacFailure(EncodeWithLibFlac(ramp, 1, 16, 44100), 9001), "");
    EXPECT_EQ(FlacFailure(Bytes(100, 0x55)), "Could not load FLAC file.");
    EXPECT_EQ(FlacFailure(Bytes{}), "Could not load FLAC file.");
    // Without STREAMINFO: the frames that follow "fLaC" cannot be placed.
    Bytes noInfo = EncodeWithLibFlac(ramp, 1, 16, 44100);
    noInfo.erase(noInfo.begin() + 4, noInfo.begin() + 4 + 4 + 34);
    EXPECT_EQ(FlacFailure(noInfo), "Could not load FLAC file.");
}

TEST(LoadFLAC, FailedLoadLeavesTheBufferAndSameShapeReusesIt)
{
    YSampleBuffer buffer;
    buffer.Allocate(1, 4);
    buffer.SetSampleRate(44100.0);
    float* before = buffer.GetChannel(0);
    EXPECT_THROW(LoadFlacBytes(buffer, Bytes(10, 1)), YException);
    EXPECT_EQ(buffer.GetLength(), 4);
    LoadFlacBytes(buffer, EncodeWithLibFlac({1000, 2000, 3000, 4000}, 1, 16, 44100));
    EXPECT_EQ(buffer.GetChannel(0), before);
    EXPECT_FLOAT_EQ(buffer.GetChannel(0)[3], float(4000.0 * 65536.0 / 2147483647.0));
}

TEST(SaveFLAC, SixteenBitFactorsAndClipping)
{
    YSampleBuffer buffer;
    buffer.SetSourceBits(16);
    buffer.SetSampleRate(44100.0);
    buffer.Allocate(1, 6);
    const float values[6] = {1.0f, -1.0f, 0.99999f, 1.5f, -7.0f, NAN};
    for (int i = 0; i < 6; ++i)
        buffer.GetChannel(0)[i] = values[i];
    YSampleBuffer loaded;
    LoadFlacBytes(loaded, SaveToBytes(buffer));
    ASSERT_EQ(loaded.GetLength(), 6);
    EXPECT_EQ(loaded.GetSourceBits(), 16);
    const int32_t expected[6] = {32765, -32765, 32764, 32765, -32765, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(loaded.GetChannel(0)[i], float(expected[i] * 65536.0 / 2147483647.0)) << i;
}

TEST(SaveFLAC, TwentyFourBitRoundTripAndEmptyBuffers)
{
    YSampleBuffer buffer;
    buffer.SetSourceBits(32);
    buffer.SetSampleRate(48000.0);
    buffer.Allocate(2, 10000);
    for (int n = 0; n < 10000; ++n)
    {
        buffer.GetChannel(0)[n] = float(0.9 * std::sin(2 * Pi * n / 100.0));
        buffer.GetChannel(1)[n] = float(-0.3 * std::cos(2 * Pi * n / 30.0));
    }
    YSampleBuffer loaded;
    LoadFlacBytes(loaded, SaveToBytes(buffer));
    ASSERT_EQ(loaded.GetChannelCount(), 2);
    ASSERT_EQ(loaded.GetLength(), 10000);
    EXPECT_EQ(loaded.GetSourceBits(), 24);
    EXPECT_EQ(loaded.GetSampleRate(), 48000.0);
    const double factor = 8388605.0 * 256.0 / 2147483647.0;
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < 10000; n += 97)
            EXPECT_NEAR(loaded.GetChannel(c)[n], buffer.GetChannel(c)[n] * factor, 2e-7);

    YSampleBuffer empty;
    empty.Allocate(1, 0);
    const Bytes bytes = SaveToBytes(empty);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "fLaC");
}

TEST(SaveFLAC, RefusedSettingsNameTheStatus)
{
    YSampleBuffer nine;
    nine.Allocate(9, 10);
    YMemoryStream stream;
    try
    {
        SaveFLAC(nine, stream);
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToUtf8(),
                  "Error initializing FLAC encoder.FLAC__STREAM_ENCODER_INIT_STATUS_INVALID_NUMBER_OF_CHANNELS");
    }
}
