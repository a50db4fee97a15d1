/*
 * Checks a bitmap's halving, its colour adjustments and the bleeding of colour into transparent
 * pixels. SetWords lays down 0xAARRGGBB words and clears the changed flag, so a later IsChanged on
 * that bitmap speaks for the operation under test alone; WordsOf reads the words back. Small
 * pictures with hand-worked results come first. PlainHalve and PlainBleed then recompute the
 * results with simple loops, and the last test compares them bit for bit with the bitmap's own on
 * random pictures.
 */
#include "graphics/YBitmap.h"

#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace
{
// The words run row by row and must not outnumber width * height, as the index is not checked.
void SetWords(YBitmap& bitmap, int32_t width, int32_t height, const std::vector<uint32_t>& words)
{
    bitmap.SetSize(width, height);
    for (size_t i = 0; i < words.size(); ++i)
        bitmap.GetPixels()[i] = YColor(words[i]);
    bitmap.SetChanged(false);
}

// Meant for 32-bit bitmaps, not indexed ones. A width or height of 0 gives an empty list, which
// the thin random pictures count on.
std::vector<uint32_t> WordsOf(const YBitmap& bitmap)
{
    std::vector<uint32_t> words;
    for (int32_t i = 0; i < bitmap.GetWidth() * bitmap.GetHeight(); ++i)
        words.push_back(bitmap.GetPixels()[i].value);
    return words;
}
} // namespace

TEST(YBitmapAdjust, HalveAveragesBlocksByAlpha)
{
    // 5 x 3: blocks (opaque grey mix), (two white opaque + two transparent); last column
    // and row dropped.
    const std::vector<uint32_t> words = {
        0xFF000000u, 0xFF0000FFu, 0xFFFFFFFFu, 0x00000000u, 0xFF123456u, //
        0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu, 0x00000000u, 0xFF123456u, //
        0xFF111111u, 0xFF111111u, 0xFF111111u, 0xFF111111u, 0xFF111111u};
    YBitmap source;
    SetWords(source, 5, 3, words);
    YBitmap half;
    half.Halve(source);
    ASSERT_EQ(half.GetWidth(), 2);
    ASSERT_EQ(half.GetHeight(), 1);
    EXPECT_TRUE(half.IsChanged());
    // In the first block each channel is 255 in one of four opaque pixels: 255 / 4 = 63 (0x3F). In
    // the second the alphas add up to 510, and 510 >> 2 = 127; the white stays full because
    // transparent pixels carry no weight.
    EXPECT_EQ(WordsOf(half), (std::vector<uint32_t>{0xFF3F3F3Fu, 0x7FFFFFFFu}));
    // A fully transparent block keeps its upper-left colour; a mixed one weights by alpha.
    SetWords(source, 4, 2,
             {0x00ABCDEFu, 0x00FFFFFFu, 0x80FF0000u, 0x00FFFFFFu, //
              0x00000000u, 0x00000000u, 0x400000FFu, 0xC00000FFu});
    half.Halve(source);
    // The second block has alphas 128, 0, 64 and 192, sum 384: alpha is 384 / 4 = 96 (0x60), red
    // 255 * 128 / 384 = 85 (0x55), blue 255 * 256 / 384 = 170 (0xAA).
    EXPECT_EQ(WordsOf(half), (std::vector<uint32_t>{0x00ABCDEFu, 0x605500AAu}));
}

TEST(YBitmapAdjust, HalveOfIndexedPicksEveryOtherIndex)
{
    YBitmap source;
    source.SetSizeIndexed(4, 2);
    for (int32_t i = 0; i < 256; ++i)
        source.GetPalette()[i] = YColor(0xFF000000u | uint32_t(i));
    for (int32_t i = 0; i < 8; ++i)
        source.GetIndices()[i] = uint8_t(i * 3);
    YBitmap half;
    half.Halve(source);
    ASSERT_TRUE(half.IsIndexed());
    ASSERT_EQ(half.GetWidth(), 2);
    EXPECT_EQ(half.GetIndices()[0], 0);
    // The top row holds 0, 3, 6, 9, and each block keeps its upper-left index. An average of
    // indices would name an unrelated palette entry.
    EXPECT_EQ(half.GetIndices()[1], 6);
    // The whole palette is carried over; no pixel here uses entry 200.
    EXPECT_EQ(half.GetPalette()[200], YColor(0xFF0000C8u));
}

TEST(YBitmapAdjust, ColourAdjustmentsFollowTheirFormulas)
{
    // In the mixed row (100, 75, 0) the value 100 becomes 155 with hue and saturation kept, so
    // green is 155 * 75 / 100 = 116 (0x74). At contrast 2, 100 becomes 73, while 200 and 0 leave
    // the range and stop at 255 and 0. Contrast 0 flattens the channels to the middle, and
    // brightness 0.1 lifts them: 127.5 + 25.5 = 153 (0x99).
    const struct
    {
        const char* Name;
        // A plain function pointer suffices because the lambdas capture nothing.
        void (*Apply)(YBitmap&);
        uint32_t In;
        // Alpha is the same as in In for every row. Rounding is part of the expectation: a third
        // of a turn takes pure red to a green whose red is 1, not 0.
        uint32_t Out;
    } cases[] = {
        {"invert", [](YBitmap& b) { b.Invert(); }, 0x80102030u, 0x80EFDFCFu},
        {"invert value black", [](YBitmap& b) { b.InvertValue(); }, 0x40000000u, 0x40FFFFFFu},
        {"invert value white", [](YBitmap& b) { b.InvertValue(); }, 0xFFFFFFFFu, 0xFF000000u},
        {"invert value red", [](YBitmap& b) { b.InvertValue(); }, 0xFFFF0000u, 0xFF000000u},
        {"invert value mixed", [](YBitmap& b) { b.InvertValue(); }, 0xFF644B00u, 0xFF9B7400u},
        {"contrast 2", [](YBitmap& b) { b.AdjustContrastBrightness(2.0, 0.0); }, 0x7FC86400u, 0x7FFF4900u},
        {"contrast 0", [](YBitmap& b) { b.AdjustContrastBrightness(0.0, 0.1); }, 0xFF00FF12u, 0xFF999999u},
        {"unchanged", [](YBitmap& b) { b.AdjustContrastBrightness(1.0, 0.0); }, 0xFF123456u, 0xFF123456u},
        {"hue 1/3", [](YBitmap& b) { b.AdjustHSV(1.0 / 3, 0, 0); }, 0xFFFF0000u, 0xFF01FF00u},
        {"desaturate", [](YBitmap& b) { b.AdjustHSV(0, -1, 0); }, 0x10FF0000u, 0x10FFFFFFu},
        {"value down", [](YBitmap& b) { b.AdjustHSV(0, 0, -1); }, 0xFF808080u, 0xFF000000u},
        {"saturation 0", [](YBitmap& b) { b.AdjustSaturation(0, 0.0f); }, 0xFF00FF00u, 0xFFFFFFFFu},
        {"saturation NaN", [](YBitmap& b) { b.AdjustSaturation(300, std::nanf("")); }, 0xFF808080u, 0xFF800000u},
    };
    for (const auto& c : cases)
    {
        YBitmap bitmap;
        SetWords(bitmap, 1, 1, {c.In});
        c.Apply(bitmap);
        EXPECT_EQ(bitmap.GetPixels()[0].value, c.Out) << c.Name << std::hex << " got " << bitmap.GetPixels()[0].value;
        // This holds for the "unchanged" row too: the flag tells that an adjustment ran, not that
        // a word differs.
        EXPECT_TRUE(bitmap.IsChanged()) << c.Name;
    }
}

TEST(YBitmapAdjust, AdjustmentsOfIndexedBitmapsChangeThePalette)
{
    YBitmap bitmap;
    bitmap.SetSizeIndexed(2, 1);
    // Both pixels use this one entry, so inverting the entry must show at pixel (1, 0) through its
    // index.
    bitmap.GetPalette()[0] = YColor(0xFF000000u);
    bitmap.GetIndices()[0] = 0;
    bitmap.GetIndices()[1] = 0;
    bitmap.Invert();
    EXPECT_EQ(bitmap.GetPixel(1, 0), YColor(0xFFFFFFFFu));
}

TEST(YBitmapAdjust, BleedSpreadsTheOpaqueColourIntoTheField)
{
    // One opaque green pixel in a 5 x 5 transparent field reaches every pixel.
    std::vector<uint32_t> field(25, 0x00000000u);
    // Index 6 in rows of five is pixel (1, 1).
    field[6] = 0xFF00FF00u;
    YBitmap bitmap;
    SetWords(bitmap, 5, 5, field);
    bitmap.BleedIntoTransparent();
    // The eight neighbours take the green directly. They lie on both colours of a chessboard, so
    // diagonal steps from them reach all the rest. Only the hidden colour changes; alpha stays 0.
    for (int32_t i = 0; i < 25; ++i)
        EXPECT_EQ(bitmap.GetPixels()[i].value, i == 6 ? 0xFF00FF00u : 0x0000FF00u) << i;
    // Bleeding leaves the changed flag as it was.
    EXPECT_FALSE(bitmap.IsChanged());
    // One column: the diagonal pass reaches nothing, far pixels keep the marker. A pure
    // red neighbour is stored as red 254.
    YBitmap column;
    SetWords(column, 1, 4, {0xFFFF0000u, 0x00000000u, 0x00000000u, 0x00000000u});
    column.BleedIntoTransparent();
    EXPECT_EQ(WordsOf(column), (std::vector<uint32_t>{0xFFFF0000u, 0x00FE0000u, 0x00FF0000u, 0x00FF0000u}));
}

namespace
{
// The plain formulas Halve and BleedIntoTransparent follow, walked the obvious way: each
// block's sums divided, and the transparent pixels visited column by column.
std::vector<uint32_t> PlainHalve(const std::vector<uint32_t>& p, int32_t width, int32_t height)
{
    std::vector<uint32_t> half;
    // The bounds drop an odd last row and column; a width or height of 1 gives no block at all.
    for (int32_t y = 0; y + 1 < height; y += 2)
        for (int32_t x = 0; x + 1 < width / 2 * 2; x += 2)
        {
            const uint32_t q[4] = {p[size_t(y * width + x)], p[size_t(y * width + x + 1)],
                                   p[size_t((y + 1) * width + x)], p[size_t((y + 1) * width + x + 1)]};
            uint32_t alphaSum = 0;
            for (uint32_t c : q)
                alphaSum += c >> 24;
            // When the alphas add up to 0 the channel loop does not run, which also keeps it from
            // dividing by 0.
            uint32_t out = alphaSum == 0 ? q[0] & 0x00FFFFFFu : (alphaSum >> 2) << 24;
            for (int shift = 0; shift < 24 && alphaSum != 0; shift += 8)
            {
                uint32_t sum = 0;
                // For four opaque pixels a weight of 1 with a division by 4 gives the same
                // quotient as 255 with 1020. The largest sum, 4 * 255 * 255 = 260100, fits easily.
                for (uint32_t c : q)
                    sum += (c >> shift & 0xFF) * (alphaSum == 4 * 255 ? 1 : c >> 24);
                out |= (alphaSum == 4 * 255 ? sum / 4 : sum / alphaSum) << shift;
            }
            half.push_back(out);
        }
    return half;
}

void PlainBleed(std::vector<uint32_t>& p, int32_t width, int32_t height)
{
    const auto at = [&](int32_t x, int32_t y) -> uint32_t& { return p[size_t(y * width + x)]; };
    const auto inside = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < width && y < height; };
    for (uint32_t& c : p)
        if (c >> 24 == 0)
            c = 0x00FF0000u;
    std::vector<std::pair<int32_t, int32_t>> reached;
    // The visiting order counts: it sets the order of reached, and so which colour arrives first
    // when two could spread to the same pixel.
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y)
        {
            if (at(x, y) >> 24 != 0)
                continue;
            uint32_t best = 0;
            // The strict comparison keeps the first of equally opaque neighbours. Pixels coloured
            // earlier in this pass still have alpha 0, so they are never taken as a source.
            for (int32_t dx = -1; dx <= 1; ++dx)
                for (int32_t dy = -1; dy <= 1; ++dy)
                    if ((dx != 0 || dy != 0) && inside(x + dx, y + dy) && at(x + dx, y + dy) >> 24 > best >> 24)
                        best = at(x + dx, y + dy);
            if (best >> 24 == 0)
                continue;
            // Stored as it is, pure red would look like an unreached pixel, and the second pass
            // could overwrite it.
            at(x, y) = (best & 0x00FFFFFFu) == 0x00FF0000u ? 0x00FE0000u : best & 0x00FFFFFFu;
            reached.emplace_back(x, y);
        }
    // The list grows while it is walked, so colours spread outwards step by step. It ends because
    // a pixel loses the marker only once.
    for (size_t i = 0; i < reached.size(); ++i)
    {
        // A copy is needed: emplace_back below may move the elements and leave a reference
        // dangling.
        const auto [x, y] = reached[i];
        for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
            if (inside(x + dx, y + dy) && at(x + dx, y + dy) == 0x00FF0000u)
            {
                at(x + dx, y + dy) = at(x, y);
                reached.emplace_back(x + dx, y + dy);
            }
    }
}
} // namespace

// Random pictures of every kind of block (opaque, clear, mixed; pure red among the colours,
// which bleeding must not store as its marker) at odd and even sizes, thin ones included.
TEST(YBitmapAdjust, HalveAndBleedGiveThePlainFormulasBitsOnRandomPictures)
{
    // The fixed seed repeats the same pictures in every run, so a failure can be reproduced.
    std::mt19937 random(11);
    const uint32_t colours[] = {0x00FF0000u, 0x00FE0000u, 0x0000FF00u, 0x00123456u};
    for (const auto& [width, height] : {std::pair{37, 23}, {64, 64}, {1, 9}, {9, 1}, {2, 2}, {130, 7}})
        for (const int32_t clearShare : {10, 50, 90})
        {
            std::vector<uint32_t> words(size_t(width * height));
            for (uint32_t& word : words)
            {
                const uint32_t pick = random() % 100;
                // With a share of 10, picks 0 to 9 are clear. Of the other picks, multiples of 3
                // are opaque and the rest get a random alpha, which can be 0 as well.
                const uint32_t alpha = pick < uint32_t(clearShare) ? 0 : pick % 3 == 0 ? 255 : random() % 256;
                word = alpha << 24 | (random() % 4 == 0 ? colours[random() % 4] : random() & 0x00FFFFFFu);
            }
            YBitmap source;
            SetWords(source, width, height, words);
            YBitmap half;
            half.Halve(source);
            // Halving is compared first because the bleeding below rewrites both source and words
            // in place.
            EXPECT_EQ(WordsOf(half), PlainHalve(words, width, height)) << width << " x " << height;
            source.BleedIntoTransparent();
            PlainBleed(words, width, height);
            EXPECT_EQ(WordsOf(source), words) << width << " x " << height << ", " << clearShare << "% clear";
        }
}
