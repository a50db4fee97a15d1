#include "platform/YDenormalFlushGuard.h"

#include <xmmintrin.h>

namespace
{
constexpr uint32_t kDenormalsAreZero = 0x0040;
constexpr uint32_t kFlushToZero = 0x8000;
constexpr uint32_t kFlushBits = kDenormalsAreZero | kFlushToZero;
} // namespace

YDenormalFlushGuard::YDenormalFlushGuard() : m_SavedControl(_mm_getcsr())
{
    if ((m_SavedControl & kFlushBits) != kFlushBits)
        _mm_setcsr(m_SavedControl | kFlushBits);
}

YDenormalFlushGuard::~YDenormalFlushGuard()
{
    // Only the two mode bits go back: exception flags raised meanwhile stay visible.
    const uint32_t current = _mm_getcsr();
    if ((current & kFlushBits) != (m_SavedControl & kFlushBits))
        _mm_setcsr((current & ~kFlushBits) | (m_SavedControl & kFlushBits));
}

bool YDenormalFlushGuard::IsFlushEnabled()
{
    return (_mm_getcsr() & kFlushBits) == kFlushBits;
}
