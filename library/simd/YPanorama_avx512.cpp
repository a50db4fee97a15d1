// The panorama and width bodies for AVX-512.
#include "simd/YPanoramaBodies.inl"
