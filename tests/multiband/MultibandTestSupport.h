#pragma once

#include "modular/ModularTestSupport.h"
#include "multiband/YAudioPluginMB.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// A multiband plug-in whose six bands are test modules (output = input x Gain, delayed by
// Latency samples), set up stereo at 48 kHz for blocks of 512 samples.
namespace mbtest
{
constexpr double Rate = 48000.0;
constexpr int32_t Block = 512;

// A test module with a tail.
class BandModule : public TestModule
{
public:
    using TestModule::TestModule;
    int32_t GetTailLength(int32_t) override { return Tail; }
    int32_t Tail = 0;
};

class TestMB : public YAudioPluginMB
{
public:
    explicit TestMB(bool compensation = true, int32_t inputs = 1)
        : YAudioPluginMB(YPluginIdentity{nullptr, YString::Literal("MBTest"), YString::Literal("Test")}, "MBTest",
                         "Test", inputs, Counts{})
    {
        for (int32_t i = 0; i < MaxBands; ++i)
            AddBandModule(new BandModule(YPluginIdentity{nullptr, YString::Literal("Gain"), YString::Literal("Test")},
                                         inputs, 1));
        SetOptionB(BandLatencyCompensation, compensation);
    }
    BandModule& Band(int32_t k) { return static_cast<BandModule&>(GetBandModule(k)); }

    // Initialises and sets up; band latencies and gains are set before.
    void Start(int32_t channels = 2, double rate = Rate)
    {
        SetHostSampleRate(rate);
        SetHostMaxBlockSize(Block);
        SetTotalChannelCount(channels);
        Initialize();
        Setup();
    }
    // A new type or slope through the set-up path (as the type callback does).
    void SetType(int32_t type, int32_t slope = 3)
    {
        CrossoverType.GetValue().SetIndex(type);
        CrossoverSlope.GetValue().SetIndex(slope);
        Setup();
    }
};

inline std::vector<float> Noise(int32_t n, uint32_t seed = 7)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-0.5f, 0.5f);
    std::vector<float> x(static_cast<size_t>(n));
    for (float& v : x)
        v = value(random);
    return x;
}

// Runs the channels through the plug-in in blocks of Block samples.
inline std::vector<std::vector<float>> RunBlocks(YAudioPlugin& plugin, const std::vector<std::vector<float>>& input,
                                           int32_t buses = 1)
{
    const int32_t channels = int32_t(input.size());
    const int32_t length = int32_t(input[0].size());
    std::vector<std::vector<float>> output(size_t(channels), std::vector<float>(size_t(length), 0.0f));
    const int32_t stride = plugin.GetChannelStride();
    TestAudio in(buses, stride, channels, Block), out(1, stride, channels, Block);
    for (int32_t start = 0; start < length; start += Block)
    {
        for (int32_t c = 0; c < channels; ++c)
            std::copy(input[c].begin() + start, input[c].begin() + start + Block, in.Channel(c).begin());
        plugin.ProcessBlock(in.Get(), out.Get(), Block, YTransportInfo());
        for (int32_t c = 0; c < channels; ++c)
            std::copy(out.Channel(c).begin(), out.Channel(c).end(), output[c].begin() + start);
    }
    return output;
}
} // namespace mbtest
