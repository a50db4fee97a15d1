// The analyser's magnitude and logarithm bodies for AVX-512.
#include "multiband/analyser/YSpectrumMagnitudesBodies.inl"
