// The detector, delay line, moving sum, waveshaper and dynamics engine per block, each
// beside a plain double-precision loop of the same law. Names: <what>/<form>/<n>, form
// "lib" for the library and "plain" for the reference loop.
#include "dsp/YDelayLine.h"
#include "dsp/YDetectorChannel.h"
#include "dsp/YDynamicsEngine.h"
#include "dsp/YMovingSum.h"
#include "dsp/YWaveShaper.h"
#include "platform/YVector.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
// Runs a library class and a hand-written double loop on the same pseudo-random signal, so that
// the two times of a pair can be set side by side. Set-up stays outside the timed loop, while
// filter state carries over from one iteration to the next as in a running stream. The outputs are
// kept alive but not compared. The plain loops repeat the library's settings as literal numbers,
// so a time, length or ratio changed on one side has to be changed on the other too.
constexpr double Rate = 48000.0;

// The same seed gives the same samples, which lets both forms of a benchmark work on identical
// input.
std::vector<float> Signal(int32_t n, uint32_t seed = 1)
{
    std::vector<float> s(static_cast<size_t>(n));
    for (float& v : s)
    {
        // A linear congruential step; unsigned arithmetic wraps at 2^32, which is well defined.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits are shifted to -2^23 up to 2^23 - 1 and scaled to within 0.9. Seed 1
        // becomes 1015568748, which gives 3967065 - 8388608 = -4421543 and a first sample of about
        // -0.474.
        v = float(int32_t(seed >> 8) - (1 << 23)) / float(1 << 23) * 0.9f;
    }
    return s;
}

// Left unscoped so that its values convert to the int parameter of the detector benchmarks.
enum Averaging
{
    Peak,
    Exponential,
    TrueRms
};

YDetectorSettings DetectorSettings(int averaging, bool logShapes)
{
    YDetectorSettings s;
    s.SampleRate = Rate;
    s.Attack = 0.002;
    s.Release = 0.1;
    // Peak is expressed as an averaging length of zero; the other two share 10 ms and differ only
    // in TrueRMS.
    s.RMSLength = averaging == Peak ? 0.0 : 0.01;
    s.TrueRMS = averaging == TrueRms;
    // The two pairs of shapes stand for the two laws PlainDetector writes out: smoothing the
    // logarithm of the level, or the level itself.
    s.AttackMode = logShapes ? YShapeSlowest : YShapeFast;
    s.ReleaseMode = logShapes ? YShapeFast : YShapeSlow;
    return s;
}

void Detector(benchmark::State& state, int averaging, bool logShapes)
{
    const int32_t n = int32_t(state.range(0));
    YLevelDetector detector;
    YDetectorChannel channel;
    const YDetectorSettings s = DetectorSettings(averaging, logShapes);
    detector.Setup(s);
    detector.Reset(channel);
    s.ApplyTo(detector, channel);
    const std::vector<float> input = Signal(n);
    std::vector<float> block(static_cast<size_t>(n));
    for (auto _ : state)
    {
        // The detector takes squared samples: a caller squares them as one vector.
        YVector::Square(input.data(), block.data(), n);
        // Works in place, so the squares must be made afresh from the input in every iteration.
        // That squaring is timed too, as it is in the plain loop.
        detector.ProcessBlock(channel, block.data(), n);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The same laws in double precision, sample by sample.
void PlainDetector(benchmark::State& state, int averaging, bool logShapes)
{
    const int32_t n = int32_t(state.range(0));
    // One-pole coefficients per sample: 2 ms is 96 samples and gives about 0.9896, 100 ms is 4800
    // samples and gives about 0.9998. After that many samples 1/e, some 37%, of the distance is
    // left.
    const double attack = std::exp(-1.0 / (0.002 * Rate)), release = std::exp(-1.0 / (0.1 * Rate));
    const int32_t window = int32_t(0.01 * Rate);
    const double g = std::exp(-1.0 / (0.01 * Rate));
    std::vector<double> ring(size_t(window), 0.0);
    int32_t position = 0;
    double sum = 0.0, average = 0.0, e = 0.0;
    const std::vector<float> input = Signal(n);
    std::vector<float> out(static_cast<size_t>(n));
    for (auto _ : state)
    {
        for (int32_t i = 0; i < n; ++i)
        {
            double x = double(input[size_t(i)]) * input[size_t(i)];
            if (averaging == TrueRms)
            {
                // The slot at position holds the oldest square, so it must be subtracted before
                // the next line overwrites it. This keeps the cost per sample independent of the
                // window's 480 entries.
                sum += x - ring[size_t(position)];
                ring[size_t(position)] = x;
                position = position + 1 == window ? 0 : position + 1;
                // Rounding can leave the running sum slightly below zero; without the clamp the
                // root would be NaN and would stay in the envelope for good.
                x = std::max(sum / window, 0.0);
            }
            else if (averaging == Exponential)
                x = average = g * average + (1.0 - g) * x;
            // Turns the mean square back into a level; with Peak, where nothing was averaged, this
            // is the sample's absolute value.
            x = std::sqrt(x);
            // Both branches move e by the same fraction, but on different scales. From 0.1 towards
            // 1, one attack step gives about 0.102 on the logarithm and about 0.109 on the level.
            if (logShapes)
            {
                const double c = e < x ? attack : release;
                // The 1e-15 keeps the logarithm finite for silence and for the envelope's starting
                // value of 0.
                e = std::exp(std::log(e + 1e-15) + (1.0 - c) * (std::log(x + 1e-15) - std::log(e + 1e-15)));
            }
            else
                e = (e - x) * (e < x ? attack : release) + x;
            out[size_t(i)] = float(e);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void DelayLine(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(0));
    YDelayLine line;
    // Must equal the ring size in PlainDelayLine.
    line.SetLength(300);
    const std::vector<float> input = Signal(n);
    std::vector<float> out(static_cast<size_t>(n));
    for (auto _ : state)
    {
        line.Process(input.data(), out.data(), n);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void PlainDelayLine(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(0));
    std::vector<double> ring(300, 0.0);
    size_t position = 0;
    const std::vector<float> input = Signal(n);
    std::vector<float> out(static_cast<size_t>(n));
    for (auto _ : state)
    {
        for (int32_t i = 0; i < n; ++i)
        {
            // Reading before writing makes the delay exactly the ring's 300 samples; the other way
            // round the sample would come straight back. The first 300 outputs are the ring's
            // initial zeros.
            out[size_t(i)] = float(ring[position]);
            ring[position] = input[size_t(i)];
            // The position survives the block: after 1024 samples it stands at 124, and the next
            // iteration goes on from there.
            position = position + 1 == ring.size() ? 0 : position + 1;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void MovingSum(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(0));
    YMovingSum sum;
    // Must match the ring size and the divisor 480 in PlainMovingSum.
    sum.SetLength(480);
    const std::vector<float> input = Signal(n);
    std::vector<float> out(static_cast<size_t>(n));
    for (auto _ : state)
    {
        sum.Process(input.data(), out.data(), n);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void PlainMovingSum(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(0));
    std::vector<double> ring(480, 0.0);
    size_t position = 0;
    double sum = 0.0;
    const std::vector<float> input = Signal(n);
    std::vector<float> out(static_cast<size_t>(n));
    for (auto _ : state)
    {
        for (int32_t i = 0; i < n; ++i)
        {
            sum += input[size_t(i)] - ring[position];
            ring[position] = input[size_t(i)];
            position = position + 1 == ring.size() ? 0 : position + 1;
            // The input is signed here, so the mean can truly be negative and is then output as 0.
            // Only the output is clamped; the sum keeps its sign, or later samples would come out
            // wrong.
            out[size_t(i)] = float(std::max(sum / 480.0, 0.0));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void WaveShaper(benchmark::State& state, bool antialiased)
{
    const int32_t n = int32_t(state.range(0));
    YWaveShaper shaper;
    shaper.SetShape(4, 0.0, antialiased);
    WaveshaperHistory history;
    const std::vector<float> input = Signal(n);
    std::vector<float> out(static_cast<size_t>(n));
    // The shaper takes arrays of channel pointers; one entry each matches the channel count of 1
    // passed below.
    const float* in[1] = {input.data()};
    float* o[1] = {out.data()};
    for (auto _ : state)
    {
        // The 0.8 and 0.3 appear again in the output line of PlainWaveShaper.
        shaper.Process(&history, in, o, n, 1, false, 0.8, 0.0, 1.0, 0.0, 0.3, 0.0);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Clip 1 (tanh) in double: the plain curve, or the difference quotient of ln cosh.
void PlainWaveShaper(benchmark::State& state, bool antialiased)
{
    const int32_t n = int32_t(state.range(0));
    // Normalises the curve so that an input of 1 gives 1: tanh(pi) is about 0.9963, the factor
    // about 1.0037.
    const double pi = 3.141592653589793, scale = 1.0 / std::tanh(pi);
    const std::vector<float> input = Signal(n);
    std::vector<float> out(static_cast<size_t>(n));
    double previous = 0.0, previousIntegral = 0.0, slope = 0.0;
    for (auto _ : state)
    {
        for (int32_t i = 0; i < n; ++i)
        {
            const double v = input[size_t(i)];
            double y;
            if (antialiased)
            {
                // ln cosh is the integral of tanh, so its difference quotient is the mean of the
                // curve between two samples. A step from 0 to 1 gives 0.4338. With inputs within
                // 0.9, b stays below 2.83 and cosh cannot overflow.
                const double b = v * pi, integral = std::log(std::cosh(b));
                // For nearly equal samples the quotient would be close to 0 / 0, so the last slope
                // is kept.
                if (std::abs(b - previous) > 1e-10)
                    slope = (integral - previousIntegral) / (b - previous);
                // Both values advance even when the slope was kept, so that the next quotient uses
                // a matching pair.
                previous = b;
                previousIntegral = integral;
                y = slope * scale;
            }
            else
                y = std::tanh(v * pi) * scale;
            // d is what the curve adds to the input. The squared term is positive for either sign
            // of v, which makes the result asymmetric: 0.5 gives about 0.879, but -0.5 about
            // -0.794.
            const double d = y - v, e = std::min(std::abs(d), std::abs(y));
            out[size_t(i)] = float(v + 0.8 * (d + 0.3 * e * e));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void Engine(benchmark::State& state, bool linked)
{
    const int32_t n = int32_t(state.range(0));
    YDynamicsSettings s;
    s.SampleRate = Rate;
    s.Attack = 0.002;
    s.Release = 0.1;
    s.RMSLength = 0.005;
    s.CurveDomain = 2;
    // The 0.1 is the -20 dB and the 4.0 the division by 4 that gainOf in PlainEngine uses.
    const YCurveSection section{0.1, 4.0, 0.0, 96.0, true};
    // Fills s.Curve1, so it has to run before s is applied to the engine and its channels.
    YDynamicsEngine::BuildShapeTables(&section, 1, nullptr, s.Curve1, 0.0, true);
    YDynamicsEngine engine;
    engine.LinkChannels = linked ? 1.0 : 0.0;
    engine.ApplyDetectorSettings(s);
    YDetectorChannel channels[2];
    for (YDetectorChannel& c : channels)
    {
        engine.Reset(c);
        s.ApplyToDynamics(engine, c);
    }
    // Different seeds give the channels different levels, so linked and unlinked gains are not the
    // same.
    const std::vector<float> left = Signal(n, 1), right = Signal(n, 2);
    std::vector<float> outLeft(static_cast<size_t>(n)), outRight(static_cast<size_t>(n));
    const float* in[2] = {left.data(), right.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    for (auto _ : state)
    {
        engine.Process(in, out, nullptr, n, 2, channels, false);
        benchmark::DoNotOptimize(outLeft.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The same compressor in double: true RMS, linear attack and release, the hard knee in dB.
void PlainEngine(benchmark::State& state, bool linked)
{
    const int32_t n = int32_t(state.range(0));
    const double attack = std::exp(-1.0 / (0.002 * Rate)), release = std::exp(-1.0 / (0.1 * Rate));
    const int32_t window = int32_t(0.005 * Rate);
    std::vector<double> ring[2] = {std::vector<double>(size_t(window)), std::vector<double>(size_t(window))};
    double sum[2] = {}, e[2] = {};
    int32_t position[2] = {};
    const std::vector<float> left = Signal(n, 1), right = Signal(n, 2);
    std::vector<float> outLeft(static_cast<size_t>(n)), outRight(static_cast<size_t>(n));
    const float* in[2] = {left.data(), right.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    // Gain is 1 up to -20 dB; above that a quarter of the excess remains. Level 1 is 0 dB and
    // should come out at -15 dB, so the gain is about 0.178. The 1e-15 avoids the logarithm of
    // zero.
    auto gainOf = [](double level) {
        const double db = 20.0 * std::log10(level + 1e-15);
        return db <= -20.0 ? 1.0 : std::pow(10.0, ((-20.0 + (db + 20.0) / 4.0) - db) / 20.0);
    };
    // Each call advances the channel's window and envelope, so it must be made exactly once per
    // sample and channel.
    auto measure = [&](int c, double x) {
        sum[c] += x - ring[c][size_t(position[c])];
        ring[c][size_t(position[c])] = x;
        position[c] = position[c] + 1 == window ? 0 : position[c] + 1;
        const double level = std::sqrt(std::max(sum[c] / window, 0.0));
        e[c] = (e[c] - level) * (e[c] < level ? attack : release) + level;
        return gainOf(e[c]);
    };
    for (auto _ : state)
    {
        for (int32_t i = 0; i < n; ++i)
        {
            const double l = in[0][i], r = in[1][i];
            if (linked)
            {
                // Linked channels share the mean of their squares and one gain, which preserves
                // the stereo balance; 0.6 and 0.2 give 0.2. Only the state of channel 0 is used.
                const double g = measure(0, (l * l + r * r) / 2.0);
                out[0][i] = float(l * g);
                out[1][i] = float(r * g);
            }
            else
            {
                out[0][i] = float(l * measure(0, l * l));
                out[1][i] = float(r * measure(1, r * r));
            }
        }
        benchmark::DoNotOptimize(outLeft.data());
    }
    // Counts stereo frames, not single samples, just as Engine does, so the two rates compare
    // directly.
    state.SetItemsProcessed(state.iterations() * n);
}
}

// Both rows of a pair need the same captured arguments and block size, or their times do not
// compare. Name replaces the captured label in the report.
BENCHMARK_CAPTURE(Detector, peak_linear, Peak, false)->Name("Detector/Peak/lib")->Arg(1024);
BENCHMARK_CAPTURE(PlainDetector, peak_linear, Peak, false)->Name("Detector/Peak/plain")->Arg(1024);
BENCHMARK_CAPTURE(Detector, exp_linear, Exponential, false)->Name("Detector/Exponential/lib")->Arg(1024);
BENCHMARK_CAPTURE(PlainDetector, exp_linear, Exponential, false)->Name("Detector/Exponential/plain")->Arg(1024);
BENCHMARK_CAPTURE(Detector, rms_linear, TrueRms, false)->Name("Detector/TrueRMS/lib")->Arg(1024);
BENCHMARK_CAPTURE(PlainDetector, rms_linear, TrueRms, false)->Name("Detector/TrueRMS/plain")->Arg(1024);
BENCHMARK_CAPTURE(Detector, peak_log, Peak, true)->Name("Detector/PeakLog/lib")->Arg(1024);
BENCHMARK_CAPTURE(PlainDetector, peak_log, Peak, true)->Name("Detector/PeakLog/plain")->Arg(1024);
BENCHMARK(DelayLine)->Name("DelayLine/lib")->Arg(1024);
BENCHMARK(PlainDelayLine)->Name("DelayLine/plain")->Arg(1024);
BENCHMARK(MovingSum)->Name("MovingSum/lib")->Arg(1024);
BENCHMARK(PlainMovingSum)->Name("MovingSum/plain")->Arg(1024);
BENCHMARK_CAPTURE(WaveShaper, plain, false)->Name("WaveShaper/lib")->Arg(1024);
BENCHMARK_CAPTURE(PlainWaveShaper, plain, false)->Name("WaveShaper/plain")->Arg(1024);
BENCHMARK_CAPTURE(WaveShaper, aa, true)->Name("WaveShaperAA/lib")->Arg(1024);
BENCHMARK_CAPTURE(PlainWaveShaper, aa, true)->Name("WaveShaperAA/plain")->Arg(1024);
// The short block of 64 shows how much of the engine's time is fixed cost per call, which 1024
// samples spread thinner.
BENCHMARK_CAPTURE(Engine, linked, true)->Name("EngineLinked/lib")->Arg(64)->Arg(1024);
BENCHMARK_CAPTURE(PlainEngine, linked, true)->Name("EngineLinked/plain")->Arg(64)->Arg(1024);
BENCHMARK_CAPTURE(Engine, unlinked, false)->Name("EngineUnlinked/lib")->Arg(64)->Arg(1024);
BENCHMARK_CAPTURE(PlainEngine, unlinked, false)->Name("EngineUnlinked/plain")->Arg(64)->Arg(1024);
