// The blit, mask and text slots of the software drawer in every blend mode. For each slot
// the test works out from the call's arguments which colour lands on which target pixel
// with what weight; the drawer's target must then equal the target before the call with
// the mode's operator applied to those pixels inside the clip. A sheet of every slot in
// every mode is written as a PNG into the build tree for looking at.
#include "RasterTestSupport.h"

#include "core/YTextReader.h"
#include "data/YFileStream.h"
#include "graphics/FontFixture.h"
#include "graphics/YFont.h"
#include "graphics/YTextLayout.h"
#include "raster/YBlendModeNames.h"
#include "raster/YBlendModeSwitch.h"
#include "raster/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using enum YBlendMode;

constexpr uint8_t Opacity = 0xB4;
const YColor MaskColour{0xC8306090u};
const YRect Clip{1, 1, 22, 14};

// One pixel a slot draws: where, which colour, at what weight.
struct Drawn
{
    int32_t x, y;
    YColor colour;
    uint32_t weight;
};
using Footprint = std::vector<Drawn>;

// Source pixel (sx, sy) drawn at (x, y), weighted by its alpha and the opacity.
Drawn FromSource(const YBitmap& source, int32_t x, int32_t y, int32_t sx, int32_t sy)
{
    const YColor s = source.GetPixel(sx, sy);
    return {x, y, s, SourceWeight(s, Opacity)};
}

// The target with every drawn pixel inside the clip combined in, in order, by the mode's
// operator.
YBitmap Blend(const YBitmap& before, YBlendMode mode, const Footprint& footprint)
{
    YBitmap after(before);
    SwitchBlendMode(mode, [&](auto m) {
        for (const Drawn& p : footprint)
            if (p.x >= Clip.left && p.x <= Clip.right && p.y >= Clip.top && p.y <= Clip.bottom)
                ApplyBlend<decltype(m)::value>(after.GetPixels()[p.y * after.GetWidth() + p.x], p.colour, p.weight);
    });
    return after;
}

::testing::AssertionResult SamePixels(const YBitmap& actual, const YBitmap& expected)
{
    for (int32_t y = 0; y < expected.GetHeight(); ++y)
        for (int32_t x = 0; x < expected.GetWidth(); ++x)
            if (actual.GetPixel(x, y) != expected.GetPixel(x, y))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << actual.GetPixel(x, y).value
                       << ", expected " << expected.GetPixel(x, y).value;
    return ::testing::AssertionSuccess();
}

class DrawerSlotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeNoiseBitmap(source, 11, 10, 21);
        mask.SetSize(6, 8);
        for (int32_t i = 0; i < 6 * 8; ++i)
            mask.GetCoverage()[i] = uint8_t(i % 7 == 0 ? 0 : i % 5 == 0 ? 255 : i * 41);
    }

    using Draw = std::function<void(YDrawerToYBitmap&, YBlendMode)>;

    // In every drawing mode, a fresh target (clipped to Clip) drawn through a fresh drawer
    // equals the target blended with the footprint of that mode.
    void ExpectEveryMode(const char* slot, const Draw& draw, const std::function<Footprint(YBlendMode)>& footprint)
    {
        for (int32_t value = YBlendModeFirst; value <= YBlendModeLast; ++value)
        {
            const YBlendMode mode = YBlendMode(value);
            YBitmap target;
            MakeNoiseBitmap(target, 24, 16, 7);
            target.SetClipRect(Clip);
            const YBitmap expected = Blend(target, mode, footprint(mode));
            YDrawerToYBitmap drawer(&target, nullptr, nullptr);
            draw(drawer, mode);
            EXPECT_TRUE(SamePixels(target, expected)) << slot << " in " << GetBlendModeName(mode);
        }
    }

    // The same footprint in every mode.
    void ExpectEveryMode(const char* slot, const Draw& draw, const Footprint& footprint)
    {
        ExpectEveryMode(slot, draw, [&](YBlendMode) { return footprint; });
    }

    YBitmap source;
    YAlphaMask mask;
};

TEST_F(DrawerSlotTest, BitBltCombinesTheBlockOneToOneAndCopyStoresItsWords)
{
    // Destination (-1, 8)..(9, 17) from source (2, 1): target (x, y) shows source
    // (x + 3, y - 7) as far as the source reaches.
    const auto footprint = [&](YBlendMode mode) {
        Footprint drawn;
        for (int32_t y = 8; y <= 16; ++y)
            for (int32_t x = -1; x <= 7; ++x)
            {
                Drawn p = FromSource(source, x, y, x + 3, y - 7);
                if (mode == Copy) // the block copy takes the source word whatever the opacity
                    p.weight = p.colour.GetAlpha();
                drawn.push_back(p);
            }
        return drawn;
    };
    ExpectEveryMode(
        "BitBlt",
        [&](YDrawerToYBitmap& d, YBlendMode m) {
            d.BitBlt(YRect{-1, 8, 9, 17}, source, YPoint{2, 1}, Opacity, m);
        },
        footprint);
}

TEST_F(DrawerSlotTest, PatBltRepeatsTheTileFromTheUnclippedCorner)
{
    Footprint drawn;
    for (int32_t y = 0; y <= 15; ++y)
        for (int32_t x = 0; x <= 23; ++x)
            drawn.push_back(FromSource(source, x, y, 2 + x % 3, 3 + y % 2));
    ExpectEveryMode(
        "PatBlt",
        [&](YDrawerToYBitmap& d, YBlendMode m) {
            d.PatBlt(YRect{0, 0, 23, 15}, source, YRect{2, 3, 4, 4}, Opacity, m);
        },
        drawn);
}

TEST_F(DrawerSlotTest, AlphaMaskPaintsTheColourThroughTheCoverage)
{
    // Mask position (0, 1) at (19, -1): target (x, y) takes mask cell (x - 19, y + 2).
    Footprint drawn;
    for (int32_t y = -1; y <= 5; ++y)
        for (int32_t x = 19; x <= 24; ++x)
        {
            const uint8_t coverage = mask.GetCoverage()[(y + 2) * 6 + x - 19];
            drawn.push_back({x, y, MaskColour, ColourWeight(MaskColour.GetAlpha(), coverage)});
        }
    ExpectEveryMode(
        "AlphaMask",
        [&](YDrawerToYBitmap& d, YBlendMode m) {
            d.AlphaMask(YRect{19, -1, 24, 9}, mask, YPoint{0, 1}, MaskColour, m);
        },
        drawn);
}

TEST_F(DrawerSlotTest, StretchBltScalesTheSourceRectangleOntoTheDestination)
{
    // Source (1, 0)..(9, 8) onto (0, 3)..(4, 7): every other source pixel, at whole
    // positions, so the bilinear samples are the pixels themselves.
    Footprint drawn;
    for (int32_t y = 3; y <= 7; ++y)
        for (int32_t x = 0; x <= 4; ++x)
            drawn.push_back(FromSource(source, x, y, 1 + 2 * x, 2 * (y - 3)));
    ExpectEveryMode(
        "StretchBlt",
        [&](YDrawerToYBitmap& d, YBlendMode m) {
            d.StretchBlt(YRect{0, 3, 4, 7}, source, YRect{1, 0, 9, 8}, Opacity, m);
        },
        drawn);
    // The floating-point destination reaches the same slot, rounded.
    ExpectEveryMode(
        "StretchBlt (YRectF)",
        [&](YDrawerToYBitmap& d, YBlendMode m) {
            d.StretchBlt(YRectF{0.4, 2.6, 4.5, 7.2}, source, YRect{1, 0, 9, 8}, Opacity, m);
        },
        drawn);
}

TEST_F(DrawerSlotTest, StretchBltHStretchesColumnsAndRepeatsRows)
{
    // Columns 0..8 onto 18..22 (every other one), rows 4..6 repeated from row 9 down.
    Footprint drawn;
    for (int32_t y = 9; y <= 16; ++y)
        for (int32_t x = 18; x <= 22; ++x)
            drawn.push_back(FromSource(source, x, y, 2 * (x - 18), 4 + (y - 9) % 3));
    ExpectEveryMode(
        "StretchBltH",
        [&](YDrawerToYBitmap& d, YBlendMode m) {
            d.StretchBltH(YRect{18, 9, 22, 16}, source, YRect{0, 4, 8, 6}, Opacity, m);
        },
        drawn);
}

TEST_F(DrawerSlotTest, StretchBltVStretchesRowsAndRepeatsColumns)
{
    // Rows 1..9 onto 1..5 (every other one), columns 6..7 repeated from column -2 on.
    Footprint drawn;
    for (int32_t y = 1; y <= 5; ++y)
        for (int32_t x = -2; x <= 5; ++x)
            drawn.push_back(FromSource(source, x, y, 6 + (x + 2) % 2, 1 + 2 * (y - 1)));
    ExpectEveryMode(
        "StretchBltV",
        [&](YDrawerToYBitmap& d, YBlendMode m) {
            d.StretchBltV(YRect{-2, 1, 5, 5}, source, YRect{6, 1, 7, 9}, Opacity, m);
        },
        drawn);
}

TEST_F(DrawerSlotTest, RotatedBltAtAngleZeroShowsTheSourceRectangle)
{
    Footprint drawn;
    for (int32_t y = 11; y <= 15; ++y)
        for (int32_t x = 19; x <= 23; ++x)
            drawn.push_back(FromSource(source, x, y, x - 16, y - 9));
    ExpectEveryMode(
        "RotatedBlt",
        [&](YDrawerToYBitmap& d, YBlendMode m) {
            d.RotatedBlt(YRect{19, 11, 23, 15}, source, YRect{3, 2, 7, 6}, 0.0f, Opacity, m);
        },
        drawn);
}

TEST_F(DrawerSlotTest, RotatedBltTurnsByTheAngle)
{
    // A half turn: the pixels around the centre show the source mirrored through it
    // (the outermost ring is left to the single-precision rim test).
    YBitmap target(24, 16);
    YDrawerToYBitmap drawer(&target, nullptr, nullptr);
    drawer.RotatedBlt(YRect{10, 5, 14, 9}, source, YRect{3, 2, 7, 6}, std::numbers::pi_v<float>, 255, Copy);
    for (int32_t y = 6; y <= 8; ++y)
        for (int32_t x = 11; x <= 13; ++x)
        {
            const YColor s = source.GetPixel(3 + 14 - x, 2 + 9 - y);
            EXPECT_EQ(target.GetPixel(x, y), YColor((s.value & 0xFFFFFF) | SourceWeight(s, 255) << 24))
                << x << "," << y;
        }
}

TEST_F(DrawerSlotTest, StretchBltArcDrawsOnlyTheSector)
{
    // From left (pi/2) through up to right (3 pi/2), given in either order: the rows above
    // the centre (9.5, 2.5) of the destination; the source one to one.
    Footprint drawn;
    for (int32_t y = 0; y <= 2; ++y)
        for (int32_t x = 7; x <= 12; ++x)
            drawn.push_back(FromSource(source, x, y, x - 6, y + 2));
    constexpr double pi = std::numbers::pi;
    ExpectEveryMode(
        "StretchBltArc",
        [&](YDrawerToYBitmap& d, YBlendMode m) {
            d.StretchBltArc(YRect{7, 0, 12, 5}, source, YRect{1, 2, 6, 7}, 1.5 * pi, 0.5 * pi, Opacity, m);
        },
        drawn);
}

class DrawerTextSlotTest : public DrawerSlotTest
{
protected:
    void SetUp() override
    {
        DrawerSlotTest::SetUp();
        ASSERT_FALSE(DejaVuFiles::Get().sans.empty()) << "fonts-dejavu-core is not installed";
        StartFontLibrary();
        YFileStream file(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
        font.LoadFromStream(file, false, false, 14, 0);
    }
    void TearDown() override
    {
        font.Clear();
        StopFontLibrary();
    }

    YFont font;
};

TEST_F(DrawerTextSlotTest, AlignedTextOutPaintsEveryGlyphMaskInLayoutOrder)
{
    // The glyphs where the layout places them, each mask cell at its coverage.
    const YRect rect{2, -2, 23, 15};
    const YString text("Ag");
    YTextReader reader(text, &font);
    YTextLayout layout(rect, &reader, TextSingleLine);
    Footprint drawn;
    for (YLayoutGlyph glyph; layout.NextGlyph(glyph); glyph.mask = nullptr)
        if (glyph.mask)
            for (int32_t v = 0; v < glyph.mask->GetHeight(); ++v)
                for (int32_t u = 0; u < glyph.mask->GetWidth(); ++u)
                {
                    const uint8_t coverage = glyph.mask->GetCoverage()[v * glyph.mask->GetWidth() + u];
                    drawn.push_back(
                        {glyph.maskX + u, glyph.maskY + v, MaskColour, ColourWeight(MaskColour.GetAlpha(), coverage)});
                }
    ASSERT_GT(drawn.size(), 50u);
    ExpectEveryMode(
        "AlignedTextOut",
        [&](YDrawerToYBitmap& d, YBlendMode m) { d.PaintAlignedText(font, rect, text, TextSingleLine, MaskColour, m); },
        drawn);
}

TEST_F(DrawerTextSlotTest, NoModeAnEmptySourceOrAFontWithoutFaceDrawsNothing)
{
    YBitmap empty;
    YFont noFace;
    const std::vector<std::pair<const char*, Draw>> slots = {
        {"PatBlt",
         [&](YDrawerToYBitmap& d, YBlendMode m) {
             d.PatBlt(YRect{0, 0, 9, 9}, source, YRect{0, 0, 2, 2}, 255, m);
         }},
        {"BitBlt",
         [&](YDrawerToYBitmap& d, YBlendMode m) {
             d.BitBlt(YRect{0, 0, 9, 9}, source, YPoint{}, 255, m);
         }},
        {"AlphaMask",
         [&](YDrawerToYBitmap& d, YBlendMode m) {
             d.AlphaMask(YRect{0, 0, 9, 9}, mask, YPoint{}, MaskColour, m);
         }},
        {"StretchBlt",
         [&](YDrawerToYBitmap& d, YBlendMode m) {
             d.StretchBlt(YRect{0, 0, 9, 9}, source, YRect{0, 0, 4, 4}, 255, m);
         }},
        {"StretchBltH",
         [&](YDrawerToYBitmap& d, YBlendMode m) {
             d.StretchBltH(YRect{0, 0, 9, 9}, source, YRect{0, 0, 4, 4}, 255, m);
         }},
        {"StretchBltV",
         [&](YDrawerToYBitmap& d, YBlendMode m) {
             d.StretchBltV(YRect{0, 0, 9, 9}, source, YRect{0, 0, 4, 4}, 255, m);
         }},
        {"RotatedBlt",
         [&](YDrawerToYBitmap& d, YBlendMode m) {
             d.RotatedBlt(YRect{0, 0, 9, 9}, source, YRect{0, 0, 4, 4}, 0.3f, 255, m);
         }},
        {"StretchBltArc",
         [&](YDrawerToYBitmap& d, YBlendMode m) {
             d.StretchBltArc(YRect{0, 0, 9, 9}, source, YRect{0, 0, 4, 4}, 0, 7, 255, m);
         }},
        {"AlignedTextOut",
         [&](YDrawerToYBitmap& d, YBlendMode m) {
             d.PaintAlignedText(font, YRect{0, 0, 23, 15}, YString("Ag"), 0, MaskColour, m);
         }},
    };
    const auto untouched = [](const Draw& draw, YBlendMode mode) {
        YBitmap target;
        MakeNoiseBitmap(target, 24, 16, 7);
        const YBitmap before(target);
        YDrawerToYBitmap drawer(&target, nullptr, nullptr);
        draw(drawer, mode);
        return SamePixels(target, before);
    };
    for (const auto& [slot, draw] : slots)
    {
        for (int32_t mode : {0, 27, -1, 1000})
            EXPECT_TRUE(untouched(draw, YBlendMode(mode))) << slot << " in mode " << mode;
        EXPECT_FALSE(untouched(draw, Copy)) << slot << " draws in Copy";
    }
    const std::vector<std::pair<const char*, Draw>> nothingToDraw = {
        {"PatBlt",
         [&](YDrawerToYBitmap& d, YBlendMode m) {
             d.PatBlt(YRect{0, 0, 9, 9}, empty, YRect{0, 0, 2, 2}, 255, m);
         }},
        {"StretchBltH",
         [&](YDrawerToYBitmap& d, YBlendMode m) {
             d.StretchBltH(YRect{0, 0, 9, 9}, empty, YRect{0, 0, 4, 4}, 255, m);
         }},
        {"RotatedBlt",
         [&](YDrawerToYBitmap& d, YBlendMode m) {
             d.RotatedBlt(YRect{0, 0, 9, 9}, empty, YRect{0, 0, 4, 4}, 0, 255, m);
         }},
        {"AlignedTextOut",
         [&](YDrawerToYBitmap& d, YBlendMode m) {
             d.PaintAlignedText(noFace, YRect{0, 0, 23, 15}, YString("Ag"), 0, MaskColour, m);
         }},
    };
    for (const auto& [slot, draw] : nothingToDraw)
        EXPECT_TRUE(untouched(draw, Copy)) << slot;
}

// The sheet: one row per slot (PatBlt, BitBlt, AlphaMask, StretchBlt, StretchBltH,
// StretchBltV, RotatedBlt, StretchBltArc, AlignedTextOut), one column per mode
// (AlphaBlend to DarkenByContrast), each cell drawn through the drawer onto a
// checkerboard of two muted colours (the hue modes keep a grey target grey).
constexpr int32_t Cell = 48;
constexpr int32_t SlotCount = 9;

YColor Checkerboard(int32_t x, int32_t y)
{
    return ((x / 6 + y / 6) % 2) ? YColor(0xFFB89060u) : YColor(0xFF507890u);
}

// Whether two pixels differ visibly: by 16 or more in some byte.
bool DiffersVisibly(YColor a, YColor b)
{
    for (int32_t shift = 0; shift < 32; shift += 8)
        if (std::abs(int32_t(a.value >> shift & 0xFF) - int32_t(b.value >> shift & 0xFF)) >= 16)
            return true;
    return false;
}

void DrawSheet(YBitmap& sheet, const YBitmap& picture, const YAlphaMask& ramp, YFont& font)
{
    constexpr int32_t columns = YBlendModeLast - YBlendModeFirst + 1;
    sheet.SetSize(columns * Cell, SlotCount * Cell);
    for (int32_t y = 0; y < sheet.GetHeight(); ++y)
        for (int32_t x = 0; x < sheet.GetWidth(); ++x)
            sheet.GetPixels()[y * sheet.GetWidth() + x] = Checkerboard(x, y);
    YDrawerToYBitmap drawer(&sheet, nullptr, nullptr);
    const YRect whole{0, 0, picture.GetWidth() - 1, picture.GetHeight() - 1};
    const YColor ink(0xFFE03010u);
    constexpr double pi = std::numbers::pi;
    for (int32_t column = 0; column < columns; ++column)
    {
        const YBlendMode mode = YBlendMode(YBlendModeFirst + column);
        const int32_t l = column * Cell + 4, r = l + Cell - 9;
        const auto cell = [&](int32_t row) { return YRect{l, row * Cell + 4, r, row * Cell + Cell - 5}; };
        drawer.PatBlt(cell(0), picture, YRect{4, 4, 19, 19}, 255, mode);
        drawer.BitBlt(cell(1), picture, YPoint{0, 0}, 255, mode);
        drawer.AlphaMask(cell(2), ramp, YPoint{0, 0}, ink, mode);
        drawer.StretchBlt(cell(3), picture, YRect{0, 0, 19, 19}, 255, mode);
        drawer.StretchBltH(cell(4), picture, YRect{0, 0, 39, 9}, 255, mode);
        drawer.StretchBltV(cell(5), picture, YRect{0, 0, 9, 39}, 255, mode);
        drawer.RotatedBlt(cell(6), picture, whole, 0.5f, 255, mode);
        drawer.StretchBltArc(cell(7), picture, whole, 0.8, 2 * pi - 0.8, 255, mode);
        drawer.PaintAlignedText(font, cell(8), YString("Ag"), TextHCenter | TextVCenter | TextSingleLine, ink, mode);
    }
}

TEST_F(DrawerTextSlotTest, SheetOfEverySlotInEveryModeIsWrittenAsPNG)
{
    YBitmap picture;
    MakeSheetPicture(picture);
    YAlphaMask ramp;
    MakeSheetRamp(ramp);
    YBitmap sheet;
    DrawSheet(sheet, picture, ramp, font);

    // Every slot drew visibly in every mode.
    for (int32_t row = 0; row < SlotCount; ++row)
        for (int32_t column = 0; column * Cell < sheet.GetWidth(); ++column)
        {
            int32_t changed = 0;
            for (int32_t y = row * Cell; y < (row + 1) * Cell; ++y)
                for (int32_t x = column * Cell; x < (column + 1) * Cell; ++x)
                    changed += DiffersVisibly(sheet.GetPixel(x, y), Checkerboard(x, y));
            EXPECT_GT(changed, 40) << "slot row " << row << ", " << GetBlendModeName(YBlendMode(column + 1));
        }

    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "raster-sheets";
    std::filesystem::create_directories(folder);
    // CTest runs this program at every SIMD level at once: one sheet per level.
    const char* level = std::getenv("YLIB_SIMD_LEVEL");
    const std::filesystem::path file = folder / (std::string("drawer-slots-") + (level ? level : "native") + ".png");
    sheet.SavePNGFile(YString::FromUtf8(file.c_str()));
    YBitmap back;
    back.LoadPNGFile(YString::FromUtf8(file.c_str()));
    EXPECT_TRUE(SamePixels(back, sheet));
}
} // namespace
