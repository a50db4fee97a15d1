#include "editors/YWarpRenderer.h"

#include "dsp/YBufferPool.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

namespace
{
constexpr int32_t kStackSamples = 1024;
// A constant parameter is one element read with this shift: every sample index of a
// signed 32-bit count shifts to 0.
constexpr int32_t kConstantShift = 31;

bool IsWarpType(int32_t warpType) { return warpType >= 0 && warpType < kWarpTypeCount; }

// The parameter array of a call and the shift to read it with; returns the shift.
int32_t FillParameters(float* parameters, double start, double step, int32_t count)
{
    if (std::fabs(step) < 1e-10 || count == 1)
    {
        parameters[0] = float(start);
        return count == 1 ? 0 : kConstantShift;
    }
    double value = start;
    for (int32_t i = 0; i < count; ++i, value += step)
        parameters[i] = std::max(std::min(float(value), 1.0f), 0.0f);
    return 0;
}
} // namespace

bool CallWarpKernel(int32_t warpType, WaveformTableHolder holder, float* output, const float* phases,
                    const float* parameters, int32_t shift, int32_t count, int32_t cubic)
{
    if (!IsWarpType(warpType))
        return false;
    if (warpType == 0)
    {
        if (uint8_t(cubic) != 0)
            ReadWavetableCubic(holder, output, phases, count);
        else
            ReadWavetableLinear(holder, output, phases, count);
        return true;
    }
    WarpKernelForType(warpType)(holder, output, phases, parameters, shift, count, cubic);
    return true;
}

double RenderWarpedWave(int32_t warpType, WaveformTableHolder holder, float* output, double startPhase,
                        double phaseIncrement, double parameterStart, double parameterStep, int32_t count,
                        int32_t cubic)
{
    if (!IsWarpType(warpType))
        return startPhase;
    if (warpType == 0)
        return uint8_t(cubic) != 0 ? RenderWavetableCubic(holder, output, startPhase, phaseIncrement, count)
                                   : RenderWavetableLinear(holder, output, startPhase, phaseIncrement, count);
    alignas(64) float stackPhases[kStackSamples];
    alignas(64) float stackParameters[kStackSamples];
    float* phases = stackPhases;
    float* parameters = stackParameters;
    std::optional<YBufferPool::Holder> pooledPhases, pooledParameters;
    if (count > kStackSamples)
    {
        assert(count <= (1 << 29));
        const int bytes = count * int(sizeof(float));
        phases = pooledPhases.emplace(bytes).GetData<float>();
        parameters = pooledParameters.emplace(bytes).GetData<float>();
    }
    const double endPhase = FillPhaseRamp(phases, startPhase, phaseIncrement, count);
    if (count <= 0)
        return endPhase;
    const int32_t shift = FillParameters(parameters, parameterStart, parameterStep, count);
    CallWarpKernel(warpType, holder, output, phases, parameters, shift, count, cubic);
    return endPhase;
}
