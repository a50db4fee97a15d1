/*
 * Turns envelope settings into a curve over sample positions and plays it for each voice.
 * RebuildCurve fills the shared voice through BuildCurve, compiles the curve and lets UpdateTempo
 * derive the tremolo steps. StartNote copies that result into a voice, so a sounding note keeps
 * its curve until it is started again. ReleaseNote sets a countdown; AdvanceVoice reads the level,
 * runs the countdown and jumps to the release part when it expires. The curve must be built before
 * the first note, because an unbuilt shared voice has stage ends of -1e50.
 */
#include "generators/YADSR.h"

#include "core/YEventDispatcher.h"
#include "core/YGlobalLock.h"
#include "core/YScopedLock.h"
#include "core/YSharedRandom.h"
#include "generators/YSignalGenerator.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Tiny = 1e-10;
// Far too large for sample steps to use up: subtracting 1 from 1e50 leaves a double unchanged.
constexpr double Never = 1e50;
// Enough halvings or doublings to cross the whole double range: the quantisation loops
// stop here whatever their input.
constexpr int32_t MaxQuantizeSteps = 2200;

double Clamped(double x, double lo, double hi, double fallback)
{
    // An infinity takes the fallback too, not the nearer bound.
    return std::isfinite(x) ? std::clamp(x, lo, hi) : fallback;
}

// The smallest d x 2^k that is not below t - 1e-10, starting the search at d.
double PowerOfTwoMultiple(double t, double d)
{
    // The first loop brings d down to t or below, the second climbs back to the first value that
    // reaches t. For t = 0.3 and d = 0.5, d becomes 0.25 and then 0.5.
    for (int32_t i = 0; i < MaxQuantizeSteps && t < d; ++i)
        d /= 2;
    for (int32_t i = 0; i < MaxQuantizeSteps && t - Tiny > d; ++i)
        d *= 2;
    return d;
}

// A point of the ADSR curve: without the lock-sides and proportional bits, with the
// smoothing on both sides (the right one given separately).
YEnvelope::Point CurvePoint(double x, double y, double curvature, double smoothingLeft, double smoothingRight)
{
    YEnvelope::Point p(x, y, curvature);
    p.Flags &= uint8_t(~(YEnvelope::LockSides | YEnvelope::Proportional));
    p.SmoothingLeft = smoothingLeft;
    p.SmoothingRight = smoothingRight;
    return p;
}
}

void YADSRSettings::Limit()
{
    const YADSRSettings d;
    for (double* time : {&Delay, &Attack, &Hold, &Decay, &Release, &TremoloFadeIn})
        *time = Clamped(*time, 0.0, 10.0, 0.0);
    if (!std::isfinite(Attack + Decay + Release))
    {
        Attack = d.Attack;
        Decay = d.Decay;
        Release = d.Release;
    }
    Sustain = Clamped(Sustain, 0.0, 1.0, d.Sustain);
    Smoothing = Clamped(Smoothing, 0.0, 1.0, d.Smoothing);
    HoldLevel = Clamped(HoldLevel, 0.0, 1.0, d.HoldLevel);
    Tremolo = Clamped(Tremolo, 0.0, 1.0, d.Tremolo);
    AttackShape = Clamped(AttackShape, -1.0, 1.0, d.AttackShape);
    DecayShape = Clamped(DecayShape, -1.0, 1.0, d.DecayShape);
    ReleaseShape = Clamped(ReleaseShape, -1.0, 1.0, d.ReleaseShape);
    TremoloRate = Clamped(TremoloRate, -2.0, 2.0, d.TremoloRate);
}

double YADSRSettings::* const YADSRSettings::Members[Count] = {
    &YADSRSettings::Delay,        &YADSRSettings::Attack,      &YADSRSettings::Hold,
    &YADSRSettings::Decay,        &YADSRSettings::Release,     &YADSRSettings::TremoloFadeIn,
    &YADSRSettings::Sustain,      &YADSRSettings::Smoothing,   &YADSRSettings::HoldLevel,
    &YADSRSettings::Tremolo,      &YADSRSettings::AttackShape, &YADSRSettings::DecayShape,
    &YADSRSettings::ReleaseShape, &YADSRSettings::TremoloRate};

void YADSRVoice::ResetPlayState()
{
    Releasing = false;
    Released = false;
    Idle = true;
    FadingIn = FadeLevel < 0.5;
    // Lies below the -1e10 limit by which StartNote and ReleaseNote recognise a voice that has no
    // note.
    Position = -1e50;
    ReleaseCountdown = Never;
    ReleaseScale = 1.0;
    TremoloPhase = 0.0;
    FadeLevel = 0.0;
}

void YADSRVoice::CopyCurvePart(const YADSRVoice& other)
{
    // The play state is left alone: StartNote still needs the old position, release state and fade
    // level after this copy.
    std::copy(std::begin(other.T), std::end(other.T), std::begin(T));
    FadeInStep = other.FadeInStep;
    FadeOutStep = other.FadeOutStep;
    PhaseStep = other.PhaseStep;
    Depth = other.Depth;
    Curve.CopyFrom(other.Curve);
    TremoloOn = other.TremoloOn;
}

// The shared default table is made here, on the thread that makes the envelope, so that
// the audio thread never makes it.
YADSR::YADSR() : tremoloTable(DefaultTremoloTable())
{
    curve.ReservePoints(16);
    ResetCustomEnvelopes();
    Presets.SetTarget(this, YString::Literal("YADSR"), nullptr, YString());
}

YADSR::~YADSR() = default;

void YADSR::SetLock(YLock* newLock)
{
    lock = newLock;
    if (tremoloGenerator)
        tremoloGenerator->SetLock(newLock);
}

const float* YADSR::DefaultTremoloTable()
{
    struct Table
    {
        Table()
        {
            const auto shape = std::make_unique<YSignalGenerator>();
            std::copy_n(shape->GetWaveform(), YSignalGenerator::Length, wave);
        }
        float wave[YSignalGenerator::Length];
    };
    static const Table table;
    return table.wave;
}

YSignalGenerator& YADSR::GetTremoloGenerator()
{
    if (!tremoloGenerator)
    {
        // The waveform is published last, once the generator exists and has its lock. The release
        // store pairs with the acquire load in TremoloWave, so a reader that sees the new pointer
        // also sees the finished waveform.
        tremoloGenerator = std::make_unique<YSignalGenerator>();
        tremoloGenerator->SetLock(lock);
        tremoloTable.store(tremoloGenerator->GetWaveform(), std::memory_order_release);
    }
    return *tremoloGenerator;
}

void YADSR::ResetCustomEnvelopes()
{
    attackEnvelope.AdvanceChangeCounter();
    attackEnvelope.MinX = 0.0;
    attackEnvelope.MaxX = 1.0;
    attackEnvelope.ResetTwoPoints(0.0, 0.5);
    attackEnvelope.InsertPoint(1, YEnvelope::Point(0.5, 1.0, 0.0));
    attackEnvelope.UpdatePoints();
    releaseEnvelope.AdvanceChangeCounter();
    releaseEnvelope.MinX = 0.0;
    releaseEnvelope.MaxX = 1.0;
    releaseEnvelope.ResetTwoPoints(1.0, 0.0);
}

double YADSR::QuantizeTime(double t, int32_t mode, double tempo)
{
    // The negated comparisons also catch NaN, which would pass a plain test for values of 0 or
    // less.
    if (mode == SyncOff || !(t > 0.0) || !std::isfinite(t) || !(tempo > 0.0) || !std::isfinite(tempo))
        return t;
    // Seconds per beat, 0.5 at a tempo of 120.
    const double q = 60.0 / tempo;
    switch (mode)
    {
    case SyncStraight:
        return PowerOfTwoMultiple(t, q);
    case SyncTriplets4:
    case SyncTriplets8:
    case SyncTriplets16:
    {
        // Durations above w round up to a straight value, those in the upper half of w become w,
        // and shorter ones round up to w halved repeatedly. At tempo 120 with SyncTriplets4, w is
        // 0.667: 0.8 gives 1.0, 0.5 gives 0.667 and 0.2 gives 0.333.
        const double w = q * (mode == SyncTriplets4 ? 4.0 / 3.0 : mode == SyncTriplets8 ? 2.0 / 3.0 : 1.0 / 3.0);
        if (t > w + Tiny)
            return PowerOfTwoMultiple(t, q);
        if (t - Tiny > w / 2)
            return w;
        return std::max(PowerOfTwoMultiple(t, w / 2), 0.0);
    }
    case SyncSixteenth:
    case SyncEighth:
    case SyncQuarter:
    {
        const double g = mode == SyncSixteenth ? q / 4 : mode == SyncEighth ? q / 2 : q;
        // Rounds up to a multiple of the grid, not a power of two: at tempo 120 a sixteenth is
        // 0.125 s, so 0.3 s becomes 0.375 s.
        return std::ceil(t / g) * g;
    }
    default:
        return t;
    }
}

void YADSR::RebuildCurve()
{
    // BuildCurve takes the same lock again while it is held here, so the lock has to allow nested
    // entry by one thread.
    YScopedLock hold(lock);
    BuildCurve(shared, curve, Working);
    // Compiled every time: a copied envelope takes a fresh random change counter, and
    // counters that start negative restart at 0, so two different curves can end with
    // the same counter.
    shared.Curve.Build(curve, true, true);
    // Passes the stored tempo, so a finite tempo counts as unchanged and this does not lead back
    // into RebuildCurve.
    UpdateTempo(shared, tempo);
}

// Lays the stages end to end in samples. The default settings at 48000 Hz without tempo sync give
// T = 0, 480, 480, 960, 3360, 5760, with curve points at 0 (level 0), 480 (1), 960 (0.5), just
// before 3360 (0.5) and 5760 (0).
void YADSR::BuildCurve(YADSRVoice& voice, YEnvelope& out, const YADSRSettings& s)
{
    YScopedLock hold(lock);
    const double sr = sampleRate;
    const double a = Quantize(s.Attack) * sr;
    const double r = Quantize(s.Release) * sr;
    double* t = voice.T;
    if (CustomShape)
        BuildCustomCurve(voice, out, a, r);
    else
    {
        t[0] = Quantize(s.Delay) * sr;
        t[1] = t[0] + a;
        // A hold that is set lasts at least a thousandth of the attack; without one, the hold ends
        // where the attack does.
        t[2] = s.Hold > Tiny ? t[1] + std::max(Quantize(s.Hold) * sr, 0.001 * a) : t[1];
        t[3] = std::max(t[2] + Quantize(s.Decay) * sr, 1.0);
        t[4] = t[3] + Quantize(0.05) * sr;
        t[5] = t[4] + r;
        out.AdvanceChangeCounter();
        out.DeletePoints();
        out.AddPoint(CurvePoint(0, 0, -s.AttackShape, 0, 0));
        // A second point at level 0 keeps the curve flat through the delay; without it the attack
        // would rise from position 0.
        if (t[0] > 0)
            out.AddPoint(CurvePoint(t[0], 0, -s.AttackShape, s.Smoothing, s.Smoothing));
        out.AddPoint(CurvePoint(t[1], 1, s.DecayShape, s.Smoothing, s.Smoothing));
        if (t[1] < t[2] - Tiny)
            out.AddPoint(CurvePoint(t[2], s.HoldLevel, s.DecayShape, s.Smoothing, s.Smoothing));
        // With sustain and hold level both at 1 the curve is already flat here, so the decay point
        // is left out.
        if (std::fabs(s.Sustain - 1) >= Tiny || std::fabs(s.HoldLevel - 1) >= Tiny)
            out.AddPoint(CurvePoint(t[3], s.Sustain, 0, s.Smoothing, 0));
        out.AddPoint(CurvePoint(t[4] - Tiny, s.Sustain, s.ReleaseShape, 0, 0));
        // With a sustain near 0 the release part would have no height to scale. Starting it at 0.5
        // lets AdvanceVoice fit it to the level a voice has: a release from 0.3 gets the scale 0.3
        // / 0.5 = 0.6.
        if (s.Sustain < 1e-5)
            out.AddPoint(CurvePoint(t[4], 0.5, s.ReleaseShape, 0, 0));
        out.AddPoint(CurvePoint(t[5], 0, 0, 0, 0));
        out.MinX = 0.0;
        out.MaxX = t[5];
    }
    voice.TremoloOn = s.Tremolo > 1e-5;
    // Takes the tremolo fade from 1 to 0 over the release; the minimum of one sample avoids a
    // division by 0.
    voice.FadeOutStep = 1.0 / std::max(r, 1.0);
    out.AdvanceChangeCounter();
}

// Joins the two drawn envelopes into one curve: the attack stretched over the attack time, then
// the release placed 0.05 s after it. Hold and decay have no length here, so their ends coincide
// with the attack's.
void YADSR::BuildCustomCurve(YADSRVoice& voice, YEnvelope& out, double attack, double release)
{
    double* t = voice.T;
    t[0] = 0.0;
    t[1] = t[2] = t[3] = std::max(attack, 1.0);
    t[4] = t[1] + 0.05 * sampleRate;
    t[5] = t[4] + release;
    attackEnvelope.AdvanceChangeCounter();
    out.CopyFrom(attackEnvelope);
    out.ScaleX(t[1], true);
    out.MinX = 0.0;
    out.MaxX = t[5];
    releaseEnvelope.AdvanceChangeCounter();
    // The scratch envelope is a member that each build overwrites, so builds must not overlap;
    // BuildCurve holds the lock around this call.
    YEnvelope& tail = releaseScratch;
    tail.CopyFrom(releaseEnvelope);
    tail.ScaleX(release, true);
    tail.Offset(t[4], 0.0, true);
    const int32_t n = out.GetPointCount();
    if (n > 0 && tail.GetPointCount() > 0)
    {
        const double first = tail.GetPoint(0).Y;
        const double last = out.GetPoint(n - 1).Y;
        // Fits the tail's first level to the attack's last one, for example by 0.5 / 1.0. Levels
        // below 1e-5 are skipped, as they would give a huge factor or flatten the tail.
        if (first >= 1e-5 && last >= 1e-5)
            tail.ScaleY(last / first, true);
    }
    tail.NormalizeY(true);
    for (int32_t i = 0; i < tail.GetPointCount(); ++i)
        out.AddPoint(tail.GetPoint(i));
    out.UpdatePoints();
}

void YADSR::UpdateTempo(YADSRVoice& voice, double newTempo)
{
    const bool changed = !(std::fabs(newTempo - tempo) < Tiny);
    // Stored before the rebuild below, which quantises with this member and calls back into this
    // method.
    tempo = newTempo;
    if (changed)
    {
        if (ADSRTempoSync != SyncOff && &voice == &shared)
            RebuildCurve();
        tempoPost.Request(GlobalEventDispatcher());
    }
    if (!voice.TremoloOn)
    {
        // A fade step of 1 completes either fade within one sample.
        voice.PhaseStep = 0.0;
        voice.Depth = 0.0;
        voice.FadeInStep = 1.0;
        voice.FadeOutStep = 1.0;
        return;
    }
    const double sr = sampleRate > 0 ? sampleRate : 1.0;
    if (tempo >= 0 && std::isfinite(tempo) && TremoloSync > 0 && TremoloSync < TremoloSyncCount)
    {
        // Odd indices give powers of two and even ones 1.5 times the index before: 1 is 1/32, 2 is
        // 1.5/32, 3 is 1/16. The result counts cycles per four beats, so index 11 (1.0) at tempo
        // 120 runs at 0.5 Hz.
        double f = std::ldexp(1.0, (TremoloSync - 1) / 2) / 32.0;
        if (TremoloSync % 2 == 0)
            f *= 1.5;
        voice.PhaseStep = f * tempo / (240.0 * sr);
    }
    else
        voice.PhaseStep = std::pow(10.0, Working.TremoloRate) / sr;
    voice.Depth = Working.Tremolo * (TremoloBySustain ? Working.Sustain : 1.0);
    double fadeIn = Working.TremoloFadeIn;
    // A random phase can start anywhere on the wave, so a fade of at least 0.02 s keeps the
    // tremolo from setting in abruptly.
    if (TremoloRandomPhase)
        fadeIn = std::max(fadeIn, 0.02);
    voice.FadeInStep = 1.0 / std::max(fadeIn * sr, 1.0);
}

void YADSR::DeliverTempoChange(void* context)
{
    YEvent<YEventArgs>& event = static_cast<YADSR*>(context)->TempoChanged;
    YScopedLock lock(YGlobalLock::GetEventLock());
    if (event.GetHandlerCount() == 0 || event.GetPendingCount() != 0)
        return;
    YEventArgs argument;
    event.Post(&GlobalEventDispatcher(), argument);
}

// Finds the attack position whose level matches the voice's present one. A straight attack is
// solved directly: level 0.5 between 0 and 480 gives 240. A bent or drawn one is searched by
// halving the interval, which relies on a rising attack; a drawn attack that does not end above
// its start begins again at 0.
double YADSR::RetriggerPosition(YADSRVoice& v)
{
    const double level = AdvanceVoice(v, 0.0);
    const double t0 = v.T[0];
    const double t1 = v.T[1];
    int32_t steps = 0;
    if (CustomShape)
    {
        if (v.Curve.ValueAt(0.0) >= v.Curve.ValueAt(t1))
            return 0.0;
        steps = 40;
    }
    else if (std::fabs(Working.AttackShape) >= Tiny)
        steps = 20;
    else
        return t0 + level * (t1 - t0);
    double lo = t0;
    double hi = t1;
    for (int32_t i = 0; i < steps; ++i)
    {
        const double mid = (lo + hi) / 2;
        (v.Curve.ValueAt(mid) < level ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

void YADSR::StartNote(YADSRVoice& v, double offset)
{
    const bool fresh = v.Idle;
    const double pos = v.Position;
    v.CopyCurvePart(shared);
    double p = -offset;
    // A voice continues from its level if the new curve has no delay of a sample or more and its
    // old note has not reached the end. Otherwise it starts at minus the offset and stays silent
    // until the position reaches 0.
    if (v.T[0] < 1 && !fresh && pos < v.T[5] && pos > -1e10)
    {
        if (pos < v.T[2])
            p = std::max(-offset, pos);
        else
            p = RetriggerPosition(v);
    }
    // Cleared after RetriggerPosition, which reads the level through AdvanceVoice and needs the
    // old release flag and scale.
    v.Releasing = false;
    v.Released = false;
    v.Idle = false;
    v.FadingIn = v.FadeLevel < 0.5;
    v.ReleaseCountdown = Never;
    v.ReleaseScale = 1.0;
    v.Position = p;
    if (TremoloRandomPhase)
    {
        const uint32_t u = YSharedRandom::Draw();
        // The largest draw would give exactly 1.0, so it maps to 0 and the phase stays below one
        // cycle.
        v.TremoloPhase = u == 0xFFFFFFFFu ? 0.0 : u / 4294967295.0;
    }
    else
        v.TremoloPhase = v.T[3] < 1e-5 ? 0.5 : 0.0;
    // A fade-in shorter than two samples is skipped and starts at full level.
    v.FadeLevel = v.FadeInStep > 0.5 ? 1.0 : 0.0;
}

void YADSR::ReleaseNote(YADSRVoice& v, double offset, bool immediate)
{
    if (v.Releasing || v.Released || v.Idle)
        return;
    // A voice past its curve's end, or without a started note, has nothing to release and goes
    // idle at once.
    if (v.Position >= v.T[5] || !(v.Position > -1e10))
    {
        v.Idle = true;
        return;
    }
    // Waits out the time to the decay end: at position 200 with T[3] = 960 that is 760 samples,
    // and 0 once the voice sustains.
    const double wait = immediate && ImmediateRelease ? 0.0 : std::max(0.0, v.T[3] - v.Position);
    v.Released = true;
    v.ReleaseCountdown = offset + wait;
}

double YADSR::TremoloWave(double phase) const
{
    const float* table = tremoloTable.load(std::memory_order_acquire);
    const double x = (phase - std::floor(phase)) * 8192.0;
    // For a tiny negative phase the subtraction can round to 1.0, giving x = 8192. The clamp then
    // yields index 8191 with a fraction of 1, and the mask wraps its neighbour to entry 0.
    const int32_t i = std::clamp(int32_t(x), 0, 8191);
    const double f = x - i;
    return table[i] + f * (double(table[(i + 1) & 8191]) - table[i]);
}

double YADSR::TremoloShare(YADSRVoice& v, double x, bool releasing)
{
    // Taken before the phase and fade move, so a step of 0 reads the share without changing it.
    const double share = v.Depth * v.FadeLevel * TremoloWave(v.TremoloPhase);
    v.TremoloPhase += v.PhaseStep * x;
    v.TremoloPhase -= std::floor(v.TremoloPhase);
    // A fade-in still under way when the release begins first runs to full level; then the flag
    // drops and the fade-out starts.
    if (!releasing || v.FadingIn)
    {
        v.FadeLevel += v.FadeInStep * x;
        if (v.FadeLevel >= 1.0)
        {
            v.FadeLevel = 1.0;
            if (releasing)
                v.FadingIn = false;
        }
    }
    else
        v.FadeLevel = std::max(0.0, v.FadeLevel - v.FadeOutStep * x);
    return share;
}

// Reads the level at the present position first and moves afterwards, so the step takes effect in
// the next call.
double YADSR::AdvanceVoice(YADSRVoice& v, double x)
{
    if (v.Position < 0)
    {
        v.Position += x;
        return 0.0;
    }
    const double e = v.Curve.ValueAt(v.Position);
    if (v.Releasing)
    {
        v.Position += x;
        const double level = v.ReleaseScale * e;
        if (!(v.TremoloOn && TremoloInReleaseStage))
            return level;
        return std::max(level - TremoloShare(v, x, true), 0.0);
    }
    const double at = v.Position;
    // The position stops at the first value at or past the decay end, which holds the sustain
    // level. The cap at T[4] keeps a large step out of the release part.
    if (at < v.T[3])
        v.Position = std::min(at + x, v.T[4]);
    double level = e;
    double share = 0.0;
    const bool tremolo = v.TremoloOn && (at >= v.T[3] || (TremoloInDecayStage && at >= v.T[2]));
    if (tremolo)
    {
        share = TremoloShare(v, x, false);
        level = e - share;
    }
    if (v.Released)
    {
        v.ReleaseCountdown -= x;
        // The call in which the countdown drops below 0 still returns the old level; the release
        // part is read from the next call on.
        if (v.ReleaseCountdown < 0)
        {
            v.Releasing = true;
            v.Position = v.T[4];
            // When the release carries its own tremolo, the share is added back, or it would be
            // subtracted twice. Otherwise the release starts from the lowered level: with a level
            // of 0.5 and a share of 0.1, the scale is 0.4 / 0.5 = 0.8.
            const double current = TremoloInReleaseStage ? level + share : level;
            const double start = v.Curve.ValueAt(v.T[4]);
            v.ReleaseScale = start > 1e-5 ? current / start : 1.0;
        }
    }
    return tremolo ? std::max(level, 0.0) : level;
}

void YADSR::PostProcessRandomization()
{
    YSharedRandom::Draw();
    if ((YSharedRandom::GetState() >> 16) % 3 != 0)
    {
        // Both setting blocks are cleared so that they agree. The shared flag is cleared as well,
        // so notes started before the next rebuild have no tremolo, while sounding voices keep
        // their copied flag.
        Working.Tremolo = 0.0;
        Edited.Tremolo = 0.0;
        shared.TremoloOn = false;
    }
}
