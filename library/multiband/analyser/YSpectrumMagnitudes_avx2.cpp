// The analyser's magnitude and logarithm bodies for AVX2 with FMA.
#include "multiband/analyser/YSpectrumMagnitudesBodies.inl"
