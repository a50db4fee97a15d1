// The peak test's loop, written once over a pack of floats and compiled for SSE2
// (YSpectrumPeakKernels.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp). The comparisons
// are the plain test's (false with a value that is not a number), so every body finds the
// same peaks.

#include "dsp/YSpectrumPeakKernelBodies.h"
#include "platform/YSimdPack.inl"

#include <array>

namespace YSIMD_BODIES
{
namespace
{
// The places of the set bits of a byte, in order, and their count. Peaks lie three
// apart or more, so eight places hold three at most.
struct PeakPlaces
{
    alignas(16) int32_t place[4];
    int32_t count;
};

constexpr std::array<PeakPlaces, 256> MakePeakPlaces()
{
    std::array<PeakPlaces, 256> table{};
    for (int32_t bits = 0; bits < 256; ++bits)
        for (int32_t place = 0; place < 8; ++place)
            if ((bits >> place) & 1)
            {
                PeakPlaces& entry = table[size_t(bits)];
                if (entry.count < 4)
                    entry.place[entry.count] = place;
                ++entry.count;
            }
    return table;
}

constexpr std::array<PeakPlaces, 256> kPeakPlaces = MakePeakPlaces();

// The groups of eight places a pack tests (a pack of four fills half of one).
constexpr int32_t kEights = kLanes > 8 ? kLanes / 8 : 1;
} // namespace

int32_t FindPeaksInPacks(const float* v, int32_t n, int32_t* peaks, int32_t p, int32_t limit, int32_t* j)
{
    int32_t at = *j;
    // Each group of eight places writes four peak places, without a branch that the
    // peaks would steer, and the count moves on by the peaks found (the places past them
    // are written over next): a group starts at most three places past the one before.
    for (; at + kLanes <= n - 2 && p + 3 * (kEights - 1) + 4 <= limit; at += kLanes)
    {
        const Pack here = Load(v + at);
        const auto above = [&](int32_t offset) { return SignBits(Greater(here, Load(v + at + offset))); };
        const unsigned found = above(-1) & above(1) & above(-2) & above(2);
        for (int32_t eight = 0; eight < kEights; ++eight)
        {
            const PeakPlaces& entry = kPeakPlaces[(found >> (8 * eight)) & 255u];
            const __m128i places = _mm_load_si128(reinterpret_cast<const __m128i*>(entry.place));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(peaks + p), _mm_add_epi32(places, _mm_set1_epi32(at + 8 * eight)));
            p += entry.count;
        }
    }
    *j = at;
    return p;
}
} // namespace YSIMD_BODIES
