#pragma once

#include "core/YCriticalSection.h"
#include "plugin/YAnalyserView.h"

#include <cstdint>

// The link from a plug-in to its analysers: sixteen slots (taps), each with an optional
// spectrum view, sonogram, analyser display and tuner display (registered by the editor,
// not owned) and the blocks gathered for them since the last feed.
class YAnalyserFeed
{
public:
    static constexpr int32_t SlotCount = 16;
    static constexpr int32_t MaxChannels = 8;

    struct Slot
    {
        YAnalyserView* Spectrum = nullptr;
        YAnalyserView* Sonogram = nullptr;
        YAnalyserView* Analyzer = nullptr;
        YAnalyserView* Tuner = nullptr;
        const float* Channels[MaxChannels] = {};
        int32_t ChannelCount = 0;
        int32_t SampleCount = 0; // 0: nothing gathered
    };

    YCriticalSection& GetLock() { return lock; }
    Slot& GetSlot(int32_t index) { return slots[index]; }
    bool IsFeeding() const { return feeding; }
    // Some slot has a view or display.
    bool HasViews() const;
    void SetFeeding(bool on) { feeding = on; }

    // Hands each slot's gathered blocks (at most maxChannels channels) to its views and
    // displays and clears the slot's count. The audio thread only tries the lock: while another
    // thread holds it, the blocks stay for the next call. False when the lock was busy.
    bool FeedGathered(int32_t maxChannels);

private:
    YCriticalSection lock;
    Slot slots[SlotCount];
    bool feeding = false;
};
