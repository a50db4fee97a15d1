// The modulator's parameters: construction, and the set-up that gives every parameter its
// name, range, default and help text and puts the mode settings back to their defaults.
#include "modulation/YLFO.h"

#include "core/YKeywordSets.h"
#include "core/YScopedLock.h"
#include "data/YGlobals.h"
#include "dsp/YPitchDetector.h"
#include "dsp/YPitchQuantizer.h"
#include "modulation/YModulatorDetector.h"
#include "modulation/YModulatorHost.h"
#include "params/YParameterSetup.h"

#include <algorithm>
#include <cmath>

namespace
{
// The help texts of the modulator's parameters, in the order of their first use.
const char* const HelpTexts[] = {
    // H1
    "<name>Frequency</name> defines the modulation speed.",
    // H2
    "<name>Side-chain input</name> makes the modulator analyze the side-chain input instead of the regular input.",
    // H3
    "<name>Phase</name> defines the offset from zero of the signal curve. By default it is 75%, because when you look at common oscillator shapes, such as a sine or triangle, at position 75% its value is minimal. Then when you look at the right side, the value is growing up to the 25%, where it becomes the maximum.",
    // H4
    "<name>Interval</name> defines the size of the interval from the oscillator shape in addition to <control>Phase</control>. As a result, phase defines where you start on the shape and interval specifies size of the window on the shape. Default value is 50% as for example sine grows from minimum to maximum in 50% of the period.",
    // H5
    "<name>LFO modulation</name> defines the amount of LFO modulation to be applied in addition to the follower. With 0% the modulator uses only the follower; with 100% the modulator does the same job as if the modulator were in <value>Normal</value> mode. To set the LFO parameters switch to normal mode temporarily.",
    // H6
    "<name>Level min</name> defines the minimum input level that is transformed into a modulator value of 0%. For example if you set the minimum / maximum levels to -50dB ... -20dB, then an input level of -50dB or lower results in a value of 0% and an input level at -20dB or above results in 100%.",
    // H7
    "<name>Level max</name> defines the maximum input level that is transformed into a modulator value of 100%. For example if you set the minimum / maximum levels to -50dB ... -20dB, then an input level of -50dB or lower results in a value of 0% and an input level at -20dB or above results in 100%.",
    // H8
    "<name>Delay</name> defines how much the follower output should be delayed. It is a powerful way to keep attacks intact for example.",
    // H9
    "<name>Maximize</name> enables threshold-based maximization. Normally the input signal is used to drive the level follower. In this mode however each input sample is treated as 0 or 1, depending on whether it is below or above the threshold. As a result you can get very fast and sharp transitions.",
    // H10
    "<name>Minimum</name> defines the high-pass filter cut-off frequency. The band-pass is disabled if both the minimum and maximum frequencies are set to their limits, thus from 20Hz to 20kHz.",
    // H11
    "<name>Maximum</name> defines the low-pass filter cut-off frequency. The band-pass is disabled if both the minimum and maximum frequencies are set to their limits, thus from 20Hz to 20kHz.",
    // H12
    "<name>Q</name> defines the bandwidth for the high-pass and low-pass filters.",
    // H13
    "<name>Pitch modulation</name> lets you employ the pitch detector (configurable from the <reference>Pitch tab</reference>) in the detector. This may sound odd at first, but thinking of the input signal, you may measure its level, but you can also measure other properties, such as its pitch, and use them in exactly the same way. While an input level is usually understood as a value in decibels, pitch is a frequency in Hz, so the plugin smartly transforms the frequency to mimic the level axis. When you look at the detector graph afterwards, you can hardly tell the exact pitch in Hz, but that's not really relevant or necessary.<p>What is this for? Let's show it with an example. Let's say you have an instrument, say a bass, which is playing legato, and you want some kind of effect at the beginning of the note (in case of <reference>Follower</reference> mode) or you just want to restart some kind of filter at the beginning of each note (in case of <reference>Envelope</reference> mode). But since the performance is legato, meaning there are no gaps in between the notes, the level graph is just a steady horizontal line, which is pretty much useless for us. The pitch modulation lets you replace this horizontal line with something much more useful - the pitch. While the level isn't changing much at all, the pitch is changing. The plugin then takes the actual pitch as the input signal, so you can let the plugin follow it in some way, start envelopes when a certain pitch is exceeded, or using <reference>Transformation</reference> you can even let the plugin restart an envelope every time the pitch changes. By setting the pitch modulation half-way you can let the plugin react to both properties, the level and the pitch.",
    // H14
    "<name>Transient modulation</name> lets you detect transients and blend that detection with the control signal. This way you may let the modulator be controlled not by level (alone or in combination with pitch for example), but also by transients detected in either of these properties - level or pitch.",
    // H15
    "<name>LFO modulation</name> defines the amount of LFO modulation applied in addition to the envelope. With 0% the modulator uses only the envelope; with 100% the modulator does the same job as if the modulator were in <value>Normal</value> mode. To set the LFO parameters switch to normal mode temporarily.",
    // H16
    "<name>Trigger</name> button servers for manual triggering. It can be associated to other modulators as well for example, so it enables you to trigger the envelope pretty much any way.",
    // H17
    "<name>Threshold On</name> defines the note-on level. When the input level rises above it the envelope is started. Then it stays into the sustain stage until the level falls below <reference>Threshold Off</reference> and the release stage is initiated.",
    // H18
    "<name>Threshold Off</name> defines the note off level. When the input level rises above <reference>Threshold On</reference>, the envelope is started. Then it stays into the sustain stage until the level falls below this threshold off and the release stage is initiated.",
    // H19
    "<name>RMS length</name> defines the window length used for smoothing the input. In most cases the input waveform contains lots of separate peaks and short transients. All of them would generate note-on events and the spaces between them would similarly cause note-offs. RMS is used to smooth the input. The longer the window, the longer interval it takes and the longer delay it exhibits. If it is too short, unpredictable behaviour can be expected.",
    // H20
    "<name>Minimum</name> defines the high-pass filter cut-off frequency. The bandpass is disabled if both frequencies are set to their limits, thus from 20Hz to 20kHz.",
    // H21
    "<name>Maximum</name> defines the low-pass filter cut-off frequency.The bandpass is disabled if both frequencies are set to their limits, thus from 20Hz to 20kHz.",
    // H22
    "<name>LFO modulation</name> defines the amount of LFO modulation applied in addition to the random generator. With 0% the modulator uses only the randomizer; with 100% the modulator does the same job as if the modulator were in <value>Normal</value> mode. To set the LFO parameters switch to normal mode temporarily.",
    // H23
    "<name>Speed</name> defines the speed of the random changes proportional to the current tempo. 0% means that the speed is the same as your song's tempo.",
    // H24
    "<name>Smoothness</name> defines the amount of smoothing of the randomizer curve in order to minimize abrupt edges.",
    // H25
    "<name>LFO modulation</name> defines the amount of LFO modulation applied in addition to the pitch detector. With 0% the modulator uses only the pitch detector; with 100% the modulator does the same job as if the modulator were in <value>Normal</value> mode. To set the LFO parameters switch to normal mode temporarily.",
    // H26
    "<name>Octaves</name> shifts the detected pitch by the specified number of octaves.",
    // H27
    "<name>Semitones</name> shifts the detected pitch by the specified number of semitones.",
    // H28
    "<name>Cents</name> shifts the detected pitch by the specified number of cents of a semitone. The actual pitch change is the sum of these 3 control values.",
    // H29
    "<name>Min frequency</name> defines the frequency, which will cause the modulated parameters to have their minimum values. This basically manipulates the range of the parameters, but it is based on the frequency rather than on parameter values.",
    // H30
    "<name>Max frequency</name> defines the frequency, which will cause the modulated parameters to have their maximum values. This basically manipulates the range of the parameters, but it is based on the frequency rather than on parameter values.",
    // H31
    "<name>Min frequency</name> defines the minimum recognizable frequency. Any frequency below this value will be considered an error and ignored. For example the fundamental frequency of female vocals rarely goes below 100 Hz, so it may be useful to set this value to this limit to ensure that the detector won't pick up hum or vocal tract noises.",
    // H32
    "<name>Max frequency</name> defines the maximum recognizable frequency. Any frequency above this value will be considered an error and ignored. For example the fundamental frequency of any vocal rarely goes above 1000 Hz, so it may be useful to set this value to this limit to ensure the detector won't pick harmonics as fundamental. <p>The pitch detector uses a smart search for fundamentals and avoids harmonics. However if you set this value higher than 2200Hz, it's technically impossible to avoid picking harmonics, so this smart search is disabled. This may be useful for scientific audio analysis, but is not desired for common audio processing.",
    // H33
    "<name>Pitch detection mode</name> controls the way the pitch is detected. By default the <value>Robust</value> algorithm is used, which takes into account both spectrum and time properties of the audio signal. In most signals the fundamental frequency is related to the loudest harmonics as well, so normally the engine analyses these relations to find the most probable fundamental. However in some instruments such as bells, there may be lots of inharmonic content available and not so many harmonics, which may confuse the engine. In that case try some of the other modes to see which works the best.",
    // H34
    "<name>Stabilization</name> specifies how quickly can the pitch make bigger changes. This can be useful for more complicated material, such as voice, which often contains short pieces of inharmonic material, which would normally make the detector jump too quickly.",
    // H35
    "<name>Speed</name> specifies how quickly the pitch can change. By lowering this value the pitch won't be able to change so quickly, which can improve audio quality when modulating parameters, which are not handling abrupt changes well. It can also be used creatively.",
    // H36
    "<name>Threshold</name> controls the minimum input level for the pitch to change. This is provided to minimize artifacts caused by the beginning and ending sections of vocals for example, where the pitch usually fluctuates a lot. It also makes the detector ignore noise in-between actual performances.",
    // H37
    "<name>Accuracy</name> defines how quickly and accurately the detector will work at the expense of higher CPU usage.",
    // H38
    "<name>FFT size</name> defines the resolution of the pitch detector (for 44/48kHz sampling rates, automatically converted when needed). The higher it is, the more accurate the pitch will be, but its response will also be slower.",
    // H39
    "<name>Speed</name> defines how quickly the plugin adjusts, when a note has been changed. Higher speed makes the results immediately in tune, but can cause less natural results.",
    // H40
    "<name>Depth</name> defines how accurate the output should be. With 100% depth the output of the detector shall be exactly in tune. With a lower depth the plugin tolerates more deviation.",
};

// The texts are ASCII constants of the program: every instance shares them.
YString Help(int32_t number)
{
    // Numbers start at 1 to match the H labels in the table, so Help(1) reads entry 0. The number
    // indexes the table directly and must stay within 1 to 40; a text inserted in the middle
    // shifts every later number used in the set-up calls.
    return YString::Literal(HelpTexts[number - 1]);
}

// The help text of the detector parameters that the dynamics module shares.
YString DetectorHelp(const char* key)
{
    // The follower and the envelope's detector look up the same keys for attack, release and hold,
    // so both show the same wording.
    return YGlobals::Get().GetText(YString::Literal(key));
}

// A numeric parameter of the modulator: range, default and value, then its names. The
// key "~" keeps it out of the generic parameter store: the modulator stores it.
void SetupNumber(YNumericParameter& parameter, const char* name, const YString& help, double min, double max,
                 double defaultValue)
{
    YValueParameter& value = parameter.GetValue();
    // The range goes in first, so that the default and the value are set against the limits they
    // belong to. The current value is overwritten too: running the set-up again discards an edited
    // setting.
    value.SetRange(min, max);
    value.SetDefault(defaultValue);
    value.SetValue(defaultValue);
    SetupNumericParameter(parameter, nullptr, YString::FromUtf8(name), YString::Literal("~"), help);
}

// The same for parameters whose range comes from their construction.
void SetupNumber(YNumericParameter& parameter, const char* name, const YString& help, double defaultValue)
{
    // Reads the range already held by the value and passes it back unchanged. The parameter
    // therefore has to be constructed with its final limits, as the pitch frequencies are in the
    // PitchSettings constructor.
    const YValueParameter& value = parameter.GetValue();
    SetupNumber(parameter, name, help, value.GetMin(), value.GetMax(), defaultValue);
}

// The caption is a second, shorter name beside the full one: "Bandpass min" keeps that name and
// gets "Min" as its alternative.
void SetCaption(YParameter& parameter, const char* caption)
{
    parameter.SetAlternativeDisplayName(YString::FromUtf8(caption));
}

void SetupSwitch(YSwitchParameter& parameter, const char* name, const YString& help, int32_t option)
{
    SetupSwitchParameter(parameter, nullptr, YString::FromUtf8(name), YString::Literal("~"), help, false, option,
                         false);
}

// Unlike SetupNumber, only the range is written to the value directly; the default goes through
// the set-up call that follows.
void SetupInt(YIntParameter& parameter, const char* name, const YString& help, int32_t min, int32_t max,
              int32_t defaultValue)
{
    parameter.GetValue().SetRange(min, max);
    SetupIntParameter(parameter, nullptr, YString::FromUtf8(name), YString::Literal("~"), help, defaultValue);
}

// One table of mode names serves all modulators. The list value in PitchSettings is given its
// address, so the table sits at file scope and not in a temporary.
YListValue::ItemTable DetectionModeItems = YKeywordSets::PitchDetectionMode().GetNames();
}

// Frequencies are held as log10 of Hz: 20 Hz is about 1.301, 50 Hz about 1.699, 1000 Hz exactly 3
// and 20000 Hz about 4.301. The limits given here are the ones SetupPitchParameters later reads
// back, and a modulator without audio input never runs that set-up, so it keeps these starting
// values.
YLFO::PitchSettings::PitchSettings()
    : MinFrequency(std::log10(20.0), std::log10(20.0), std::log10(20000.0)),
      MaxFrequency(std::log10(20000.0), std::log10(20.0), std::log10(20000.0)),
      MinRecognized(std::log10(50.0), std::log10(20.0), std::log10(20000.0)),
      MaxRecognized(3.0, std::log10(20.0), std::log10(20000.0))
{
    DetectionMode.GetValue().SetItems(&DetectionModeItems, 3);
}

// The owner has to be stored before the body runs, because CreateParameters asks it for the input
// bus count to decide which groups to set up. With a null owner the count is 0 and the
// audio-driven groups are left as constructed.
YLFO::YLFO(YModulatorHost* owner, int32_t number) : YParameterTargetList(owner), plugin(owner), index(number)
{
    CreateParameters();
    BindShapeGroup();
    // These subscriptions belong in the constructor, which runs once; placed in CreateParameters,
    // which can run repeatedly, a plain Subscribe would be repeated with it. The enabled switch is
    // subscribed there and uses SubscribeUnique for that reason.
    FollowerPart.Attack.ValueChanged.Subscribe(this, &YLFO::OnFollowerTimeChanged);
    FollowerPart.Release.ValueChanged.Subscribe(this, &YLFO::OnFollowerTimeChanged);
    FollowerPart.Hold.ValueChanged.Subscribe(this, &YLFO::OnFollowerTimeChanged);
    FollowerPart.RMSLength.ValueChanged.Subscribe(this, &YLFO::OnFollowerTimeChanged);
    FollowerPart.Delay.ValueChanged.Subscribe(this, &YLFO::OnFollowerTimeChanged);
    // The envelope's detector has its own handler and flag, so changing its times does not mark
    // the follower's settings as changed, and the other way round.
    EnvelopePart.DetectorAttack.ValueChanged.Subscribe(this, &YLFO::OnEnvelopeTimeChanged);
    EnvelopePart.DetectorRelease.ValueChanged.Subscribe(this, &YLFO::OnEnvelopeTimeChanged);
    EnvelopePart.DetectorHold.ValueChanged.Subscribe(this, &YLFO::OnEnvelopeTimeChanged);
    EnvelopePart.RMSLength.ValueChanged.Subscribe(this, &YLFO::OnEnvelopeTimeChanged);
    // The envelope generator's parameters: with the tremolo settings, without reserved
    // places, listed first; the modulator registers them itself (not the plug-in's list).
    YADSRParameterGroup& adsr = EnvelopePart.Parameters;
    adsr.Options = YADSRParameterGroup::TremoloOption;
    adsr.ListedFirst = 1;
    // Bound once here. CreateParameters does not set up this group itself, so code that changes
    // the envelope generator's defaults has to look at the binding, not at the set-up methods
    // below.
    BindADSRParameterGroup(adsr, nullptr, &EnvelopePart.Generator, YString(), false, nullptr);
}

YLFO::~YLFO() = default;

// Stops at the first enabled target; an empty list gives false. A target counts by its own enabled
// state alone, whether or not it currently has a parameter.
bool YLFO::HasEnabledTarget() const
{
    for (int32_t i = 0; i < GetTargetCount(); ++i)
        if (GetTarget(i).IsEnabled())
            return true;
    return false;
}

// Decides in CreateParameters whether the follower, audio envelope and pitch parameters are set up
// at all.
bool YLFO::HasAudioInput() const
{
    return GetInputConfiguration() != 0;
}

// The host's bus count is limited to 0 to 2: a host reporting 3 gives 2, a negative count gives 0,
// and so does a missing owner.
int32_t YLFO::GetInputConfiguration() const
{
    return plugin ? std::clamp(plugin->GetModulatorInputBusCount(), 0, 2) : 0;
}

// Passed on from the host as it is, without the limiting done for the input buses; 0 without an
// owner.
int32_t YLFO::GetFeedbackChannelCount() const
{
    return plugin ? plugin->GetFeedbackChannelCount() : 0;
}

bool YLFO::HasArpeggiator() const
{
    return plugin && plugin->GetArpeggiator();
}

void YLFO::Trigger()
{
    // With retriggering off the call changes nothing and the curve runs on from where it is. With
    // it on, the accumulator jumps to the set phase, not to zero.
    if (YMIDIRetrigger::Enabled)
        PhaseAccumulator = Phase;
}

void YLFO::OnEnabledSwitched(YParameterEventArgs& /*args*/)
{
    // The host updates its view of the active modulators before any target values are saved or
    // restored. Without an owner the targets are still handled.
    if (plugin)
        plugin->UpdateModulatorsActive();
    OnEnabledChanged();
}

void YLFO::OnEnabledChanged()
{
    // Acts only on a real transition, by comparing the switch with the state last applied. Say a
    // target stands at 0.3 when the modulator is switched on and is then modulated to 0.8: a
    // second "on" event must not save 0.8 over the 0.3 that switching off is to bring back.
    const bool on = IsEnabled();
    if (on == AppliedEnabled)
        return;
    // Recorded before the restore option is checked, so the state follows the switch even while
    // the option is off and the next event is still compared with the right one.
    AppliedEnabled = on;
    if (!RestoreWhenDisabled)
        return;
    // Under the list lock: no slice writes the targets meanwhile.
    YScopedLock list(GetListLock());
    // Switching on saves a value for every target in the list, disabled ones included. Switching
    // off writes back only to targets that are enabled at that moment.
    for (int32_t i = 0; i < GetTargetCount(); ++i)
    {
        YParameterTarget& target = GetTarget(i);
        YParameterBase* parameter = target.GetTargetParameter();
        // A target without a parameter saves 0 and is skipped on the way back. A negative backup
        // means there is nothing to restore. The change is notified only if SetNormalized reports
        // one, so a parameter that already stands at its saved value causes no notification.
        if (on)
            target.ValueBackup = parameter ? parameter->GetNormalized() : 0.0;
        else if (parameter && target.IsEnabled() && target.ValueBackup >= 0 &&
                 parameter->SetNormalized(target.ValueBackup))
            parameter->NotifyChanged(target.ValueBackup);
    }
}

void YLFO::OnFollowerTimeChanged(YParameterEventArgs& /*args*/)
{
    // Only raises a flag, so several time parameters edited in a row leave a single pending change
    // and no work is done inside the event.
    FollowerSettingsChanged = true;
}

void YLFO::OnEnvelopeTimeChanged(YParameterEventArgs& /*args*/)
{
    EnvelopeSettingsChanged = true;
}

// Puts the modulator back to its default state, both on construction and whenever it is run again.
// The targets go first, then the settings common to all modulators, then the groups that depend on
// audio input, and last the change flags and the detector. Settings held in plain fields are
// assigned here and in the methods called from here, so a new field needs its default in one of
// them or it keeps its old value on a second run.
void YLFO::CreateParameters()
{
    {
        // The lock covers only the clearing and is released at the end of this scope. Emptying the
        // list before the enabled switch is reset also means that a switch-off seen during the
        // set-up finds no targets to write old values into.
        YScopedLock list(GetListLock());
        ClearTargets();
    }
    SetupSwitch(EnabledSwitch, "Enabled", YString(), 0);
    // Set directly to off, so the next switch-on counts as a transition and takes fresh backups.
    AppliedEnabled = false;
    // Every call of the set-up passes here: one subscription however often it runs.
    EnabledSwitch.ValueChanged.SubscribeUnique(this, &YLFO::OnEnabledSwitched);
    Generator.Assignable = false;
    RestoreWhenDisabled = false;
    PhaseSyncGroup = 0;
    SetupNumber(Frequency, "Frequency", Help(1), 0.001, 100, 1.0);
    PhaseAccumulator = 1.0;
    FollowerOutput = 0;
    EnvelopeOutput = 0;
    SetupSwitch(SideChain, "Side-chain", Help(2), 1);
    FeedbackChannel = 0;
    SetupSwitch(MIDIResetParameter, "MIDI reset parameter", YString(), 0);
    // Done after the set-up call, so that no flag value given there can replace it.
    MIDIResetParameter.SetFlag(Public, false);
    PreviousMIDIResetState = false;
    ArpReset = false;
    Mode = Normal;
    TransientMode = 0;
    // Without audio input these parameters get no name, range or default from here. That includes
    // the pitch and transient modulation amounts, which are members of the modulator itself but
    // are set up with the follower.
    if (HasAudioInput())
        SetupFollowerParameters();
    SetupNumber(EnvelopePart.LFOModulation, "LFO modulation", Help(15), 0, 1, 0);
    // Starting value for a modulator without audio input. SetupAudioEnvelopeParameters changes it
    // to 1, so this assignment has to come before that call.
    EnvelopePart.Source = 0;
    EnvelopePart.ActionOn = StartSingle;
    EnvelopePart.ActionOff = StopSingle;
    SetupSwitch(EnvelopePart.Trigger, "Trigger", Help(16), 0);
    if (HasAudioInput())
        SetupAudioEnvelopeParameters();
    EnvelopePart.Project = false;
    // The default window starts at 0.75 and spans 0.5 of a period, ending at 1.25, which is 0.25
    // of the next one. On a sine that is the rise from its minimum to its maximum. The interval
    // may reach 2, so a window can cover two full periods. The follower and the randomizer use the
    // same pair of defaults.
    SetupNumber(EnvelopePart.Phase, "Phase", Help(3), 0, 1, 0.75);
    // Minus zero compares equal to 0 and differs only in its sign bit, so writing plain 0 here
    // would change the stored number without any comparison showing it.
    EnvelopePart.Phase.GetValue().SetReference(-0.0);
    SetupNumber(EnvelopePart.IntervalSize, "Interval size", Help(4), 0, 2, 0.5);
    EnvelopePart.IntervalSize.GetValue().SetReference(-0.0);
    SetupRandomizerParameters();
    if (HasAudioInput())
        SetupPitchParameters();
    // Cleared after all the set-up calls, so a change event raised by one of them does not remain
    // as a pending edit.
    FollowerSettingsChanged = false;
    EnvelopeSettingsChanged = false;
    // The detector unit's own settings too: a state without this modulator keeps nothing
    // of the one before.
    if (detector)
    {
        // The detector is guarded by the processing lock, not by the list lock used for the
        // targets. It is held for the reset only, and a modulator that has no detector yet skips
        // the step.
        YScopedLock processing(GetProcessingLock());
        detector->ResetSettings();
    }
}

// Called only with audio input. The parameters take their defaults through SetupNumber, while the
// modes and switches kept as plain fields are assigned between them.
void YLFO::SetupFollowerParameters()
{
    FollowerSettings& f = FollowerPart;
    SetupNumber(f.LFOModulation, "LFO modulation", Help(5), 0, 1, 0);
    f.Maximize = false;
    f.FollowerMode = 2;
    // With these defaults an input at -50 dB or below gives 0% and one at 0 dB gives 100%. Nothing
    // here keeps the minimum below the maximum: the two have the same range of -120 to 0 and are
    // set independently.
    SetupNumber(f.LevelMin, "Level min", Help(6), -120, 0, -50);
    SetupNumber(f.LevelMax, "Level max", Help(7), -120, 0, 0);
    f.LevelMax.GetValue().SetReference(1);
    SetupNumber(f.Attack, "Attack", DetectorHelp("D_Attack"), 0, 1, 0.01);
    SetupNumber(f.Release, "Release", DetectorHelp("D_Release"), 0, 10, 0.1);
    f.ReleaseTimeMode = 0;
    SetupNumber(f.Hold, "Hold", DetectorHelp("D_PeakHold"), 0, 10, 0);
    SetupNumber(f.RMSLength, "RMS length", DetectorHelp("D_RMSLength"), 0, 1, 0.01);
    SetupNumber(f.Delay, "Delay", Help(8), 0, 10, 0);
    f.Delay.SetFlag(Immediate, true);
    f.Project = false;
    SetupNumber(f.Phase, "Phase", Help(3), 0, 1, 0.75);
    f.Phase.GetValue().SetReference(-0.0);
    SetupNumber(f.IntervalSize, "Interval size", Help(4), 0, 2, 0.5);
    f.IntervalSize.GetValue().SetReference(-0.0);
    SetupNumber(f.Threshold, "Threshold", Help(9), 0, 1, 0.025);
    // Both cut-offs start at their limits, 20 and 20000, the setting for which the help texts
    // describe the band-pass as disabled. This overload takes the range from the parameter's
    // construction.
    SetupNumber(f.BandpassMin, "Bandpass min", Help(10), 20);
    SetCaption(f.BandpassMin, "Min");
    SetupNumber(f.BandpassMax, "Bandpass max", Help(11), 20000);
    SetCaption(f.BandpassMax, "Max");
    f.BandpassMax.GetValue().SetReference(1);
    // The default is 1 / sqrt(2), the Q at which a second-order low-pass or high-pass has its
    // flattest pass band, with no peak at the cut-off.
    SetupNumber(f.BandpassQ, "Bandpass Q", Help(12), 0.05, 10, 0.7071067811865476);
    SetCaption(f.BandpassQ, "Q");
    // At 0 neither pitch nor transients are blended in, so by default the level alone drives the
    // detection.
    SetupNumber(PitchModulation, "Pitch modulation", Help(13), 0, 1, 0);
    SetupNumber(TransientModulation, "Transient modulation", Help(14), 0, 1, 0);
}

void YLFO::SetupAudioEnvelopeParameters()
{
    EnvelopeSettings& e = EnvelopePart;
    // Replaces the 0 assigned in CreateParameters: with audio input available the envelope starts
    // with source 1.
    e.Source = 1;
    // The gap between the thresholds keeps a wavering level from retriggering. With the defaults a
    // level rising above -40 starts the envelope, a drop to -50 leaves it in sustain, and only a
    // fall below -60 starts the release.
    SetupNumber(e.ThresholdOn, "Threshold on", Help(17), -80, 0, -40);
    SetupNumber(e.ThresholdOff, "Threshold off", Help(18), -80, 0, -60);
    // The same kinds of times as in the follower but with separate defaults: release is 0.01
    // instead of 0.1, hold 0.02 instead of 0, and RMS length 0.02 instead of 0.01. A change to one
    // group does not carry over to the other.
    SetupNumber(e.DetectorAttack, "Detector Attack", DetectorHelp("D_Attack"), 0, 1, 0.01);
    SetCaption(e.DetectorAttack, "Attack");
    SetupNumber(e.DetectorRelease, "Detector Release", DetectorHelp("D_Release"), 0, 10, 0.01);
    SetCaption(e.DetectorRelease, "Release");
    e.ReleaseTimeMode = 0;
    SetupNumber(e.DetectorHold, "Detector Hold", DetectorHelp("D_PeakHold"), 0, 10, 0.02);
    SetupNumber(e.RMSLength, "RMS length", Help(19), 0, 1, 0.02);
    SetupNumber(e.BandpassMin, "Bandpass min", Help(20), 20);
    SetCaption(e.BandpassMin, "Min");
    SetupNumber(e.BandpassMax, "Bandpass max", Help(21), 20000);
    SetCaption(e.BandpassMax, "Max");
    e.BandpassMax.GetValue().SetReference(1);
    SetupNumber(e.BandpassQ, "Bandpass Q", Help(12), 0.05, 10, 0.7071067811865476);
    SetCaption(e.BandpassQ, "Q");
}

// Needs no audio input, so CreateParameters calls it for every modulator.
void YLFO::SetupRandomizerParameters()
{
    RandomizerSettings& r = RandomizerPart;
    SetupNumber(r.LFOModulation, "LFO modulation", Help(22), 0, 1, 0);
    SetupNumber(r.Speed, "Speed", Help(23), -10, 10, 0);
    // The default speed of 0 lies in the middle of -10 to 10: (0 + 10) / 20 = 0.5, the reference
    // given here.
    r.Speed.GetValue().SetReference(0.5);
    SetupNumber(r.Smoothness, "Smoothness", Help(24), 0, 1, 1);
    r.RandomType = 0;
    r.EachTargetDifferent = false;
    r.SyncToLFO = false;
    r.Project = false;
    SetupNumber(r.Phase, "Phase", Help(3), 0, 1, 0.75);
    r.Phase.GetValue().SetReference(-0.0);
    SetupNumber(r.IntervalSize, "Interval size", Help(4), 0, 2, 0.5);
    r.IntervalSize.GetValue().SetReference(-0.0);
    r.TrueRandom = false;
    // Running state rather than a setting; it is reset with the rest so that a second set-up does
    // not continue from an old step.
    r.LastStepIndex = 0;
}

void YLFO::SetupPitchParameters()
{
    PitchSettings& p = PitchPart;
    SetupNumber(p.LFOModulation, "LFO modulation", Help(25), 0, 1, 0);
    // The three shifts add up. One octave up, two semitones down and 50 cents up make 12 - 2 + 0.5
    // = 10.5 semitones.
    SetupInt(p.ShiftOctaves, "Shift octaves", Help(26), -10, 10, 0);
    p.ShiftOctaves.GetValue().SetFormat(YString::Literal("{+0}"));
    p.ShiftOctaves.GetValue().SetReference(0.5);
    SetupInt(p.ShiftSemitones, "Shift semitones", Help(27), -24, 24, 0);
    p.ShiftSemitones.GetValue().SetFormat(YString::Literal("{+0}"));
    p.ShiftSemitones.GetValue().SetReference(0.5);
    SetupNumber(p.ShiftCents, "Shift cents", Help(28), -100, 100, 0);
    p.ShiftCents.GetValue().SetFormat(YString::Literal("{+0.1}"));
    // Defaults for the four frequencies are passed as log10, in the unit of the ranges set at
    // construction. A plain 50 would lie far outside 1.301 to 4.301, while log10(50), about 1.699,
    // lies within it.
    SetupNumber(p.MinFrequency, "Min frequency", Help(29), std::log10(20.0));
    SetupNumber(p.MaxFrequency, "Max frequency", Help(30), std::log10(20000.0));
    p.MaxFrequency.GetValue().SetReference(1);
    SetupNumber(p.MinRecognized, "Min recognized frequency", Help(31), std::log10(50.0));
    SetCaption(p.MinRecognized, "Min recognized");
    // The default of 3.0 is 1000 Hz, below the upper limit of 20000 Hz, so unlike the maximum
    // frequency above it does not start at the end of its range.
    SetupNumber(p.MaxRecognized, "Max recognized frequency", Help(32), 3.0);
    SetCaption(p.MaxRecognized, "Max recognized");
    p.MaxRecognized.GetValue().SetReference(1);
    // The detection mode has a real key in place of "~", so it is not kept out of the generic
    // parameter store as the numeric parameters are. It is also the only parameter in this set-up
    // that is given a host identifier explicitly.
    SetupListParameter(p.DetectionMode, nullptr, YString::Literal("Pitch detection mode"),
                       YString::Literal("PitchDetectionMode"), Help(33), 0);
    p.DetectionMode.SetHostIdentifier(160500);
    SetupNumber(p.Stabilization, "Stabilization", Help(34), 0, 1, 0.01);
    SetupNumber(p.Speed, "Speed", Help(35), 0, 1, 0.75);
    SetupNumber(p.Threshold, "Threshold", Help(36), 0, 1, 0.1);
    SetupNumber(p.Accuracy, "Detection accuracy", Help(37), 0, 1, 0.8);
    SetupInt(p.FFTSize, "FFT size", Help(38), 8, 14, 12);
    // Auto-tune starts switched off; its speed and depth are still given defaults, so both hold
    // valid values when it is turned on.
    p.AutoTuneEnable = false;
    SetupNumber(p.AutoTuneSpeed, "Auto-tune speed", Help(39), 0, 1, 0.5);
    SetupNumber(p.AutoTuneDepth, "Auto-tune depth", Help(40), 0, 1, 0.5);
}
