// The buffer utility and modulation-combine bodies for AVX-512.
#include "simd/YModulationKernelBodies.inl"
