// Reads arbitrary bytes as a data tree and drives a note entry control with it as a user
// and stored state would: the edit's typed text "text", the entry "variant" (0
// frequency, 1 time, 2 note), the reference frequency "reference", a stored state
// (subitem "state"), the sync entry "sync" at the tempo "tempo", and taps at the clock
// times "t1" to "t4". Every reading of the edit must stay within the frequency range and
// the keyboard on a note from 0 to 127; a clicked key must read back as its own note.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "controls/YEdit.h"
#include "controls/YNoteToFrequencyControl.h"
#include "controls/YNoteToNumberControl.h"
#include "controls/YNoteToTimeControl.h"
#include "controls/YSelector.h"
#include "controls/YPianoKeyboard.h"
#include "core/YTextConversions.h"
#include "params/YRangedValue.h"
#include "platform/YClock.h"

namespace
{
// DriveTime sets this before each tap, so tap spacing comes from the input, not real time.
int64_t g_now = 0;
int64_t FuzzNow() { return g_now; }

YString Attribute(const YDataNode& node, const char* key)
{
    return node.GetAttributeText(YHashedString(YString(key)), YString());
}

// Catches "nan" by hand, so a not-a-number reaches the callers whatever TextToDouble makes of that
// word.
double DoubleAttribute(const YDataNode& node, const char* key)
{
    const YString text = Attribute(node, key);
    if (text == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    return TextToDouble(text);
}

// Reads the edit's text both as a frequency and as a note, whichever entry is in use. A
// not-a-number frequency fails too, since both its comparisons are false. The keyboard is checked
// only if there is one.
void CheckReadings(const YNoteEntryControl& entry)
{
    const double hertz = YNoteToFrequencyControl::ReadFrequency(entry.GetEdit()->GetText());
    Check(hertz >= YNoteToFrequencyControl::LowestFrequency && hertz <= YNoteToFrequencyControl::HighestFrequency);
    if (const YPianoKeyboard* piano = entry.GetPiano())
        Check(piano->GetCurrentNote() >= 0 && piano->GetCurrentNote() <= YNoteEntryControl::HighestNote);
    const int32_t note = YNoteToNumberControl::ReadNote(entry.GetEdit()->GetText());
    Check(note >= 0 && note <= YNoteEntryControl::HighestNote);
}

// Needs an entry with a keyboard. The note is taken before the click, so the check compares the
// new frequency with the key that was current then.
void DriveFrequency(YNoteToFrequencyControl& entry, const YDataNode& root, YControlPointArgs& click)
{
    const int32_t note = entry.GetPiano()->GetCurrentNote();
    click.Control = entry.GetPiano();
    entry.OnPianoNote(click);
    Check(YNoteToFrequencyControl::FrequencyToNote(entry.GetFrequency(), entry.GetReference()) == note);
    // The input may be negative, huge or not-a-number; the reference held afterwards must still be
    // in range. The next click runs under it.
    entry.SetReference(DoubleAttribute(root, "reference"));
    Check(entry.GetReference() >= YNoteToFrequencyControl::LowestReference &&
          entry.GetReference() <= YNoteToFrequencyControl::HighestReference);
    entry.OnPianoNote(click);
    entry.SyncPianoFromFrequency();
    CheckReadings(entry);
    // Passes every child as the clicked control without picking out octave buttons, so OnOctave
    // must cope with any of them.
    for (YControl* child : entry.GetChildren())
    {
        click.Control = child;
        entry.OnOctave(click);
        CheckReadings(entry);
    }
}

void DriveTime(YNoteToTimeControl& entry, const YDataNode& root, YControlPointArgs& click)
{
    entry.GetSyncSelector()->SetSelection(ParseLeadingInt(Attribute(root, "sync")), false);
    YControlEventArgs change;
    entry.OnSync(change);
    double milliseconds = 0;
    // The length counts only when SyncLengthMs returns true. Infinity would pass the test above
    // zero, so finiteness is tested separately.
    if (YNoteToTimeControl::SyncLengthMs(entry.GetSyncSelector()->GetSelection(), DoubleAttribute(root, "tempo"),
                                         milliseconds))
        Check(milliseconds > 0 && std::isfinite(milliseconds));
    // Times are used unsorted: "t1" of 500 and "t2" of 200 turn the clock back by 300 between two
    // taps.
    for (const char* key : {"t1", "t2", "t3", "t4"})
    {
        g_now = int64_t(ParseLeadingInt(Attribute(root, key)));
        entry.OnTap(click);
        Check(entry.GetTapCount() >= 0);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    // Set before the controls are built and reset before the return, so FuzzNow is the clock
    // source throughout the drive.
    YClock::SetLongSource(&FuzzNow);
    YControl window(nullptr, YString("EditDialog"));
    auto* edit = new YEdit(&window, YString("MainEdit"), Attribute(root, "text"), false);
    const int32_t variant = ParseLeadingInt(Attribute(root, "variant"));
    // Just one of these three gets set, and entry points to the same object; the null tests
    // further down choose the drive by it. A variant other than 1 or 2 gives a frequency entry.
    YNoteToFrequencyControl* frequency = nullptr;
    YNoteToTimeControl* time = nullptr;
    YNoteToNumberControl* number = nullptr;
    YNoteEntryControl* entry = nullptr;
    if (variant == 1)
        entry = time = new YNoteToTimeControl(&window, *edit);
    else if (variant == 2)
        entry = number = new YNoteToNumberControl(&window, *edit);
    else
        entry = frequency =
            new YNoteToFrequencyControl(&window, *edit, DoubleAttribute(root, "low"), DoubleAttribute(root, "high"));
    CheckReadings(*entry);
    if (YDataNode* state = root.FindSubItem(YString("state")))
    {
        entry->SetFlag(YControl::Flag::SaveSubControlState, true);
        entry->LoadState(*state);
        CheckReadings(*entry);
    }

    YControlPointArgs click;
    if (number)
    {
        click.Control = number->GetPiano();
        const int32_t note = number->GetPiano()->GetCurrentNote();
        number->OnPianoClicked(click);
        Check(YNoteToNumberControl::ReadNote(edit->GetText()) == note);
    }
    if (frequency)
        DriveFrequency(*frequency, root, click);
    if (time)
        DriveTime(*time, root, click);
    // For a time entry, this is the one check of the readings after its sync and taps.
    CheckReadings(*entry);
    YClock::SetLongSource(nullptr);
    return 0;
}
