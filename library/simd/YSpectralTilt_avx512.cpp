// The spectral tilt body for AVX-512.
#include "simd/YSpectralTiltBodies.inl"
