// The spectral dynamics module. "hop": one STFT hop of a stereo linked module (detector
// on the input, no look-ahead, N = 512 and 8192), beside "fft": the bare work that hop
// needs of the transforms (the windowed forward transforms of both channels, whose
// spectra serve the audio and the detector, and the two inverse ones, windowed and
// added). "hop/guitar": a hop of the product's guitar slot (N = 8192), beside "frame":
// the same transforms out of place on the arrays the STFT keeps, as it runs them; their
// difference is the guitar slot's band step a frame; "frame/bare": bare FFTW's work of
// such a frame (two real round trips, estimated plans), the anchor those pieces of the
// Mixing row's floor are set against in their own process. "hop/guitar/curves": the same hop
// with the guitar slot's detector as the product loads it (its custom logarithmic attack
// and release curves, whose lookups the plain guitar hop does not run). "product": the real-time factor
// (seconds of audio per second of processing) of the product's bass and guitar settings at
// 48 kHz in 512-sample blocks, at oversampling 1x and 8x. "bandmap": the guitar slot's
// band map alone.
#include "FftwRoundTrip.h"
#include "RealTimeCounter.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YStoreContext.h"
#include "dsp/YAlignedBuffer.h"
#include "dsp/YFFT.h"
#include "dsp/YSpectrumBinMap.h"
#include "dsp/YTransportInfo.h"
#include "modules/EsmorathPlugin.h"
#include "platform/YFFTPlanCache.h"
#include "platform/YVector.h"
#include "simd/YFloatKernels.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double Rate = 48000.0;
constexpr int32_t Block = 512;

void Set(YParameter& parameter, double normalized)
{
    parameter.SetNormalized(normalized);
    parameter.NotifyChanged(parameter.GetNormalized());
}
template <class P>
void SetValue(P& parameter, double value)
{
    Set(parameter, parameter.GetValue().ValueToNormalized(value));
}

std::vector<float> Signal(int32_t n, double phase)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        x[size_t(i)] = float(0.5 * std::sin(0.031 * i + phase) + 0.1 * std::sin(0.31 * i));
    return x;
}

std::unique_ptr<EsmorathPlugin> MakeModule(int32_t factor, int32_t quality)
{
    auto module = std::make_unique<EsmorathPlugin>(YPluginIdentity{});
    module->Initialize();
    module->SetHostSampleRate(Rate);
    module->SetHostMaxBlockSize(Block);
    module->SetTotalChannelCount(2);
    module->SetOversamplingFactor(factor);
    Set(module->Quality, module->Quality.GetValue().IndexToNormalized(quality));
    module->Setup();
    return module;
}

void DrawThreshold(EsmorathPlugin& m, std::initializer_list<std::pair<double, double>> points)
{
    m.ThresholdCurve.DeletePoints();
    for (const auto& [x, y] : points)
        m.ThresholdCurve.AddPoint(YEnvelope::Point(x, y, 0.0));
    m.ThresholdCurve.AdvanceChangeCounter();
}

// Slot 2, bass protection: Dry/Wet 0.5, "Squared", look-ahead 10.4 ms, threshold1
// 0.1405 (about -34 dB) with a threshold curve 3 dB higher in the bass, ratio 1.996.
void ConfigureBass(EsmorathPlugin& m)
{
    SetValue(m.DryWet, 0.5);
    Set(m.ShapeMode, m.ShapeMode.GetValue().IndexToNormalized(1));
    SetValue(m.LookAhead, 0.0104);
    SetValue(m.Processors[0].Threshold, 0.1405);
    SetValue(m.Processors[0].Ratio, 1.996);
    m.LastThreshold = -34.0929470304;
    DrawThreshold(m, {{1.3010299956639813, -30.9731470304},
                      {2.21772999566, -30.9731470304},
                      {2.39272999566, -34.0929470304},
                      {4.30102999566, -34.0929470304}});
}

// Slot 3, guitar: resolution 3.1 ms, output +4 dB, Dry/Wet 0.5, look-ahead 1.1 ms,
// ratio 5 (infinite), threshold curve -30 dB from 27 to 136 Hz and -40 dB elsewhere.
void ConfigureGuitar(EsmorathPlugin& m)
{
    SetValue(m.Resolution, 0.0031);
    SetValue(m.OutputGain, 4.0);
    SetValue(m.DryWet, 0.5);
    SetValue(m.LookAhead, 0.0011);
    SetValue(m.Processors[0].Ratio, 5.0);
    m.LastThreshold = -40.0;
    DrawThreshold(m, {{1.3010299956639813, -80.0},
                      {1.31855832428, -40.0675899428},
                      {1.43275804099, -29.7835497836},
                      {2.13389118547, -29.7835497836},
                      {2.29961356507, -40.0675899428},
                      {4.28350166705, -40.4139102891},
                      {4.30102999566, -80.0}});
}

// The guitar slot's detector settings as the product's chain stores them: the custom
// logarithmic attack curve drawn over 13 points and the release curve's two-point preset.
constexpr char GuitarDetectorSettings[] = R"xml(<PluginSettings LookAheadDelay="49" AttackMode="Custom (logarithmic)"
  ReleaseMode="Custom (logarithmic)" LastThreshold="-40.0" LastAttack="0.316227766017" LastRelease="0.375135370437">
  <CustomShapes>
    <CustomAttackShape DrawingMode="1">
      <Point y="4.0" c="-1.0" Type="Mode 2" FlagsB="-115" SmoothX1="0.078947368421"/>
      <Point x="0.019736842105" y="4.0" FlagsB="-116"/>
      <Point x="0.269736842105" y="0.971751412429" FlagsB="-116"/>
      <Point x="0.276315789474" y="0.949152542373" FlagsB="-116"/>
      <Point x="0.328947368421" y="0.90395480226" FlagsB="-116"/>
      <Point x="0.368421052632" y="0.813559322034" FlagsB="-116"/>
      <Point x="0.381578947368" y="0.813559322034" FlagsB="-116"/>
      <Point x="0.401315789474" y="0.768361581921" FlagsB="-116"/>
      <Point x="0.684210526316" y="0.632768361582" FlagsB="-116"/>
      <Point x="0.723684210526" y="0.564971751412" FlagsB="-116"/>
      <Point x="0.769736842105" y="0.564971751412" FlagsB="-116"/>
      <Point x="0.776315789474" y="0.542372881356" FlagsB="-116"/>
      <Point x="1.0" FlagsB="-115"/>
    </CustomAttackShape>
    <CustomReleaseShape ENVPRESET="8"/>
  </CustomShapes>
</PluginSettings>)xml";

// The guitar slot: its detector loaded as the product's chain stores it, then its
// parameters set (a load resets the parameters it does not name).
void ConfigureGuitarCurves(EsmorathPlugin& m)
{
    YMemoryStream stream;
    stream.Write(GuitarDetectorSettings, int64_t(sizeof(GuitarDetectorSettings) - 1));
    stream.Seek(0, YStream::FromStart);
    YDataNode settings;
    settings.ReadXML(stream);
    YStoreContext context{0, &settings};
    YAudioPlugin::StoreNested(m, context);
    m.Setup();
    ConfigureGuitar(m);
}

// One hop of a module made at the quality and configured.
void RunHop(benchmark::State& state, int32_t quality, void (*configure)(EsmorathPlugin&))
{
    auto module = MakeModule(1, quality);
    if (configure)
    {
        configure(*module);
        module->SampleCurves();
    }
    module->ApplyParameterChanges();
    const int32_t n = module->GetFrameSize();
    const int32_t hop = n - int32_t(std::trunc(module->GetOverlap() * n));
    std::vector<float> left = Signal(hop, 0.0), right = Signal(hop, 1.0), outLeft(static_cast<size_t>(hop)), outRight(static_cast<size_t>(hop));
    const int32_t stride = module->GetChannelStride();
    std::vector<float*> inputs(size_t(2 * stride), nullptr), outputs(size_t(stride), nullptr);
    inputs[0] = left.data();
    inputs[1] = right.data();
    outputs[0] = outLeft.data();
    outputs[1] = outRight.data();
    for (int32_t warm = 0; warm < n / hop + 2; ++warm)
        module->ProcessBasicPlugin(inputs.data(), outputs.data(), hop);
    for (auto _ : state)
    {
        module->ProcessBasicPlugin(inputs.data(), outputs.data(), hop);
        benchmark::DoNotOptimize(outLeft[0]);
    }
    state.counters["N"] = n;
}

void Hop(benchmark::State& state)
{
    RunHop(state, int32_t(state.range(0)), nullptr);
}

// The product's guitar slot (N = 8192 at 48 kHz), whose frames "Mixing mode" runs.
void GuitarHop(benchmark::State& state)
{
    RunHop(state, 4, ConfigureGuitar);
}

// The product's guitar slot with its detector's custom curves.
void GuitarCurvesHop(benchmark::State& state)
{
    RunHop(state, 4, ConfigureGuitarCurves);
}

// The transforms' work of one stereo frame as the STFT runs it: each channel's windowed
// frame transformed out of place into its spectrum, and each spectrum transformed back
// out of place and added to its accumulator, windowed and scaled. With the plans
// estimated, or measured first (which leaves their wisdom in the process: run apart).
void FrameTransforms(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(0));
    if (state.range(1) != 0)
    {
        YFFT planned;
        planned.SetSize(n);
        YFFTPlanCache::Shared().MeasureQueuedNow();
    }
    YFFT fft;
    fft.DivideInverse = false;
    fft.SetSize(n);
    const int32_t stride = YFFT::SpectrumStride(n);
    YAlignedBuffer window, ring, samples, spectra, accumulators;
    window.Resize(n);
    ring.Resize(2 * n);
    samples.Resize(n);
    spectra.Resize(2 * stride);
    accumulators.Resize(2 * n);
    for (int32_t i = 0; i < n; ++i)
        window.GetData()[i] = float(0.5 - 0.5 * std::cos(2.0 * M_PI * i / n));
    const std::vector<float> input = Signal(2 * n, 0.5);
    std::copy(input.begin(), input.end(), ring.GetData());
    for (auto _ : state)
    {
        for (int32_t c = 0; c < 2; ++c)
        {
            YVector::Multiply(ring.GetData() + c * n, window.GetData(), samples.GetData(), n);
            fft.Forward(samples.GetData(), spectra.GetData() + c * stride);
        }
        for (int32_t c = 0; c < 2; ++c)
        {
            fft.Inverse(spectra.GetData() + c * stride, samples.GetData());
            AddMultiplyScaled(accumulators.GetData() + c * n, samples.GetData(), window.GetData(), n, 1e-4f);
        }
        benchmark::DoNotOptimize(accumulators.GetData()[0]);
    }
}

// Bare FFTW's work of one stereo frame of n points: two real round trips, out of place
// with estimated plans on arrays of their own, as the Mixing row's bare side runs them.
void FrameBare(benchmark::State& state)
{
    FftwRoundTrip roundTrip(int32_t(state.range(0)), [](int32_t i) { return float(std::sin(0.01 * i)); });
    for (auto _ : state)
    {
        roundTrip.Run();
        roundTrip.Run();
        benchmark::ClobberMemory();
    }
}

void HopTransforms(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(0));
    YFFT fft;
    fft.DivideInverse = false;
    fft.SetSize(n);
    std::vector<float> window(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        window[size_t(i)] = float(0.5 - 0.5 * std::cos(2.0 * M_PI * i / n));
    const std::vector<float> input = Signal(n, 0.5);
    std::vector<std::vector<float>> frames(4, input);
    std::vector<float> accumulator(static_cast<size_t>(n));
    for (auto _ : state)
    {
        for (int32_t k = 0; k < 2; ++k)
        {
            YVector::Multiply(input.data(), window.data(), frames[size_t(k)].data(), n);
            fft.Forward(frames[size_t(k)].data());
        }
        for (int32_t k = 2; k < 4; ++k)
        {
            fft.Inverse(frames[size_t(k)].data());
            YVector::AddProduct(frames[size_t(k)].data(), window.data(), accumulator.data(), n);
        }
        benchmark::DoNotOptimize(accumulator[0]);
    }
}

// The guitar slot's band map alone: the magnitudes of a frame at N = 8192 (a jagged
// spectrum, peaks at every spacing) onto its 1,024 bands, the means of the upper ones.
void BandMap(benchmark::State& state)
{
    YSpectrumBinMap map;
    map.Setup(8192, 1024, Rate, 20.0, 20000.0);
    std::vector<float> magnitudes(4096), bands(1024);
    for (int32_t j = 0; j < 4096; ++j)
        magnitudes[size_t(j)] = float(1.5 + std::sin(0.9 * j) + 0.4 * std::sin(2.3 * j * j)) * 1e-3f;
    for (auto _ : state)
    {
        map.Map(magnitudes.data(), bands.data(), false, true);
        benchmark::DoNotOptimize(bands[0]);
    }
}

template <void (*Configure)(EsmorathPlugin&)>
void Product(benchmark::State& state)
{
    auto module = MakeModule(int32_t(state.range(0)), 4);
    Configure(*module);
    module->SampleCurves();
    module->ApplyParameterChanges();
    std::vector<float> left = Signal(Block, 0.0), right = Signal(Block, 1.0), outLeft(Block), outRight(Block);
    float* inputs[4] = {left.data(), right.data(), nullptr, nullptr};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    const YTransportInfo transport;
    for (auto _ : state)
    {
        module->ProcessBlock(inputs, outputs, Block, transport);
        benchmark::DoNotOptimize(outLeft[0]);
    }
    SetRealTime(state, Block, Rate);
}
}

BENCHMARK(Hop)->Name("spectral/hop")->Arg(0)->Arg(4);
BENCHMARK(HopTransforms)->Name("spectral/fft")->Arg(512)->Arg(8192);
BENCHMARK(GuitarHop)->Name("spectral/hop/guitar");
BENCHMARK(GuitarCurvesHop)->Name("spectral/hop/guitar/curves");
// Registered before the frame with measured plans, which runs last in a process that runs
// both, so that its wisdom reaches no other.
BENCHMARK(FrameBare)->Name("spectral/frame/bare")->Arg(8192);
BENCHMARK(FrameTransforms)->Name("spectral/frame")->Args({8192, 0})->Args({8192, 1})->ArgNames({"", "measured"});
BENCHMARK(BandMap)->Name("spectral/bandmap");
BENCHMARK(Product<ConfigureBass>)->Name("spectral/product/bass")->Arg(1)->Arg(8);
BENCHMARK(Product<ConfigureGuitar>)->Name("spectral/product/guitar")->Arg(1)->Arg(8);
