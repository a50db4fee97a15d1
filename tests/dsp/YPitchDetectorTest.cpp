#include "dsp/YPitchDetector.h"

#include "platform/YVector.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double Pi = std::numbers::pi;
constexpr double Rate = 48000.0;

void Prepare(YPitchDetector& detector, int32_t method = 0)
{
    detector.FrameSize = 4096;
    detector.Pitch.SampleRate = Rate;
    detector.Pitch.Method = method;
    detector.Setup();
}

enum class Tone
{
    Sine,
    Sawtooth,
    Plucked
};

// Samples of a tone; with noise, white noise 20 dB below the tone's RMS level.
std::vector<float> MakeTone(Tone tone, double f, int32_t length, bool noisy)
{
    std::vector<float> x(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i)
    {
        const double t = i / Rate;
        double v = 0.0;
        switch (tone)
        {
        case Tone::Sine:
            v = 0.5 * std::sin(2 * Pi * f * t);
            break;
        case Tone::Sawtooth:
            v = 0.5 * (2 * std::fmod(f * t, 1.0) - 1);
            break;
        case Tone::Plucked: // harmonics at 1/h, the higher ones dying away faster
            for (int h = 1; h <= 24 && h * f < Rate / 2; ++h)
                v += 0.5 / h * std::exp(-t * (0.5 + 0.4 * h)) * std::sin(2 * Pi * h * f * t + 0.3 * h);
            break;
        }
        x[size_t(i)] = float(v);
    }
    if (noisy)
    {
        double power = 0.0;
        for (float v : x)
            power += double(v) * v;
        const double rms = std::sqrt(power / length) / 10.0;
        std::mt19937 random(uint32_t(f * 10));
        std::normal_distribution<double> noise(0.0, rms);
        for (float& v : x)
            v += float(noise(random));
    }
    return x;
}

TEST(YPitchDetector, SineOf110HzAt48kHz)
{
    YPitchDetector detector;
    Prepare(detector);
    EXPECT_EQ(detector.GetHop(), 2048);
    EXPECT_NEAR(detector.Pitch.BinWidth, 11.71875, 1e-12);
    EXPECT_EQ(detector.Pitch.LowestBin, 1);
    EXPECT_EQ(detector.Pitch.HighestBin, 86);
    const std::vector<float> x = MakeTone(Tone::Sine, 110.0, 4096 + 4 * 2048, false);
    detector.Analyze(x.data(), 4096); // frame 1
    for (int32_t frame = 2; frame <= 5; ++frame)
    {
        detector.Analyze(x.data() + 4096 + (frame - 2) * 2048, 2048);
        EXPECT_NEAR(detector.Pitch.Frequencies[9], 110.0, 0.5) << frame;
        EXPECT_EQ(detector.Pitch.AutocorrelationBin, 9);
        EXPECT_NEAR(detector.Pitch.OutputFrequency, 110.0, 0.5);
    }
    // The autocorrelation lag of a 110 Hz period (436.4 samples) gives bin 9.
    EXPECT_NEAR(YPitchDetector::Autocorrelate(detector.Pitch, 4096, x.data()), 436, 1);
}

// Sawtooth and plucked tones, clean and at 20 dB SNR, with the automatic and the
// spectral method: the output after six frames is within 1 % of the tone.
TEST(YPitchDetector, TonesWithinOnePercent)
{
    std::string misses;
    for (Tone tone : {Tone::Sawtooth, Tone::Plucked})
        for (double f : {41.2, 82.4, 110.0, 196.0, 440.0})
            for (bool noisy : {false, true})
                for (int32_t method : {0, 1})
                {
                    YPitchDetector detector;
                    Prepare(detector, method);
                    const std::vector<float> x = MakeTone(tone, f, 4096 + 5 * 2048, noisy);
                    detector.Analyze(x.data(), int32_t(x.size()));
                    const double found = detector.Pitch.OutputFrequency;
                    if (std::abs(found / f - 1) > 0.01)
                        misses += (tone == Tone::Sawtooth ? "saw " : "plucked ") + std::to_string(f) +
                                  (noisy ? " noisy" : " clean") + " method " + std::to_string(method) + ": " +
                                  std::to_string(found) + "\n";
                }
    EXPECT_EQ(misses, "");
}

TEST(YPitchDetector, SilenceKeepsTheLastOutput)
{
    YPitchDetector detector;
    Prepare(detector);
    std::vector<float> silence(4096 + 2 * 2048, 0.0f);
    detector.Analyze(silence.data(), int32_t(silence.size()));
    EXPECT_EQ(detector.Pitch.AutocorrelationBin, -1);
    EXPECT_EQ(detector.Pitch.OutputFrequency, -1.0);
    EXPECT_EQ(YPitchDetector::FindSpectralPeak(detector.Pitch, 1, 86), -1);

    detector.Reset();
    const std::vector<float> tone = MakeTone(Tone::Sine, 220.0, 4096 + 2048, false);
    detector.Analyze(tone.data(), int32_t(tone.size()));
    const double found = detector.Pitch.OutputFrequency;
    EXPECT_NEAR(found, 220.0, 1.0);
    detector.Reset(); // the frame empties; the pitch state keeps its output
    detector.Analyze(silence.data(), int32_t(silence.size()));
    EXPECT_EQ(detector.Pitch.OutputFrequency, found);
}

TEST(YPitchDetector, SettingsDeriveFramesSlewAndRange)
{
    YPitchDetector detector;
    detector.Pitch.StabilityTime = 0.1;
    detector.Pitch.Speed = 0.5;
    Prepare(detector);
    EXPECT_EQ(detector.Pitch.StabilityFrames, 2); // rint(2.34)
    EXPECT_NEAR(detector.Pitch.SlewLimit, 2048 * (0.0625 * 20 + 0.01) / 48000 * 2, 1e-12);
    EXPECT_TRUE(detector.Pitch.SlewLimiting);
    detector.Pitch.Speed = 1.0;
    YPitchDetector::UpdateSmoothing(detector.Pitch);
    EXPECT_FALSE(detector.Pitch.SlewLimiting);

    // A range reaching 5001 Hz turns the autocorrelation off.
    detector.Pitch.MaximumFrequency = 5001.0;
    YPitchDetector::SetFrequencyRange(detector.Pitch);
    const std::vector<float> tone = MakeTone(Tone::Sine, 110.0, 4096, false);
    detector.Analyze(tone.data(), 4096);
    EXPECT_FALSE(detector.Pitch.AutocorrelationFlag);
    EXPECT_EQ(detector.Pitch.HighestBin, 427);
}

TEST(YPitchDetector, StabilityWaitsForTwoAgreeingFrames)
{
    YPitchDetector detector;
    detector.Pitch.StabilityTime = 0.1;
    Prepare(detector, 1);
    const std::vector<float> x = MakeTone(Tone::Sine, 330.0, 4096 + 3 * 2048, false);
    std::vector<double> outputs;
    detector.Analyze(x.data(), 4096);
    outputs.push_back(detector.Pitch.OutputFrequency);
    for (int32_t i = 0; i < 3; ++i)
    {
        detector.Analyze(x.data() + 4096 + i * 2048, 2048);
        outputs.push_back(detector.Pitch.OutputFrequency);
    }
    // Frame 1 starts the candidate, frame 2 agrees (counter 2 -> 1), frame 3 accepts.
    EXPECT_EQ(outputs[0], -1.0);
    EXPECT_EQ(outputs[1], -1.0);
    EXPECT_NEAR(outputs[2], 330.0, 1.0);
}

TEST(YPitchDetector, AnalyzeAllocatesNothing)
{
    YPitchDetector detector;
    detector.Pitch.HarmonicCount = 8;
    detector.Pitch.HarmonicProductPasses = 1;
    Prepare(detector);
    const std::vector<float> x = MakeTone(Tone::Sawtooth, 196.0, 4096 + 2 * 2048, false);
    const int64_t before = CountedAllocations();
    detector.Analyze(x.data(), int32_t(x.size()));
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_GT(detector.Pitch.OutputFrequency, 0.0);
}

// The phases of a whole spectrum, as Phase gives them over all its bins.
std::vector<float> AllPhases(const std::vector<float>& spectrum)
{
    std::vector<float> phases(spectrum.size() / 2);
    YVector::Phase(spectrum.data(), phases.data(), int32_t(phases.size()));
    return phases;
}

// The bin frequencies of a whole spectrum equal, bit for bit, those of one bin at a time
// from the phases of the whole spectrum, over odd and even range ends and with previous
// phases whose deviations are far out of range or not a number (which end the two-bin
// steps). Bins above formedEnd are formed in a later frame from this frame's spectrum,
// kept as the previous one: their frequencies then are those the phases of both frames give.
TEST(YPitchDetector, SpectrumFrequenciesAreThoseOfEachBin)
{
    // formedEnd: phases and frequencies are formed below it only.
    constexpr int32_t All = std::numeric_limits<int32_t>::max();
    struct Case
    {
        int32_t lower, upper, oddBin;
        double oddPhase;
        int32_t formedEnd = All;
    };
    const Case cases[] = {{0, 2048, -1, 0.0},         {3, 1001, -1, 0.0},       {5, 6, -1, 0.0},
                          {1, 2048, 700, 1e13},       {0, 2047, 9, std::nan("")}, {2, 40, 2, -1e300},
                          {0, 2048, -1, 0.0, 1365},   {3, 1001, 999, 1e13, 1000}, {4, 2048, -1, 0.0, 2},
                          {1, 2048, -1, 0.0, 7}};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> part(-1.0f, 1.0f);
    std::uniform_real_distribution<double> angle(-Pi, Pi);
    const auto expectFrequency = [](const YPitchState& state, int32_t k, double phase, double previous) {
        const double expected = YPitchDetector::BinFrequency(state, k, phase, previous);
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(state.Frequencies[k])) << k;
        else
            EXPECT_EQ(state.Frequencies[k], expected) << k;
    };
    for (const Case& c : cases)
    {
        YPitchState state;
        YPitchDetector::Process(state, 0.5, Rate, 4096);
        const int32_t n = state.FrameSize / 2;
        std::vector<float> spectrum(size_t(2 * n)), next(size_t(2 * n));
        for (float& v : spectrum)
            v = part(random);
        for (float& v : next)
            v = part(random);
        for (int32_t k = 0; k < n; ++k)
            state.PreviousPhases[k] = k % 5 == 0 ? -0.0 : angle(random);
        if (c.oddBin >= 0)
            state.PreviousPhases[c.oddBin] = c.oddPhase;
        const std::vector<double> previous(state.PreviousPhases.GetData(), state.PreviousPhases.GetData() + n);
        const std::vector<float> phases = AllPhases(spectrum), nextPhases = AllPhases(next);
        constexpr double Unformed = -12345.0;
        for (int32_t k = 0; k < n; ++k)
            state.Frequencies[k] = Unformed;
        YPitchDetector::AnalyzeSpectrum(state, spectrum.data(), c.lower, c.upper, c.formedEnd);
        for (int32_t k = c.lower; k < c.upper; ++k)
        {
            if (k >= c.formedEnd)
            {
                EXPECT_EQ(state.Frequencies[k], Unformed) << k;
                continue;
            }
            EXPECT_EQ(state.Phases.GetData()[k], phases[size_t(k)]) << k;
            expectFrequency(state, k, phases[size_t(k)], previous[size_t(k)]);
            EXPECT_EQ(state.PreviousPhases[k], phases[size_t(k)]) << k;
        }
        // The next frame forms them all, each from its phases in both frames.
        std::copy(spectrum.begin(), spectrum.end(), state.PreviousSpectrum.GetData());
        YPitchDetector::AnalyzeSpectrum(state, next.data(), c.lower, c.upper);
        for (int32_t k = c.lower; k < c.upper; ++k)
            expectFrequency(state, k, nextPhases[size_t(k)], phases[size_t(k)]);
    }
}

// The detector forms the phases and frequencies of the bins its pick reads, and takes a
// bin's last phases from the last spectrum when its range grows: its results are, bit for
// bit, those of a detector that forms every bin, frame by frame, for the tuner's settings
// at 44.1 and 96 kHz, with ranges widened and narrowed on the way.
class WholeSpectrumDetector : public YPitchDetector
{
protected:
    void AnalyzeFrame(int32_t n, float* spectrum) override
    {
        AnalyzeSpectrum(Pitch, spectrum, Pitch.LowestBin, n / 2, n / 2);
        PickPitch(Pitch);
    }
};

TEST(YPitchDetector, FormsTheBinsItReadsWithTheResultsOfAllBins)
{
    const auto setUp = [](YPitchDetector& detector, double rate) {
        detector.Overlap = 0.8;
        detector.FrameSize = rate > 50000.0 ? 32768 : 16384;
        detector.Pitch.SampleRate = rate;
        detector.Pitch.StabilityTime = 0.1;
        detector.Pitch.Speed = 0.75;
        detector.Pitch.LevelThreshold = 0.001;
        detector.Pitch.HarmonicCount = 8;
        detector.Pitch.MaximumFrequency = 1000.0;
        detector.Setup();
    };
    const auto range = [](YPitchDetector& detector, double highest, int32_t harmonics) {
        detector.Pitch.MaximumFrequency = highest;
        detector.Pitch.HarmonicCount = harmonics;
        YPitchDetector::SetFrequencyRange(detector.Pitch);
    };
    for (double rate : {44100.0, 96000.0})
    {
        YPitchDetector detector;
        WholeSpectrumDetector whole;
        setUp(detector, rate);
        setUp(whole, rate);
        // A plucked low E, then a sawtooth that glides up past 500 Hz, in noise, then the
        // noise alone, below the level gate.
        const int32_t length = int32_t(rate * 3.5);
        std::vector<float> x(static_cast<size_t>(length));
        std::mt19937 random(3);
        std::normal_distribution<float> noise(0.0f, 0.01f);
        double phase = 0.0;
        for (int32_t i = 0; i < length; ++i)
        {
            const double t = i / rate;
            if (t < 1.0)
                for (int h = 1; h <= 12; ++h)
                    x[size_t(i)] += float(0.4 / h * std::exp(-t * h) * std::sin(2 * Pi * h * 82.4 * t));
            else if (t < 3.0)
            {
                phase += (150.0 + 300.0 * (t - 1.0)) / rate;
                x[size_t(i)] = float(0.3 * (2.0 * (phase - std::floor(phase)) - 1.0));
            }
            x[size_t(i)] += noise(random);
        }
        // Wider, where bins take the last spectrum's phases; so narrow that the
        // autocorrelation's test meets bins formed for it alone; narrower again.
        const struct Range
        {
            double from, highest;
            int32_t harmonics;
        } ranges[] = {{0.25, 4000.0, 8}, {0.45, 100.0, 2}, {0.7, 700.0, 3}};
        int32_t accepted = 0, autocorrelated = 0, gated = 0, read = 0;
        for (int32_t at = 0; at + 1024 <= length; at += 1024)
        {
            for (const Range& r : ranges)
                if (at == int32_t(r.from * length) / 1024 * 1024)
                {
                    range(detector, r.highest, r.harmonics);
                    range(whole, r.highest, r.harmonics);
                }
            const int32_t fill = detector.GetFill();
            detector.Analyze(x.data() + at, 1024);
            whole.Analyze(x.data() + at, 1024);
            const std::string where = std::to_string(rate) + " Hz at sample " + std::to_string(at);
            ASSERT_EQ(detector.Pitch.OutputFrequency, whole.Pitch.OutputFrequency) << where;
            ASSERT_EQ(detector.Pitch.AutocorrelationFlag, whole.Pitch.AutocorrelationFlag) << where;
            ASSERT_EQ(detector.Pitch.AutocorrelationBin, whole.Pitch.AutocorrelationBin) << where;
            ASSERT_EQ(detector.Pitch.LastAcceptedBin, whole.Pitch.LastAcceptedBin) << where;
            for (int32_t k = detector.Pitch.LowestBin; k < detector.Pitch.FormedEnd; ++k)
                ASSERT_EQ(detector.Pitch.Frequencies[k], whole.Pitch.Frequencies[k]) << where << ", bin " << k;
            // The magnitudes up to the band's top harmonics, which AcceptPitch reads (in
            // the range of the last frame: one ends within a block of 1,024 at most).
            if (detector.GetFill() < fill + 1024)
                read = std::min((detector.Pitch.HarmonicCount + 1) * detector.Pitch.HighestBin + 1,
                                detector.Pitch.FrameSize / 2);
            for (int32_t k = 0; k < read; ++k)
                ASSERT_EQ(detector.Pitch.Magnitudes.GetData()[k], whole.Pitch.Magnitudes.GetData()[k])
                    << where << ", bin " << k;
            // The gate decides alike; below it the largest magnitude is that of all bins.
            const bool below = YPitchDetector::IsBelowLevel(whole.Pitch, whole.Pitch.MaximumMagnitude);
            ASSERT_EQ(YPitchDetector::IsBelowLevel(detector.Pitch, detector.Pitch.MaximumMagnitude), below) << where;
            if (below)
            {
                ASSERT_EQ(detector.Pitch.MaximumMagnitude, whole.Pitch.MaximumMagnitude) << where;
            }
            accepted += detector.Pitch.LastAcceptedBin >= 0;
            autocorrelated += detector.Pitch.AutocorrelationFlag;
            gated += below;
        }
        // The paths are the ones meant: fewer bins formed than all, pitches found, the
        // autocorrelation taken, frames below the level gate.
        EXPECT_LT(detector.Pitch.FormedEnd, whole.Pitch.FormedEnd);
        EXPECT_GT(accepted, 0);
        EXPECT_GT(autocorrelated, 0);
        EXPECT_GT(gated, 0);
    }
}

// The autocorrelation of a frame shorter than the state's is that of a state made for it:
// the padding behind it is zero, whatever a longer frame left there.
TEST(YPitchDetector, ShorterFrameAutocorrelatesOverZeros)
{
    const std::vector<float> x = MakeTone(Tone::Sawtooth, 220.0, 4096, true);
    const std::vector<float> y = MakeTone(Tone::Plucked, 330.0, 2048, false);
    YPitchState longer, fresh;
    YPitchDetector::Process(longer, 0.5, Rate, 4096);
    YPitchDetector::Process(fresh, 0.5, Rate, 2048);
    ASSERT_GT(YPitchDetector::Autocorrelate(longer, 4096, x.data()), 0);
    const int32_t lag = YPitchDetector::Autocorrelate(longer, 2048, y.data());
    EXPECT_EQ(lag, YPitchDetector::Autocorrelate(fresh, 2048, y.data()));
    EXPECT_EQ(longer.AutocorrelationBin, fresh.AutocorrelationBin);
    EXPECT_NEAR(lag, Rate / 330.0, 2.0);
}

// Frames are the signal's samples N apart by hops, bit for bit, however the signal comes
// in blocks and over many frames; a new frame size keeps the samples collected so far.
class RecordingAnalyzer : public YFrameAnalyzer
{
public:
    std::vector<std::vector<float>> Frames;

protected:
    void OnFrame(int32_t n, const float* frame) override { Frames.emplace_back(frame, frame + n); }
};

TEST(YFrameAnalyzer, FramesAreTheSignalAHopApartInAnyBlocks)
{
    std::vector<float> x(40000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(i) * 0.25f - 3.0f;
    for (const double overlap : {0.0, 0.5, 0.8, 0.875, 0.99})
        for (const int32_t block : {1, 77, 256, 5000})
        {
            RecordingAnalyzer analyzer;
            analyzer.FrameSize = 1024;
            analyzer.Overlap = overlap;
            analyzer.Setup();
            analyzer.Reset();
            for (size_t i = 0; i < x.size(); i += size_t(block))
                analyzer.Analyze(x.data() + i, int32_t(std::min(size_t(block), x.size() - i)));
            const size_t hop = size_t(analyzer.GetHop());
            ASSERT_EQ(analyzer.Frames.size(), (x.size() - 1024) / hop + 1) << overlap << " " << block;
            for (size_t f = 0; f < analyzer.Frames.size(); ++f)
                ASSERT_TRUE(std::equal(analyzer.Frames[f].begin(), analyzer.Frames[f].end(), x.begin() + f * hop))
                    << overlap << " " << block << " frame " << f;
        }
    // Stopped part way into a later frame, then set up for half the size.
    RecordingAnalyzer analyzer;
    analyzer.FrameSize = 1024;
    analyzer.Overlap = 0.75;
    analyzer.Setup();
    analyzer.Reset();
    analyzer.Analyze(x.data(), 1024 + 256 * 5 + 100);
    ASSERT_EQ(analyzer.Frames.size(), 6u);
    const int32_t collected = analyzer.GetFill();
    analyzer.FrameSize = 512;
    analyzer.Setup();
    EXPECT_EQ(analyzer.GetFill(), std::min(collected, 512));
    analyzer.Analyze(x.data() + 2404, 1);
    ASSERT_EQ(analyzer.Frames.size(), 7u);
    EXPECT_TRUE(std::equal(analyzer.Frames[6].begin(), analyzer.Frames[6].end(), x.begin() + 6 * 256));
}
} // namespace
