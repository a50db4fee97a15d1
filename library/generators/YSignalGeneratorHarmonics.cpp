// Harmonics mode: the table from magnitudes and phases, the harmonic generator, the
// analysis of a cycle into harmonics, and the randomisation of the generator's parameters.
#include "core/YCriticalSection.h"
#include "core/YScopedLock.h"
#include "core/YSharedRandom.h"
#include "dsp/YBufferPool.h"
#include "generators/YSignalGenerator.h"
#include "platform/YLibraryObject.h"
#include "platform/YRealFFT.h"
#include "platform/YVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <numbers>
#include <vector>

namespace
{
// Converts between one cycle of N samples and a spectrum that holds a magnitude and a phase for
// each harmonic. BuildTableFromHarmonics goes from spectrum to cycle and AnalyseHarmonics goes
// back. They share one convention, so a change in one needs its mirror in the other: a magnitude
// is the square root of an amplitude, a phase is a fraction of a turn, and phase 0 is a rising
// sine. GenerateHarmonics fills a spectrum from the generator's parameters and Seed, blended with
// the analysed sample if there is one; Randomize changes those inputs.
constexpr int32_t N = YSignalGenerator::Length;
constexpr int32_t H = YSignalGenerator::MaxHarmonics;

// One prepared 8192-point transform with its work memory. The cells are handed out from
// a process-wide free list, so that several threads can transform at once and a rebuild
// allocates nothing once a cell exists.
struct FFTCell
{
    // Order 13 means 2^13 = 8192 points and has to match N. Only the inverse is scaled, by 1/8192,
    // so a harmonic of amplitude 1 comes out with a peak of 2/8192 = 1/4096; the factors of 4096
    // below undo this.
    FFTCell() { fft.Init(13, YRealFFT::Scaling::DivideInverseByN); }
    YRealFFT fft;
};

// The vector all owns the cells, while idle holds plain pointers to those not in use. The cells
// are allocated one by one, so their addresses stay valid when all grows.
struct FFTCellList
{
    std::mutex lock;
    std::vector<FFTCell*> idle;
    std::vector<std::unique_ptr<FFTCell>> all;
};

FFTCellList& Cells()
{
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<FFTCellList> list;
    return list.Get();
}

void AcquireFFTBuffer(FFTCell*& out)
{
    FFTCellList& list = Cells();
    std::lock_guard<std::mutex> guard(list.lock);
    if (!list.idle.empty())
    {
        out = list.idle.back();
        list.idle.pop_back();
        return;
    }
    list.all.push_back(std::make_unique<FFTCell>());
    // Makes room in idle for all cells at once, so that the push_back in ReleaseFFTBuffer need not
    // allocate and cannot throw out of the holder's destructor.
    list.idle.reserve(list.all.size());
    out = list.all.back().get();
}

void ReleaseFFTBuffer(FFTCell*& cell)
{
    if (!cell)
        return;
    FFTCellList& list = Cells();
    std::lock_guard<std::mutex> guard(list.lock);
    list.idle.push_back(cell);
    cell = nullptr;
}

// Holds a cell for one scope.
class FFTCellHolder
{
public:
    FFTCellHolder() { AcquireFFTBuffer(cell); }
    ~FFTCellHolder() { ReleaseFFTBuffer(cell); }
    YRealFFT& FFT() { return cell->fft; }

private:
    FFTCell* cell = nullptr;
};

// The harmonic generator's own random sequence, seeded from the generator's Seed.
class SeededSequence
{
public:
    explicit SeededSequence(int64_t seed) : r(2ull * 1441200009ull * uint64_t(seed) * (uint64_t(seed) + 1ull)) {}
    double Next()
    {
        r = r * 214013ull + 2531011ull;
        if (r == ~0ull)
            r = 0;
        // An r close to 2^64 rounds up to 2^64 as a double and would give exactly 1; the min keeps
        // the result below 1.
        return std::min(double(r) * 0x1p-64, std::nextafter(1.0, 0.0));
    }

private:
    uint64_t r;
};

constexpr double Consonance[12] = {1.0, 0.1, 0.6, 0.3, 0.3, 0.5, 0.15, 0.8, 0.15, 0.4, 0.45, 0.2};

// Bends a consonance z in 0..1 by y in -1..1, in four pieces that meet at their borders. y = 0
// gives 1 for any z, 0.5 gives z and 1 gives z^5; -0.5 gives 1 - z and -1 gives (1 - z)^5, which
// favours the dissonant harmonics.
double ShapeByHarmonicity(double z, double y)
{
    if (y >= 0.5)
        return std::pow(z, 8 * y - 3);
    if (y >= 0)
        return z * 2 * y + (1 - 2 * y);
    if (y > -0.5)
        return 1 + z * 2 * y;
    return std::pow(1 - z, -3 - 8 * y);
}

// The shared random sequence's unit value (0 <= u < 1) and signed value.
struct SharedDraw
{
    SharedDraw() : x(YSharedRandom::Draw()) {}
    double Unit() const { return x == 0xFFFFFFFFu ? 0.0 : x / 4294967295.0; }
    double Signed() const { return x == 0xFFFFFFFFu ? -1.0 : 2.0 * x / 4294967295.0 - 1.0; }
    uint32_t x;
};
} // namespace

void YSignalGenerator::BuildTableFromHarmonics(float* out, const HarmonicsRecord& harmonics, bool) const
{
    std::fill(out, out + N, 0.0f);
    const int32_t n = std::clamp(HarmonicCount, 0, H);
    for (int32_t k = 0; k < n; ++k)
    {
        const float angle = harmonics.Phases[k] * 6.2831855f;
        const float a = harmonics.Magnitudes[k] * harmonics.Magnitudes[k];
        // Slots 0 and 1 are not harmonics, so harmonic k + 1 starts at slot 2(k + 1). The sine
        // goes in the real part and the negated cosine in the imaginary part, which makes phase 0
        // a sine and phase 0.25 a cosine.
        out[2 * (k + 1)] = a * std::sin(angle);
        out[2 * (k + 1) + 1] = -a * std::cos(angle);
    }
    {
        FFTCellHolder cell;
        cell.FFT().InverseFromPerm(out);
    }
    const float peak = YVector::MaxAbs(out, N);
    // With Normalize a silent table is left alone rather than divided by zero. Without it the
    // factor 4096 restores the true amplitudes, unless the peak would then pass 1, in which case
    // the peak is scaled to 1.
    if (Normalize)
    {
        if (peak > 1e-10f)
            YVector::MultiplyByConstant(1.0f / peak, out, N);
    }
    else
        YVector::MultiplyByConstant(peak * 4096.0f > 1.0f ? 1.0f / peak : 4096.0f, out, N);
    if (Invert)
        YVector::MultiplyByConstant(-1.0f, out, N);
}

void YSignalGenerator::GenerateHarmonics(HarmonicsRecord& harmonics)
{
    YScopedLock lock(Lock);
    const GeneratorBlock& p = harmonics.Generator;
    float* magnitudes = harmonics.Magnitudes;
    float* phases = harmonics.Phases;
    // w is the generated share and 1 - w the sample's. Without a sample w stays 1, so the old
    // contents of magnitudes and phases carry no weight.
    double w = 1.0;
    if (SampleAvailable)
    {
        std::memcpy(magnitudes, SampleMagnitudes, sizeof(SampleMagnitudes));
        std::memcpy(phases, SamplePhases, sizeof(SamplePhases));
        w = 1.0 - p.SampleRatio;
    }
    // The draws below are taken in a fixed order: the fundamental, then phase and gate for each
    // harmonic, then the noise. Adding or moving a draw changes the spectrum that a given Seed
    // produces.
    SeededSequence random(Seed);
    if (std::fabs(w) >= 1e-10)
    {
        double generated[H];
        generated[0] = p.FundamentalMinimum + (1 - p.FundamentalMinimum) * random.Next();
        phases[0] = float(phases[0] * (1 - w));
        const double q = std::pow(1 - p.Fullness, 10.0);
        const double s = 10 * p.Slope * p.Slope;
        for (int32_t h = 2; h <= H; ++h)
        {
            const int32_t k = h - 1;
            phases[k] = float(random.Next() * w + phases[k] * (1 - w));
            // x is the harmonic's distance from the fundamental in semitones. The table value for
            // its pitch class is lowered by the square of the mistuning, which reaches 1 at a
            // quarter tone. Harmonic 3: x = 19.02, class 7, z about 0.8. Harmonic 7: x = 33.69,
            // class 10, 0.45 - 0.39 = 0.06.
            const double x = 12 * std::log2(double(h));
            const double n = std::nearbyint(x);
            const double z = std::max(Consonance[int32_t(n) % 12] - (2 * (x - n)) * (2 * (x - n)), 0.0);
            const double shaped = ShapeByHarmonicity(z, p.Harmonicity);
            // At Fullness 1, q is 0 and the gate is the plain draw. At Fullness 0 it is 1201u -
            // 1000, positive for u above about 0.833, so roughly one harmonic in six sounds,
            // mostly at full level.
            const double gate = std::clamp(random.Next() * (1 + 1200 * q) - 1000 * q, 0.0, 1.0);
            const double t = k / 256.0;
            const double level = std::pow(p.Slope < 0 ? 1 - t : t, s);
            generated[k] = level * gate * shaped;
        }
        const bool blend = std::fabs(w - 1) >= 1e-10;
        for (int32_t k = 0; k < H; ++k)
            magnitudes[k] = float(blend ? magnitudes[k] * (1 - w) + generated[k] * w : generated[k]);
    }

    const float peak = YVector::Max(magnitudes, H);
    if (peak > 1e-10f)
        YVector::MultiplyByConstant(1.0f / peak, magnitudes, H);
    bool processed = false;
    if (std::fabs(p.Sharpen) >= 1e-10)
    {
        // The exponent runs from 1/4 at Sharpen -1 to 4 at Sharpen 1, so 0.5 becomes 0.84 or
        // 0.0625. This relies on the peak having been scaled to 1 just before.
        const double exponent = std::pow(2.0, 2 * p.Sharpen);
        for (int32_t k = 0; k < H; ++k)
            magnitudes[k] = float(std::pow(std::max(double(magnitudes[k]), 0.0), exponent));
        processed = true;
    }
    if (p.Noise > 1e-5)
    {
        for (int32_t k = 1; k < H; ++k)
            magnitudes[k] = float(std::clamp(magnitudes[k] + (2 * random.Next() - 1) * p.Noise, 0.0, 1.0));
        processed = true;
    }
    if (p.Clean > 1e-5)
    {
        // Between low and Clean a ramp of slope 10 joins zero to the untouched values. With Clean
        // 0.5, 0.45 gives 0, 0.475 gives 0.25 and 0.5 stays 0.5.
        const double low = 0.9 * p.Clean;
        for (int32_t k = 0; k < H; ++k)
        {
            const double v = magnitudes[k];
            if (v < low)
                magnitudes[k] = 0.0f;
            else if (v <= p.Clean)
                magnitudes[k] = float((v - low) * 9.999998f);
        }
        processed = true;
    }
    if (p.Compress > 1e-5)
    {
        // Two straight lines through (0, 0), (k, 1 - k) and (1, 1) lift the quiet harmonics. The
        // 0.499 keeps k at 0.001 or more for Compress up to 1, so the division by k holds.
        const float k = float(0.5 - 0.499 * p.Compress);
        for (int32_t e = 0; e < H; ++e)
        {
            const float v = magnitudes[e];
            magnitudes[e] = v < k ? v * (1 - k) / k : (1 - k) + (v - k) * k / (1 - k);
        }
        processed = true;
    }
    if (p.Harmonize > 1e-5)
    {
        // Goes from high to low so that each harmonic is read before lower ones add to it. With
        // Harmonize 0.5, harmonic 3 at 0.8 adds 0.4 to harmonic 6, 0.2 to 12 and so on.
        for (int32_t e = H / 2 - 1; e >= 0; --e)
        {
            double v = magnitudes[e];
            if (!(v >= 1e-5))
                continue;
            int32_t target = 2 * (e + 1);
            for (;;)
            {
                v *= p.Harmonize;
                magnitudes[target - 1] = float(magnitudes[target - 1] + v);
                if (target > H / 2)
                    break;
                target *= 2;
                if (v < 1e-5)
                    break;
            }
        }
        processed = true;
    }
    if (processed)
        for (int32_t k = 0; k < H; ++k)
            magnitudes[k] = std::clamp(magnitudes[k], 0.0f, 1.0f);
}

void YSignalGenerator::AnalyseHarmonics(const float* cycle, float* magnitudes, float* phases)
{
    YBufferPool::Holder work((N + 512) * int32_t(sizeof(float)));
    float* spectrum = work.GetData<float>();
    {
        // AnalyseSample already holds Lock when it gets here, so Lock must allow the same thread
        // to enter again.
        YScopedLock lock(Lock);
        std::memcpy(spectrum, cycle, N * sizeof(float));
        FFTCellHolder cell;
        cell.FFT().ForwardToPerm(spectrum);
    }
    float m[H];
    float phi[H];
    for (int32_t k = 0; k < H; ++k)
    {
        const float re = spectrum[2 * (k + 1)];
        const float im = spectrum[2 * (k + 1) + 1];
        m[k] = std::sqrt(re * re + im * im);
        phi[k] = std::atan2(im, re);
    }
    float low = 0.0f, high = 0.0f;
    YVector::MinMax(m, H, &low, &high);
    if (Normalize)
    {
        if (high - low >= 1e-10f)
            for (float& v : m)
                v = (v - low) / (high - low);
    }
    else
        for (float& v : m)
            v = std::clamp(v / 4096.0f, 0.0f, 1.0f);
    for (int32_t k = 0; k < H; ++k)
    {
        const float magnitude = std::sqrt(m[k]);
        magnitudes[k] = magnitude;
        phases[k] = 0.0f;
        if (magnitude > 0.001f)
        {
            // Undoes the table builder's quarter-turn offset; the extra whole turn keeps fmod's
            // argument positive. A pure sine has phi = -pi/2 and should give 0, but rounding can
            // leave it just under 1, hence the snap to 0.
            const double e = std::fmod(phi[k] + 2.5 * std::numbers::pi, 2 * std::numbers::pi) / (2 * std::numbers::pi);
            phases[k] = e < 0.99999 ? float(e) : 0.0f;
        }
    }
    Mode = 1;
    HarmonicCount = H;
    CopyEditedSettings();
    UpdateWaveform();
}

void YSignalGenerator::Randomize(double amount)
{
    GeneratorBlock& p = EditedHarmonics.Generator;
    if (amount >= 0.9999999999)
    {
        // The root favours high values: a draw of 0.25 already gives 0. The square used for Slope
        // favours low ones: a draw of 0.5 gives -0.5.
        p.Harmonicity = 2 * std::sqrt(SharedDraw().Unit()) - 1;
        const double slope = SharedDraw().Unit();
        p.Slope = 2 * slope * slope - 1;
        p.Fullness = SharedDraw().Unit();
        p.FundamentalMinimum = std::sqrt(SharedDraw().Unit());
        const uint32_t seed = SharedDraw().x;
        Seed = seed == 0xFFFFFFFFu ? 0 : int64_t(seed);
        p.Sharpen = SharedDraw().Unit() > 0.5 ? -1.0 : SharedDraw().Signed();
        for (double* amountField : {&p.Noise, &p.Clean, &p.Compress, &p.Harmonize, &p.SampleRatio})
            *amountField = SharedDraw().Unit() > 0.5 ? 0.0 : SharedDraw().Unit();
        return;
    }
    // A smaller amount moves each parameter by at most amount from where it is, held in its range;
    // Seed stays as it was.
    auto step = [amount](double& value, double low, double high) {
        value = std::clamp(value + SharedDraw().Signed() * amount, low, high);
    };
    step(p.Harmonicity, -1, 1);
    step(p.Slope, -1, 1);
    step(p.Fullness, 0, 1);
    step(p.FundamentalMinimum, 0, 1);
    step(p.Sharpen, -1, 1);
    step(p.Noise, 0, 1);
    step(p.Clean, 0, 1);
    step(p.Compress, 0, 1);
    step(p.Harmonize, 0, 1);
    step(p.SampleRatio, 0, 1);
}
