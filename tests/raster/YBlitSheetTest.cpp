// Sheets of every blit family in a few blend modes, written as PNG files into the build
// tree (raster-sheets/ next to the test program) for looking at; each sheet is read
// back to check that the file holds what was drawn.
#include "RasterTestSupport.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace
{
using enum YBlendMode;

bool WritePng(const std::filesystem::path& path, const YBitmap& bitmap)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(bitmap.GetWidth());
    image.height = uint32_t(bitmap.GetHeight());
    image.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&image, path.c_str(), 0, bitmap.GetPixels(), 0, nullptr) != 0;
}

constexpr int32_t kCell = 48;

// One row per family, one column per mode; every cell starts as a grey checkerboard.
template <YBlendMode... Modes>
void DrawSheet(YBitmap& sheet, const YBitmap& picture, const YAlphaMask& mask)
{
    constexpr int32_t columns = sizeof...(Modes);
    sheet.SetSize(columns * kCell, 8 * kCell);
    for (int32_t y = 0; y < sheet.GetHeight(); ++y)
        for (int32_t x = 0; x < sheet.GetWidth(); ++x)
            sheet.GetPixels()[y * sheet.GetWidth() + x] = ((x / 6 + y / 6) % 2) ? YColor(0xFFB0B0B0u) : YColor(0xFF707070u);
    int32_t column = 0;
    const YColor paint(0xFFFFFFFFu);
    const float end = float(picture.GetWidth() - 1);
    (
        [&] {
            const int32_t l = column * kCell + 4, r = l + kCell - 9;
            const auto cell = [&](int32_t row) { return YRect{l, row * kCell + 4, r, row * kCell + kCell - 5}; };
            YRect dst = cell(0);
            sheet.BitBlt<Modes>(dst, picture, YPoint{0, 0}, paint);
            dst = cell(1);
            sheet.PatBlt<Modes>(dst, picture, YRect{4, 4, 19, 19}, paint, dst.left, dst.top);
            dst = cell(2);
            sheet.AlphaMask<Modes>(dst, mask, YPoint{0, 0}, YColor(0xFFE03010u));
            dst = cell(3);
            sheet.StretchBlt<Modes>(dst, picture, 0, 0, end / 2, end / 2, paint, 1);
            dst = cell(4);
            sheet.StretchBltH<Modes>(dst, picture, 0, 0, end, 9, paint);
            dst = cell(5);
            sheet.StretchBltV<Modes>(dst, picture, 0, 0, 9, end, paint);
            dst = cell(6);
            sheet.RotatedBlt<Modes>(dst, picture, 0, 0, end, end, 0.5f, paint);
            dst = cell(7);
            sheet.StretchBltArc<Modes>(dst, picture, 0, 0, end, end, 0.8, 5.0, paint);
            ++column;
        }(),
        ...);
}

TEST(YBlitSheet, EveryFamilyInSeveralModes)
{
    YBitmap picture;
    MakeSheetPicture(picture);
    YAlphaMask mask;
    MakeSheetRamp(mask);
    YBitmap sheet;
    DrawSheet<AlphaBlend, Copy, Overlay, Add, Subtract, Color, Lighten, Darken, Difference, IncContrast>(sheet,
                                                                                                          picture, mask);
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "raster-sheets";
    std::filesystem::create_directories(folder);
    // CTest runs this test at every SIMD level at once: one sheet per level.
    const char* level = std::getenv("YLIB_SIMD_LEVEL");
    const std::filesystem::path file = folder / (std::string("blits-") + (level ? level : "native") + ".png");
    ASSERT_TRUE(WritePng(file, sheet));
    YBitmap back;
    back.LoadPNGFile(YString::FromUtf8(file.c_str()));
    ASSERT_EQ(back.GetWidth(), sheet.GetWidth());
    ASSERT_EQ(back.GetHeight(), sheet.GetHeight());
    for (int32_t y = 0; y < sheet.GetHeight(); ++y)
        for (int32_t x = 0; x < sheet.GetWidth(); ++x)
            ASSERT_EQ(back.GetPixel(x, y), sheet.GetPixel(x, y));
    // The rotated cell turned the picture: its corners keep the checkerboard.
    EXPECT_EQ(sheet.GetPixel(4, 6 * kCell + 4).GetAlpha(), 255);
}
} // namespace
