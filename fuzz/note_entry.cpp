// Reads arbitrary bytes as a data tree and drives a note entry control with it as a user
// and stored state would: the edit's typed text "text", the variant "variant" (0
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
#include "controls/YPianoKeyboard.h"
#include "core/YTextConversions.h"
#include "params/YRangedValue.h"
#include "platform/YClock.h"

namespace
{
int64_t g_now = 0;
int64_t FuzzNow() { return g_now; }

YString Attribute(const YDataNode& node, const char* key)
{
    return node.GetAttributeText(YHashedString(YString(key)), YString());
}

double DoubleAttribute(const YDataNode& node, const char* key)
{
    const YString text = Attribute(node, key);
    if (text == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    return TextToDouble(text);
}

void CheckReadings(const YNoteToFrequencyControl& entry)
{
    const double hertz = entry.GetFrequency();
    Check(hertz >= YNoteToFrequencyControl::LowestFrequency && hertz <= YNoteToFrequencyControl::HighestFrequency);
    if (const YPianoKeyboard* piano = entry.GetPiano())
        Check(piano->GetCurrentNote() >= 0 && piano->GetCurrentNote() <= YNoteToFrequencyControl::HighestNote);
    const YString text = entry.GetEdit()->GetText();
    const int32_t note = YNoteToFrequencyControl::ReadNote(text);
    Check(note >= 0 && note <= YNoteToFrequencyControl::HighestNote);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    YClock::SetLongSource(&FuzzNow);
    YControl window(nullptr, YString("EditDialog"));
    auto* edit = new YEdit(&window, YString("MainEdit"), Attribute(root, "text"), false);
    const int32_t variant = ParseLeadingInt(Attribute(root, "variant"));
    YNoteToFrequencyControl* entry =
        variant == 1   ? new YNoteToFrequencyControl(&window, *edit, YNoteToFrequencyControl::Variant::Time)
        : variant == 2 ? new YNoteToFrequencyControl(&window, *edit, YNoteToFrequencyControl::Variant::Note)
                       : new YNoteToFrequencyControl(&window, *edit, DoubleAttribute(root, "low"),
                                                     DoubleAttribute(root, "high"));
    CheckReadings(*entry);
    if (YDataNode* state = root.FindSubItem(YString("state")))
    {
        entry->SetFlag(YControl::Flag::SaveSubControlState, true);
        entry->LoadState(*state);
        CheckReadings(*entry);
    }

    YControlPointArgs click;
    if (YPianoKeyboard* piano = entry->GetPiano())
    {
        click.Control = piano;
        const int32_t note = piano->GetCurrentNote();
        if (variant == 2)
        {
            entry->OnPianoClicked(click);
            Check(YNoteToFrequencyControl::ReadNote(edit->GetText()) == note);
        }
        else
        {
            entry->OnPianoNote(click);
            Check(YNoteToFrequencyControl::FrequencyToNote(entry->GetFrequency(), entry->GetReference()) == note);
            entry->SetReference(DoubleAttribute(root, "reference"));
            entry->OnPianoNote(click);
            entry->SyncPianoFromFrequency();
        }
        CheckReadings(*entry);
    }
    for (YControl* child : entry->GetChildren())
    {
        click.Control = child;
        entry->OnOctave(click);
        CheckReadings(*entry);
    }

    entry->SetSyncSelection(ParseLeadingInt(Attribute(root, "sync")));
    YControlEventArgs change;
    entry->OnSync(change);
    double milliseconds = 0;
    if (YNoteToFrequencyControl::SyncLengthMs(entry->GetSyncSelection(), DoubleAttribute(root, "tempo"), milliseconds))
        Check(milliseconds > 0 && std::isfinite(milliseconds));
    for (const char* key : {"t1", "t2", "t3", "t4"})
    {
        g_now = int64_t(ParseLeadingInt(Attribute(root, key)));
        entry->OnTap(click);
        Check(entry->GetTapCount() >= 0);
    }
    CheckReadings(*entry);
    YClock::SetLongSource(nullptr);
    return 0;
}
