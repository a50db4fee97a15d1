// The spectrogram painter: block sizes, bands per task, levels as palette colours.
#include "core/YException.h"
#include "core/YTaskQueue.h"
#include "data/YSampleBuffer.h"
#include "dsp/YSpectrogram.h"
#include "graphics/YBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Threads takes no arguments, so the count it reports lives here; constructing a Painter
// overwrites it for all of them.
int32_t gThreads = 4;
int32_t Threads()
{
    return gThreads;
}

// A sine of the frequency at full scale, one channel at 48 kHz.
void Sine(YSampleBuffer& buffer, int32_t frames, double frequency)
{
    buffer.Allocate(1, frames);
    buffer.SetSampleRate(48000.0);
    for (int32_t i = 0; i < frames; ++i)
        buffer.GetChannel(0)[i] = float(std::sin(2 * M_PI * frequency * i / 48000.0));
}

// The settings point at the queue member, so a Painter must stay where it was built. Members are
// destroyed in reverse order, which lets the tasks held by the settings go before their queue.
struct Painter
{
    YTaskQueue queue;
    YSpectrogramSettings settings;
    explicit Painter(int32_t threads)
    {
        gThreads = threads;
        settings.taskQueue = &queue;
        settings.hardwareConcurrency = &Threads;
    }
};

// The rows of column x holding the last palette colour (the loudest levels).
std::vector<int32_t> LoudRows(const YBitmap& bitmap, int32_t x, YColor loud)
{
    // Rows are collected from the top down, so front() is the highest loud frequency and back()
    // the lowest.
    std::vector<int32_t> rows;
    for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
        if (bitmap.GetPixel(x, y) == loud)
            rows.push_back(y);
    return rows;
}
} // namespace

TEST(YSpectrogram, BlockSizesFollowTheRateWithinLimits)
{
    // Sizes are powers of two from 64 to 65536 and keep the block's duration steady: 4096 at 48
    // kHz and 8192 at 96 kHz both last about 85 ms. Zero, negative and NaN rates end at the lower
    // limit, infinity at the upper.
    const struct
    {
        double rate;
        int32_t size;
    } cases[] = {{44100, 4096}, {48000, 4096}, {32000, 2048}, {36000, 2048}, {96000, 8192}, {192000, 16384},
                 {20, 64},      {0, 64},       {-5, 64},      {1e12, 65536}, {std::numeric_limits<double>::quiet_NaN(), 64},
                 {std::numeric_limits<double>::infinity(), 65536}};
    for (auto c : cases)
        EXPECT_EQ(YGraphPaintTask::BlockSize(c.rate), c.size) << c.rate;
}

TEST(YSpectrogram, BandsPerTask)
{
    YSampleBuffer buffer;
    Sine(buffer, 4800, 1000);
    {
        Painter painter(4);
        YBitmap bitmap(10, 8);
        PaintSpectrogram(painter.settings, buffer, bitmap);
        // Four threads give three tasks. Ten columns split into bands of 10 / 3 = 3, and the last
        // band takes the remaining column as well.
        ASSERT_EQ(painter.settings.tasks.size(), 3u);
        const int32_t bands[3][2] = {{0, 3}, {3, 6}, {6, 10}};
        for (int32_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(painter.settings.tasks[size_t(i)]->GetBandBegin(), bands[i][0]);
            EXPECT_EQ(painter.settings.tasks[size_t(i)]->GetBandEnd(), bands[i][1]);
        }
    }
    {
        // Eight tasks share two columns: the first two get one column each, and the others keep an
        // empty band.
        Painter painter(9);
        YBitmap narrow(2, 8);
        PaintSpectrogram(painter.settings, buffer, narrow);
        ASSERT_EQ(painter.settings.tasks.size(), 8u);
        EXPECT_EQ(painter.settings.tasks[1]->GetBandEnd(), 2);
        EXPECT_EQ(painter.settings.tasks[2]->GetBandEnd(), 0); // never queued
    }
    Painter single(2);
    YBitmap bitmap(3, 3);
    PaintSpectrogram(single.settings, buffer, bitmap);
    EXPECT_EQ(single.settings.tasks.size(), 1u);
}

TEST(YSpectrogram, SineShowsAtItsLogFrequencyAndThreadsPaintAlike)
{
    YSampleBuffer buffer;
    Sine(buffer, 9600, 1000);
    Painter one(1), four(5);
    for (Painter* painter : {&one, &four})
    {
        painter->settings.first = 0;
        painter->settings.last = 9599;
    }
    YBitmap alone(12, 1024), shared(12, 1024);
    PaintSpectrogram(one.settings, buffer, alone);
    PaintSpectrogram(four.settings, buffer, shared);
    EXPECT_EQ(four.settings.tasks.size(), 4u);
    for (int32_t i = 0; i < 12 * 1024; ++i)
        ASSERT_EQ(alone.GetPixels()[i], shared.GetPixels()[i]) << i;

    // 1 kHz lies at bin 1023 * log10(50) / 3 = 579.4 of 1024: row 1023 - 579 = 444.
    const YColor loud = one.settings.palette[4];
    // The 12 columns lie about 800 samples apart and a block is 4096 long, so only the middle ones
    // have their whole block inside the tone.
    for (int32_t x : {4, 5, 6, 7})
    {
        const std::vector<int32_t> rows = LoudRows(alone, x, loud);
        ASSERT_FALSE(rows.empty()) << x;
        EXPECT_GE(rows.front(), 440) << x;
        EXPECT_LE(rows.back(), 448) << x;
    }
    // Row 0 is the top of the axis at 20 kHz, where a 1 kHz tone leaves nothing above the quietest
    // colour.
    EXPECT_EQ(alone.GetPixel(5, 0), one.settings.palette[0]);
    EXPECT_NE(alone.GetPixel(5, 1023), loud);

    // The upper half of the bins over the whole axis: 579.4 at row 1023 - 2 * 67.4 = 888.
    one.settings.viewLow = 0.5;
    PaintSpectrogram(one.settings, buffer, alone);
    const std::vector<int32_t> rows = LoudRows(alone, 5, loud);
    ASSERT_FALSE(rows.empty());
    // Each bin now covers two rows, so the tolerance doubles from 4 rows to 8.
    EXPECT_GE(rows.front(), 880);
    EXPECT_LE(rows.back(), 896);

    // Vertical: frequency runs to the right, time from the bottom up.
    one.settings.viewLow = 0.0;
    // Settings persist between paints, which is why viewLow was put back first. The bin is now
    // read directly as the column, without the flip used for rows: 579.4, give or take 4.
    one.settings.vertical = 1;
    YBitmap turned(1024, 12);
    PaintSpectrogram(one.settings, buffer, turned);
    int32_t loudest = -1;
    for (int32_t x = 0; x < 1024; ++x)
        if (turned.GetPixel(x, 6) == loud && loudest < 0)
            loudest = x;
    EXPECT_GE(loudest, 575);
    EXPECT_LE(loudest, 583);
}

TEST(YSpectrogram, SilenceEmptySourcesAndFailures)
{
    YSampleBuffer silent;
    silent.Allocate(1, 4800);
    std::fill_n(silent.GetChannel(0), 4800, 0.0f);
    Painter painter(3);
    YBitmap bitmap(6, 16);
    PaintSpectrogram(painter.settings, silent, bitmap);
    for (int32_t i = 0; i < 6 * 16; ++i)
        ASSERT_EQ(bitmap.GetPixels()[i], painter.settings.palette[0]) << i;

    // Columns centred far past the end see only silence.
    YSampleBuffer buffer;
    Sine(buffer, 4800, 1000);
    painter.settings.first = painter.settings.last = 1000000;
    // A colour foreign to the palette shows up any pixel that the paint leaves untouched.
    bitmap.Fill(YColor(0xFF123456u));
    PaintSpectrogram(painter.settings, buffer, bitmap);
    for (int32_t i = 0; i < 6 * 16; ++i)
        ASSERT_EQ(bitmap.GetPixels()[i], painter.settings.palette[0]) << i;

    YSampleBuffer empty;
    bitmap.Fill(YColor(0xFF123456u));
    // A source without samples leaves colour 0 everywhere instead of the old fill, and does not
    // throw.
    PaintSpectrogram(painter.settings, empty, bitmap);
    EXPECT_EQ(bitmap.GetPixel(3, 3), YColor(0u));

    YBitmap none;
    // The catch is written out because the message is checked too; ADD_FAILURE covers the case
    // where nothing is thrown. The source is valid here, so the error can only come from the
    // bitmap.
    try
    {
        PaintSpectrogram(painter.settings, buffer, none);
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToUtf8(), "Bitmap is not initialized.");
    }
}
