#include "dsp/YLevelDetector.h"

#include "dsp/YDetectorBank.h"
#include "dsp/YDetectorChannel.h"
#include "dsp/YScratchArray.h"
#include "platform/YVector.h"
#include "simd/YDetectorKernels.h"
#include "simd/YDoubleKernels.h"
#include "simd/YFloatKernels.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
constexpr double LogOffset = 1e-15;
constexpr double FloorActive = 1e-5;
constexpr int8_t UpdateInterval = 16;

enum ReleaseParameter
{
    K0,
    K1,
    Base,
    Release,
    Threshold,
    Rate
};

// exp(-1/t) for a time constant of t samples; 0 (instant) for a vanishing one.
double SmoothingCoefficient(double samples)
{
    return std::abs(samples) < 1e-10 ? 0.0 : std::exp(-1.0 / samples);
}

double AdvanceLog(double k, double logX, double& logE)
{
    logE += k * (logX - logE);
    return std::exp(logE);
}

// The logarithms of a steady logarithmic law's run: l = a l + k log x from l, with a =
// 1 - k, as m values. Four steps at a time take one multiply-add on the chain from group
// to group: the sums within a group do not wait for the one before.
void SteadyLogs(double* out, const double* logX, int32_t m, double k, double l)
{
    const double a = 1.0 - k, a2 = a * a, a3 = a2 * a, a4 = a2 * a2;
    int32_t j = 0;
    for (; j + 4 <= m; j += 4)
    {
        const double p0 = k * logX[j];
        const double p1 = a * p0 + k * logX[j + 1];
        const double p2 = a * p1 + k * logX[j + 2];
        const double p3 = a * p2 + k * logX[j + 3];
        out[j] = a * l + p0;
        out[j + 1] = a2 * l + p1;
        out[j + 2] = a3 * l + p2;
        out[j + 3] = l = a4 * l + p3;
    }
    for (; j < m; ++j)
        out[j] = l = a * l + k * logX[j];
}

// A block's levels as the steps reach them: the roots of a true RMS window's means formed
// one by one beside the steps that take them one by one (the window's running sum and the
// envelope's chain then overlap), in bulk ahead of those that take them in bulk; each root
// is the one a call on the whole block gives. Their logarithms, ln(x + 1e-15) in double,
// are formed as the logarithmic steps reach them, in chunks of up to 128 levels, each from
// a multiple of 16 levels into the block: each logarithm is the one a call on the whole
// block gives (the vector groups, of up to eight, and the last elements fall alike). A
// chunk is formed before its first level is stepped; the levels that steps of other laws
// passed before it, already envelopes, are skipped.
class LevelLogs
{
public:
    // The levels from rootsFormed on still hold the window's input, whose roots average
    // forms.
    LevelLogs(double* logs, float* x, int32_t n, YMovingSum& average, int32_t rootsFormed)
        : logs(logs), x(x), n(n), average(average), rootsFormed(rootsFormed)
    {
    }

    // The levels from the next one on, one at a time, as a loop's locals: taken, and
    // given back before any other call.
    struct Levels
    {
        float* X;
        int32_t Formed;
        YMovingSum::RootCursor Cursor;

        // Level i, the next one or one formed before.
        float Level(int32_t i)
        {
            if (i >= Formed)
            {
                X[i] = Cursor.AdmitRoot(X[i]);
                Formed = i + 1;
            }
            return X[i];
        }
    };
    Levels TakeLevels() { return {x, rootsFormed, average.TakeRootCursor()}; }
    void GiveBack(const Levels& levels)
    {
        rootsFormed = levels.Formed;
        average.GiveBack(levels.Cursor);
    }
    // Level i, the next one or one formed before.
    float Level(int32_t i)
    {
        LevelsThrough(i);
        Levels levels = TakeLevels();
        const float level = levels.Level(i);
        GiveBack(levels);
        return level;
    }
    // The levels, formed up to end (at most n).
    void LevelsThrough(int32_t end)
    {
        if (end <= rootsFormed)
            return;
        average.ProcessRoots(x + rootsFormed, x + rootsFormed, end - rootsFormed);
        rootsFormed = end;
    }
    // The logarithms, formed at least from begin up to end (at most n).
    const double* Through(int32_t begin, int32_t end)
    {
        constexpr int32_t Chunk = 128;
        formed = std::max(formed, begin & ~15);
        while (formed < end)
        {
            const int32_t next = std::min(formed + Chunk, n);
            LevelsThrough(next);
            LnOfOffsetFloats(logs + formed, x + formed, next - formed, LogOffset);
            formed = next;
        }
        return logs;
    }

private:
    double* logs;
    float* x;
    int32_t n;
    YMovingSum& average;
    int32_t rootsFormed;
    int32_t formed = 0;
};

// The linear laws in both directions (attack "Fast", release "Slow") with a manual release
// time, then the floor or the limit: one sample's step.
struct LinearStep
{
    double Attack;
    double Release;
    double Floor;
    bool FloorActive;
    bool Limit;

    double operator()(double e, double target) const
    {
        // The envelope rises on few samples: a predicted branch keeps the compare out of
        // the chain that carries the envelope from sample to sample (the empty asm keeps
        // the compiler from turning the branch into a select, which lengthens that chain).
        double c = Release;
        if (__builtin_expect(e < target, 0))
        {
            c = Attack;
            asm volatile("");
        }
        const double v = (e - target) * c + target;
        if (FloorActive)
            return std::max(v, Floor);
        return Limit ? std::min(v, 1.0) : v;
    }
};

// Starts fetching the release state of a band detector's record, for a release time that
// follows the level. Forced inline, and a read fetch: a call of a function that only
// fetches counts as free of effects and is dropped, and without the write-fetch
// instruction in the base instruction set a write fetch compiles to nothing.
[[gnu::always_inline]] inline void FetchReleaseState(const YDetectorChannel& channel)
{
    __builtin_prefetch(&channel.AdaptiveRelease, 0);
    __builtin_prefetch(&channel.UpdateCounter, 0);
}

// Counts the samples between two release-time updates: true on every sixteenth.
bool UpdateDue(YDetectorChannel& channel)
{
    if (++channel.UpdateCounter < UpdateInterval)
        return false;
    channel.UpdateCounter = 0;
    return true;
}

double ReleaseManual(const double*, YDetectorChannel&, double coefficient, double)
{
    return coefficient;
}

double ReleaseAutomatic(const double* p, YDetectorChannel& channel, double coefficient, double envelope)
{
    if (!UpdateDue(channel))
        return coefficient;
    const double d = envelope - p[Threshold];
    double s = channel.AdaptiveRelease + d * p[K1];
    s = d > 0.0 ? std::min(s, p[Release]) : std::max(s, p[Base]);
    channel.AdaptiveRelease = s;
    return SmoothingCoefficient(s);
}

double ReleaseAutomaticFast(const double* p, YDetectorChannel& channel, double coefficient, double envelope)
{
    if (!UpdateDue(channel))
        return coefficient;
    const double s = envelope > p[Threshold] ? std::min(channel.AdaptiveRelease + p[K1], p[Release])
                                             : std::max(channel.AdaptiveRelease - p[K1], p[Base]);
    channel.AdaptiveRelease = s;
    return SmoothingCoefficient(s);
}

double ReleaseLinear1(const double* p, YDetectorChannel& channel, double coefficient, double envelope)
{
    if (!UpdateDue(channel))
        return coefficient;
    const double seconds =
        envelope > p[Threshold] ? p[Base] + p[K1] * std::sqrt((envelope - p[Threshold]) * p[K0]) : p[Base];
    return SmoothingCoefficient(seconds * p[Rate]);
}

double ReleaseByLevelAboveThreshold(const double* p, YDetectorChannel& channel, double coefficient, double envelope)
{
    if (!UpdateDue(channel))
        return coefficient;
    const double seconds =
        envelope > p[Threshold] ? p[Base] + p[K0] * std::min(envelope - p[Threshold], 1.0) : p[Base];
    return SmoothingCoefficient(std::max(seconds, 0.0001) * p[Rate]);
}

double ReleaseByLevel(const double* p, YDetectorChannel& channel, double coefficient, double envelope)
{
    if (!UpdateDue(channel))
        return coefficient;
    return SmoothingCoefficient((p[Base] + p[K0] * std::min(envelope, 1.0)) * p[Rate]);
}
}

inline double YLevelDetector::Limited(double v) const
{
    if (levelFloor > FloorActive)
        return std::max(v, levelFloor);
    return limitLevel ? std::min(v, 1.0) : v;
}

void YLevelDetector::LimitAll(double* v, int32_t n) const
{
    const bool floorActive = levelFloor > FloorActive;
    if (!floorActive && !limitLevel)
        return;
    int32_t i = 0;
#if defined(__SSE2__)
    // The bound first: std::max and std::min keep their first operand, v, on a NaN.
    const __m128d bound = _mm_set1_pd(floorActive ? levelFloor : 1.0);
    for (; i + 2 <= n; i += 2)
    {
        const __m128d two = _mm_loadu_pd(v + i);
        _mm_storeu_pd(v + i, floorActive ? _mm_max_pd(bound, two) : _mm_min_pd(bound, two));
    }
#endif
    for (; i < n; ++i)
        v[i] = Limited(v[i]);
}

// The attack and release laws of the shapes (YDetectorLaws), for one value at a time.
struct YDetectorShapes
{
    static YDetectorLaw AttackLaw(int32_t shape)
    {
        switch (shape)
        {
        case YShapeSlow: return YDetectorLaw::RootDomain;
        case YShapeFastest: return YDetectorLaw::PowerDomain;
        case YShapeCustom: return YDetectorLaw::CustomAttack;
        case YShapeSlowest: return YDetectorLaw::Steady;
        case YShapeMedium: return YDetectorLaw::MediumAttack;
        case YShapeExtreme: return YDetectorLaw::ExtremeAttack;
        case YShapeCustomLogarithmic: return YDetectorLaw::CurveStep;
        default: return YDetectorLaw::Linear; // "Fast"
        }
    }
    static YDetectorLaw ReleaseLaw(int32_t shape)
    {
        switch (shape)
        {
        case YShapeSlowest: return YDetectorLaw::PowerDomain;
        case YShapeMedium: return YDetectorLaw::RootDomain;
        case YShapeCustom: return YDetectorLaw::CustomRelease;
        case YShapeFast: return YDetectorLaw::Steady;
        case YShapeFastest: return YDetectorLaw::FastestRelease;
        case YShapeExtreme: return YDetectorLaw::ExtremeRelease;
        case YShapeCustomLogarithmic: return YDetectorLaw::CurveStep;
        default: return YDetectorLaw::Linear; // "Slow"
        }
    }

    // One step: a logarithmic law moves log e (kept in logE) by its factor towards logX.
    static double Attack(YLevelDetector& d, double e, double x, double c, double logX, double& logE)
    {
        const double y = d.attackShape >= YShapeCustom ? d.CustomCurveAt(true, x - e) : 0.0;
        const double v = EvaluateDetectorLaw(d.attackLaw, e, x, c, y);
        return d.attackLogarithmic ? AdvanceLog(v, logX, logE) : v;
    }
    static double Release(YLevelDetector& d, double e, double x, double c, double logX, double& logE)
    {
        const double y = d.releaseShape >= YShapeCustom ? d.CustomCurveAt(false, e - x) : 0.0;
        const double v = EvaluateDetectorLaw(d.releaseLaw, e, x, c, y);
        return d.releaseLogarithmic ? AdvanceLog(v, logX, logE) : v;
    }

    // What ProcessBlock's shape steps carry from one run of steps to the next: the
    // envelope, the release coefficient, and log(e + 1e-15) as the logarithmic laws move
    // it, with whether it follows the envelope (after a step of another law it does not).
    struct Steps
    {
        double Envelope;
        double Release;
        double LogEnvelope;
        bool LogCurrent;
    };

    // The linear laws in both directions: only the coefficient depends on the direction,
    // which keeps the loop free of branches on the signal.
    template <bool Manual>
    static void LinearSteps(YLevelDetector& d, YDetectorChannel& channel, Steps& s, float* x, int32_t n)
    {
        // Locals, so that the running values stay in registers.
        const double attackCoefficient = channel.AttackCoefficient;
        double e = s.Envelope, release = s.Release;
        for (int32_t i = 0; i < n; ++i)
        {
            const double target = x[i];
            e = d.Limited((e - target) * (e < target ? attackCoefficient : release) + target);
            if constexpr (!Manual)
                release = d.releaseTime(d.releaseParameters, channel, release, e);
            x[i] = float(e);
        }
        s.Envelope = e;
        s.Release = release;
    }

    // The other laws: the block as runs of samples that go one way, each run by its
    // direction's law, chosen once a run. The logarithm of the envelope is taken when a
    // logarithmic run follows another law's.
    template <bool Manual>
    static void Runs(YLevelDetector& d, YDetectorChannel& channel, Steps& s, float* x, LevelLogs& logX, int32_t n)
    {
        for (int32_t i = 0; i < n;)
        {
            const bool attack = s.Envelope < logX.Level(i);
            const YDetectorLaw law = attack ? d.attackLaw : d.releaseLaw;
            if (IsLogarithmicLaw(law) && !s.LogCurrent)
            {
                s.LogEnvelope = std::log(s.Envelope + LogOffset);
                s.LogCurrent = true;
            }
            if (Manual && law == YDetectorLaw::Steady)
                i = SteadyRun(d, s, x, logX, i, n, attack, 1.0 - (attack ? channel.AttackCoefficient : s.Release));
            else
                i = WithDetectorLaw(law, [&]<YDetectorLaw Law>() {
                    return Run<Law, Manual>(d, channel, s, x, logX, i, n, attack);
                });
        }
    }

    // A run of one law's steps from sample i, which goes the run's way, up to the first
    // sample that goes the other way or the block's end: the index after the run.
    // Out of line, as SteadyRun: inlined into ProcessBlock, the loop lost the envelope to
    // the stack, a store and a load on the chain from sample to sample.
    template <YDetectorLaw Law, bool Manual>
    [[gnu::noinline]] static int32_t Run(YLevelDetector& d, YDetectorChannel& channel, Steps& s, float* x,
                                         LevelLogs& logX, int32_t i, int32_t n, bool attack)
    {
        constexpr bool logarithmic = IsLogarithmicLaw(Law);
        constexpr bool curve =
            Law == YDetectorLaw::CustomAttack || Law == YDetectorLaw::CustomRelease || Law == YDetectorLaw::CurveStep;
        // Locals, so that the running values stay in registers.
        const double attackCoefficient = channel.AttackCoefficient;
        double e = s.Envelope, release = s.Release, logE = s.LogEnvelope;
        // The levels a direct law steps to are formed one by one beside the steps; the
        // logarithmic laws' come with their logarithms.
        LevelLogs::Levels levels = logX.TakeLevels();
        do
        {
            const double target = x[i];
            double y = 0.0;
            if constexpr (curve)
                y = d.CustomCurveAt(attack, attack ? target - e : e - target);
            double v = DetectorLaw<Law, double, YScalarLawOps>(e, target, attack ? attackCoefficient : release, y);
            if constexpr (logarithmic)
                v = AdvanceLog(v, logX.Through(i, i + 1)[i], logE);
            e = d.Limited(v);
            if constexpr (!Manual)
                release = d.releaseTime(d.releaseParameters, channel, release, e);
            x[i] = float(e);
        } while (++i < n && (e < (logarithmic ? logX.Level(i) : levels.Level(i))) == attack);
        if constexpr (!logarithmic)
            logX.GiveBack(levels);
        s = {e, release, logE, logarithmic};
        return i;
    }

    // A steady logarithmic law with a manual release time moves log e by the same share k
    // at every sample: its steps are formed ahead in windows, the exponentials as one
    // vector, and kept up to the first sample that goes the other way (the index after the
    // run is returned). The windows grow while the run goes on, from 16 steps to 128: a
    // short run forms few steps in vain, a long one takes few windows. A window that would
    // leave at most two windows' worth to the block's end takes that rest as well (up to
    // 128): a small block's run takes one window. Each window starts a multiple of 16
    // steps into the run and only the last ends elsewhere (at the block's end), so the
    // groups of four steps and the vector lanes of the exponentials fall on the same steps
    // whatever the windows.
    [[gnu::noinline]] static int32_t SteadyRun(YLevelDetector& d, Steps& s, float* x, LevelLogs& logX, int32_t i,
                                               int32_t n, bool attack, double k)
    {
        constexpr int32_t First = 16, Most = 128;
        double ahead[Most], values[Most];
        double e = s.Envelope, logE = s.LogEnvelope;
        for (int32_t window = First;; window = std::min(2 * window, Most))
        {
            const int32_t rest = n - i;
            const int32_t m = std::min(rest <= 2 * window ? rest : window, Most);
            SteadyLogs(ahead, logX.Through(i, i + m) + i, m, k, logE);
            ExpDouble(values, ahead, m);
            d.LimitAll(values, m);
            const int32_t kept = StoreKeptSteps(x + i, values, m, attack);
            e = values[kept - 1];
            logE = ahead[kept - 1];
            i += kept;
            if (kept < m || i == n || (e < logX.Level(i)) != attack)
                break;
        }
        s.Envelope = e;
        s.LogEnvelope = logE;
        return i;
    }
};

YLevelDetector::YLevelDetector()
{
    ClearEnvelopes();
}

void YLevelDetector::ClearEnvelopes()
{
    for (YEnvelope* curve : {&attackCurve, &releaseCurve})
    {
        curve->DeletePoints();
        curve->AdvanceChangeCounter();
        curve->MinY = 0.0;
        curve->MaxY = 4.0;
        curve->ResetTwoPoints(1.0, 1.0);
    }
}

void YLevelDetector::Setup(const YDetectorSettings& settings)
{
    const double rate = settings.SampleRate;
    sampleRate = rate;
    attackCoefficient = SmoothingCoefficient(settings.Attack * rate);
    levelFloor = settings.LevelFloor;

    const double minimumRelease = std::max({settings.Attack, 0.001, settings.ReleaseMin});
    releaseParameters[K0] = releaseParameters[K1] = 0.0;
    releaseParameters[Base] = minimumRelease;
    releaseParameters[Release] = settings.Release;
    releaseParameters[Threshold] = settings.Threshold;
    releaseParameters[Rate] = rate;

    averagingLength = std::clamp(settings.RMSLength, 0.0, YDetectorSettings::MaxWindowSeconds) * rate;
    trueRMS = settings.TrueRMS;
    averagingOff = std::abs(averagingLength) < 1e-10;
    if (!averagingOff && !trueRMS)
    {
        averagingFeedback = SmoothingCoefficient(averagingLength);
        averagingGain = 1.0 - averagingFeedback;
    }

    const double hold = std::clamp(settings.PeakHold, 0.0, YDetectorSettings::MaxWindowSeconds) * rate;
    holdCoefficient = SmoothingCoefficient(hold);
    holdLength = int32_t(std::lround(hold));
    trueHold = settings.TrueHold && holdLength >= 2;
    limitLevel = settings.LimitLevel;

    const int32_t attackMode = std::clamp(settings.AttackMode, 0, 7);
    const int32_t releaseMode = std::clamp(settings.ReleaseMode, 0, 7);
    if (attackMode >= YShapeCustom)
        attackSegments.Build(attackCurve, false, false);
    if (releaseMode >= YShapeCustom)
        releaseSegments.Build(releaseCurve, false, false);
    attackShape = attackMode;
    attackLaw = YDetectorShapes::AttackLaw(attackMode);
    attackLogarithmic = IsLogarithmicLaw(attackLaw);
    releaseShape = releaseMode;
    releaseLaw = YDetectorShapes::ReleaseLaw(releaseMode);
    releaseLogarithmic = IsLogarithmicLaw(releaseLaw);

    releaseTimeMode = std::clamp(settings.ReleaseTimeMode, 0, 5);
    const double aboveThreshold = std::max(1.0 - settings.Threshold, 1e-10);
    const bool withThreshold = std::abs(settings.Threshold) >= 1e-10;
    switch (releaseTimeMode)
    {
    case YReleaseManual:
        releaseTime = ReleaseManual;
        manualReleaseCoefficient = SmoothingCoefficient(settings.Release * rate);
        break;
    case YReleaseAutomatic:
    case YReleaseAutomaticFast:
        releaseTime = releaseTimeMode == YReleaseAutomatic ? ReleaseAutomatic : ReleaseAutomaticFast;
        releaseParameters[Release] = settings.Release * rate;
        releaseParameters[K1] = 16.0 * settings.AutoReleaseSpeed;
        releaseParameters[K0] = -releaseParameters[K1];
        releaseParameters[Base] = minimumRelease * rate;
        break;
    case YReleaseLinear1:
        releaseTime = ReleaseLinear1;
        releaseParameters[K0] = 1.0 / aboveThreshold;
        releaseParameters[K1] = std::max(0.0, settings.Release - minimumRelease);
        break;
    case YReleaseLinear2:
        releaseTime = withThreshold ? ReleaseByLevelAboveThreshold : ReleaseByLevel;
        releaseParameters[K0] = (settings.Release - minimumRelease) / aboveThreshold;
        break;
    default: // Opto: louder releases faster
        releaseTime = withThreshold ? ReleaseByLevelAboveThreshold : ReleaseByLevel;
        releaseParameters[K0] = (minimumRelease - settings.Release) / aboveThreshold;
        releaseParameters[Base] = settings.Release;
        break;
    }
}

void YLevelDetector::Reset(YDetectorChannel& channel)
{
    channel.ReleaseMarker = YDetectorChannel::UnsetReleaseMarker;
    channel.HoldLevel = channel.Envelope = 0.0;
    channel.AttackCoefficient = channel.ReleaseCoefficient = channel.AdaptiveRelease = 0.0;
    channel.UpdateCounter = 0;
    channel.Average.Reset();
    channel.Hold.SetLength(channel.Hold.GetLength(), true);
}

double YLevelDetector::CustomCurveAt(bool attack, double d)
{
    return (attack ? attackSegments : releaseSegments).ValueAt(d);
}

void YLevelDetector::Average(YDetectorChannel& channel, float* x, int32_t n)
{
    const bool decayingHold = holdLength > 0 && !trueHold;
    double p = channel.HoldLevel;
    if (averagingOff)
    {
        if (decayingHold)
            for (int32_t i = 0; i < n; ++i)
                x[i] = float(p = std::max(double(x[i]), p * holdCoefficient));
    }
    else if (trueRMS)
    {
        if (decayingHold)
        {
            const double scale = channel.Average.GetScale();
            for (int32_t i = 0; i < n; ++i)
                x[i] = float(p = std::max({p * holdCoefficient, 0.0, scale * channel.Average.Admit(x[i])}));
        }
        else
            channel.Average.Process(x, x, n);
    }
    else if (decayingHold)
    {
        YVector::MultiplyByConstant(float(averagingGain), x, n);
        for (int32_t i = 0; i < n; ++i)
            x[i] = float(p = std::max(p * holdCoefficient, p * averagingFeedback + x[i]));
    }
    else
        for (int32_t i = 0; i < n; ++i)
            x[i] = float(p = averagingFeedback * p + averagingGain * x[i]);
    channel.HoldLevel = p;
}

void YLevelDetector::ApplyTrueHold(YDetectorChannel& channel, float* x, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        x[i] = channel.Hold.Admit(x[i]);
}

void YLevelDetector::ProcessLinear(YDetectorChannel& channel, float* x, int32_t n)
{
    const LinearStep step{channel.AttackCoefficient, channel.ReleaseCoefficient, levelFloor,
                          levelFloor > FloorActive, limitLevel};
    // Locals, so that the running values stay in registers.
    double e = channel.Envelope;
    if (averagingOff)
        for (int32_t i = 0; i < n; ++i)
            x[i] = float(e = step(e, std::sqrt(x[i])));
    else if (trueRMS)
        channel.Average.ForEachAverage(x, n, [&](int32_t i, float mean) { x[i] = float(e = step(e, std::sqrt(mean))); });
    else
    {
        double p = channel.HoldLevel;
        for (int32_t i = 0; i < n; ++i)
        {
            p = averagingFeedback * p + averagingGain * x[i];
            x[i] = float(e = step(e, std::sqrt(float(p))));
        }
        channel.HoldLevel = p;
    }
    channel.Envelope = e;
}

void YLevelDetector::ProcessBlock(YDetectorChannel& channel, float* x, int32_t n)
{
    if (n <= 0)
        return;
    const bool linear = attackShape == YShapeFast && releaseShape == YShapeSlow;
    if (linear && releaseTimeMode == YReleaseManual && holdLength == 0)
    {
        ProcessLinear(channel, x, n);
        return;
    }
    const bool decayingHold = holdLength > 0 && !trueHold;
    // A true RMS window's roots are formed as the steps reach them (Average's window and
    // the root in one pass) in a long block, where the window's chain and the envelope's
    // overlap; in a short one, whose fixed work that would outweigh, in one pass first, as
    // the others here.
    constexpr int32_t RootsAlongsideFrom = 256;
    const bool windowed = trueRMS && !averagingOff && !decayingHold;
    if (windowed && n < RootsAlongsideFrom)
        channel.Average.ProcessRoots(x, x, n);
    else if (!windowed)
    {
        Average(channel, x, n);
        YVector::SquareRoot(x, x, n);
    }
    YScratchArray<double> logs(attackLogarithmic || releaseLogarithmic ? n : 0);
    LevelLogs logX(logs.GetData(), x, n, channel.Average, windowed && n >= RootsAlongsideFrom ? 0 : n);
    if (trueHold)
    {
        logX.LevelsThrough(n);
        ApplyTrueHold(channel, x, n);
    }
    YDetectorShapes::Steps steps{channel.Envelope, channel.ReleaseCoefficient, 0.0, false};
    const bool manual = releaseTimeMode == YReleaseManual;
    if (linear)
    {
        logX.LevelsThrough(n);
        manual ? YDetectorShapes::LinearSteps<true>(*this, channel, steps, x, n)
               : YDetectorShapes::LinearSteps<false>(*this, channel, steps, x, n);
    }
    else
        manual ? YDetectorShapes::Runs<true>(*this, channel, steps, x, logX, n)
               : YDetectorShapes::Runs<false>(*this, channel, steps, x, logX, n);
    channel.Envelope = steps.Envelope;
    channel.ReleaseCoefficient = steps.Release;
}

inline double YLevelDetector::HeldAverage(double held, double x) const
{
    const bool decayingHold = holdLength > 0 && !trueHold;
    if (averagingOff)
        return decayingHold ? std::max(x, held * holdCoefficient) : x;
    const double average = x * averagingGain + held * averagingFeedback;
    return decayingHold ? std::max(held * holdCoefficient, average) : average;
}

inline double YLevelDetector::HeldMean(double held, double mean) const
{
    const bool decayingHold = holdLength > 0 && !trueHold;
    return decayingHold ? std::max(held * holdCoefficient, mean) : mean;
}

double YLevelDetector::HeldPower(YDetectorChannel& channel, double x)
{
    if (trueRMS && !averagingOff)
    {
        const double mean = std::max(channel.Average.GetScale() * channel.Average.Admit(float(x)), 0.0);
        channel.HoldLevel = HeldMean(channel.HoldLevel, mean);
    }
    else
        channel.HoldLevel = HeldAverage(channel.HoldLevel, x);
    return channel.HoldLevel;
}

double YLevelDetector::LevelOf(YDetectorChannel& channel, double x)
{
    double level = std::sqrt(std::max(HeldPower(channel, x), 0.0));
    if (trueHold)
        level = channel.Hold.Admit(float(level));
    return level;
}

double YLevelDetector::FinishStep(YDetectorChannel& channel, double& releaseCoefficient, double v)
{
    if (limitLevel)
        v = std::min(v, 1.0);
    releaseCoefficient = releaseTime(releaseParameters, channel, releaseCoefficient, v);
    return levelFloor < FloorActive ? v : std::max(v, levelFloor);
}

double YLevelDetector::ProcessSample(YDetectorChannel& channel, double x)
{
    const double level = LevelOf(channel, x);
    const double e = channel.Envelope;
    const bool attack = e < level;
    const bool logarithmic = attack ? attackLogarithmic : releaseLogarithmic;
    double logE = logarithmic ? std::log(e + LogOffset) : 0.0;
    const double logX = logarithmic ? std::log(level + LogOffset) : 0.0;
    const double v = attack ? YDetectorShapes::Attack(*this, e, level, channel.AttackCoefficient, logX, logE)
                            : YDetectorShapes::Release(*this, e, level, channel.ReleaseCoefficient, logX, logE);
    return channel.Envelope = FinishStep(channel, channel.ReleaseCoefficient, v);
}

void YLevelDetector::ProcessSamples(YDetectorChannel* channels, YDetectorBank& bank, const double* x,
                                    double* envelopes, int32_t count)
{
    // Every law as ProcessSample steps it (the logarithmic ones within 1e-13, their one
    // logarithm and exponential a band gathered into vectors).
    const bool manual = releaseTimeMode == YReleaseManual;
    const bool floorActive = levelFloor >= FloorActive;
    const bool attackCustom = attackShape >= YShapeCustom, releaseCustom = releaseShape >= YShapeCustom;
    // The true RMS windows are the bank's, not the channels'.
    const bool windows = !averagingOff && trueRMS;
    const bool decayingHold = holdLength > 0 && !trueHold;
    YBandAverages& averages = bank.GetAverages();
    // Chunks small enough that their state stays in the first-level cache from the first
    // pass over it to the last.
    constexpr int32_t Chunk = 128;
    for (int32_t done = 0; done < count; done += Chunk)
    {
        const int32_t n = std::min(Chunk, count - done);
        YDetectorChannel* chunk = channels + done;
        double* const held = bank.HoldLevels() + done;
        double* const e = bank.Envelopes() + done;
        const double* const attackC = bank.AttackCoefficients() + done;
        double* const releaseC = bank.ReleaseCoefficients() + done;
        double v[Chunk], levels[Chunk];
        // The levels are independent of each other: the windows' means and the roots run
        // as vectors. A release time that follows the level reads each band's record in
        // the last pass; the records lie far apart, so each one is fetched a memory
        // latency's worth of bands ahead (past the chunk's end, so that the next chunk's
        // first ones arrive too).
        constexpr int32_t Ahead = 16;
        const int32_t fetched = manual ? 0 : std::min(n, count - done - Ahead);
        if (windows && !decayingHold)
        {
            // The windows' means (never below 0) are the held powers.
            averages.Admit(done, x + done, held, n);
            for (int32_t i = 0; i < fetched; ++i)
                FetchReleaseState(chunk[i + Ahead]);
            SquareRootDouble(levels, held, n);
        }
        else
        {
            if (windows)
                averages.Admit(done, x + done, levels, n);
            for (int32_t i = 0; i < n; ++i)
            {
                if (i < fetched)
                    FetchReleaseState(chunk[i + Ahead]);
                held[i] = windows ? HeldMean(held[i], levels[i]) : HeldAverage(held[i], x[done + i]);
                levels[i] = std::max(held[i], 0.0);
            }
            SquareRootDouble(levels, levels, n);
        }
        if (trueHold)
            for (int32_t i = 0; i < n; ++i)
                levels[i] = chunk[i].Hold.Admit(float(levels[i]));
        // The custom laws read their curves at the level differences: one batched lookup
        // per curve, in channel order as one channel at a time reads them.
        double curveValues[Chunk];
        if (attackCustom || releaseCustom)
        {
            // Each curve at every band's difference in its direction, then each band takes
            // its own direction's value (the other's is read by no law whose result is kept).
            double attackD[Chunk];
            for (int32_t i = 0; i < n; ++i)
            {
                attackD[i] = levels[i] - e[i];
                curveValues[i] = e[i] - levels[i];
            }
            if (attackCustom)
                attackSegments.ValuesAt(attackD, attackD, n);
            if (releaseCustom)
                releaseSegments.ValuesAt(curveValues, curveValues, n);
            for (int32_t i = 0; i < n; ++i)
                curveValues[i] = e[i] < levels[i] ? attackD[i] : curveValues[i];
        }
        // Every band's step in both directions as vectors (the curve values a band's other
        // direction reads are not its own, and that result is dropped), then each band's
        // own: the direct laws' envelopes and the logarithmic laws' factors.
        const double* y = attackCustom || releaseCustom ? curveValues : levels;
        double attacks[Chunk], releases[Chunk];
        DetectorLawDouble(attacks, e, levels, attackC, y, n, attackLaw);
        DetectorLawDouble(releases, e, levels, releaseC, y, n, releaseLaw);
        if (attackLogarithmic || releaseLogarithmic)
        {
            // log e moves by k (log x - log e), in place of the direct laws' results.
            double k[Chunk], stepped[Chunk];
            SelectLessDouble(k, e, levels, attacks, releases, n);
            LogStepDouble(stepped, e, levels, k, n, LogOffset);
            SelectLessDouble(v, e, levels, attackLogarithmic ? stepped : attacks, releaseLogarithmic ? stepped : releases,
                             n);
        }
        else
            SelectLessDouble(v, e, levels, attacks, releases, n);
        if (manual)
        {
            // The release coefficient stays: only the limit and the floor apply, each a
            // pass of its own (both are fixed for the call), then the envelopes are copied.
            if (limitLevel)
                for (int32_t i = 0; i < n; ++i)
                    v[i] = std::min(v[i], 1.0);
            if (floorActive)
                for (int32_t i = 0; i < n; ++i)
                    v[i] = std::max(v[i], levelFloor);
            std::copy(v, v + n, e);
            std::copy(v, v + n, envelopes + done);
        }
        else
            for (int32_t i = 0; i < n; ++i)
                envelopes[done + i] = e[i] = FinishStep(chunk[i], releaseC[i], v[i]);
    }
    if (windows)
        averages.Advance();
}
