#pragma once

#include "plugin/YAnalyserFeed.h"

#include <cstdint>

// A display's place in one slot of a plug-in's analyser feed (as its spectrum view,
// sonogram, analyser or tuner). Taking a place replaces the slot's display of that kind,
// whose own entry then no longer clears the slot; leaving, or destroying the entry,
// clears the slot when it still names the display. The display's owner owns it; the feed
// only points to it. GUI thread; the slot changes under the feed's lock.
class YAnalyserFeedEntry
{
public:
    using Kind = YAnalyserView* YAnalyserFeed::Slot::*;

    YAnalyserFeedEntry() = default;
    YAnalyserFeedEntry(const YAnalyserFeedEntry&) = delete;
    YAnalyserFeedEntry& operator=(const YAnalyserFeedEntry&) = delete;
    ~YAnalyserFeedEntry() { Leave(); }

    // slot 0 to SlotCount - 1.
    void Take(YAnalyserFeed& feed, int32_t slot, Kind kind, YAnalyserView& view);
    void Leave();
    bool IsTaken() const { return feed != nullptr; }

private:
    YAnalyserFeed* feed = nullptr;
    int32_t slot = 0;
    Kind kind = nullptr;
    YAnalyserView* view = nullptr;
};
