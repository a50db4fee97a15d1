// The modulator's settings in its element of the plug-in's settings ("LFO" + index in
// "LFOs"): one operation for both directions. Loading leaves the modulator consistent
// with one mode: the settings of the other modes return to their defaults.
#include "modulation/YLFO.h"

#include "core/YKeywordSets.h"
#include "core/YScopedLock.h"
#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "data/YVariant.h"
#include "modulation/YModulatorDetector.h"
#include "modulation/YModulatorHost.h"
#include "modulation/YPhaseSyncSlots.h"

#include <algorithm>
#include <cmath>

namespace
{
// A choice saved as its name (always written) and loaded through its keyword set: an
// absent key gives the default, an empty or unknown name the first choice.
template <int32_t N>
int32_t StoreChoice(YStoreContext& context, const char* key, int32_t index, int32_t defaultIndex,
                    const YKeywordSet<N>& names)
{
    if (context.IsSaving())
    {
        // An index outside the set is saved as the first name, so the settings hold a name that
        // can be read back. With N = 4, an index of 7 writes name 0, while the caller still gets
        // its 7 back unchanged.
        const int32_t written = index >= 0 && index < N ? index : 0;
        context.Node->SetAttribute(YHashedString(key), YVariant(YString(names.GetName(written))));
        return index;
    }
    const YVariant* stored = YFindStoredValue(context, key);
    if (!stored)
        return defaultIndex;
    const YString text = stored->ToText();
    // The max turns the negative result for a name outside the set into 0. An absent key and an
    // unknown name can therefore end differently: with a default of 1 the first gives 1, the
    // second 0.
    return text.IsEmpty() ? 0 : std::max(names.IndexOf(text), 0);
}

// The direction comes from the context, so callers list a key once for saving and loading. The
// default given here belongs to the key; the overload below takes it from the parameter instead.
void StoreNumber(YNumericParameter& parameter, YStoreContext& context, const char* key, double defaultValue)
{
    parameter.StoreDouble(context, YString::FromUtf8(key), defaultValue);
}

// The same with the parameter's own default.
void StoreNumber(YNumericParameter& parameter, YStoreContext& context, const char* key)
{
    StoreNumber(parameter, context, key, parameter.GetValue().GetDefault());
}

// Back to the parameter's own default, limited to its range, applied at once.
void ResetNumber(YNumericParameter& parameter)
{
    YValueParameter& value = parameter.GetValue();
    value.SetValue(value.GetDefault());
    parameter.ApplyValue();
}

// The comma fold works from left to right, so one parameter is set and applied before the next is
// touched.
template <class... Parameters>
void ResetNumbers(Parameters&... parameters)
{
    (ResetNumber(parameters), ...);
}

// Sets the value only; unlike ResetNumber it makes no ApplyValue call.
void ResetInt(YIntParameter& parameter)
{
    parameter.GetValue().SetValue(parameter.GetValue().GetDefault());
}

// A meter panel's settings in the section's "Meters2" element. An absent element is made
// empty, so that loading returns the panel to its defaults.
void StoreMeters(YMeters& meters, YStoreContext& section)
{
    YStoreContext nested = section.Nested(section.Node->GetOrAddSubItem(YString::Literal("Meters2")));
    meters.Store(nested);
}

bool HasChild(YDataNode& node, const char* name)
{
    return node.FindSubItem(YString::FromUtf8(name)) != nullptr;
}

// A plain integer of the settings limited to [low, high] after a load.
void Limit(int32_t& value, int32_t low, int32_t high)
{
    // Both ends belong to the range, so a limit for an array index has to be passed as count - 1.
    // low must not exceed high, since std::clamp is undefined for that.
    value = std::clamp(value, low, high);
}
}

// The order matters. Mode is settled before the parts test it: first from its own key, then, with
// an audio input, by StoreFollower, which may replace it from an older key. StoreEnvelope,
// StoreRandomizer and StorePitch come after that, and store their section or, on a load in another
// mode, reset it. The detector is configured once all these values are in.
void YLFO::Store(YStoreContext& context)
{
    YDataNode& node = *context.Node;
    StoreFrequency(context);
    RestoreWhenDisabled = YStoreBool(context, "RestoreWhenDisabled", RestoreWhenDisabled, false);
    PhaseSyncGroup = YStoreInt(context, "PhaseSyncGroup", PhaseSyncGroup, 0);
    Mode = StoreChoice(context, "Mode", Mode, Normal, YKeywordSets::ModulatorMode());
    // In other input configurations the key is neither written nor read, and the switch keeps its
    // state through a load.
    if (GetInputConfiguration() == 2)
        SideChain.GetValueRef().Set(YStoreBool(context, "SideChain", SideChain.IsOn(), false));
    StoreMIDIReset(context);
    if (HasAudioInput())
        StoreFollower(context);
    StoreEnvelope(context);
    StoreRandomizer(context);
    StorePitch(context);
    context.StoreNested(YString::Literal("Sync"), [&](YStoreContext& sync) { Sync.Store(sync); });
    YStoreContext signal = context.Nested(node.GetOrAddSubItem(YString::Literal("Signal")));
    Generator.Store(signal);
    if (context.IsLoading())
    {
        // The loaded parameters drive the detector unit's times and band-pass at once,
        // whatever its stored record held.
        if (detector)
        {
            // Processing uses the same unit, so its lock is held for this call, and released
            // before the host's RefreshSetup.
            YScopedLock processing(GetProcessingLock());
            ConfigureDetector(*detector, Mode);
        }
        if (plugin)
            plugin->RefreshSetup();
        LimitLoadedIndices();
    }
    StoreExposeFlag(context);
}

void YLFO::StoreFrequency(YStoreContext& context)
{
    // Written unchanged and read without the parameter's limits: older settings may
    // hold speeds beyond its range. Only a value that is not a number falls back.
    YValueRef<double>& value = Frequency.GetValue().GetValueRef();
    // On a save the returned number is not used and the value stays untouched. On a load 1e6 is
    // taken as it stands, whereas infinity or NaN becomes 0.1, the number an absent key gives too.
    const double stored = YStoreDouble(context, "Frequency", value.Get(), 0.1);
    if (context.IsLoading())
        value.Set(std::isfinite(stored) ? stored : 0.1);
    Frequency.ApplyValue();
}

void YLFO::StoreMIDIReset(YStoreContext& context)
{
    // ArpReset shares this element with the base class's settings and is left out for a modulator
    // without an arpeggiator.
    context.StoreNested(YString::Literal("MIDIReset"), [&](YStoreContext& reset) {
        YMIDIRetrigger::Store(reset);
        if (HasArpeggiator())
            ArpReset = YStoreBool(reset, "ArpReset", ArpReset, false);
    });
    if (context.IsLoading())
    {
        // Channel may equal ChannelCount, one value more than there are channels, while the notes
        // stop at KeyCount - 1.
        Limit(Channel, 0, YMIDIProcessorBase::ChannelCount);
        Limit(MinNote, 0, YMIDIProcessorBase::KeyCount - 1);
        Limit(MaxNote, 0, YMIDIProcessorBase::KeyCount - 1);
        // The finite test comes first because std::clamp would let NaN through. Velocities that
        // are not finite open the range to its full width, 0 at the lower end and 1 at the upper;
        // a finite 1.7 becomes 1 for either.
        MinVelocity = std::isfinite(MinVelocity) ? std::clamp(MinVelocity, 0.0, 1.0) : 0.0;
        MaxVelocity = std::isfinite(MaxVelocity) ? std::clamp(MaxVelocity, 0.0, 1.0) : 1.0;
        Phase = std::isfinite(Phase) ? std::clamp(Phase, 0.0, 1.0) : 0.0;
    }
}

void YLFO::StoreFollower(YStoreContext& modulator)
{
    // A stored "Enabled" in this element wins over the mode already read: false gives Normal even
    // if "Mode" named another one. This has to be settled before the branches below, which choose
    // by Mode what is stored and what is reset.
    YStoreContext envelope = modulator.Nested(modulator.Node->GetOrAddSubItem(YString::Literal("Envelope")));
    // Older versions kept the follower's switch here instead of a mode.
    if (envelope.IsLoading())
        if (const YVariant* legacy = YFindStoredValue(envelope, "Enabled"))
            Mode = legacy->ToBool() ? Follower : Normal;
    if (Mode == Follower)
        StoreFollowerKeys(envelope);
    else if (envelope.IsLoading())
        ResetFollowerKeys();
    // The follower and the envelope share these settings and the detector unit, while
    // StoreFollowerKeys serves the follower alone. The modulation amounts go into the modulator's
    // own element, the unit's settings into "Envelope".
    if (Mode == Follower || Mode == Envelope)
    {
        StoreNumber(PitchModulation, modulator, "PitchModulation", 0);
        StoreNumber(TransientModulation, modulator, "TransientModulation", 0);
        TransientMode = StoreChoice(modulator, "TransientMode", TransientMode, 0, YKeywordSets::TransientMode());
        StoreDetectorUnit(envelope);
    }
    else if (envelope.IsLoading())
    {
        ResetNumber(PitchModulation);
        ResetNumber(TransientModulation);
        TransientMode = 0;
        if (Mode == PitchTracking)
            FeedbackChannel = 0;
        // The unit may not have been made yet; then there is nothing to reset and none is created
        // for it.
        if (detector)
        {
            YScopedLock processing(GetProcessingLock());
            detector->ResetSettings();
        }
    }
    // Stored in every mode, unlike the keys above, as long as there are feedback channels.
    // LimitLoadedIndices limits the number at the end of the load.
    if (GetFeedbackChannelCount() > 0)
        FeedbackChannel = YStoreInt(envelope, "FeedbackChannel", FeedbackChannel, 0);
}

void YLFO::StoreDetectorUnit(YStoreContext& envelope)
{
    // detector can still be null here, so this call has to come before the dereference, when
    // saving as well as when loading.
    PrepareAnalysis();
    YModulatorDetector& unit = *detector;
    YDataNode& node = *envelope.Node;
    const YString name = YString::Literal("Advanced");
    if (envelope.IsSaving())
    {
        YStoreContext advanced = envelope.Nested(node.GetOrAddSubItem(name));
        unit.Store(advanced);
        return;
    }
    // The slices stay out while the unit's settings and filter change.
    YScopedLock processing(GetProcessingLock());
    // The load looks the element up without adding it, because its absence has a meaning: the unit
    // returns to its defaults and does not keep the settings it had before.
    if (YDataNode* stored = node.FindSubItem(name))
    {
        YStoreContext advanced = envelope.Nested(stored);
        unit.Store(advanced);
    }
    else
        unit.ResetSettings();
    // Both branches change settings only. This call designs the filters from them and puts back
    // the band-pass switch and limits, which the load or the reset may have changed. The detector
    // times follow at the end of Store through ConfigureDetector.
    unit.UpdateSideChainFilters();
}

void YLFO::StoreFollowerKeys(YStoreContext& context)
{
    FollowerSettings& f = FollowerPart;
    StoreNumber(f.LFOModulation, context, "LFOModulation", 0);
    StoreNumber(f.Attack, context, "Attack", 0.01);
    StoreNumber(f.Release, context, "Release", 0.1);
    f.ReleaseTimeMode = StoreChoice(context, "ReleaseTimeMode", f.ReleaseTimeMode, 0, YKeywordSets::ReleaseTimeMode());
    StoreNumber(f.Hold, context, "Hold", 0);
    StoreNumber(f.RMSLength, context, "RMSLength", 0.01);
    StoreNumber(f.Delay, context, "Delay", 0);
    f.Project = YStoreBool(context, "Project", f.Project, true);
    StoreNumber(f.Phase, context, "PhaseShift", 0.75);
    StoreNumber(f.IntervalSize, context, "IntervalSize", 0.5);
    f.Maximize = YStoreBool(context, "Maximize", f.Maximize, false);
    f.FollowerMode = StoreChoice(context, "FollowerMode", f.FollowerMode, 0, YKeywordSets::FollowerMode());
    StoreNumber(f.LevelMin, context, "LevelMin", -50);
    StoreNumber(f.LevelMax, context, "LevelMax", 0);
    StoreNumber(f.Threshold, context, "Threshold", 0.025);
    StoreMeters(f.Display.Meters, context);
    // The two limits fall back to the parameters' own defaults, while the Q has its default stated
    // here, the same number the detector unit starts with in bandQ.
    StoreNumber(f.BandpassMin, context, "BandPassMin");
    StoreNumber(f.BandpassMax, context, "BandPassMax");
    StoreNumber(f.BandpassQ, context, "BandPassQ", 0.7071067811865476);
}

void YLFO::ResetFollowerKeys()
{
    FollowerSettings& f = FollowerPart;
    ResetNumbers(f.LFOModulation, f.Attack, f.Release, f.Hold, f.RMSLength, f.Delay, f.Phase, f.IntervalSize, f.LevelMin, f.LevelMax, f.Threshold, f.BandpassMin, f.BandpassMax, f.BandpassQ);
    // These plain members carry no default of their own, so the values repeat those in
    // StoreFollowerKeys. A default changed there has to change here too, or a load in another mode
    // would differ from one with the key absent.
    f.ReleaseTimeMode = 0;
    f.Project = true;
    f.Maximize = false;
    f.FollowerMode = 0;
}

void YLFO::StoreEnvelope(YStoreContext& context)
{
    EnvelopeSettings& e = EnvelopePart;
    YDataNode& node = *context.Node;
    // Outside the envelope mode a save adds neither of the two elements below, and a load resets
    // instead of reading, even when the elements are there.
    if (Mode != Envelope)
    {
        if (context.IsLoading())
            ResetEnvelope();
        return;
    }
    YStoreContext midi = context.Nested(node.GetOrAddSubItem(YString::Literal("MIDIEnvelope")));
    e.Generator.Store(midi);
    e.ActionOn = StoreChoice(midi, "ActionOn", e.ActionOn, StartSingle, YKeywordSets::NoteAction());
    e.ActionOff = StoreChoice(midi, "ActionOff", e.ActionOff, StopSingle, YKeywordSets::NoteAction());
    // The channel and the notes are taken as read; LimitLoadedIndices brings them into range at
    // the end of the load, where a note of -5 becomes 0.
    e.MIDIChannel = YStoreInt(midi, "MIDIChannel", e.MIDIChannel, 0);
    e.MIDINoteMin = YStoreInt(midi, "MIDINoteMin", e.MIDINoteMin, 0);
    e.MIDINoteMax = YStoreInt(midi, "MIDINoteMax", e.MIDINoteMax, 127);
    YStoreContext audio = context.Nested(node.GetOrAddSubItem(YString::Literal("AudioEnvelope")));
    StoreNumber(e.LFOModulation, audio, "LFOModulation", 0);
    e.Trigger.StoreBool(audio, YString::Literal("Trigger"), false);
    if (HasAudioInput())
    {
        // The key "Threshold" holds the name of the trigger source, not a level; the levels are
        // under "ThresholdOn" and "ThresholdOff". An absent key gives choice 1, an unknown name
        // choice 0.
        e.Source = StoreChoice(audio, "Threshold", e.Source, 1, YKeywordSets::TriggerSource());
        StoreNumber(e.ThresholdOn, audio, "ThresholdOn");
        StoreNumber(e.ThresholdOff, audio, "ThresholdOff");
        StoreNumber(e.DetectorAttack, audio, "Attack");
        StoreNumber(e.DetectorRelease, audio, "Release");
        e.ReleaseTimeMode =
            StoreChoice(audio, "ReleaseTimeMode", e.ReleaseTimeMode, 0, YKeywordSets::ReleaseTimeMode());
        StoreNumber(e.DetectorHold, audio, "Hold");
        StoreNumber(e.RMSLength, audio, "RMSLength");
        StoreNumber(e.BandpassMin, audio, "BandPassMin");
        StoreNumber(e.BandpassMax, audio, "BandPassMax");
        StoreNumber(e.BandpassQ, audio, "BandPassQ", 0.7071067811865476);
    }
    // From here on the settings no longer depend on an audio input, although they share
    // "AudioEnvelope" with those that do.
    e.Project = YStoreBool(audio, "Project", e.Project, true);
    StoreNumber(e.Phase, audio, "PhaseShift", 0.75);
    StoreNumber(e.IntervalSize, audio, "IntervalSize", 0.5);
    StoreMeters(e.Display.Meters, audio);
}

void YLFO::ResetEnvelope()
{
    EnvelopeSettings& e = EnvelopePart;
    e.ActionOn = StartSingle;
    e.ActionOff = StopSingle;
    ResetNumber(e.LFOModulation);
    e.Trigger.GetValueRef().Set(e.Trigger.GetDefault());
    // The same condition as in StoreEnvelope: without an audio input these settings are neither
    // stored nor reset.
    if (HasAudioInput())
    {
        e.Source = 1;
        e.ReleaseTimeMode = 0;
        ResetNumbers(e.ThresholdOn, e.ThresholdOff, e.DetectorAttack, e.DetectorRelease, e.DetectorHold, e.RMSLength, e.BandpassMin, e.BandpassMax, e.BandpassQ);
    }
    e.Project = true;
    ResetNumber(e.Phase);
    ResetNumber(e.IntervalSize);
}

void YLFO::StoreRandomizer(YStoreContext& context)
{
    RandomizerSettings& r = RandomizerPart;
    if (Mode != Randomizer)
    {
        if (context.IsLoading())
            ResetRandomizer();
        return;
    }
    YStoreContext random = context.Nested(context.Node->GetOrAddSubItem(YString::Literal("Random")));
    StoreNumber(r.LFOModulation, random, "LFOModulation", 0);
    StoreNumber(r.Speed, random, "Speed", 0);
    StoreNumber(r.Smoothness, random, "Smoothness", 1);
    // This "Mode" lies inside "Random" and holds the random type; it is separate from the
    // modulator's own "Mode" one level up.
    r.RandomType = StoreChoice(random, "Mode", r.RandomType, 0, YKeywordSets::Smoothness());
    r.SyncToLFO = YStoreBool(random, "SyncToLFO", r.SyncToLFO, false);
    r.EachTargetDifferent = YStoreBool(random, "EachTargetDifferent", r.EachTargetDifferent, false);
    r.Project = YStoreBool(random, "Project", r.Project, true);
    StoreNumber(r.Phase, random, "PhaseShift", 0.75);
    StoreNumber(r.IntervalSize, random, "IntervalSize", 0.5);
    r.TrueRandom = YStoreBool(random, "TrueRandom", r.TrueRandom, false);
}

void YLFO::ResetRandomizer()
{
    RandomizerSettings& r = RandomizerPart;
    ResetNumbers(r.LFOModulation, r.Speed, r.Smoothness, r.Phase, r.IntervalSize);
    // The plain members take the same values as the defaults in StoreRandomizer and have to be
    // kept in step with them.
    r.RandomType = 0;
    r.EachTargetDifferent = false;
    r.SyncToLFO = false;
    r.Project = true;
    r.TrueRandom = false;
}

void YLFO::StorePitch(YStoreContext& context)
{
    // Without an audio input the pitch settings are left alone entirely: a load does not even
    // reset them.
    if (!HasAudioInput())
        return;
    PitchSettings& p = PitchPart;
    if (Mode != PitchTracking)
    {
        if (context.IsLoading())
            ResetPitch();
        return;
    }
    YStoreContext pitch = context.Nested(context.Node->GetOrAddSubItem(YString::Literal("Pitch")));
    StoreNumber(p.LFOModulation, pitch, "LFOModulation", 0);
    p.ShiftOctaves.StoreInt(pitch, YString::Literal("ShiftOctaves"), 0);
    p.ShiftSemitones.StoreInt(pitch, YString::Literal("ShiftSemitones"), 0);
    StoreNumber(p.ShiftCents, pitch, "ShiftCents", 0);
    StoreNumber(p.MinFrequency, pitch, "MinFrequency", 1.3010299956639813);
    StoreNumber(p.MaxFrequency, pitch, "MaxFrequency", 4.301029995663981);
    StoreNumber(p.MinRecognized, pitch, "MinFrequencyRec", 1.6989700043360187);
    StoreNumber(p.MaxRecognized, pitch, "MaxFrequencyRec", 4.301029995663981);
    p.DetectionMode.StoreList(pitch, YString::Literal("PitchDetectionMode"));
    StoreNumber(p.Stabilization, pitch, "Stabilization", 0);
    StoreNumber(p.Speed, pitch, "Speed", 1);
    StoreNumber(p.Threshold, pitch, "Threshold", 0);
    StoreNumber(p.Accuracy, pitch, "Accuracy", 0.8);
    p.FFTSize.StoreInt(pitch, YString::Literal("FFTSize"), 12);
    p.AutoTuneEnable = YStoreBool(pitch, "AutoTuneEnable", p.AutoTuneEnable, false);
    StoreNumber(p.AutoTuneSpeed, pitch, "AutoTuneSpeed", 0.5);
    StoreNumber(p.AutoTuneDepth, pitch, "AutoTuneDepth", 0.5);
}

void YLFO::ResetPitch()
{
    PitchSettings& p = PitchPart;
    ResetNumber(p.LFOModulation);
    ResetInt(p.ShiftOctaves);
    ResetInt(p.ShiftSemitones);
    ResetNumbers(p.ShiftCents, p.MinFrequency, p.MaxFrequency, p.MinRecognized, p.MaxRecognized, p.Stabilization, p.Speed, p.Threshold, p.Accuracy, p.AutoTuneSpeed, p.AutoTuneDepth);
    // The default of the list parameter is the index of a choice, hence SetIndex.
    p.DetectionMode.GetValue().SetIndex(p.DetectionMode.GetValue().GetDefault());
    p.AutoTuneEnable = false;
}

void YLFO::StoreExposeFlag(YStoreContext& context)
{
    // The key alone does not decide a load: when absent it first gives true, but without a
    // "Parameter" child the flag ends false whatever was stored. A save writes the flag as it
    // stands, without a look at the rows.
    ParameterRangesEnabled = YStoreBool(context, "ParameterRangesEnabled", ParameterRangesEnabled, true);
    if (context.IsLoading() && !HasChild(*context.Node, "Parameter"))
        ParameterRangesEnabled = false;
}

void YLFO::LimitLoadedIndices()
{
    // These numbers index the plug-in's sync slots and feedback list, and pick choices
    // and note filters: a crafted state must not reach past them.
    Limit(PhaseSyncGroup, 0, YPhaseSyncSlots::SyncSlotCount);
    // Zero is allowed besides the numbers up to the count. Without feedback channels the range
    // shrinks to 0 alone, and any loaded number becomes 0.
    Limit(FeedbackChannel, 0, GetFeedbackChannelCount());
    Limit(EnvelopePart.MIDIChannel, 0, YMIDIProcessorBase::ChannelCount);
    Limit(EnvelopePart.MIDINoteMin, 0, YMIDIProcessorBase::KeyCount - 1);
    Limit(EnvelopePart.MIDINoteMax, 0, YMIDIProcessorBase::KeyCount - 1);
}
