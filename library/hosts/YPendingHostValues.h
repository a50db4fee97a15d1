#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class YAudioPlugin;

// Host values that the plug-in refused because another thread held its locks (the host's
// UI thread meets a running block, or any thread a rebuild or a state load): the latest
// value of each row waits here, without a lock, and the audio thread hands it over before
// the next block. Nothing a host sets is lost, and a row's values keep their order: while
// one waits, newer ones wait behind it.
class YPendingHostValues
{
public:
    // Room for rows 0 .. count - 1; before the host calls anything else.
    void Resize(int32_t count);

    // The plug-in takes the value at the end of the coming block, or it waits.
    void Set(YAudioPlugin& plugin, int32_t hostIndex, double normalized);
    // Gives the value to `take` unless one for the row waits already or `take` is refused
    // (answers false); then the value waits.
    template <typename Take>
    void Offer(int32_t hostIndex, double normalized, Take take)
    {
        if (IsWaiting(hostIndex) || !take())
            Keep(hostIndex, normalized);
    }
    // The value waiting for the row, or fallback.
    double Find(int32_t hostIndex, double fallback) const;
    // Audio thread, before a block: hands the waiting values to the plug-in; a value
    // whose locks are still held elsewhere waits for the next block.
    void Apply(YAudioPlugin& plugin);

private:
    // No value waits: a NaN that no clamped host value can be.
    static constexpr uint64_t Empty = ~uint64_t(0);

    bool IsWaiting(int32_t hostIndex) const;
    // Outside the rows the value is dropped, as the plug-in would drop it.
    void Keep(int32_t hostIndex, double normalized);

    std::unique_ptr<std::atomic<uint64_t>[]> slots;
    int32_t count = 0;
    std::atomic<bool> anyWaiting{false};
};
