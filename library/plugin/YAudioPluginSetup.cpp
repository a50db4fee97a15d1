/*
 * Turns a plug-in's options, channel mode and host rate into the values its audio processing runs
 * on. Setup_Locked is the centre: it fixes the oversampling factor and processing rate, then the
 * channel layout, then the resampler, modulators, limiter, latency lines and scratch buffers, with
 * later steps reading members that earlier ones stored. CreateParameters and CreateControllers
 * settle the options and build the objects that the set-up prepares. InheritSetup hands a
 * plug-in's processing rate, block size and channel count to a hosted child, for which they act as
 * the host's values.
 */
#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "generators/YArp.h"
#include "generators/YParamLockList.h"
#include "modulation/YLFO.h"
#include "params/YMultiParameter.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YOversampler.h"
#include "plugin/YPluginConfiguration.h"

#include <algorithm>
#include <cmath>

namespace
{
// Up to item 7 the factor is the index plus one; from item 8 (16) on it doubles, up to item 14
// (1024). OversamplingItemForFactor relies on this pattern without reading the table, so the two
// must change together.
constexpr int32_t OversamplingFactors[YAudioPlugin::OversamplingItemCount] = {1,  2,  3,   4,   5,   6,   7,   8,
                                                                                16, 32, 64, 128, 256, 512, 1024};

// Per channel mode: the channels it processes, the channels per bus it takes at most,
// and whether it works on mid and side.
struct ChannelModeShape
{
    int32_t Processing;
    int32_t PerBus;
    bool MidSide;
};

// Modes 1, 2, 7 and 8, and numbers outside 0 to 12, take the default. The counts are upper limits,
// which ConfigureChannels narrows to the channels there are.
ChannelModeShape ShapeOf(int32_t mode)
{
    switch (mode)
    {
    case 0:
    case 6:
        return {2, 2, false};
    case 5:
        return {2, 2, true};
    case 3:
    case 4:
    case 9:
    case 10:
        return {1, 2, true};
    case 11:
        return {8, 8, false};
    case 12:
        return {64, 64, false};
    default:
        return {1, 2, false};
    }
}
}

int32_t YAudioPlugin::FactorOfOversamplingItem(int32_t index)
{
    return OversamplingFactors[std::clamp(index, 0, OversamplingItemCount - 1)];
}

// A factor missing from the table moves up to the next one in it: 100 passes 16, 32 and 64, stops
// at 128 and gives item 11. Below 2 or above 1024 the result is item 0, factor 1, and not the
// nearest item.
int32_t YAudioPlugin::OversamplingItemForFactor(int32_t factor)
{
    if (factor < 2 || factor > 1024)
        return 0;
    if (factor <= 8)
        return factor - 1;
    int32_t index = 8;
    for (int32_t limit = 16; factor > limit; limit *= 2)
        ++index;
    return index;
}

void YAudioPlugin::SetOversamplingFactor(int32_t factor)
{
    if (oversamplingNormal.GetValue().SetIndex(OversamplingItemForFactor(factor)))
        oversamplingNormal.SetChanged(true, false, true);
}

// The layout follows at the next ConfigureChannels; until then channelsPerBus and channelStride
// keep their values.
void YAudioPlugin::SetTotalChannelCount(int32_t count)
{
    totalChannelCount = count;
    UpdateWholePathDue();
}

void YAudioPlugin::SetMIDIInput(bool on)
{
    midiInput = on;
    UpdateWholePathDue();
}

void YAudioPlugin::UpdateOversamplingFactor()
{
    int32_t index = oversamplingNormal.GetValue().GetIndex();
    // Offline the larger item wins, so the offline list can raise the factor but not lower it:
    // normal item 3 with offline item 1 stays at factor 4.
    if (IsOffline())
        index = std::max(index, oversamplingOffline.GetValue().GetIndex());
    oversamplingFactor = FactorOfOversamplingItem(index);
    UpdateWholePathDue();
}

void YAudioPlugin::ChooseOversamplingByRate()
{
    // Chooses at most once. PrepareStore sets the same flag, so after a save or load the stored
    // items stand.
    if (!(GetRunOptions() & RunOversamplingByRate) || (GetRunOptions() & RunOversamplingChosen))
        return;
    SetRunOption(RunOversamplingChosen, true);
    // The host rate of this set-up: the host's for a root, the rate InheritSetup gave a
    // sub-plug-in. (The processing rate of an earlier set-up is 0 before a root's first.)
    const int32_t index = hostSampleRate > 80000.0 ? 1 : 0;
    for (YListParameter* list : {&oversamplingNormal, &oversamplingOffline})
        if (list->GetValue().SetIndex(index))
            list->SetChanged(false, false, true);
}

void YAudioPlugin::SetSurroundChannelEnabled(int32_t channel, bool on)
{
    if (channel >= 0 && channel < MaxSurroundChannels)
        surroundEnabled[channel] = on ? 1 : 0;
}

void YAudioPlugin::SetSurroundGain(int32_t channel, float gain)
{
    if (channel >= 0 && channel < MaxSurroundChannels)
        surroundGains[channel] = gain;
}

// Example: mode 11 with 6 channels, 2 of them switched off, gives perBus = min(8, 6) = 6 and
// processingChannelCount = min(6, 4) = 4.
void YAudioPlugin::ConfigureChannels()
{
    // Surround needs more than two channels. Otherwise the plug-in runs as mode 0, while
    // channelMode keeps the chosen mode.
    effectiveChannelMode = channelMode >= 11 && maxChannels <= 2 ? 0 : channelMode;
    const ChannelModeShape shape = ShapeOf(effectiveChannelMode);
    const int32_t total = std::max(totalChannelCount, 1);
    int32_t processing = shape.Processing;
    int32_t perBus = std::min(shape.PerBus, total);
    const bool surround = effectiveChannelMode >= 11;
    if (parent)
    {
        // A sub-plug-in in a surround mode takes every channel it was given, without the limits of
        // ShapeOf.
        if (surround)
            perBus = processing = total;
    }
    else
    {
        if (effectiveChannelMode == 12)
        {
            processing = ambisonicsChannels;
            perBus = std::min(total, processing);
        }
        // Only a root computes the stride; a sub-plug-in keeps the one InheritSetup copied from
        // its parent.
        channelStride = std::max(total, 2);
    }
    if (surround)
    {
        int32_t enabled = 0;
        for (int32_t c = 0; c < std::min(perBus, int32_t(MaxSurroundChannels)); ++c)
            enabled += surroundEnabled[c] ? 1 : 0;
        // At least one channel must remain, so with all of them off the first is switched on, and
        // it stays on in surroundEnabled.
        if (enabled == 0)
        {
            surroundEnabled[0] = 1;
            enabled = 1;
        }
        processing = std::min(processing, enabled);
    }
    channelsPerBus = perBus;
    UpdateWholePathDue();
    // Comes after channelsPerBus and channelStride have their final values, because it publishes
    // both.
    PublishChannelLayout();
    processingChannelCount = std::min(perBus, processing);
    if (!parent)
        GetSharedState().MidSide = shape.MidSide;
}

void YAudioPlugin::RefreshControllerActivity()
{
    UpdateMultiParameterActivity();
    UpdateModulatorsActive();
}

void YAudioPlugin::UpdateModulatorsActive()
{
    bool active = false;
    for (const YLFO* modulator : modulators)
        active = active || (modulator->IsEnabled() && !modulator->IsBypassed() && modulator->GetTargetCount() > 0);
    modulatorsActive.store(active, std::memory_order_relaxed);
}

// Reads the processing rate and channelsPerBus, so both must be settled before the call.
void YAudioPlugin::PrepareModulators()
{
    // A new rate ends the multiparameters' glides and ramps at their current values.
    for (int32_t k = 0; k < GetMultiParameterCount(); ++k)
        GetMultiParameter(k)->SyncRuntimeState();
    for (YLFO* modulator : modulators)
        modulator->Setup(GetSampleRate());
    if (arpeggiator)
        arpeggiator->Reset();
    // One pass without input brings each running modulator to its start value.
    for (YLFO* modulator : modulators)
        if (modulator->IsEnabled() && !modulator->IsBypassed())
            modulator->ProcessSlice(nullptr, 0, channelsPerBus);
}

void YAudioPlugin::RefreshMeterAnalysers(bool force)
{
    if (!analyserFeed)
        return;
    YScopedLock lock(&analyserFeed->GetLock());
    if (!force && !analyserFeed->HasViews())
        return;
    for (int32_t k = 0; k < YAnalyserFeed::SlotCount; ++k)
    {
        YAnalyserFeed::Slot& slot = analyserFeed->GetSlot(k);
        for (YAnalyserView* view : {slot.Spectrum, slot.Sonogram, slot.Analyzer, slot.Tuner})
            if (view)
                view->Prepare(GetSampleRate(), GetAudioLock());
        // Samples gathered before this point belong to the earlier set-up and are dropped.
        slot.SampleCount = 0;
    }
}

void YAudioPlugin::Setup_Locked()
{
    ChooseOversamplingByRate();
    UpdateOversamplingFactor();
    // The factor must be known first: a host rate of 48000 with factor 4 gives a processing rate
    // of 192000, and the 20 ms ramp below becomes 3840 samples.
    SetSampleRate(hostSampleRate * oversamplingFactor);
    transport.Flags = 0;
    editRampLength = int32_t(GetSampleRate() * 0.02);
    ConfigureChannels();
    // Sizes its channels by channelsPerBus, so it follows ConfigureChannels; it precedes
    // ComputeTotalLatency, which adds the resampler's latency.
    PrepareResampler(true);
    RefreshControllerActivity();
    PrepareModulators();

    const double rate = GetSampleRate();
    limiterC0 = 1;
    limiterC1 = 0;
    limiterDecay = 0;
    limiterAttack = 0;
    // A time constant of 10 ms at the host rate: at 48000 this is exp(-1/480), about 0.9979. A
    // zero rate gives 0 instead of a division by zero.
    limiterRelease = 0.01 * hostSampleRate < 1e-10 ? 0.0 : std::exp(-100.0 / hostSampleRate);
    limiterChannels.Resize(0);
    limiterChannels.Resize(channelsPerBus);

    GetMIDIPart().Reset();
    midiQueueCount = 0;
    ResetForSetup();
    ApplySettings();
    // Cleared before the base set-up, so that a change raised in there shows in the check at the
    // end and is applied too.
    SetStateFlag(StateSettingsChanged, false);

    totalLatency = ComputeTotalLatency();
    UpdateLatencyCompensation();
    if ((GetRunOptions() & RunSubPluginUpdatesSleep) || !parent)
        UpdateSleepState();
    wakeCountdown = CanSleep;
    sleepFlags |= 1;
    RefreshMeterAnalysers(false);
    sleepFlags &= uint8_t(~6);
    SetModulatorState(0, -1);
    UpdateMaxBlockSize();
    // Room for the dry copy plus two blocks at the processing rate: 512 samples, stereo, one input
    // bus and factor 2 need 1024 + 2 * 1024 = 3072.
    blockScratch.Resize(int32_t(DryCopyLength() + size_t(GetChildMaxBlockSize()) * 2));
    meterDecay.store(std::fabs(rate) < 1e-10 ? 0.0 : std::exp(-1.0 / rate), std::memory_order_relaxed);
    meterFall.store(std::fabs(rate) < 1e-10 ? 0.0 : 40.0 / rate, std::memory_order_relaxed);
    YAudioPluginBase::Setup_Locked();
    if (GetStateFlags() & StateSettingsChanged)
    {
        SetStateFlag(StateSettingsChanged, false);
        ApplySettings();
    }
}

void YAudioPlugin::CreateParameters()
{
    if (parent)
    {
        multiParameterOptions |= MultiParametersOfSubPlugin;
        SetUnitFlag(UnitCreatedParameters, true);
    }
    bypass.SetFlag(Public, false);
    if (maxChannels <= 2)
        featureBits &= ~uint32_t(FeatureSideChain);
    else if (YPluginConfiguration::GetProcessOptions().Ambisonics > 0)
        maxChannels = MaxSurroundChannels;
    if (!(registrationOptions & RegisterOwnGlobals))
    {
        registrationOptions &= ~uint32_t(RegisterOversampling);
        featureBits &= ~uint32_t(FeatureOversamplingExtras);
    }
    if (!(parameterOptions & OptionPassive))
        multiParameterOptions |= MultiParametersOwn;
}

void YAudioPlugin::CreateControllers()
{
    surroundSettings.Resize(std::min(maxChannels, int32_t(MaxSurroundChannels)));
    // A passive plug-in ends here, without creating multiparameters, modulators, controllers, an
    // arpeggiator or parameter locks.
    if (parameterOptions & OptionPassive)
    {
        if (parent && !(parent->containerOptions & ContainerAddsSubPluginParameters))
            SetParameterFlag(ParametersReindexable, false);
        return;
    }
    // Counts on from what exists, so a repeated call adds only what is still lacking.
    for (int32_t k = GetMultiParameterCount(); k < multiParameterCount; ++k)
        CreateMultiParameter();
    if (multiParameterCount >= 32)
        multiParameterOptions |= MultiParametersMany | MultiParametersSeveral;
    else if (multiParameterCount > 15)
        multiParameterOptions |= MultiParametersSeveral;
    multiParameterOptions |= MultiParametersCreated;

    for (int32_t k = modulators.GetCount(); k < modulatorCount; ++k)
    {
        std::unique_ptr<YLFO> modulator = CreateModulator(k);
        if (k >= modulatorIdentifierFrom)
            modulator->SetIdentifierBase(90000);
        modulator->Initialize();
        // Its MIDI part (reset on notes, envelope actions) hears the plug-in's notes.
        GetMIDIPart().Attach(modulator.get());
        // release() ends the unique_ptr's ownership; the list and the MIDI part now hold the same
        // pointer.
        modulators.Add(modulator.release());
    }
    if (modulatorCount > 0)
    {
        parameterOptions |= OptionControllersPresent;
        modulatorsEnabled = true;
        if (inputBusCount == 1 && (featureBits & FeatureSideChain) && parent)
        {
            sideChainForced = true;
            inputBusCount = 2;
        }
    }
    const int32_t count = parent ? 0 : controllerCount;
    MakeControllers(count - controllers.GetCount());
    if (count > 0)
        parameterOptions |= OptionControllersPresent;
    if (featureBits & FeatureArpeggiator)
    {
        arpeggiator = std::make_unique<YArp>(this);
        parameterOptions |= OptionArpeggiatorPresent;
    }
    // The mask may hold several bits; the list is made only when all of them are set.
    if ((featureBits & FeatureParameterLockList) == FeatureParameterLockList)
        parameterLocks = std::make_unique<YParamLockList>(this);
}

void YAudioPlugin::UpdateMaxBlockSize()
{
    int32_t size = std::max(hostMaxBlockSize, 1);
    // The more channels are processed, the shorter the block: 1024 samples become 512 with 8
    // channels and 128 with 32, while a host block of 64 stays 64.
    if (processingChannelCount >= 32)
        size = std::min(size, 128);
    else if (processingChannelCount >= 16)
        size = std::min(size, 256);
    else if (processingChannelCount >= 8)
        size = std::min(size, 512);
    internalMaxBlockSize = size;
}

void YAudioPlugin::PrepareMultiParameters()
{
    for (int32_t k = 0; k < GetMultiParameterCount(); ++k)
    {
        YMultiParameter& multi = *GetMultiParameter(k);
        // PrepareBlock stands first in the expression so that it runs for each multiparameter;
        // with the flag first, the rest would be skipped once it is set.
        multiParametersPending = multi.PrepareBlock() || multiParametersPending;
        meterMultiParameter = meterMultiParameter || multi.Mode == YMultiParameter::Meter;
    }
}

int32_t YAudioPlugin::ComputeTotalLatency()
{
    // GetLatency counts samples at the processing rate, the result counts host samples: 300 at
    // factor 4 gives 75, plus the resampler's own latency.
    const int32_t factor = std::max(oversamplingFactor, 1);
    // A resampler not made yet (before the set-up at this factor) adds nothing; making
    // it here could race with the audio thread, which reads it without a lock.
    int32_t latency = GetLatency() / factor;
    if (factor >= 2 && resampler)
        latency += resampler->GetLatency();
    return latency;
}

int32_t YAudioPlugin::GetReportedLatency()
{
    return GetOption(OptionEnableLatencyReporting) ? ComputeTotalLatency() : 0;
}

int32_t YAudioPlugin::GetHostTailLength()
{
    const int32_t tail = GetTailLength(int32_t(GetSampleRate()));
    // Tested before the division, which would turn -1 into 0 at a factor of 2 or more.
    if (tail < 0)
        return -1;
    if (oversamplingFactor < 2)
        return tail;
    return tail / oversamplingFactor + (resampler ? resampler->GetTail() : 0);
}

void YAudioPlugin::PrepareResampler(bool configure)
{
    // An existing resampler is kept; the latency and tail methods test the factor before they use
    // it.
    if (oversamplingFactor <= 1)
    {
        eventOffsetScale = 1;
        eventBaseOffset = 0;
        return;
    }
    YScopedLock audio(GetAudioLock());
    if (!resampler)
        resampler = std::make_unique<YOversampler>();
    if (!configure)
        return;
    resampler->Setup(hostSampleRate, oversamplingFactor, hqOversampling.IsOn());
    eventOffsetScale = oversamplingFactor;
    // Half the resampler's latency in oversampled samples: factor 4 and latency 10 give 20.
    eventBaseOffset = oversamplingFactor * resampler->GetLatency() / 2;
    const size_t count = size_t(std::max(inputBusCount, outputBusCount) * channelsPerBus);
    resamplerChannels.resize(count);
    for (std::unique_ptr<YOversamplerChannel>& channel : resamplerChannels)
    {
        if (!channel)
            channel = std::make_unique<YOversamplerChannel>();
        resampler->PrepareChannel(*channel, hostMaxBlockSize);
        resampler->ResetChannel(*channel);
    }
}

void YAudioPlugin::ResizeLines(YInlineArray2<YDelayLine>& lines, int32_t count, int32_t length)
{
    lines.Resize(std::max(count, 0));
    for (YDelayLine& line : lines)
        line.Reset(length);
}

void YAudioPlugin::UpdateLatencyCompensation()
{
    // Two units are in use: processingLatency counts samples at the processing rate, latency
    // counts host samples. Each set of lines takes the one for the rate it runs at.
    processingLatency = GetLatency();
    const int32_t latency = ComputeTotalLatency();
    const int32_t smaller = std::min(inputBusCount, outputBusCount);
    const int32_t larger = std::max(inputBusCount, outputBusCount);
    // One line for each channel outside the processed ones, on the buses that have both an input
    // and an output: 6 channels with 2 per bus, one input and two output buses need (6 - 2) * 1 =
    // 4.
    ResizeLines(passThroughLines, latency != 0 ? (totalChannelCount - channelsPerBus) * smaller : 0, latency);

    int32_t modeLines = 0;
    if (inputBusCount > 0 && processingLatency != 0)
    {
        int32_t enabled = 0;
        for (int32_t c = 0; c < std::min(channelsPerBus, int32_t(MaxSurroundChannels)); ++c)
            enabled += surroundEnabled[c] ? 1 : 0;
        if (processingChannelCount <= 1)
            modeLines = 1;
        else if (effectiveChannelMode > 10 && channelsPerBus != enabled)
            modeLines = larger * channelsPerBus;
    }
    ResizeLines(channelModeLines, modeLines, processingLatency);

    const bool difference = GetOption(OptionAuditionDifference) && processingLatency != 0;
    ResizeLines(differenceLines, difference ? larger * channelsPerBus : 0, processingLatency);
    // Only grows, so a later set-up with smaller blocks keeps the larger buffer.
    if (difference)
        differenceScratch.Resize(std::max(differenceScratch.GetCount(),
                                          std::max(hostMaxBlockSize, 1) * std::max(oversamplingFactor, 1)));

    ResizeLines(dryLines, latency >= 1 ? channelsPerBus * smaller : 0, latency);
    UpdateWholePathDue();
    if (GetOption(OptionAGC))
    {
        loudnessMeter.SetLatency(latency);
        loudnessMeter.Setup(channelsPerBus, hostSampleRate);
    }
}

int32_t YAudioPlugin::GetChildMaxBlockSize() const
{
    return std::max(hostMaxBlockSize, 1) * std::max(oversamplingFactor, 1);
}

size_t YAudioPlugin::DryCopyLength() const
{
    // Each factor is converted before the multiplication, so the product is formed in size_t and
    // not in int32_t.
    return size_t(std::max(hostMaxBlockSize, 1)) * size_t(channelsPerBus) * size_t(std::max(inputBusCount, 0));
}

void YAudioPlugin::PublishChannelLayout()
{
    // Both numbers travel in one atomic value, so a reader cannot pair a new count with an old
    // stride. Two channels and a stride of 8 pack to 0x0000000200000008.
    publishedLayout.store(uint64_t(uint32_t(channelsPerBus)) << 32 | uint32_t(channelStride), std::memory_order_release);
    hostedBlocksCopyDry.store(!processesInPlace && channelMode != 0 && inputBusCount > 0, std::memory_order_relaxed);
}

YAudioPlugin::ChannelLayout YAudioPlugin::GetPublishedLayout() const
{
    const uint64_t packed = publishedLayout.load(std::memory_order_acquire);
    return {int32_t(uint32_t(packed >> 32)), int32_t(uint32_t(packed))};
}

void YAudioPlugin::InheritSetup(YAudioPlugin& child, bool runSetup)
{
    child.maxChannels = std::min(child.maxChannels, maxChannels);
    child.channelStride = channelStride;
    // The child gets the channels its parent processes, but never fewer than its own minimum.
    const int32_t n = std::max(processingChannelCount, child.minChannels);
    child.totalChannelCount = n;
    child.processingChannelCount = n;
    child.channelsPerBus = n;
    child.UpdateWholePathDue();
    child.PublishChannelLayout();
    child.SetSampleRate(GetSampleRate());
    // The child's host rate is the parent's processing rate, so its own oversampling multiplies on
    // top: 48000 at factor 2 makes 96000 the child's base.
    child.hostSampleRate = GetSampleRate();
    child.hostMaxBlockSize = GetChildMaxBlockSize();
    child.SetProcessingFlag(ProcessingOffline, IsOffline());
    if (runSetup)
        child.Setup();
}
