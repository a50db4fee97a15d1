#pragma once

#include "dsp/YAlignedBuffer.h"

#include <cstdint>

// An analysis or design window: its points, type, size, and the sum and sum of squares
// of the points. Kaiser windows read the attenuation (dB) that sets their beta.
struct YSignalWindow
{
    enum Type : int32_t
    {
        Rectangular = 0,
        Hamming = 1,
        Hann = 2,
        Blackman = 3,
        Cosine = 4,
        Lanczos = 5,
        Bartlett = 6,
        Gauss = 7,
        Kaiser = 8
    };

    YAlignedBuffer Data;
    int32_t WindowType = Hann;
    int32_t Size = 0;
    float Sum = 0.0f;
    float SumOfSquares = 0.0f;
    double KaiserAttenuation = 170.0;
};

// The modified Bessel function of order 0 as its power series: terms (h^k / k!)^2 with
// h = x / 2 until one is below 1e-8 of the running sum (that one still added), at most 25.
double BesselI0(double x);

// Fills size points of the given type (i = 0 .. size - 1). The Kaiser window is centred
// at size / 2 with the divisor size, beta = 0.1102 (A - 8.7) for an attenuation A of 20
// dB or more, else 0. With complementary halves, the first half becomes 1 minus the
// second. Throws "Unknown signal window type." for a type outside 0 to 8, after the type
// and size were recorded.
void GenerateSignalWindow(YSignalWindow& window, int32_t size, int32_t type, bool complementaryHalves);
