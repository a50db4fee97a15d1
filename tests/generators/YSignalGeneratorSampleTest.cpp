/*
 * Feeds generated tones and hand-made tables to YSignalGenerator and checks the results: the pitch
 * and harmonics found by AnalyseSample, the custom sample table, and the static StretchCycle and
 * ResampleCycleCubic. The analysis tests fill AnalysisSample, directly or through WAV bytes and
 * LoadWav, set the averaging or detection settings where they matter, call AnalyseSample and then
 * read public members and StatusText. Expected values come from the formula that built the input,
 * so no recorded audio is needed. The last test also measures heap growth, to show when the custom
 * sample table is allocated.
 */
#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YSampleBuffer.h"
#include "data/YStoreContext.h"
#include "generators/YSignalGenerator.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
constexpr int N = YSignalGenerator::Length;
constexpr double Pi = std::numbers::pi;

// A 24-bit mono PCM WAV file of the samples, as bytes.
std::vector<uint8_t> WavBytes(const std::vector<double>& samples, int rate)
{
    std::vector<uint8_t> b;
    // Pushes the low byte first whatever the host's byte order, as RIFF fields require: 36 becomes
    // 24 00 00 00 in hex.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint32_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    const uint32_t bytes = uint32_t(samples.size() * 3);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size covers what follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for
    // the data header, then the samples. Two samples give 36 + 6 = 42.
    u32(36 + bytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(uint32_t(rate));
    // Byte rate, bytes per frame and bits per sample all follow from one 3-byte channel and must
    // agree with the bytes pushed for each sample below.
    u32(uint32_t(rate * 3));
    u16(3);
    u16(24);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(bytes);
    for (double v : samples)
    {
        // 1.0 becomes 8388607, written FF FF 7F, and -1.0 becomes -8388607, written 01 00 80.
        // Input must stay within -1 to 1, because the bits above 24 are dropped and a larger value
        // would wrap.
        const int32_t q = int32_t(std::lround(v * 8388607.0));
        b.push_back(uint8_t(q));
        b.push_back(uint8_t(q >> 8));
        b.push_back(uint8_t(q >> 16));
    }
    return b;
}

// A sine or a band-limited saw (harmonics 1/h below a third of the rate).
std::vector<double> Tone(bool saw, double frequency, int rate, int frames)
{
    std::vector<double> out(size_t(frames), 0.0);
    // The limit keeps the harmonics clear of half the rate, where they would alias: 880 Hz at
    // 44100 gives 16, while 55 Hz at 96000 would allow 581 and is capped at 40.
    const int harmonics = saw ? std::min(40, int(rate / 3.0 / frequency)) : 1;
    for (int i = 0; i < frames; ++i)
    {
        double v = 0;
        // The offset 0.3 is multiplied by h with the rest, so it shifts the whole wave in time and
        // keeps the saw's shape. The tone just doesn't start at a zero crossing.
        for (int h = 1; h <= harmonics; ++h)
            v += std::sin(h * (2 * Pi * frequency * i / rate + 0.3)) / h;
        out[size_t(i)] = 0.5 * v;
    }
    return out;
}

void LoadWav(YSampleBuffer& buffer, const std::vector<uint8_t>& bytes)
{
    YMemoryStream stream;
    stream.AttachBuffer(bytes.data(), int64_t(bytes.size()));
    buffer.ReadWAV(stream);
}

double DetectedPitch(const YString& status)
{
    const std::string text = status.ToUtf8();
    // The number starts 15 characters on, the length of the searched text, and atof stops at the
    // first character after it. Without a pitch the result is -1, which no expected frequency
    // comes near.
    const size_t at = text.find("Detected pitch ");
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + 15);
}

struct ToneCase
{
    bool saw;
    double frequency;
    int rate;
};

class SampleAnalysis : public ::testing::TestWithParam<ToneCase>
{
};

TEST_P(SampleAnalysis, FindsThePitchAndTheHarmonics)
{
    const ToneCase c = GetParam();
    YSignalGenerator generator;
    // One and a half seconds of tone, 66150 frames at 44100, which leaves far more than the N
    // frames an analysis needs.
    LoadWav(generator.AnalysisSample, WavBytes(Tone(c.saw, c.frequency, c.rate, c.rate * 3 / 2), c.rate));
    generator.SampleAveraging = 2.5;
    generator.AnalyseSample();
    ASSERT_TRUE(generator.SampleAvailable) << generator.StatusText.ToUtf8();
    // rfind with position 0 can match at the start alone, so this is a prefix test; the pitch
    // after it is checked with a tolerance of one percent.
    EXPECT_EQ(generator.StatusText.ToUtf8().rfind("Sample was analyzed successfully.\nDetected pitch ", 0), 0u);
    EXPECT_NEAR(DetectedPitch(generator.StatusText), c.frequency, c.frequency * 0.01);
    EXPECT_EQ(generator.Mode, 1);
    EXPECT_EQ(generator.HarmonicCount, 256);
    EXPECT_EQ(generator.AnalysedCycle.GetLength(), N);
    // Harmonic amplitudes: 1/h for the saw (normalised to the fundamental), 0 above the
    // fundamental for the sine.
    const double tolerance = 0.03;
    EXPECT_NEAR(generator.SampleMagnitudes[0], 1.0, 1e-6);
    for (int h = 2; h <= 6; ++h)
    {
        // SampleMagnitudes holds square roots of amplitudes, so the value is squared before
        // comparing: the saw's 4th harmonic is stored near 0.5 and compared with 1/4.
        const double amplitude = double(generator.SampleMagnitudes[h - 1]) * generator.SampleMagnitudes[h - 1];
        EXPECT_NEAR(amplitude, c.saw ? 1.0 / h : 0.0, tolerance) << h;
    }
}

INSTANTIATE_TEST_SUITE_P(SinesAndSaws, SampleAnalysis,
                         ::testing::Values(ToneCase{false, 55, 44100}, ToneCase{false, 220, 48000},
                                           ToneCase{false, 880, 96000}, ToneCase{false, 440, 44100},
                                           ToneCase{true, 55, 96000}, ToneCase{true, 110, 44100},
                                           ToneCase{true, 330, 48000}, ToneCase{true, 880, 44100}));

TEST(YSignalGeneratorSample, ShortSilentAndUnaveragedSamples)
{
    YSignalGenerator generator;
    // One frame below the minimum. The last block of this test shows that N frames are enough.
    generator.AnalysisSample.Setup(1, 48000, N - 1, true);
    generator.AnalyseSample();
    EXPECT_EQ(generator.StatusText.ToUtf8(), "Sample was not loaded or is too short.");
    EXPECT_FALSE(generator.SampleAvailable);

    // Long enough but silent, so the failure comes from pitch detection, and Mode must stay 0
    // instead of switching to harmonics.
    generator.AnalysisSample.Setup(1, 48000, 20000, true);
    generator.AnalyseSample();
    EXPECT_EQ(generator.StatusText.ToUtf8(), "Unable to detect the sample pitch.");
    EXPECT_EQ(generator.Mode, 0);

    // Exactly 8192 frames are analysed from the start.
    const std::vector<double> tone = Tone(false, 440, 48000, N);
    generator.AnalysisSample.Setup(1, 48000, N, false);
    for (int i = 0; i < N; ++i)
        generator.AnalysisSample.GetChannel(0)[i] = float(tone[size_t(i)]);
    generator.SampleAveraging = 1;
    generator.AnalyseSample();
    ASSERT_TRUE(generator.SampleAvailable) << generator.StatusText.ToUtf8();
    EXPECT_NEAR(DetectedPitch(generator.StatusText), 440, 4.4);
    EXPECT_EQ(generator.Mode, 1);
    EXPECT_NEAR(generator.SampleMagnitudes[0], 1.0, 1e-6);
}

TEST(YSignalGeneratorSample, AnAveragingOfNoPeriodIsAFailureThatChangesNothing)
{
    const std::vector<double> tone = Tone(true, 220, 48000, 48000);
    // 0.1 is the boundary and is refused itself. NaN compares false with everything, so the limit
    // has to be tested in a way that refuses it too.
    for (const double averaging : {0.1, 0.05, 0.0, -1.0, std::nan("")})
    {
        // A new generator for each value, so that nothing left by an earlier pass can hide a
        // change made by a failed analysis.
        YSignalGenerator generator;
        LoadWav(generator.AnalysisSample, WavBytes(tone, 48000));
        const int32_t harmonics = generator.HarmonicCount;
        const std::vector<float> magnitudes(std::begin(generator.SampleMagnitudes), std::end(generator.SampleMagnitudes));
        generator.SampleAveraging = averaging;
        generator.AnalyseSample();
        EXPECT_FALSE(generator.SampleAvailable) << averaging;
        EXPECT_EQ(generator.StatusText.ToUtf8(),
                  "Sample was not analyzed: the averaging must cover more than a tenth of a period.");
        EXPECT_EQ(generator.Mode, 0) << averaging;
        EXPECT_EQ(generator.HarmonicCount, harmonics);
        EXPECT_EQ(std::vector<float>(std::begin(generator.SampleMagnitudes), std::end(generator.SampleMagnitudes)),
                  magnitudes);
        EXPECT_EQ(generator.AnalysedCycle.GetLength(), 0);
    }
}

TEST(YSignalGeneratorSample, EveryDetectionModeStaysInsideItsCycle)
{
    // A low tone at a high rate: periods longer than the cycle.
    for (int mode : {0, 1, 2})
    {
        YSignalGenerator generator;
        // 192000 / 21 is about 9143 frames per period, against 8192 in the cycle. Averaging 3
        // periods at position 1.0 then asks for some 27400 frames at the far end of the sample.
        LoadWav(generator.AnalysisSample, WavBytes(Tone(true, 21, 192000, 192000), 192000));
        generator.DetectionMode = mode;
        generator.SampleAveraging = 3;
        generator.SamplePosition = 1.0;
        generator.AnalyseSample();
        for (int i = 0; i < N; ++i)
            ASSERT_TRUE(std::isfinite(generator.GetWaveform()[i]));
    }
}

TEST(YSignalGeneratorSample, CustomSampleLevels)
{
    YSignalGenerator generator;
    for (double peak : {0.5, 4.0})
    {
        YSampleBuffer sample;
        sample.Setup(1, 44100, 1000, false);
        for (int i = 0; i < 1000; ++i)
            sample.GetChannel(0)[i] = float(peak * std::sin(2 * Pi * i / 1000.0));
        // The second pass replaces the first sample in the same generator. The 1000 frames have to
        // fill all N table entries.
        generator.SetCustomSample(sample);
        EXPECT_TRUE(generator.CustomSample);
        const float* table = generator.GetCustomSampleTable();
        float largest = 0;
        for (int i = 0; i < N; ++i)
            largest = std::max(largest, std::fabs(table[i]));
        // Peaks above 1 are brought down to 1 (4.0 gives 1.0), while quieter samples keep their
        // level (0.5 stays 0.5).
        EXPECT_NEAR(largest, std::min(peak, 1.0), 0.01);
    }
    generator.ClearCustomSample();
    EXPECT_FALSE(generator.CustomSample);
    // Clearing turns the flag off but keeps the table: entry 2048, a quarter of the cycle, still
    // holds the sine's peak.
    EXPECT_NE(generator.GetCustomSampleTable()[2048], 0.0f);

    YSampleBuffer empty;
    try
    {
        generator.SetCustomSample(empty);
        FAIL();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToUtf8(), "The specified sample is empty.");
    }
}

TEST(YSignalGeneratorSample, StretchAndCubicResampling)
{
    // StretchCycle works in place, so the buffer needs room for all N results even though two
    // samples go in.
    std::vector<float> p(N, 0.0f);
    p[0] = -1.0f;
    p[1] = 1.0f;
    YSignalGenerator::StretchCycle(p.data(), 2);
    for (int i = 0; i < N; i += 111)
        ASSERT_NEAR(p[size_t(i)], -1.0 + 2.0 * i / (N - 1), 1e-6);
    EXPECT_EQ(p[N - 1], 1.0f);

    // Longer than the cycle: squeezed, first and last samples kept.
    std::vector<float> longer(12000);
    for (size_t i = 0; i < longer.size(); ++i)
        longer[i] = float(i);
    YSignalGenerator::StretchCycle(longer.data(), 12000);
    EXPECT_EQ(longer[0], 0.0f);
    EXPECT_EQ(longer[N - 1], 11999.0f);
    // The source position is i * 11999 / 8191, so entry 4000 reads the ramp at about 5859.6.
    EXPECT_NEAR(longer[4000], 4000 * 11999.0 / 8191, 1e-2);

    const float src[5] = {0.0f, 1.0f, 0.0f, -1.0f, 0.5f};
    std::vector<float> dst(N);
    // Each output sample advances 0.25 source samples, so dst[4] lands on src[1] exactly and
    // dst[6] falls halfway to src[2].
    YSignalGenerator::ResampleCycleCubic(src, 5, dst.data(), 0.25);
    // x = 1.5 between p1 = 1 and p2 = 0 with p0 = 0, p3 = -1.
    const double t = 0.5, p0 = 0, p1 = 1, p2 = 0, p3 = -1;
    // A Catmull-Rom cubic through the four neighbours; here 1 + 0 - 0.5 + 0.125 = 0.625.
    const double expected = p1 + t * (p2 - p0) / 2 + t * t * (p0 - 2.5 * p1 + 2 * p2 - 0.5 * p3) +
                            t * t * t * (p3 - p0 + 3 * (p1 - p2)) / 2;
    EXPECT_NEAR(dst[6], expected, 1e-6);
    EXPECT_EQ(dst[4], 1.0f);
    EXPECT_EQ(dst[20], 0.0f); // x = 5 wraps to src[0]
}
} // namespace

// Most generators never get a custom sample: the table is made by the first one set or
// loaded, and reads as silence before.
TEST(YSignalGeneratorSample, TheCustomSampleTableIsMadeByTheFirstSample)
{
    auto store = [](YSignalGenerator& generator, YDataNode& node, uint8_t flags) {
        YStoreContext context{flags, &node};
        generator.Store(context);
    };
    YSignalGenerator source;
    // Saved before the source has a custom sample, so loading this tree gives no reason to make a
    // table.
    YDataNode plain("Generator");
    store(source, plain, YStoreContext::Saving);
    YSampleBuffer sample;
    sample.Setup(1, 44100, 1000, false);
    for (int i = 0; i < 1000; ++i)
        sample.GetChannel(0)[i] = float(0.5 * std::sin(2 * Pi * i / 1000.0));
    source.SetCustomSample(sample);
    YDataNode withSample("Generator");
    store(source, withSample, YStoreContext::Saving);
    YSignalGenerator warm; // the buffers a load borrows, made once
    store(warm, withSample, 0);

    YSignalGenerator generator;
    for (int i = 0; i < N; i += 97)
        ASSERT_EQ(generator.GetCustomSampleTable()[i], 0.0f);
    // Heap use is compared before and after each load. The table alone takes 8192 * 4 = 32768
    // bytes, so a smaller growth proves it was not made.
    int64_t before = HeldHeapBytes();
    store(generator, plain, 0);
    EXPECT_LT(HeldHeapBytes() - before, int64_t(N * sizeof(float))) << "no sample, no table";
    before = HeldHeapBytes();
    store(generator, withSample, 0);
    EXPECT_GE(HeldHeapBytes() - before, int64_t(N * sizeof(float)));
    EXPECT_TRUE(generator.CustomSample);
    // A quarter of the cycle is the sine's peak, which shows that the new table was filled and not
    // just allocated.
    EXPECT_NEAR(generator.GetCustomSampleTable()[N / 4], 0.5f, 0.01f);
}
