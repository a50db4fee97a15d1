/*
 * Keeps a feed's listener list: adding and removing take Lock, and adding twice has no further
 * effect.
 */
#include "multiband/analyser/YAnalyzerFeed.h"

#include <algorithm>

YAnalyzerFeed::~YAnalyzerFeed() = default;

void YAnalyzerFeed::AddListener(YAnalyzerFeedListener* listener)
{
    Lock.Lock();
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
    Lock.Unlock();
}

void YAnalyzerFeed::RemoveListener(YAnalyzerFeedListener* listener)
{
    Lock.Lock();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    Lock.Unlock();
}

// Takes no lock itself: the caller must hold Lock, or the list could change during the loop.
void YAnalyzerFeed::NotifyListeners()
{
    for (YAnalyzerFeedListener* listener : listeners)
        listener->CaptureLine(*this);
}
