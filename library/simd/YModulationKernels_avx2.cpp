// The buffer utility and modulation-combine bodies for AVX2 with FMA.
#include "simd/YModulationKernelBodies.inl"
