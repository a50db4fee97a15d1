// The spectral slots of VARNO take their frames from a copy brought down to the band
// below 20 kHz when they run oversampled: the whole plug-in's output against the same
// plug-in with full-rate frames, at 2x, 4x and 8x, on sweeps and noise.
#include "VARNOTestInstance.h"

#include "dsp/YFFT.h"
#include "dsp/YTransportInfo.h"
#include "modules/EsmorathPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double Pi = 3.141592653589793;
constexpr double HostRate = 48000.0;
constexpr int32_t Block = 512;
constexpr int32_t Window = 16384;

// VARNO in mixing mode with the instrument and oversampling exponent; fullRate runs both
// spectral slots' frames at the full rate (the earlier path).
std::unique_ptr<CustomPlugin> MakeMixingVARNO(int32_t exponent, double instrument, bool fullRate)
{
    auto plugin = MakeVARNO(HostRate, Block);
    SelectBank(*plugin, Multi(*plugin, "Instrument Selector"), instrument);
    SelectBank(*plugin, Multi(*plugin, "Mode"), 1.0);
    for (int32_t position : {1, 2})
        dynamic_cast<EsmorathPlugin&>(*plugin->GetCell(0, position)->GetModule()).FullRateSpectrum = fullRate;
    plugin->GetDocument()->OversamplingSelection.Value = exponent;
    plugin->ApplyOversamplingSelection(false);
    plugin->Setup();
    return plugin;
}

// Sweeps from 20 Hz to 23 kHz, one every 0.2 s, with noise 20 dB below them.
std::vector<float> SweepAndNoise(int32_t length)
{
    std::vector<float> signal(static_cast<size_t>(length));
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.03f);
    const double duration = 0.2;
    const double k = std::log(23000.0 / 20.0);
    for (int32_t i = 0; i < length; ++i)
    {
        const double t = std::fmod(i / HostRate, duration);
        const double phase = 2.0 * Pi * 20.0 * duration / k * (std::exp(k * t / duration) - 1.0);
        signal[size_t(i)] = float(0.3 * std::sin(phase)) + noise(random);
    }
    return signal;
}

std::vector<float> Render(CustomPlugin& plugin, const std::vector<float>& input)
{
    const int32_t length = int32_t(input.size());
    std::vector<float> left(static_cast<size_t>(length)), right(static_cast<size_t>(length));
    std::vector<float> in = input;
    for (int32_t start = 0; start < length; start += Block)
    {
        float* inputs[2] = {in.data() + start, in.data() + start};
        float* outputs[2] = {left.data() + start, right.data() + start};
        plugin.ProcessBlock(inputs, outputs, std::min(Block, length - start), YTransportInfo());
    }
    return left;
}

// Energies of a Hann-windowed stretch below and above 20 kHz.
struct BandEnergy
{
    double Below = 0.0;
    double Above = 0.0;
};

BandEnergy Energies(const float* x)
{
    YFFT fft;
    fft.SetSize(Window);
    std::vector<float> frame(static_cast<size_t>(Window));
    for (int32_t i = 0; i < Window; ++i)
        frame[size_t(i)] = x[i] * float(0.5 - 0.5 * std::cos(2.0 * Pi * i / Window));
    fft.Forward(frame.data());
    BandEnergy e;
    for (int32_t k = 1; k < Window / 2; ++k)
    {
        const double power = double(frame[size_t(2 * k)]) * frame[size_t(2 * k)] +
                             double(frame[size_t(2 * k + 1)]) * frame[size_t(2 * k + 1)];
        (k * HostRate / Window < 20000.0 ? e.Below : e.Above) += power;
    }
    return e;
}

double Db(double ratio)
{
    return 10.0 * std::log10(std::max(ratio, 1e-30));
}
} // namespace

// Against the full-rate frames, aligned by the difference of the latencies the plug-in
// reports. The bass bank runs spectral dynamics 1 (with its look-ahead; the hop divides
// by D) and bypasses 2: the change is that of the frames alone. The guitar bank runs
// spectral dynamics 2 (a hop that D does not divide) behind the bypassed 1, whose longer
// latency moves the signal against 2's frames by the filters' delay: 2's frames then
// fall on other samples, which alone changes the output by about -90 dB.
TEST(VARNOBandLimitedSpectrum, MatchesTheFullRateFramesWithinTheBound)
{
    struct Case
    {
        int32_t Exponent;
        double Instrument;
        double BelowBound; // dB against the whole output
        double AboveBound; // dB against the output above 20 kHz
    };
    const Case cases[] = {{1, 1.0, -84.0, -95.0}, {2, 1.0, -84.0, -95.0}, {3, 1.0, -80.0, -92.0},
                          {3, 0.0, -120.0, -115.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("oversampling x" + std::to_string(1 << c.Exponent) + (c.Instrument > 0.5 ? ", guitar" : ", bass"));
        auto fullRate = MakeMixingVARNO(c.Exponent, c.Instrument, true);
        auto bandLimited = MakeMixingVARNO(c.Exponent, c.Instrument, false);
        const int32_t shift = bandLimited->ComputeTotalLatency() - fullRate->ComputeTotalLatency();
        ASSERT_GT(shift, 0);
        ASSERT_LT(shift, int32_t(0.003 * HostRate));
        const int32_t latency = fullRate->ComputeTotalLatency();
        const int32_t length = latency + shift + 2 * Window + 4096;
        const std::vector<float> input = SweepAndNoise(length);
        const std::vector<float> reference = Render(*fullRate, input);
        const std::vector<float> output = Render(*bandLimited, input);
        for (float x : output)
            ASSERT_TRUE(std::isfinite(x));
        for (int32_t at : {latency + 2048, latency + 2048 + Window})
        {
            std::vector<float> difference(static_cast<size_t>(Window));
            for (int32_t i = 0; i < Window; ++i)
                difference[size_t(i)] = output[size_t(at + shift + i)] - reference[size_t(at + i)];
            const BandEnergy signal = Energies(reference.data() + at);
            const BandEnergy error = Energies(difference.data());
            const double below = Db(error.Below / (signal.Below + signal.Above));
            const double above = Db(error.Above / signal.Above);
            std::printf("x%d %s: change below 20 kHz %.1f dB, above %.1f dB\n", 1 << c.Exponent,
                        c.Instrument > 0.5 ? "guitar" : "bass", below, above);
            EXPECT_LT(below, c.BelowBound);
            EXPECT_LT(above, c.AboveBound);
        }
    }
}
