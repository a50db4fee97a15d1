// The settings store of the plug-in object: the section walk that saves and loads its
// settings tree, the global settings and processing options, and the host state entry.

#include "core/YDialogHook.h"
#include "core/YEntryGuard.h"
#include "core/YKeywordSet.h"
#include "core/YScopedLock.h"
#include "data/YStoreContext.h"
#include "generators/YArp.h"
#include "generators/YParamLockList.h"
#include "modulation/YLFO.h"
#include "params/YMultiParameter.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginInterface.h"
#include "window/YWindowInterface.h"
#include "window/YWorkArea.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The position is the mode number and the text is what StoreGlobal saves. Reordering changes what
// a number means, and a renamed mode no longer matches in settings already saved.
constexpr const char* ChannelModeNames[] = {"Left + Right",       "Left",
                                            "Right",              "Mono",
                                            "Stereo",             "Mono + Stereo",
                                            "Left + Right (neg)", "Left & zero Right",
                                            "Right & zero Left",  "Mono & zero Stereo",
                                            "Stereo & zero Mono", "Surround",
                                            "Ambisonics"};
constinit const YKeywordSet<13> ChannelModes(ChannelModeNames);
// Index of "Surround" above; the tests for this value or higher take in "Ambisonics" as well.
constexpr int32_t SurroundMode = 11;

// The key's text is copied: numbered keys are built in temporary buffers.
YHashedString Key(const char* text)
{
    return YHashedString(text);
}

YString Numbered(const char* prefix, int32_t index)
{
    YString name = YString::Literal(prefix);
    name += YString::FromInt(index);
    return name;
}

// One attribute in both directions: written when it differs from the default, an absent
// key loads the default.
void StoreBool(YStoreContext& context, const char* key, bool& field, bool defaultValue)
{
    YDataNode& node = *context.Node;
    if (context.IsSaving())
    {
        // A field at its default leaves no trace in the node, so changing a default also changes
        // what existing settings without the key load as.
        if (field != defaultValue)
            node.SetAttribute(Key(key), YVariant(field));
        return;
    }
    // GetAttribute takes no key: it reads the attribute that HasAttribute has just found, so no
    // other lookup may come between the two.
    field = node.HasAttribute(Key(key)) ? node.GetAttribute().ToBool() : defaultValue;
}

void StoreInt(YStoreContext& context, const char* key, int32_t& field, int32_t defaultValue)
{
    YDataNode& node = *context.Node;
    if (context.IsSaving())
    {
        if (field != defaultValue)
            node.SetAttribute(Key(key), YVariant(field));
        return;
    }
    field = node.HasAttribute(Key(key)) ? node.GetAttribute().ToInt() : defaultValue;
}

// An option bit stored as a bool.
void StoreOption(YStoreContext& context, YAudioPlugin& plugin, const char* key, YAudioPlugin::Option option,
                 bool defaultValue)
{
    // Works on a copy, because the option is a bit without an address of its own; only a load
    // writes the copy back.
    bool on = plugin.GetOption(option);
    StoreBool(context, key, on, defaultValue);
    if (context.IsLoading())
        plugin.SetOption(option, on);
}

// A switch parameter's value; a load writes the value directly, without notification.
void StoreSwitch(YStoreContext& context, YSwitchParameter& parameter, const char* key, bool defaultValue)
{
    bool on = parameter.IsOn();
    StoreBool(context, key, on, defaultValue);
    if (context.IsLoading())
        parameter.GetValueRef().Set(on);
}

// "Upsampling" and "UpsamplingOffline": the factor of the item, 1 when absent.
void StoreOversampling(YStoreContext& context, YListParameter& parameter, const char* key)
{
    // The factor is stored and not the item, so settings do not depend on the order of the list. A
    // stored factor that has no item moves up on loading: 20 becomes item 9, factor 32.
    int32_t factor = YAudioPlugin::FactorOfOversamplingItem(parameter.GetValue().GetIndex());
    StoreInt(context, key, factor, 1);
    if (context.IsLoading())
        parameter.GetValue().SetIndex(YAudioPlugin::OversamplingItemForFactor(factor));
}
} // namespace

int32_t YAudioPlugin::ChannelModeFromName(const YString& name)
{
    return ChannelModes.IndexOf(name);
}

YString YAudioPlugin::ChannelModeName(int32_t mode)
{
    return mode >= 0 && mode < 13 ? YString::Literal(ChannelModeNames[mode]) : YString();
}

bool YAudioPlugin::IsTreePreset(YStoreContext& context) const
{
    // The mark sits on the root of the tree, so the answer is the same for each node below it.
    // StoreNested changes it for the time of a child's store.
    return (context.Node->GetRoot()->GetFlags() & TreePreset) != 0;
}

// Multiparameters and modulators are walked twice. Their settings come first, because these decide
// which parameters exist; the parameter table is then rebuilt, and only after that are parameter
// values stored. The same walk serves saving and loading, so the order of the steps is the same in
// both.
void YAudioPlugin::Store(YStoreContext& context)
{
    const bool loading = context.IsLoading();
    const bool passive = (GetParameterOptions() & OptionPassive) != 0;
    // The key-form mark, then the plug-in's own parameters.
    StoreParameters(context);
    if (loading)
        ResetBeforeLoad(context);
    if (!passive)
    {
        // A save writes SettingsVersion; a load starts from 0, which stays when the key is absent.
        int32_t version = loading ? 0 : SettingsVersion;
        StoreInt(context, "Version", version, 0);
        if (loading)
            loadedSettingsVersion = version;
    }
    // Presets leave the global settings out, so loading one keeps the current channel mode,
    // oversampling and main controllers.
    if (!IsTreePreset(context))
        StoreGlobal(context);
    if (!passive)
    {
        RunGuarded("YAudioPlugin::StoreMultiParameters settings", [&] { StoreMultiParameterPass(context, false); });
        RunGuarded("YAudioPlugin::StoreLFO settings", [&] { StoreModulatorPass(context, false); });
        // Must stand between the two passes: the parameters named by the settings have to be in
        // the table before their values are stored.
        RebuildAfterSettingsPass(context);
        RunGuarded("YAudioPlugin::StoreMultiParameters parameters", [&] { StoreMultiParameterPass(context, true); });
        // Follows the parameter pass of the multiparameters, so that the dependencies are taken
        // from the expressions as loaded.
        RelinkTargetExpressions();
        RunGuarded("YAudioPlugin::StoreLFO parameters", [&] { StoreModulatorPass(context, true); });
        StoreControllers(context);
        if (YArp* arp = GetArpeggiator())
            RunGuarded("YAudioPlugin::StoreArp", [&] {
                context.StoreNested(YString::Literal("Arp"), [&](YStoreContext& nested) { arp->Store(nested, true); });
            });
        RunGuarded("YAudioPlugin::StoreParamLock", [&] { StoreParameterLocks(context); });
    }
    StoreProcessingOptions(context);
    if (loading)
    {
        // Set before Setup, so that it is already in force when the loaded values are applied.
        SetParameterFlag(ParametersWithoutInterpolation, true);
        Setup();
    }
}

void YAudioPlugin::ResetBeforeLoad(YStoreContext& context)
{
    for (int32_t k = 0; k < GetMultiParameterCount(); ++k)
    {
        YMultiParameter& multi = *GetMultiParameter(k);
        // The target list has its own lock, held for one multiparameter at a time while its
        // targets are cleared.
        YScopedLock lock(&multi.GetListLock());
        multi.ClearTargets();
    }
    for (YLFO* modulator : modulators)
        modulator->ClearTargets();
    // A preset leaves the MIDI controllers alone when doNotLoadFromPresets is set; the note
    // controllers below are reset in either case.
    if (!(IsTreePreset(context) && doNotLoadFromPresets))
        for (YMIDIController* c : controllers)
            c->Reset();
    for (YMIDINoteController* nc : noteControllers)
        nc->Reset();
}

void YAudioPlugin::RelinkTargetExpressions()
{
    // The loaded expressions alone say who depends on whom: references of the settings
    // before go.
    for (int32_t k = 0; k < GetMultiParameterCount(); ++k)
        GetMultiParameter(k)->ClearDependents();
    // A second loop, since registering can add references to other multiparameters; clearing in
    // the same loop would wipe those that earlier ones had just registered.
    for (int32_t k = 0; k < GetMultiParameterCount(); ++k)
    {
        YMultiParameter& multi = *GetMultiParameter(k);
        for (int32_t t = 0; t < multi.GetTargetCount(); ++t)
            if (YParameterTarget& target = multi.GetTarget(t); target.IsExpressionEnabled())
                target.RegisterDependencies(k, true);
    }
}

void YAudioPlugin::StoreUnderLock(YStoreContext& context)
{
    if (compactState)
        StoreCompact(context);
    else
        Store(context);
}

// Keeps just the value of each multiparameter, as one array of doubles in index order, in place of
// the full walk: 8 multiparameters take 64 bytes. Global settings and processing options are
// stored as in Store.
void YAudioPlugin::StoreCompact(YStoreContext& context)
{
    const YString valuesName = YString::Literal("MP");
    // Settings without this element were saved in the full form, so they are loaded by Store,
    // which ends in its own Setup.
    if (context.IsLoading() && !context.Node->FindSubItem(valuesName))
    {
        Store(context);
        return;
    }
    StoreBoolFlag(context);
    const bool preset = IsTreePreset(context);
    if (!preset)
        StoreGlobal(context);
    StoreProcessingOptions(context);
    const int32_t count = GetMultiParameterCount();
    std::vector<double> values(static_cast<size_t>(count));
    // Filled on loading too, so that entries the buffer does not reach hold the current values
    // when they are written back.
    for (int32_t k = 0; k < count; ++k)
        values[size_t(k)] = GetMultiParameter(k)->GetValue().GetValue().GetValue();
    YDataNode* element = context.Node->GetOrAddSubItem(valuesName);
    if (context.IsSaving())
    {
        element->SetValueBuffer(values.data(), int64_t(values.size() * sizeof(double)), true);
        return;
    }
    // Values beyond a short buffer keep the current ones.
    element->ReadValueBytes(values.data(), int64_t(values.size() * sizeof(double)), true, 1);
    for (int32_t k = 0; k < count; ++k)
    {
        YMultiParameter& multi = *GetMultiParameter(k);
        const double value = values[size_t(k)];
        // Non-finite values are skipped here because the clamp below would let a NaN through.
        if (!(preset ? multi.StorableInPresets : multi.Storable) || !std::isfinite(value))
            continue;
        multi.GetValue().SetNormalized(std::clamp(value, 0.0, 1.0));
    }
    SetParameterFlag(ParametersWithoutInterpolation, true);
    Setup();
}

// Called once for settings and once for parameters, on the same elements. The index is part of the
// element's name, so unused entries can be left out without shifting the others: "MultiParameter3"
// still loads into number 3.
void YAudioPlugin::StoreMultiParameterPass(YStoreContext& context, bool parameters)
{
    context.StoreNested(YString::Literal("MultiParameters"), [&](YStoreContext& list) {
        for (int32_t k = 0; k < GetMultiParameterCount(); ++k)
        {
            YMultiParameter& multi = *GetMultiParameter(k);
            const YString name = Numbered("MultiParameter", k);
            YDataNode* element = nullptr;
            if (list.IsSaving())
            {
                if (!multi.IsInUse())
                    continue;
                element = list.Node->GetOrAddSubItem(name);
            }
            else if (!(element = list.Node->FindSubItem(name)))
            {
                // An absent element means the multiparameter was not in use when saved, so it goes
                // back to its initial state and keeps nothing from before the load.
                multi.Reset();
                continue;
            }
            YStoreContext item = list.Nested(element);
            if (parameters)
                multi.StoreParameters(item);
            else
                multi.StoreSettings(item);
        }
    });
}

void YAudioPlugin::StoreModulatorPass(YStoreContext& context, bool parameters)
{
    context.StoreNested(YString::Literal("LFOs"), [&](YStoreContext& list) {
        for (int32_t k = 0; k < modulators.GetCount(); ++k)
        {
            YLFO& modulator = *modulators[k];
            const YString name = Numbered("LFO", k);
            YDataNode* element = nullptr;
            if (list.IsSaving())
            {
                // Modulators without an enabled target are left out of the save; on loading, the
                // absent element leads to the CreateParameters call below.
                if (!modulator.HasEnabledTarget())
                    continue;
                // Exposed parameters that no controller uses any more are not kept:
                // the settings then save them switched off.
                if (!parameters)
                    modulator.ReleaseExposedParameters();
                element = list.Node->GetOrAddSubItem(name);
            }
            else if (!(element = list.Node->FindSubItem(name)))
            {
                modulator.CreateParameters();
                continue;
            }
            YStoreContext item = list.Nested(element);
            if (parameters)
                modulator.StoreParameters(item);
            else
                modulator.StoreSettings(item);
        }
        // Belongs to the list as a whole, so it is stored beside the numbered elements, in both
        // passes.
        StoreBool(list, "Enabled", modulatorsEnabled, true);
    });
}

void YAudioPlugin::RebuildAfterSettingsPass(YStoreContext& context)
{
    if (context.IsSaving())
    {
        // Saving changes the table too: the modulators' settings pass may have released exposed
        // parameters, so the indexes are renewed before values are written.
        ReindexParameters();
        return;
    }
    OnLoadingSettings();
    YPluginEventArgs args;
    args.Sender = this;
    // ParametersChanging is sent only if UnregisterParameters reports true; ParametersChanged
    // follows on each load, once the new indexes are in place.
    if (UnregisterParameters())
        ParametersChanging.ExecuteImmediately(args);
    ReindexParameters();
    ParametersChanged.ExecuteImmediately(args);
}

void YAudioPlugin::StoreGlobal(YStoreContext& context)
{
    RunGuarded("YAudioPlugin::StoreGlobal", [&] {
        YDataNode& node = *context.Node;
        const bool loading = context.IsLoading();
        // The default depends on the role: without the key a root loads mode 0 and a sub-plug-in
        // mode 11. A save must use the same default, or the omitted key would load as another
        // mode.
        const int32_t defaultMode = IsSubPlugin() ? SurroundMode : 0;
        const YHashedString modeKey = Key("ChannelMode");
        if (!loading)
        {
            if (channelMode != defaultMode)
                node.SetAttribute(modeKey, YVariant(ChannelModeName(channelMode)));
        }
        else
            channelMode = node.HasAttribute(modeKey)
                              ? std::max(0, ChannelModeFromName(node.GetAttribute().ToText()))
                              : defaultMode;
        if (channelMode >= SurroundMode)
        {
            // Sized before the store, since collecting, storing and applying all go by its channel
            // count. A save fills it from the plug-in first; a load applies it afterwards.
            surroundSettings.Resize(std::min(GetMaxChannels(), int32_t(MaxSurroundChannels)));
            if (!loading)
                CollectSurroundSettings();
            surroundSettings.Store(context);
            if (loading)
                ApplySurroundSettings();
        }
        const YHashedString olderKey = Key("EnableSurroundProcessing");
        // When this older key is present it overrides the mode read above: non-zero gives 11, zero
        // gives 0.
        if (loading && node.HasAttribute(olderKey))
            channelMode = node.GetAttribute().ToInt() != 0 ? SurroundMode : 0;
        // A root with at most two channels cannot run surround and falls back to mode 0. Unlike
        // the fallback in ConfigureChannels, this one changes channelMode itself, and it applies
        // while saving too.
        if (!IsSubPlugin() && channelMode >= SurroundMode && GetMaxChannels() <= 2)
            channelMode = 0;

        // The host's bypass parameter belongs to the outermost plug-in: its state keeps it.
        if ((registrationOptions & RegisterBypass) || !IsSubPlugin())
            StoreBypass(context);
        if (registrationOptions & RegisterBypass)
            StoreOption(context, *this, "SmartBypass", OptionSmartBypass, true);
        YPluginSharedState& shared = GetSharedState();
        StoreInt(context, "MaxLFOBlockSizeOffline", shared.MaxLFOBlockSizeOffline, 2048);
        // Keeps a stored zero or negative block size from getting through; the smallest size is 1.
        if (loading)
            shared.MaxLFOBlockSizeOffline = std::max(1, shared.MaxLFOBlockSizeOffline);
        StoreOption(context, *this, "RandomizerCompensation", OptionRandomizerCompensation, true);
        if (registrationOptions & OfferAGC)
            StoreOption(context, *this, "AGC", OptionAGC, false);
        if (registrationOptions & OfferLimiter)
            StoreOption(context, *this, "Limiter", OptionLimiter, false);
        if (registrationOptions & OfferAuditionDifference)
            StoreOption(context, *this, "AuditionDifference", OptionAuditionDifference, false);
        StoreOption(context, *this, "EnableLatencyReporting", OptionEnableLatencyReporting, true);
        StoreOption(context, *this, "SleepOnSilence", OptionSleepOnSilence, true);
        StoreOversampling(context, oversamplingNormal, "Upsampling");
        StoreOversampling(context, oversamplingOffline, "UpsamplingOffline");
        StoreSwitch(context, hqOversampling, "HQUpsampling", true);
        // Loading writes the two list items directly, so the factor is derived here, after both
        // are in place, because offline it depends on the larger one.
        if (loading)
            UpdateOversamplingFactor();
        StoreMainControllers(context);
    });
}

void YAudioPlugin::StoreBypass(YStoreContext& context)
{
    bool on = bypass.IsOn();
    StoreBool(context, "Bypass", on, false);
    // Unlike StoreSwitch, a load announces the new bypass value, but only when Change reports a
    // difference.
    if (context.IsLoading() && bypass.GetValueRef().Change(on))
        bypass.PostValueChanged();
}

void YAudioPlugin::StoreMainControllers(YStoreContext& context)
{
    // Slots are numbered from 1 in the keys, so mainControllers[2] is stored as "MC3", and only
    // when it is not 11. The temporary key text lives until the call ends, which is enough because
    // Key copies it.
    constexpr int32_t defaults[16] = {1, 2, 11, 135, 135, 135, 135, 135, 135, 135, 135, 135, 135, 135, 135, 135};
    for (int32_t slot = 0; slot < 16; ++slot)
        StoreInt(context, Numbered("MC", slot + 1).ToUtf8().c_str(), mainControllers[slot], defaults[slot]);
    if (registrationOptions & RegisterMPE)
        for (int32_t slot = 0; slot < 16; ++slot)
            StoreBool(context, Numbered("MCmpe", slot + 1).ToUtf8().c_str(), mpeFlags[slot], false);
}

void YAudioPlugin::StoreProcessingOptions(YStoreContext& context)
{
    // Loading a preset leaves these two options as they are, while a save writes them even into a
    // preset.
    if (!(context.IsLoading() && IsTreePreset(context)))
    {
        YPluginSharedState& shared = GetSharedState();
        StoreInt(context, "MaxLFOBlockSize", shared.MaxLFOBlockSize, DefaultMaxLFOBlockSize);
        if (context.IsLoading())
            shared.MaxLFOBlockSize = std::max(1, shared.MaxLFOBlockSize);
        if (registrationOptions & OfferParallelization)
            StoreOption(context, *this, "Parallelization", OptionParallelization, false);
    }
    StoreBool(context, "SampleAccurateEvents", sampleAccurateEvents, true);
    if (!IsSubPlugin() && (GetInputBusCount() == 0 || (parameterOptions & OptionControllersPresent)))
        StoreBool(context, "MIDIThru", midiThru, false);
    YPluginSharedState& shared = GetSharedState();
    if (registrationOptions & OfferSinc)
        StoreBool(context, "Sinc", shared.Sinc, false);
    if ((registrationOptions & OfferPhaseSync) && !(registrationOptions & RegisterOwnGlobals))
    {
        // Written on every save; an absent key leaves the value as it is.
        YDataNode& node = *context.Node;
        const YHashedString key = Key("SynchronizePhase");
        if (context.IsSaving())
            node.SetAttribute(key, YVariant(shared.SynchronizePhase));
        else if (node.HasAttribute(key))
            shared.SynchronizePhase = node.GetAttribute().ToBool();
    }
}

void YAudioPlugin::CollectSurroundSettings()
{
    // The settings hold at most MaxSurroundChannels entries, so the index also fits
    // surroundEnabled and surroundGains.
    for (int32_t c = 0; c < surroundSettings.GetChannelCount(); ++c)
    {
        surroundSettings.SetChannelEnabled(c, surroundEnabled[c] != 0);
        surroundSettings.SetVolume(c, surroundGains[c]);
    }
}

void YAudioPlugin::ApplySurroundSettings()
{
    for (int32_t c = 0; c < surroundSettings.GetChannelCount(); ++c)
    {
        // Goes through the setters, which ignore a channel outside their arrays.
        SetSurroundChannelEnabled(c, surroundSettings.IsChannelEnabled(c));
        SetSurroundGain(c, float(surroundSettings.GetVolume(c)));
    }
    SetAmbisonicsChannelCount(surroundSettings.GetAmbisonicsChannelCount());
}

// A sub-plug-in loaded as part of an ancestor's store skips the hooks, since that ancestor is
// still in the middle of its walk. Loaded on its own, it runs them once the root is initialized.
bool YAudioPlugin::RunsAfterLoadHooks(const YAudioPlugin& root) const
{
    if (!parent)
        return IsInitialized();
    if (!root.IsInitialized())
        return false;
    for (const YAudioPlugin* ancestor = parent; ancestor; ancestor = ancestor->parent)
        if (ancestor->storeInProgress)
            return false;
    return true;
}

void YAudioPlugin::StoreLock(YStoreContext& context)
{
    const bool loading = context.IsLoading();
    PrepareStore(loading);
    // Restored at the end and not simply cleared, so a nested call leaves the outer store marked
    // as running.
    const bool wasInProgress = storeInProgress;
    storeInProgress = true;
    YAudioPlugin& root = GetRoot();
    if (loading)
    {
        // Only the outermost load empties the list; nested loads add to the same one at the root.
        if (root.storeNesting == 0)
            root.missingResources.clear();
        ++root.storeNesting;
    }
    // Stays false when an exception ends the store early, and then the hooks for a finished load
    // are not run.
    bool completed = false;
    RunGuarded("StoreLock", [&] {
        StoreWithLocks(context, root);
        completed = true;
    });
    // Lowered before the report below, which waits for zero, so a load with nested children shows
    // one message for all of them.
    if (loading)
        --root.storeNesting;
    if (loading && completed && RunsAfterLoadHooks(root))
    {
        OnSettingsLoaded();
        ApplyPendingEditorSize();
    }
    ReportMissingResources();
    storeInProgress = wasInProgress;
    LogParameterReplacement();
}

void YAudioPlugin::PrepareStore(bool loading)
{
    GetParameterReplacementLog().Clear();
    // Set by saving as well as loading: from then on ChooseOversamplingByRate leaves the lists
    // alone.
    SetRunOption(RunOversamplingChosen, true);
    if (loading)
        OnEditorClosing();
    if (loading && !parent)
        GetSharedState().RootLoadText.Clear();
}

void YAudioPlugin::StoreWithLocks(YStoreContext& context, YAudioPlugin& root)
{
    const bool loading = context.IsLoading();
    // Some plug-ins load under the root's locks instead of their own; lockOwner then stands for
    // the root in the three locks below.
    const bool rootLocks = loading && (GetUnitFlags() & UnitLoadTakesRootLock) != 0;
    YAudioPlugin& lockOwner = rootLocks ? root : *this;
    // A sub-plug-in's own load keeps the root's order: the root's parameter lock first
    // (blocks only try it, so they do not play dry meanwhile), then its own locks; the
    // ParametersChanged forwarded to the parent waits until its own are released.
    const bool ownLoad = loading && parent && !rootLocks;
    YScopedLock rootParameters(ownLoad ? &root.GetParameterLock() : nullptr);
    // Its place matters: locals are destroyed in reverse order, so the hold ends after the three
    // locks below are released and before the root's parameter lock is.
    ForwardHold forwards(ownLoad ? parent : nullptr);
    // A load renumbers the parameter table under its lock, which comes first.
    YScopedLock parameters(loading ? &lockOwner.GetParameterLock() : nullptr);
    // A save passes null here and takes none of these locks. For loads the order is parameters,
    // processing, audio, and other code that takes several of them must keep to it.
    YScopedLock processing(loading ? lockOwner.GetProcessingLock() : nullptr);
    YScopedLock audio(loading ? lockOwner.GetAudioLock() : nullptr);
    StoreSuspended(context, root);
}

void YAudioPlugin::StoreSuspended(YStoreContext& context, YAudioPlugin& root)
{
    const bool loading = context.IsLoading();
    // Undoes the suspensions also when the store throws; runs while the caller's locks
    // are still held.
    struct Suspension
    {
        YAudioPlugin& plugin;
        bool loading;
        bool wasDeferred;
        ~Suspension()
        {
            // fetch_sub returns the value before the subtraction, so a result of 0 or less means
            // the counter has gone below zero; it is set back to 0.
            if (plugin.GetAutomationSuspend().fetch_sub(1) <= 0)
                plugin.GetAutomationSuspend().store(0);
            if (!loading)
                return;
            plugin.SetParameterFlag(ParametersChangedSuppressed, wasDeferred);
            // When the flag was already set, an outer caller is still suppressing changes, and the
            // reindexing is left to it.
            if (!wasDeferred)
                plugin.ReindexParameters();
        }
    } suspension{*this, loading, (GetParameterFlags() & ParametersChangedSuppressed) != 0};
    if (loading)
        SetParameterFlag(ParametersChangedSuppressed, true);
    GetAutomationSuspend().fetch_add(1);
    // Locked parameters keep their values across the store (also a save holds them).
    struct LockHold
    {
        YAudioPlugin& plugin;
        YAudioPlugin& root;
        // Holds the root's locked parameters as well, but only once when the plug-in is the root
        // itself. Being declared after the suspension, this object is destroyed first, so locked
        // values return while automation is still suspended.
        LockHold(YAudioPlugin& p, YAudioPlugin& r) : plugin(p), root(r)
        {
            plugin.HoldParameterLocks();
            if (&root != &plugin)
                root.HoldParameterLocks();
        }
        ~LockHold()
        {
            plugin.RestoreParameterLocks();
            if (&root != &plugin)
                root.RestoreParameterLocks();
        }
    } lockHold{*this, root};
    // Set before the store, because the Setup that ends a load applies the settings and clears the
    // flag.
    SetStateFlag(StateSettingsChanged, true);
    StoreUnderLock(context);
    if (loading)
    {
        // Notes and undo steps from before the load do not fit the new settings; a save leaves
        // both untouched.
        GetMIDIPart().Reset();
        ClearUndoHistory();
    }
}

void YAudioPlugin::ReportMissingResources()
{
    YAudioPlugin& root = GetRoot();
    // Called after each store, but silent until the outermost load has finished and something was
    // reported.
    if (root.storeNesting > 0 || root.missingResources.empty())
        return;
    YString text("Could not find following resources. Please make sure the plugin and resources are properly "
                 "installed and paths to samples and other resources are set correctly. The engine will now "
                 "search for the missing files, just in case you moved them manually.\n\n");
    for (size_t i = 0; i < root.missingResources.size(); ++i)
    {
        if (i > 0)
            text += YString("\n").View();
        text += root.missingResources[i].View();
    }
    // Emptied before the dialog opens, so the same entries are not shown again.
    root.missingResources.clear();
    PrepareEditorStyle();
    YDialogHook::ShowMessageDialog(GetDialogOwner(), text, YString("Errors"), YString("Find"));
}

void YAudioPlugin::OnSettingsLoaded()
{
    if (!GetRoot().IsInitialized())
        return;
    // Store has already run a Setup under the load's locks; this one runs after StoreWithLocks has
    // released them.
    Setup();
    SetupGUIRequested.ExecutePendingEvent();
    if (pluginInterface)
        pluginInterface->RequestLatencyCheck(2);
    for (int32_t i = 0; i < GetHostRowCount(); ++i)
    {
        // Records the loaded value of each row as the one last sent to the host.
        YHostParameter& row = *GetHostRow(i);
        row.SetLastSentValue(row.GetParameter()->GetNormalized());
    }
}

YControl* YAudioPlugin::GetDialogOwner() const
{
    return editorWindow ? editorWindow->GetControl() : nullptr;
}

void YAudioPlugin::ApplyPendingEditorSize()
{
    if (editorWindow && IsEditorOpen() && editorResizePending)
    {
        ResizeEditorWindow(false);
        // Also cleared here, since ResizeEditorWindow returns early and leaves it set when no size
        // is stored.
        editorResizePending = false;
    }
}

void YAudioPlugin::ResizeEditorWindow(bool keepNotSmaller)
{
    if (!editorWindow || storedEditorWidth <= 0 || storedEditorHeight <= 0)
        return;
    // The stored size is unscaled: a width of 800 at scale 1.5 requests 1200.
    const double scale = editorWindow->GetScale();
    int32_t width = int32_t(std::lround(storedEditorWidth * scale));
    int32_t height = int32_t(std::lround(storedEditorHeight * scale));
    if (keepNotSmaller)
    {
        width = std::max(width, editorWindow->GetWidth());
        height = std::max(height, editorWindow->GetHeight());
    }
    YRect area;
    GetWorkArea(area);
    // Limited to the work area last, so the screen wins even over keepNotSmaller.
    width = std::min(width, area.GetWidth());
    height = std::min(height, area.GetHeight());
    editorWindow->RequestSize(width, height);
    editorWindow->SetLayoutFlag(YWindowInterface::LayoutKeepsSize, false);
    editorResizePending = false;
}

// Stores a child with the preset mark taken off the tree, so the child keeps its global settings
// inside a parent's preset. With TreeNestedPreset the mark stays and the child is stored as a
// preset too. The flags belong to the shared root node, so they are put back for the parent's
// remaining steps.
void YAudioPlugin::StoreNested(YAudioPlugin& child, YStoreContext& context)
{
    YDataNode* root = context.Node->GetRoot();
    const uint8_t marks = root->GetFlags();
    if (marks & TreeNestedPreset)
    {
        child.StoreLock(context);
        return;
    }
    root->SetFlags(marks & uint8_t(~TreePreset));
    child.StoreLock(context);
    root->SetFlags(marks);
}

void YAudioPlugin::StoreParameterLocks(YStoreContext& context)
{
    if (!parameterLocks)
        return;
    // A preset does not replace the locks. Their targets are resolved again, because the load has
    // rebuilt the parameter table.
    if (context.IsLoading() && IsTreePreset(context))
    {
        parameterLocks->ResolveTargets();
        return;
    }
    context.StoreNested(YString::Literal("ParamLock"), [&](YStoreContext& nested) { parameterLocks->Store(nested); });
}

void YAudioPlugin::HoldParameterLocks()
{
    // The list exists only in plug-ins with the lock feature, so holding and restoring do nothing
    // in the others.
    if (parameterLocks)
        parameterLocks->Hold();
}

void YAudioPlugin::RestoreParameterLocks()
{
    if (parameterLocks)
        parameterLocks->Restore();
}
