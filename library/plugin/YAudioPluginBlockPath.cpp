#include "core/YCriticalSection.h"
#include "core/YEntryGuard.h"
#include "dsp/YBufferPool.h"
#include "generators/YArp.h"
#include "modulation/YLFO.h"
#include "params/YMultiParameter.h"
#include "platform/YClock.h"
#include "platform/YThreadId.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginInterface.h"
#include "plugin/YOversampler.h"
#include "simd/YChannelKernels.h"
#include "simd/YFloatKernels.h"
#include "window/YWindowConfiguration.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace
{
constexpr double FullPosition = 0.9999999999;

// Samples for one block: a region of the plug-in's own buffer, prepared at set-up for
// the host's largest block; only a block longer than the host promised takes pool memory.
class BlockScratch
{
public:
    BlockScratch(YAlignedBuffer& prepared, size_t offset, size_t count)
    {
        if (offset + count <= size_t(prepared.GetCount()))
            data = prepared.GetData() + offset;
        else
        {
            pooled = YBufferPool::Acquire(int(count * sizeof(float)));
            data = static_cast<float*>(pooled->data);
        }
    }
    ~BlockScratch() { YBufferPool::Release(pooled); }
    BlockScratch(const BlockScratch&) = delete;
    BlockScratch& operator=(const BlockScratch&) = delete;

    float* Get() const { return data; }

private:
    YBufferPool::Block* pooled = nullptr;
    float* data = nullptr;
};

// Releases a lock taken shared when the scope ends.
class SharedHold
{
public:
    SharedHold() = default;
    SharedHold(const SharedHold&) = delete;
    SharedHold& operator=(const SharedHold&) = delete;
    ~SharedHold() { Release(); }

    // Tries the lock for the thread self (a null lock counts as taken); false when
    // refused. Never waits: whoever holds it is changing what the block would use. own:
    // the object's own lock of that kind, which, when it is the one to take, is tried
    // and released without the virtual calls.
    bool Take(YLock* toTake, YCriticalSection* own, uint64_t self)
    {
        if (toTake && toTake == own)
        {
            if (!own->TryEnter(self))
                return false;
            ownLock = own;
            return true;
        }
        if (toTake && !toTake->TryLockAs(self, false))
            return false;
        lock = toTake;
        return true;
    }
    void Release()
    {
        if (ownLock)
            ownLock->Leave();
        else if (lock)
            lock->Unlock(false);
        lock = nullptr;
        ownLock = nullptr;
    }

private:
    YLock* lock = nullptr;
    YCriticalSection* ownLock = nullptr;
};

void CopyOrZero(float* out, const float* in, int32_t n)
{
    if (!in)
        std::memset(out, 0, size_t(n) * sizeof(float));
    else if (in != out)
        std::memcpy(out, in, size_t(n) * sizeof(float));
}

bool IsNotFinite(float x)
{
    return !std::isfinite(x);
}

// Channels the known record holds are finite and not looked at. Inlined into each block
// entry: every plug-in object of a block runs it.
[[gnu::always_inline]] inline bool AnyChannelNotFinite(float* const* channels, int32_t buses, int32_t perBus,
                                                       int32_t stride, int32_t n, const YLimitedOutput* known)
{
    for (int32_t b = 0; b < buses; ++b)
        for (int32_t c = 0; c < perBus; ++c)
        {
            const float* channel = channels[b * stride + c];
            if (channel && !(known && known->HoldsFinite(channel, n)) && AnyNotFinite(channel, n))
                return true;
        }
    return false;
}

// The limits of what leaves the plug-in: NaN and infinite samples are garbage and leave as
// silence, the rest within +-limit. The main bus's channels go into the record when
// there is one, with their peaks when asked; outputs limited already are only recorded
// (and measured).
[[gnu::always_inline]] inline void LimitOutputs(float** outputs, int32_t buses, int32_t perBus, int32_t stride,
                                                int32_t n, YLimitedOutput* record, bool peaks, bool limited = false)
{
    constexpr float limit = YAudioPlugin::OutputClamp;
    if (!outputs)
        return;
    // One bus limited already, its peaks not asked for: only the record is left.
    if (limited && !peaks && buses <= 1)
    {
        if (record && buses == 1)
            record->RecordChannels(outputs, std::min(perBus, YLimitedOutput::MaxChannels), n);
        return;
    }
    for (int32_t b = 0; b < buses; ++b)
    {
        float* const* bus = outputs + b * stride;
        // The channels of the bus that go into the record.
        const int32_t recorded = record && b == 0 ? std::min(perBus, YLimitedOutput::MaxChannels) : 0;
        for (int32_t c = 0; c < perBus; ++c)
        {
            float* out = bus[c];
            if (!out)
                continue;
            if (c < recorded && peaks)
                record->Record(c, out, n, LimitSamplesPeak(out, n, limit));
            else
            {
                if (!limited)
                    LimitSamples(out, n, limit);
                if (c < recorded)
                    record->Record(c, out, n);
            }
        }
    }
}
// The caller's transport into the plug-in's own t: what the caller leaves unknown goes on
// from the block before (of blockLength samples). Inlined into the plain block, which every
// plug-in object of a block takes.
[[gnu::always_inline]] inline void TakeTransport(YTransportInfo& t, const YTransportInfo& host, int32_t blockLength,
                                                 double hostSampleRate, double& previousSongPosition)
{
    t.Tempo = host.Tempo >= 0 ? host.Tempo : (t.Tempo < 0 ? 120.0 : t.Tempo);
    t.SamplePosition = host.SamplePosition >= 0 ? host.SamplePosition
                                                : (t.SamplePosition < 1 ? 0 : t.SamplePosition) + blockLength;
    t.SongPosition = host.SongPosition >= 0
                         ? host.SongPosition
                         : t.Tempo * blockLength / (hostSampleRate * 60.0) + (t.SongPosition < 0 ? 0.0 : t.SongPosition);
    if (host.Numerator > 0)
        t.Numerator = host.Numerator;
    if (host.Denominator > 0)
        t.Denominator = host.Denominator;
    t.BarStart = host.BarStart >= 0 ? host.BarStart
                                    : YTransportInfo::BarStartOf(t.SongPosition, t.Numerator, t.Denominator);
    t.CycleStart = host.CycleStart;
    t.CycleEnd = host.CycleEnd;
    const uint8_t playing = host.Flags & YTransportInfo::Playing;
    uint8_t flags = playing;
    if ((host.Flags & YTransportInfo::PlayStateChanged) || playing != (t.Flags & YTransportInfo::Playing))
        flags |= YTransportInfo::PlayStateChanged;
    if ((host.Flags & YTransportInfo::PositionJumped) || std::fabs(t.SongPosition - previousSongPosition) > 2.0)
        flags |= YTransportInfo::PositionJumped;
    t.Flags = flags;
    previousSongPosition = t.SongPosition;
}
}

// The block path's own steps that only this file calls are defined inline: the library is
// built position-independent, where the compiler otherwise keeps each call to a member
// (another library could replace it), and a small block runs them in every plug-in object.
[[gnu::always_inline]] inline bool YAudioPlugin::SleepCheckRuns() const
{
    // The plug-in's own flags first: most sub-plug-ins leave the check to their root.
    const uint32_t run = GetRunOptions();
    if ((parent && !(run & RunSubPluginUpdatesSleep)) || !(run & RunSleepInEffect))
        return false;
    return GetOption(OptionSleepOnSilence) && YWindowConfiguration::IsPluginSleepOnSilence();
}

// Whether an enabled modulator runs: each slice's preparation asks it, PrepareBlock while
// the modulators are active.
[[gnu::always_inline]] inline bool YAudioPlugin::AnyModulatorRuns() const
{
    for (const YLFO* modulator : modulators)
        if (modulator->IsEnabled() && !modulator->IsBypassed())
            return true;
    return false;
}

void YAudioPlugin::PrepareBlock(int32_t)
{
    // Fine steps while the modulators are switched on, one drives a target, and an
    // enabled one runs.
    const bool fineSteps = modulatorsEnabled && AreModulatorsActive() && AnyModulatorRuns();
    multiParametersPending = false;
    meterMultiParameter = false;
    if (IsMultiParameterActive())
        PrepareMultiParameters();
    const YPluginSharedState& shared = GetSharedState();
    int32_t lfoBlock = shared.MaxLFOBlockSize;
    if (IsOffline())
        lfoBlock = std::min(lfoBlock, shared.MaxLFOBlockSizeOffline);
    modulationStep = std::max(std::min(lfoBlock, internalMaxBlockSize), 1);
    sliceLimit = fineSteps || multiParametersPending ? modulationStep : internalMaxBlockSize;
}

void YAudioPlugin::ZeroOutputs(float** outputs, int32_t n, int32_t channels, int32_t stride)
{
    if (!outputs)
        return;
    for (int32_t b = 0; b < outputBusCount; ++b)
        for (int32_t c = 0; c < channels; ++c)
            if (float* out = outputs[b * stride + c])
                std::memset(out, 0, size_t(n) * sizeof(float));
}

void YAudioPlugin::Wake()
{
    asleep.store(false, std::memory_order_relaxed);
    SetProcessingFlag(ProcessingSleepChanged, true);
    wakeCountdown = WakeSamples();
    sleepFlags &= uint8_t(~1);
}

void YAudioPlugin::ProcessBlock(float** inputs, float** outputs, int32_t n, const YTransportInfo& hostTransport)
{
    limitedOutput.Clear();
    checkedChannels = nullptr;
    const bool recheck = RunGuarded(
        "YAudioPlugin::ProcessBlock",
        [&] {
            const bool sleepCheck = SleepCheckRuns();
            // Read before any lock is held: a set-up may be changing the fields meanwhile.
            const ChannelLayout layout = GetPublishedLayout();
            if (GetProcessingFlags() & ProcessingOutputsMuted)
            {
                ZeroOutputs(outputs, n, layout.PerBus, layout.Stride);
                return true;
            }
            // Without MIDI input nothing dispatches the queue: what it holds is dropped under
            // the processing lock (a set-up empties it too) and never keeps the plug-in awake.
            if (sleepCheck && IsAsleep() && (!midiInput || midiQueueCount == 0))
            {
                bool heard = false;
                for (int32_t b = 0; inputs && b < inputBusCount && !heard; ++b)
                    for (int32_t c = 0; c < layout.PerBus && !heard; ++c)
                        if (const float* in = inputs[b * layout.Stride + c])
                            heard = AnyAbsAtLeast(in, n, SilenceThreshold);
                if (!heard)
                {
                    ZeroOutputs(outputs, n, layout.Stride, layout.Stride);
                    SharedHold processing;
                    if (processing.Take(GetProcessingLock(), GetOwnProcessingLock(), YThreadId::GetCurrent()))
                    {
                        DropMIDIWithoutInput();
                        UpdateTransport(hostTransport);
                        PrepareBlock(n * oversamplingFactor);
                        AdvanceControls(n * oversamplingFactor);
                    }
                    return true;
                }
            }
            // Neither lock is waited for: whoever holds one is changing what the block
            // would use (the wake-up's fields among it), and the block passes dry meanwhile.
            const uint64_t self = YThreadId::GetCurrent();
            blockThread = self;
            SharedHold processing, audio;
            if (!processing.Take(GetProcessingLock(), GetOwnProcessingLock(), self) ||
                !audio.Take(GetAudioLock(), GetOwnAudioLock(), self))
            {
                if (!outputs || !outputs[0])
                    return false;
                if (inputBusCount == 0)
                    ZeroOutputs(outputs, n, layout.PerBus, layout.Stride);
                else
                {
                    PassDry(inputs, outputs, n, false, layout);
                    LimitOutputs(outputs, outputBusCount, layout.PerBus, layout.Stride, n,
                                 recordOutputLimit ? &limitedOutput : nullptr, measureOutputPeaks);
                }
                return true;
            }
            if (IsAsleep())
                Wake();
            DropMIDIWithoutInput();
            bool limited = false;
            if (IsPlainBlock(inputs, outputs, n))
                limited = ProcessPlainBlock(inputs, outputs, n, hostTransport);
            else
            {
                // The whole path moves the bypass and rest fields; a block it leaves on
                // the way (an exception) leaves the whole path due.
                wholePathDue = true;
                limited = ProcessOversampled(inputs, outputs, n, hostTransport);
                UpdateWholePathDue();
            }
            LimitOutputs(outputs, outputBusCount, channelsPerBus, channelStride, n,
                         recordOutputLimit ? &limitedOutput : nullptr, measureOutputPeaks, limited);
            if (sleepCheck)
                CheckSilence(inputs, outputs, n);
            return true;
        },
        true);
    EndBlock(recheck, n);
}

void YAudioPlugin::ProcessHostedBlock(float** inputs, float** outputs, int32_t n, const YTransportInfo& hostTransport,
                                      uint64_t hostThread)
{
    // The plain block's test of the dry copy, decided by the set-up.
    if (hostedBlocksCopyDry.load(std::memory_order_relaxed)) [[unlikely]]
    {
        ProcessBlock(inputs, outputs, n, hostTransport);
        return;
    }
    limitedOutput.Clear();
    checkedChannels = nullptr;
    // Taken as the whole path takes them; a refusal, as anything else but processing,
    // goes the whole path, which tries them again.
    const bool done = RunGuarded(
        "YAudioPlugin::ProcessHostedBlock",
        [&] {
            blockThread = hostThread;
            SharedHold processing, audio;
            if (!processing.Take(GetProcessingLock(), GetOwnProcessingLock(), hostThread) ||
                !audio.Take(GetAudioLock(), GetOwnAudioLock(), hostThread) || !IsPlainBlock(inputs, outputs, n))
                return false;
            DropMIDIWithoutInput();
            const bool limited = ProcessPlainBlock(inputs, outputs, n, hostTransport);
            LimitOutputs(outputs, outputBusCount, channelsPerBus, channelStride, n,
                         recordOutputLimit ? &limitedOutput : nullptr, measureOutputPeaks, limited);
            return true;
        },
        true);
    if (done)
        EndBlock(true, n);
    else
        ProcessBlock(inputs, outputs, n, hostTransport);
}

[[gnu::always_inline]] inline bool YAudioPlugin::IsPlainBlock(float** inputs, float** outputs, int32_t n) const
{
    constexpr uint32_t blockOptions = OptionAGC | OptionLimiter | OptionAuditionDifference;
    // Each test alone, the first one failing ends it: the plug-in's own fields first (those
    // only the audio thread and the set-up write in one), then the dry input, the sleep
    // check and, last, every input sample. Inlined into both block entries.
    if (wholePathDue || bypassPosition < FullPosition || (GetProcessingFlags() & ProcessingOutputsMuted) ||
        (options.load(std::memory_order_relaxed) & blockOptions) || bypass.IsOn() || IsAsleep() ||
        startsAfresh.load(std::memory_order_acquire))
        return false;
    const bool inPlace = inputs && outputs && inputs[0] == outputs[0];
    if (inputs && inputBusCount > 0 && outputs && OverwritesDry(inPlace))
        return false;
    if (SleepCheckRuns())
        return false;
    return !inputs || !AnyChannelNotFinite(inputs, inputBusCount, channelsPerBus, channelStride, n, finiteInputs);
}

void YAudioPlugin::UpdateWholePathDue()
{
    wholePathDue = midiInput || resting || restHold != 0 || bypassState || oversamplingFactor >= 2 ||
                   totalChannelCount > channelsPerBus || !dryLines.IsEmpty();
}

[[gnu::always_inline]] inline bool YAudioPlugin::ProcessPlainBlock(float** inputs, float** outputs, int32_t n,
                                                                   const YTransportInfo& hostTransport)
{
    TakeTransport(transport, hostTransport, blockLength, hostSampleRate, previousSongPosition);
    blockLength = n;
    PrepareBlock(n);
    if (inputs && inputBusCount > 0)
        KeepCheckedInputs(inputs, n);
    return ProcessSliced(inputs, outputs, n);
}

[[gnu::always_inline]] inline bool YAudioPlugin::OverwritesDry(bool inPlace) const
{
    // The stereo modes read the dry input after the processing; the surround selection
    // passes its other channels before it.
    return !processesInPlace ? inPlace || channelMode != 0
                             : inPlace && (HasStereoChannelMode() || bypassState || bypassPosition < FullPosition ||
                                           !dryLines.IsEmpty() || GetOption(OptionAuditionDifference));
}

inline void YAudioPlugin::KeepCheckedInputs(float* const* channels, int32_t n)
{
    checkedChannels = channels;
    checkedLength = n;
}

const YLimitedOutput& YAudioPlugin::GetCheckedInputs() const
{
    checkedInputs.Clear();
    if (checkedChannels)
        for (int32_t c = 0; c < channelsPerBus; ++c)
            checkedInputs.Record(c, checkedChannels[c], checkedLength);
    return checkedInputs;
}

inline void YAudioPlugin::EndBlock(bool recheck, int32_t n)
{
    // The list may be the whole path's own copy, gone with the block.
    checkedChannels = nullptr;
    finiteInputs = nullptr;
    recordOutputLimit = measureOutputPeaks = false;
    if (!recheck || latencyRecheckCountdown.load(std::memory_order_relaxed) < 0)
        return;
    if (latencyRecheckCountdown.fetch_sub(n, std::memory_order_relaxed) - n >= 0)
        return;
    latencyRecheckCountdown.store(-1, std::memory_order_relaxed);
    latencyRecheckDue.store(true, std::memory_order_release);
}

void YAudioPlugin::DeclareOutputsLimited(int32_t channels)
{
    sliceLimited = outputBusCount == 1 && channels >= channelsPerBus;
}

inline void YAudioPlugin::DropMIDIWithoutInput()
{
    if (!midiInput)
        midiQueueCount = 0;
}

bool YAudioPlugin::CheckSilence(float** inputs, float** outputs, int32_t n)
{
    bool loud = false;
    for (int32_t b = 0; outputs && b < outputBusCount && !loud; ++b)
        for (int32_t c = 0; c < channelsPerBus && !loud; ++c)
            if (const float* out = outputs[b * channelStride + c])
                loud = AnyAbsAtLeast(out, n, SilenceThreshold);
    for (int32_t b = 0; inputs && b < inputBusCount && !loud; ++b)
        for (int32_t c = 0; c < channelsPerBus && !loud; ++c)
            if (const float* in = inputs[b * channelStride + c])
                loud = AnyAbsAtLeast(in, n, SilenceThreshold);
    if (loud)
    {
        Wake();
        return false;
    }
    if (wakeCountdown > 0)
        wakeCountdown -= n;
    if (!(sleepFlags & 1) && wakeCountdown < 1)
    {
        sleepFlags |= 1;
        wakeCountdown = GetSleepTail();
    }
    if (sleepFlags & 1)
    {
        if (wakeCountdown >= 1)
            return false;
        if (IsReadyToSleep())
            wakeCountdown = CanSleep;
        else if (wakeCountdown != CanSleep)
            return false;
    }
    else if (wakeCountdown != CanSleep)
    {
        return false;
    }
    if (!IsAsleep())
    {
        asleep.store(true, std::memory_order_relaxed);
        SetProcessingFlag(ProcessingSleepChanged, true);
    }
    return true;
}

void YAudioPlugin::UpdateTransport(const YTransportInfo& host)
{
    TakeTransport(transport, host, blockLength, hostSampleRate, previousSongPosition);
}

bool YAudioPlugin::ProcessOversampled(float** inputs, float** outputs, int32_t n, const YTransportInfo& hostTransport)
{
    UpdateTransport(hostTransport);
    blockLength = n;
    const bool bypassOn = bypass.IsOn();
    // A start takes the bypass as it is; only a return from rest keeps its dry hold and
    // crossfade, as its processing is not whole yet.
    const bool returning = !bypassOn && (resting || restHold > 0);
    // Read before it is taken: the exchange, a locked write, is for the rare block that
    // starts afresh.
    if (startsAfresh.load(std::memory_order_acquire) && startsAfresh.exchange(false, std::memory_order_acq_rel) &&
        !returning)
    {
        bypassState = bypassOn;
        bypassPosition = 1;
        restHold = 0;
    }
    else if (bypassOn != bypassState)
    {
        bypassState = bypassOn;
        bypassPosition = 0;
        // Bypassed again while a return from rest still holds the output dry: it is dry.
        if (bypassOn && restHold > 0)
        {
            bypassPosition = 1;
            restHold = 0;
        }
    }
    const bool smartBypass = GetOption(OptionSmartBypass);
    if (!smartBypass)
        bypassPosition = 1;
    if (totalChannelCount > channelsPerBus)
        PassThroughExtraChannels(inputs, outputs, n);
    if (bypassState && (!smartBypass || (dryLines.IsEmpty() && bypassPosition >= FullPosition)))
    {
        PassDry(inputs, outputs, n, true, GetChannelLayout());
        return false;
    }
    UpdateRest();
    PrepareBlock(n);

    // Keeps the dry input for bypass, the channel modes and the dry lines when the
    // processing writes over it. A NaN or infinite input sample is garbage: it enters the
    // processing (and the loudness measurement) as silence, through the copy. A plug-in
    // that processes in place writes its inputs only through the outputs they are: then
    // the copy is needed only for an in-place block whose dry input is read afterwards.
    std::optional<BlockScratch> dryCopy;
    float* dryInputs[MaxChannelPointers];
    float** in = inputs;
    const bool garbage = inputs && AnyChannelNotFinite(inputs, inputBusCount, channelsPerBus, channelStride, n, finiteInputs);
    const bool inPlace = inputs && outputs && inputs[0] == outputs[0];
    if (inputs && inputBusCount > 0 && outputs && (OverwritesDry(inPlace) || garbage))
    {
        float* copy = dryCopy.emplace(blockScratch, 0, size_t(n) * channelsPerBus * inputBusCount).Get();
        const int32_t pointers = std::min(inputBusCount * channelStride, MaxChannelPointers);
        std::copy(inputs, inputs + pointers, dryInputs);
        for (int32_t b = 0; b < inputBusCount; ++b)
            for (int32_t c = 0; c < channelsPerBus; ++c, copy += n)
            {
                CopyOrZero(copy, inputs[b * channelStride + c], n);
                if (garbage)
                    std::replace_if(copy, copy + n, IsNotFinite, 0.0f);
                dryInputs[b * channelStride + c] = copy;
            }
        in = dryInputs;
    }
    // Finite now, as the slices get them at the processing rate.
    if (in && inputBusCount > 0 && oversamplingFactor < 2)
        KeepCheckedInputs(in, n);
    const bool agc = GetOption(OptionAGC);
    if (agc)
    {
        if (inputBusCount > 0 && in)
            loudnessMeter.MeasureInput(in, n, channelsPerBus);
        else
            loudnessMeter.SetFixedInputLevel(0.05);
    }
    bool limited = false;
    if (oversamplingFactor >= 2 && resampler)
        ProcessResampled(in, outputs, n);
    else
        limited = ProcessSliced(in, outputs, n);
    if (agc && outputs)
        loudnessMeter.ApplyCompensation(outputs, n, channelsPerBus);
    const bool limiter = GetOption(OptionLimiter);
    if (limiter)
        ApplyLimiter(outputs, n);
    const bool dry = bypassState || bypassPosition < FullPosition || restHold > 0;
    if (dry)
        PassDry(in, outputs, n, true, GetChannelLayout());
    else if (!dryLines.IsEmpty())
        FeedDryLines(in, n);
    restHold = std::max(restHold - n, 0);
    return limited && !agc && !limiter && !dry;
}

inline void YAudioPlugin::UpdateRest()
{
    const bool rest = bypassState && bypassPosition >= FullPosition && CanRestWhileBypassed();
    if (resting && !rest)
    {
        const int32_t factor = std::max(oversamplingFactor, 1);
        restHold = (std::max(ReturnFromRest(), 0) + factor - 1) / factor;
    }
    resting = rest;
}

void YAudioPlugin::ProcessResampled(float** inputs, float** outputs, int32_t n)
{
    const int32_t factor = oversamplingFactor;
    const int32_t buses = std::max(inputBusCount, outputBusCount);
    const bool silent = inputBusCount == 0;
    // The slices write the down buffers as the host's own outputs at the host rate; only
    // a plug-in that may leave some of their samples unwritten hears them cleared.
    const bool clearDown = !WritesEveryOutputSample();
    float* upInputs[MaxChannelPointers] = {};
    float* upOutputs[MaxChannelPointers] = {};
    const auto channelOf = [this](int32_t b, int32_t c) -> YOversamplerChannel* {
        const size_t index = size_t(b * channelsPerBus + c);
        return index < resamplerChannels.size() ? resamplerChannels[index].get() : nullptr;
    };
    for (int32_t b = 0; b < buses; ++b)
        for (int32_t c = 0; c < channelsPerBus; ++c)
        {
            YOversamplerChannel* channel = channelOf(b, c);
            const int32_t pointer = b * channelStride + c;
            if (!channel || pointer >= MaxChannelPointers)
                continue;
            if (silent)
                resampler->PrepareSilentChannel(*channel, n, clearDown);
            else
                resampler->UpSample(*channel, inputs && b < inputBusCount ? inputs[pointer] : nullptr, n, clearDown);
            upInputs[pointer] = channel->Up.GetData();
            upOutputs[pointer] = channel->Down.GetData();
        }
    ProcessSliced(silent ? nullptr : upInputs, upOutputs, n * factor);
    if (!outputs)
        return;
    for (int32_t b = 0; b < outputBusCount; ++b)
        for (int32_t c = 0; c < channelsPerBus; ++c)
            if (YOversamplerChannel* channel = channelOf(b, c); channel && outputs[b * channelStride + c])
                resampler->DownSample(*channel, outputs[b * channelStride + c], n, false);
    if (const double ceiling = GetOutputLevelFactor(); ceiling >= 0)
        for (int32_t c = 0; c < channelsPerBus; ++c)
            if (float* out = outputs[c])
                LimitSamples(out, n, float(ceiling));
}

void YAudioPlugin::PassThroughExtraChannels(float** inputs, float** outputs, int32_t n)
{
    if (!outputs)
        return;
    const int32_t extra = totalChannelCount - channelsPerBus;
    for (int32_t b = 0; b < outputBusCount; ++b)
        for (int32_t c = channelsPerBus; c < totalChannelCount; ++c)
        {
            float* out = outputs[b * channelStride + c];
            if (!out)
                continue;
            const float* source = inputs && b < inputBusCount ? inputs[b * channelStride + c] : nullptr;
            const int32_t line = b * extra + (c - channelsPerBus);
            if (source && line < passThroughLines.GetCount())
                passThroughLines[line].Process(source, out, n);
            else
                CopyOrZero(out, source, n);
        }
}

void YAudioPlugin::PassDry(float** inputs, float** outputs, int32_t n, bool delayed, ChannelLayout layout)
{
    if (!outputs)
        return;
    const int32_t buses = std::min(inputBusCount, outputBusCount);
    const bool useLines = delayed && !dryLines.IsEmpty();
    double q = 1.0;
    bool faded = false;
    for (int32_t b = 0; b < buses; ++b)
        for (int32_t c = 0; c < layout.PerBus; ++c)
        {
            float* out = outputs[b * layout.Stride + c];
            const float* in = inputs ? inputs[b * layout.Stride + c] : nullptr;
            if (!out)
                continue;
            const int32_t lineIndex = b * layout.PerBus + c;
            YDelayLine* line = useLines && lineIndex < dryLines.GetCount() ? &dryLines[lineIndex] : nullptr;
            if (bypassPosition >= FullPosition || restHold > 0)
            {
                if (line && in)
                    line->Process(in, out, n);
                else
                    CopyOrZero(out, in, n);
                continue;
            }
            const double step = bypassState ? -20.0 / hostSampleRate : 20.0 / hostSampleRate;
            q = bypassState ? 1.0 - bypassPosition : bypassPosition;
            faded = true;
            for (int32_t i = 0; i < n; ++i)
            {
                const float x = in ? in[i] : 0.0f;
                const float dry = line ? line->Exchange(x) : x;
                out[i] = float((out[i] - dry) * q + dry);
                q = std::clamp(q + step, 0.0, 1.0);
            }
        }
    if (faded)
        bypassPosition = float(bypassState ? 1.0 - q : q);
    for (int32_t b = inputBusCount; b < outputBusCount; ++b)
        for (int32_t c = 0; c < layout.PerBus; ++c)
            if (float* out = outputs[b * layout.Stride + c])
                std::memset(out, 0, size_t(n) * sizeof(float));
}

void YAudioPlugin::ApplyLimiter(float** outputs, int32_t n)
{
    if (!outputs)
        return;
    const int32_t channels = std::min(channelsPerBus, limiterChannels.GetCount());
    for (int32_t c = 0; c < channels; ++c)
    {
        float* out = outputs[c];
        if (!out)
            continue;
        LimiterChannel& state = limiterChannels[c];
        for (int32_t i = 0; i < n; ++i)
        {
            const double x = out[i];
            state.Envelope = std::max(state.Envelope * limiterDecay, x * x * limiterC0 + state.Envelope * limiterC1);
            const double s = std::sqrt(state.Envelope);
            state.Peak = (state.Peak - s) * (s > state.Peak ? limiterAttack : limiterRelease) + s;
            if (state.Peak >= LimiterCeiling)
                out[i] = float(x * (LimiterCeiling / state.Peak));
        }
    }
}

void YAudioPlugin::FeedDryLines(float** inputs, int32_t n)
{
    if (!inputs)
        return;
    const int32_t buses = std::min(inputBusCount, outputBusCount);
    for (int32_t b = 0; b < buses; ++b)
        for (int32_t c = 0; c < channelsPerBus; ++c)
        {
            const int32_t lineIndex = b * channelsPerBus + c;
            if (const float* in = inputs[b * channelStride + c]; in && lineIndex < dryLines.GetCount())
                dryLines[lineIndex].Write(in, n);
        }
}

bool YAudioPlugin::ProcessSliced(float** inputs, float** outputs, int32_t n)
{
    limitedSamples = 0;
    currentTempo.store(transport.Tempo, std::memory_order_relaxed);
    // A sub-plug-in runs inside its root's block, which has just read the clock (the const
    // lookup directly: the other one is a further call around it).
    const uint32_t now = parent ? std::as_const(*this).GetRoot().GetLastProcessingTime() : YClock::Milliseconds();
    lastProcessingTime.store(now, std::memory_order_relaxed);
    SetApplyingHostValuesNow(false);

    const int32_t inPointers = inputs ? std::min(inputBusCount * channelStride, MaxChannelPointers) : 0;
    const int32_t outPointers = std::min(outputBusCount * channelStride, MaxChannelPointers);
    float** sliceInputs = inputs && inputBusCount > 0 ? inputs : nullptr;
    float** sliceOutputs = outputs;
    // The channel modes exchange pointers: they work on copies of the arrays.
    float* modeIn[MaxChannelPointers];
    float* modeOut[MaxChannelPointers];
    std::optional<BlockScratch> modeCopy;
    const bool stereoMode = HasStereoChannelMode() && sliceInputs;
    if (stereoMode)
    {
        std::copy(inputs, inputs + inPointers, modeIn);
        std::copy(outputs, outputs + outPointers, modeOut);
        if (channelMode >= 3)
            modeCopy.emplace(blockScratch, DryCopyLength(), size_t(n) * 2);
        ApplyChannelModeInput(modeIn, modeOut, n, modeCopy ? modeCopy->Get() : nullptr);
        sliceInputs = modeIn;
        sliceOutputs = modeOut;
    }
    const bool surround = effectiveChannelMode > 10;
    if (surround)
    {
        PackSurroundChannels(sliceInputs, outputs, n, modeIn, modeOut);
        sliceInputs = sliceInputs ? modeIn : nullptr;
        sliceOutputs = modeOut;
    }
    PreProcessSlices(sliceInputs, sliceOutputs, n);

    // Parameter interpolation sets the first step; events set the boundary.
    int32_t sliceBound = sliceLimit;
    int32_t step = std::max(InterpolationPrepare(n, sliceBound, modulationStep), 1);
    int32_t boundary = INT32_MAX;
    if (midiInput)
    {
        SortMIDIQueue();
        for (int32_t i = 0; i < midiQueueCount; ++i)
            if (midiQueue[i].Offset >= 1)
            {
                boundary = midiQueue[i].Offset;
                break;
            }
    }
    sliceOffset = 0;
    if (std::min(step, boundary) < n)
    {
        float* in[MaxChannelPointers];
        float* out[MaxChannelPointers];
        if (sliceInputs)
            std::copy(sliceInputs, sliceInputs + inPointers, in);
        std::copy(sliceOutputs, sliceOutputs + outPointers, out);
        const double rate = GetSampleRate() > 0 ? GetSampleRate() : hostSampleRate;
        // Each slice sees its own position; the block keeps its start, from which the
        // next block's transport counts on.
        const double blockSample = transport.SamplePosition, blockSong = transport.SongPosition;
        for (int32_t remaining = n; remaining > 0;)
        {
            int32_t length = std::max(1, std::min(step, remaining));
            if (midiInput)
                length = DispatchDueMIDIEvents(length);
            step = std::max(InterpolationProcess(length, sliceBound), 1);
            ProcessAudio(sliceInputs ? in : nullptr, out, length);
            remaining -= length;
            if (remaining <= 0)
                break;
            transport.SamplePosition += length;
            sliceOffset += length;
            transport.SongPosition += length * transport.Tempo / 60.0 / rate;
            for (int32_t i = 0; sliceInputs && i < inPointers; ++i)
                if (in[i])
                    in[i] += length;
            for (int32_t i = 0; i < outPointers; ++i)
                if (out[i])
                    out[i] += length;
        }
        transport.SamplePosition = blockSample;
        transport.SongPosition = blockSong;
    }
    else
    {
        if (midiInput)
            DispatchDueMIDIEvents(n);
        InterpolationProcess(n, n);
        ProcessAudio(sliceInputs, sliceOutputs, n);
    }
    InterpolationFinish();
    if (stereoMode)
        ApplyChannelModeOutput(modeIn, modeOut, n);
    if (surround)
        ApplySurroundGains(modeOut, n);
    const bool audition = GetOption(OptionAuditionDifference) && inputs;
    if (audition)
    {
        const int32_t buses = std::min(inputBusCount, outputBusCount);
        if (!differenceLines.IsEmpty() && differenceScratch.GetCount() < n)
            differenceScratch.Resize(n); // blocks above the host's maximum only
        for (int32_t b = 0; b < buses; ++b)
            for (int32_t c = 0; c < channelsPerBus; ++c)
            {
                float* out = outputs[b * channelStride + c];
                const float* dry = inputs[b * channelStride + c];
                if (!out || !dry)
                    continue;
                const int32_t line = b * channelsPerBus + c;
                if (line < differenceLines.GetCount())
                {
                    differenceLines[line].Process(dry, differenceScratch.GetData(), n);
                    dry = differenceScratch.GetData();
                }
                for (int32_t i = 0; i < n; ++i)
                    out[i] -= dry[i];
            }
    }
    return limitedSamples == n && !stereoMode && !surround && !audition;
}

void YAudioPlugin::PackSurroundChannels(float** inputs, float** outputs, int32_t n, float** packedIn,
                                        float** packedOut)
{
    // Only the buses' pointers are read behind the packing: the rest of the arrays stays
    // as it is.
    const int32_t buses = std::max(inputBusCount, outputBusCount);
    const int32_t pointers = std::min(buses * channelStride, MaxChannelPointers);
    std::fill(packedIn, packedIn + pointers, nullptr);
    std::fill(packedOut, packedOut + pointers, nullptr);
    int32_t enabled = 0;
    for (int32_t c = 0; c < std::min(channelsPerBus, int32_t(MaxSurroundChannels)); ++c)
        enabled += surroundEnabled[c] ? 1 : 0;
    for (int32_t b = 0; b < buses; ++b)
        for (int32_t c = 0, k = 0; c < channelsPerBus; ++c)
        {
            const int32_t pointer = b * channelStride + c;
            if (pointer >= MaxChannelPointers)
                break;
            float* in = inputs && b < inputBusCount ? inputs[pointer] : nullptr;
            float* out = outputs && b < outputBusCount ? outputs[pointer] : nullptr;
            if (c < MaxSurroundChannels && surroundEnabled[c] && k < processingChannelCount)
            {
                packedIn[b * channelStride + k] = in;
                packedOut[b * channelStride + k] = out;
                packedChannels[k++] = int8_t(c);
                continue;
            }
            if (!out || enabled >= channelStride)
                continue;
            const int32_t line = b * channelsPerBus + c;
            if (in && line < channelModeLines.GetCount())
                channelModeLines[line].Process(in, out, n);
            else
                CopyOrZero(out, in, n);
        }
}

void YAudioPlugin::ApplySurroundGains(float** packedOut, int32_t n)
{
    for (int32_t b = 0; b < outputBusCount; ++b)
        for (int32_t k = 0; k < processingChannelCount; ++k)
        {
            const int32_t pointer = b * channelStride + k;
            float* out = pointer < MaxChannelPointers ? packedOut[pointer] : nullptr;
            const float gain = surroundGains[packedChannels[k]];
            if (!out || gain == 1.0f)
                continue;
            if (gain == 0.0f)
                std::memset(out, 0, size_t(n) * sizeof(float));
            else
                for (int32_t i = 0; i < n; ++i)
                    out[i] *= gain;
        }
}

void YAudioPlugin::ApplyChannelModeInput(float** inputs, float** outputs, int32_t n, float* copy)
{
    const auto exchange = [](float** pair) { std::swap(pair[0], pair[1]); };
    if (copy)
    {
        CopyOrZero(copy, inputs[0], n);
        CopyOrZero(copy + n, inputs[1], n);
        inputs[0] = copy;
        inputs[1] = copy + n;
    }
    switch (channelMode)
    {
    case 2:
        exchange(inputs);
        exchange(outputs);
        break;
    case 3:
    case 5:
    case 9:
        EncodeMidSideHalf(inputs[0], inputs[1], inputs[0], inputs[1], n);
        break;
    case 4:
    case 10:
        EncodeMidSideHalf(inputs[0], inputs[1], inputs[0], inputs[1], n);
        exchange(inputs);
        exchange(outputs);
        break;
    case 6:
        NegateSamples(inputs[1], n);
        break;
    case 7:
        std::memset(inputs[1], 0, size_t(n) * sizeof(float));
        break;
    case 8:
        exchange(inputs);
        std::memset(inputs[1], 0, size_t(n) * sizeof(float));
        exchange(outputs);
        break;
    default:
        break;
    }
}

void YAudioPlugin::ApplyChannelModeOutput(float** inputs, float** outputs, int32_t n)
{
    const int32_t m = channelMode;
    for (int32_t b = 0; b < outputBusCount; ++b)
    {
        float** pair = outputs + b * channelStride;
        if (!pair[0] || !pair[1])
            continue;
        const bool dryRight = m == 1 || m == 2 || m == 3 || m == 4 || m == 7 || m == 8;
        if (dryRight)
        {
            const float* dry = b < inputBusCount ? inputs[b * channelStride + 1] : nullptr;
            if (dry && b < channelModeLines.GetCount())
                channelModeLines[b].Process(dry, pair[1], n);
            else
                CopyOrZero(pair[1], dry, n);
            ProcessBypassed(pair + 1, n);
        }
        else if (m == 9 || m == 10)
        {
            std::memset(pair[1], 0, size_t(n) * sizeof(float));
            ProcessBypassed(pair + 1, n);
        }
        if (m == 2 || m == 4 || m == 8 || m == 10)
            std::swap(pair[0], pair[1]);
        if (m == 3 || m == 4 || m == 5 || m == 9 || m == 10)
            SumAndDifference(pair[0], pair[1], pair[0], pair[1], n);
    }
}

void YAudioPlugin::SortMIDIQueue()
{
    for (int32_t i = 1; i < midiQueueCount; ++i)
    {
        const YMIDIQueueEntry entry = midiQueue[i];
        int32_t j = i;
        for (; j > 0 && midiQueue[j - 1].Offset > entry.Offset; --j)
            midiQueue[j] = midiQueue[j - 1];
        midiQueue[j] = entry;
    }
}

int32_t YAudioPlugin::DispatchDueMIDIEvents(int32_t length)
{
    YPluginMIDIPart& part = GetMIDIPart();
    if (transport.Tempo > 0)
        part.Tempo = transport.Tempo;
    part.SongPosition = transport.SongPosition;
    part.SampleRate = GetSampleRate() > 0 ? GetSampleRate() : hostSampleRate;
    // Handlers may queue further events meanwhile (a trigger's release; appended behind
    // the ones queued now, the array never moves): only the events queued before dispatch
    // began are looked at, and only the dispatched ones are removed.
    const int32_t queued = midiQueueCount;
    int32_t dispatched = 0;
    for (; dispatched < queued && midiQueue[dispatched].Offset <= 0; ++dispatched)
    {
        const YMIDIQueueEntry entry = midiQueue[dispatched];
        RunGuarded("YAudioPlugin::ProcessMIDIEvent", [&] { part.ProcessMIDIEvent(0, entry.Bytes, 4); });
    }
    std::copy(midiQueue + dispatched, midiQueue + midiQueueCount, midiQueue);
    midiQueueCount -= dispatched;
    SortMIDIQueue(); // events queued during dispatch were appended out of order
    if (midiQueueCount > 0)
        length = std::max(1, std::min(length, midiQueue[0].Offset));
    for (int32_t i = 0; i < midiQueueCount; ++i)
        midiQueue[i].Offset -= length;
    return length;
}

inline void YAudioPlugin::AdvanceControls(int32_t n)
{
    if (TakeMultiParameterBlockWork())
    {
        // Meters first: they read their targets as the slice begins, before the other
        // multiparameters drive theirs.
        if (meterMultiParameter)
            for (int32_t i = 0; i < GetMultiParameterCount(); ++i)
                GetMultiParameter(i)->ProcessMeter(n);
        for (int32_t i = 0; i < GetMultiParameterCount(); ++i)
        {
            YMultiParameter* multi = GetMultiParameter(i);
            if (multi->PrepareBlock())
                multi->ProcessBlock(n);
        }
    }
    if (arpeggiator)
        arpeggiator->Process(n);
}

void YAudioPlugin::ProcessAudio(float** inputs, float** outputs, int32_t n)
{
    RunGuarded("YAudioPlugin::ProcessAudio", [&] {
        ProcessAudio_Prepare(inputs, n);
        if (setupAgain.load(std::memory_order_relaxed) && setupAgain.exchange(false, std::memory_order_relaxed))
            ApplySettings();
        sliceLimited = false;
        if (resting)
            RestWhileBypassed(inputs, outputs, n);
        else
            ProcessBasicPlugin(inputs, outputs, n);
        if (sliceLimited)
            limitedSamples += n;
        ProcessAudio_Finish();
    });
}

inline void YAudioPlugin::ProcessAudio_Prepare(float** inputs, int32_t n)
{
    // The sync slots' reset, plain arithmetic that cannot throw, needs no guard; the rest
    // enters it only when due. Most objects of a block have nothing more: their modulators
    // off, their multiparameters idle, no arpeggiator. The multiparameters' work is only
    // looked at here; the body takes it.
    if (UsesOwnSharedState())
        GetSharedState().ResetSyncSlots();
    if (!arpeggiator && !IsMultiParameterActive() && !AnyModulatorRuns())
        return;
    RunGuarded("YAudioPlugin::ProcessAudio_Prepare", [&] {
        for (YLFO* modulator : modulators)
            if (modulator->IsEnabled() && !modulator->IsBypassed())
                modulator->ProcessSlice(inputs, n, processingChannelCount);
        AdvanceControls(n);
    });
}

inline void YAudioPlugin::ProcessAudio_Finish()
{
    // Most objects of a block have neither step: only one that has enters the guard.
    if (!(featureBits & FeatureResetsSyncAfterSlice) && !analyserFeed)
        return;
    RunGuarded("YAudioPlugin::ProcessAudio_Finish", [&] {
        if (featureBits & FeatureResetsSyncAfterSlice)
            GetSharedState().ResetSyncSlots();
        if (analyserFeed && analyserFeed->IsFeeding())
            analyserFeed->FeedGathered(processingChannelCount);
    });
}

int32_t YAudioPlugin::ProcessLockedSubBlock(float** inputs, YJob* job, float** outputs, int32_t n,
                                            bool privateBuffers)
{
    const uint64_t self = YThreadId::GetCurrent();
    SharedHold processing, audio;
    if (!processing.Take(GetProcessingLock(), GetOwnProcessingLock(), self) ||
        !audio.Take(GetAudioLock(), GetOwnAudioLock(), self))
    {
        const ChannelLayout layout = GetPublishedLayout();
        ZeroOutputs(outputs, n, layout.PerBus, layout.Stride);
        return 0;
    }
    return ProcessGraphNode(inputs, job, outputs, n, privateBuffers);
}
