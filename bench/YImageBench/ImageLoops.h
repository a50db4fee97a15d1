#pragma once

#include <cstddef>
#include <cstdint>

// Plain loops of the image formulas, built at -O3: the speed anchors of the image benchmarks.
// Pixels are 0xAARRGGBB words.

// Half size by 2 x 2 blocks: plain averages when opaque, alpha-weighted otherwise.
void HalveLoop(const uint32_t* source, int32_t width, int32_t height, uint32_t* target);
// Every pixel takes the hue of the colour through 8-bit HSV, mixed in by its alpha.
void ColorizeLoop(uint32_t* pixels, size_t count, uint32_t colour);
// Transparent pixels take their most opaque neighbour's colour, then spread diagonally.
void BleedLoop(uint32_t* pixels, int32_t width, int32_t height);
// The smallest and largest sample of each of the columns' frames, as the waveform reads them.
void MinMaxColumns(const float* samples, int64_t count, int32_t columns, float* minima, float* maxima);
