#pragma once

// Flush-to-zero and denormals-are-zero, as on the audio path, so that a benchmark that runs
// again and again on its own output never slows down on tiny values.
#include <xmmintrin.h>

inline void SetAudioFloatingPointMode()
{
    _mm_setcsr(_mm_getcsr() | 0x8040);
}
