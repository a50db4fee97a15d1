#pragma once

#include "dsp/YAlignedBuffer.h"
#include "dsp/YSmallArray.h"

#include <cstdint>

class YLevelDetector;

// The true RMS windows of a bank of band detectors, each band admitting one value per
// frame: one ring block for all bands, slot after slot (the bands' slot k side by side),
// and one position, so that a frame's admission streams through memory. Each band's
// sum runs as YMovingSum's does: the same values, in double.
class YBandAverages
{
public:
    // Sizes the windows as a detector channel's window is sized for the detector: its
    // averaging length while true RMS averaging is on, none otherwise. A new size
    // allocates and zeroes the windows; the same size keeps them.
    void SetupFor(const YLevelDetector& detector, int32_t bands);
    // Whether SetupFor would keep the windows as they are (and allocate nothing).
    bool IsSetUpFor(const YLevelDetector& detector, int32_t bands) const;
    // count bands of length samples each (0 for none).
    void SetLength(int32_t bands, int32_t length);
    void Reset();
    void Free();

    int32_t GetBandCount() const { return bandCount; }
    int32_t GetLength() const { return length; }
    double GetSum(int32_t band) const { return sums[band]; }

    // Admits x[i] (rounded to float) into band first + i, for n bands, and writes the
    // band's average, never below 0. The position stays: Advance after the frame. Bands
    // without a window (none set up for them yet) average over one sample: the value.
    void Admit(int32_t first, const double* x, double* means, int32_t n);
    // The next frame's slot.
    void Advance() { position = position + 1 >= length ? 0 : position + 1; }

private:
    static int32_t LengthFor(const YLevelDetector& detector);

    int32_t bandCount = 0;
    int32_t length = 0;
    int32_t position = 0;
    double scale = 1.0;
    YAlignedBuffer ring;
    YSmallArray<double, 0, YHeapKind::Aligned> sums;
};
