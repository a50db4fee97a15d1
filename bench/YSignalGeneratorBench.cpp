// Table rebuilds of the signal generator: a harmonics-mode rebuild of 256 harmonics beside
// a bare FFTW inverse transform of 8192 points, a plain shape beside the same work as
// straight -O3 loops, and a rebuild with every shape operation on.
#include "YSignalGeneratorBench/PlainShapeReference.h"
#include "generators/YShapeCatalogue.h"
#include "generators/YSignalGenerator.h"

#include "AudioFloatingPoint.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
void HarmonicsRebuild(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    auto generator = std::make_unique<YSignalGenerator>();
    // The fixed seed gives the same magnitudes and phases on every run, so timings stay
    // comparable.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int k = 0; k < 256; ++k)
    {
        generator->EditedHarmonics.Magnitudes[k] = unit(random);
        generator->EditedHarmonics.Phases[k] = unit(random);
    }
    generator->HarmonicCount = 256;
    generator->Mode = 1;
    // Comes after all the edits and before the first rebuild, which is to work from the copied
    // settings.
    generator->CopyEditedSettings();
    for (auto _ : state)
    {
        generator->UpdateWaveform();
        benchmark::DoNotOptimize(generator->GetWaveform()[100]);
    }
}
BENCHMARK(HarmonicsRebuild);

// A real output of n points needs n / 2 + 1 complex bins, here 4097, which sets the size of both
// spectrum arrays.
void FftwInverse8192(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int n = 8192;
    auto* spectrum = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * (n / 2 + 1)));
    auto* out = static_cast<float*>(fftwf_malloc(sizeof(float) * n));
    auto* source = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * (n / 2 + 1)));
    // Bins 0 to 256 hold 0.5 in both parts and the rest are zero.
    for (int k = 0; k <= n / 2; ++k)
        source[k][0] = source[k][1] = k <= 256 ? 0.5f : 0.0f;
    // Planned once, outside the timed loop. FFTW_ESTIMATE picks a plan without running trial
    // transforms, and the plan stays tied to these two arrays.
    fftwf_plan plan = fftwf_plan_dft_c2r_1d(n, spectrum, out, FFTW_ESTIMATE);
    for (auto _ : state)
    {
        // c2r destroys its input: each run starts from a fresh copy.
        std::copy(&source[0][0], &source[0][0] + 2 * (n / 2 + 1), &spectrum[0][0]);
        // The time of each iteration includes the copy above, 8194 floats, as well as the
        // transform.
        fftwf_execute(plan);
        benchmark::DoNotOptimize(out[100]);
    }
    // The plan refers to spectrum and out, so it goes before they are freed.
    fftwf_destroy_plan(plan);
    fftwf_free(source);
    fftwf_free(out);
    fftwf_free(spectrum);
}
BENCHMARK(FftwInverse8192);

void PlainShapeRebuild(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    auto generator = std::make_unique<YSignalGenerator>();
    // Chosen to match the reference loops, which blend tables 6 and 7 with a weight of 0.5.
    generator->Edited.Shape = 6.5;
    generator->CopyEditedSettings();
    for (auto _ : state)
    {
        generator->UpdateWaveform();
        benchmark::DoNotOptimize(generator->GetWaveform()[100]);
    }
}
BENCHMARK(PlainShapeRebuild);

void PlainShapeReferenceLoops(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const YShapeCatalogue& catalogue = YShapeCatalogue::Get();
    // 8192 points and three guard points. The loops get data() + 1, so their out[-1] is table[0]
    // and their out[8193] is table[8194], the last element.
    std::vector<float> table(8195);
    for (auto _ : state)
    {
        RenderPlainShapeReference(table.data() + 1, catalogue.GetTable(6), catalogue.GetTable(7), 8192, 0.5f);
        benchmark::DoNotOptimize(table[100]);
    }
}
BENCHMARK(PlainShapeReferenceLoops);

void AllOperationsRebuild(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    auto generator = std::make_unique<YSignalGenerator>();
    YSignalGenerator::ShapeSettings& s = generator->Edited;
    s.Shape = 6.5;
    s.EnvelopeDepth = 0.3;
    s.StepDepth = 0.4;
    s.Phase = 0.1;
    s.Skew = 0.3;
    s.FullSkew = -0.2;
    s.Halve = 0.25;
    for (int k = 0; k < 7; ++k)
    {
        s.Harmonic[k] = 0.1;
        // The phases rise from 0 to 0.3 over the seven harmonics.
        s.HarmonicPhase[k] = 0.05 * k;
    }
    // The argument is in 256ths: 10 gives about 0.039, 64 gives 0.25 and 256 gives 1.
    s.Smoothness = double(state.range(0)) / 256.0;
    s.PostEnable = true;
    s.PostScale = 1.5;
    generator->TransformEnable = true;
    generator->AmplitudeTransformEnable = true;
    generator->Invert = true;
    generator->CopyEditedSettings();
    for (auto _ : state)
    {
        generator->UpdateWaveform();
        benchmark::DoNotOptimize(generator->GetWaveform()[100]);
    }
}
// Smoothing half-widths below and above the switch to fast convolution.
BENCHMARK(AllOperationsRebuild)->Arg(10)->Arg(64)->Arg(256);
} // namespace
