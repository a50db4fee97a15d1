/*
 * Tests the analyser's sonogram from audio input to the pixels and blit chunks of its strips.
 * Pushed audio becomes frames, each frame waits as a pending line, and UpdateStrips writes the
 * waiting lines as rows of a ring as high as the view. The ring's rows are stored in bitmaps of
 * StripRows rows, and GetBlitChunks unrolls them with the oldest row at the top. Lines are
 * captured only once a paint has given the ring its rows, so the tests call UpdateStrips before
 * they count pushed frames.
 */
#include "multiband/analyser/YAnalyzer.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace
{
constexpr int32_t FrameSize = 256;
constexpr int32_t Hop = 64; // overlap 0.75

YAnalyzerGraphView View(int32_t width, int32_t height)
{
    YAnalyzerGraphView view;
    // The bounds are inclusive: a width of 100 gives columns 10 to 109.
    view.Area = {10, 5, 10 + width - 1, 5 + height - 1};
    return view;
}

// The pixel column of the 3 kHz test tone in an area of that width.
int32_t ToneColumn(int32_t width)
{
    // The axis is logarithmic over three decades from 20 Hz. For width 100, log10(150) / 3 = 0.725
    // of 99 columns gives column 72.
    return int32_t(std::lround(std::log10(3000.0 / 20.0) / 3.0 * double(width - 1)));
}

// An analyser with the sonogram on, frames of 256 samples every 64 samples at 48 kHz.
class SonogramFixture : public ::testing::Test
{
protected:
    SonogramFixture()
    {
        analyzer.Settings.SonogramEnabled = true;
        // The powers must agree with the constants above: 2^8 = 256 samples a frame, and 256 / 2^2
        // = 64 samples between frames.
        analyzer.Settings.FFTSizePow = 8;
        analyzer.Settings.OverlapPow = 2;
        analyzer.Setup(48000.0, true);
        tone.resize(size_t(FrameSize + 400 * Hop));
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * float(std::sin(2.0 * std::numbers::pi * 3000.0 * double(i) / 48000.0));
    }

    // Pushes enough of the tone for `frames` new frames (after the first full frame).
    void PushFrames(int32_t frames)
    {
        const float* channel = tone.data() + position;
        // The first push also has to fill the first frame: 10 frames need 640 + 192 = 832 samples,
        // which is 256 + 9 * 64.
        const int32_t count = frames * Hop + (position == 0 ? FrameSize - Hop : 0);
        analyzer.PushAudio(&channel, count, 1, -1);
        position += size_t(count);
        // Going back to 256 leaves exactly 400 hops of tone, the largest push that fits. It must
        // not go back to 0, or the next push would add the first-frame samples again and give
        // three extra frames.
        if (position + size_t(400 * Hop) > tone.size())
            position = size_t(FrameSize); // still in phase enough for levels
    }

    YColor PixelOfRow(int32_t row, int32_t column)
    {
        const YBitmap& strip = sonogram().GetStrip(row / Sonogram::StripRows);
        return strip.GetPixel(column, row % Sonogram::StripRows);
    }

    Sonogram& sonogram() { return analyzer.GetSonogram(); }

    YAnalyzer analyzer;
    std::vector<float> tone;
    // Next tone sample to push; 0 only before the first push.
    size_t position = 0;
};
} // namespace

TEST_F(SonogramFixture, CapturesOnlyAfterThePaintAndKeepsTheNewestLines)
{
    EXPECT_TRUE(sonogram().Visible);
    PushFrames(10);
    EXPECT_EQ(sonogram().GetPendingCount(), 0); // no rows before the first paint

    const YAnalyzerGraphView view = View(100, 150);
    sonogram().UpdateStrips(view);
    // 150 rows need three strips: 64 + 64 + 22.
    ASSERT_EQ(sonogram().GetRowCount(), 150);
    ASSERT_EQ(sonogram().GetStripCount(), 3);
    EXPECT_EQ(sonogram().GetStrip(2).GetWidth(), 100);
    EXPECT_EQ(PixelOfRow(149, 99), YAnalyzerSettings::DefaultColors[0]); // zero rows: map colour 0

    PushFrames(70);
    EXPECT_EQ(sonogram().GetPendingCount(), 70);
    sonogram().UpdateStrips(view);
    EXPECT_EQ(sonogram().GetPendingCount(), 0);
    EXPECT_EQ(sonogram().GetWriteIndex(), 70);
    EXPECT_NE(PixelOfRow(69, ToneColumn(100)), YAnalyzerSettings::DefaultColors[0]); // the tone's row

    // Oldest row (70) at the top; chunks never cross a strip of 64 rows.
    struct Chunk
    {
        int32_t strip, sourceRow, top, rows;
    };
    // Reading starts at ring row 70, which is row 6 of strip 1, and wraps after row 149. The tops
    // add up from the area's top: 5 + 58 = 63, 63 + 22 = 85, 85 + 64 = 149. The rows total 150.
    const Chunk expected[] = {{1, 6, 5, 58}, {2, 0, 63, 22}, {0, 0, 85, 64}, {1, 0, 149, 6}};
    const std::vector<Sonogram::BlitChunk> chunks = sonogram().GetBlitChunks(view);
    ASSERT_EQ(chunks.size(), std::size(expected));
    for (size_t i = 0; i < chunks.size(); ++i)
    {
        EXPECT_EQ(chunks[i].Strip, expected[i].strip) << i;
        EXPECT_EQ(chunks[i].SourceRow, expected[i].sourceRow) << i;
        EXPECT_EQ(chunks[i].Top, expected[i].top) << i;
        EXPECT_EQ(chunks[i].Rows, expected[i].rows) << i;
        EXPECT_EQ(chunks[i].Left, 10);
        EXPECT_EQ(chunks[i].Right, 108); // the area's last column stays undrawn
    }

    // 300 frames between two paints: 256 wait, the rest are lost; with fewer rows than
    // lines the ring is written over and rendered again whole.
    PushFrames(300);
    EXPECT_EQ(sonogram().GetPendingCount(), Sonogram::MaxPendingLines);
    sonogram().UpdateStrips(view);
    // Writing all 256 lines would end at (70 + 256) % 150 = 26. One full turn of 150 rows brings
    // the index back to 70.
    EXPECT_EQ(sonogram().GetWriteIndex(), 70);
    for (int32_t row : {0, 69, 70, 149})
        EXPECT_NE(PixelOfRow(row, ToneColumn(100)), YAnalyzerSettings::DefaultColors[0]) << row;

    // A new height starts from zero rows.
    sonogram().UpdateStrips(View(100, 40));
    EXPECT_EQ(sonogram().GetRowCount(), 40);
    EXPECT_EQ(sonogram().GetWriteIndex(), 0);
    EXPECT_EQ(PixelOfRow(39, 60), YAnalyzerSettings::DefaultColors[0]);
}

TEST_F(SonogramFixture, RowsColourTheirLevelsWithContrastOrOneColour)
{
    const YAnalyzerGraphView view = View(120, 30);
    sonogram().UpdateStrips(view);
    PushFrames(5);
    sonogram().UpdateStrips(view);
    // The newest row lies just before the write index, here row 4.
    const int32_t row = sonogram().GetWriteIndex() - 1;
    const double pointsPerPixel = view.GetPointsPerPixel();
    const YColor own = YColor::FromRGBA(10, 20, 30, 200);
    const double contrast = 1.0;
    struct Case
    {
        bool contrast, monochrome;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}})
    {
        // The sonogram keeps a pointer to the local value. The last case sets it back to null, so
        // it does not outlive the test body.
        sonogram().Contrast = c.contrast ? &contrast : nullptr;
        sonogram().Monochrome = c.monochrome;
        sonogram().OwnColor = own;
        // These fields are set on the sonogram directly, so the row is rendered explicitly before
        // its pixels are read.
        sonogram().CreateBitmap(view, row);
        int32_t lit = 0;
        for (int32_t column = 0; column < 120; column += 7)
        {
            float v = sonogram().Lookup(view.GetColumnValue(view.Area.left + column), pointsPerPixel);
            // A contrast of 1 raises the level to the ninth power: 0.8 becomes 0.134.
            if (c.contrast)
                v = float(std::pow(double(v), 9.0));
            YColor expected = YAnalyzerLayer::BlendMapColor(analyzer.Settings.Colors, v);
            if (c.monochrome)
            {
                expected = own;
                // The level scales the colour's own alpha of 200: v = 1 gives 201 * 255 / 256 =
                // 200, and v = 0.5 gives 201 * 127 / 256 = 99.
                expected.SetAlpha(uint8_t((201 * int32_t(std::floor(v * 255.0f))) / 256));
            }
            EXPECT_EQ(PixelOfRow(row, column), expected) << column << " " << c.contrast << c.monochrome;
            // Without a lit column the comparison could pass on a row of silence.
            lit += v > 0.2f;
        }
        EXPECT_GT(lit, 0);
    }
}

TEST_F(SonogramFixture, DisplayChangesRenderEveryRowAgain)
{
    analyzer.Settings.ResolutiondB = -120;
    analyzer.ApplyDisplaySettings();
    const YAnalyzerGraphView view = View(64, 20);
    sonogram().UpdateStrips(view);
    // Twenty frames fill the twenty rows exactly once, so row 0 holds the oldest line.
    PushFrames(20);
    sonogram().UpdateStrips(view);
    const int32_t column = ToneColumn(64);
    const YColor before = PixelOfRow(0, column);
    // No audio is pushed and no apply call is made from here on, so UpdateStrips itself has to
    // notice the changed gain and colours.
    analyzer.Settings.Gain = -50.0;
    sonogram().UpdateStrips(view);
    EXPECT_NE(PixelOfRow(0, column), before); // the oldest row, rendered again
    for (YColor& color : analyzer.Settings.Colors)
        color = YColor::FromRGBA(0, 255, 0);
    sonogram().UpdateStrips(view);
    EXPECT_EQ(PixelOfRow(0, column).GetRed(), 0);
    EXPECT_GE(PixelOfRow(0, column).GetGreen(), 254); // between two map colours: a /256 blend
}

TEST(Sonogram, OpacityClampsTheAlphaScale)
{
    struct Case
    {
        float scale;
        uint8_t standardAlpha, opacity;
    };
    // The scaled alpha is truncated, so 0.5 * 255 = 127.5 gives 127. NaN must give 0 explicitly,
    // since it compares false with both bounds and converting it to an integer is undefined.
    for (const Case c : {Case{1.0f, 255, 255}, Case{1.01f, 255, 255}, Case{0.5f, 255, 127}, Case{-1.0f, 255, 0},
                         Case{1.0f, 128, 128}, Case{NAN, 255, 0}})
    {
        Sonogram sonogram;
        sonogram.AlphaScale = c.scale;
        EXPECT_EQ(sonogram.GetOpacity(c.standardAlpha), c.opacity) << c.scale;
    }
}

TEST_F(SonogramFixture, SwitchedOffItFreesEverythingAndCapturesNothing)
{
    sonogram().UpdateStrips(View(50, 50));
    analyzer.Settings.SonogramEnabled = false;
    analyzer.ApplySettings(true);
    EXPECT_FALSE(sonogram().Visible);
    EXPECT_EQ(sonogram().GetRowCount(), 0);
    PushFrames(10);
    EXPECT_EQ(sonogram().GetPendingCount(), 0);
}

TEST_F(SonogramFixture, CaptureAllocatesNothing)
{
    sonogram().UpdateStrips(View(50, 300));
    // Two lines already wait before the count is taken, so the 300 that follow also run past the
    // limit of 256 and cover the full queue.
    PushFrames(2);
    const int64_t before = CountedAllocations();
    PushFrames(300);
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_EQ(sonogram().GetPendingCount(), Sonogram::MaxPendingLines);
}

TEST_F(SonogramFixture, CaptureAndPaintsOfChangingSizesRunTogether)
{
    // Until the join, only this thread touches the fixture's tone position; the main thread only
    // paints.
    std::thread audio([this] {
        for (int32_t i = 0; i < 20; ++i)
            PushFrames(8);
    });
    // The height alternates between 90 and 7, so each paint after the first resizes the ring while
    // lines may be arriving.
    for (int32_t i = 0; i < 20; ++i)
        sonogram().UpdateStrips(View(40, i % 2 ? 7 : 90));
    audio.join();
    sonogram().UpdateStrips(View(40, 7));
    EXPECT_GE(sonogram().GetWriteIndex(), 0);
    EXPECT_LT(sonogram().GetWriteIndex(), 7);
}
