/*
 * Process looks up a target note through NearestNote, smooths the distance to it and subtracts a
 * growing share of that distance. UpdateCoefficients supplies the step and time constant; Init
 * leaves both at zero, so no correction builds up before it has run.
 */
#include "dsp/YPitchQuantizer.h"

#include <algorithm>
#include <iterator>
#include <cmath>

void YPitchQuantizer::Init()
{
    CorrectionSpeed = 0.5;
    SmoothingSpeed = 0.5;
    Rate = 0.0;
    CurrentNote = -1;
    LastInput = -1.0;
    Output = -1.0;
    Correction = 0.0;
    RampStep = 0.0;
    Deviation = 0.0;
    SmoothingTime = 0.0;
    std::fill(std::begin(Allowed), std::end(Allowed), true);
}

void YPitchQuantizer::UpdateCoefficients()
{
    // At speed 0.5 and Rate 48000 this is 1 / (0.0625 * 48000 + 1) = 1/3001 per sample; at speed 1
    // it is 1.
    RampStep = 1.0 / (std::pow(1.0 - CorrectionSpeed, 4) * Rate + 1.0);
    SmoothingTime = std::pow(1.0 - SmoothingSpeed, 4) * Rate;
}

int32_t YPitchQuantizer::NearestNote(double x) const
{
    if (!std::isfinite(x) || x > 1e9)
        return -1;
    const int64_t n = std::llround(x);
    if (n < 0)
        return -1;
    auto allowed = [this](int64_t note) { return Allowed[((note % 12) + 12) % 12]; };
    if (allowed(n))
        return int32_t(n);
    const int64_t near = x <= double(n) ? -1 : 1;
    for (int64_t distance = 1; distance <= 6; ++distance)
    {
        if (allowed(n + near * distance))
            return int32_t(n + near * distance);
        // Six semitones up and down are the same pitch class, so the last distance needs one side
        // only.
        if (distance < 6 && allowed(n - near * distance))
            return int32_t(n - near * distance);
    }
    return -1;
}

void YPitchQuantizer::Process(double x, double n)
{
    LastInput = x;
    const int32_t q = NearestNote(x);
    if (q < 0)
    {
        Output = x;
        CurrentNote = -1;
        return;
    }
    if (q != CurrentNote)
    {
        Correction = 0.0;
        Deviation = 0.0;
    }
    CurrentNote = q;
    const double d = x - q;
    const double k = std::abs(SmoothingTime / n) >= 1e-10 ? std::exp(-n / SmoothingTime) : 0.0;
    Deviation = (Deviation - d) * k + d;
    // Uses Correction before it advances, so the first output of a new note is x itself.
    Output = x - Deviation * Correction;
    Correction = std::min(1.0, Correction + n * RampStep);
}
