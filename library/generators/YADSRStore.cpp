// The settings of the ADSR envelope generator in a data tree.
#include "generators/YADSR.h"

#include "core/YKeywordSets.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YStoreValues.h"
#include "generators/YSignalGenerator.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// The same statements save and load: each call gets the current value and the default, and its
// result is written back. CustomShape must come before the branch, because its value decides which
// keys take part.
void YADSR::Store(YStoreContext& context)
{
    // A default-constructed object supplies the defaults, so they follow the initial values of the
    // settings type.
    const YADSRSettings d;
    YADSRSettings& s = Edited;
    s.Attack = YStoreDouble(context, "Attack", s.Attack, d.Attack);
    s.Release = YStoreDouble(context, "Release", s.Release, d.Release);
    CustomShape = YStoreBool(context, "CustomShape", CustomShape, false);
    ImmediateRelease = YStoreBool(context, "ImmediateRelease", ImmediateRelease, true);
    // On a load this already tests the stored flag. With a custom shape the stage settings of the
    // other branch are neither written nor read, so a load leaves them as they were.
    if (CustomShape)
    {
        context.StoreNested(YString::Literal("EnvelopeAttack"),
                            [&](YStoreContext& nested) { attackEnvelope.Store(nested, true); });
        context.StoreNested(YString::Literal("EnvelopeRelease"),
                            [&](YStoreContext& nested) { releaseEnvelope.Store(nested, true); });
    }
    else
    {
        s.Delay = YStoreDouble(context, "Delay", s.Delay, d.Delay);
        s.Hold = YStoreDouble(context, "Hold", s.Hold, d.Hold);
        s.HoldLevel = YStoreDouble(context, "HoldLevel", s.HoldLevel, d.HoldLevel);
        s.Decay = YStoreDouble(context, "Decay", s.Decay, d.Decay);
        s.AttackShape = YStoreDouble(context, "AttackShape", s.AttackShape, d.AttackShape);
        s.DecayShape = YStoreDouble(context, "DecayShape", s.DecayShape, d.DecayShape);
        s.ReleaseShape = YStoreDouble(context, "ReleaseShape", s.ReleaseShape, d.ReleaseShape);
        s.Sustain = YStoreDouble(context, "Sustain", s.Sustain, d.Sustain);
        s.Smoothing = YStoreDouble(context, "Smoothing", s.Smoothing, d.Smoothing);
        // Only a load may discard the custom envelopes; a save must leave them alone.
        if (context.IsLoading())
            ResetCustomEnvelopes();
    }
    s.Tremolo = YStoreDouble(context, "Tremolo", s.Tremolo, d.Tremolo);
    s.TremoloRate = YStoreDouble(context, "TremoloRate", s.TremoloRate, d.TremoloRate);
    s.TremoloFadeIn = YStoreDouble(context, "TremoloFadeIn", s.TremoloFadeIn, d.TremoloFadeIn);
    TremoloInDecayStage = YStoreBool(context, "TremoloInDecayStage", TremoloInDecayStage, false);
    TremoloInReleaseStage = YStoreBool(context, "TremoloInReleaseStage", TremoloInReleaseStage, false);
    TremoloRandomPhase = YStoreBool(context, "TremoloRandomPhase", TremoloRandomPhase, false);
    TremoloBySustain = YStoreBool(context, "TremoloBySustain", TremoloBySustain, false);
    TremoloSync = YStoreName(context, "TempoSync", TremoloSync, 0, 0, YKeywordSets::TempoSync());
    ADSRTempoSync = YStoreName(context, "ADSRTempoSync", ADSRTempoSync, 0, 0, YKeywordSets::ADSRTempoSync());
    context.StoreNested(YString::Literal("TremoloShape"), [&](YStoreContext& nested) { StoreTremoloShape(nested); });
    // Stored numbers may lie outside the ranges, so they are limited before Working takes them
    // over.
    if (context.IsLoading())
        s.Limit();
    Working = s;
    StoreCurrentPreset(Presets.GetCurrentPreset(), context);
    if (context.IsLoading())
    {
        // Listeners are told last, when the limited settings are in Working and RebuildCurve has
        // run.
        settingsLoaded = true;
        RebuildCurve();
        ReportSettingsEdited();
    }
}

void YADSR::ReportSettingsEdited()
{
    // One argument object is shared by all the events, and ImmediateReleaseEdited runs whether or
    // not that switch changed.
    YEventArgs args;
    for (YEvent<YEventArgs>& event : SettingEdited)
        event.ExecuteImmediately(args);
    ImmediateReleaseEdited.ExecuteImmediately(args);
}

bool YADSR::SaveAsPreset(YDataNode& presetNode, int32_t index, YControl* parent, bool quiet,
                         const YString& proposedName)
{
    // Store is passed as the writer, so a preset holds the same keys as the normal settings.
    return SaveStoredPreset(presetNode, index, parent, quiet, proposedName,
                            [&](YStoreContext& context) { Store(context); });
}

bool YADSR::LoadPreset(YDataNode& node, YControl* /*parent*/)
{
    // Flags of 0 leave Saving unset, so Store reads from the node, with its limiting, curve
    // rebuild and events.
    YStoreContext context{0, &node};
    Store(context);
    return true;
}

namespace
{
// The YBX bytes of what the generator saves.
std::vector<uint8_t> SavedBytes(YSignalGenerator& shape)
{
    // Two generators are compared through a scratch node, so whatever Store writes counts in the
    // comparison.
    YDataNode node(YString::Literal("TremoloShape"));
    YStoreContext context{YStoreContext::Saving, &node};
    shape.Store(context);
    YMemoryStream stream;
    node.WriteYBX(stream, false);
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetSize());
}
} // namespace

void YADSR::StoreTremoloShape(YStoreContext& context)
{
    // An existing generator is stored in place and stays, even when the loaded shape is the
    // default one.
    if (tremoloGenerator)
    {
        tremoloGenerator->Store(context);
        return;
    }
    // Without a generator the shape is the default one: saved as a default generator
    // saves it, and kept only when a load makes it another one.
    const auto standIn = std::make_unique<YSignalGenerator>();
    if (context.IsSaving())
    {
        standIn->Store(context);
        return;
    }
    // The load goes into a second object, because standIn must keep the default settings for the
    // comparison below.
    auto loaded = std::make_unique<YSignalGenerator>();
    loaded->Store(context);
    // Both the saved settings and the waveform must match the default. Then the new generator is
    // dropped and tremoloGenerator stays null.
    if (SavedBytes(*loaded) == SavedBytes(*standIn) &&
        std::equal(loaded->GetWaveform(), loaded->GetWaveform() + YSignalGenerator::Length, DefaultTremoloTable()))
        return;
    loaded->SetLock(lock);
    tremoloGenerator = std::move(loaded);
    // The table belongs to the generator, so the member must own it before the pointer is
    // published. The release order lets a reader that loads the pointer with acquire see the
    // finished waveform.
    tremoloTable.store(tremoloGenerator->GetWaveform(), std::memory_order_release);
}
