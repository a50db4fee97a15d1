/*
 * Relays MIDI events through a tree of attached processors and keeps the note counts that decide
 * when a note really ends. A note goes to the attached processors, then to ProcessNotePerformCore,
 * which raises or lowers the counts or lets a pedal hold the note. Lifting a pedal, or
 * all-notes-off, calls ReleaseHeldNote once per instance to be ended, and that sends a note-off to
 * ProcessReleasedNote. UpdateNoteTotals recomputes the per-key totals from the channel tables
 * before a handler sees the note. When the tables contradict each other, ResetAll drops
 * everything.
 */
#include "generators/YMIDIProcessorBase.h"

#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"

#include <algorithm>
#include <cstring>

YMIDIProcessorBase::YMIDIProcessorBase()
{
    // The note tables and per-key totals have no initializers in the class, so their contents are
    // undefined until this call.
    ClearNoteTables();
}

void YMIDIProcessorBase::ClearNoteTables()
{
    std::memset(pending, 0, sizeof(pending));
    std::memset(captured, 0, sizeof(captured));
    std::memset(sounding, 0, sizeof(sounding));
    std::memset(heldTotal, 0, sizeof(heldTotal));
    std::memset(soundingTotal, 0, sizeof(soundingTotal));
    std::memset(channelCount, 0, sizeof(channelCount));
    allChannelCount = 0;
}

bool YMIDIProcessorBase::TakesNote(const YMIDINote& note) const
{
    // The range includes both ends, and a lowest key above the highest takes no note. The filter
    // comes last, so it is asked only about notes that pass the channel and key tests.
    return TakesChannel(note.Channel) && note.Key >= lowestKey && note.Key <= highestKey &&
           (!eventFilter || eventFilter->AcceptNote(note));
}

void YMIDIProcessorBase::Detach(YMIDIProcessorBase* processor)
{
    for (int32_t i = 0; i < attached.GetCount(); ++i)
        if (attached[i] == processor)
        {
            attached.RemoveAt(i);
            return;
        }
}

// --- Handlers ------------------------------------------------------------------------

void YMIDIProcessorBase::Reset()
{
    YScopedLock held(lock);
    for (int32_t i = 0; i < attached.GetCount(); ++i)
        if (attached[i]->IsEnabled())
            attached[i]->Reset();
    sustainDown = false;
    sostenutoDown = false;
    ClearNoteTables();
}

void YMIDIProcessorBase::ProcessNote(const YMIDINote& /*note*/)
{
    YScopedLock held(lock);
}

void YMIDIProcessorBase::ProcessReleasedNote(const YMIDINote& note)
{
    YScopedLock held(lock);
    ProcessNote(note);
}

void YMIDIProcessorBase::ProcessNotePerform(const YMIDINote& note, bool dispatch)
{
    YScopedLock held(lock);
    // Attached processors get the note as it came in, with dispatch on whatever this call's
    // dispatch says, and count it in their own tables.
    ForwardNote(note);
    ProcessNotePerformCore(note, dispatch);
}

void YMIDIProcessorBase::ProcessAllNotesOff(int32_t offset, double position)
{
    RunGuarded("YMIDIProcessorBase::ProcessAllNotesOff", [&] {
        YScopedLock held(lock);
        // The count is read again each step: a handler may detach a processor.
        for (int32_t i = 0; i < attached.GetCount(); ++i)
            attached[i]->ProcessAllNotesOff(offset, position);
        for (int32_t ch = 0; ch < ChannelCount; ++ch)
        {
            for (int32_t key = 0; key < KeyCount; ++key)
            {
                if (pending[ch][key] == 0 && captured[ch][key] == 0 && sounding[ch][key] == 0)
                    continue; // nothing to release, totals already up to date
                pending[ch][key] = 0;
                captured[ch][key] = 0;
                while (sounding[ch][key] > 0)
                {
                    // Notes sound on this key but the channel counts none, so the tables disagree;
                    // everything is reset and no further note-offs are sent from here.
                    if (channelCount[ch] <= 0)
                    {
                        ResetAll();
                        return;
                    }
                    // Each call lowers the count by one, so a count of 3 sends note-offs with
                    // NoteCount 2, 1 and 0.
                    ReleaseHeldNote(offset, position, ch, key);
                }
                // Needed for a key with only pending or captured entries, for which the loop above
                // made no call.
                UpdateNoteTotals(key);
            }
            channelCount[ch] = 0;
        }
        // Also clears both pedal flags, so a pedal still pressed counts as up until its next down
        // event.
        Reset();
    });
}

void YMIDIProcessorBase::ProcessSustainPedal(int32_t offset, double position, int32_t channel, bool down,
                                             double value)
{
    YScopedLock held(lock);
    ForwardSustain(offset, position, channel, down, value);
    ProcessSustain(offset, position, channel, down);
}

void YMIDIProcessorBase::ProcessSostenutoPedal(int32_t offset, double position, int32_t channel, bool down,
                                               double value)
{
    YScopedLock held(lock);
    ForwardSostenuto(offset, position, channel, down, value);
    ProcessSostenuto(offset, position, channel, down);
}

void YMIDIProcessorBase::ResetAll()
{
    YScopedLock held(lock);
    for (int32_t i = 0; i < attached.GetCount(); ++i)
        if (attached[i]->IsEnabled())
            attached[i]->ResetAll();
    Reset();
}

void YMIDIProcessorBase::ProcessMonoOn(int32_t offset, double position, int32_t channel)
{
    YScopedLock held(lock);
    ForwardToAttached(channel, &YMIDIEventFilter::AcceptMonoOn, &YMIDIProcessorBase::ProcessMonoOn, offset, position,
                      channel);
    // Reaches the attached processors without a channel or filter test, so one that refused the
    // mono event still has its notes released, on all 16 channels.
    ProcessAllNotesOff(offset, position);
}

void YMIDIProcessorBase::ProcessAftertouch(const YMIDINote& note)
{
    YScopedLock held(lock);
    ForwardToAttached(note.Channel, &YMIDIEventFilter::AcceptPressure, &YMIDIProcessorBase::ProcessAftertouch, note);
}

void YMIDIProcessorBase::ProcessProgramChange(int32_t offset, double position, int32_t channel, uint8_t program)
{
    YScopedLock held(lock);
    ForwardToAttached(channel, &YMIDIEventFilter::AcceptProgramChange, &YMIDIProcessorBase::ProcessProgramChange, offset,
                      position, channel, program);
}

void YMIDIProcessorBase::ProcessVolume(int32_t offset, double position, int32_t channel, double value)
{
    YScopedLock held(lock);
    // One value for the whole processor: the latest event wins, whatever its channel.
    volume = value;
    ForwardToAttached(channel, &YMIDIEventFilter::AcceptVolume, &YMIDIProcessorBase::ProcessVolume, offset, position,
                      channel, value);
}

void YMIDIProcessorBase::ProcessPanorama(int32_t offset, double position, int32_t channel, double value)
{
    YScopedLock held(lock);
    panorama = value;
    ForwardToAttached(channel, &YMIDIEventFilter::AcceptPanorama, &YMIDIProcessorBase::ProcessPanorama, offset, position,
                      channel, value);
}

void YMIDIProcessorBase::ProcessPitchBend(int32_t offset, double position, int32_t channel, double value)
{
    YScopedLock held(lock);
    pitchBend = value;
    ForwardToAttached(channel, &YMIDIEventFilter::AcceptPitchBend, &YMIDIProcessorBase::ProcessPitchBend, offset,
                      position, channel, value);
}

bool YMIDIProcessorBase::ProcessMIDIController(int32_t offset, double position, int32_t channel, uint8_t number,
                                               double value)
{
    return RunGuarded(
        "YMIDIProcessorBase::ProcessMIDIController",
        [&] {
            YScopedLock held(lock);
            bool handled = false;
            for (int32_t i = 0; i < attached.GetCount(); ++i)
            {
                YMIDIProcessorBase* p = attached[i];
                // The call stands left of the || so that it runs even when an earlier processor
                // has already handled the controller.
                if (p->TakesChannel(channel) &&
                    (!p->eventFilter || p->eventFilter->AcceptController(offset, position, channel, number, value)))
                    handled = p->ProcessMIDIController(offset, position, channel, number, value) || handled;
            }
            // A value that is not a number compares false and counts as pedal up.
            switch (number)
            {
            case 7:
                ProcessVolume(offset, position, channel, value);
                return true;
            case 10:
                // Maps 0..1 to -1..1: 0.5 gives 0 (centre) and 0.25 gives -0.5.
                ProcessPanorama(offset, position, channel, std::clamp(2 * value - 1, -1.0, 1.0));
                return true;
            case 64:
                ProcessSustainPedal(offset, position, channel, value >= pedalThreshold, value);
                return true;
            case 66:
                ProcessSostenutoPedal(offset, position, channel, value >= pedalThreshold, value);
                return true;
            case 123:
                ProcessAllNotesOff(offset, position);
                return true;
            case 126:
                ProcessMonoOn(offset, position, channel);
                return true;
            default:
                return handled;
            }
        },
        false);
}

// --- Bookkeeping ---------------------------------------------------------------------

void YMIDIProcessorBase::ProcessNotePerformCore(const YMIDINote& note, bool dispatch)
{
    // Channel and key index the tables directly below, so a key of 255 must stop here.
    if (!note.IsValidNote())
        return;
    RunGuarded("YMIDIProcessorBase::ProcessNotePerformCore", [&] {
        YScopedLock held(lock);
        const int32_t ch = note.Channel;
        const int32_t key = note.Key;
        int32_t count = sounding[ch][key];
        YMIDINote record = note;
        // Any kind but Off counts as a note-on; pressure records travel through ProcessAftertouch
        // instead.
        if (note.Kind != YMIDINote::Off)
        {
            if (count < MaxNoteCount)
            {
                ++count;
                ++channelCount[ch];
            }
            record.Held = sustainDown;
        }
        else if (sustainDown)
        {
            // The sounding count stays as it is, so NoteCount still includes the note until a
            // pedal release lowers it.
            if (pending[ch][key] < MaxNoteCount)
                ++pending[ch][key];
            record.Held = true;
        }
        else if (captured[ch][key] >= count)
            record.Held = true; // the sostenuto holds it, or the key does not sound
        else
        {
            // More instances sound than the sostenuto captured. With 2 sounding and 1 captured,
            // the first note-off lowers the count to 1; the second then finds 1 >= 1 above and is
            // held.
            record.Held = false;
            if (count > 0)
            {
                --count;
                --channelCount[ch];
            }
        }
        sounding[ch][key] = uint16_t(count);
        channelCount[ch] = std::max(channelCount[ch], 0);
        record.NoteCount = count;
        record.ChannelCount = channelCount[ch];
        // A channel's count includes this key's, so it cannot be smaller; no note is dispatched
        // after the reset.
        if (channelCount[ch] < count)
        {
            ResetAll(); // the tables disagree
            return;
        }
        UpdateNoteTotals(key);
        if (dispatch)
            ProcessNote(record);
    });
}

void YMIDIProcessorBase::ReleaseHeldNote(int32_t offset, double position, int32_t channel, int32_t key)
{
    // The subtraction is done in int, so a count of 0 gives -1 and is raised to 0 instead of
    // wrapping to 65535.
    sounding[channel][key] = uint16_t(std::max(sounding[channel][key] - 1, 0));
    channelCount[channel] = std::max(channelCount[channel] - 1, 0);
    UpdateNoteTotals(key);
    // Velocity stays 0 and Held stays false, which marks a note that really ends.
    YMIDINote off;
    off.Offset = offset;
    off.Position = position;
    off.Channel = int8_t(channel);
    off.Key = uint8_t(key);
    off.Kind = YMIDINote::Off;
    off.NoteCount = sounding[channel][key];
    off.ChannelCount = channelCount[channel];
    ProcessReleasedNote(off);
}

void YMIDIProcessorBase::ProcessSustain(int32_t offset, double position, int32_t /*channel*/, bool down)
{
    RunGuarded("YMIDIProcessorBase::ProcessSustain", [&] {
        // One flag covers all 16 channels. With sustain disabled, a pedal press counts as up and
        // releases what was pending.
        sustainDown = sustainEnabled && down;
        if (sustainDown)
            return;
        for (int32_t ch = 0; ch < ChannelCount; ++ch)
            for (int32_t key = 0; key < KeyCount; ++key)
            {
                const int32_t p = pending[ch][key];
                if (p <= 0)
                    continue;
                const int32_t s = captured[ch][key];
                pending[ch][key] = 0;
                UpdateNoteTotals(key); // the held total drops even when the sostenuto keeps every note
                // Instances the sostenuto captured stay: 3 pending and 1 captured sends 2
                // note-offs, and the last one waits for ProcessSostenuto.
                for (int32_t n = p - s; n > 0; --n)
                    ReleaseHeldNote(offset, position, ch, key);
            }
    });
}

void YMIDIProcessorBase::ProcessSostenuto(int32_t offset, double position, int32_t channel, bool down)
{
    RunGuarded("YMIDIProcessorBase::ProcessSostenuto", [&] {
        sostenutoDown = sostenutoEnabled && down;
        if (sostenutoDown)
        {
            // A snapshot of this channel alone: notes started later are not captured, and a second
            // press replaces the first capture. A channel out of range captures nothing.
            if (channel >= 0 && channel < ChannelCount)
                std::memcpy(captured[channel], sounding[channel], sizeof(captured[channel]));
            return;
        }
        for (int32_t ch = 0; ch < ChannelCount; ++ch)
            for (int32_t key = 0; key < KeyCount; ++key)
            {
                const int32_t s = captured[ch][key];
                if (s <= 0)
                    continue;
                const int32_t p = pending[ch][key];
                captured[ch][key] = 0;
                // Releases pending under the sustain pedal are left to it: 2 captured and 1
                // pending sends 1 note-off now and the other when the sustain pedal lifts.
                for (int32_t n = s - p; n > 0; --n)
                    ReleaseHeldNote(offset, position, ch, key);
            }
    });
}

void YMIDIProcessorBase::UpdateNoteTotals(int32_t key)
{
    YScopedLock held(lock);
    key &= 127;
    int32_t heldSum = 0, soundingSum = 0, channelSum = 0;
    for (int32_t ch = 0; ch < ChannelCount; ++ch)
    {
        // Only sustain-deferred note-offs enter the held total; sostenuto captures are not counted
        // in it.
        heldSum += pending[ch][key];
        soundingSum += sounding[ch][key];
        // Does not depend on the key, so a refresh of one key also brings the count over all
        // channels up to date.
        channelSum += channelCount[ch];
    }
    heldTotal[key] = heldSum;
    soundingTotal[key] = soundingSum;
    allChannelCount = channelSum;
}

// --- Forwarding ----------------------------------------------------------------------

void YMIDIProcessorBase::ForwardNote(const YMIDINote& note)
{
    YScopedLock held(lock);
    // Notes need the key range test too, so this loop uses TakesNote instead of ForwardToAttached.
    for (int32_t i = 0; i < attached.GetCount(); ++i)
        if (attached[i]->TakesNote(note))
            attached[i]->ProcessNotePerform(note, true);
}

void YMIDIProcessorBase::ForwardSustain(int32_t offset, double position, int32_t channel, bool down, double value)
{
    YScopedLock held(lock);
    ForwardToAttached(channel, &YMIDIEventFilter::AcceptSustain, &YMIDIProcessorBase::ProcessSustainPedal, offset,
                      position, channel, down, value);
}

void YMIDIProcessorBase::ForwardSostenuto(int32_t offset, double position, int32_t channel, bool down,
                                          double value)
{
    YScopedLock held(lock);
    ForwardToAttached(channel, &YMIDIEventFilter::AcceptSostenuto, &YMIDIProcessorBase::ProcessSostenutoPedal, offset,
                      position, channel, down, value);
}
