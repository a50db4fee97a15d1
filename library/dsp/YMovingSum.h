#pragma once

#include "dsp/YAlignedBuffer.h"

#include <cstdint>

// A running sum over the last length samples, for moving averages and mean squares.
// The ring is sized by SetLength (outside the audio thread); Push allocates nothing.
class YMovingSum
{
public:
    YMovingSum() { SetLength(1); }

    // Length = max(trunc(length), 1); a new length resizes and clears the ring, the same
    // length keeps everything.
    void SetLength(double length);
    // Position, sum and ring back to zero.
    void Reset();
    // Admits n samples: a block of the length or more refills the ring from its last
    // samples and recomputes the sum; a shorter block replaces the oldest samples one by
    // one, the sum moving by each difference.
    void Push(const float* samples, int32_t n);

    int32_t GetLength() const { return ring.GetCount(); }
    double GetSum() const { return sum; }
    // 1 / length.
    double GetScale() const { return scale; }
    // Overrides the measurement (a plug-in without input measures against a fixed level).
    void SetSumAndScale(double newSum, double newScale)
    {
        sum = newSum;
        scale = newScale;
    }

private:
    YAlignedBuffer ring;
    int32_t position = 0;
    double sum = 0.0;
    double scale = 1.0;
};
