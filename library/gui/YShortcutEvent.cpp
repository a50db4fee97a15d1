/*
 * Posts key presses that match a registered shortcut and later calls the handlers of the matching
 * entries. PostIfMatching stores a copy of the press and lists the event with a dispatcher;
 * DeliverOldestPending takes the oldest copy and walks a snapshot of the entries. The event lock
 * guards the entries, the pending records and m_Dispatcher. It is dropped before handlers run or
 * attached values are released, since both can execute foreign code.
 */
#include "gui/YShortcutEvent.h"

#include "core/YEntryGuard.h"

namespace
{
// The qualifier bits a shortcut compares; the low three are the mouse buttons.
constexpr uint8_t QualifierMask = 0xF8;
} // namespace

YShortcutEvent::~YShortcutEvent()
{
    // Values are collected under the lock and released after it. The entries are already gone by
    // then, so code run by a value's destructor finds none.
    YArray<YAttachedValue> owned;
    {
        YScopedLock lock(YGlobalLock::GetEventLock());
        m_Pending.Unlist(this);
        for (Entry& entry : m_Entries)
        {
            entry.Call.Target->ForgetEvent(this);
            owned.Add(entry.Value);
        }
        m_Entries.Free();
        m_Pending.Free();
        m_Dispatcher = nullptr;
    }
    for (YAttachedValue& value : owned)
        value.Release();
    YEventDelivery::CloseEvent(this);
}

void YShortcutEvent::Subscribe(const Handler& handler, const Shortcut& shortcut, YAttachedValue value)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    Entry entry;
    entry.Keys = shortcut;
    entry.Value = value;
    entry.Call = handler;
    entry.Serial = m_NextSerial++;
    m_Entries.Add(entry);
    handler.Target->AddEvent(this);
}

bool YShortcutEvent::Matches(const Shortcut& shortcut, const YKeyPressArgs& keyPress)
{
    if (shortcut.Early != (keyPress.Phase == YKeyPressArgs::Early) || shortcut.Key != keyPress.Key)
        return false;
    const uint8_t held = keyPress.Qualifiers & QualifierMask;
    const uint8_t wanted = shortcut.Qualifiers & QualifierMask;
    // Wanted 0x10 with 0x50 held matches only with AllowFurtherQualifiers, since 0x50 & 0x10 is
    // 0x10 but 0x50 itself is not equal to it. Held 0x11 was masked to 0x10 above and matches
    // either way.
    return shortcut.AllowFurtherQualifiers ? (held & wanted) == wanted : held == wanted;
}

bool YShortcutEvent::PostIfMatching(YEventDispatcher* dispatcher, YKeyPressArgs& keyPress)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    // With no entries or no dispatcher the key press is left untouched, qualifiers included.
    if (m_Entries.IsEmpty() || !dispatcher)
        return false;
    m_Dispatcher = dispatcher;
    keyPress.Dispatcher = dispatcher;
    keyPress.Qualifiers &= QualifierMask;
    for (const Entry& entry : m_Entries)
    {
        if (Matches(entry.Keys, keyPress))
        {
            // One record is enough for several matching shortcuts, as delivery tests the entries
            // again.
            m_Pending.Add(keyPress);
            dispatcher->AddPendingEvent(this);
            return true;
        }
    }
    return false;
}

bool YShortcutEvent::HasMatch(const YKeyPressArgs& keyPress) const
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    for (const Entry& entry : m_Entries)
        if (Matches(entry.Keys, keyPress))
            return true;
    return false;
}

void YShortcutEvent::ExecutePendingEvent()
{
    YEventDelivery delivery(this);
    {
        // Run here instead of by its dispatcher: the dispatcher's listing of that record
        // goes with it, or the listing would outlive the event.
        YScopedLock lock(YGlobalLock::GetEventLock());
        if (!m_Pending.IsEmpty() && m_Pending[0].Dispatcher)
            m_Pending[0].Dispatcher->RemoveOnePendingEvent(this);
    }
    DeliverOldestPending(delivery);
}

void YShortcutEvent::DeliverOldestPending(YEventDelivery& delivery)
{
    YKeyPressArgs keyPress;
    YArray<Entry, 2> entries;
    {
        YScopedLock lock(YGlobalLock::GetEventLock());
        // IsEventGone comes first: once the event is gone, its members must not be read.
        if (delivery.IsEventGone() || m_Pending.IsEmpty())
            return;
        keyPress = m_Pending[0];
        m_Pending.RemoveAt(0, false);
        entries = m_Entries;
    }
    keyPress.Qualifiers &= QualifierMask;
    for (const Entry& entry : entries)
    {
        if (!Matches(entry.Keys, keyPress))
            continue;
        {
            YScopedLock lock(YGlobalLock::GetEventLock());
            if (delivery.IsEventGone())
                return;
            // A handler called earlier in this pass may have removed entries and shifted the
            // indices, so the live entry is looked up by its serial and not by its position in the
            // copy.
            const int32_t index = FindEntry(entry.Serial);
            if (index < 0)
                continue;
            keyPress.Value = m_Entries[index].Value;
            delivery.SetTarget(entry.Call.Target);
        }
        RunGuarded("YEvent::ExecutePendingEvent", [&] { entry.Call.Call(keyPress); });
        delivery.SetTarget(nullptr);
    }
}

void YShortcutEvent::CancelPending()
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    if (m_Pending.IsEmpty())
        return;
    // Unlisted while the records still exist, then emptied; with nothing pending there is no
    // listing to undo.
    m_Pending.Unlist(this);
    m_Pending.RemoveAll();
}

void YShortcutEvent::DropPendingOf(YEventDispatcher* dispatcher)
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    m_Pending.RemovePostedThrough(dispatcher);
    // GetDispatcher must not keep handing out a dispatcher whose records were dropped.
    if (m_Dispatcher == dispatcher)
        m_Dispatcher = nullptr;
}

void YShortcutEvent::RemoveSubscriber(YEventSubscriber* target)
{
    YArray<YAttachedValue> owned;
    {
        YScopedLock lock(YGlobalLock::GetEventLock());
        bool removed = false;
        for (int32_t i = 0; i < m_Entries.GetCount();)
        {
            if (m_Entries[i].Call.Target == target)
            {
                owned.Add(m_Entries[i].Value);
                // The next entry moves into index i, so i advances only when an entry stays.
                m_Entries.RemoveAt(i);
                removed = true;
            }
            else
            {
                ++i;
            }
        }
        if (removed)
            target->ForgetEvent(this);
    }
    // Deleted outside the lock: an owned object's destructor may do anything.
    for (YAttachedValue& value : owned)
        value.Release();
}

int32_t YShortcutEvent::GetEntryCount() const
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    return m_Entries.GetCount();
}

int32_t YShortcutEvent::GetPendingCount() const
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    return m_Pending.GetCount();
}

YEventDispatcher* YShortcutEvent::GetDispatcher() const
{
    YScopedLock lock(YGlobalLock::GetEventLock());
    return m_Dispatcher;
}

int32_t YShortcutEvent::FindEntry(uint64_t serial) const
{
    for (int32_t i = 0; i < m_Entries.GetCount(); ++i)
        if (m_Entries[i].Serial == serial)
            return i;
    return -1;
}
