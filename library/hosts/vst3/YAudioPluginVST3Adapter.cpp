#include "hosts/vst3/YAudioPluginVST3Adapter.h"

#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "data/YMemoryStream.h"
#include "data/YModule.h"
#include "hosts/vst3/YAudioPluginVST3Editor.h"
#include "hosts/vst3/YVST3Text.h"
#include "modular/YPluginCreation.h"
#include "platform/YClock.h"
#include "plugin/YAudioPlugin.h"

#include <algorithm>
#include <climits>

using namespace Steinberg;
using namespace Steinberg::Vst;

YAudioPluginVST3Adapter::YAudioPluginVST3Adapter(YAudioPlugin* plugin)
    : midiOutput(new Event[MIDIOutputCapacity]), midiOutputBytes(new uint8_t[MIDIOutputCapacity][4])
{
    AttachPlugin(plugin, "VST3");
    ReportAudioThreadEditsFromTheTimer();
}

YAudioPluginVST3Adapter::~YAudioPluginVST3Adapter()
{
    // Views the host still holds live on without the adapter: each detaches and forgets it.
    while (!views.empty())
        views.back()->ForgetAdapter();
}

tresult YAudioPluginVST3Adapter::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    // Processor and controller are one object: they need no connection.
    if (IConnectionPoint::iid.Matches(iid))
        return kNoInterface;
    if (FUnknown::iid.Matches(iid) || IComponent::iid.Matches(iid) || IPluginBase::iid.Matches(iid))
        *obj = static_cast<IComponent*>(this);
    else if (IAudioProcessor::iid.Matches(iid))
        *obj = static_cast<IAudioProcessor*>(this);
    else if (IEditController::iid.Matches(iid))
        *obj = static_cast<IEditController*>(this);
    else if (IEditController2::iid.Matches(iid))
        *obj = static_cast<IEditController2*>(this);
    else if (IUnitInfo::iid.Matches(iid))
        *obj = static_cast<IUnitInfo*>(this);
    else if (IMidiMapping::iid.Matches(iid))
        *obj = static_cast<IMidiMapping*>(this);
    else if (ChannelContext::IInfoListener::iid.Matches(iid))
        *obj = static_cast<ChannelContext::IInfoListener*>(this);
    else
        return kNoInterface;
    addRef();
    return kResultOk;
}

uint32 YAudioPluginVST3Adapter::addRef()
{
    return ++references;
}

uint32 YAudioPluginVST3Adapter::release()
{
    const uint32 left = --references;
    if (left == 0)
        delete this;
    return left;
}

tresult YAudioPluginVST3Adapter::initialize(FUnknown* context)
{
    const tresult base = YVST3EditController::initialize(context);
    if (base == kResultFalse)
        return kResultOk;
    if (base != kResultOk)
        return base;
    RunGuarded("YAudioPluginVST3Adapter::initialize", [&] {
        IHostApplication* application = nullptr;
        if (context && context->queryInterface(IHostApplication::iid.Data(), reinterpret_cast<void**>(&application)) ==
                           kResultOk &&
            application)
        {
            String128 name{};
            if (application->getName(name) == kResultOk)
                HostName = FromVST3String(name);
            application->release();
        }
        inputArrangement = kStereo;
        outputArrangement = kStereo;
        SetChannelCounts(2, 2);
        BuildAudioBuses();
        eventInputs.Clear();
        eventOutputs.Clear();
        const uint32_t options = GetPlugin()->GetParameterOptions();
        if (options & MIDIInputOption)
            eventInputs.AddEventBus("Midi In", 16);
        if (options & MIDIOutputOption)
            eventOutputs.AddEventBus("Midi Out", 16);
        RegisterParameters();
        UpdateSetup(false);
    });
    DetectHostQuirks();
    if (hostTimer.Start(context, TimerPeriodMs, [this] { OnTimer(); }))
        SetTimerDrivenByHost(true);
    lastHostCallWork = YClock::Milliseconds() - TimerPeriodMs;
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::terminate()
{
    if (!IsInitialized())
        return kResultFalse;
    StopHostTimer();
    return YVST3EditController::terminate();
}

void YAudioPluginVST3Adapter::StopHostTimer()
{
    if (!hostTimer.IsRunning())
        return;
    hostTimer.Stop();
    SetTimerDrivenByHost(false);
}

void YAudioPluginVST3Adapter::BuildAudioBuses()
{
    audioInputs.Clear();
    audioOutputs.Clear();
    YAudioPlugin* plugin = GetPlugin();
    for (int32 i = 0; i < plugin->GetInputBusCount(); ++i)
        audioInputs.AddAudioBus(plugin->GetInputBusName(i), i == 1 ? kAux : kMain, inputArrangement);
    for (int32 i = 0; i < plugin->GetOutputBusCount(); ++i)
        audioOutputs.AddAudioBus(plugin->GetOutputBusName(i), kMain, outputArrangement);
}

YVST3BusList* YAudioPluginVST3Adapter::FindBusList(MediaType type, BusDirection dir)
{
    if (type == kAudio)
        return dir == kInput ? &audioInputs : dir == kOutput ? &audioOutputs : nullptr;
    if (type == kEvent)
        return dir == kInput ? &eventInputs : dir == kOutput ? &eventOutputs : nullptr;
    return nullptr;
}

int32 YAudioPluginVST3Adapter::getBusCount(MediaType type, BusDirection dir)
{
    const YVST3BusList* list = FindBusList(type, dir);
    return list ? list->GetCount() : 0;
}

tresult YAudioPluginVST3Adapter::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus)
{
    YVST3BusList* list = FindBusList(type, dir);
    const YVST3BusList::Bus* found = list ? list->Get(index) : nullptr;
    if (!found)
        return kResultFalse;
    bus = found->Info;
    return kResultTrue;
}

tresult YAudioPluginVST3Adapter::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
    YVST3BusList* list = FindBusList(type, dir);
    YVST3BusList::Bus* found = list ? list->Get(index) : nullptr;
    if (!found)
        return kResultFalse;
    found->Active = state != 0;
    return kResultTrue;
}

tresult YAudioPluginVST3Adapter::SetFlagGuarded(TBool state, bool& flag, bool skipUnchanged, const char* entryName)
{
    int32_t expected = 0;
    if (!setupGuard.compare_exchange_strong(expected, 1))
    {
        flag = state != 0;
        return kResultOk;
    }
    if (state && !flag && IsInitialized())
        RunGuarded(entryName, [&] { UpdateSetup(skipUnchanged); });
    flag = state != 0;
    setupGuard.store(0);
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::setActive(TBool state)
{
    if (!IsInitialized())
        return kNotInitialized;
    return SetFlagGuarded(state, active, true, "YAudioPluginVST3Adapter::setActive");
}

tresult YAudioPluginVST3Adapter::setProcessing(TBool state)
{
    if (!IsInitialized())
        return kNotInitialized;
    return SetFlagGuarded(state, processing, false, "YAudioPluginVST3Adapter::setProcessing");
}

tresult YAudioPluginVST3Adapter::canProcessSampleSize(int32 size)
{
    return size == kSample32 ? kResultTrue : kResultFalse;
}

tresult YAudioPluginVST3Adapter::setupProcessing(ProcessSetup& setup)
{
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue)
        return kResultFalse;
    RunGuarded("YAudioPluginVST3Adapter::setupProcessing", [&] {
        processSetup = setup;
        processMode = setup.processMode;
        SetOfflineMode(setup.processMode == kOffline);
        if (setup.sampleRate > 100.0)
        {
            SetSampleRate(setup.sampleRate);
            UpdateSetup(false);
        }
    });
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                    SpeakerArrangement* outputs, int32 numOuts)
{
    if (numIns < 0 || numOuts < 0 || (numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
        return kInvalidArgument;
    YAudioPlugin* plugin = GetPlugin();
    int32 largestIn = 0, smallestIn = INT32_MAX, largestOut = 0, smallestOut = INT32_MAX;
    for (int32 i = 0; i < numIns; ++i)
    {
        largestIn = std::max(largestIn, CountSpeakers(inputs[i]));
        smallestIn = std::min(smallestIn, CountSpeakers(inputs[i]));
    }
    for (int32 i = 0; i < numOuts; ++i)
    {
        largestOut = std::max(largestOut, CountSpeakers(outputs[i]));
        smallestOut = std::min(smallestOut, CountSpeakers(outputs[i]));
    }
    if (largestIn > plugin->GetMaxChannels() || largestOut > plugin->GetMaxChannels() ||
        (plugin->GetInputBusCount() >= 1 && smallestIn == 0) || smallestOut == 0)
        return kResultFalse;
    if (numIns > 0)
        inputArrangement = inputs[0];
    if (numOuts > 0)
        outputArrangement = outputs[0];
    return RunGuarded(
        "YAudioPluginVST3Adapter::setBusArrangements",
        [&] {
            BuildAudioBuses();
            SetChannelCounts(largestIn, largestOut);
            for (int32 i = 0; i < std::min(numIns, audioInputs.GetCount()); ++i)
                audioInputs.SetArrangement(i, inputs[i]);
            for (int32 i = 0; i < std::min(numOuts, audioOutputs.GetCount()); ++i)
                audioOutputs.SetArrangement(i, outputs[i]);
            return kResultOk;
        },
        tresult(kResultFalse));
}

tresult YAudioPluginVST3Adapter::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arrangement)
{
    YVST3BusList* list = FindBusList(kAudio, dir);
    const YVST3BusList::Bus* found = list ? list->Get(index) : nullptr;
    if (!found)
        return kResultFalse;
    arrangement = found->Arrangement;
    return kResultTrue;
}

uint32 YAudioPluginVST3Adapter::getLatencySamples()
{
    // Without the host's run loop, and with no editor, nothing else runs the timer's work
    // (a deferred latency re-check among it). VST 3 hosts ask on their UI thread, where
    // the work may run: the answer is then the settled figure.
    if (!hostTimer.IsRunning())
        RunTimerWorkUntold();
    const uint32 latency = uint32(std::max(GetReportedLatency(), 0));
    latencyAnswer.store(latency, std::memory_order_relaxed);
    return latency;
}

uint32 YAudioPluginVST3Adapter::getTailSamples()
{
    const int32_t tail = GetPlugin()->GetHostTailLength();
    const uint32 answer = tail < 0 ? kInfiniteTail : uint32(tail);
    tailAnswer.store(answer, std::memory_order_relaxed);
    return answer;
}

tresult YAudioPluginVST3Adapter::getState(IBStream* state)
{
    if (!state)
        return kInvalidArgument;
    YMemoryStream memory;
    if (!RunGuarded("YAudioPluginVST3Adapter::getState", [&] {
            hostValues.SaveState(*this, memory);
            return true;
        }))
        return kInternalError;
    if (memory.GetSize() > INT32_MAX)
        return kInternalError;
    int32 written = 0;
    return state->write(const_cast<uint8_t*>(memory.GetData()), int32(memory.GetSize()), &written);
}

tresult YAudioPluginVST3Adapter::setState(IBStream* state)
{
    if (!state)
        return kInvalidArgument;
    // A stream that fails, or never ends, stops the reading: the count is cleared before
    // every read, an error or an empty read ends it, and the total is capped. A stream
    // that counts more bytes than it was asked for is broken: which of them it wrote is
    // unknown, and the state is refused.
    YMemoryStream memory;
    uint8_t piece[StateReadPiece];
    for (;;)
    {
        int32 read = 0;
        const tresult result = state->read(piece, StateReadPiece, &read);
        if (result != kResultOk || read <= 0)
            break;
        if (read > StateReadPiece || memory.GetSize() + read > MaxStateSize)
            return kInternalError;
        memory.Write(piece, read);
    }
    const bool loaded = RunGuarded("YAudioPluginVST3Adapter::setState",
                                   [&] { return hostValues.LoadState(*this, memory.GetData(), memory.GetSize()); });
    // The state's values supersede those the host set before it, also for its reading.
    if (loaded)
    {
        YScopedLock lock(hostValueLock);
        pendingValues.clear();
    }
    // The host may have asked the latency before it restored the state: it hears of the
    // latency the state implies now, on its UI thread, whether it runs a loop or not.
    if (GetLatencyCheck() == 0)
        RequestLatencyCheck(1);
    RunGuarded("YAudioPluginVST3Adapter::setState", [&] { OnTimer(); });
    return loaded ? kResultOk : kInternalError;
}

void YAudioPluginVST3Adapter::ReportLatency(int32_t latency)
{
    YAudioPluginInterface::ReportLatency(latency);
    RunGuarded("YAudioPluginVST3Adapter::ReportLatency", [&] {
        IComponentHandler* handler = GetComponentHandler();
        int32_t expected = 0;
        if (!handler || uint32(std::max(latency, 0)) == latencyAnswer.load(std::memory_order_relaxed) ||
            !setupGuard.compare_exchange_strong(expected, 1))
            return;
        struct Release
        {
            std::atomic<int32_t>& guard;
            ~Release() { guard.store(0); }
        } release{setupGuard};
        handler->restartComponent(kLatencyChanged);
    });
}

void YAudioPluginVST3Adapter::RunTimerWorkUntold()
{
    int32_t expected = 0;
    if (!setupGuard.compare_exchange_strong(expected, 1))
        return;
    RunGuarded("YAudioPluginVST3Adapter::getLatencySamples", [&] { OnTimer(); });
    setupGuard.store(0);
}

void YAudioPluginVST3Adapter::RunTimerWorkOnHostCall()
{
    const uint32_t now = YClock::Milliseconds();
    if (hostTimer.IsRunning() || IsAudioThread() || now - lastHostCallWork < TimerPeriodMs)
        return;
    lastHostCallWork = now;
    RunGuarded("YAudioPluginVST3Adapter::RunTimerWorkOnHostCall", [&] { OnTimer(); });
}

tresult YAudioPluginVST3Adapter::setChannelContextInfos(IAttributeList* list)
{
    if (!list)
        return kResultFalse;
    bool changed = false;
    TChar name[128] = {};
    if (list->getString(ChannelContext::kChannelNameKey, name, sizeof(name)) == kResultOk)
    {
        name[127] = 0;
        const YString text = FromVST3String(name);
        if (!(text == TrackName))
        {
            TrackName = text;
            changed = true;
        }
    }
    int64 color = 0;
    if (list->getInt(ChannelContext::kChannelColorKey, color) == kResultOk && uint32_t(color) != ChannelColor)
    {
        ChannelColor = uint32_t(color);
        changed = true;
    }
    if (changed)
        RunGuarded("YAudioPluginVST3Adapter::setChannelContextInfos", [&] { GetPlugin()->OnTrackNameChanged(); });
    return kResultOk;
}

IAudioProcessor* YVST3DispatchCreateInstance(void*, const char* moduleName, const char* pluginName)
{
    return RunGuarded(
        "VST3 Plugin main",
        [&]() -> IAudioProcessor* {
            const YString module = YString::FromUtf8(moduleName ? moduleName : "");
            EnsureModule(module);
            YPluginCreationRecord record;
            record.Module = FindModule(module);
            record.ProductName = module;
            record.Extra = YString::FromUtf8(pluginName ? pluginName : "");
            YAudioPlugin* plugin = CreatePluginInstance(record);
            if (!plugin)
                return nullptr;
            auto* adapter = new YAudioPluginVST3Adapter(plugin);
            return static_cast<IAudioProcessor*>(adapter);
        },
        static_cast<IAudioProcessor*>(nullptr));
}
