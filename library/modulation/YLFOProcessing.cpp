// The modulator at work: set-up, the per-slice value of each mode, the note input and the
// output into the targets.
#include "core/YScopedLock.h"
#include "core/YSharedRandom.h"
#include "dsp/YPitchDetector.h"
#include "dsp/YPitchQuantizer.h"
#include "dsp/YTransportInfo.h"
#include "modulation/YFeedbackRecord.h"
#include "modulation/YLFO.h"
#include "modulation/YModulatorDetector.h"
#include "modulation/YModulatorHost.h"
#include "modulation/YPhaseSyncSlots.h"
#include "params/YMultiParameter.h"

#include <algorithm>
#include <cmath>

namespace
{
// Tolerance for the settings compared here: a modulation amount below it counts as zero, and two
// settings closer than this count as unchanged.
constexpr double Tiny = 1e-10;

double Processing(const YNumericParameter& parameter)
{
    return parameter.GetProcessing();
}

// The step hash of the randomizer: 0..65535.
uint32_t StepHash(uint64_t x)
{
    // The product wraps modulo 2^64 and the shifts fold its upper bits into the 16 that are kept.
    // Equal input gives equal output, so without true random draws the same song position repeats
    // the same values.
    const uint64_t y = x * 0x7F902C850237D73Dull;
    return uint32_t((y ^ (y >> 19) ^ (y >> 37)) & 0xFFFF);
}

double HashValue(uint64_t x)
{
    // Divides by 65535 rather than 65536, so both 0 and 1 can be reached.
    return StepHash(x) / 65535.0;
}

// A draw of the shared generator, with the top value taken as 0.
uint32_t SharedDraw()
{
    const uint32_t draw = YSharedRandom::Draw();
    return draw == 0xFFFFFFFFu ? 0 : draw;
}

// base moved toward the shape value by the LFO modulation amount.
double BlendWithShape(double base, double shape, double amount)
{
    // Amount 0 keeps base and 1 gives the shape: base 0.2, shape -0.6 and amount 0.5 give -0.2.
    // The amount is not limited here.
    return base + (shape - base) * amount;
}
}

// --- Set-up ---

void YLFO::Setup(double sampleRate)
{
    // Editors and the audio path serialise on the plug-in's generator lock when it has one.
    YLock* sharedLock = plugin ? plugin->GetGeneratorLock() : nullptr;
    Generator.SetLock(sharedLock);
    EnvelopePart.Generator.SetLock(sharedLock);
    // Cleared before the rebuild, so a change marked while it runs stays marked and a later slice
    // rebuilds again. ProcessSlice keeps the same order.
    Generator.WaveformDirty = false;
    Generator.UpdateWaveform();
    // A whole number wraps to shape position 0, so the first slice reads the start of the cycle.
    PhaseAccumulator = 1.0;
    FollowerOutput = 0;
    EnvelopeOutput = 0;
    output = 0;
    const int32_t channels = plugin ? plugin->GetModulatorBusChannels() : 0;
    if (HasAudioInput())
    {
        // An existing unit is set up again whatever the mode, since its rate may be outdated. A
        // new one is made only for a mode that analyses audio.
        if (detector)
            detector->Setup(sampleRate, channels);
        else if (Mode != Normal && Mode != Randomizer)
            detector = std::make_unique<YModulatorDetector>(sampleRate, channels);
        FollowerPart.Display.Setup(sampleRate);
        EnvelopePart.Display.Setup(sampleRate);
    }
    YADSR& adsr = EnvelopePart.Generator;
    adsr.SetSampleRate(sampleRate);
    YADSRVoice& voice = EnvelopePart.Voice;
    voice.ResetPlayState();
    EnvelopePart.Gate = 0;
    // Takes over the switch as it stands, so a trigger that is already on does not look like an
    // edge and start the envelope in the first slice.
    EnvelopePart.PreviousTrigger = EnvelopePart.Trigger.IsOn();
    // The curve has to be rebuilt after the rate is set and before the voice copies its part, or
    // the voice would play from the previous curve.
    adsr.RebuildCurve();
    voice.CopyCurvePart(adsr.GetSharedCurve());
    // Applies the detector times directly, which is why the two change flags can be cleared right
    // after it.
    ApplyDetectorSettings();
    FollowerSettingsChanged = false;
    EnvelopeSettingsChanged = false;
    // The randomizer starts a new sequence from the shared generator.
    random = RandomState();
    // All four draws start from one value, so a true-random smooth curve begins on a level and
    // moves away as new draws shift in, one for each change of step.
    const uint64_t seed = SharedDraw();
    for (uint64_t& draw : random.Draws)
        draw = seed;
    // Scales a 32-bit draw by 2^-32 into 0 up to just below 1.
    NoteRandomValue = SharedDraw() * (1.0 / 4294967296.0);
    Sync.Update();
    if (HasAudioInput())
        SetupPitchDetector();
}

int32_t YLFO::PitchFrameSize(int32_t exponent, double sampleRate)
{
    // With exponent 12, 44100 Hz scales 4096 to 3763; the powers around it are 4096 and 2048, and
    // 4096 is nearer. At 72000 Hz the 6144 lies midway between 8192 and 4096, and the strict
    // comparison below picks 4096. A zero rate gives 0.
    const double scaled = std::ldexp(1.0, std::clamp(exponent, 8, 14)) * sampleRate / 48000.0;
    const int64_t n = int64_t(std::nearbyint(std::clamp(scaled, 0.0, double(1 << 20))));
    int64_t g = n;
    // For 0, 1 and 2 the search is skipped and g stays n, so the last line returns n itself.
    if (n >= 3)
    {
        g = 1;
        while (g < n)
            g <<= 1;
    }
    return int32_t(std::abs(g - n) < std::abs(g / 2 - n) ? g : g / 2);
}

double YLFO::PitchOverlap(double accuracy)
{
    // The squared distance from full accuracy makes the overlap rise fast at first and flatten
    // near the top: accuracy 0.8 gives 0.995 - 0.295 * 0.04 = 0.9832.
    const double a = 1.0 - std::clamp(accuracy, 0.0, 1.0);
    return 0.995 - 0.295 * a * a;
}

void YLFO::ProcessUpdate()
{
    FollowerPart.Display.Meters.Update();
    EnvelopePart.Display.Meters.Update();
    // Comes before the flags are taken, so that objects the mode lacks exist when the pending
    // changes are applied to them.
    PrepareAnalysis();
    // The exchange clears the flag before the settings are read, so a change that a slice reports
    // meanwhile is picked up by the next update. Relaxed order is enough for a flag that only says
    // "read the parameters again".
    const bool detectorChanged = detectorSettingsPending.exchange(false, std::memory_order_relaxed);
    const bool pitchChanged = pitchSetupPending.exchange(false, std::memory_order_relaxed);
    if (!plugin)
        return;
    // A new frame size or overlap: a detector set up for it replaces the running one.
    std::unique_ptr<YPitchDetector> replaced;
    if (pitchChanged && pitchDetector && HasAudioInput())
    {
        // Set up completely before the lock is taken, which keeps the costly part out of the time
        // that slices are held off. The replacement must be declared before the lock below: locals
        // are destroyed in reverse order, and so the old detector outlives the lock.
        replaced = std::make_unique<YPitchDetector>();
        PreparePitchDetector(*replaced);
    }
    if (!detectorChanged && !replaced)
        return;
    // The slice path skips a block while the hand-over holds the lock; the detector
    // replaced is freed after the lock is released.
    YScopedLock processing(GetProcessingLock());
    if (detectorChanged)
        ApplyDetectorSettings();
    if (replaced)
        pitchDetector.swap(replaced);
}

void YLFO::SetMode(int32_t mode)
{
    // A number out of range goes to the nearest mode: -1 becomes Normal, 7 becomes PitchTracking.
    HandOver(std::clamp(mode, 0, ModeCount - 1));
}

void YLFO::PrepareAnalysis()
{
    HandOver(Mode);
}

// Works in two stages: everything missing is built into local pointers first, then moved into the
// members together with the mode under the lock. SetMode passes a new mode, PrepareAnalysis the
// current one.
void YLFO::HandOver(int32_t mode)
{
    std::unique_ptr<YModulatorDetector> madeDetector;
    std::unique_ptr<YPitchDetector> madePitch;
    std::unique_ptr<YPitchQuantizer> madeTune;
    const bool inputs = HasAudioInput();
    const double rate = plugin ? plugin->GetSampleRate() : 0.0;
    if (inputs && !detector && NeedsDetector(mode))
    {
        madeDetector = std::make_unique<YModulatorDetector>(rate, plugin->GetModulatorBusChannels());
        ConfigureDetector(*madeDetector, mode);
    }
    if (inputs && !pitchDetector && NeedsPitchDetector(mode))
    {
        madePitch = std::make_unique<YPitchDetector>();
        PreparePitchDetector(*madePitch);
    }
    // The auto-tune state accompanies any pitch detector even while AutoTuneEnable is off, so
    // switching it on later needs no allocation in a slice.
    if (!autoTune && (pitchDetector || madePitch))
    {
        madeTune = std::make_unique<YPitchQuantizer>();
        madeTune->Rate = rate;
        madeTune->UpdateCoefficients();
    }
    // Follower and pitch read the follower's detector times, the envelope its own.
    const bool timesMove = detector && (mode == Envelope) != (Mode == Envelope);
    // The periodic update normally ends here without touching the lock. timesMove needs no test,
    // because it is false when the mode stays.
    if (mode == Mode && !madeDetector && !madePitch && !madeTune)
        return;
    YScopedLock processing(GetProcessingLock());
    if (madeDetector)
        detector = std::move(madeDetector);
    if (madePitch)
        pitchDetector = std::move(madePitch);
    if (madeTune)
        autoTune = std::move(madeTune);
    // Written under the same lock as the objects, so a slice that runs under that lock does not
    // meet the new mode without its detector.
    Mode = mode;
    // Only a unit that existed before needs this; a newly made one was configured for the mode
    // already. Follower to PitchTracking keeps the same times, Follower to Envelope does not.
    if (timesMove)
        ConfigureDetector(*detector, mode);
}

bool YLFO::NeedsDetector(int32_t mode)
{
    return mode == Follower || mode == Envelope || mode == PitchTracking;
}

bool YLFO::NeedsPitchDetector(int32_t mode) const
{
    // Follower and envelope use the pitch only through the pitch modulation. A negative amount
    // counts as well, hence the absolute value.
    return mode == PitchTracking ||
           ((mode == Follower || mode == Envelope) && std::fabs(Processing(PitchModulation)) >= Tiny);
}

YLock* YLFO::GetProcessingLock() const
{
    return plugin ? plugin->GetProcessingLock() : nullptr;
}

void YLFO::SetupPitchDetector()
{
    // A detector that exists is prepared again even if the current mode does not use it, since the
    // mode may return later without another set-up.
    if (!pitchDetector && !NeedsPitchDetector(Mode))
        return;
    if (!pitchDetector)
        pitchDetector = std::make_unique<YPitchDetector>();
    if (!autoTune)
        autoTune = std::make_unique<YPitchQuantizer>();
    PreparePitchDetector(*pitchDetector);
    autoTune->Rate = plugin ? plugin->GetSampleRate() : 0.0;
    autoTune->UpdateCoefficients();
    // Forgets the pitch from before the set-up, which DetectPitch would otherwise return until a
    // new one is found.
    pitchResult = 0;
}

void YLFO::PreparePitchDetector(YPitchDetector& d) const
{
    const double rate = plugin ? plugin->GetSampleRate() : 0.0;
    d.Overlap = PitchOverlap(Processing(PitchPart.Accuracy));
    d.Pitch.SampleRate = rate;
    // Without a usable rate no frame size can be derived, so the detector is left without set-up
    // and only takes its settings.
    if (rate >= 1)
    {
        d.FrameSize = PitchFrameSize(int32_t(PitchPart.FFTSize.GetValue().GetValue()), rate);
        d.Setup();
    }
    // Has to follow the assignment of the rate, because the helpers it calls work on the same
    // Pitch structure that holds it.
    ConfigurePitchDetector(d);
}

void YLFO::ConfigurePitchDetector(YPitchDetector& d) const
{
    const PitchSettings& settings = PitchPart;
    const double threshold = Processing(settings.Threshold);
    // The parameter is squared before it becomes the level limit: the default 0.1 gives 0.01.
    d.Pitch.LevelThreshold = threshold * threshold;
    // The frequency parameters hold the base-10 logarithm of the frequency, so a processing value
    // of 2 means 100 Hz.
    const double minimum = std::pow(10.0, Processing(settings.MinRecognized));
    const double maximum = std::pow(10.0, Processing(settings.MaxRecognized));
    const int32_t method = settings.DetectionMode.GetValue().GetIndex();
    // DetectPitch runs this on each call, so the range, frame rate and smoothing are derived again
    // only when one of their inputs has moved.
    if (std::fabs(minimum - d.Pitch.MinimumFrequency) >= Tiny || std::fabs(maximum - d.Pitch.MaximumFrequency) >= Tiny ||
        method != d.Pitch.Method)
    {
        d.Pitch.MinimumFrequency = minimum;
        d.Pitch.MaximumFrequency = maximum;
        d.Pitch.Method = method;
        YPitchDetector::SetFrequencyRange(d.Pitch);
    }
    const double stabilization = Processing(settings.Stabilization);
    if (std::fabs(stabilization - d.Pitch.StabilityTime) >= Tiny)
    {
        d.Pitch.StabilityTime = stabilization;
        YPitchDetector::GetFrameRate(d.Pitch);
    }
    const double speed = Processing(settings.Speed);
    if (std::fabs(speed - d.Pitch.Speed) >= Tiny)
    {
        d.Pitch.Speed = speed;
        YPitchDetector::UpdateSmoothing(d.Pitch);
    }
}

void YLFO::ApplyDetectorSettings()
{
    if (!HasAudioInput())
        return;
    if (!detector)
    {
        if (!NeedsDetector(Mode))
            return;
        detector = std::make_unique<YModulatorDetector>(plugin->GetSampleRate(), plugin->GetModulatorBusChannels());
    }
    ConfigureDetector(*detector, Mode);
}

void YLFO::ConfigureDetector(YModulatorDetector& unit, int32_t mode) const
{
    const double rate = plugin ? plugin->GetSampleRate() : 0.0;
    // The fields the parameters drive; the unit keeps its other settings.
    YDetectorSettings& settings = unit.GetSettings();
    settings.SampleRate = rate;
    // Stays 0 for the envelope, which has no delay setting. Every other mode takes the follower's.
    int32_t delay = 0;
    if (mode == Envelope)
    {
        const EnvelopeSettings& e = EnvelopePart;
        settings.Attack = Processing(e.DetectorAttack);
        settings.Release = Processing(e.DetectorRelease);
        settings.RMSLength = Processing(e.RMSLength);
        settings.PeakHold = Processing(e.DetectorHold);
        settings.ReleaseTimeMode = e.ReleaseTimeMode;
        unit.SetBandPass(Processing(e.BandpassMin), Processing(e.BandpassMax), Processing(e.BandpassQ));
    }
    else
    {
        const FollowerSettings& f = FollowerPart;
        settings.Attack = Processing(f.Attack);
        settings.Release = Processing(f.Release);
        settings.RMSLength = Processing(f.RMSLength);
        settings.PeakHold = Processing(f.Hold);
        settings.ReleaseTimeMode = f.ReleaseTimeMode;
        unit.SetBandPass(Processing(f.BandpassMin), Processing(f.BandpassMax), Processing(f.BandpassQ));
        // Seconds to whole samples, with the fraction dropped: 0.01 s at 48000 Hz is 480. The
        // clamp keeps the value within what the integer can hold.
        delay = int32_t(std::clamp(Processing(f.Delay) * rate, 0.0, 1e7));
    }
    // Comes last, after every field and the band-pass have been written.
    unit.ApplySettings(delay);
}

// --- The slice ---

double YLFO::ShapeAt(double position) const
{
    // Reading entry i + 1 needs one table entry beyond the last index, at Length itself.
    const float* table = Generator.GetWaveform();
    const double x = position * YSignalGenerator::Length;
    if (position >= 0 && position < 1) // the common case: x is below Length, the index its whole part
    {
        const int32_t i = int32_t(x);
        return table[i] + float(x - i) * (table[i + 1] - table[i]);
    }
    // Infinity and NaN cannot be converted to an index, so they read the start of the table.
    if (!std::isfinite(x))
        return table[0];
    const double whole = std::trunc(x);
    // The remainder toward zero: in integers while the position is exact in them.
    int32_t i = std::fabs(whole) < 0x1p52 ? int32_t(int64_t(whole) % YSignalGenerator::Length)
                                          : int32_t(std::fmod(whole, double(YSignalGenerator::Length)));
    // The remainder of a negative position is negative; adding one length moves the index into the
    // table.
    if (i < 0)
        i += YSignalGenerator::Length;
    const float f = float(x - whole);
    return table[i] + f * (table[i + 1] - table[i]);
}

void YLFO::ProcessSlice(const float* const* inputs, int32_t samples, int32_t channels)
{
    samples = std::max(samples, 0);
    const double rate = plugin ? plugin->GetSampleRate() : 0.0;
    // Cycles per sample. At 1 Hz and 48000 samples per second a slice of 480 samples advances the
    // phase by 0.01. A zero rate leaves the phase standing.
    double increment = rate > 0 ? Processing(Frequency) / rate : 0.0;
    // The rate factor counts only while the sync is on.
    if (Sync.IsEnabled())
        Sync.Update();
    // Slots count from 1 in the setting and from 0 in the plug-in. Tempo sync takes precedence:
    // while it is on, the phase is not shared.
    if (plugin && PhaseSyncGroup >= 1 && PhaseSyncGroup <= YPhaseSyncSlots::SyncSlotCount && !Sync.IsEnabled())
        plugin->GetPhaseSyncSlots().ShareSyncPhase(PhaseSyncGroup - 1, PhaseAccumulator, increment, samples);
    const bool midiReset = YMIDIRetrigger::Enabled;
    // With the MIDI reset active Sync gets no phase pointer, so it cannot overwrite the position
    // that the retrigger set. It still receives the increment.
    if (plugin)
        Sync.Apply(plugin->GetCurrentTransport(), midiReset ? nullptr : &PhaseAccumulator, increment, rate);
    if (midiReset)
    {
        // Only the change from off to on sets the phase; holding the switch on lets the cycle run
        // on.
        const bool resetOn = MIDIResetParameter.IsOn();
        if (resetOn && !PreviousMIDIResetState)
            PhaseAccumulator = YMIDIRetrigger::Phase;
        PreviousMIDIResetState = resetOn;
    }
    LastIncrement = increment;
    if (Generator.WaveformDirty)
    {
        Generator.WaveformDirty = false;
        Generator.UpdateWaveform();
    }
    // A single shot stops at its end, otherwise the position wraps: 2.25 reads 0.25 and -0.25
    // reads 0.75. Only this local copy is wrapped, because the randomizer synced to the LFO counts
    // its steps on the full PhaseAccumulator.
    double p;
    if (midiReset && SingleShot)
        p = std::clamp(PhaseAccumulator, 0.0, GetSingleShotEnd());
    else
        p = PhaseAccumulator - std::floor(PhaseAccumulator);
    shownPhase = p;
    const double s = ShapeAt(p);

    // The analysed channels: the side-chain's when asked for and present.
    const float* const* analysed = inputs;
    int32_t analysedChannels = inputs ? channels : 0;
    // Envelope mode is left out of this fallback, since notes and the trigger switch can drive it
    // without audio.
    if ((Mode == Follower || Mode == PitchTracking) && !HasAudioInput())
        Mode = Normal; // nothing to follow: the shape from now on
    if (inputs && SideChain.IsOn() && GetInputConfiguration() == 2 && plugin)
    {
        const int32_t main = plugin->GetModulatorBusChannels();
        // The side-chain channels follow the main ones: with 4 channels of which 2 are main,
        // analysis starts at channel 2 and covers 2. If none follow, nothing is analysed and the
        // follower keeps its level.
        analysed = channels > main ? inputs + main : nullptr;
        analysedChannels = std::max(channels - main, 0);
    }
    int32_t analysedSamples = analysed && analysedChannels > 0 ? samples : 0;
    // A feedback channel replaces the inputs with its latest block, consumed once; a
    // number outside the plug-in's feedback list selects nothing.
    const bool analysing = Mode == Follower || Mode == Envelope || Mode == PitchTracking;
    if (analysing && FeedbackChannel >= 1 && GetFeedbackChannelCount() > 0 && HasAudioInput())
        if (YFeedbackRecord* record = plugin->GetFeedbackRecord(FeedbackChannel))
        {
            analysed = record->GetChannels();
            analysedChannels = std::clamp(record->ChannelCount, 0, record->GetBufferCount());
            // The block may be longer or shorter than the slice. That is why the envelope is given
            // both lengths: one for its own time, one for the analysis.
            analysedSamples = analysedChannels > 0 ? std::clamp(record->SampleCount, 0, record->GetLength()) : 0;
            // Emptying the counts marks the block as used, so a slice that finds no newer block
            // analyses nothing instead of the same audio twice.
            record->SampleCount = 0;
            record->ChannelCount = 0;
        }

    double randomValues[RandomTargetCount];
    int32_t randomCount = 0;
    double o = s;
    switch (Mode)
    {
    case Follower:
        o = FollowerValue(s, analysed, analysedSamples, analysedChannels);
        break;
    case Envelope:
        o = EnvelopeValue(s, samples, analysed, analysedSamples, analysedChannels);
        break;
    case Randomizer:
        o = RandomValue(s, samples, randomValues);
        randomCount = RandomizerPart.EachTargetDifferent ? RandomTargetCount : 0;
        break;
    case PitchTracking:
        o = PitchValue(s, analysed, analysedSamples);
        break;
    default:
        break;
    }
    // Moves after the value was taken, so a slice uses the position at its start.
    PhaseAccumulator += samples * increment;
    output = o;
    WriteTargets(o, randomValues, randomCount);
}

void YLFO::WriteTargets(double value, const double* randomValues, int32_t randomCount)
{
    // The lock is only tried, so the audio thread does not wait for an editor or a load.
    YCriticalSection& lock = GetListLock();
    // The editor or a load holds the list: this slice leaves the targets as they are.
    if (!lock.Lock(false))
        return;
    const int32_t count = GetTargetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        YParameterTarget& target = GetTarget(i);
        if (!target.IsEnabled())
            continue;
        // Values are shared out in turn when there are more rows than values: with 64 values, row
        // 70 gets value 6.
        const double x = randomCount > 0 ? randomValues[i % randomCount] : value;
        // Only the range comes from the first row; shape, inversion and destination remain the
        // row's own.
        YParameterTarget& range = target.UsesFirstRange() && i > 0 ? GetTarget(0) : target;
        // Turns -1..1 into 0..1 before the row's shape is applied: -0.5 becomes 0.25.
        const double u = target.ApplyShape(0.5 * x + 0.5);
        const double v = YMultiParameter::MapRange(u, target.IsInverted(), range.GetRangeMode(),
                                                   range.GetValueParameter().GetValue().GetValue(),
                                                   range.GetRangeParameter().GetValue().GetValue(),
                                                   range.GetMaxValueParameter().GetValue().GetValue());
        // Listeners are notified only if SetNormalized returns true.
        if (YParameterBase* parameter = target.GetTargetParameter())
            if (parameter->SetNormalized(v))
                parameter->NotifyChanged(v);
    }
    // Released by hand, so an early return added to the loop would have to unlock first.
    lock.Unlock();
}

// --- Follower ---

double YLFO::FollowerValue(double s, const float* const* inputs, int32_t samples, int32_t channels)
{
    FollowerSettings& f = FollowerPart;
    // The level left by the last analysed block. The value returned is therefore computed before
    // this slice's audio is looked at and follows it one block later.
    const double level = FollowerOutput;
    // With Project the level picks a position on the shape: level 0.5 with the default interval
    // 0.5 and phase 0.75 reads position 1.0, the start of the cycle. Without it the level 0..1 is
    // spread over -1..1.
    const double base = f.Project ? ShapeAt(level * Processing(f.IntervalSize) + Processing(f.Phase))
                                  : std::clamp(2 * level - 1, -1.0, 1.0);
    const double o = BlendWithShape(base, s, Processing(f.LFOModulation));
    if (FollowerSettingsChanged)
    {
        FollowerSettingsChanged = false;
        // Changing the times may allocate, so the slice only leaves a note for ProcessUpdate.
        detectorSettingsPending.store(true, std::memory_order_relaxed);
    }
    if (samples >= 1 &&
        AnalyzeInput(inputs, samples, channels, Processing(f.BandpassMin), Processing(f.BandpassMax),
                     Processing(f.BandpassQ), f.Maximize, f.FollowerMode == 3, [](float*, int32_t) {}))
    {
        if (YModulatorMeters::Parts* shown = f.Display.GetParts())
        {
            // Fed before the mapping below, so this meter shows the detected level and not its
            // place in the minimum to maximum range.
            shown->Level.FeedConstant(0, std::sqrt(std::max(0.0, FollowerOutput)), samples);
            shown->Output.FeedConstant(0, 0.5 * o + 0.5, samples);
            shown->Input.FeedChannels(inputs, samples, 1);
        }
        // Maps FollowerOutput in place and so may run only after a fresh analysis; a second pass
        // would map a level that is already mapped.
        MapFollowerLevel();
    }
    return o;
}

void YLFO::MapFollowerLevel()
{
    const FollowerSettings& f = FollowerPart;
    const double minimum = Processing(f.LevelMin);
    // Keeps the top at least 1 dB above the minimum, so that no division below has a zero divisor,
    // even if the two settings cross.
    const double top = std::max(minimum + 1, Processing(f.LevelMax));
    const double k = std::pow(10.0, minimum / 20);
    const double t = std::pow(10.0, top / 20);
    double level = FollowerOutput;
    switch (f.FollowerMode)
    {
    case 0:
        level = (level - k) / (t - k);
        break;
    case 1:
        level = std::sqrt(std::clamp((level - k) / (t - k), 0.0, 1.0));
        break;
    case 3:
        // The direct level is signed, so the range runs from -k to t: with a minimum of -20 dB (k
        // = 0.1) and a maximum of 0 dB, -0.1 maps to 0 and 1 maps to 1.
        level = (level + k) / (t + k);
        break;
    default:
        // Places the level by its decibels: with -50 and 0 dB a level of 0.1 is -20 dB and gives
        // 30 / 50 = 0.6. Clamping first means silence yields the minimum and not minus infinity.
        level = (20 * std::log10(std::clamp(level, k, t)) - minimum) / (top - minimum);
        break;
    }
    FollowerOutput = std::isfinite(level) ? std::clamp(level, 0.0, 1.0) : 0.0;
}

// Shared by follower and envelope. It filters a chunk, reduces its channels to one level per
// sample, applies the modulations, runs the level detection and passes the levels on. The direct
// form leaves out all steps after the filter and only tracks extremes.
template <class OnChunk>
bool YLFO::AnalyzeInput(const float* const* inputs, int32_t samples, int32_t channels, double bandMin,
                        double bandMax, double bandQ, bool maximize, bool direct, OnChunk&& onChunk)
{
    if (samples <= 0 || !inputs || !detector)
        return false;
    YModulatorDetector& unit = *detector;
    unit.SetBandPass(bandMin, bandMax, bandQ);
    const float* chunk[YModulatorDetector::MaxChannels];
    float* levels = unit.GetWorkBlock();
    const double threshold = Processing(FollowerPart.Threshold);
    float low = 0, high = 0;
    bool analysed = false;
    for (int32_t offset = 0; offset < samples; offset += YModulatorDetector::ChunkLength)
    {
        const int32_t n = std::min(samples - offset, YModulatorDetector::ChunkLength);
        const int32_t m = unit.FilterChunk(inputs, offset, n, channels, chunk);
        if (m <= 0)
            return analysed;
        if (direct)
        {
            for (int32_t c = 0; c < m; ++c)
            {
                // The extremes run over all channels and chunks of the block; analysed tells
                // whether there is an earlier value to compare with.
                const auto [lo, hi] = std::minmax_element(chunk[c], chunk[c] + n);
                low = analysed ? std::min(low, *lo) : *lo;
                high = analysed ? std::max(high, *hi) : *hi;
                analysed = true;
            }
            continue;
        }
        // Builds the mean square over the channels: samples of 0.6 and 0.8 give (0.36 + 0.64) / 2
        // = 0.5.
        std::fill(levels, levels + n, 0.0f);
        for (int32_t c = 0; c < m; ++c)
            for (int32_t i = 0; i < n; ++i)
                levels[i] += chunk[c][i] * chunk[c][i];
        if (maximize)
            for (int32_t i = 0; i < n; ++i)
                levels[i] = levels[i] < threshold ? 0.0f : 1.0f;
        const float scale = 1.0f / float(m);
        for (int32_t i = 0; i < n; ++i)
            levels[i] *= scale;
        const bool transient = ApplyDetectorModulation(chunk, n, levels);
        unit.DetectLevels(levels, n);
        if (transient)
            for (int32_t i = 0; i < n; ++i)
                levels[i] *= levels[i];
        // Each chunk overwrites the last, so the final sample of the block remains. This also
        // happens in envelope mode, where nobody maps the value.
        FollowerOutput = levels[n - 1];
        analysed = true;
        // Called after the output was taken, because the callback may overwrite the levels, as the
        // envelope's does for its meter.
        onChunk(levels, n);
    }
    // Extremes of -0.2 and 0.6 give 0.2; a block symmetric around zero gives 0.
    if (direct && analysed)
        FollowerOutput = (double(high) + double(low)) / 2;
    return analysed;
}

bool YLFO::ApplyDetectorModulation(const float* const* inputs, int32_t n, float* x)
{
    const double a = Processing(PitchModulation);
    if (std::fabs(a) >= Tiny)
    {
        // Only the first channel is searched for a pitch. The result is squared to match the
        // levels, which are squares; a negative one is left alone and ends at the floor of the
        // blend or replaces the levels directly.
        double b = DetectPitch(inputs ? inputs[0] : nullptr, n, true);
        if (b >= 0)
            b *= b;
        if (std::fabs(a - 1) >= Tiny)
        {
            // Blends geometrically, x^(1-a) * b^a: a level of 0.01, b = 0.25 and a = 0.5 give
            // 0.05. The floor of 0.0001 keeps the logarithms finite.
            const double lb = a * std::log(std::max(b, 1e-4));
            for (int32_t i = 0; i < n; ++i)
                x[i] = float(std::exp((1 - a) * std::log(std::max(double(x[i]), 1e-4)) + lb));
        }
        else
            std::fill(x, x + n, float(b));
    }
    const double g = Processing(TransientModulation);
    if (std::fabs(g) < Tiny)
        return false;
    YTransientDetector& transient = detector->GetTransientDetector();
    const bool gIsOne = std::fabs(g - 1) < Tiny;
    // At full amount the detector may write straight over the levels. Otherwise it needs its own
    // block, since the blend below still reads the original levels.
    float* r = gIsOne ? x : detector->GetTransientBlock();
    // Modes 0 and 1 use Process, 2 and above ProcessAttacks; of these, 0 and 2 are the enhanced
    // ones.
    const bool enhanced = TransientMode == 0 || TransientMode == 2;
    if (TransientMode >= 2)
        transient.ProcessAttacks(x, r, n, enhanced);
    else
        transient.Process(x, r, n, enhanced);
    for (int32_t i = 0; i < n; ++i)
        x[i] = std::max(x[i], 1e-4f);
    if (!gIsOne)
        for (int32_t i = 0; i < n; ++i)
            x[i] = float(std::exp((1 - g) * std::log(double(x[i])) + g * std::log(std::max(double(r[i]), 1e-4))));
    return true;
}

// --- Envelope ---

double YLFO::EnvelopeValue(double s, int32_t sliceSamples, const float* const* inputs, int32_t samples,
                           int32_t channels)
{
    EnvelopeSettings& e = EnvelopePart;
    YADSR& adsr = e.Generator;
    YADSRVoice& voice = e.Voice;
    // Both flags are taken, whichever is set.
    const bool settingsChanged = adsr.TakeSettingsChanged();
    bool rebuild = adsr.TakeSettingsLoaded() || settingsChanged;
    if (EnvelopeSettingsChanged)
    {
        EnvelopeSettingsChanged = false;
        detectorSettingsPending.store(true, std::memory_order_relaxed);
        rebuild = true;
    }
    if (rebuild)
    {
        adsr.RebuildCurve();
        // Needed after each rebuild, as the voice plays from its own copy.
        voice.CopyCurvePart(adsr.GetSharedCurve());
    }
    if (samples >= 1 && HasAudioInput() && e.Source == 1)
    {
        // Decibels to factors: the defaults of -40 and -60 give 0.01 and 0.001. A level between
        // the two leaves the gate as it is, which prevents chatter around a single threshold.
        const double on = std::pow(10.0, Processing(e.ThresholdOn) / 20);
        const double off = std::pow(10.0, Processing(e.ThresholdOff) / 20);
        const bool wasOpen = e.Gate != 0;
        bool open = wasOpen;
        AnalyzeInput(inputs, samples, channels, Processing(e.BandpassMin), Processing(e.BandpassMax),
                     Processing(e.BandpassQ), false, false, [&](float* levels, int32_t n) {
                         // The scan ends at the first change, so the gate changes at most once per
                         // slice. A burst that opens it and fades within one slice closes it in a
                         // later one.
                         for (int32_t i = 0; i < n && open == wasOpen; ++i)
                             open = wasOpen ? !(levels[i] < off) : levels[i] > on;
                         YModulatorMeters::Parts* shown = e.Display.GetParts();
                         if (shown && e.Display.Meters.Active)
                         {
                             // Done after the threshold test, because it overwrites the levels
                             // with their square roots for the meter.
                             for (int32_t i = 0; i < n; ++i)
                                 levels[i] = std::sqrt(std::max(levels[i], 0.0f));
                             shown->Level.FeedBlock(0, levels, n);
                         }
                     });
        if (open != wasOpen)
        {
            e.Gate = open ? 1 : 0;
            ApplyTriggerAction(open);
        }
    }
    else if (YModulatorMeters::Parts* shown = e.Display.GetParts(); shown && sliceSamples >= 1)
        shown->Level.FeedConstant(0, 0.0, sliceSamples);
    const bool trigger = e.Trigger.IsOn();
    if (trigger != e.PreviousTrigger)
    {
        // The switch works beside either source, and both edges act: on runs ActionOn, off runs
        // ActionOff.
        e.PreviousTrigger = trigger;
        ApplyTriggerAction(trigger);
    }
    // Without a plug-in the tempo is -1, which skips the update.
    const double tempo = plugin ? plugin->GetCurrentTransport().Tempo : -1.0;
    if (tempo >= 0)
        adsr.UpdateTempo(voice, tempo);
    // Advances by the slice length and not by the analysed length, so the envelope keeps time
    // without audio or with a feedback block of another size.
    const double level = std::clamp(adsr.AdvanceVoice(voice, sliceSamples), 0.0, 1.0);
    EnvelopeOutput = level;
    const double base = e.Project ? ShapeAt(level * Processing(e.IntervalSize) + Processing(e.Phase))
                                  : std::clamp(2 * level - 1, -1.0, 1.0);
    const double o = BlendWithShape(base, s, Processing(e.LFOModulation));
    if (YModulatorMeters::Parts* shown = e.Display.GetParts(); shown && sliceSamples >= 1)
    {
        shown->Output.FeedConstant(0, 0.5 * o + 0.5, sliceSamples);
        if (inputs && samples >= 1)
            shown->Input.FeedChannels(inputs, samples, 1);
    }
    return o;
}

void YLFO::ApplyTriggerAction(bool gate)
{
    RunAction(gate ? EnvelopePart.ActionOn : EnvelopePart.ActionOff);
}

// Serves the triggers that have no note behind them. There are no held notes to count, so the
// single and legato starts act like the plain one here; ProcessNote makes those distinctions
// itself.
void YLFO::RunAction(int32_t action)
{
    YADSR& adsr = EnvelopePart.Generator;
    YADSRVoice& voice = EnvelopePart.Voice;
    switch (action)
    {
    case StartForced:
        // Clears the voice's play state first; the other starts leave it for StartNote to continue
        // from.
        voice.ResetPlayState();
        [[fallthrough]];
    case StartSingle:
    case Start:
    case StartLegato:
        adsr.StartNote(voice, 0);
        break;
    case StopSingle:
    case Stop:
        adsr.ReleaseNote(voice, 0, true);
        break;
    default:
        break;
    }
}

void YLFO::ProcessNote(const YMIDINote& note)
{
    if (!IsEnabled() || note.Kind == YMIDINote::Pressure)
        return;
    // Comes before the mode and range tests, so the retrigger also receives notes that the
    // envelope ignores.
    YMIDIRetrigger::ProcessNote(note);
    const bool on = note.Kind == YMIDINote::On;
    if (Mode == Randomizer && on && RandomizerPart.RandomType == 2)
        NoteRandomValue = SharedDraw() * (1.0 / 4294967296.0);
    EnvelopeSettings& e = EnvelopePart;
    if (Mode != Envelope || e.Source != 0)
        return;
    // The setting counts channels from 1 and the note from 0, so setting 1 matches channel 0. Both
    // ends of the key range are included.
    if ((e.MIDIChannel != 0 && e.MIDIChannel != note.Channel + 1) || note.Key < e.MIDINoteMin ||
        note.Key > e.MIDINoteMax)
        return;
    const int32_t held = note.ChannelCount;
    const int32_t action = on ? e.ActionOn : e.ActionOff;
    const bool single = action == StartSingle || action == StopSingle;
    if (on && single)
    {
        if (held > 1)
            return;
        // Counts even when it does not start. If a second note arrives with a count of 1 while
        // Gate is 1, Gate becomes 2 and the running envelope is not restarted.
        if (e.Gate++ != 0)
            return;
    }
    else if (on && action == StartLegato)
    {
        if (held >= 2)
            EnvelopePart.Generator.StartNote(e.Voice, note.Offset);
        return;
    }
    else if (!on && single)
    {
        if (held > 0)
            return;
        // The counterpart of the count at note-on: from 2 it falls to 1 and the envelope holds,
        // from 1 it falls to 0 and releases. It does not go below 0.
        e.Gate = e.Gate <= 1 ? 0 : e.Gate - 1;
        if (e.Gate != 0)
            return;
    }
    else
        e.Gate = 0;
    YADSR& adsr = e.Generator;
    switch (action)
    {
    case StartForced:
        RunAction(StartForced);
        break;
    case StartSingle:
    case Start:
        // Passing the note's offset lets the start fall inside the slice rather than at its
        // beginning.
        adsr.StartNote(e.Voice, note.Offset);
        break;
    case StopSingle:
    case Stop:
        adsr.ReleaseNote(e.Voice, note.Offset, true);
        break;
    default:
        break;
    }
}

// --- Randomizer ---

double YLFO::RandomValue(double s, int32_t samples, double* r)
{
    RandomizerSettings& settings = RandomizerPart;
    // At least 1, because the first value is also the slice's output and has to exist without any
    // target.
    const int32_t n = settings.EachTargetDifferent ? std::clamp(GetTargetCount(), 1, RandomTargetCount) : 1;
    std::fill(r, r + n, NoteRandomValue); // the targets read only the first n
    const double speed = Processing(settings.Speed);
    // The stored speed starts as NaN, which equals nothing, so the first slice computes the rates.
    if (!(speed == random.Speed)) // the powers of two only when the speed moves
    {
        random.Speed = speed;
        random.Rate = std::exp2(speed);
        random.SyncedRate = std::exp2(speed + 1);
    }
    if (settings.RandomType == 2)
    {
        if (settings.EachTargetDifferent && n >= 2)
        {
            // The single draw seeds a hash for the other targets. They differ from one another yet
            // hold still until the next note-on makes a new draw.
            const int32_t seed = int32_t(std::nearbyint(NoteRandomValue * 2147483647.0));
            for (int32_t j = 1; j < n; ++j)
                r[j] = HashValue(uint64_t(int64_t(seed)) + 256ull * uint64_t(j));
        }
    }
    else
    {
        double position;
        // At speed 0 this gives two steps per LFO cycle, against one step per quarter note in the
        // other branch. Each whole unit of speed doubles both.
        if (settings.SyncToLFO)
            position = PhaseAccumulator * random.SyncedRate;
        else
        {
            const double song = plugin ? plugin->GetCurrentTransport().SongPosition : -1.0;
            double t = song;
            // Without a usable host position the randomizer keeps its own time at two quarter
            // notes per second, or 120 beats per minute: 480 samples at 48000 Hz add 0.02.
            if (!(song >= 0) || !std::isfinite(song))
            {
                random.Time = std::max(random.Time, 0.0);
                t = random.Time;
                const double rate = plugin ? plugin->GetSampleRate() : 0.0;
                if (rate > 0)
                    random.Time += 2.0 * samples / rate;
            }
            position = random.Rate * t;
        }
        // The upper limit lies just under 2^64, so the conversion to an unsigned 64-bit step stays
        // defined.
        position = std::clamp(position, 0.0, 1.8e19);
        const uint64_t step = uint64_t(position);
        uint64_t d[4] = {step, step + 1, step + 2, step + 3};
        if (settings.TrueRandom)
        {
            // Any change of step, even a jump from 5 to 9, shifts the draws by one and adds one.
            // Going back to an earlier position thus does not bring back its values.
            if (step != random.LastStep)
            {
                random.LastStep = step;
                random.Draws[0] = random.Draws[1];
                random.Draws[1] = random.Draws[2];
                random.Draws[2] = random.Draws[3];
                random.Draws[3] = SharedDraw();
            }
            std::copy(random.Draws, random.Draws + 4, d);
        }
        const double smoothness = Processing(settings.Smoothness);
        const double t = position - std::floor(position);
        if (settings.RandomType == 0)
            HashSteps(d, n);
        for (int32_t j = 0; j < n; ++j)
        {
            // Spaces the targets 256 steps apart in the hash input. Without true random, target 1
            // at step 10 hashes 266, the value target 0 reaches 256 steps later.
            const uint64_t offset = 256ull * uint64_t(j);
            if (settings.RandomType == 0)
            {
                const double* h = random.Hashes[j];
                const double h0 = h[0], h1 = h[1], h2 = h[2], h3 = h[3];
                const double lin = h1 + t * (h2 - h1);
                // A cubic through the four steps that meets h1 at t = 0 and h2 at t = 1. It can
                // overshoot: 0, 1, 1, 0 gives 1.125 at t = 0.5. The low side is cut at 0 in the
                // next statement, the high side in the final mapping.
                const double cr =
                    h1 + t * (0.5 * (h2 - h0) +
                              t * ((h0 - 2.5 * h1 + 2 * h2 - 0.5 * h3) + t * 0.5 * (3 * h1 - h0 - 3 * h2 + h3)));
                r[j] = std::max(0.0, lin + smoothness * (cr - lin));
            }
            else
            {
                r[j] = HashValue(d[0] + offset);
                if (std::fabs(smoothness - 1) >= Tiny)
                {
                    // Smoothness sets how many distinct values the steps may take: 0.05 gives q =
                    // 5 and 4 levels, so 0.6 becomes 2 / 4 = 0.5. Below q = 3 only 0 and 1 remain.
                    const int32_t q = int32_t(std::nearbyint(100 * smoothness));
                    const double levels = q < 3 ? 1 : q - 1;
                    r[j] = std::nearbyint(r[j] * levels) / levels;
                }
            }
        }
    }
    const double interval = Processing(settings.IntervalSize);
    const double phase = Processing(settings.Phase);
    const double amount = Processing(settings.LFOModulation);
    for (int32_t j = 0; j < n; ++j)
    {
        // With Project the random value picks a shape position. Otherwise it is spread over -1..1,
        // and the minimum cuts the curve's overshoot: 1.125 would give 1.25 and becomes 1.
        const double y = settings.Project ? ShapeAt(r[j] * interval + phase) : std::min(2 * r[j] - 1, 1.0);
        r[j] = BlendWithShape(y, s, amount);
    }
    return r[0];
}

void YLFO::HashSteps(const uint64_t* d, int32_t n)
{
    uint64_t* hashed = random.HashedSteps;
    // Rows beyond HashedCount were not hashed for the stored steps, so a larger n than before
    // forces all rows to be computed.
    const bool kept = random.HashedCount >= n;
    if (kept && std::equal(d, d + 4, hashed))
        return;
    // One step on: the neighbours move down and only the new last step is hashed.
    const bool shifted = kept && std::equal(d, d + 3, hashed + 1);
    for (int32_t j = 0; j < n; ++j)
    {
        const uint64_t offset = 256ull * uint64_t(j);
        double* h = random.Hashes[j];
        // The ranges overlap, which std::copy permits because the destination begins before the
        // source.
        if (shifted)
            std::copy(h + 1, h + 4, h);
        for (int32_t k = shifted ? 3 : 0; k < 4; ++k)
            h[k] = HashValue(d[k] + offset);
    }
    std::copy(d, d + 4, hashed);
    // Falls as well as rises: after fewer targets were updated, the rows above n no longer match
    // the stored steps.
    random.HashedCount = n;
}

// --- Pitch ---

double YLFO::PitchValue(double s, const float* const* inputs, int32_t samples)
{
    // Without a channel or samples nothing new is analysed, and DetectPitch works from what the
    // detector last found.
    const double t = DetectPitch(inputs ? inputs[0] : nullptr, samples, false);
    return BlendWithShape(t, s, Processing(PitchPart.LFOModulation));
}

double YLFO::DetectPitch(const float* samples, int32_t n, bool followerForm)
{
    // Made off the audio thread (set-up, SetMode, ProcessUpdate); until it is handed
    // over the last result stands.
    if (!pitchDetector)
        return pitchResult;
    YPitchDetector& d = *pitchDetector;
    const PitchSettings& settings = PitchPart;
    // A new frame size or overlap resizes the detector: that waits for ProcessUpdate.
    const double rate = plugin ? plugin->GetSampleRate() : 0.0;
    if (rate >= 1 && (PitchFrameSize(int32_t(settings.FFTSize.GetValue().GetValue()), rate) != d.FrameSize ||
                      std::fabs(PitchOverlap(Processing(settings.Accuracy)) - d.Overlap) >= Tiny))
        pitchSetupPending.store(true, std::memory_order_relaxed);
    ConfigurePitchDetector(d);
    if (n > 0 && samples && d.FrameSize > 0)
        d.Analyze(samples, n);
    double p = d.Pitch.OutputFrequency;
    // Written as a negation so that NaN is turned away together with pitches below 20 Hz.
    if (!(p >= 20))
        return pitchResult;
    if (settings.AutoTuneEnable && autoTune)
    {
        YPitchQuantizer& tune = *autoTune;
        const double tuneSpeed = Processing(settings.AutoTuneSpeed);
        const double tuneDepth = Processing(settings.AutoTuneDepth);
        // Recomputes the coefficients only when a setting has moved, as this runs on each call.
        if (std::fabs(tuneSpeed - tune.CorrectionSpeed) >= Tiny || std::fabs(tuneDepth - tune.SmoothingSpeed) >= Tiny)
        {
            tune.CorrectionSpeed = tuneSpeed;
            tune.SmoothingSpeed = tuneDepth;
            tune.UpdateCoefficients();
        }
        // Frequency to note number, with 12 / ln 2 as the factor: 440 Hz is 69 and 880 Hz is 81.
        // The way back subtracts 5.75, which is 69 / 12. A negative output leaves the pitch
        // uncorrected.
        tune.Process(17.31234049066756 * std::log(p / 440) + 69, n);
        if (tune.Output >= 0)
            p = 440 * std::exp2(tune.Output / 12 - 5.75);
    }
    double lo = Processing(settings.MinFrequency);
    double hi = Processing(settings.MaxFrequency);
    // lo and hi are base-10 logarithms. An empty or reversed range falls back to 20 to 20000 Hz,
    // which also keeps the division by hi - lo valid.
    if (!(hi > lo + Tiny))
    {
        lo = YLog10Of20;
        hi = YLog10Of20000;
    }
    // All shifts add up in octaves: 1200 cents or 12 semitones make one. Seven semitones up turn
    // 440 Hz into about 659.3 Hz.
    const double q = p * std::exp2(Processing(settings.ShiftCents) / 1200 + settings.ShiftOctaves.GetValue().GetValue() +
                                   settings.ShiftSemitones.GetValue().GetValue() / 12.0);
    double result;
    if (followerForm)
    {
        // The follower form is linear in hertz: 1000 Hz within 20 to 20000 gives about 0.049. The
        // other form is logarithmic, where the middle value 0 lies near 632 Hz.
        const double low = std::pow(10.0, lo);
        const double high = std::pow(10.0, hi);
        result = std::clamp(double(0.00009999999747378752) +
                                0.9998999834060669 * (q - low) / (std::max(low + 0.00001, high) - low),
                            0.0, 1.0);
    }
    else
        result = 2 * std::clamp((std::log10(q) - lo) / (hi - lo), 0.0, 1.0) - 1;
    // Kept in the form of this call. Later calls return it unchanged while no pitch is found,
    // whichever form they ask for.
    pitchResult = result;
    return result;
}
