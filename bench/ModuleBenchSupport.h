#pragma once

#include "params/YParameter.h"

#include <cmath>
#include <cstdint>

// What the module benchmarks share: 48 kHz, blocks of 512 samples, a steady stereo
// signal with its output buffers, and host-like parameter changes.
namespace ModuleBench
{
constexpr double Rate = 48000.0;
constexpr int32_t Block = 512;

// On a cache line of its own wherever the stack lands, so that a module's and its core's
// runs read and write their buffers alike (unaligned, the same code read +13 % to +26 %).
struct alignas(64) Stereo
{
    Stereo()
    {
        for (int32_t i = 0; i < Block; ++i)
        {
            left[i] = float(0.6 * std::sin(0.031 * i) + 0.1 * std::sin(0.31 * i));
            right[i] = float(0.5 * std::sin(0.027 * i + 1.0));
        }
    }
    float left[Block], right[Block], outLeft[Block], outRight[Block];
    float* inputs[4] = {left, right, nullptr, nullptr};
    float* outputs[2] = {outLeft, outRight};
};

inline void Set(YParameter& parameter, double normalized)
{
    parameter.SetNormalized(normalized);
    parameter.NotifyChanged(parameter.GetNormalized());
}

template <class P>
void SetValue(P& parameter, double value)
{
    Set(parameter, parameter.GetValue().ValueToNormalized(value));
}
}
