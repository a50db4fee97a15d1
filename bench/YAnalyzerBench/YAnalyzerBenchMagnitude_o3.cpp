#include <cmath>

// The magnitudes of n / 2 bins of an interleaved complex spectrum, scaled: the plain loop
// the analyser's spectrum step is measured against.
void MagnitudeLoopO3(const float* spectrum, float* out, int bins, float scale)
{
    for (int k = 0; k < bins; ++k)
        out[k] = std::sqrt(spectrum[2 * k] * spectrum[2 * k] + spectrum[2 * k + 1] * spectrum[2 * k + 1]) * scale;
}
