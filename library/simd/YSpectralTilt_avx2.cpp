// The spectral tilt body for AVX2 with FMA.
#include "simd/YSpectralTiltBodies.inl"
