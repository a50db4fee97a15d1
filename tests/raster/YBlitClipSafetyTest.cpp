// Seeded random calls with extreme geometry: no blit writes outside the target's clip
// (or its destination rectangle), and none reads outside its source (the sanitizers of
// the test build watch the reads; sources are allocated to their exact size). The
// one-to-one families are compared with a plain reference that checks every position.
#include "RasterTestSupport.h"

#include "raster/YRasterClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace
{
using enum YBlendMode;

constexpr int32_t kWidth = 9, kHeight = 7;

// Source of the random geometry. The seed is fixed, so a failing call number can be reproduced;
// one more draw from the engine anywhere shifts the geometry of the calls after it.
struct Random
{
    std::mt19937 engine{20261217};

    int32_t Coordinate()
    {
        static constexpr int32_t extremes[] = {INT32_MIN, INT32_MIN + 1, -1000000, 1000000, INT32_MAX - 1, INT32_MAX};
        // A quarter of the values are extremes. The rest run from -4 to 11 and so pass the 9 x 7
        // target on both sides.
        return engine() % 4 == 0 ? extremes[engine() % 6] : int32_t(engine() % 16) - 4;
    }
    float Position()
    {
        // As a float, 2147483647 rounds to 2147483648, one more than an int32_t can hold.
        static constexpr float specials[] = {std::numeric_limits<float>::quiet_NaN(),
                                             std::numeric_limits<float>::infinity(),
                                             -std::numeric_limits<float>::infinity(), 1e30f, -1e30f, 4.5f, 2147483647.0f};
        return engine() % 5 == 0 ? specials[engine() % 7] : float(Coordinate()) + float(engine() % 4) * 0.25f;
    }
    double Angle()
    {
        static constexpr double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                                              std::numeric_limits<double>::infinity(), -1e9, 0, 3.14159, 6.3};
        // The ordinary angles run from -2 to 7.99, so they go below zero and above a full turn.
        return engine() % 3 == 0 ? specials[engine() % 6] : double(engine() % 1000) / 100.0 - 2.0;
    }
    // The sides are drawn independently, so reversed rectangles are common and must count as
    // empty.
    YRect Rect() { return YRect{Coordinate(), Coordinate(), Coordinate(), Coordinate()}; }
    YRect Clip()
    {
        switch (engine() % 5)
        {
        case 0: return YRect{0, 0, kWidth - 1, kHeight - 1};
        case 1: return YRect{3, 2, 3, 2}; // one pixel
        case 2: return YRect{5, 5, 4, 4}; // empty
        default:
        {
            // The corner lies inside the target, but the far edges may pass it: the right edge
            // reaches at most 8 + 8 = 16.
            const int32_t l = engine() % kWidth, t = engine() % kHeight;
            return YRect{l, t, l + int32_t(engine() % kWidth), t + int32_t(engine() % kHeight)};
        }
        }
    }
    int32_t SourceSize()
    {
        static constexpr int32_t sizes[] = {0, 1, 1, 2, 3, 5};
        return sizes[engine() % 6];
    }
};

struct SafetyFixture : ::testing::Test
{
    Random random;
    YBitmap target, before, source;
    YRect clip, dst;

    // Prepares one call: a noise target, an exact copy of it taken before drawing, a clip, a
    // source that may have zero width or height, and a destination. It must run before each blit,
    // since the checks compare the target with that copy.
    void NewCall()
    {
        MakeNoiseBitmap(target, kWidth, kHeight, random.engine());
        // This call only gives the copy its size; its pixels are overwritten by the next line.
        MakeNoiseBitmap(before, kWidth, kHeight, 0);
        std::memcpy(before.GetPixels(), target.GetPixels(), kWidth * kHeight * 4);
        clip = random.Clip();
        target.SetClipRect(clip);
        MakeNoiseBitmap(source, random.SourceSize(), random.SourceSize(), random.engine());
        dst = random.Rect();
    }

    // Edges are inclusive and a reversed rectangle contains nothing. The 64-bit arguments let
    // callers test positions that an int32_t could not hold.
    bool Inside(const YRect& r, int64_t x, int64_t y) const
    {
        return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
    }

    // Pixels outside the clip rectangle and the destination rectangle are untouched.
    void ExpectWritesInside(const char* family, int call)
    {
        const YRect drawable = target.GetClip();
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
            {
                if (!Inside(drawable, x, y) || !Inside(dst, x, y))
                {
                    ASSERT_EQ(target.GetPixel(x, y), before.GetPixel(x, y))
                        << family << " call " << call << " wrote (" << x << ", " << y << ")";
                }
            }
    }

    // The one-to-one reference: pixel (x, y) of dst and the clip shows the source cell
    // reached by the same offset from the corners, when that cell exists.
    template <typename Cell>
    void ExpectOneToOne(const char* family, int call, YPoint corner, Cell&& expected)
    {
        const YRect drawable = target.GetClip();
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
            {
                YColor want = before.GetPixel(x, y);
                // The offset is computed in 64 bits because dst.left may be INT32_MIN, and 0 -
                // INT32_MIN does not fit an int32_t. With corner 2 and dst.left -3, x = 1 shows
                // source column 2 + 4 = 6.
                if (Inside(drawable, x, y) && Inside(dst, x, y))
                    expected(want, int64_t(corner.x) + (int64_t(x) - dst.left), int64_t(corner.y) + (int64_t(y) - dst.top));
                ASSERT_EQ(target.GetPixel(x, y), want) << family << " call " << call << " at (" << x << ", " << y << ")";
            }
    }
};

constexpr int kCalls = 1500;

TEST_F(SafetyFixture, BitBltAndCopyRect)
{
    for (int call = 0; call < kCalls; ++call)
    {
        NewCall();
        const YPoint pos{random.Coordinate(), random.Coordinate()};
        const bool copy = call % 2 == 0;
        // The blit takes its rectangle by reference and may cut it, while the reference needs the
        // destination as it was passed. The blits therefore work on a copy.
        YRect work = dst;
        if (copy)
            target.CopyRect(work, source, pos);
        else
            target.BitBlt<Lighten>(work, source, pos, YColor(0xC0FFFFFFu));
        ExpectOneToOne("BitBlt", call, pos, [&](YColor& want, int64_t sx, int64_t sy) {
            if (sx < 0 || sy < 0 || sx >= source.GetWidth() || sy >= source.GetHeight())
                return;
            const YColor s = source.GetPixel(int32_t(sx), int32_t(sy));
            if (copy)
                want = s;
            else
                ApplyBlend<Lighten>(want, s, SourceWeight(s, 0xC0));
        });
    }
}

TEST_F(SafetyFixture, PatBlt)
{
    for (int call = 0; call < kCalls; ++call)
    {
        NewCall();
        const YRect tile = random.Rect();
        // Every third call gets a random pattern origin; the others start the pattern at the
        // destination corner.
        const int32_t ox = call % 3 == 0 ? random.Coordinate() : dst.left;
        const int32_t oy = call % 3 == 0 ? random.Coordinate() : dst.top;
        YRect work = dst;
        target.PatBlt<AlphaBlend>(work, source, tile, YColor(0xFFFFFFFFu), ox, oy);
        YRect cut = tile;
        // ClipRectTo returns true when nothing is left. The empty source is tested first, so no
        // rectangle with a right edge of -1 is formed.
        const bool empty = source.IsEmpty() || ClipRectTo(YRect{0, 0, source.GetWidth() - 1, source.GetHeight() - 1}, cut);
        ExpectOneToOne("PatBlt", call, YPoint{0, 0}, [&](YColor& want, int64_t ix, int64_t iy) {
            if (empty)
                return;
            // The period is the size of the tile after the cut to the source, not the size that
            // was passed.
            const int64_t tw = int64_t(cut.right) - cut.left + 1, th = int64_t(cut.bottom) - cut.top + 1;
            // With a corner of (0, 0) the callback gets offsets from dst; adding its corner
            // restores the target position, from which the pattern origin counts.
            const int64_t x = ix + dst.left, y = iy + dst.top;
            // In C++ the remainder takes the sign of the dividend, so the period is added and the
            // remainder taken again. For x - ox = -1 and tw = 3 this gives -1, then 2, then 2.
            const int64_t sx = cut.left + (((x - ox) % tw) + tw) % tw;
            const int64_t sy = cut.top + (((y - oy) % th) + th) % th;
            const YColor s = source.GetPixel(int32_t(sx), int32_t(sy));
            ApplyBlend<AlphaBlend>(want, s, SourceWeight(s, 255));
        });
    }
}

TEST_F(SafetyFixture, AlphaMaskWithAndWithoutRuns)
{
    for (int call = 0; call < kCalls; ++call)
    {
        NewCall();
        YAlphaMask mask;
        mask.SetSize(random.SourceSize(), random.SourceSize());
        for (int32_t i = 0; i < mask.GetWidth() * mask.GetHeight(); ++i)
            mask.GetCoverage()[i] = uint8_t(random.engine());
        std::vector<YMaskRun> runs;
        // Odd calls set a run list, which may be empty; even calls leave the mask without one.
        if (call % 2)
        {
            int32_t row = random.Coordinate();
            for (int i = int(random.engine() % 4); i > 0; --i)
            {
                runs.push_back({row, random.Coordinate(), random.Coordinate()});
                // Rows never decrease, and the test for INT32_MAX keeps the step from overflowing.
                // Rows and column ranges may lie outside the mask, and a run may be reversed.
                row = row == INT32_MAX ? row : row + int32_t(random.engine() % 2);
            }
            mask.SetRuns(runs);
        }
        const YPoint pos{random.Coordinate(), random.Coordinate()};
        const YColor colour(0x9F123456u);
        YRect work = dst;
        target.AlphaMask<Overlay>(work, mask, pos, colour);
        // Tells whether a mask cell is drawn. The bounds come first, so GetValue below is reached
        // only with valid cells. No run list means the whole mask; an empty list covers nothing.
        const auto covered = [&](int64_t u, int64_t v) {
            if (u < 0 || v < 0 || u >= mask.GetWidth() || v >= mask.GetHeight())
                return false;
            if (!mask.GetRuns())
                return true;
            // The first matching run decides, so the reference blends a cell once even if two runs
            // contain it.
            for (const YMaskRun& r : runs)
                if (r.row == v && u >= r.first && u <= r.last)
                    return true;
            return false;
        };
        ExpectOneToOne("AlphaMask", call, pos, [&](YColor& want, int64_t u, int64_t v) {
            if (covered(u, v))
                ApplyBlend<Overlay>(want, colour, ColourWeight(0x9F, mask.GetValue(int32_t(u), int32_t(v))));
        });
    }
}

TEST_F(SafetyFixture, StretchedRotatedAndArcBlits)
{
    // Five families share 6000 calls, 1200 for each. Their failures carry the same label, so call
    // % 5 tells which one failed.
    for (int call = 0; call < 4 * kCalls; ++call)
    {
        NewCall();
        const float l = random.Position(), t = random.Position(), r = random.Position(), b = random.Position();
        YRect work = dst;
        const YColor paint(0xFFFFFFFFu);
        switch (call % 5)
        {
        case 0: target.StretchBlt<Copy>(work, source, l, t, r, b, paint, int32_t(random.engine() % 4)); break;
        case 1: target.StretchBltH<Average>(work, source, l, random.Coordinate(), r, random.Coordinate(), paint); break;
        case 2: target.StretchBltV<Copy>(work, source, random.Coordinate(), t, random.Coordinate(), b, paint); break;
        case 3: target.RotatedBlt<Copy>(work, source, l, t, r, b, float(random.Angle()), paint); break;
        default: target.StretchBltArc<Copy>(work, source, l, t, r, b, random.Angle(), random.Angle(), paint); break;
        }
        ExpectWritesInside("stretched", call);
    }
}
} // namespace

namespace
{
// Sources and targets without 32-bit pixels (indexed or empty) are never read or written.
TEST(YBlitSafety, BitmapsWithoutPixelsDrawNothing)
{
    YBitmap indexed, empty, target(4, 4), source(4, 4);
    // An indexed bitmap has a size but a null 32-bit pixel pointer, so testing the size alone
    // would not stop a blit from using it.
    indexed.SetSizeIndexed(4, 4);
    for (YBitmap* from : {&indexed, &empty})
    {
        YRect dst{0, 0, 3, 3};
        target.BitBlt<AlphaBlend>(dst, *from, YPoint{0, 0}, YColor(0xFFFFFFFFu));
        // The rectangle is refilled before each blit, because the one before may have cut it.
        dst = YRect{0, 0, 3, 3};
        target.CopyRect(dst, *from, YPoint{0, 0});
        dst = YRect{0, 0, 3, 3};
        target.StretchBlt<Copy>(dst, *from, 0, 0, 3, 3, YColor(0xFFFFFFFFu), 1);
        dst = YRect{0, 0, 3, 3};
        target.RotatedBlt<Copy>(dst, *from, 0, 0, 3, 3, 1.0f, YColor(0xFFFFFFFFu));
    }
    // A new bitmap starts out white, so any other value is a write.
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(target.GetPixels()[i].value, 0xFFFFFFFFu);
    YRect dst{0, 0, 3, 3};
    indexed.BitBlt<Copy>(dst, source, YPoint{0, 0}, YColor(0xFFFFFFFFu));
    dst = YRect{0, 0, 3, 3};
    indexed.PatBlt<AlphaBlend>(dst, source, YRect{0, 0, 1, 1}, YColor(0xFFFFFFFFu), 0, 0);
    // Drawing into the indexed bitmap must not give it a 32-bit buffer either.
    EXPECT_EQ(indexed.GetPixels(), nullptr);
}
} // namespace
