#pragma once

#include "core/YCriticalSection.h"
#include "plugin/YAnalyserView.h"

#include <atomic>
#include <cstdint>

// The link from a plug-in to its analysers: sixteen slots (taps), each with an optional
// spectrum view, sonogram, analyser display and tuner display (registered by the editor,
// not owned) and the block gathered for them in the current slice.
//
// The views change under the feed's lock (GUI thread). The gathered blocks belong to the
// block path: Gather and FeedGathered run on the audio thread, and only a set-up, which
// holds the plug-in's processing lock, touches them elsewhere.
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
    // While off, the plug-in gathers and feeds nothing (no editor shows the views).
    bool IsFeeding() const { return feeding.load(std::memory_order_acquire); }
    void SetFeeding(bool on) { feeding.store(on, std::memory_order_release); }
    // Some slot has a view or display.
    bool HasViews() const;

    // Gathers one slice's block for the slot (0 to SlotCount - 1; others are ignored): at
    // most MaxChannels channel pointers, which must stay valid until this slice's
    // FeedGathered. A later block in the same slice replaces it. Audio thread; allocates
    // nothing.
    void Gather(int32_t slot, const float* const* channels, int32_t channelCount, int32_t sampleCount);
    // Hands each slot's gathered block (at most maxChannels channels) to its views and
    // displays and clears the slot's count. The audio thread only tries the lock: while
    // another thread holds it, the blocks are dropped (their buffers are the slice's) and
    // the answer is false.
    bool FeedGathered(int32_t maxChannels);

private:
    void DropGathered();

    YCriticalSection lock;
    Slot slots[SlotCount];
    std::atomic<bool> feeding = false;
};
