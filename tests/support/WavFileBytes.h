#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The value as `bytes` little-endian bytes (at most 4).
inline std::string LittleEndian(uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
    return out;
}

// A mono WAV file around the sample data: `format` 1 for integer PCM, 3 for float, of
// `bits` a sample.
inline std::string MonoWavFile(const std::string& data, uint32_t rate, uint16_t bits, uint16_t format)
{
    const uint32_t frameBytes = bits / 8;
    return "RIFF" + LittleEndian(36 + uint32_t(data.size()), 4) + "WAVEfmt " + LittleEndian(16, 4) +
           LittleEndian(format, 2) + LittleEndian(1, 2) + LittleEndian(rate, 4) + LittleEndian(rate * frameBytes, 4) +
           LittleEndian(frameBytes, 2) + LittleEndian(bits, 2) + "data" + LittleEndian(uint32_t(data.size()), 4) + data;
}

// A mono 16-bit PCM WAV file of the samples.
inline std::string Pcm16WavFile(const std::vector<int16_t>& samples, uint32_t rate = 44100)
{
    std::string data;
    for (int16_t sample : samples)
        data += LittleEndian(uint16_t(sample), 2);
    return MonoWavFile(data, rate, 16, 1);
}
