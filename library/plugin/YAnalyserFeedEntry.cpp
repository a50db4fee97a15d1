/*
 * Registers a display in a feed slot and withdraws it, under that feed's lock.
 */
#include "plugin/YAnalyserFeedEntry.h"

#include "core/YScopedLock.h"

void YAnalyserFeedEntry::Take(YAnalyserFeed& newFeed, int32_t newSlot, Kind newKind, YAnalyserView& newView)
{
    // Giving up the old place first means two feeds' locks are never held together.
    Leave();
    YScopedLock lock(newFeed.GetLock());
    newFeed.GetSlot(newSlot).*newKind = &newView;
    feed = &newFeed;
    slot = newSlot;
    kind = newKind;
    view = &newView;
}

void YAnalyserFeedEntry::Leave()
{
    if (!feed)
        return;
    YScopedLock lock(feed->GetLock());
    YAnalyserView*& held = feed->GetSlot(slot).*kind;
    if (held == view)
        held = nullptr;
    feed = nullptr;
}
