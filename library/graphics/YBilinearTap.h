#pragma once

#include <cstdint>

// One axis of a bilinear sample: the first of the two pixels mixed and the
// weight of the second, round(255 * fraction). The position is clamped to
// 0..extent - 1 (not a number: 0); for an extent of 2 or more the second pixel
// lies inside it. Samplers that read many pixels on one row or column compute
// it once per row and once per column.
struct YBilinearTap {
  int32_t first = 0;
  uint32_t weight = 0;

  static YBilinearTap At(float position, int32_t extent);
};
