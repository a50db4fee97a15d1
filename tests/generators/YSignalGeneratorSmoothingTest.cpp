#include "generators/YSignalGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr int N = YSignalGenerator::Length;

std::vector<float> Render(YSignalGenerator& generator, double smoothness)
{
    generator.Edited.Smoothness = smoothness;
    std::vector<float> out(N);
    generator.RenderEditedPreview(out.data());
    return out;
}

// The cycle smoothed by the Gaussian of the smoothness's width (256 per unit, 1 to 256),
// wrapping round the cycle, in double. Kernels of three taps leave the cycle.
std::vector<double> SmoothedCycle(const std::vector<float>& cycle, double smoothness)
{
    const double width = std::clamp(smoothness * 256.0, 1.0, 256.0);
    const int d = int(std::ceil(width));
    if (d <= 1)
        return std::vector<double>(cycle.begin(), cycle.end());
    std::vector<double> taps(size_t(2 * d + 1));
    double norm = 0.0;
    for (int k = -d; k <= d; ++k)
        norm += taps[size_t(k + d)] = std::exp(-(2.0 * k / width) * (2.0 * k / width));
    std::vector<double> out(cycle.size());
    for (int i = 0; i < N; ++i)
        for (int k = -d; k <= d; ++k)
            out[size_t(i)] += taps[size_t(k + d)] / norm * cycle[size_t(((i + k) % N + N) % N)];
    return out;
}
} // namespace

TEST(SignalGeneratorSmoothing, SmoothsTheCycleRoundItsEndOnBothKernelPaths)
{
    // The saw jumps where the cycle ends, so an edge that did not wrap would show there.
    YSignalGenerator generator;
    generator.Normalize = false;
    generator.Edited.Shape = 13.0;
    const std::vector<float> cycle = Render(generator, 0.0);

    // Half widths 1 (passes), 13 and 30 (direct), 31 (FFT), 256 and clamped to 256.
    for (double smoothness : {0.001, 0.05, 0.117, 0.12, 1.0, 2.0})
    {
        SCOPED_TRACE(testing::Message() << "smoothness " << smoothness);
        const std::vector<float> out = Render(generator, smoothness);
        const std::vector<double> expected = SmoothedCycle(cycle, smoothness);
        for (int i = 0; i < N; ++i)
            ASSERT_NEAR(out[size_t(i)], expected[size_t(i)], 2e-6) << "at " << i;
    }
}
