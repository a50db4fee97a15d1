// The row loops, written once over GCC vector types of one register width and compiled
// for SSE2 (YBlendRows.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp). Internal
// linkage only, so no code built for a wider instruction set is shared with a narrower body:
// these loops call no inline function of outside headers.

#include "graphics/YColor.h"
#include "raster/YBlendRowBodies.h"

#include <cstdint>
#include <immintrin.h>

namespace
{
#if defined(__AVX512BW__)
constexpr int32_t kPixels = 16;
#elif defined(__AVX2__)
constexpr int32_t kPixels = 8;
#else
constexpr int32_t kPixels = 4;
#endif

typedef uint32_t Words __attribute__((vector_size(kPixels * 4)));
typedef uint16_t Halves __attribute__((vector_size(kPixels * 4)));
typedef uint8_t Coverage __attribute__((vector_size(kPixels)));

inline Words LoadWords(const YColor* p)
{
    Words v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

inline void StoreWords(YColor* p, Words v)
{
    __builtin_memcpy(static_cast<void*>(p), &v, sizeof v);
}

// ((a + 1) * scale) >> 8 for bytes a and scale, with 16-bit products.
template <typename W, typename H>
inline W ScaleWeights(W a, H scale)
{
    return (W)((H)(a + 1) * scale) >> 8;
}

// AlphaBlend of colours s with weights w into d, for registers of words W (halves H): 0
// keeps, 255 stores blue, green, red, others mix as (d * (255 - w) + s * w) >> 8 in the
// 16-bit halves of each word (blue with red, green with alpha; no sum exceeds 255 * 256,
// so no half spills). The weights 0 and 255 become the exact (target, source) pairs
// (256, 0) and (0, 256), and the alpha halves always take (256, 0), so no lane needs a
// select.
template <typename W, typename H>
inline W AlphaBlendWords(W d, W s, W w)
{
    const H w16 = (H)(w | w << 16);
    const H weight = w16 + ((w16 + 1) >> 8);
    const H inverse = (255 - w16) + ((256 - w16) >> 8);
    const H weightGA = (H)((W)weight & 0x0000FFFFu);
    const H inverseGA = (H)(((W)inverse & 0x0000FFFFu) | 0x01000000u);
    const H blueRed = ((H)(d & 0x00FF00FFu) * inverse + (H)(s & 0x00FF00FFu) * weight) >> 8;
    const H greenAlpha = ((H)(d >> 8 & 0x00FF00FFu) * inverseGA + (H)(s >> 8 & 0x00FF00FFu) * weightGA) >> 8;
    return (W)blueRed | (W)greenAlpha << 8;
}

// The scalar AlphaBlend of one pixel, for the tails of the rows.
inline uint32_t AlphaBlendWord(uint32_t d, uint32_t s, uint32_t w)
{
    if (w == 0)
        return d;
    if (w == 255)
        return (s & 0x00FFFFFFu) | (d & 0xFF000000u);
    uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((d >> shift) & 0xFF) * (255 - w) + ((s >> shift) & 0xFF) * w) >> 8) << shift;
    return out;
}

// Stored through the caches at any length: what is copied (a window's background) is
// mostly drawn over next, and the blends read it there.
void CopyPixelRowBody(YColor* target, const YColor* source, int32_t count)
{
    int32_t i = 0;
    for (; i + kPixels <= count; i += kPixels)
        StoreWords(target + i, LoadWords(source + i));
    for (; i < count; ++i)
        target[i].value = source[i].value;
}

// Stores one colour word: a first unaligned register, then whole registers from the
// first register boundary, the last register overlapping the end (storing a word twice
// changes nothing).
void FillPixelRowBody(YColor* target, int32_t count, YColor colour)
{
    if (count < kPixels)
    {
        for (int32_t i = 0; i < count; ++i)
            target[i].value = colour.value;
        return;
    }
    const Words v = Words{} + colour.value;
    StoreWords(target, v);
    int32_t i = kPixels - int32_t(reinterpret_cast<uintptr_t>(target) / sizeof(YColor) % kPixels);
    for (; i + 2 * kPixels <= count; i += 2 * kPixels)
    {
        StoreWords(target + i, v);
        StoreWords(target + i + kPixels, v);
    }
    if (i + kPixels <= count)
        StoreWords(target + i, v);
    StoreWords(target + count - kPixels, v);
}

typedef uint32_t QuadWords __attribute__((vector_size(16)));
typedef uint16_t QuadHalves __attribute__((vector_size(16)));
typedef uint32_t OctWords __attribute__((vector_size(32)));
typedef uint16_t OctHalves __attribute__((vector_size(32)));

// Whether every word of the register is 0.
inline bool AllZero(QuadWords v)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi32((__m128i)v, _mm_setzero_si128())) == 0xFFFF;
}
#if defined(__AVX2__)
inline bool AllZero(OctWords v)
{
    return _mm256_testz_si256((__m256i)v, (__m256i)v);
}
#endif
#if defined(__AVX512BW__)
inline bool AllZero(Words v)
{
    return _mm512_test_epi32_mask((__m512i)v, (__m512i)v) == 0;
}
#endif

// The source rows from pixel i on in registers of words W (halves H), as far as whole
// registers reach. Registers of weight 0 throughout (the clear parts of a picture) keep
// the target unread; registers of weight 255 throughout store the source's colours under
// the target's alphas, which is what AlphaBlendWords gives for them.
template <typename W, typename H>
void AlphaBlendSourceWords(YColor* target, const YColor* source, int32_t& i, int32_t count, uint32_t opacity)
{
    constexpr int32_t lanes = int32_t(sizeof(W) / sizeof(uint32_t));
    const H scale = (H)(W{} + opacity);
    for (; i + lanes <= count; i += lanes)
    {
        W s, d;
        __builtin_memcpy(&s, source + i, sizeof s);
        const W w = ScaleWeights<W, H>(s >> 24, scale);
        if (AllZero(w))
            continue;
        __builtin_memcpy(&d, target + i, sizeof d);
        d = AllZero(w ^ 255u) ? (s & 0x00FFFFFFu) | (d & 0xFF000000u) : AlphaBlendWords<W, H>(d, s, w);
        __builtin_memcpy(static_cast<void*>(target + i), &d, sizeof d);
    }
}

// Whole registers, then the rest of the row in half and quarter registers (rows of small
// pictures are often a few pixels longer than a multiple of the register), the last three
// pixels at most one by one.
void AlphaBlendSourceRowBody(YColor* target, const YColor* source, int32_t count, uint32_t opacity)
{
    int32_t i = 0;
    AlphaBlendSourceWords<Words, Halves>(target, source, i, count, opacity);
    if constexpr (kPixels > 8)
        AlphaBlendSourceWords<OctWords, OctHalves>(target, source, i, count, opacity);
    if constexpr (kPixels > 4)
        AlphaBlendSourceWords<QuadWords, QuadHalves>(target, source, i, count, opacity);
    for (; i < count; ++i)
        target[i].value = AlphaBlendWord(target[i].value, source[i].value, (((source[i].value >> 24) + 1) * opacity) >> 8);
}

// MixColorWords of words a and b at the weight pair (weightA, weightB) of YColorMixWeights
// (0 and 256 for the edge weights) in registers of words W (halves H): blue with red and
// green with alpha in the 16-bit halves, no sum above 255 * 256.
template <typename W, typename H>
inline W MixWords(W a, W b, H weightA, H weightB)
{
    const H blueRed = ((H)(a & 0x00FF00FFu) * weightA + (H)(b & 0x00FF00FFu) * weightB) >> 8;
    const W greenAlpha = (W)((H)(a >> 8 & 0x00FF00FFu) * weightA + (H)(b >> 8 & 0x00FF00FFu) * weightB) & 0xFF00FF00u;
    return (W)blueRed | greenAlpha;
}

// The weights of the second colour 0..255 as the pair (weight of the first, of the second).
inline void MixWeightPair(uint32_t weightB, uint32_t& first, uint32_t& second)
{
    first = weightB == 0 ? 256 : weightB == 255 ? 0 : 255 - weightB;
    second = weightB == 0 ? 0 : weightB == 255 ? 256 : weightB;
}

template <typename W, typename H>
void MixShiftedWords(YColor* samples, const YColor* upper, const YColor* lower, int32_t& i, int32_t count,
                     uint32_t columnWeight, uint32_t rowWeight)
{
    constexpr int32_t lanes = int32_t(sizeof(W) / sizeof(uint32_t));
    uint32_t columnA, columnB, rowA, rowB;
    MixWeightPair(columnWeight, columnA, columnB);
    MixWeightPair(rowWeight, rowA, rowB);
    const H cA = (H)(W{} + (columnA | columnA << 16)), cB = (H)(W{} + (columnB | columnB << 16));
    const H rA = (H)(W{} + (rowA | rowA << 16)), rB = (H)(W{} + (rowB | rowB << 16));
    for (; i + lanes <= count; i += lanes)
    {
        W u0, u1, l0, l1;
        __builtin_memcpy(&u0, upper + i, sizeof u0);
        __builtin_memcpy(&u1, upper + i + 1, sizeof u1);
        __builtin_memcpy(&l0, lower + i, sizeof l0);
        __builtin_memcpy(&l1, lower + i + 1, sizeof l1);
        const W mixed = MixWords<W, H>(MixWords<W, H>(u0, u1, cA, cB), MixWords<W, H>(l0, l1, cA, cB), rA, rB);
        __builtin_memcpy(static_cast<void*>(samples + i), &mixed, sizeof mixed);
    }
}

// Whole registers, then quarter registers, the last three samples at most one word at a
// time in the same halves.
void MixShiftedRowBody(YColor* samples, const YColor* upper, const YColor* lower, int32_t count,
                       uint32_t columnWeight, uint32_t rowWeight)
{
    int32_t i = 0;
    MixShiftedWords<Words, Halves>(samples, upper, lower, i, count, columnWeight, rowWeight);
    if constexpr (kPixels > 4)
        MixShiftedWords<QuadWords, QuadHalves>(samples, upper, lower, i, count, columnWeight, rowWeight);
    typedef uint32_t OneWord __attribute__((vector_size(4)));
    typedef uint16_t OneHalves __attribute__((vector_size(4)));
    MixShiftedWords<OneWord, OneHalves>(samples, upper, lower, i, count, columnWeight, rowWeight);
}

void AlphaBlendMaskRowBody(YColor* target, const uint8_t* coverage, int32_t count, YColor colour)
{
    const uint32_t alpha = colour.value >> 24;
    const Halves scale = (Halves)(Words{} + (alpha + 1));
    int32_t i = 0;
    for (; i + kPixels <= count; i += kPixels)
    {
        Coverage m;
        __builtin_memcpy(&m, coverage + i, sizeof m);
        const Words w = (Words)((Halves)__builtin_convertvector(m, Words) * scale) >> 8;
        const Words s = Words{} + colour.value;
        StoreWords(target + i, AlphaBlendWords<Words, Halves>(LoadWords(target + i), s, w));
    }
    for (; i < count; ++i)
        target[i].value = AlphaBlendWord(target[i].value, colour.value, ((alpha + 1) * coverage[i]) >> 8);
}
// AlphaBlendWords at the one weight of the colour's alpha for registers of words W
// (halves H): the colour's products with the weight are made once, so each register
// takes two products and two sums.
template <typename W, typename H>
void AlphaBlendColourWords(YColor* target, int32_t& i, int32_t count, uint32_t colour, uint32_t w)
{
    constexpr int32_t lanes = int32_t(sizeof(W) / sizeof(uint32_t));
    const uint32_t weight = w + ((w + 1) >> 8);
    const uint32_t inverse = 255 - w;
    const H inverseBR = (H)(W{} + (inverse | inverse << 16));
    const H inverseGA = (H)(W{} + (inverse | 256u << 16));
    const H sourceBR = (H)(W{} + ((colour & 0x00FF00FFu) * weight));
    const H sourceGA = (H)(W{} + ((colour >> 8 & 0xFFu) * weight));
    for (; i + lanes <= count; i += lanes)
    {
        W d;
        __builtin_memcpy(&d, target + i, sizeof d);
        const H blueRed = ((H)(d & 0x00FF00FFu) * inverseBR + sourceBR) >> 8;
        const H greenAlpha = ((H)(d >> 8 & 0x00FF00FFu) * inverseGA + sourceGA) >> 8;
        d = (W)blueRed | (W)greenAlpha << 8;
        __builtin_memcpy(static_cast<void*>(target + i), &d, sizeof d);
    }
}

// Weight 0 leaves the row as it is; 255 becomes the exact pair (0, 256). The rest of
// the row after the full registers (most rows of small shapes are shorter than one)
// goes four pixels at a time, then pixel by pixel with the same products in the two
// halves of one word (blue with red, then green; alpha kept).
void AlphaBlendColourRowBody(YColor* target, int32_t count, YColor colour)
{
    const uint32_t w = colour.value >> 24;
    if (w == 0)
        return;
    int32_t i = 0;
    AlphaBlendColourWords<Words, Halves>(target, i, count, colour.value, w);
    if constexpr (kPixels > 4)
        AlphaBlendColourWords<QuadWords, QuadHalves>(target, i, count, colour.value, w);
    const uint32_t weight = w + ((w + 1) >> 8);
    const uint32_t inverse = 255 - w;
    const uint32_t sourceBR = (colour.value & 0x00FF00FFu) * weight;
    const uint32_t sourceG = (colour.value >> 8 & 0xFFu) * weight;
    for (; i < count; ++i)
    {
        const uint32_t d = target[i].value;
        const uint32_t blueRed = (((d & 0x00FF00FFu) * inverse + sourceBR) >> 8) & 0x00FF00FFu;
        const uint32_t green = ((d >> 8 & 0xFFu) * inverse + sourceG) >> 8;
        target[i].value = (d & 0xFF000000u) | green << 8 | blueRed;
    }
}
} // namespace
