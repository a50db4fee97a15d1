#include "data/YFileStream.h"
#include "editors/TunerSignals.h"
#include "editors/YCustomTuner.h"
#include "graphics/FontFixture.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorHSV.h"
#include "graphics/YFont.h"
#include "raster/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

using namespace TunerSignals;

namespace
{
// The software drawer with one DejaVu font for every style font and a light shape colour.
struct PictureDrawer : YDrawerToYBitmap
{
    PictureDrawer(YBitmap& target, YFont& font_) : YDrawerToYBitmap(&target, nullptr, nullptr), font(font_) {}
    YFont* GetStdFont(int32_t) override { return &font; }
    YColor GetStdColor(int32_t) override { return YColor(0xFFE0E0E0u); }
    YColor AdjustColor(YColor colour) override { return colour; }
    int32_t GetMetric(int32_t) override { return 0; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
    YFont& font;
};

YColor PixelAt(const YBitmap& bitmap, int32_t x, int32_t y) { return bitmap.GetPixels()[y * bitmap.GetWidth() + x]; }

// Paints the tuner at 300 x 100 over a dark background and writes the picture.
YBitmap PaintTo(YCustomTuner& tuner, const char* name)
{
    const std::string file = DejaVuFiles::Get().sans;
    YFont font;
    YFileStream stream(YString::FromUtf8(file.c_str()), YFileStream::ReadAccess);
    font.LoadFromStream(stream, false, false, 11.0, 0);
    tuner.SetSize(300, 100);
    tuner.UpdateGeometry();
    YBitmap target;
    target.SetSize(300, 100);
    target.Fill(YColor(0xFF202428u));
    PictureDrawer drawer(target, font);
    tuner.PaintContents(drawer);
    std::filesystem::create_directories("screenshots");
    target.SavePNGFile(YString::FromUtf8((std::string("screenshots/") + name + ".png").c_str()));
    return target;
}
} // namespace

// A note 0.3 semitone flat: the flat bar left of the centre mark, the flat tint behind the
// cents; written to "screenshots/TunerSingleNote.png".
TEST(YPolyTunerDisplayPicture, SingleNoteViewShowsTheFlatBar)
{
    YCustomTuner tuner;
    tuner.PlainTuner = true;
    tuner.Tuner.Pitch.OutputFrequency = 440.0 * std::exp2(-0.3 / 12.0);
    const YBitmap picture = PaintTo(tuner, "TunerSingleNote");
    // u = 5: the bar runs from x 144 for rint(290 x 0.3) = 87 pixels to the left.
    const YColor bar = PixelAt(picture, 100, 80);
    EXPECT_GT(bar.GetRed(), 100);
    EXPECT_GT(bar.GetRed(), bar.GetGreen() + 40);
    EXPECT_EQ(PixelAt(picture, 50, 80), YColor(0xFF202428u)); // left of the bar
    EXPECT_EQ(PixelAt(picture, 149, 80).value & 0x00FFFFFFu, 0u); // the centre mark
    const YColor sharpSide = PixelAt(picture, 250, 80);
    EXPECT_EQ(sharpSide, YColor(0xFF202428u));
    // The tint box behind the cents is flat-coloured where no glyph covers it (the texts
    // at 11 pixels leave room for the full layout).
    EXPECT_GT(PixelAt(picture, 2, 2).GetRed(), 100);
    EXPECT_EQ(PixelAt(picture, 297, 2), YColor(0xFF202428u));
}

// The strummed chord in columns: six labelled cells, the sharp A2 with its bar upwards;
// written to "screenshots/TunerPoly.png".
TEST(YPolyTunerDisplayPicture, PolyViewShowsColouredColumns)
{
    YCustomTuner tuner;
    tuner.Prepare(Rate, nullptr);
    Play(tuner, Strum(1, 0.3), 1.5);
    ASSERT_TRUE(tuner.ShowsPolyView());
    const YBitmap picture = PaintTo(tuner, "TunerPoly");
    // A2's cell (columns 52 to 98) is filled above its label in the slot colour.
    const YColor a2 = IndexColor(2, 128, 128);
    EXPECT_EQ(PixelAt(picture, 75, 5), a2);
    // Between the cells the background stays.
    EXPECT_EQ(PixelAt(picture, 50, 5), YColor(0xFF202428u));
}
