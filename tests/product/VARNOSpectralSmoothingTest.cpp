// VARNO's spectral slots smooth their band values and band gains across frequency with
// the direct kernel where it costs less than the FFT (their default kernels of about 105
// taps over 1024 bands): the whole plug-in's output in mixing mode against the same
// plug-in smoothing through the FFT, as it did before.
#include "VARNOTestInstance.h"

#include "dsp/YTransportInfo.h"
#include "modules/EsmorathPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr double Pi = 3.141592653589793;
constexpr double Rate = 48000.0;
constexpr int32_t Block = 512;

std::unique_ptr<CustomPlugin> MakeMixingVARNO(double instrument, bool fftSmoothing)
{
    auto plugin = MakeVARNO(Rate, Block);
    SelectBank(*plugin, Multi(*plugin, "Instrument Selector"), instrument);
    SelectBank(*plugin, Multi(*plugin, "Mode"), 1.0);
    for (int32_t position : {1, 2})
        dynamic_cast<EsmorathPlugin&>(*plugin->GetCell(0, position)->GetModule()).FFTSmoothing = fftSmoothing;
    plugin->Setup();
    return plugin;
}

// A DI-like take: plucked notes of a few partials with a pick's noise, notes every 0.25 s.
std::vector<float> PluckedNotes(int32_t length)
{
    std::vector<float> x(static_cast<size_t>(length), 0.0f);
    std::mt19937 random(3);
    std::normal_distribution<float> noise(0.0f, 1.0f);
    const double notes[] = {41.2, 55.0, 61.7, 82.4, 73.4, 49.0};
    for (int32_t i = 0; i < length; ++i)
    {
        const int32_t note = int32_t(i / (0.25 * Rate));
        const double t = i / Rate - note * 0.25, f = notes[note % 6];
        double v = 0.0;
        for (int32_t k = 1; k <= 8; ++k)
            v += 0.3 / k * std::exp(-(1.5 + 0.8 * k) * t) * std::sin(2.0 * Pi * f * k * t);
        x[size_t(i)] = float(v + 0.05 * std::exp(-300.0 * t) * noise(random));
    }
    return x;
}

std::vector<float> Render(CustomPlugin& plugin, const std::vector<float>& input)
{
    const int32_t length = int32_t(input.size());
    std::vector<float> left(static_cast<size_t>(length)), right(static_cast<size_t>(length)), in = input;
    for (int32_t start = 0; start < length; start += Block)
    {
        float* inputs[2] = {in.data() + start, in.data() + start};
        float* outputs[2] = {left.data() + start, right.data() + start};
        plugin.ProcessBlock(inputs, outputs, std::min(Block, length - start), YTransportInfo());
    }
    return left;
}
} // namespace

// The largest difference stays below -80 dB of the output's peak with either bank
// (measured with AVX-512: -130 dB with the bass bank, -97 dB with the guitar bank; with
// SSE2 both paths are the FFT's): the FFT's rounding, spread over all bands alike, weighs
// most in the quietest bands, which the direct kernel smooths from their neighbours
// alone.
TEST(VARNOSpectralSmoothing, DirectSmoothingMatchesTheFFTSmoothingWithinTheBound)
{
    const std::vector<float> input = PluckedNotes(int32_t(2.0 * Rate));
    for (double instrument : {0.0, 1.0})
    {
        SCOPED_TRACE(instrument > 0.5 ? "guitar" : "bass");
        auto direct = MakeMixingVARNO(instrument, false);
        auto reference = MakeMixingVARNO(instrument, true);
        const std::vector<float> y = Render(*direct, input), expected = Render(*reference, input);
        double peak = 0.0, difference = 0.0;
        for (size_t i = 0; i < y.size(); ++i)
        {
            ASSERT_TRUE(std::isfinite(y[i]));
            peak = std::max(peak, double(std::fabs(expected[i])));
            difference = std::max(difference, double(std::fabs(y[i] - expected[i])));
        }
        ASSERT_GT(peak, 0.01);
        const double db = 20.0 * std::log10(std::max(difference, 1e-30) / peak);
        std::printf("%s: largest difference %.1f dB of the peak\n", instrument > 0.5 ? "guitar" : "bass", db);
        EXPECT_LT(db, -80.0);
    }
}
