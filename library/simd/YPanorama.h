#pragma once

#include <cstdint>

// Pans a stereo pair by pan (-1 hard left .. +1 hard right) after applying the stereo
// width (1 unchanged, 0 mono, -1 swapped, above 1 wider) with constant-power
// normalisation, scaled by the gain and, when gains is given, by gains[i] per sample.
// Panning moves channels: towards one side the far input fades out of its own output
// and into the near one. With accumulate the results are added to the outputs.
// An output may be the same array as an input. Processor dispatched.
void PanStereoWidth(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                    float gain, float pan, float width, bool accumulate, const float* gains);
