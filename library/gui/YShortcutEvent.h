#pragma once

#include "core/YArray.h"
#include "core/YEvent.h"
#include "gui/YAttachedValue.h"

#include <cstdint>

class YControl;

// A key press offered to a control's shortcuts: posted by YShortcutEvent::PostIfMatching
// and handed to every matching shortcut's handler when its dispatcher runs.
struct YKeyPressArgs : YEventArgs
{
    enum PhaseValue : uint8_t
    {
        Late = 0, // after the focused control left the key unhandled
        Early = 1 // before the focused control sees the key
    };

    // The control that received the key.
    YControl* Sender = nullptr;
    void* Reserved = nullptr;
    // The virtual-key code.
    int32_t Key = 0;
    // The key event's modifier set; the mouse-button bits (0x07) are cleared when the
    // record is posted.
    uint8_t Qualifiers = 0;
    // The key event's pointer position.
    int32_t X = 0;
    int32_t Y = 0;
    uint8_t Phase = Late;
    // The matching shortcut's value, filled in just before its handler runs.
    YAttachedValue Value;
};

// The keyboard-shortcut table of a control (its Shortcuts member). Subscribers register
// shortcuts, each a key with its qualifier keys (Ctrl 0x10, Alt 0x20, Shift 0x40) and a
// phase. A key press that matches one is posted to a dispatcher, which later runs every
// shortcut that matches it, in order of registration, on the dispatcher's thread. Mouse
// buttons held during the key press never matter.
//
// The lists change under the event lock; a running pass calls its handlers outside it,
// working from a copy of the entries taken when the pass starts: shortcuts added by a
// handler wait for the next key press, and a shortcut removed before its turn (its target
// gone) is not called, while every other one is.
class YShortcutEvent : public YEventBase
{
public:
    using Handler = YEventHandler<YKeyPressArgs>;

    // The key press a shortcut stands for.
    struct Shortcut
    {
        int32_t Key = 0;
        uint8_t Qualifiers = 0;
        // With it, a key press matches while further qualifiers are held as well.
        bool AllowFurtherQualifiers = false;
        // Tried before (true) or after (false) the focused control processes the key.
        bool Early = false;
    };

    YShortcutEvent() = default;
    ~YShortcutEvent() override;

    // Registers the handler for the shortcut; the value is handed to it with each key
    // press (an owned value is deleted with the entry).
    template <typename C, typename R>
    void Subscribe(C* target, R (C::*method)(YKeyPressArgs&), const Shortcut& shortcut,
                   YAttachedValue value = YAttachedValue())
    {
        Subscribe(Handler::Make(target, method), shortcut, value);
    }
    void Subscribe(const Handler& handler, const Shortcut& shortcut, YAttachedValue value = YAttachedValue());

    // Whether the key press (key, qualifiers and phase) matches the shortcut.
    static bool Matches(const Shortcut& shortcut, const YKeyPressArgs& keyPress);

    // When a shortcut of the record's phase matches, queues a copy of the record for the
    // dispatcher and answers true. Either way the record's Dispatcher becomes the
    // dispatcher and its mouse-button bits are cleared.
    bool PostIfMatching(YEventDispatcher* dispatcher, YKeyPressArgs& keyPress);
    // Whether a shortcut matches the key press, without posting (a key release is
    // swallowed when its press was a shortcut).
    bool HasMatch(const YKeyPressArgs& keyPress) const;

    void ExecutePendingEvent() override;
    void CancelPending() override;
    // Removes every shortcut of the target, deleting their owned values; a target that
    // had one forgets the event.
    void RemoveSubscriber(YEventSubscriber* target) override;

    int32_t GetEntryCount() const;
    int32_t GetPendingCount() const;
    // The dispatcher of the last PostIfMatching that found shortcuts to test.
    YEventDispatcher* GetDispatcher() const;

protected:
    void DeliverOldestPending(YEventDelivery& delivery) override;
    void DropPendingOf(YEventDispatcher* dispatcher) override;

private:
    struct Entry
    {
        Shortcut Keys;
        YAttachedValue Value;
        Handler Call;
        // Tells an entry apart from one added later in its place.
        uint64_t Serial = 0;
    };

    // Under the lock: the index of the entry with the serial, -1 when it is gone.
    int32_t FindEntry(uint64_t serial) const;

    YArray<Entry, 2> m_Entries;
    YEventPendingArray<YKeyPressArgs> m_Pending;
    YEventDispatcher* m_Dispatcher = nullptr;
    uint64_t m_NextSerial = 1;
};
