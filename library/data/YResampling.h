#pragma once

#include <cstdint>

class YEnvelopeSegments;
class YSampleBuffer;

// Plays a source buffer into a destination at any start position and speed: count frames
// are written (or, with add, added) into every destination channel from the offset,
// reading the source at position + k * step (in source samples) with four-point cubic
// interpolation, scaled by the gain and, when an envelope is given, by the envelope's
// value at each source position. A stereo destination is panned (pan -1..1) and widened
// (width 1 unchanged) when either differs from neutral; a mono source then sits in the
// stereo image at unity level. Otherwise destination channel j takes source channel j
// modulo the source's channel count, so a mono source feeds every output alike. Frames
// before the source's start or past its end are zero (left untouched when adding).
// Returns the source position after the last frame. The source needs at least one
// channel.
double RenderResampled(YSampleBuffer& destination, int32_t offset, int32_t count, const YSampleBuffer& source,
                       double position, double step, float gain, float pan, float width, YEnvelopeSegments* envelope,
                       bool add);

// add: destination += source * gain; otherwise destination = source * gain.
void ApplyGain(float* destination, const float* source, int32_t count, float gain, bool add);
// add: destination += source * gains; otherwise destination = source * gains.
void ApplyGainCurve(float* destination, const float* source, const float* gains, int32_t count, bool add);
