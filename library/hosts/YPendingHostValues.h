#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class YAudioPlugin;
class YAudioPluginInterface;
class YStream;

// Host values that the plug-in refused because another thread held its locks (the host's
// UI thread meets a running block, or any thread a rebuild or a state load): the latest
// value of each row waits here, without a lock, and the audio thread hands it over before
// the next block. Nothing a host sets is lost, and a row's values keep their order: while
// one waits, newer ones wait behind it. A state the host saves holds the waiting values,
// and a state it loads supersedes them.
class YPendingHostValues
{
public:
    // Room for rows 0 .. count - 1; before the host calls anything else.
    void Resize(int32_t count);

    // The plug-in takes the value at the end of the coming block, or it waits.
    void Set(YAudioPlugin& plugin, int32_t hostIndex, double normalized);
    // Gives the value to `take` unless one for the row waits already or `take` is refused
    // (answers false); then the value waits. Most calls find nothing waiting and read only
    // the flag: a value kept on another thread fills its slot before it raises the flag,
    // so a row whose slot is filled but the flag not yet raised meets a value whose Set is
    // still under way, and either order of the two is theirs.
    template <typename Take>
    void Offer(int32_t hostIndex, double normalized, Take take)
    {
        if ((anyWaiting.load(std::memory_order_acquire) && IsWaiting(hostIndex)) || !take())
            Keep(hostIndex, normalized);
    }
    // The value waiting for the row, or fallback.
    double Find(int32_t hostIndex, double fallback) const;
    // Audio thread, before a block: hands the waiting values to the plug-in; a value
    // whose locks are still held elsewhere waits for the next block. Never waits. A block
    // with none waiting only looks at the flag.
    void Apply(YAudioPlugin& plugin)
    {
        if (anyWaiting.load(std::memory_order_acquire))
            HandOver(plugin);
    }

    // The host saves the plug-in's state: the waiting values are handed over first, so
    // that the state holds every value the host has set. Off the audio thread this waits
    // for the plug-in's locks (a running block ends first), as a state load does.
    void SaveState(YAudioPluginInterface& host, YStream& stream);
    // The host loads a state (LoadSettings, answered): it supersedes every value waiting,
    // which is dropped. A state the plug-in refuses supersedes nothing: the values wait on,
    // unless the host set newer ones meanwhile.
    bool LoadState(YAudioPluginInterface& host, const void* data, int64_t size);

private:
    // No value waits: a NaN that no clamped host value can be.
    static constexpr uint64_t Empty = ~uint64_t(0);

    bool IsWaiting(int32_t hostIndex) const
    {
        return hostIndex >= 0 && hostIndex < count && slots[size_t(hostIndex)].load(std::memory_order_acquire) != Empty;
    }
    // Apply's work once a value waits.
    void HandOver(YAudioPlugin& plugin);
    // Outside the rows the value is dropped, as the plug-in would drop it.
    void Keep(int32_t hostIndex, double normalized);
    // Empties every slot and answers what they held (empty when nothing waited).
    std::vector<uint64_t> TakeAll(YAudioPlugin& plugin);

    std::unique_ptr<std::atomic<uint64_t>[]> slots;
    int32_t count = 0;
    std::atomic<bool> anyWaiting{false};
};
