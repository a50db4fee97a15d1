// The FFT block convolver (YFIRKernel::Convolve) against a bare FFTW overlap-add of the
// same FFT length and the same one-block delay, and against a direct convolution loop
// built at -O3: one channel, kernels of 1025 and 2049 taps, host blocks of 64 and 512.
#include "YConvolverBench/DirectConvolution.h"
#include "dsp/YFIRKernel.h"

#include "AudioFloatingPoint.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <complex>
#include <cstring>
#include <random>
#include <vector>

namespace
{
std::vector<float> Noise(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<float> x(static_cast<size_t>(n));
    for (float& v : x)
        v = value(random);
    return x;
}

void DesignKernel(YFIRKernel& kernel, int taps)
{
    kernel.DesignLowPass(1000.0, 48000.0, taps - 1, -1.0, true);
    kernel.PrepareSpectrum();
}

// Overlap-add straight on FFTW: collect half a transform of input, transform, multiply
// by the kernel's spectrum (scaled by 1 / N), transform back, add the last tail.
class BareOverlapAdd
{
public:
    BareOverlapAdd(const YFIRKernel& kernel)
        : n(kernel.GetFFTSize()), b(n / 2), input(size_t(b)), ready(size_t(b), 0.0f), overlap(size_t(b), 0.0f)
    {
        time = static_cast<float*>(fftwf_malloc(sizeof(float) * size_t(n)));
        freq = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * size_t(n / 2 + 1)));
        forward = fftwf_plan_dft_r2c_1d(n, time, freq, FFTW_ESTIMATE);
        inverse = fftwf_plan_dft_c2r_1d(n, freq, time, FFTW_ESTIMATE);
        std::memset(time, 0, sizeof(float) * size_t(n));
        std::memcpy(time, kernel.GetTaps(), sizeof(float) * size_t(kernel.GetTapCount()));
        fftwf_execute(forward);
        for (int k = 0; k <= n / 2; ++k)
            spectrum.emplace_back(freq[k][0] / float(n), freq[k][1] / float(n));
    }
    ~BareOverlapAdd()
    {
        fftwf_destroy_plan(forward);
        fftwf_destroy_plan(inverse);
        fftwf_free(time);
        fftwf_free(freq);
    }

    void Process(const float* in, float* out, int count)
    {
        for (int done = 0; done < count;)
        {
            const int m = std::min(count - done, b - filled);
            std::memcpy(input.data() + filled, in + done, sizeof(float) * size_t(m));
            std::memcpy(out + done, ready.data() + filled, sizeof(float) * size_t(m));
            filled += m;
            done += m;
            if (filled == b)
                Block();
        }
    }

private:
    void Block()
    {
        std::memcpy(time, input.data(), sizeof(float) * size_t(b));
        std::memset(time + b, 0, sizeof(float) * size_t(n - b));
        fftwf_execute(forward);
        auto* bins = reinterpret_cast<std::complex<float>*>(freq);
        for (int k = 0; k <= n / 2; ++k)
            bins[k] *= spectrum[size_t(k)];
        fftwf_execute(inverse);
        for (int i = 0; i < b; ++i)
            ready[size_t(i)] = time[i] + overlap[size_t(i)];
        std::memcpy(overlap.data(), time + b, sizeof(float) * size_t(b));
        filled = 0;
    }

    int n, b, filled = 0;
    std::vector<float> input, ready, overlap;
    std::vector<std::complex<float>> spectrum;
    float* time;
    fftwf_complex* freq;
    fftwf_plan forward, inverse;
};

// Runs one block per iteration over a stream of 64 blocks of noise.
template <typename Process>
void Stream(benchmark::State& state, int block, Process process)
{
    const std::vector<float> input = Noise(64 * block, 3);
    std::vector<float> output(static_cast<size_t>(block));
    size_t at = 0;
    for (auto _ : state)
    {
        process(input.data() + at, output.data(), block);
        benchmark::DoNotOptimize(output.data());
        at = (at + size_t(block)) % input.size();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * block);
}

void Convolve(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int taps = int(state.range(0)), block = int(state.range(1));
    YFIRKernel kernel;
    DesignKernel(kernel, taps);
    YFIRChannelState channel;
    channel.Reserve(kernel.GetBlockLength(), block);
    Stream(state, block, [&](const float* in, float* out, int n) { kernel.Convolve(channel, in, out, n); });
}

void FftwOverlapAdd(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int taps = int(state.range(0)), block = int(state.range(1));
    YFIRKernel kernel;
    DesignKernel(kernel, taps);
    BareOverlapAdd bare(kernel);
    Stream(state, block, [&](const float* in, float* out, int n) { bare.Process(in, out, n); });
}

void DirectO3(benchmark::State& state)
{
    SetAudioFloatingPointMode();
    const int taps = int(state.range(0)), block = int(state.range(1));
    YFIRKernel kernel;
    DesignKernel(kernel, taps);
    DirectConvolution direct(kernel.GetTaps(), kernel.GetTapCount(), block);
    Stream(state, block, [&](const float* in, float* out, int n) { direct.Process(in, out, n); });
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"taps", "block"});
    for (int taps : {1025, 2049})
        for (int block : {64, 512})
            b->Args({taps, block});
}
} // namespace

BENCHMARK(Convolve)->Apply(Sizes);
BENCHMARK(FftwOverlapAdd)->Apply(Sizes);
BENCHMARK(DirectO3)->Apply(Sizes);
