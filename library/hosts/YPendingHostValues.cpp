/*
 * Keeps one atomic slot per host row for values the plug-in could not take, and one flag that says
 * whether looking at the slots is worthwhile. Writers fill a slot before raising the flag, while
 * the hand-over lowers the flag before emptying slots, so a value arriving in between raises it
 * again and is not missed. Saving a state hands waiting values over first; loading one takes them
 * out and puts them back if the state is refused.
 */
#include "hosts/YPendingHostValues.h"

#include "core/YScopedLock.h"
#include "core/YTryLock.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginInterface.h"
#include "plugin/YParameterInterpolation.h"

#include <bit>

void YPendingHostValues::Resize(int32_t rows)
{
    count = rows > 0 ? rows : 0;
    slots = std::make_unique<std::atomic<uint64_t>[]>(size_t(count));
    // New slots hold zero bits, which would read as a waiting value of 0.0, so each one has to be
    // set to Empty.
    for (int32_t i = 0; i < count; ++i)
        slots[size_t(i)].store(Empty, std::memory_order_relaxed);
    anyWaiting.store(false, std::memory_order_release);
}

void YPendingHostValues::Set(YAudioPlugin& plugin, int32_t hostIndex, double normalized)
{
    Offer(hostIndex, normalized,
          [&] { return plugin.SetHostParameter(YParameterInterpolation::EndOfBlock, hostIndex, normalized); });
}

double YPendingHostValues::Find(int32_t hostIndex, double fallback) const
{
    if (hostIndex < 0 || hostIndex >= count)
        return fallback;
    // A single load serves both the test and the result. With a second load, a hand-over in
    // between could make the Empty pattern come out as a value.
    const uint64_t bits = slots[size_t(hostIndex)].load(std::memory_order_acquire);
    return bits == Empty ? fallback : std::bit_cast<double>(bits);
}

void YPendingHostValues::Keep(int32_t hostIndex, double normalized)
{
    if (hostIndex < 0 || hostIndex >= count)
        return;
    slots[size_t(hostIndex)].store(std::bit_cast<uint64_t>(normalized), std::memory_order_release);
    anyWaiting.store(true, std::memory_order_release);
}

void YPendingHostValues::HandOver(YAudioPlugin& plugin)
{
    // Values leave their slots only while the parameter lock is held, so that a state
    // saved or loaded under it finds each value either waiting or with the plug-in.
    YTryLock parameters(&plugin.GetParameterLock());
    // The lock is tested first: when it is not held, the flag stays up and the next block tries
    // again.
    if (!parameters.IsHeld() || !anyWaiting.exchange(false, std::memory_order_acq_rel))
        return;
    YAudioPlugin::HostValueLocks locks(plugin);
    for (int32_t i = 0; i < count; ++i)
    {
        std::atomic<uint64_t>& slot = slots[size_t(i)];
        const uint64_t bits = slot.exchange(Empty, std::memory_order_acq_rel);
        if (bits == Empty)
            continue;
        if (plugin.SetHostParameter(locks, YParameterInterpolation::EndOfBlock, i, std::bit_cast<double>(bits)))
            continue;
        // Still refused: it waits on, unless the host has set a newer value meanwhile.
        uint64_t empty = Empty;
        slot.compare_exchange_strong(empty, bits, std::memory_order_acq_rel);
        // The exchange at the top lowered the flag. It goes up even when a newer value kept the
        // slot, since that one waits too.
        anyWaiting.store(true, std::memory_order_release);
    }
}

void YPendingHostValues::SaveState(YAudioPluginInterface& host, YStream& stream)
{
    YAudioPlugin& plugin = *host.GetPlugin();
    if (host.IsAudioThread())
        Apply(plugin);
    else
    {
        // In the plug-in's lock order; the hand-over below takes them again, held.
        YScopedLock parameters(plugin.GetParameterLock());
        // With nothing waiting, the processing and audio locks are not taken here.
        if (anyWaiting.load(std::memory_order_acquire))
        {
            YScopedLock processing(plugin.GetProcessingLock());
            YScopedLock audio(plugin.GetAudioLock());
            Apply(plugin);
        }
    }
    host.SaveSettings(stream);
}

bool YPendingHostValues::LoadState(YAudioPluginInterface& host, const void* data, int64_t size)
{
    // Taken out before the load, so that no block hands an old value over on top of the new state.
    // Values the host sets during the load fill the emptied slots and stay.
    const std::vector<uint64_t> superseded = TakeAll(*host.GetPlugin());
    if (host.LoadSettings(data, size))
        return true;
    bool restored = false;
    for (size_t i = 0; i < superseded.size(); ++i)
    {
        uint64_t empty = Empty;
        // Only an empty slot takes its old value back: if 0.3 was taken out and the host has since
        // set 0.7, the exchange fails and 0.7 stays.
        restored |= superseded[i] != Empty &&
                    slots[i].compare_exchange_strong(empty, superseded[i], std::memory_order_acq_rel);
    }
    if (restored)
        anyWaiting.store(true, std::memory_order_release);
    return false;
}

std::vector<uint64_t> YPendingHostValues::TakeAll(YAudioPlugin& plugin)
{
    std::vector<uint64_t> taken;
    YScopedLock parameters(plugin.GetParameterLock());
    // Waiting for the lock lets a hand-over in progress finish first. When the flag is down, the
    // result has no elements and the caller's restoring loop does nothing.
    if (!anyWaiting.exchange(false, std::memory_order_acq_rel))
        return taken;
    taken.resize(size_t(count), Empty);
    for (int32_t i = 0; i < count; ++i)
        taken[size_t(i)] = slots[size_t(i)].exchange(Empty, std::memory_order_acq_rel);
    return taken;
}
