// The equaliser curve's response of 20 sections over a 1000-pixel curve, beside a plain
// double loop evaluating the same biquads. Names: EqCurve/<form>, form "lib" for the
// layer's response and "plain" for the reference loop.
#include "dsp/EqShapeGraph.h"
#include "dsp/YBandEqualizer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr double Rate = 48000.0;
constexpr int32_t Columns = 1000;
constexpr int32_t Sections = 20;
constexpr double LowX = 1.3010299956639813, HighX = 4.301029995663981;

struct Equalizer : YBandEqualizer
{
    Equalizer()
    {
        BandCount = Sections;
        BandParameters.CreateBandParameters(*this, YString());
        AllocateBands(false);
        BindCutFilters();
        Setup(2, Rate);
        for (int32_t i = 0; i < Sections; ++i)
        {
            YEqualizerBand& band = *GetBands()[size_t(i)];
            band.Enabled = true;
            band.BandType = YEqualizerBand::Peak;
            band.X = LowX + (HighX - LowX) * (i + 0.5) / Sections;
            band.Y = (i % 2 ? -6.0 : 6.0);
            band.TakeSnapshot();
        }
        Update();
    }
};

double Column(int32_t k)
{
    return LowX + (HighX - LowX) * k / (Columns - 1);
}

void BM_EqCurveLib(benchmark::State& state)
{
    Equalizer eq;
    EqShapeGraph& layer = eq.ResponseLayers[0];
    layer.Refresh();
    if (layer.GetSectionCount() != Sections)
        state.SkipWithError("unexpected section count");
    std::vector<double> out(Columns);
    for (auto _ : state)
    {
        for (int32_t k = 0; k < Columns; ++k)
            out[size_t(k)] = layer.GetResponseDb(Column(k));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Columns);
}

void BM_EqCurvePlain(benchmark::State& state)
{
    Equalizer eq;
    struct Coefficients
    {
        double b0, b1, b2, f1, f2;
    };
    std::vector<Coefficients> sections;
    for (int32_t i = 0; i < eq.GetSectionCount(); ++i)
    {
        const YBiquad& f = eq.GetSection(i).Filter;
        sections.push_back({f.B0, f.B1, f.B2, f.F1, f.F2});
    }
    std::vector<double> out(Columns);
    for (auto _ : state)
    {
        for (int32_t k = 0; k < Columns; ++k)
        {
            const double w = 2.0 * std::numbers::pi * std::pow(10.0, Column(k)) / Rate;
            const double c1 = std::cos(w), s1 = -std::sin(w), c2 = std::cos(2 * w), s2 = -std::sin(2 * w);
            double g = 1.0;
            for (const Coefficients& s : sections)
            {
                const double nr = s.b0 + s.b1 * c1 + s.b2 * c2, ni = s.b1 * s1 + s.b2 * s2;
                const double dr = 1.0 - s.f1 * c1 - s.f2 * c2, di = -s.f1 * s1 - s.f2 * s2;
                g *= (nr * nr + ni * ni) / (dr * dr + di * di);
            }
            out[size_t(k)] = 10.0 * std::log10(g);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Columns);
}
} // namespace

BENCHMARK(BM_EqCurveLib)->Name("EqCurve/lib");
BENCHMARK(BM_EqCurvePlain)->Name("EqCurve/plain");
