#include "editors/YWarpRenderer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
class WarpRenderer : public testing::Test
{
protected:
    WarpRenderer()
    {
        for (int j = 0; j < kWaveformEntries; ++j)
            table.Entries()[j] = float(std::sin(2 * M_PI * j / kWaveformEntries) + 0.2 * std::cos(6 * M_PI * j / 8192));
        table.SetGuards();
    }
    YWaveformTable table;
};

bool Same(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST_F(WarpRenderer, SelectorMapsTypesToKernels)
{
    std::vector<float> phases(40), parameters(40), viaSelector(40), direct(40);
    FillPhaseRamp(phases.data(), 0.0, 1.0 / 40, 40);
    for (int i = 0; i < 40; ++i)
        parameters[i] = float(i) / 39;
    for (int type = 1; type < kWarpTypeCount; ++type)
    {
        ASSERT_TRUE(CallWarpKernel(type, table.Holder(), viaSelector.data(), phases.data(), parameters.data(), 0, 40, 1));
        WarpKernelForType(type)(table.Holder(), direct.data(), phases.data(), parameters.data(), 0, 40, 1);
        EXPECT_TRUE(Same(viaSelector, direct)) << type;
    }
    for (int cubic : {0, 0x101})
    {
        CallWarpKernel(0, table.Holder(), viaSelector.data(), phases.data(), nullptr, 0, 40, cubic);
        (cubic & 0xFF ? ReadWavetableCubic : ReadWavetableLinear)(table.Holder(), direct.data(), phases.data(), 40);
        EXPECT_TRUE(Same(viaSelector, direct)) << cubic;
    }
}

// Stored settings may hold any number: outside 0 to 29 nothing is called or written.
TEST_F(WarpRenderer, WarpTypesOutsideTheRangeCallNothing)
{
    std::vector<float> phases(8, 0.3f), parameters(8, 0.5f);
    for (int type : {-1, 30, 34, 1000, INT_MIN, INT_MAX})
    {
        std::vector<float> output(8, 42.0f);
        EXPECT_FALSE(CallWarpKernel(type, table.Holder(), output.data(), phases.data(), parameters.data(), 0, 8, 0));
        EXPECT_EQ(RenderWarpedWave(type, table.Holder(), output.data(), 0.25, 0.01, 0.5, 0.0, 8, 0), 0.25);
        EXPECT_EQ(output, std::vector<float>(8, 42.0f)) << type;
    }
}

// The renderer's result equals its phase ramp and parameter array passed to the kernel.
TEST_F(WarpRenderer, RendersThroughThePhaseRampAndParameterArray)
{
    for (int count : {1, 5, 600, 1024, 1025, 3000})
        for (int type : {0, 2, 7, 17, 26})
        {
            std::vector<float> phases(count), parameters(count), expected(count), rendered(count);
            const double end = FillPhaseRamp(phases.data(), 0.1, 1.0 / count, count);
            double value = -0.2;
            for (int i = 0; i < count; ++i, value += 1.4 / count)
                parameters[i] = std::fmax(std::fmin(float(value), 1.0f), 0.0f);
            if (count == 1)
                parameters[0] = -0.2f;
            if (type == 0)
                RenderWavetableCubic(table.Holder(), expected.data(), 0.1, 1.0 / count, count);
            else
                CallWarpKernel(type, table.Holder(), expected.data(), phases.data(), parameters.data(), 0, count, 1);
            const double renderedEnd =
                RenderWarpedWave(type, table.Holder(), rendered.data(), 0.1, 1.0 / count, -0.2, 1.4 / count, count, 1);
            EXPECT_TRUE(Same(rendered, expected)) << "type " << type << " count " << count;
            if (type != 0)
            {
                EXPECT_EQ(renderedEnd, end);
            }
        }
}

// A step below 1e-10 passes one unclamped value for the whole call.
TEST_F(WarpRenderer, ConstantParameterIsOneUnclampedValue)
{
    const int count = 2000;
    std::vector<float> phases(count), parameters(count, 1.5f), expected(count), rendered(count);
    FillPhaseRamp(phases.data(), 0.0, 1.0 / count, count);
    CallWarpKernel(12, table.Holder(), expected.data(), phases.data(), parameters.data(), 0, count, 0);
    RenderWarpedWave(12, table.Holder(), rendered.data(), 0.0, 1.0 / count, 1.5, 1e-11, count, 0);
    EXPECT_TRUE(Same(rendered, expected));
}
} // namespace
