// The MIDI side of YAudioPlugin: arpeggiator routing of notes and the sustain pedal, what
// the arpeggiator reads of the plug-in, the MIDI controllers and note controllers, and
// their settings.
#include "generators/YArp.h"
#include "modulation/YLFO.h"
#include "plugin/YAudioPlugin.h"

#include "core/YEntryGuard.h"
#include "data/YDataNode.h"
#include "data/YPresetMarks.h"
#include "data/YStoreValues.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t TriggerRelease = 1024; // host samples from a trigger press to its release
// Limits the registered parameters alone; controllers beyond this count are still stored and still
// respond to MIDI.
constexpr int32_t RegisteredControllers = 32;

// Stores each element of a controller list in a child node named name + position. Saving
// writes a node only for an element with a target; loading resets an element whose node
// is missing.
template <class Controller>
void StoreNumberedList(YStoreContext& context, YOwnedPtrArray<Controller>& list, const char* name, int32_t first)
{
    // The position in the list is the element's identity in the settings: with the name
    // "Controller" and first 0, the fourth element is "Controller3". Changing the list's order
    // would hand saved settings to other elements.
    for (int32_t i = 0; i < list.GetCount(); ++i)
    {
        Controller& c = *list[i];
        const YString nodeName = YString(name) + YString::FromInt(first + i);
        if (context.IsSaving())
        {
            if (!c.TargetName.IsEmpty())
            {
                YStoreContext nested = context.Nested(context.Node->AddSubItem(nodeName));
                c.Store(nested);
            }
        }
        else if (context.Node->HasSubItem(nodeName))
        {
            // GetSubItem takes no name and relies on the HasSubItem lookup just made, so no other
            // lookup may come between them.
            YStoreContext nested = context.Nested(context.Node->GetSubItem());
            c.Store(nested);
        }
        else
            c.Reset();
    }
}
}

// --- Routing ------------------------------------------------------------------------

void YAudioPlugin::ProcessNotePerform(const YMIDINote& note, bool dispatch)
{
    // An enabled arpeggiator takes the note when dispatch is set. With its channel above 0 the
    // plug-in's own part gets the note as well, and gets it first; with channel 0 the arpeggiator
    // alone receives it. With dispatch false the note passes the arpeggiator by and goes to the
    // part.
    YArp* arp = arpeggiator.get();
    if (dispatch && arp && arp->IsEnabled())
    {
        if (arp->GetChannel() > 0)
            GetMIDIPart().BaseNotePerform(note, dispatch);
        arp->GetMIDIPart().ProcessNotePerformCore(note, dispatch);
        return;
    }
    GetMIDIPart().BaseNotePerform(note, dispatch);
}

void YAudioPlugin::ProcessSustainPedal(int32_t offset, double position, int32_t channel, bool down, double value)
{
    // Follows the routing of ProcessNotePerform, so that the pedal reaches the parts that got the
    // notes: the plug-in's part alone without an enabled arpeggiator, both parts when its channel
    // is above 0. The last case splits the base handling into forwarding and holding, in order to
    // forward a different pedal state from the one held here.
    YArp* arp = arpeggiator.get();
    YPluginMIDIPart& part = GetMIDIPart();
    if (!arp || !arp->IsEnabled())
        part.BaseSustainPedal(offset, position, channel, down, value);
    else if (arp->GetChannel() > 0)
    {
        part.BaseSustainPedal(offset, position, channel, down, value);
        arp->GetMIDIPart().ProcessSustain(offset, position, channel, down);
    }
    else
    {
        // The children see the pedal up; the arpeggiator and the plug-in hold notes.
        part.ForwardSustain(offset, position, channel, false, value);
        arp->GetMIDIPart().ProcessSustain(offset, position, channel, down);
        part.ProcessSustain(offset, position, channel, down);
    }
}

double YAudioPlugin::GetArpSampleRate() const
{
    const double rate = GetSampleRate();
    // Falls back to the host's rate while the processing rate is not positive, so the arpeggiator
    // is not given a zero rate once the host's is known.
    return rate > 0 ? rate : hostSampleRate;
}

void YAudioPlugin::ResetArpModulatorPhases()
{
    for (int32_t i = 0; i < modulators.GetCount(); ++i)
    {
        YLFO& modulator = *modulators[i];
        // The cast reads Phase as YMIDIRetrigger declares it, even if YLFO has a member of the
        // same name. Modulators without ArpReset run on.
        if (modulator.ArpReset)
            modulator.PhaseAccumulator = static_cast<const YMIDIRetrigger&>(modulator).Phase;
    }
}

void YAudioPlugin::ProcessNote(const YMIDINote& note)
{
    RunGuarded("YAudioPlugin::ProcessNote", [&] {
        const bool on = note.Kind == YMIDINote::On;
        // Recorded even while the controllers are off, because MatchesControllerChannel needs the
        // last played channel as soon as they are switched on.
        if (on)
            lastNoteOnChannel = note.Channel;
        if (controllersEnabled)
            for (int32_t i = 0; i < controllers.GetCount(); ++i)
            {
                YMIDIController& c = *controllers[i];
                // A controller's channel counts from 1 with 0 for any, a note's from 0: a
                // controller set to 5 takes notes whose channel is 4. The single-channel rule of
                // MatchesControllerChannel plays no part for notes.
                if (!c.Enabled.IsOn() || (c.Channel != 0 && c.Channel != note.Channel + 1))
                    continue;
                const int32_t code = c.ResolveSource(mainControllers);
                double x = 0;
                // Turns the note into a value from the source the controller listens to. Each
                // continue in here leaves the switch and moves on to the next controller, so
                // nothing is applied for a source this event does not serve.
                switch (code)
                {
                case YMIDIController::SourceVelocity:
                    // Note-offs count here too, with their own velocity; SourceVelocityOn below
                    // leaves them out.
                    x = note.Velocity;
                    break;
                case YMIDIController::SourceVelocityOn:
                    if (!on)
                        continue;
                    x = note.Velocity;
                    break;
                case YMIDIController::SourceGate:
                    x = on ? 1.0 : 0.0;
                    break;
                case YMIDIController::SourceKey:
                    // Key 127 gives 1.0 and key 64 about 0.504.
                    x = note.Key / 127.0;
                    break;
                case YMIDIController::SourceKeyOn:
                    if (!on)
                        continue;
                    x = note.Key / 127.0;
                    break;
                default:
                    // Control changes, aftertouch and pitch bend have methods of their own.
                    continue;
                }
                ApplyControllerValue(c, x, note.Channel, code);
            }
        if (noteControllersEnabled)
        {
            // Never below 0: note-offs of notes begun before the controllers were on.
            heldNoteCount = on ? heldNoteCount + 1 : std::max(heldNoteCount - 1, 0);
            for (int32_t i = 0; i < noteControllers.GetCount(); ++i)
                ApplyNoteController(*noteControllers[i], note);
        }
    });
}

void YAudioPlugin::ApplyNoteController(YMIDINoteController& nc, const YMIDINote& note)
{
    if (!nc.Enabled.IsOn() || !nc.TakesChannel(note.Channel))
        return;
    const bool on = note.Kind == YMIDINote::On;
    const int32_t key = note.Key;
    // The two ends may stand in either order, since the code picks or blends between them without
    // comparing them.
    const double low = nc.Value.GetNormalized(), high = nc.MaxValue.GetNormalized();
    switch (nc.NoteMode)
    {
    case YMIDINoteController::ModeOnOff:
    case YMIDINoteController::ModeOnOffAllOctaves:
        // The all-octaves form compares the note within its octave: for note 60, key 72 matches
        // because both leave 0 when divided by 12. A note-off of a matching key sets the low end
        // again.
        if (nc.NoteMode == YMIDINoteController::ModeOnOff ? key == nc.Note : key % 12 == nc.Note % 12)
            ApplyNoteControllerValue(nc, on ? high : low);
        break;
    case YMIDINoteController::ModeSwitch:
    case YMIDINoteController::ModeSwitchAllOctaves:
        if (on && (nc.NoteMode == YMIDINoteController::ModeSwitch ? key == nc.Note : key % 12 == nc.Note % 12))
        {
            const YParameterBase* target = nc.GetTarget();
            // The switch keeps no state of its own but reads the target, so it follows changes
            // made elsewhere. With ends 0 and 1, a target at 0.7 goes to 0 and the next note takes
            // it back to 1.
            ApplyNoteControllerValue(nc, target && target->GetNormalized() >= 0.5 ? low : high);
        }
        break;
    case YMIDINoteController::ModeVelocity:
    case YMIDINoteController::ModeVelocityOn:
    case YMIDINoteController::ModeVelocityOff:
        if (key >= nc.NoteMin && key <= nc.NoteMax &&
            (nc.NoteMode == YMIDINoteController::ModeVelocity ||
             on == (nc.NoteMode == YMIDINoteController::ModeVelocityOn)))
            ApplyNoteControllerValue(nc, low + (high - low) * note.Velocity);
        break;
    default: // the key-based modes, note-ons only
        if (on)
        {
            double d = 0;
            if (nc.NoteToValue(key, GetMIDIPart().GetPitchBend(), d))
                ApplyNoteControllerValue(nc, d);
            // Kept even if NoteToValue gave no value, so that a later pitch bend works from the
            // key played last.
            lastKey = uint8_t(key);
        }
        break;
    }
}

// Sets the target without the NotifyChanged call that ApplyControllerValue makes. ParameterChanged
// runs whether or not the value differed from the old one, and its qualified name selects the base
// version over any override.
void YAudioPlugin::ApplyNoteControllerValue(YMIDINoteController& nc, double v)
{
    YParameterBase* target = nc.GetTarget();
    if (!target)
        return;
    ApplyEditedValue(nc.TargetIndex, v);
    target->SetNormalized(v);
    YAudioPluginBase::ParameterChanged(nc.TargetIndex, v);
}

bool YAudioPlugin::MatchesControllerChannel(const YMIDIController& c, int32_t channel) const
{
    if (c.Channel == channel + 1)
        return true;
    // A controller for any channel follows, in single-channel mode, the channel of the last
    // note-on, and takes all channels until a first note has come. With the last note on channel
    // 2, a message on 2 passes and one on 5 does not; a controller set to 6 takes channel 5
    // regardless, by the test above.
    return c.Channel == 0 && (!singleChannel || lastNoteOnChannel < 0 || channel == lastNoteOnChannel);
}

bool YAudioPlugin::ProcessMIDIController(int32_t offset, double position, int32_t channel, uint8_t number,
                                         double value)
{
    RunGuarded("YAudioPlugin::ProcessMIDIController", [&] {
        // The part gets the message first and in every case; the controllers act on it in
        // addition, and the method returns true even when none of them matched.
        GetMIDIPart().BaseMIDIController(offset, position, channel, number, value);
        if (!controllersEnabled)
            return;
        for (int32_t i = 0; i < controllers.GetCount(); ++i)
        {
            YMIDIController& c = *controllers[i];
            if (c.Enabled.IsOn() && c.ResolveSource(mainControllers) == number && MatchesControllerChannel(c, channel))
                ApplyControllerValue(c, value, channel, number);
        }
    });
    return true;
}

void YAudioPlugin::ProcessAftertouch(const YMIDINote& note)
{
    RunGuarded("YAudioPlugin::ProcessAftertouch", [&] {
        GetMIDIPart().BaseAftertouch(note);
        if (!controllersEnabled)
            return;
        for (int32_t i = 0; i < controllers.GetCount(); ++i)
        {
            YMIDIController& c = *controllers[i];
            if (c.Enabled.IsOn() && c.ResolveSource(mainControllers) == YMIDIController::SourceAftertouch &&
                MatchesControllerChannel(c, note.Channel))
                ApplyControllerValue(c, note.Velocity, note.Channel, YMIDIController::SourceAftertouch);
        }
    });
}

void YAudioPlugin::ProcessPitchBend(int32_t offset, double position, int32_t channel, double value)
{
    RunGuarded("YAudioPlugin::ProcessPitchBend", [&] {
        GetMIDIPart().BasePitchBend(offset, position, channel, value);
        if (controllersEnabled)
            for (int32_t i = 0; i < controllers.GetCount(); ++i)
            {
                YMIDIController& c = *controllers[i];
                if (c.Enabled.IsOn() && c.ResolveSource(mainControllers) == YMIDIController::SourcePitchBend &&
                    MatchesControllerChannel(c, channel))
                    ApplyControllerValue(c, value * 0.5 + 0.5, channel, YMIDIController::SourcePitchBend);
            }
        // Without a held note there is no key whose value a bend could shift.
        if (!noteControllersEnabled || heldNoteCount <= 0)
            return;
        for (int32_t i = 0; i < noteControllers.GetCount(); ++i)
        {
            YMIDINoteController& nc = *noteControllers[i];
            double d = 0;
            // The comparison relies on the order of the enum: the key-based modes must stay at or
            // below ModeLogarithmic. The bend that just arrived is passed on with the last key, so
            // the value is worked out again from both.
            if (nc.Enabled.IsOn() && nc.NoteMode <= YMIDINoteController::ModeLogarithmic &&
                nc.TakesChannel(channel) && nc.NoteToValue(lastKey, value, d))
                ApplyNoteControllerValue(nc, d);
        }
    });
}

// --- Applying a value ---------------------------------------------------------------

void YAudioPlugin::ApplyControllerValue(YMIDIController& c, double x, int32_t channel, int32_t sourceNumber)
{
    // Turns x into the target's normalized value in one of three ways. Toggle flips the target
    // between 0 and 1 and uses neither Invert nor the window, Trigger goes to one end of the
    // window or the other, and otherwise x moves through the window continuously.
    YParameterBase* target = c.GetTarget();
    const bool press = x >= 0.5;
    double v = 0;
    bool notify = true;
    if (c.Toggle)
    {
        // Without Trigger the flip happens on the rising edge alone: the values 0.2, 0.7, 0.9,
        // 0.1, 0.8 flip at 0.7 and at 0.8. With Trigger, every event flips, whatever its value.
        if (!c.Trigger)
        {
            const bool previous = c.TogglePressed;
            c.TogglePressed = press;
            if (previous || !press)
                return;
        }
        v = !target || target->GetNormalized() < 0.5 ? 1.0 : 0.0;
    }
    else if (c.Trigger)
    {
        double e = press ? 1.0 : -1.0;
        if (c.Invert.IsOn())
            e = -e;
        v = c.WindowValue(e);
        // Only a control change comes back as a release: the other sources' codes do not
        // fit a controller number, so they schedule nothing.
        if (press && sourceNumber >= 0 && sourceNumber < 128 && IsMIDIInput())
        {
            // A control change with value 0 for the same channel and number. When it returns it
            // counts as no press, so it moves the target to the other end and queues nothing
            // further.
            const uint8_t release[4] = {uint8_t(0xB0 | (channel & 0x0F)), uint8_t(sourceNumber), 0, 1};
            QueueMIDIEvent(TriggerRelease * eventOffsetScale, release); // the queue counts processing samples
        }
    }
    else
    {
        // WindowValue is given -1 to 1: x at 0.75 becomes 0.5, or -0.5 when inverted.
        double e = 2 * x - 1;
        if (c.Invert.IsOn())
            e = -e;
        v = c.WindowValue(e);
        notify = !c.Interpolated;
    }
    // Tested this late so that the toggle's press state is kept up, and a trigger's release
    // queued, even without a target.
    if (!target)
        return;
    // An interpolated continuous controller ramps the value in while audio runs.
    if (!notify)
        ApplyEditedValue(c.TargetIndex, v);
    // SetNormalized must stay the first operand: with notify first, an interpolated controller
    // would never store its value. The notification goes out when SetNormalized returns true.
    if (target->SetNormalized(v) && notify)
        target->NotifyChanged(v);
    YAudioPluginBase::ParameterChanged(c.TargetIndex, v);
}

// --- Lists and settings -------------------------------------------------------------

void YAudioPlugin::MakeControllers(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        // The index passed is the current length, thus the element's position, and a second call
        // continues the numbering. The list owns the new object.
        controllers.Add(new YMIDIController(this, controllers.GetCount()));
        noteControllers.Add(new YMIDINoteController(this, noteControllers.GetCount()));
    }
}

void YAudioPlugin::RegisterControllerParameters()
{
    const YString group("MIDI controllers");
    // Covers the controllers that exist at this moment, so MakeControllers has to run first.
    for (int32_t i = 0; i < std::min(controllers.GetCount(), RegisteredControllers); ++i)
    {
        YMIDIController& c = *controllers[i];
        // The casts bring members of different types to one pointer type, which the braced list
        // needs.
        for (YParameterBase* p : {static_cast<YParameterBase*>(&c.Enabled), static_cast<YParameterBase*>(&c.Value),
                                  static_cast<YParameterBase*>(&c.MaxValue), static_cast<YParameterBase*>(&c.Range),
                                  static_cast<YParameterBase*>(&c.Invert)})
            AddGroupedParameter(*p, group, 73, 0, true);
        AddGroupedParameter(c.SourceList, group, 121100, 0, true);
    }
    const YString noteGroup("MIDI note controllers");
    for (int32_t i = 0; i < std::min(noteControllers.GetCount(), RegisteredControllers); ++i)
    {
        YMIDINoteController& nc = *noteControllers[i];
        for (YParameterBase* p : {static_cast<YParameterBase*>(&nc.Enabled), static_cast<YParameterBase*>(&nc.Value),
                                  static_cast<YParameterBase*>(&nc.MaxValue)})
            AddGroupedParameter(*p, noteGroup, 73, 0, true);
        AddGroupedParameter(nc.Shift, noteGroup, 110000, 0, true);
    }
}

void YAudioPlugin::StoreControllers(YStoreContext& context)
{
    RunGuarded("YAudioPlugin::StoreControllers", [&] {
        noteControllersEnabled = YStoreBool(context, "NoteControllersEnabled", noteControllersEnabled, false);
        // True when a preset is being loaded and the user's controllers are to survive it. The
        // flag is read from the root of the tree, since this node may lie deep inside it.
        const bool keepControllers = context.IsLoading() && doNotLoadFromPresets &&
                                     (context.Node->GetRoot()->GetFlags() & PresetMark);
        if (keepControllers)
            for (int32_t i = 0; i < controllers.GetCount(); ++i)
            {
                YMIDIController& c = *controllers[i];
                // The kept controllers hold their targets by name, so the index is looked up
                // again; an empty name gives -1, no target.
                c.TargetIndex = c.TargetName.IsEmpty() ? -1 : FindParameterIndex(c.TargetName, &c.TargetName);
            }
        else
        {
            controllersEnabled = YStoreBool(context, "ControllersEnabled", controllersEnabled, true);
            if (controllers.GetCount() > 0)
                context.StoreNested(YString("Controllers"), [&](YStoreContext& nested) {
                    StoreNumberedList(nested, controllers, "Controller", 0);
                    // Lies in the branch that a protected preset load skips, so such a preset
                    // cannot switch the protection off.
                    doNotLoadFromPresets =
                        YStoreBool(nested, "DoNotLoadFromPresets", doNotLoadFromPresets, false);
                    singleChannel = YStoreBool(nested, "SingleChannel", singleChannel, true);
                });
        }
        // Stands outside the branch above: the note controllers are loaded from a preset even when
        // the controllers are kept.
        if (noteControllers.GetCount() > 0)
            context.StoreNested(YString("NoteControllers"), [&](YStoreContext& nested) {
                StoreNumberedList(nested, noteControllers, "NoteController", 0);
            });
    });
}
