// The modulator's entries in the plug-in's host parameter list: every parameter under
// "Modulators - Mod N" and its sub-groups, each stamped with the version in which it
// appeared (at least the modulator's own floor); and the binding of its shape group.
#include "modulation/YLFO.h"

#include "core/YTextConversions.h"
#include "modulation/YModulatorHost.h"

#include <algorithm>

namespace
{
// Builds one level of a group path and returns it as a new string, so the prefix can be reused for
// several sub-groups. The name is read as UTF-8.
YString Join(const YString& prefix, const char* name)
{
    YString joined;
    ConcatWithDash(joined, prefix, YString::FromUtf8(name));
    return joined;
}
}

// Works with or without a plugin: with none, the group is visible to the host and gets
// default-constructed generator features. The name prefix passed here is empty; RegisterParameters
// fills it in later.
void YLFO::BindShapeGroup()
{
    // Without the generator and post-processor parameters; envelope points, scale,
    // offset and shape harmonics are not offered to the host.
    ShapeGroup.VersionMark = std::max(versionMark, 5);
    ShapeGroup.HostVisible = !plugin || plugin->GeneratorFeatures.ShapeParametersOffered;
    // Clears just these three bits and leaves the other options as they were. The cast brings the
    // int that ~ yields back to the width of a byte.
    ShapeGroup.Options &= uint8_t(~(YShapeParameterGroup::GeneratorOption | YShapeParameterGroup::PointHostOption |
                                    YShapeParameterGroup::PostProcessingHostOption));
    // RegisterParameters lists the group: it joins no owner's group list.
    ShapeGroup.Bind(nullptr, &Generator, YString(), false, plugin ? plugin->GeneratorFeatures : YGeneratorFeatures());
}

// Hands the parameters to the owner one by one, in the order written here. Which ones are offered
// depends on GetRangeRows and HasAudioInput, so two modulators can register different sets.
void YLFO::RegisterParameters()
{
    // Without a plugin there is no list to add to, and the reference taken below would be invalid.
    if (!plugin)
        return;
    YModulatorHost& owner = *plugin;
    const int32_t floor = versionMark;
    YString modulator = Join(YString::Literal("Modulators"), "Mod ");
    // The index counts from zero but the shown number from one: index 0 gives "Mod 1". The number
    // must be appended before the sub-group prefixes are built, since each of them copies this
    // string.
    modulator.Append(YString::FromInt(index + 1));
    const YString follower = Join(modulator, "Follower");
    const YString envelope = Join(modulator, "Envelope");
    const YString randomizer = Join(modulator, "Randomizer");
    const YString pitch = Join(modulator, "Pitch");
    // Added with the larger of the parameter's mark and max(floor, n).
    auto add = [&](YParameterBase& parameter, const YString& prefix, int32_t n) {
        // With a floor of 50, a parameter marked 5 is registered with 50, while one marked 150000
        // keeps 150000.
        owner.AddGroupedParameter(parameter, prefix, std::max(floor, n), -1, true);
    };
    // Added with exactly that mark.
    auto addExactly = [&](YParameterBase& parameter, const YString& prefix, int32_t mark) {
        // No maximum is taken here, so callers must apply the floor themselves.
        parameter.SetHostIdentifier(mark);
        owner.AddParameter(parameter, prefix);
    };

    addExactly(EnabledSwitch, modulator, floor);
    // A null result means there are no range rows to add. With a floor of 1, the first row gets
    // marks 1, 3 and 1, and each later row gets 71 for all three; a floor above 71 replaces them
    // all.
    if (RangeRows* rows = GetRangeRows())
        for (int32_t n = 0; n < RangeRowCount; ++n)
            for (int32_t k = 0; k < 3; ++k)
                addExactly((*rows)[n][k], modulator, n > 0 ? std::max(floor, 71) : k == 1 ? std::max(floor, 3) : floor);
    add(Frequency, modulator, floor);
    // Marks belong to single parameters, not to the group, so they need not rise with the listing
    // order: this one has 110000, its neighbours 75.
    add(Sync.Enabled, modulator, 110000);
    add(Sync.Length, modulator, 75);
    add(Sync.Type, modulator, 75);
    add(Sync.Phase, modulator, 75);
    // The count keeps exactly this mark and is listed first.
    owner.AddGroupedParameter(Sync.Count, modulator, 100200, 1, false);
    // Bypasses add because the last argument differs, so the mark is passed as written, without
    // the maximum against the floor.
    owner.AddGroupedParameter(MIDIResetParameter, modulator, 120000, -1, false);
    ShapeGroup.NamePrefix = Join(modulator, "Shape");
    // Worked out again from the current versionMark, so a change since BindShapeGroup is picked up
    // before the group registers.
    ShapeGroup.VersionMark = std::max(floor, 5);
    ShapeGroup.RegisterParameters(&owner);
    if (HasAudioInput())
    {
        FollowerSettings& f = FollowerPart;
        add(SideChain, modulator, 120000);
        add(f.LFOModulation, follower, 10);
        add(f.Attack, follower, 5);
        add(f.Release, follower, 5);
        add(f.Hold, follower, 62);
        add(f.RMSLength, follower, 62);
        add(f.Delay, follower, 100300);
        add(f.Phase, follower, 5);
        add(f.IntervalSize, follower, 5);
        add(f.Threshold, follower, 5);
        add(f.LevelMin, follower, 9);
        add(f.LevelMax, follower, 9);
        add(f.BandpassMin, follower, 6);
        add(f.BandpassMax, follower, 6);
        add(f.BandpassQ, follower, 6);
        add(PitchModulation, modulator, 90000);
        add(TransientModulation, modulator, 90000);
    }
    EnvelopeSettings& e = EnvelopePart;
    add(e.LFOModulation, envelope, 10);
    add(e.Trigger, envelope, 140000);
    // Only the detector settings depend on audio input; the phase and interval size after this
    // block are added either way.
    if (HasAudioInput())
    {
        add(e.ThresholdOn, envelope, 5);
        add(e.ThresholdOff, envelope, 5);
        add(e.DetectorAttack, envelope, 90000);
        add(e.DetectorRelease, envelope, 90000);
        add(e.DetectorHold, envelope, 90000);
        add(e.RMSLength, envelope, 5);
        add(e.BandpassMin, envelope, 90000);
        add(e.BandpassMax, envelope, 90000);
        add(e.BandpassQ, envelope, 90000);
    }
    add(e.Phase, envelope, 5);
    add(e.IntervalSize, envelope, 5);
    // The prefix has to be in place before the nested group registers its own parameters.
    e.Parameters.NamePrefix = envelope;
    e.Parameters.RegisterParameters(&owner);
    RandomizerSettings& r = RandomizerPart;
    add(r.LFOModulation, randomizer, 10);
    add(r.Speed, randomizer, 10);
    add(r.Smoothness, randomizer, 10);
    add(r.Phase, randomizer, 10);
    add(r.IntervalSize, randomizer, 10);
    // Everything below needs audio input. A parameter meant for all modulators must be added above
    // this return.
    if (!HasAudioInput())
        return;
    PitchSettings& p = PitchPart;
    add(p.LFOModulation, pitch, 50);
    add(p.ShiftOctaves, pitch, 50);
    add(p.ShiftSemitones, pitch, 50);
    add(p.ShiftCents, pitch, 50);
    add(p.MinFrequency, pitch, 50);
    add(p.MaxFrequency, pitch, 50);
    add(p.MinRecognized, pitch, 54);
    add(p.MaxRecognized, pitch, 54);
    owner.AddGroupedParameter(p.DetectionMode, pitch, 160500, -1, false);
    add(p.Stabilization, pitch, 55);
    add(p.Speed, pitch, 74);
    add(p.Threshold, pitch, 51);
    add(p.Accuracy, pitch, 51);
    add(p.FFTSize, pitch, 150000);
    add(p.AutoTuneSpeed, pitch, 50);
    add(p.AutoTuneDepth, pitch, 50);
}
