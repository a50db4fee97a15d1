// The panorama and width bodies for AVX2 with FMA.
#include "simd/YPanoramaBodies.inl"
