#pragma once

#include "graphics/YColor.h"

#include <cstdint>

class YBitmap;
class YSampleBuffer;

// The pen of YBitmap::DrawWaveformLine: the colour and the least alpha a painted pixel
// keeps (scaled by its coverage).
struct YWaveformPen
{
    YColor colour;
    uint8_t alphaFloor = 240;
};

// The value axis of a waveform: how a sample becomes the value that is placed between lo
// and hi. The decibel scales put 80 or 120 dB below full scale at 0 and full scale at 1.
enum class YWaveformScale : int32_t
{
    Signed = 0,
    Magnitude = 1,
    Power = 2,
    Decibel80 = 3,
    Decibel120 = 4
};

// The value-axis value of a sample under the scale (unknown scales: the sample itself).
double WaveformValue(float sample, int32_t scale);

// Paints frames first..last of every channel of the source into the target: even channels
// in one colour, odd ones in the other, over each other by the Average rule. Time runs left
// to right (vertical: from the bottom row up), value hi at the top (vertical: the left).
// Fewer frames than pixels along time give a polyline through the samples (continuing the
// target's linePoint), more give each pixel the span of its frames' smallest to largest
// sample. Throws "Bitmap is not initialized." for an empty target; draws nothing for an
// empty source, or a value range hi - lo that is 0 or not finite. first and last are cut to
// the source's frames.
void PaintWaveform(const YSampleBuffer& source, YBitmap& target, bool vertical, int32_t first, int32_t last,
                   double lo, double hi, YColor evenColour, YColor oddColour, int32_t scale);
