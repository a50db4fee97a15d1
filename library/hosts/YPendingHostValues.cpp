#include "hosts/YPendingHostValues.h"

#include "plugin/YAudioPlugin.h"
#include "plugin/YParameterInterpolation.h"

#include <bit>

void YPendingHostValues::Resize(int32_t rows)
{
    count = rows > 0 ? rows : 0;
    slots = std::make_unique<std::atomic<uint64_t>[]>(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        slots[size_t(i)].store(Empty, std::memory_order_relaxed);
    anyWaiting.store(false, std::memory_order_release);
}

void YPendingHostValues::Set(YAudioPlugin& plugin, int32_t hostIndex, double normalized)
{
    Offer(hostIndex, normalized,
          [&] { return plugin.SetHostParameter(YParameterInterpolation::EndOfBlock, hostIndex, normalized); });
}

bool YPendingHostValues::IsWaiting(int32_t hostIndex) const
{
    return hostIndex >= 0 && hostIndex < count && slots[size_t(hostIndex)].load(std::memory_order_acquire) != Empty;
}

double YPendingHostValues::Find(int32_t hostIndex, double fallback) const
{
    if (hostIndex < 0 || hostIndex >= count)
        return fallback;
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

void YPendingHostValues::Apply(YAudioPlugin& plugin)
{
    if (!anyWaiting.exchange(false, std::memory_order_acq_rel))
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        std::atomic<uint64_t>& slot = slots[size_t(i)];
        const uint64_t bits = slot.exchange(Empty, std::memory_order_acq_rel);
        if (bits == Empty)
            continue;
        if (plugin.SetHostParameter(YParameterInterpolation::EndOfBlock, i, std::bit_cast<double>(bits)))
            continue;
        // Still refused: it waits on, unless the host has set a newer value meanwhile.
        uint64_t empty = Empty;
        slot.compare_exchange_strong(empty, bits, std::memory_order_acq_rel);
        anyWaiting.store(true, std::memory_order_release);
    }
}
