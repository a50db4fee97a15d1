// The round shapes written into coverage masks: the OpenGL drawer's cached corner and disc
// masks, which must match what the software drawer paints.
#include "graphics/YAlphaMask.h"
#include "graphics/YBlendOperator.h"
#include "raster/YCircleWalker.h"

#include <algorithm>
#include <cmath>

namespace
{
// The walkers' sink on a mask: every weight handed over is the byte written.
class MaskSink
{
public:
    explicit MaskSink(YAlphaMask& mask_) : mask(mask_) {}

    // The weight replaces the old byte instead of blending with it, and the colour is ignored
    // because a mask holds coverage alone.
    void Pixel(int32_t x, int32_t y, YColor /*colour*/, uint32_t weight) { At(x, y) = uint8_t(weight); }
    void ColourRow(int32_t x, int32_t y, int32_t count, YColor colour)
    {
        std::fill_n(&At(x, y), count, uint8_t(ColourWeight(colour.GetAlpha(), 255)));
    }

private:
    // There is no bounds check: x and y must already lie inside the mask. The factors are widened
    // before multiplying so that a large mask cannot overflow 32 bits.
    uint8_t& At(int32_t x, int32_t y) { return mask.GetCoverage()[size_t(y) * size_t(mask.GetWidth()) + size_t(x)]; }

    YAlphaMask& mask;
};

// The value as a colour whose alpha carries it.
YColor ValueColour(uint8_t value)
{
    // The value goes into the top byte: 200 (0xC8) becomes 0xC8000000.
    return YColor(uint32_t(value) << 24);
}

// Edges are inclusive. A rectangle that is inverted or outside the clip writes nothing, which
// FillRoundRectangle relies on when a band between its corners is empty.
void FillClipped(YAlphaMask& mask, YRect rect, uint8_t byte)
{
    const YRect& clip = mask.GetClip();
    rect.left = std::max(rect.left, clip.left);
    rect.top = std::max(rect.top, clip.top);
    rect.right = std::min(rect.right, clip.right);
    rect.bottom = std::min(rect.bottom, clip.bottom);
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
        std::fill_n(mask.GetCoverage() + size_t(y) * size_t(mask.GetWidth()) + size_t(rect.left),
                    std::max(rect.right - rect.left + 1, 0), byte);
}
} // namespace

void YAlphaMask::FillCircle(YPoint centre, int32_t radius, uint8_t value)
{
    if (IsEmpty())
        return;
    MaskSink sink(*this);
    WalkFilledCircle(GetClip(), centre, radius, ValueColour(value), sink);
    SetChanged(true);
    // WalkAlphaMask visits only cells inside the run list, so runs kept from the old coverage
    // would hide parts of the new shape.
    DiscardRuns();
}

void YAlphaMask::FillRoundRectangle(YRect rect, int32_t radius, uint8_t value)
{
    if (IsEmpty())
        return;
    SetChanged(true);
    DiscardRuns();
    const uint8_t full = uint8_t(ColourWeight(value, 255));
    // Half the extent is the limit, so opposite corners cannot overlap: columns 0 to 10 with
    // radius 20 give (10 - 0) / 2 = 5.
    const int32_t rad = std::min({radius, (rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2});
    if (rad <= 0)
    {
        FillClipped(*this, rect, full);
        return;
    }
    const int32_t L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    // Three bands cover all but the corners. With columns 0 to 19 and rad 3, the top band spans
    // columns 3 to 15 and the right corner starts at 16.
    FillClipped(*this, YRect{L + rad, T, R - rad - 1, T + rad - 1}, full);
    FillClipped(*this, YRect{L + rad, B - rad, R - rad - 1, B}, full);
    FillClipped(*this, YRect{L, T + rad, R, B - rad - 1}, full);
    const int32_t cL = L + rad, cR = R - rad;
    const auto put = [&](int32_t x, int32_t y, uint8_t byte) {
        if (x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom)
            coverage[size_t(y) * size_t(width) + size_t(x)] = byte;
    };
    const auto corner = [&](int32_t i, int32_t row) {
        // Measured at the row's edge nearest the centre, where the disc is widest. For rad 5 and i
        // = -5 the offset is 4.5, the root about 2.18, and h = int(3.17) = 3.
        const float offset = float(std::abs(i)) - 0.5f;
        const int32_t h = int32_t(std::sqrt(float(rad) * float(rad) - offset * offset) + 0.99f);
        // The outermost rows are cut by the arc along their whole length, so each of their pixels
        // gets its own coverage; other rows need it only at the end pixel.
        const bool capRow = i == -rad || i == rad;
        const auto edge = [&](int32_t j) { return uint8_t(ColourWeight(value, DiscCoverage(rad, j, i))); };
        for (int32_t j = -h; j <= -1; ++j)
            put(cL + j, row, capRow || j == -h ? edge(j) : full);
        // The centre column belongs to the right side and the centre row to the bottom, so no
        // pixel is written twice.
        for (int32_t j = 0; j <= h; ++j)
            put(cR + j, row, capRow || j == h ? edge(j) : full);
    };
    for (int32_t i = -rad; i <= -1; ++i)
        corner(i, T + rad + i);
    for (int32_t i = 0; i <= rad; ++i)
        corner(i, B - rad + i);
}
