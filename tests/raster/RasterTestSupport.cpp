/*
 * Builds repeatable pixel content and checks drawing results against it. The same seed gives the
 * same noise, so two bitmaps filled alike can serve as target and reference. Reset fills the
 * fixture's two bitmaps, a test then draws into them by two different paths, and ExpectSame
 * compares their bytes. The extreme-geometry check keeps an undrawn twin of the target for each
 * call and looks for changes outside the clip.
 */
#include "RasterTestSupport.h"

#include "raster/YBlendModeNames.h"
#include "raster/YDrawerToYBitmap.h"

#include <cstring>
#include <random>

void MakeNoiseBitmap(YBitmap& bitmap, int32_t width, int32_t height, uint32_t seed)
{
    bitmap.SetSize(width, height);
    std::mt19937 random(seed);
    for (int64_t i = 0; i < int64_t(width) * height; ++i)
    {
        uint32_t word = random();
        // Weights 0 and 255 and transparent targets often, so every branch is taken.
        switch (word % 5)
        {
        case 0: word |= 0xFF000000u; break;
        case 1: word &= 0x00FFFFFFu; break;
        default: break;
        }
        bitmap.GetPixels()[i] = YColor(word);
    }
}

void RoutineWalkerFixture::Reset()
{
    MakeNoiseBitmap(viaRoutine, m_Width, m_Height, m_Seed);
    MakeNoiseBitmap(viaWalker, m_Width, m_Height, m_Seed);
    viaRoutine.SetClipRect(clip);
    viaWalker.SetClipRect(clip);
}

void RoutineWalkerFixture::ExpectSame(const char* family, YBlendMode mode)
{
    ASSERT_EQ(std::memcmp(viaRoutine.GetPixels(), viaWalker.GetPixels(), size_t(m_Width) * size_t(m_Height) * 4), 0)
        << family << " " << GetBlendModeName(mode);
}

void MakeSheetPicture(YBitmap& picture)
{
    picture.SetSize(40, 40);
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x)
        {
            const int32_t dx = x - 20, dy = y - 20;
            // The squared radii are 18 and 20: (3, 20) gives 289 and is opaque, (2, 20) gives 324
            // and is half transparent, (0, 20) gives 400 and is clear.
            const uint8_t alpha = dx * dx + dy * dy < 324 ? 255 : dx * dx + dy * dy < 400 ? 128 : 0;
            picture.GetPixels()[y * 40 + x] = YColor::FromRGBA(uint8_t(x * 6), uint8_t(y * 6), 200, alpha);
        }
}

void MakeSheetRamp(YAlphaMask& ramp)
{
    ramp.SetSize(40, 40);
    for (int32_t i = 0; i < 1600; ++i)
        ramp.GetCoverage()[i] = uint8_t((i % 40) * 6);
}

int32_t ExtremeDraw::Coordinate() const
{
    // 46341 squared is 2147488281, just past INT32_MAX, while 46340 squared still fits.
    static constexpr int32_t specials[] = {INT32_MIN, INT32_MAX, INT32_MIN + 1, INT32_MAX - 1, -46341, 46341, -1, 0};
    // The cast comes before the subtraction so that the result can go negative: the range is -8 to
    // 31.
    return engine() % 3 == 0 ? specials[engine() % 8] : int32_t(engine() % 40) - 8;
}

void ExpectExtremeDrawsStayInsideTheClip(uint32_t seed, int calls, const std::function<void(const ExtremeDraw&)>& draw)
{
    constexpr int32_t kSize = 24;
    std::mt19937 engine(seed);
    YBitmap target, before;
    for (int call = 0; call < calls; ++call)
    {
        MakeNoiseBitmap(target, kSize, kSize, call);
        MakeNoiseBitmap(before, kSize, kSize, call);
        const int32_t l = engine() % kSize, t = engine() % kSize;
        target.SetClipRect(YRect{l, t, l + int32_t(engine() % 8), t + int32_t(engine() % 8)});
        const YRect drawable = target.GetClip();
        YDrawerToYBitmap drawer(&target, nullptr, nullptr);
        const YBlendMode mode = YBlendMode(engine() % 28);
        ExtremeDraw shape{drawer, call, {}, mode, engine};
        // Filled after construction because Coordinate draws from the engine the shape refers to.
        // The sides are unordered, so the rectangle may be reversed.
        shape.rect = YRect{shape.Coordinate(), shape.Coordinate(), shape.Coordinate(), shape.Coordinate()};
        draw(shape);
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t x = 0; x < kSize; ++x)
            {
                const bool outside = x < drawable.left || x > drawable.right || y < drawable.top || y > drawable.bottom;
                ASSERT_TRUE(!outside || target.GetPixel(x, y) == before.GetPixel(x, y)) << "call " << call;
            }
    }
}
