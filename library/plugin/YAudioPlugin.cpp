/*
 * Covers the plug-in's life from construction to shutdown, its set-up, the editor's update pass
 * and the upkeep of the latency. Initialize creates parameters and controllers; later changes of
 * the oversampling parameters lead to UpdateLatency, which sets up again and reports.
 * RunDueLatencyRecheck picks up a re-check that was only flagged and goes through RecheckLatency
 * to AdoptTotalLatency. These paths share totalLatency, the figure last computed and the one a
 * re-check compares with.
 */
#include "plugin/YAudioPlugin.h"

#include "core/YEntryGuard.h"
#include "core/YHashedString.h"
#include "data/YVariant.h"
#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "generators/YArp.h"
#include "generators/YParamLockList.h"
#include "modulation/YEnvelopeParameterSet.h"
#include "modulation/YLFO.h"
#include "params/YMultiParameter.h"
#include "params/YParameterTargetList.h"
#include "params/YParameterSetup.h"
#include "plugin/YAudioPluginInterface.h"
#include "plugin/YModulationContext.h"
#include "plugin/YOversampler.h"
#include "plugin/YPluginConfiguration.h"
#include "plugin/YPluginPresetFiles.h"

#include <cmath>

namespace
{
// The position is the item's value, so the order matters: the first eight entries rise by one and
// the rest double, making index 7 "8x", index 8 "16x" and index 14 "1024x".
const char* const OversamplingItemTexts[YAudioPlugin::OversamplingItemCount] = {
    "1x", "2x", "3x", "4x", "5x", "6x", "7x", "8x", "16x", "32x", "64x", "128x", "256x", "512x", "1024x"};
}

const char* const* YAudioPlugin::OversamplingItems = OversamplingItemTexts;

YAudioPlugin::YAudioPlugin(const YPluginIdentity& identity)
    : YAudioPluginBase(identity), modulationContext(&YModulationContext::GetDefault())
{
    // The process options have to be read before ACM is looked up below.
    YPluginConfiguration::ReadProcessConfiguration();
    // "ACM" gives every target list its range parameters and every generator and
    // envelope its extended parameters.
    const bool exposeAll = YPluginConfiguration::GetProcessOptions().ACM > 0;
    YParameterTargetList::SetRangeParametersForAll(exposeAll);
    YEnvelopeParameterSet::SetExtendedParametersForAll(exposeAll);
    for (YListParameter* list : {&oversamplingNormal, &oversamplingOffline})
        list->GetValue().SetItems(&OversamplingItems, OversamplingItemCount);
    SetupListParameter(oversamplingNormal, nullptr, "Oversampling (normal)", "~", "", 0);
    SetupListParameter(oversamplingOffline, nullptr, "Oversampling (offline)", "~", "", 0);
    SetupSwitchParameter(hqOversampling, nullptr, "HQ oversampling", "~", "", true, 0, false);
    SetupSwitchParameter(bypass, nullptr, "Bypass", "~", "", false, 0, false);
    for (YParameterBase* global :
         std::initializer_list<YParameterBase*>{&oversamplingNormal, &oversamplingOffline, &hqOversampling, &bypass})
    {
        global->SetFlag(Public, false);
        global->SetFlag(KeptInPartialTrees, false);
    }
    // The generic parameter store leaves the bypass out because StoreBypass writes it under its
    // own rule.
    bypass.SetFlag(Stored, false);
    oversamplingNormal.ValueChangedAsync.Subscribe(this, &YAudioPlugin::OnOversamplingNormalChanged);
    hqOversampling.ValueChangedAsync.Subscribe(this, &YAudioPlugin::OnOversamplingNormalChanged);
    oversamplingOffline.ValueChangedAsync.Subscribe(this, &YAudioPlugin::OnOversamplingOfflineChanged);
    // Neither array has an initialiser in the class, so their contents would be indeterminate
    // without these two fills.
    std::fill(std::begin(surroundEnabled), std::end(surroundEnabled), uint8_t(1));
    std::fill(std::begin(surroundGains), std::end(surroundGains), 1.0f);
    asleep.store(true, std::memory_order_relaxed);
    // publishedLayout starts at 0; this replaces it with the default layout before any set-up has
    // run.
    PublishChannelLayout();
    LatencyChanged.Subscribe(this, &YAudioPlugin::OnLatencyChanged);
    MaxBlockSizeChanged.Subscribe(this, &YAudioPlugin::OnMaxBlockSizeChanged);
}

YAudioPlugin::~YAudioPlugin()
{
    // The editor reaches into the plug-in: it goes first.
    editorWindow = nullptr;
    ownedEditorWindow.reset();
    RemoveFromAllEvents();
    analyserFeed.reset();
    arpeggiator.reset();
    modulators.DeleteAll();
}

std::unique_ptr<YLFO> YAudioPlugin::CreateModulator(int32_t number)
{
    return std::make_unique<YLFO>(this, number);
}

void YAudioPlugin::SetArpeggiator(std::unique_ptr<YArp> arp)
{
    arpeggiator = std::move(arp);
}

// Parameter change notices stay suppressed while the base and OnParametersCreated add parameters,
// so that one ReindexParameters at the end covers them all. If a caller had already suppressed
// them, the flag stays set and the reindexing is left out.
void YAudioPlugin::Initialize()
{
    CreateParameters();
    CreateControllers();
    if (!(parameterOptions & OptionPassive))
    {
        const bool suppressed = GetParameterFlags() & ParametersChangedSuppressed;
        SetParameterFlag(ParametersChangedSuppressed, true);
        YAudioPluginBase::Initialize();
        OnParametersCreated();
        SetParameterFlag(ParametersChangedSuppressed, suppressed);
        if (!suppressed)
            ReindexParameters();
    }
    UpdateMaxBlockSize();
    // The undo suspension is reset by the top plug-in alone; a sub-plug-in leaves the count as it
    // is.
    if (!parent)
        GetUndoSuspend().store(0);
    MarkInitialized();
}

void YAudioPlugin::Shutdown()
{
    ResetState();
    YAudioPluginBase::Shutdown();
    DestroyPluginWindow();
    if (parent)
        parent->GetMIDIPart().Detach(&GetMIDIPart());
}

void YAudioPlugin::ResetState()
{
    if (arpeggiator)
        arpeggiator->Reset();
}

void YAudioPlugin::FireParameterValueChanged(int32_t hostIndex, double normalized)
{
    YParameterValueArgs args;
    args.HostIndex = hostIndex;
    args.Value = normalized;
    ParameterValueChanged.ExecuteImmediately(args);
}

void YAudioPlugin::UpdateSleepState()
{
    const bool wished = (GetRunOptions() & RunMaySleep) != 0;
    SetRunOption(RunSleepInEffect, wished);
    if (!wished)
        Wake();
}

void YAudioPlugin::Setup()
{
    if (hostSampleRate < 1)
        return;
    RunGuarded("YAudioPlugin::Setup", [&] {
        YScopedLock processing(GetProcessingLock());
        YScopedLock audio(GetAudioLock());
        Setup_Locked();
    });
}

void YAudioPlugin::RefreshSetup()
{
    {
        YScopedLock processing(GetProcessingLock());
        YScopedLock audio(GetAudioLock());
        // Setup takes both locks again on this thread, so they must allow re-entry. Holding them
        // out here keeps the set-up and the latency computed from it in one step.
        Setup();
        totalLatency = ComputeTotalLatency();
        if (pluginInterface)
            pluginInterface->ReportLatency(GetOption(OptionEnableLatencyReporting) ? totalLatency : 0);
        CancelLatencyCheck();
    }
    YAudioPluginBase::RefreshSetup();
}

void YAudioPlugin::UpdateOpenEditor()
{
    if (IsEditorOpen())
        ProcessUpdate();
}

void YAudioPlugin::ProcessUpdate()
{
    if (!IsEditorOpen() || GetSampleRate() < 1)
        return;
    for (YLFO* modulator : modulators)
        RunGuarded("YAudioPlugin::YLFO::ProcessUpdate", [&] { modulator->ProcessUpdate(); });
    if (analyserFeed)
    {
        // Holding the feed's lock keeps a view from being withdrawn during its refresh. Meanwhile
        // FeedGathered fails its try and drops the blocks, so RefreshDisplay should stay short.
        YScopedLock lock(&analyserFeed->GetLock());
        for (int32_t k = 0; k < YAnalyserFeed::SlotCount; ++k)
        {
            const YAnalyserFeed::Slot& slot = analyserFeed->GetSlot(k);
            for (YAnalyserView* view : {slot.Spectrum, slot.Sonogram, slot.Analyzer, slot.Tuner})
                if (view)
                    view->RefreshDisplay();
        }
    }
    // The exchange collects and clears the bits at once, so a request made afterwards waits for
    // the next pass. If both bits are set (value 3), only the layout branch runs.
    const uint8_t requests = editorRequests.exchange(0, std::memory_order_relaxed);
    if (requests & EditorRelayout)
        UpdateEditorLayout();
    else if (requests & EditorInvalidate)
        InvalidateEditor();
}

void YAudioPlugin::ApplyPendingSettings(int32_t)
{
    if (!(GetStateFlags() & StateSettingsChanged))
        return;
    // Cleared before the call, so a change flagged while ApplySettings runs is kept for the next
    // time.
    SetStateFlag(StateSettingsChanged, false);
    ApplySettings();
}

YItemContentRef YAudioPlugin::GetContent(YControl*, int32_t& state)
{
    // Unless bypassed, the caller's state is left untouched.
    if (bypass.IsOn())
        state = 2;
    return YItemContentRef::MakeText(GetName());
}

bool YAudioPlugin::OnRightButtonDown(YControl*)
{
    SetBypass(!bypass.IsOn());
    return true;
}

void YAudioPlugin::SetOption(Option option, bool on)
{
    // Atomic read-modify-write keeps changes that other threads make to the remaining bits, which
    // a separate load and store could lose.
    if (on)
        options.fetch_or(option, std::memory_order_relaxed);
    else
        options.fetch_and(~uint32_t(option), std::memory_order_relaxed);
}

void YAudioPlugin::SetProcessingFlag(uint8_t flag, bool on)
{
    if (on)
        processingFlags.fetch_or(flag, std::memory_order_relaxed);
    else
        processingFlags.fetch_and(uint8_t(~flag), std::memory_order_relaxed);
}

void YAudioPlugin::OnOversamplingNormalChanged(YParameterEventArgs&)
{
    if (!IsOffline())
        UpdateLatency();
}

void YAudioPlugin::OnOversamplingOfflineChanged(YParameterEventArgs&)
{
    if (IsOffline())
        UpdateLatency();
}

void YAudioPlugin::UpdateLatency()
{
    // The set-up comes first because the latency computed next depends on its factor and
    // resampler.
    Setup();
    totalLatency = ComputeTotalLatency();
    if (pluginInterface)
        pluginInterface->ReportLatency(GetOption(OptionEnableLatencyReporting) ? totalLatency : 0);
    CancelLatencyCheck();
    if (pluginInterface)
        pluginInterface->RequestLatencyCheck(1);
    if (parent)
    {
        YPluginEventArgs args;
        LatencyChanged.ExecuteImmediately(args);
    }
}

void YAudioPlugin::OnLatencyChanged(YPluginEventArgs& args)
{
    // A nonzero flag schedules the re-check a quarter of a second ahead, counted in host samples:
    // 11025 at 44100 Hz.
    latencyRecheckCountdown = args.Flag != 0 ? int32_t(std::lround(hostSampleRate * 0.25)) : 0;
}

bool YAudioPlugin::RecheckLatency(bool resetup, bool force)
{
    // A refusal returns before anything has changed, so the caller can try again later.
    if (resetup && !PrepareLatencyCheck(0, 0))
        return false;
    // Read before AdoptTotalLatency, which overwrites totalLatency; afterwards the comparison
    // would find no difference and the host would not be told.
    const int32_t before = totalLatency;
    const int32_t latency = resetup ? AdoptTotalLatency() : ComputeTotalLatency();
    if (force || latency != before)
    {
        totalLatency = latency;
        if (pluginInterface)
            pluginInterface->ReportLatency(GetOption(OptionEnableLatencyReporting) ? latency : 0);
    }
    CancelLatencyCheck();
    return true;
}

int32_t YAudioPlugin::AdoptTotalLatency()
{
    if (GetLatency() != processingLatency)
    {
        YScopedLock processing(GetProcessingLock());
        YScopedLock audio(GetAudioLock());
        // The first test avoids the locks when nothing moved. It is repeated because another
        // thread may have resized the delay lines while this one waited.
        if (GetLatency() != processingLatency)
            UpdateLatencyCompensation();
    }
    // Computed even when the lines were left alone, since the total also includes the resampler's
    // share.
    totalLatency = ComputeTotalLatency();
    return totalLatency;
}

bool YAudioPlugin::RunDueLatencyRecheck()
{
    // The flag is taken down before the work, so a re-check that falls due meanwhile is not lost;
    // a refused one is put back below.
    if (!latencyRecheckDue.exchange(false, std::memory_order_acquire))
        return false;
    if (RecheckLatency(true, false))
        return true;
    latencyRecheckDue.store(true, std::memory_order_relaxed);
    return false;
}
