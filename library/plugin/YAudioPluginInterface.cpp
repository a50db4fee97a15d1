/*
 * Runs one plug-in instance between a host adapter and the plug-in, from attachment to
 * destruction. Set-up calls store the host's rate, channel counts and offline flag, and
 * UpdateSetup turns them into a channel count, scratch buffers and a latency. ProcessAudio then
 * maps each host block onto the plug-in's channel layout and moves the song position back by that
 * latency. Edits reach the host inside gestures kept in a touch list under a lock, and the timer
 * closes the stale ones. The same timer passes on edits queued by the audio thread and compares
 * the latency again when a check was requested.
 */
#include "plugin/YAudioPluginInterface.h"

#include "core/YEntryGuard.h"
#include "core/YErrorMessages.h"
#include "core/YFormat.h"
#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YModule.h"
#include "data/YStoreContext.h"
#include "platform/YClock.h"
#include "platform/YDenormalFlushGuard.h"
#include "params/YParameter.h"
#include "plugin/YAudioPlugin.h"
#include "window/YWindowConfiguration.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

YAudioPluginInterface::YAudioPluginInterface() : timer([this] { OnTimer(); })
{
    // Ticks can arrive before AttachPlugin has run, so OnTimer must keep testing plugin before it
    // uses it.
    timer.Start(TimerPeriodMs);
}

YAudioPluginInterface::~YAudioPluginInterface()
{
    // The timer goes first, so that no further tick is started for a plug-in that is being taken
    // down.
    timer.Stop();
    if (!plugin)
        return;
    // Read now because the plug-in is gone by the time the module is released. That release pairs
    // with the YModuleIncRef in AttachPlugin and has to stay last, after the plug-in's destructor
    // has run.
    YModule* module = plugin->GetModule();
    RunGuarded("YAudioPluginInterface::~YAudioPluginInterface", [&] { plugin->Shutdown(); });
    RunGuarded("YAudioPluginInterface::~YAudioPluginInterface", [&] {
        plugin->SetInterface(nullptr);
        delete plugin;
    });
    plugin = nullptr;
    if (module)
        RunGuarded("YAudioPluginInterface::~YAudioPluginInterface", [&] { YModuleDecRef(module); });
}

void YAudioPluginInterface::AttachPlugin(YAudioPlugin* attached, const YString& format)
{
    // This reference is held for the plug-in's whole life; a plug-in without a module takes none,
    // and the destructor then releases none.
    if (YModule* module = attached->GetModule())
        YModuleIncRef(module);
    plugin = attached;
    plugin->SetInterface(this);
    formatName = format;
    // The plug-in gets the address of the member, not of the caller's string. The destructor
    // deletes the plug-in in its body, before formatName itself is destroyed.
    plugin->SetFormatName(&formatName);
    // A failed initialisation is shown to the user and the attachment goes on, so the channel
    // counts and fresh values below are filled in either case.
    try
    {
        plugin->Initialize();
    }
    catch (const YException& e)
    {
        ShowErrorMessage(e.GetMessage());
    }
    inputChannels = outputChannels = plugin->GetMaxChannels();
    plugin->SetTotalChannelCount(plugin->GetMaxChannels());
    YScopedLock rows(plugin->GetParameterLock());
    // The smaller of the two counts keeps GetHostRow within both the host parameters and the rows
    // that exist.
    const int32_t count = std::min(plugin->GetHostParameterCount(), plugin->GetHostRowCount());
    for (int32_t i = 0; i < count; ++i)
    {
        const YParameterBase* parameter = plugin->GetHostRow(i)->GetParameter();
        // A row without a parameter still adds an entry, 0.0, so that a position in freshValues
        // stays equal to the host index GetFreshValue looks up.
        freshValues.push_back(parameter ? parameter->GetNormalized() : 0.0);
    }
}

double YAudioPluginInterface::GetFreshValue(int32_t hostIndex, double fallback) const
{
    return hostIndex >= 0 && size_t(hostIndex) < freshValues.size() ? freshValues[size_t(hostIndex)] : fallback;
}

void YAudioPluginInterface::DetectHostQuirks()
{
    if (HostName.GetLength() >= 6 && HostName.CompareNoCase(0, YString("Bitwig"), 0, 6) == 0)
        YWindowConfiguration::SetBitwigHost(true);
}

bool YAudioPluginInterface::SetSampleRate(double rate)
{
    if (std::fabs(rate - plugin->GetHostSampleRate()) < 1e-10)
        return false;
    plugin->SetHostSampleRate(rate);
    return true;
}

bool YAudioPluginInterface::SetChannelCounts(int32_t inputs, int32_t outputs)
{
    const bool changed = inputs != inputChannels || outputs != outputChannels;
    inputChannels = inputs;
    outputChannels = outputs;
    // The counts are only stored here; the plug-in gets its channel count from them in the next
    // UpdateSetup.
    return changed;
}

bool YAudioPluginInterface::SetOfflineMode(bool offline)
{
    if (plugin->IsOffline() == offline)
        return false;
    plugin->SetProcessingFlag(YAudioPlugin::ProcessingOffline, offline);
    return true;
}

void YAudioPluginInterface::SetOfflineRendering(bool offline)
{
    if (SetOfflineMode(offline))
        UpdateSetup(false);
}

int32_t YAudioPluginInterface::ComputeReportedLatency()
{
    const int32_t latency = plugin->ComputeTotalLatency();
    return plugin->GetOption(YAudioPlugin::OptionEnableLatencyReporting) ? latency : 0;
}

// Settings stored by the other set-up calls take effect here. The order matters: the channel count
// is set before Setup runs, and the latency is computed after it, from the finished set-up.
void YAudioPluginInterface::UpdateSetup(bool skipUnchanged)
{
    // Every host entry that starts or resets the processing comes here.
    plugin->StartAfresh();
    // At least 1, so that the scratch buffers exist even when no block size has been set.
    const int32_t maxBlock = std::max(plugin->GetHostMaxBlockSize(), 1);
    GrowScratch(inputScratch, maxBlock);
    GrowScratch(outputScratch, maxBlock);
    // The wider side decides: 1 input and 2 outputs on a plug-in with at most 8 channels give 2,
    // while 12 outputs would give 8.
    int32_t n = std::min(std::max(inputChannels, outputChannels), plugin->GetMaxChannels());
    plugin->RaiseToMinimumChannels(n);
    // The channel count is the one thing compared. A caller that changed something else, as
    // SetOfflineRendering did with the offline flag, has to pass false for Setup to run.
    if (skipUnchanged && n == plugin->GetTotalChannelCount())
        return;
    plugin->SetTotalChannelCount(n);
    plugin->Setup();
    const int32_t latency = plugin->ComputeTotalLatency();
    plugin->SetTotalLatency(latency);
    ReportLatency(plugin->GetOption(YAudioPlugin::OptionEnableLatencyReporting) ? latency : 0);
    plugin->CancelLatencyCheck();
    // Level 1 makes the next tick compare with lastTimerLatency, not with the value just reported.
    // With 64 reported here and 0 from the last tick, the tick reports 64 once more and remembers
    // it; if both are equal it merely clears the request.
    RequestLatencyCheck(1);
}

void YAudioPluginInterface::ReportLatency(int32_t latency)
{
    reportedLatency.store(latency, std::memory_order_relaxed);
    // Stays set once a latency other than 0 was reported, even if the latency later returns to 0.
    if (latency != 0)
        latencySeen = true;
}

void YAudioPluginInterface::GrowScratch(YAlignedBuffer& scratch, int32_t n)
{
    if (scratch.GetCount() >= n)
        return;
    // Rounds up to a power of two, so 480 becomes 512 and slightly larger blocks later need no new
    // allocation. The buffer never shrinks.
    scratch.Resize(n < 3 ? n : int32_t(std::bit_ceil(uint32_t(n))));
}

void YAudioPluginInterface::MapChannels(float* const* host, float** mapped, int32_t buses, int32_t stride, int32_t h,
                                        float* scratch, bool input) const
{
    // Held to the stride so that one bus cannot write into the next. With a stride of 8 and 2
    // channels, pointers 0 and 1 of each bus are set and 2 to 7 are null.
    const int32_t total = std::max(std::min(plugin->GetTotalChannelCount(), stride), 0);
    for (int32_t b = 0; b < buses; ++b)
    {
        float** bus = mapped + b * stride;
        // The loop below sets every one of the first total pointers.
        std::fill(bus + total, bus + stride, nullptr);
        float* const* from = host ? host + b * h : nullptr;
        // A bus whose first channel is null counts as missing altogether. This also guarantees
        // that channel 0 never reaches the bus[c - 1] below, which would read before the bus.
        const bool first = from && h > 0 && from[0];
        for (int32_t c = 0; c < total; ++c)
        {
            if (!first)
                bus[c] = scratch;
            else if (c >= h)
                bus[c] = c == 1 && input && total == 2 && h == 1 ? bus[0] : scratch;
            else
                bus[c] = from[c] ? from[c] : bus[c - 1];
        }
    }
}

bool YAudioPluginInterface::DeferAudioThreadEdit(int32_t hostIndex, double normalized)
{
    // Both conditions are needed: without the adapter's opt-in, or on a thread outside an
    // AudioThreadScope of this interface, the caller reports the edit at once.
    if (!editsFromTheTimer || !IsAudioThread())
        return false;
    deferredEdits.TryPush(DeferredEdit{hostIndex, normalized});
    return true;
}

void YAudioPluginInterface::ProcessAudio(float** inputs, float** outputs, int32_t n)
{
    YDenormalFlushGuard denormals;
    const AudioThreadScope audioThread(*this);
    // Missing inputs are accepted, since MapChannels puts the zero scratch buffer in their place;
    // missing outputs end the call.
    if (!outputs || !outputs[0] || !plugin || n <= 0)
        return;
    RunGuarded("YAudioPluginInterface::ProcessAudio", [&] {
        // The set-up may be rewriting the layout meanwhile (a state the UI thread restores).
        const int32_t stride = plugin->GetPublishedLayout().Stride;
        const int32_t inBuses = plugin->GetInputBusCount();
        const int32_t outBuses = plugin->GetOutputBusCount();
        // The pointer arrays live on the stack with a fixed size: 2 buses with a stride of 128
        // just fit into 256, while a stride of 129 would need 258.
        if (inBuses * stride > MaxChannelPointers || outBuses * stride > MaxChannelPointers)
            return;
        // Covers a block longer than the one UpdateSetup sized for. It must come before
        // MapChannels, because growing a buffer later would leave old pointers in the arrays.
        GrowScratch(inputScratch, n);
        GrowScratch(outputScratch, n);
        float* in[MaxChannelPointers];
        float* out[MaxChannelPointers];
        if (inBuses > 0)
            MapChannels(inputs, in, inBuses, stride, inputChannels, inputScratch.GetData(), true);
        MapChannels(outputs, out, outBuses, stride, outputChannels, outputScratch.GetData(), false);
        // An input that starts beyond the limit is taken as garbage and heard as silence.
        // Channels that share a host buffer are all replaced.
        for (int32_t b = 0; b < inBuses; ++b)
            for (int32_t c = 0; c < stride; ++c)
            {
                float*& channel = in[b * stride + c];
                if (channel && std::fabs(channel[0]) > InputLimit)
                    channel = inputScratch.GetData();
            }
        const int32_t latency = reportedLatency.load(std::memory_order_relaxed);
        if (latency >= 1 && transport.SongPosition >= 0 && transport.Tempo > 0)
        {
            // Moves the position back by the latency in beats: 4800 samples at 48000 Hz and tempo
            // 120 are 0.1 s, or 0.2 beats. The transport is changed in place, so the position has
            // to be written anew for each block or the shift adds up.
            transport.SongPosition += latency * transport.Tempo / (plugin->GetHostSampleRate() * -60.0);
            if (transport.Numerator < 1)
                transport.Numerator = 4;
            transport.BarStart =
                YTransportInfo::BarStartOf(transport.SongPosition, transport.Numerator, transport.Denominator);
        }
        // With no input bus the array in was never filled, so null is passed instead.
        plugin->ProcessBlock(inBuses > 0 ? in : nullptr, out, n, transport);
    });
}

YString YAudioPluginInterface::GetSettingsRootName() const
{
    YString root;
    const YString name = plugin->GetName();
    for (int32_t i = 0; i < name.GetLength(); ++i)
    {
        const char16_t c = name[i];
        // A plug-in named "Gain 2-X" gives "Gain2Xsettings".
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            root += c;
    }
    root += YTextView(YString("settings"));
    return root;
}

void YAudioPluginInterface::SaveSettings(YStream& stream)
{
    try
    {
        YDataNode node(GetSettingsRootName());
        YStoreContext context{YStoreContext::Saving, &node};
        plugin->StoreLock(context);
        // Reached after the whole state has been collected, so an exception from StoreLock leaves
        // the stream unwritten. The caller learns of a failure through the message alone.
        node.WriteYBX(stream, true);
    }
    catch (const YException& e)
    {
        ShowErrorMessage(YFormat("Error saving plugin settings for {0}.\n\n{1}")
                             .InsertArg(plugin->GetName())
                             .InsertArg(e.GetMessage())
                             .GetText());
    }
}

bool YAudioPluginInterface::LoadSettings(const void* data, int64_t size)
{
    try
    {
        YMemoryStream stream;
        stream.AttachBuffer(data, size);
        YDataNode node;
        node.LoadFromStream(stream);
        // A preset or settings file handed over as a state loads as the editor loads it.
        if (plugin->ApplyFileTree(node))
            return true;
        // A state equal to the one the plug-in has changes nothing: it takes none of the
        // plug-in's locks, and the blocks play on untouched (hosts send the state they
        // saved while playing).
        YDataNode current(GetSettingsRootName());
        YStoreContext saving{YStoreContext::Saving, &current};
        plugin->StoreLock(saving);
        if (node.Compare(current) == 0)
            return true;
        // Zero flags make the same StoreLock that saved above read from the node instead.
        YStoreContext context{0, &node};
        plugin->StoreLock(context);
        return true;
    }
    catch (const YException& e)
    {
        ShowErrorMessage(YFormat("Error loading plugin settings for {0}.\n\n{1}")
                             .InsertArg(plugin->GetName())
                             .InsertArg(e.GetMessage())
                             .GetText());
        return false;
    }
}

// The returned position holds only while the caller keeps the lock, since a removal changes
// positions.
int32_t YAudioPluginInterface::FindTouch(int32_t hostIndex) const
{
    for (int32_t i = 0; i < touches.GetCount(); ++i)
        if (touches[i].HostIndex == hostIndex)
            return i;
    return -1;
}

void YAudioPluginInterface::RemoveTouch(int32_t index)
{
    if (index < 0 || index >= touches.GetCount())
        throw YException("Index out of range.");
    touches.RemoveAt(index);
}

int32_t YAudioPluginInterface::GetTouchCount()
{
    YScopedLock held(lock);
    return touches.GetCount();
}

void YAudioPluginInterface::TouchAutomation(int32_t hostIndex, YParameterTouchArgs& touch)
{
    TouchAutomation(hostIndex, touch.Kind);
}

void YAudioPluginInterface::TouchAutomation(int32_t hostIndex, int32_t kind)
{
    // OpenGesture takes this lock again on the same thread, so the lock has to stay re-entrant.
    YScopedLock held(lock);
    if (kind == TouchBegin)
    {
        OpenGesture(hostIndex);
        return;
    }
    const int32_t found = FindTouch(hostIndex);
    // An end without an open gesture is ignored, as are the kinds between begin and end.
    if (kind == TouchEnd && found >= 0)
    {
        EndAutomation(hostIndex);
        RemoveTouch(found);
    }
}

void YAudioPluginInterface::OpenGesture(int32_t hostIndex)
{
    YScopedLock held(lock);
    const int32_t found = FindTouch(hostIndex);
    if (found >= 0)
    {
        touches[found].Time = YClock::Milliseconds();
        return;
    }
    // Listed before the host is told, so a nested call for the same parameter finds the entry and
    // does not begin a second gesture.
    touches.Add(TouchEntry{hostIndex, YClock::Milliseconds()});
    BeginAutomation(hostIndex);
}

void YAudioPluginInterface::SendAutomation(int32_t hostIndex, double normalized)
{
    if (!plugin || hostIndex < 0 || hostIndex >= plugin->GetHostParameterCount())
        return;
    std::atomic<int32_t>& suspend = plugin->GetAutomationSuspend();
    suspend.fetch_add(1);
    RunGuarded("YAudioPluginInterface::SendAutomation", [&] {
        // The gesture stays open after the value is sent, so a run of edits becomes one gesture;
        // OnTimer closes it once the edits stop.
        OpenGesture(hostIndex);
        SendAutomationValue(hostIndex, normalized);
    });
    // fetch_sub returns the count before the subtraction, normally 1 or more. If it was already 0,
    // the count would now be -1 and is put back to 0.
    if (suspend.fetch_sub(1) <= 0)
        suspend.store(0);
}

void YAudioPluginInterface::EndAllAutomation()
{
    YScopedLock held(lock);
    while (!touches.IsEmpty())
    {
        EndAutomation(touches[0].HostIndex);
        RemoveTouch(0);
    }
}

void YAudioPluginInterface::SetTimerDrivenByHost(bool hosted)
{
    if (hosted)
        timer.Stop();
    else if (!timer.IsRunning())
        timer.Start(TimerPeriodMs);
}

void YAudioPluginInterface::OnTimer()
{
    for (DeferredEdit edit; plugin && deferredEdits.TryPop(edit);)
        plugin->ReportParameterValue(edit.HostIndex, edit.Value);
    {
        YScopedLock held(lock);
        const uint32_t now = YClock::Milliseconds();
        for (int32_t i = 0; i < touches.GetCount();)
        {
            // The unsigned subtraction survives the clock's wrap: a touch at 4294967000 seen at
            // 204 is 500 ms old.
            const int32_t age = int32_t(now - touches[i].Time);
            if (std::abs(int64_t(age)) > GestureTimeoutMs)
            {
                EndAutomation(touches[i].HostIndex);
                RemoveTouch(i);
            }
            else
            {
                // Advances only when nothing was removed, because after a removal another entry
                // stands at i.
                ++i;
            }
        }
    }
    if (!plugin)
        return;
    plugin->DeliverPendingProgramChange();
    YPointerArray<YAudioPlugin> tree;
    plugin->CollectPlugins(tree);
    for (YAudioPlugin* unit : tree)
        if (unit->RunDueLatencyRecheck())
            RequestLatencyCheck(1);
    const uint8_t check = GetLatencyCheck();
    if (check == 0)
        return;
    const int32_t latency = ComputeReportedLatency();
    // Level 1 with an unchanged latency ends here; level 2 or more goes on and reports it again.
    if (check == 1 && latency == lastTimerLatency)
    {
        RequestLatencyCheck(0);
        return;
    }
    lastTimerLatency = latency;
    plugin->AdoptTotalLatency();
    ReportLatency(latency);
    plugin->CancelLatencyCheck();
    RequestLatencyCheck(0);
}
