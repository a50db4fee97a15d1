#pragma once

#include <cstdint>

class YSampleBuffer;

// Converts interleaved little-endian sample bytes, as WAV and AIFF files store them, into
// the float channels of a buffer. Each frame holds (channels + skipped) samples of
// bits / 8 bytes; the first channels samples go to the buffer's channels in order, the
// skipped ones are passed over.
//
// Integers of 8 (unsigned, zero at 128), 16, 24, 32 and 64 bits are scaled so that the
// largest positive value gives 1.0; floats of 32 and 64 bits are rounded to floats and
// limited as LimitFloatSamples does. Any other width throws "Invalid source bitrate."
// before the buffer is touched.
//
// Offset 0 shapes the buffer to the input first (channels x whole frames); a positive
// offset writes into the existing channels from that sample index, and the caller
// guarantees room for offset + frames samples.
void ConvertSamples(YSampleBuffer& buffer, const void* bytes, int64_t byteCount, int32_t bits, int32_t channels,
                    bool floatSamples, int32_t skippedChannels, int32_t offset);

// The conversion alone, for callers that convert a file piece by piece: frameCount
// frames into the given channel arrays from sample index offset. The width is one that
// ConvertSamples accepts.
void ConvertSampleFrames(float* const* channels, int32_t offset, const void* bytes, int64_t frameCount, int32_t bits,
                         int32_t channelCount, bool floatSamples, int32_t skippedChannels);

// The largest magnitude a float sample from a file keeps.
constexpr float MaxFloatSample = 100.0f;

// Float samples from a file: a NaN becomes silence, and values (infinities included) are
// clamped to [-MaxFloatSample, MaxFloatSample].
void LimitFloatSamples(float* samples, int64_t count);
