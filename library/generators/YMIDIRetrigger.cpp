/*
 * Puts each counted note through a chain of tests, where the first failure ends the call and a
 * note that passes them all restarts the cycle; Store saves or loads the settings the tests read.
 */
#include "generators/YMIDIRetrigger.h"

#include "core/YScopedLock.h"
#include "data/YStoreValues.h"

YMIDIRetrigger::YMIDIRetrigger()
{
    name = YString("MIDI reset - (Re)Trigger");
}

void YMIDIRetrigger::ProcessNote(const YMIDINote& note)
{
    {
        YScopedLock wait(GetLock()); // waits while another thread holds it
    }
    if (!Enabled)
        return;
    if (note.Kind != YMIDINote::Off)
    {
        // The count includes this note, so a first note has ChannelCount 1; a last note-off has 0.
        if (!NoteOn || (NoteOnOnlyFirst && note.ChannelCount > 1))
            return;
    }
    else if (!NoteOff || (NoteOffOnlyLast && note.ChannelCount > 0))
        return;
    if (note.Key < MinNote || note.Key > MaxNote)
        return;
    // Channel counts from 1: a setting of 1 matches note channel 0.
    if (Channel != 0 && Channel != note.Channel + 1)
        return;
    // The 1e-10 margin forgives rounding at both ends. Note-offs from a pedal carry velocity 0, so
    // a MinVelocity of 0.1 stops them.
    if (!(MinVelocity - 1e-10 <= note.Velocity && note.Velocity - 1e-10 <= MaxVelocity))
        return;
    Trigger();
}

void YMIDIRetrigger::Store(YStoreContext& context)
{
    Enabled = YStoreBool(context, "Enabled", Enabled, false);
    NoteOn = YStoreBool(context, "NoteOn", NoteOn, true);
    NoteOnOnlyFirst = YStoreBool(context, "NoteOnOnlyFirst", NoteOnOnlyFirst, false);
    NoteOff = YStoreBool(context, "NoteOff", NoteOff, false);
    NoteOffOnlyLast = YStoreBool(context, "NoteOffOnlyLast", NoteOffOnlyLast, false);
    MinVelocity = YStoreDouble(context, "MinVelocity", MinVelocity, 0.0);
    MaxVelocity = YStoreDouble(context, "MaxVelocity", MaxVelocity, 1.0);
    Channel = YStoreInt(context, "Channel", Channel, 0);
    MinNote = YStoreInt(context, "MinNote", MinNote, 0);
    MaxNote = YStoreInt(context, "MaxNote", MaxNote, 127);
    Phase = YStoreDouble(context, "Phase", Phase, 0.0);
    SingleShot = YStoreBool(context, "SingleShot", SingleShot, false);
    SingleShotReset = YStoreBool(context, "SingleShotReset", SingleShotReset, true);
}
