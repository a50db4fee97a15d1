// Every per-mode routine on YBitmap equals its family's walker drawing through the
// scalar operator of the mode (SIMD rows included), and the SIMD row bodies equal the
// scalar operator.
#include "RasterTestSupport.h"
#include "graphics/YColorMix.h"

#include "platform/YInstructionSet.h"
#include "raster/YAlphaMaskWalker.h"
#include "raster/YBitBltWalker.h"
#include "raster/YBlendModeNames.h"
#include "raster/YBlendRowBodies.h"
#include "raster/YBlendRows.h"
#include "raster/YPatBltWalker.h"
#include "raster/YRotatedBltWalker.h"
#include "raster/YStretchBltArcWalker.h"
#include "raster/YStretchBltWalker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

namespace
{
using enum YBlendMode;

// Each check draws the same call twice: the routine under test on viaRoutine, then the family's
// walker on viaWalker through the scalar sink. Reset comes before each pair and ExpectSame after
// it, so one family's drawing must not leak into the next comparison.
struct RoutineFixture : RoutineWalkerFixture
{
    RoutineFixture() : RoutineWalkerFixture(37, 10, 3, YRect{1, 1, 35, 8}) {}

    YBitmap source;
    YAlphaMask mask;
    // The walkers that draw a bitmap are handed only this colour's alpha, 0xB4 or 180, so the
    // comparisons cover the opacity and not a tint.
    const YColor paint{0xB4FFFFFFu};
    const YColor colour{0xC8306090u};

    void SetUp() override
    {
        MakeNoiseBitmap(source, 23, 7, 11);
        mask.SetSize(21, 6);
        std::mt19937 random(5);
        // The tests run in order, so cell 35, divisible by both 7 and 5, gets 0, cell 5 gets 255
        // and cell 1 a random byte. Zero, full and partial coverage thus lie close together within
        // a row, and the fixed seed repeats them on each run.
        for (int32_t i = 0; i < 21 * 6; ++i)
            mask.GetCoverage()[i] = uint8_t(i % 7 == 0 ? 0 : i % 5 == 0 ? 255 : random());
    }

    template <YBlendMode M>
    void CheckMode()
    {
        // One sink serves all the walks below, so Reset has to leave viaWalker usable through it.
        ScalarSink<M> sink{viaWalker};
        // Reaches past the clip (1, 1)..(35, 8) at the left, the top and the bottom, while its
        // right edge, 33, ends inside it. A draw therefore meets both cut edges and a free one.
        const YRect big{-3, -2, 33, 12};
        // At opacity 180 the two would differ: the block copy stores the source word as it is,
        // while the Copy operator stores the weight as the pixel's alpha.
        if constexpr (M != Copy) // the bit blit's Copy is the block copy
        {
            Reset();
            // Each draw gets its own copy of the rectangle, so whatever one call does to its
            // argument cannot reach the other.
            YRect a = big, b = big;
            viaRoutine.BitBlt<M>(a, source, YPoint{1, 0}, paint);
            WalkBitBlt(clip, b, source, YPoint{1, 0}, paint.GetAlpha(), sink);
            ExpectSame("BitBlt", M);
        }
        {
            Reset();
            YRect a = big, b = big;
            // The tile origin is the unclipped corner of the rectangle, not the first visible
            // pixel. The tile is 19 by 5 pixels, so target (1, 1), which lies (4, 3) from the
            // origin, shows source (6, 4).
            viaRoutine.PatBlt<M>(a, source, YRect{2, 1, 20, 5}, paint, -3, -2);
            WalkPatBlt(clip, b, source, YRect{2, 1, 20, 5}, paint.GetAlpha(), -3, -2, sink);
            ExpectSame("PatBlt", M);
        }
        // The first pass draws from the plain coverage, the second with runs set on the mask;
        // within a pass the routine and the walker read the same mask.
        for (bool runs : {false, true})
        {
            if (runs)
                mask.SetRuns({{0, 2, 19}, {2, 0, 3}, {2, 6, 30}, {4, 1, 1}, {5, 0, 20}});
            Reset();
            YRect a = big, b = big;
            viaRoutine.AlphaMask<M>(a, mask, YPoint{-1, 0}, colour);
            WalkAlphaMask(clip, b, mask, YPoint{-1, 0}, colour, sink);
            ExpectSame("AlphaMask", M);
            // The fixture's mask is shared by all modes, so runs left here would still be set in
            // the next mode's first pass, which is meant to have none.
            mask.DiscardRuns();
        }
        for (int32_t filter : {0, 1, 2})
        {
            Reset();
            YRect a = big, b = big;
            // The ends 0.5 and 21.25 lie between source columns, so the horizontal sample
            // positions are fractional and a difference in how they are stepped or rounded can
            // show.
            viaRoutine.StretchBlt<M>(a, source, 0.5f, 0, 21.25f, 6, paint, filter);
            WalkStretchBlt(clip, b, source, 0.5f, 0, 21.25f, 6, paint.GetAlpha(), filter, sink);
            ExpectSame("StretchBlt", M);
        }
        {
            Reset();
            YRect a = big, b = big;
            viaRoutine.StretchBltH<M>(a, source, 1, 1, 20, 4, paint);
            // The routine takes left, top, right, bottom, but the walker takes the range of the
            // stretched axis first: columns 1..20 and then rows 1..4 here, rows 1..4 and then
            // columns 1..20 in the vertical case below.
            WalkStretchBltOneAxis<true>(clip, b, source, 1, 20, 1, 4, paint.GetAlpha(), sink);
            ExpectSame("StretchBltH", M);
            Reset();
            // Both rectangles are set again because the calls above may have changed them.
            a = big, b = big;
            viaRoutine.StretchBltV<M>(a, source, 1, 1, 20, 4, paint);
            WalkStretchBltOneAxis<false>(clip, b, source, 1, 4, 1, 20, paint.GetAlpha(), sink);
            ExpectSame("StretchBltV", M);
        }
        {
            Reset();
            YRect a = big, b = big;
            viaRoutine.RotatedBlt<M>(a, source, 0, 0, 22, 6, 0.4f, paint);
            WalkRotatedBlt(clip, b, source, 0, 0, 22, 6, 0.4f, paint.GetAlpha(), sink);
            ExpectSame("RotatedBlt", M);
        }
        {
            Reset();
            YRect a = big, b = big;
            viaRoutine.StretchBltArc<M>(a, source, 0, 0, 22, 6, 0.5, 4.0, paint);
            WalkStretchBltArc(clip, b, source, 0, 0, 22, 6, 0.5, 4.0, paint.GetAlpha(), sink);
            ExpectSame("StretchBltArc", M);
        }
    }
};

TEST_F(RoutineFixture, EveryRoutineIsWalkerAndOperator)
{
// The semicolon belongs to the macro because the mode list expands its entries with none between
// them; the bare mode names resolve through the using enum at the top.
#define Y_CHECK(name) CheckMode<name>();
    Y_FOR_EACH_BLEND_MODE(Y_CHECK)
#undef Y_CHECK
}

// The row bodies against the scalar operator, for every length up to a few registers
// and at every unaligned start; the dispatched kernel (forced to each level by CTest)
// and each body the processor runs.
TEST(YBlendRows, BodiesEqualTheScalarOperator)
{
    YBitmap source, mask, before;
    MakeNoiseBitmap(source, 64, 1, 21);
    MakeNoiseBitmap(mask, 64, 1, 22);
    MakeNoiseBitmap(before, 64, 1, 23);
    std::vector<uint8_t> coverage(64);
    // Multiples of 3 are tested first, so cell 12 is 255 although it is also a multiple of 4; cell
    // 4 is 0 and cell 5 takes the low byte of a noise pixel.
    for (int32_t i = 0; i < 64; ++i)
        coverage[i] = i % 3 == 0 ? 255 : i % 4 == 0 ? 0 : uint8_t(mask.GetPixels()[i].value);

    using SourceBody = void (*)(Y_ALPHA_BLEND_SOURCE_ROW_ARGS);
    using MaskBody = void (*)(Y_ALPHA_BLEND_MASK_ROW_ARGS);
    using CopyBody = void (*)(Y_COPY_PIXEL_ROW_ARGS);
    struct Level
    {
        int level;
        SourceBody source;
        MaskBody mask;
        CopyBody copy;
    };
    // The entry at level 0 holds the dispatched functions, the others one fixed body each.
    std::vector<Level> levels{{0, AlphaBlendSourceRow, AlphaBlendMaskRow, CopyPixelRow},
                              {YLevelSse2, AlphaBlendSourceRowSse2, AlphaBlendMaskRowSse2, CopyPixelRowSse2},
                              {YLevelAvx2, AlphaBlendSourceRowAvx2, AlphaBlendMaskRowAvx2, CopyPixelRowAvx2},
                              {YLevelAvx512, AlphaBlendSourceRowAvx512, AlphaBlendMaskRowAvx512, CopyPixelRowAvx512}};
    const int processor = DetectInstructionSet();
    for (const Level& level : levels)
    {
        // Running a body above the processor's level would stop the program on an illegal
        // instruction. The test relies on the level constants growing with the instruction set.
        if (level.level > processor)
            continue;
        // The start shifts the source and coverage pointers, while the destination begins at a
        // vector's first element. The longest row, 61 pixels, is three AVX-512 registers of 16 and
        // a tail of 13.
        for (int32_t start = 0; start < 3; ++start)
            for (int32_t count = 0; count + start <= 61; ++count)
                for (uint32_t opacity : {0u, 1u, 128u, 255u})
                {
                    const YColor* from = before.GetPixels() + start;
                    // With count 0 the vectors are empty and data() may be null, so a body must
                    // not touch its destination then.
                    std::vector<YColor> got(from, from + count), expected(from, from + count);
                    level.source(got.data(), source.GetPixels() + start, count, opacity);
                    for (int32_t i = 0; i < count; ++i)
                        ApplyBlend<AlphaBlend>(expected[i], source.GetPixels()[start + i],
                                               SourceWeight(source.GetPixels()[start + i], opacity));
                    ASSERT_EQ(got, expected) << "source row, level " << level.level << " count " << count;

                    // The opacity travels in the colour's alpha byte: 128 gives 0x80A0B0C0.
                    const YColor colour(0x00A0B0C0u | opacity << 24);
                    // The source row has already blended into both vectors, so they go back to the
                    // background before the mask row is drawn.
                    got.assign(from, from + count);
                    expected.assign(from, from + count);
                    level.mask(got.data(), coverage.data() + start, count, colour);
                    for (int32_t i = 0; i < count; ++i)
                        ApplyBlend<AlphaBlend>(expected[i], colour, ColourWeight(opacity, coverage[start + i]));
                    ASSERT_EQ(got, expected) << "mask row, level " << level.level << " count " << count;

                    got.assign(from, from + count);
                    level.copy(got.data(), source.GetPixels() + start, count);
                    // A copy must give the source words exactly, alpha included; no weight takes
                    // part.
                    ASSERT_TRUE(std::equal(got.begin(), got.end(), source.GetPixels() + start));
                }
    }
}

// The one-colour rows against the scalar operator at the colour's full-coverage weight:
// every length up to a few registers from every start within an AVX-512 register, random
// colours with the edge alphas, and no pixel outside the row touched.
TEST(YBlendRows, ColourRowsEqualTheScalarOperator)
{
    using ColourBody = void (*)(Y_COLOUR_ROW_ARGS);
    struct Level
    {
        int level;
        ColourBody fill;
        ColourBody blend;
    };
    const std::vector<Level> levels{{0, FillPixelRow, AlphaBlendColourRow},
                                    {YLevelSse2, FillPixelRowSse2, AlphaBlendColourRowSse2},
                                    {YLevelAvx2, FillPixelRowAvx2, AlphaBlendColourRowAvx2},
                                    {YLevelAvx512, FillPixelRowAvx512, AlphaBlendColourRowAvx512}};
    constexpr int32_t kLength = 96;
    YBitmap noise;
    MakeNoiseBitmap(noise, kLength, 1, 31);
    std::mt19937 random(8);
    const int processor = DetectInstructionSet();
    for (const Level& level : levels)
    {
        if (level.level > processor)
            continue;
        // Start 16 is a whole AVX-512 register on, so it is aligned again like start 0. Rows end
        // at pixel 88 at the latest, which leaves at least 8 pixels behind them to show a write
        // past the end.
        for (int32_t start = 0; start <= 16; ++start)
            for (int32_t count = 0; start + count <= kLength - 8; ++count)
                for (uint32_t alpha : {0u, 1u, 128u, 254u, 255u, uint32_t(random() & 0xFF)})
                {
                    // The generator runs on from case to case, so the colours change throughout,
                    // yet the fixed seed makes a failure repeatable.
                    const YColor colour((random() & 0x00FFFFFFu) | alpha << 24);
                    // The 64-byte alignment makes start the true offset from a register boundary:
                    // start 3 is 12 bytes past one.
                    alignas(64) YColor fill[kLength], blend[kLength];
                    std::copy_n(noise.GetPixels(), kLength, fill);
                    std::copy_n(noise.GetPixels(), kLength, blend);
                    // Both expected rows are copied from fill, which still equals blend at this
                    // point; this has to happen before the bodies draw.
                    std::vector<YColor> fillExpected(fill, fill + kLength), blendExpected(fill, fill + kLength);
                    for (int32_t i = start; i < start + count; ++i)
                    {
                        ApplyBlend<Copy>(fillExpected[size_t(i)], colour, ColourWeight(alpha, 255));
                        ApplyBlend<AlphaBlend>(blendExpected[size_t(i)], colour, ColourWeight(alpha, 255));
                    }
                    level.fill(fill + start, count, colour);
                    level.blend(blend + start, count, colour);
                    // All 96 pixels are compared, so a write before the start or after the end
                    // fails as well as a wrong colour inside.
                    ASSERT_EQ(std::vector<YColor>(fill, fill + kLength), fillExpected)
                        << "fill row, level " << level.level << " start " << start << " count " << count;
                    ASSERT_EQ(std::vector<YColor>(blend, blend + kLength), blendExpected)
                        << "blend row, level " << level.level << " start " << start << " count " << count
                        << " alpha " << alpha;
                }
    }
}

// The shifted bilinear rows against MixColorWords sample by sample: every length up to a
// few registers, the edge weights and random ones, and nothing written past the row.
TEST(YBlendRows, ShiftedRowsEqualTheScalarMix)
{
    using MixBody = void (*)(Y_MIX_SHIFTED_ROW_ARGS);
    struct Level
    {
        int level;
        MixBody mix;
    };
    const std::vector<Level> levels{{0, MixShiftedRow},
                                    {YLevelSse2, MixShiftedRowSse2},
                                    {YLevelAvx2, MixShiftedRowAvx2},
                                    {YLevelAvx512, MixShiftedRowAvx512}};
    constexpr int32_t kLength = 80;
    YBitmap rows;
    // One column more than the row length, because sample i mixes pixels i and i + 1.
    MakeNoiseBitmap(rows, kLength + 1, 2, 41);
    const YColor* upper = rows.GetPixels();
    // The second row follows the first in memory, 81 pixels on.
    const YColor* lower = upper + kLength + 1;
    std::mt19937 random(12);
    const int processor = DetectInstructionSet();
    for (const Level& level : levels)
    {
        if (level.level > processor)
            continue;
        for (int32_t count = 0; count <= kLength - 8; ++count)
            for (uint32_t column : {0u, 1u, 128u, 254u, 255u, uint32_t(random() & 0xFF)})
                for (uint32_t row : {0u, 255u, 77u, uint32_t(random() & 0xFF)})
                {
                    // The filler word stays in expected beyond count. As count is at most 72 of
                    // 80, at least 8 filler pixels reveal a write past the row.
                    std::vector<YColor> got(kLength, YColor(0x12345678u)), expected(got);
                    // Each row is mixed horizontally first, then the two results vertically. The
                    // order is part of the expected value, since each mix yields whole bytes and
                    // another order could round differently.
                    for (int32_t i = 0; i < count; ++i)
                        expected[size_t(i)] = YColor(MixColorWords(MixColorWords(upper[i].value, upper[i + 1].value, column),
                                                                   MixColorWords(lower[i].value, lower[i + 1].value, column),
                                                                   row));
                    level.mix(got.data(), upper, lower, count, column, row);
                    ASSERT_EQ(got, expected) << "level " << level.level << " count " << count << " weights " << column
                                             << ", " << row;
                }
    }
}

// The source rows in the form of pictures: runs of clear and of opaque pixels, some a
// register long or longer, some shorter, with single translucent pixels between, so that
// registers of weight 0 throughout, of weight 255 throughout and mixed ones follow each
// other at every start; against the scalar operator at the opacities that keep or change
// the weights 0 and 255, and nothing written past the row.
TEST(YBlendRows, SourceRowsOfClearAndOpaqueRunsEqualTheScalarOperator)
{
    using SourceBody = void (*)(Y_ALPHA_BLEND_SOURCE_ROW_ARGS);
    const std::vector<std::pair<int, SourceBody>> levels{{0, AlphaBlendSourceRow},
                                                         {YLevelSse2, AlphaBlendSourceRowSse2},
                                                         {YLevelAvx2, AlphaBlendSourceRowAvx2},
                                                         {YLevelAvx512, AlphaBlendSourceRowAvx512}};
    constexpr int32_t kLength = 160;
    std::vector<YColor> source;
    std::mt19937 random(31);
    const int32_t runs[] = {16, 3, 40, 8, 1, 17, 4, 33, 2, 24, 5, 7};
    // The length is tested only between runs, so the row overshoots: after the run of 5 it holds
    // 164 pixels, of which the test reads at most the first 160.
    for (int32_t r = 0; source.size() < size_t(kLength); ++r)
    {
        // Clear pixels keep random colour bits, so a body that lets the colour of a weightless
        // pixel through is caught.
        const uint32_t alpha = r % 2 == 0 ? 0u : 0xFF000000u;
        for (int32_t i = 0; i < runs[size_t(r) % std::size(runs)]; ++i)
            source.push_back(YColor((uint32_t(random()) & 0x00FFFFFFu) | alpha));
        // Setting the lowest alpha bit makes the alpha odd, so this pixel is never fully clear.
        source.push_back(YColor(uint32_t(random()) | 0x01000000u));
    }
    YBitmap before;
    // The 8 extra pixels lie behind even the longest row, which ends at 160 for each start, and
    // must come out unchanged.
    MakeNoiseBitmap(before, kLength + 8, 1, 32);
    const int processor = DetectInstructionSet();
    for (const auto& [level, body] : levels)
    {
        if (level > processor)
            continue;
        // Source and target shift together, which moves the borders between the runs across the
        // registers.
        for (int32_t start = 0; start < 17; ++start)
            for (int32_t count : {0, 1, 7, 8, 15, 16, 31, 33, 64, 100, kLength - start})
                for (uint32_t opacity : {255u, 254u, 128u, 0u})
                {
                    const YColor* from = before.GetPixels();
                    std::vector<YColor> got(from, from + kLength + 8), expected(got);
                    body(got.data() + start, source.data() + start, count, opacity);
                    for (int32_t i = start; i < start + count; ++i)
                        ApplyBlend<AlphaBlend>(expected[size_t(i)], source[size_t(i)],
                                               SourceWeight(source[size_t(i)], opacity));
                    ASSERT_EQ(got, expected) << "level " << level << " start " << start << " count " << count
                                             << " opacity " << opacity;
                }
    }
}

// Copies as long as a back buffer's whole rows, from every start within a register to
// every end, equal their source and leave the pixels around them alone.
TEST(YBlendRows, LongCopiesEqualTheirSource)
{
    constexpr int32_t Long = 1 << 18;
    using CopyBody = void (*)(Y_COPY_PIXEL_ROW_ARGS);
    const std::vector<std::pair<int, CopyBody>> levels{{0, CopyPixelRow},
                                                       {YLevelSse2, CopyPixelRowSse2},
                                                       {YLevelAvx2, CopyPixelRowAvx2},
                                                       {YLevelAvx512, CopyPixelRowAvx512}};
    // The furthest write ends at 15 + Long + 31, or Long + 46, so 18 pixels or more remain behind
    // the copy to be checked.
    const int32_t length = Long + 64;
    YBitmap source, before;
    MakeNoiseBitmap(source, length, 1, 51);
    MakeNoiseBitmap(before, length, 1, 52);
    const int processor = DetectInstructionSet();
    for (const auto& [level, body] : levels)
    {
        if (level > processor)
            continue;
        for (int32_t start : {0, 1, 3, 5, 15})
            for (int32_t count : {Long - 1, Long, Long + 1, Long + 17, Long + 31})
            {
                std::vector<YColor> got(before.GetPixels(), before.GetPixels() + length);
                std::vector<YColor> expected(got);
                // The source begins at pixel 2 whatever the target's start, so the two sides are
                // in general offset differently.
                std::copy_n(source.GetPixels() + 2, count, expected.begin() + start);
                body(got.data() + start, source.GetPixels() + 2, count);
                ASSERT_TRUE(got == expected) << "level " << level << " start " << start << " count " << count;
            }
    }
}

// A Copy fill as wide as the bitmap is stored as one run: exactly its rows change.
TEST(YFillRectangle, WholeWidthCopyFillsItsRowsOnly)
{
    YBitmap bitmap, before;
    // The same size and seed give the same noise, so this second bitmap serves as the picture
    // before the fill.
    MakeNoiseBitmap(bitmap, 13, 6, 9);
    MakeNoiseBitmap(before, 13, 6, 9);
    // Columns -5..40 cover the 13-pixel width on both sides, and rows 2..4 are inclusive: three
    // rows, 39 pixels in all, should change.
    YRect rect{-5, 2, 40, 4};
    bitmap.FillRectangle<Copy>(rect, YColor(0x40A0B0C0u));
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 13; ++x)
            ASSERT_EQ(bitmap.GetPixel(x, y), y >= 2 && y <= 4 ? YColor(0x40A0B0C0u) : before.GetPixel(x, y))
                << x << "," << y;
}
} // namespace
