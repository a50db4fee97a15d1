#pragma once

#include "core/YArray.h"
#include "core/YEventDispatcher.h"

class YEventBase;

// An event's queue of pending argument records, oldest first, in 32-byte aligned storage
// (none inline: most events are never posted, and posting runs on the dispatcher's and the
// GUI thread only). Each record names the dispatcher it was posted through.
template <typename T>
class YEventPendingArray : public YArray<T, 0, YHeapKind::Aligned>
{
    using Base = YArray<T, 0, YHeapKind::Aligned>;

public:
    // Removes the record at the index (YException "Index out of range." outside 0..count-1).
    // With shrink the capacity follows the count at once: the count itself up to 2, else
    // the next power of two at or above it (back into the inline record at 1). An event
    // taking its oldest record does not shrink, so a steady stream never reallocates.
    void RemoveAt(int32_t index, bool shrink)
    {
        Base::RemoveAt(index, false, false);
        if (shrink)
            Base::Shrink();
    }

    // Forgets every record and keeps the storage.
    void RemoveAll()
    {
        while (!Base::IsEmpty())
            RemoveAt(Base::GetCount() - 1, false);
    }

    // Drops the records posted through the dispatcher.
    void RemovePostedThrough(const YEventDispatcher* dispatcher)
    {
        for (int32_t i = Base::GetCount() - 1; i >= 0; --i)
            if ((*this)[i].Dispatcher == dispatcher)
                RemoveAt(i, false);
    }

    // Takes the event off every dispatcher that one of the records names (once each).
    void Unlist(YEventBase* event) const
    {
        for (int32_t i = 0; i < Base::GetCount(); ++i)
        {
            YEventDispatcher* dispatcher = (*this)[i].Dispatcher;
            bool seen = false;
            for (int32_t j = 0; j < i && !seen; ++j)
                seen = (*this)[j].Dispatcher == dispatcher;
            if (!seen && dispatcher)
                dispatcher->RemovePendingEvent(event);
        }
    }
};
