#pragma once

#include <cstdint>

// The volume and panorama module's stages with constant settings, as one plain loop,
// built for each processor level (the module's kernels pick theirs at run time too).
struct GainPanSettings
{
    double GainDb = -3.0, Volume = 0.9, LeftDb = 1.0, RightDb = -1.0, Pan = 0.3, LawDb = 3.0, Widening = 0.5;
};

void GainPanLoop(const float* inLeft, const float* inRight, float* outLeft, float* outRight, int32_t n,
                 const GainPanSettings& settings);
