// The OpenGL drawer on Mesa (EGL, llvmpipe) against the software drawer: the same scene
// through both, compared pixel by pixel. Each comparison is also written as a PNG into
// "screenshots/" under the test's working folder: software, OpenGL, and their difference
// times 8.
#include "data/YFileStream.h"
#include "graphics/FontFixture.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorPair.h"
#include "graphics/YFont.h"
#include "graphics/YFontLibrary.h"
#include "graphics/YOpenGLTexture.h"
#include "gui/YDrawerOpenGL.h"
#include "raster/YDrawerToYBitmap.h"
#include "support/AllocationCounter.h"
#include "window/YWindowConfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace
{
// Both drawers and the comparison loops share this size, 16000 pixels in all, and the scenes'
// coordinates are chosen for it.
constexpr int32_t Width = 160;
constexpr int32_t Height = 100;
const YColor Background(0xFF405060u);

using Scene = std::function<void(YDrawer&)>;

// The distance at a pixel is its largest absolute difference in red, green or blue. Alpha is not
// compared.
struct Difference
{
    int32_t largest = 0;
    double mean = 0;      // over the whole picture
    double drawnMean = 0; // over the pixels either drawer changed
    YPoint worst;
};

std::ostream& operator<<(std::ostream& out, const Difference& d)
{
    return out << "largest " << d.largest << " at (" << d.worst.x << ", " << d.worst.y << "), mean " << d.mean
               << ", mean where drawn " << d.drawnMean;
}

// Both pictures side by side with their difference (times 8) as one PNG.
void SaveComparison(const std::string& name, const YBitmap& software, const YBitmap& gl)
{
    YBitmap sheet(Width * 3, Height);
    for (int32_t y = 0; y < Height; ++y)
        for (int32_t x = 0; x < Width; ++x)
        {
            const YColor a = software.GetPixel(x, y), b = gl.GetPixel(x, y);
            YColor* row = sheet.GetPixels() + size_t(y) * size_t(sheet.GetWidth());
            // Alpha is forced to 255 so that the software picture shows in the PNG even where a
            // scene wrote transparent pixels.
            row[x] = YColor(a.value | 0xFF000000u);
            row[Width + x] = b;
            // The cap is needed before the narrowing: a difference of 32 gives 256, which would
            // wrap to 0 and look like a match. A difference of 2 shows as 16.
            const auto amplified = [](int32_t d) { return uint8_t(std::min(255, std::abs(d) * 8)); };
            row[2 * Width + x] = YColor::FromRGBA(amplified(a.GetRed() - b.GetRed()),
                                                  amplified(a.GetGreen() - b.GetGreen()),
                                                  amplified(a.GetBlue() - b.GetBlue()));
        }
    std::filesystem::create_directories("screenshots");
    sheet.SavePNGFile(YString::FromUtf8(("screenshots/opengl-" + name + ".png").c_str()));
}

class MesaDrawer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The last argument 0 keeps a value already set in the environment, so a run can choose
        // another driver from outside. Both must be set before the first context is created, hence
        // here and not in SetUp.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("EGL_PLATFORM", "surfaceless", 0);
    }
    void SetUp() override
    {
        // Chosen before CreateContext. The value 1 gives a drawer with a frame buffer, which the
        // test of pictures kept between frames requires.
        YWindowConfiguration::Set(YWindowConfiguration::Enable, 1);
        // A fatal failure here skips the test body, but TearDown still runs, so the release calls
        // there also follow a failed creation.
        ASSERT_TRUE(drawer.CreateContext(1)) << drawer.GetErrorText().ToUtf8();
        drawer.InitializeDevice(nullptr);
    }
    void TearDown() override
    {
        // The drawer's own context goes before the global one. The settings are reset last, so
        // that an Enable value changed by a test does not reach the next one.
        drawer.ReleaseContext();
        YDrawerOpenGL::ReleaseGlobalContext();
        YWindowConfiguration::ResetToInitialValues();
    }

    // The scene through both drawers on the same background; compared on colour.
    Difference Compare(const std::string& name, const Scene& scene)
    {
        YBitmap software(Width, Height);
        software.Fill(Background);
        YDrawerToYBitmap cpu(&software, nullptr, nullptr);
        scene(cpu);

        drawer.BeginFrame(Width, Height, 1.0, 1.0);
        // The frame buffer keeps its picture between frames, and a test calls Compare several
        // times. Without this opaque fill the previous scene would show through.
        drawer.FillRectangle(YRect{0, 0, Width - 1, Height - 1}, Background, YBlendMode::Copy);
        scene(drawer);
        drawer.EndFrame();
        const YBitmap& gl = drawer.GetFrame();
        SaveComparison(name, software, gl);

        Difference result;
        int64_t sum = 0, counted = 0, total = 0;
        for (int32_t y = 0; y < Height; ++y)
            for (int32_t x = 0; x < Width; ++x)
            {
                const YColor a = software.GetPixel(x, y), b = gl.GetPixel(x, y);
                const int32_t channels[] = {a.GetRed() - b.GetRed(), a.GetGreen() - b.GetGreen(),
                                            a.GetBlue() - b.GetBlue()};
                int32_t largest = 0;
                for (const int32_t d : channels)
                    largest = std::max(largest, std::abs(d));
                // Strictly greater, so among equally bad pixels the first in row order is
                // reported.
                if (largest > result.largest)
                {
                    result.largest = largest;
                    result.worst = YPoint{x, y};
                }
                // A pixel counts as drawn when either picture differs from the background in
                // colour. Something painted in exactly the background colour is therefore not
                // counted.
                const bool drawn = (a.value & 0xFFFFFFu) != (Background.value & 0xFFFFFFu) ||
                                   (b.value & 0xFFFFFFu) != (Background.value & 0xFFFFFFu);
                total += largest;
                if (drawn)
                {
                    sum += largest;
                    ++counted;
                }
            }
        // Undrawn pixels have a difference of 0, so the two means differ only in their divisor.
        // With 160 drawn pixels each off by 10, the mean is 1600 / 16000 = 0.1 and the drawn mean
        // is 10.
        result.mean = double(total) / (Width * Height);
        // A scene that draws nothing gives 0 instead of dividing by zero.
        result.drawnMean = counted ? double(sum) / double(counted) : 0.0;
        ::testing::Test::RecordProperty(name, std::to_string(result.largest) + " " + std::to_string(result.drawnMean));
        return result;
    }

    YDrawerOpenGL drawer;
};

// A bitmap with a colour ramp across and an alpha ramp down.
YBitmap Ramp(int32_t width, int32_t height)
{
    // Width and height must be at least 2, since the ramps divide by width - 1 and height - 1. Red
    // runs from 0 to 255 across, green falls from 255 to 0 and alpha from 255 to 55 going down.
    YBitmap bitmap(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.GetPixels()[y * width + x] =
                YColor::FromRGBA(uint8_t(x * 255 / (width - 1)), uint8_t(255 - y * 255 / (height - 1)), 90,
                                 uint8_t(255 - y * 200 / (height - 1)));
    return bitmap;
}

void MakeDisc(YAlphaMask& mask)
{
    // An odd size gives the disc a centre pixel: radius 10 around 10 reaches from 0 to 20, exactly
    // the mask.
    mask.SetSize(21, 21);
    mask.Fill(0);
    mask.FillCircle(YPoint{10, 10}, 10, 255);
}

// The modes in which fills, blits, masks and text are held to a difference of at most 2 per
// channel.
const YBlendMode ExactModes[] = {YBlendMode::AlphaBlend, YBlendMode::Copy, YBlendMode::Add};
} // namespace

TEST_F(MesaDrawer, FillsBlitsAndMasksMatchTheSoftwareDrawer)
{
    const YBitmap ramp = Ramp(40, 30);
    YAlphaMask disc;
    MakeDisc(disc);
    for (const YBlendMode mode : ExactModes)
    {
        const std::string suffix = "-" + std::to_string(int32_t(mode));
        const Difference fills = Compare("fills" + suffix, [&](YDrawer& d) {
            d.FillRectangle(YRect{5, 5, 60, 40}, YColor(0xC0E02010u), mode);
            // Overlaps the first rectangle, so that translucent colour lands on painted pixels as
            // well as on the background.
            d.FillRectangle(YRect{30, 20, 100, 80}, YColor(0x6010C0F0u), mode);
            // Left and right are both 120: with inclusive edges this is one column, which an error
            // in converting the edges would lose or double.
            d.FillRectangle(YRect{120, 10, 120, 90}, YColor(0xFFFFFFFFu), mode);
        });
        EXPECT_LE(fills.largest, 2) << "fills in mode " << int32_t(mode);
        const Difference blits = Compare("blits" + suffix, [&](YDrawer& d) {
            d.BitBlt(YRect{5, 5, 44, 34}, ramp, YPoint{0, 0}, 255, mode);
            d.BitBlt(YRect{60, 5, 99, 34}, ramp, YPoint{0, 0}, 160, mode);
            // The area is 50 by 50, but from (10, 5) the source has only 30 by 25 pixels left.
            // Both drawers must treat the part beyond the bitmap alike.
            d.BitBlt(YRect{110, 50, 159, 99}, ramp, YPoint{10, 5}, 255, mode);
            // The target of 90 by 45 is larger than the 40 by 30 source and no whole multiple of
            // it in either direction.
            d.PatBlt(YRect{5, 50, 94, 94}, ramp, YRect{0, 0, 39, 29}, 255, mode);
        });
        EXPECT_LE(blits.largest, 2) << "blits in mode " << int32_t(mode);
        const Difference masks = Compare("masks" + suffix, [&](YDrawer& d) {
            d.AlphaMask(YRect{10, 10, 30, 30}, disc, YPoint{0, 0}, YColor(0xFFF0E020u), mode);
            d.AlphaMask(YRect{50, 10, 70, 30}, disc, YPoint{0, 0}, YColor(0x80F0E020u), mode);
            // An 11 by 11 cut out of the disc starting at (5, 5), which checks the offset into the
            // mask.
            d.AlphaMask(YRect{90, 50, 100, 60}, disc, YPoint{5, 5}, YColor(0xFF20E0F0u), mode);
        });
        EXPECT_LE(masks.largest, 2) << "masks in mode " << int32_t(mode);
    }
}

TEST_F(MesaDrawer, TextMatchesTheSoftwareDrawer)
{
    // Checked before the library starts, so leaving here needs no StopFontLibrary.
    ASSERT_FALSE(DejaVuFiles::Get().sans.empty()) << "fonts-dejavu-core is not installed";
    StartFontLibrary();
    {
        // The inner block ends the font and its file before StopFontLibrary, so no font outlives
        // the library.
        YFont font;
        YFileStream file(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
        font.LoadFromStream(file, false, false, 16, 0);
        for (const YBlendMode mode : ExactModes)
        {
            const Difference text = Compare("text-" + std::to_string(int32_t(mode)), [&](YDrawer& d) {
                d.PaintAlignedText(font, YRect{5, 5, 155, 30}, YString("Drive 12.5 dB"), TextSingleLine,
                                   YColor(0xFFFFFFFFu), mode);
                // Alpha 0xA0 multiplies with the glyph coverage, which opaque white would not
                // exercise.
                d.PaintAlignedText(font, YRect{5, 40, 155, 70}, YString("Mix -3%"), TextSingleLine,
                                   YColor(0xA0FFC040u), mode);
            });
            EXPECT_LE(text.largest, 2) << "text in mode " << int32_t(mode);
        }
        font.Clear();
    }
    StopFontLibrary();
}

TEST_F(MesaDrawer, SmoothedLinesPointsAndRimsStayCloseToTheSoftwareDrawer)
{
    struct Case
    {
        const char* name;
        Scene scene;
    };
    const YLinePaint white{YColor(0xFFFFFFFFu), 1, 1};
    const Case cases[] = {
        {"lines",
         [&](YDrawer& d) {
             d.Line(YPoint{5, 5}, YPoint{150, 30}, white);
             d.Line(YPointF{5.0, 90.0}, YPointF{150.0, 40.5}, white);
             // The three LineTo calls form one chain through (10, 50), (60, 50) and (60, 95),
             // finished by EndLineToF. The two lines above cover the integer and the floating
             // point overloads.
             d.LineTo(YPoint{10, 50}, white);
             d.LineTo(YPoint{60, 50}, white);
             d.LineTo(YPoint{60, 95}, white);
             d.EndLineToF();
         }},
        {"points",
         [&](YDrawer& d) {
             for (int32_t i = 0; i < 20; ++i)
                 d.SetPixel(YPoint{10 + 7 * i, 20 + i * 3}, YColor(0xFFFFE000u));
         }},
        {"circles",
         [&](YDrawer& d) {
             d.FillCircle(YPoint{30, 30}, 20, YColor(0xFFE04020u), YBlendMode::AlphaBlend);
             d.Circle(YPoint{90, 40}, 25, YColor(0xFFFFFFFFu), YBlendMode::AlphaBlend);
             // The centre lies below the picture, so only the upper part of the disc, from row 50
             // on, is visible and the rest must be clipped.
             d.FillCircle(YPoint{100, 120}, 70, YColor(0xFF20C0E0u), YBlendMode::AlphaBlend);
         }},
        {"round-rectangles",
         [&](YDrawer& d) {
             // Kept difference: the OpenGL corner masks are quarter discs of radius r - 1.
             const int32_t less = dynamic_cast<YDrawerOpenGL*>(&d) ? 0 : 1;
             d.FillRoundRectangle(YRect{5, 5, 70, 45}, 8 - less, YColor(0xFF80E040u), YBlendMode::AlphaBlend);
             d.RoundRectangle(YRect{85, 5, 150, 45}, 6, YColor(0xFFFFFFFFu), YBlendMode::AlphaBlend);
             d.FillRoundRectangle(YRect{5, 55, 150, 95}, 12 - less, YColor(0x9080E040u), YBlendMode::AlphaBlend);
         }},
        {"polylines",
         [&](YDrawer& d) {
             YPointArray points;
             for (int32_t i = 0; i <= 30; ++i)
                 points.Add(YPointF{5 + i * 5.0, 50 + 30 * std::sin(i * 0.3)});
             d.PolyLineF(points, YLinePaint{YColor(0xFFFFFFFFu), 1, 1}, YPoint{});
         }},
    };
    for (const Case& c : cases)
    {
        const Difference difference = Compare(c.name, c.scene);
        // The mean is over the whole picture, so 4.0 would allow 1000 pixels that are each off by
        // 64. The second limit bounds single pixels along the smoothed edges.
        EXPECT_LE(difference.mean, 4.0) << c.name << ": " << difference;
        EXPECT_LE(difference.largest, 64) << c.name << ": " << difference;
    }
}

TEST_F(MesaDrawer, GraphFillsTakeTheirColumnColourDownToTheBaseline)
{
    // A source whose colour runs along x: both ends of every column take it.
    class Ramp final : public YColorSource
    {
    public:
        bool IsColumnUniform() const override { return false; }
        YColor GetColorAt(double t) const override { return YColor::FromRGBA(uint8_t(255 * t), 0, 255 - uint8_t(255 * t)); }
        // Black is a trap: a drawer that used this base colour would darken the column towards the
        // baseline, and the comparison of top and bottom would fail.
        YColor GetBaseColor(YColor& colour, double) const override { return colour = YColor(0xFF000000u); }
        void ScaleAlpha(double) override {}
    } ramp;
    YPointArray points;
    // The curve stays between rows 10 and 30, so row 40 is inside the filled area in every column.
    for (int32_t x = 0; x < Width; ++x)
        points.Add(YPointF{double(x), 20 + 10 * std::sin(x * 0.1)});
    drawer.BeginFrame(Width, Height, 1.0, 1.0);
    // No background is painted first. The source's colours are opaque, so blending leaves nothing
    // of what was there before.
    drawer.PaintHorizontalGraph(points, Height - 1, ramp, YBlendMode::AlphaBlend, YPoint{});
    drawer.EndFrame();
    const YBitmap& frame = drawer.GetFrame();
    for (const int32_t x : {10, 80, 150})
    {
        const YColor top = frame.GetPixel(x, 40), bottom = frame.GetPixel(x, Height - 2);
        EXPECT_NEAR(top.GetRed(), bottom.GetRed(), 2) << x;
        // The position t runs over the width: column 80 gives 255 * 80 / 160 = 127.5.
        EXPECT_NEAR(top.GetRed(), 255.0 * x / Width, 3) << x;
    }
}

TEST_F(MesaDrawer, FrameBufferKeepsThePictureBetweenFramesAndSurvivesAResize)
{
    ASSERT_NE(drawer.GetFrameBuffer(), 0u);
    drawer.BeginFrame(Width, Height, 1.0, 1.0);
    drawer.FillRectangle(YRect{0, 0, Width - 1, Height - 1}, YColor(0xFF0000FFu), YBlendMode::Copy);
    drawer.EndFrame();
    drawer.BeginFrame(Width, Height, 1.0, 1.0);
    // Same size and scale as the frame before, so the old picture is still valid and a small fill
    // is enough.
    EXPECT_FALSE(drawer.NeedsFullRepaint());
    drawer.FillRectangle(YRect{0, 0, 9, 9}, YColor(0xFF00FF00u), YBlendMode::Copy);
    drawer.EndFrame();
    EXPECT_EQ(drawer.GetFrame().GetPixel(50, 50), YColor(0xFF0000FFu)); // kept from the first frame
    EXPECT_EQ(drawer.GetFrame().GetPixel(5, 5), YColor(0xFF00FF00u));

    drawer.BeginFrame(Width * 2, Height, 1.0, 1.0);
    // A new size invalidates the kept picture, and the caller has to paint everything again.
    EXPECT_TRUE(drawer.NeedsFullRepaint());
    drawer.FillRectangle(YRect{0, 0, Width * 2 - 1, Height - 1}, YColor(0xFFFF0000u), YBlendMode::Copy);
    drawer.EndFrame();
    EXPECT_EQ(drawer.GetFrame().GetWidth(), Width * 2);
    EXPECT_EQ(drawer.GetFrame().GetPixel(Width * 2 - 1, Height - 1), YColor(0xFFFF0000u));

    // Scale 2: the frame drawn in logical units, stretched over twice the pixels.
    drawer.BeginFrame(Width, Height, 2.0, 2.0);
    drawer.FillRectangle(YRect{0, 0, Width - 1, Height - 1}, YColor(0xFF00FF00u), YBlendMode::Copy);
    // Logical 10 to 19 becomes pixels 20 to 39, so pixel 30 is inside the square and pixel 50
    // outside it.
    drawer.FillRectangle(YRect{10, 10, 19, 19}, YColor(0xFFFF0000u), YBlendMode::Copy);
    drawer.EndFrame();
    EXPECT_EQ(drawer.GetFrame().GetWidth(), Width * 2);
    EXPECT_EQ(drawer.GetFrame().GetPixel(30, 30), YColor(0xFFFF0000u));
    EXPECT_EQ(drawer.GetFrame().GetPixel(50, 30), YColor(0xFF00FF00u));
}

TEST_F(MesaDrawer, APartialRepaintGivesThePictureOfAFullOneAndReadsOnlyItsArea)
{
    // A knob turned between the frames: only its rectangle changes.
    const YBitmap ramp = Ramp(40, 30);
    // Leaves 2 pixels around the 40 by 40 arc. The line is at most 15 long from the centre, so it
    // stays inside too. Whatever depends on turn must fit in here, or the partial repaint would
    // miss it.
    const YRect knob{88, 18, 131, 61};
    // Paints the complete picture each time. Restricting it to the knob is left to the clip
    // rectangle.
    const auto scene = [&](YDrawer& target, double turn) {
        target.FillRectangle(YRect{0, 0, Width - 1, Height - 1}, Background, YBlendMode::Copy);
        target.FillRoundRectangle(YRect{8, 8, 70, 40}, 6, YColor(0xFF20A0E0u), YBlendMode::AlphaBlend);
        target.StretchBltArc(YRect{90, 20, 129, 59}, ramp, YRect{0, 0, 39, 29}, 0.3, 0.3 + turn, 255,
                             YBlendMode::AlphaBlend);
        target.FillCircle(YPoint{110, 40}, 8, YColor(0x80E0A020u), YBlendMode::AlphaBlend);
        target.Line(YPoint{110, 40}, YPoint{110 + int32_t(15 * std::cos(turn)), 40 + int32_t(15 * std::sin(turn))},
                    YLinePaint{YColor(0xFFFFFFFFu), 2, 1});
    };
    for (const int32_t enable : {1, 2}) // with the frame buffer, and in the pbuffer alone
    {
        SCOPED_TRACE(enable);
        // Set before the new drawer creates its context. The fixture's drawer already has its own
        // from SetUp.
        YWindowConfiguration::Set(YWindowConfiguration::Enable, enable);
        YDrawerOpenGL own;
        ASSERT_TRUE(own.CreateContext(2)) << own.GetErrorText().ToUtf8();
        own.InitializeDevice(nullptr);
        EXPECT_EQ(own.GetFrameBuffer() != 0, enable == 1);

        own.BeginFrame(Width, Height, 1.0, 1.0);
        scene(own, 0.5);
        own.EndFrame();
        YBitmap before;
        // Copied, because the drawer goes on to paint further frames and this picture is needed
        // for the comparison at the end.
        before.Copy(own.GetFrame());

        own.BeginFrame(Width, Height, 1.0, 1.0);
        // Everything below rests on the first picture being kept; with a full repaint due, the
        // area outside the knob would not be valid.
        ASSERT_FALSE(own.NeedsFullRepaint());
        own.SetClipRect(knob);
        scene(own, 3.0);
        // The clip limits what is painted, the argument limits what is read back. The two must
        // agree for the frame to be complete.
        own.EndFrame(knob);
        const YNativeRect& read = own.GetReadArea();
        // The native rectangle excludes its right and bottom edges, so 131 and 61 become 132 and
        // 62.
        EXPECT_EQ((std::vector<int32_t>{read.left, read.top, read.right, read.bottom}),
                  (std::vector<int32_t>{knob.left, knob.top, knob.right + 1, knob.bottom + 1}));
        YBitmap partial;
        partial.Copy(own.GetFrame());

        own.BeginFrame(Width, Height, 1.0, 1.0);
        // The same turn without a clip gives the reference for the partial picture.
        scene(own, 3.0);
        own.EndFrame();
        const YBitmap& full = own.GetFrame();
        SaveComparison("partial-repaint-" + std::to_string(enable), partial, full);
        int32_t differing = 0, moved = 0, movedOutside = 0;
        for (int32_t y = 0; y < Height; ++y)
            for (int32_t x = 0; x < Width; ++x)
            {
                const bool changed = before.GetPixel(x, y) != partial.GetPixel(x, y);
                differing += partial.GetPixel(x, y) != full.GetPixel(x, y);
                moved += changed;
                movedOutside += changed && !YRectContainsPoint(knob, x, y);
            }
        // No tolerance here, since both pictures come from the same drawer. The count of moved
        // pixels guards against passing when the second frame changed nothing.
        EXPECT_EQ(differing, 0);
        EXPECT_GT(moved, 50) << "the knob turned";
        EXPECT_EQ(movedOutside, 0);
        own.ReleaseContext();
    }
}

TEST_F(MesaDrawer, ScreenshotShowsTheWindowTopRowFirst)
{
    drawer.BeginFrame(200, 100, 1.0, 1.0);
    drawer.FillRectangle(YRect{0, 0, 199, 99}, YColor(0xFF000000u), YBlendMode::Copy);
    // Only row 0 is coloured. OpenGL reads rows from the bottom up, so a missing flip would put
    // this row at 99.
    drawer.FillRectangle(YRect{0, 0, 199, 0}, YColor(0x80FF0000u), YBlendMode::Copy);
    drawer.EndFrame();
    YBitmap shot;
    drawer.GetScreenShot(shot);
    ASSERT_EQ(shot.GetWidth(), 200);
    ASSERT_EQ(shot.GetHeight(), 100);
    EXPECT_EQ(shot.GetPixel(7, 0), YColor(0xFFFF0000u)); // alpha 255 whatever was drawn
    EXPECT_EQ(shot.GetPixel(7, 1), YColor(0xFF000000u));
}

TEST_F(MesaDrawer, SteadyFramesAllocateNothing)
{
    const YBitmap ramp = Ramp(40, 30);
    YPointArray graph;
    for (int32_t x = 0; x < Width; ++x)
        graph.Add(YPointF{double(x), 50 + 20 * std::sin(x * 0.05)});
    const YColorPair fill(YColor(0x8040C0FFu), YColor(0x8040C0FFu));
    // Called directly, not through Scene, and with the ramp, graph and colours built beforehand,
    // so only the drawing itself falls into the counted stretch.
    const auto frame = [&] {
        drawer.BeginFrame(Width, Height, 1.0, 1.0);
        drawer.FillRectangle(YRect{0, 0, Width - 1, Height - 1}, Background, YBlendMode::Copy);
        drawer.StretchBltArc(YRect{5, 5, 44, 34}, ramp, YRect{0, 0, 39, 29}, 0.3, 4.0, 255, YBlendMode::AlphaBlend);
        drawer.FillRoundRectangle(YRect{50, 5, 90, 30}, 6, YColor(0xFF20A0E0u), YBlendMode::AlphaBlend);
        drawer.FillCircle(YPoint{120, 50}, 70, YColor(0x80E0A020u), YBlendMode::AlphaBlend);
        drawer.PaintHorizontalGraph(graph, Height - 1, fill, YBlendMode::AlphaBlend, YPoint{});
        drawer.PolyLineF(graph, YLinePaint{YColor(0xFFFFFFFFu), 3, 1}, YPoint{});
        drawer.EndFrame();
    };
    frame(); // grows the work arrays, makes the masks and textures
    // The counter belongs to this thread, so work on other threads does not affect the result.
    const int64_t before = CountedAllocatorCallsOfThisThread();
    for (int32_t i = 0; i < 5; ++i)
        frame();
    // Must be exactly equal: a single counted call in one of the five frames is enough to fail.
    EXPECT_EQ(CountedAllocatorCallsOfThisThread(), before);
}
