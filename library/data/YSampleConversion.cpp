/*
 * Turns interleaved sample bytes into one float array per channel. ConvertSamples checks the
 * format, shapes the buffer when writing starts at sample 0 and hands over to ConvertSampleFrames,
 * which picks a converter by width and sample kind and runs it over one channel after another.
 * Float sources of 32 and 64 bits get a second pass that limits them in place; integers need none,
 * as scaling already bounds them.
 */
#include "data/YSampleConversion.h"

#include "core/YException.h"
#include "data/YSampleBuffer.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr float Scale8 = float(1.0 / 127.0);
constexpr float Scale16 = float(1.0 / 32767.0);
constexpr float Scale24 = float(1.0 / 8388607.0);
constexpr double Scale32 = 1.0 / 2147483647.0;
// The divisor is 2^63: the largest 64-bit integer rounds up to that value as a double, so it still
// gives exactly 1.0.
constexpr double Scale64 = 1.0 / 9223372036854775808.0;

template <typename T>
T LoadLittleEndian(const uint8_t* p)
{
    // Copying the bytes allows a sample at an odd address, which a cast pointer would not. The
    // value takes the processor's own byte order, so that must be little-endian.
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

float Convert8(const uint8_t* p)
{
    return float(int32_t(p[0]) - 128) * Scale8;
}

float Convert16(const uint8_t* p)
{
    return float(LoadLittleEndian<int16_t>(p)) * Scale16;
}

float Convert24(const uint8_t* p)
{
    // The three bytes go to the top of a 32-bit word; the arithmetic shift restores the sign.
    const int32_t value = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
    return float(value) * Scale24;
}

float Convert32(const uint8_t* p)
{
    // A 32-bit integer has more digits than a float holds, so it is scaled in double and rounded
    // once, at the end.
    return float(double(LoadLittleEndian<int32_t>(p)) * Scale32);
}

float ConvertFloat32(const uint8_t* p)
{
    return LoadLittleEndian<float>(p);
}

float Convert64(const uint8_t* p)
{
    return float(double(LoadLittleEndian<int64_t>(p)) * Scale64);
}

float ConvertFloat64(const uint8_t* p)
{
    return float(LoadLittleEndian<double>(p));
}

using SampleConverter = float (*)(const uint8_t*);

bool IsSupportedWidth(int32_t bits)
{
    return bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64;
}

template <SampleConverter Convert>
void ConvertFrames(float* const* channels, const uint8_t* bytes, int64_t frames, int32_t channelCount,
                   int32_t frameBytes, int32_t sampleBytes, int32_t offset)
{
    for (int32_t j = 0; j < channelCount; ++j)
    {
        // Skipped samples follow the wanted ones in a frame, so the stride alone passes over them.
        // For 16-bit stereo, channel 1 starts at byte 2 and steps by 4.
        float* out = channels[j] + offset;
        const uint8_t* in = bytes + int64_t(j) * sampleBytes;
        for (int64_t f = 0; f < frames; ++f, in += frameBytes)
            out[f] = Convert(in);
    }
}
}

void ConvertSamples(YSampleBuffer& buffer, const void* bytes, int64_t byteCount, int32_t bits, int32_t channels,
                    bool floatSamples, int32_t skippedChannels, int32_t offset)
{
    if (!IsSupportedWidth(bits))
        throw YException(YString("Invalid source bitrate."));
    // A sample has at most 8 bytes, so this bound keeps the frame size within 32 bits; subtracting
    // on the right keeps the test itself from overflowing.
    if (channels < 1 || skippedChannels < 0 || channels > INT32_MAX / 8 - skippedChannels)
        throw YException(YString("Invalid channel count."));
    const int32_t sampleBytes = bits / 8;
    const int32_t frameBytes = (channels + skippedChannels) * sampleBytes;
    // An incomplete last frame is dropped: 10 bytes of 16-bit stereo give 2 frames.
    const int64_t frameCount = byteCount > 0 ? byteCount / frameBytes : 0;
    if (frameCount > YSampleBuffer::MaxLength)
        throw YException(YString("Invalid sample buffer size."));
    if (offset <= 0)
    {
        offset = 0;
        buffer.Allocate(channels, int32_t(frameCount));
    }
    ConvertSampleFrames(buffer.GetChannels(), offset, bytes, frameCount, bits, channels, floatSamples, skippedChannels);
}

void ConvertSampleFrames(float* const* out, int32_t offset, const void* bytes, int64_t frameCount, int32_t bits,
                         int32_t channels, bool floatSamples, int32_t skippedChannels)
{
    if (frameCount <= 0)
        return;
    const int32_t sampleBytes = bits / 8;
    const int32_t frameBytes = (channels + skippedChannels) * sampleBytes;
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    // Doubling the width leaves the lowest bit for the sample kind: 32-bit integers give 64,
    // 32-bit floats 65. Widths of 8, 16 and 24 bits are read as integers whatever the flag says.
    switch (bits * 2 + (floatSamples ? 1 : 0))
    {
    case 16:
    case 17:
        ConvertFrames<Convert8>(out, in, frameCount, channels, frameBytes, sampleBytes, offset);
        break;
    case 32:
    case 33:
        ConvertFrames<Convert16>(out, in, frameCount, channels, frameBytes, sampleBytes, offset);
        break;
    case 48:
    case 49:
        ConvertFrames<Convert24>(out, in, frameCount, channels, frameBytes, sampleBytes, offset);
        break;
    case 64:
        ConvertFrames<Convert32>(out, in, frameCount, channels, frameBytes, sampleBytes, offset);
        break;
    case 65:
        if (channels == 1 && skippedChannels == 0)
            std::memcpy(out[0] + offset, in, size_t(frameCount) * 4);
        else
            ConvertFrames<ConvertFloat32>(out, in, frameCount, channels, frameBytes, sampleBytes, offset);
        for (int32_t j = 0; j < channels; ++j)
            LimitFloatSamples(out[j] + offset, frameCount);
        break;
    case 128:
        ConvertFrames<Convert64>(out, in, frameCount, channels, frameBytes, sampleBytes, offset);
        break;
    default:
        // Reached by 64-bit floats (129). Another width would land here too, so the caller must
        // have checked it.
        ConvertFrames<ConvertFloat64>(out, in, frameCount, channels, frameBytes, sampleBytes, offset);
        for (int32_t j = 0; j < channels; ++j)
            LimitFloatSamples(out[j] + offset, frameCount);
        break;
    }
}

void LimitFloatSamples(float* samples, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
    {
        const float x = samples[i];
        // Only a NaN differs from itself; min and max alone would let it through. 250 becomes 100,
        // minus infinity -100.
        samples[i] = x == x ? std::min(std::max(x, -MaxFloatSample), MaxFloatSample) : 0.0f;
    }
}
