// The side-chain filter with every stage on (pre-filters, limits, a six-band equaliser
// with cuts, three-phase rectifier, gain) and the band equaliser alone (six bands, both
// cuts at 36 dB per octave), each beside a plain double-precision loop that runs the very
// same sections sample by sample. Mono blocks of 64 and 1024 samples.
#include "dsp/YSideChainFilter.h"

#include "AudioFloatingPoint.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
// One section in the direct form, state and all in double.
struct PlainSection
{
    // The coefficients are copied by value, so a section keeps the filter as it stood at
    // construction and follows no later update.
    explicit PlainSection(const YBiquad& s) : b0(s.B0), b1(s.B1), b2(s.B2), f1(s.F1), f2(s.F2) {}
    double Step(double x)
    {
        // The feedback terms are added, so f1 and f2 must already carry their sign. With b0 = 1,
        // f1 = 0.5 and the rest zero, an input of 1, 0, 0 gives 1, 0.5, 0.25.
        const double y = b0 * x + b1 * x1 + b2 * x2 + f1 * y1 + f2 * y2;
        // The older value moves first; shifting x1 before x2 would lose the sample from two steps
        // back.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    double b0, b1, b2, f1, f2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Writes through the band and cut pointers, so both must exist before the call, and there may be
// at most six bands, one for each entry of gains.
void ConfigureEqualizer(YBandEqualizer& eq)
{
    const double gains[] = {3, -2, 4, -3, 2, -4};
    for (size_t i = 0; i < eq.GetBands().size(); ++i)
    {
        YEqualizerBand& band = *eq.GetBands()[i];
        band.Enabled = true;
        band.Y = gains[i];
        band.TakeSnapshot();
    }
    // Cut frequencies are held as the base-10 logarithm of the frequency: 40 becomes about 1.602
    // and 12000 about 4.079.
    eq.LowCut->Frequency = std::log10(40.0);
    eq.LowCut->Slope = 4;
    eq.HighCut->Frequency = std::log10(12000.0);
    eq.HighCut->Slope = 4;
    // The fields above are written directly, so the flag is raised by hand. Both callers run an
    // update afterwards, before any section is read.
    eq.sectionsDirty = true;
}

// Gathers the bands first, then the low cut, then the high cut. Counts and coefficients come from
// the equaliser's current sections, so call it only after the update.
std::vector<PlainSection> EqualizerSections(const YBandEqualizer& eq)
{
    std::vector<PlainSection> sections;
    for (int32_t i = 0; i < eq.GetSectionCount(); ++i)
        sections.emplace_back(eq.GetSection(i).Filter);
    for (int32_t i = 0; i < eq.GetLowCutCount(); ++i)
        sections.emplace_back(eq.GetLowCutSection(i));
    for (int32_t i = 0; i < eq.GetHighCutCount(); ++i)
        sections.emplace_back(eq.GetHighCutSection(i));
    return sections;
}

// A fixed sum of two sines that stays within 0.7, so the library and the plain loop get identical
// samples. At 48 kHz the steps of 0.05 and 0.31 radians are about 382 and 2368 Hz.
std::vector<float> Input(int32_t n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        x[size_t(i)] = float(0.5 * std::sin(0.05 * i) + 0.2 * std::sin(0.31 * i));
    return x;
}

// Both side-chain benchmarks build this same fixture, which is what makes their coefficients
// equal. The settings are written before Setup, and the equaliser is updated last.
struct FullFilter
{
    FullFilter()
    {
        filter.Enabled = true;
        filter.MinF = 60;
        filter.MaxF = 15000;
        filter.Gain = 1.5;
        filter.PsychoAcoustic = filter.ITU1770 = filter.ThreePhase = filter.EqEnabled = true;
        ConfigureEqualizer(filter.GetEqualizer());
        filter.Setup(48000);
        filter.PrepareChannel(channel);
        filter.UpdateEqualizer();
        // ConfigureEqualizer raised the flag; it is lowered once the update has run, so the timed
        // blocks start with it down.
        filter.GetEqualizer().sectionsDirty = false;
    }
    YSideChainFilter filter{nullptr};
    YSideChainFilter::ChannelState channel;
};

void SideChainLibrary(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int32_t n = int32_t(state.range(0));
    FullFilter full;
    std::vector<float> x = Input(n), y(x.size());
    for (auto _ : state)
    {
        full.filter.Process(full.channel, x.data(), y.data(), n, true);
        // Makes the compiler treat y as read, so the stored output can't be dropped as unused.
        benchmark::ClobberMemory();
    }
}

// Takes only coefficients and the gain from the filter; the signal runs through the copied
// sections, whose memory carries on from one iteration to the next.
void SideChainPlain(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int32_t n = int32_t(state.range(0));
    FullFilter full;
    const YSideChainFilter& f = full.filter;
    std::vector<PlainSection> serial;
    for (int32_t i = 0; i < 4; ++i)
        serial.emplace_back(f.GetPsychoAcousticSection(i));
    for (int32_t i = 0; i < 2; ++i)
        serial.emplace_back(f.GetITUSection(i));
    serial.emplace_back(f.GetLowPass());
    serial.emplace_back(f.GetHighPass());
    for (const PlainSection& s : EqualizerSections(full.filter.GetEqualizer()))
        serial.push_back(s);
    std::vector<PlainSection> chainA, chainB;
    // Even sections go to chainB and odd ones to chainA, four each: 0, 2, 4, 6 and 1, 3, 5, 7.
    for (int32_t i = 0; i < 8; ++i)
        (i % 2 ? chainA : chainB).emplace_back(f.GetAllPassSection(i));
    const double gain = f.Gain, k = 0.70710677;
    std::vector<float> x = Input(n), y(x.size());
    for (auto _ : state)
    {
        for (int32_t i = 0; i < n; ++i)
        {
            double v = x[size_t(i)];
            for (PlainSection& s : serial)
                v = s.Step(v);
            // Both branches start from the same filtered sample and keep separate states.
            double a = v, b = v;
            for (PlainSection& s : chainA)
                a = s.Step(a);
            for (PlainSection& s : chainB)
                b = s.Step(b);
            // Sums the magnitudes of a, b and the pair turned by 45 degrees. For a = 1, b = 0 that
            // is 0.707 + 0.707 + 0 + 1 = 2.414, and a = b = 0.707 gives the same sum, so the level
            // ripples little when the branches are a quarter cycle apart.
            const double r = std::abs(k * b + k * a) + std::abs(k * b - k * a) + std::abs(b) + std::abs(a);
            y[size_t(i)] = float(r * 0.35355338 * gain);
        }
        benchmark::ClobberMemory();
    }
}

// The order matters: the band count precedes the allocation, and bands and cut filters are in
// place before ConfigureEqualizer writes through them. The channel is prepared once the sections
// are up to date.
struct Equalizer
{
    Equalizer()
    {
        eq.BandCount = 6;
        eq.AllocateBands(false);
        eq.BindCutFilters();
        ConfigureEqualizer(eq);
        eq.Setup(1, 48000);
        eq.Update();
        eq.PrepareChannel(channel);
    }
    YBandEqualizer eq;
    YEqualizerChannelState channel;
};

void EqualizerLibrary(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int32_t n = int32_t(state.range(0));
    Equalizer e;
    std::vector<float> x = Input(n), y(x.size());
    for (auto _ : state)
    {
        e.eq.ProcessBlock(0, e.channel, x.data(), y.data(), n);
        benchmark::ClobberMemory();
    }
}

void EqualizerPlain(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int32_t n = int32_t(state.range(0));
    Equalizer e;
    // Copied after the constructor's update, so these are the sections the library benchmark runs.
    std::vector<PlainSection> sections = EqualizerSections(e.eq);
    std::vector<float> x = Input(n), y(x.size());
    for (auto _ : state)
    {
        for (int32_t i = 0; i < n; ++i)
        {
            double v = x[size_t(i)];
            for (PlainSection& s : sections)
                v = s.Step(v);
            // The signal stays in double through the whole cascade and is rounded to float only
            // here.
            y[size_t(i)] = float(v);
        }
        benchmark::ClobberMemory();
    }
}
} // namespace

// The argument is the block length and one iteration is one block, so divide by it before
// comparing sizes: 1024 samples are 16 times the work of 64.
BENCHMARK(SideChainPlain)->Arg(64)->Arg(1024);
BENCHMARK(SideChainLibrary)->Arg(64)->Arg(1024);
BENCHMARK(EqualizerPlain)->Arg(64)->Arg(1024);
BENCHMARK(EqualizerLibrary)->Arg(64)->Arg(1024);
