/*
 * Turns piano keys and octave buttons into frequency texts in the edit, and the edit's text back
 * into the key shown. The writing handlers compute a number and pass it to WriteEdit as text with
 * four decimals; the way back runs from ReadFrequency through FrequencyToNote to ShowNoteOnPiano.
 * Both directions use the reference held by the tuning value. The module part at the top registers
 * the makers through which these entries are created.
 */
#include "controls/YNoteToFrequencyControl.h"

#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YNoteToTimeControl.h"
#include "controls/YPianoKeyboard.h"
#include "controls/YStatic.h"
#include "controls/YValueButton.h"
#include "core/YNumberTexts.h"
#include "data/YModule.h"
#include "gui/YLinearLayout.h"
#include "params/YHelperControls.h"

#include <cmath>

namespace
{
// 12 / ln(2): semitones per natural-logarithm unit of a frequency ratio.
constexpr double SemitonesPerLn = 17.31234049066756;
constexpr int32_t ReferenceNote = 69;
constexpr int32_t FrequencyDecimals = 4;

void InstallHelperControls()
{
    // One call sets both makers, so this part also installs the time entry; removal passes null
    // for both.
    YHelperControls::SetMakers(&YNoteToFrequencyControl::MakeForFrequencies, &YNoteToTimeControl::MakeForTimes);
}
void RemoveHelperControls() { YHelperControls::SetMakers(nullptr, nullptr); }
} // namespace

// A const object at namespace scope has internal linkage by default; the extern declaration in the
// included header is what makes this one visible to other sources.
const YModulePart HelperControlsPart(&InstallHelperControls, &RemoveHelperControls);

YNoteToFrequencyControl::YNoteToFrequencyControl(YControl* parent, YEdit& edit, double lowestHertz,
                                                 double highestHertz)
    : YNoteEntryControl(parent, edit), lowestHertz(lowestHertz), highestHertz(highestHertz)
{
    // The keyboard has to exist before SyncPianoFromFrequency runs at the end of the constructor.
    MakePiano().OnClick.Subscribe(this, &YNoteToFrequencyControl::OnPianoNote);
    YSideLayout& row = YLayout::Create<YSideLayout>(*this, YSideLayout::Bottom);
    tuningButton = new YValueButton(this, YString("Tuning"), &tuning);
    AttachLabel(*this, YItemContentRef::MakeText(YString("Tuning")), *tuningButton);
    const struct
    {
        const char* caption;
        int64_t direction;
    } octaves[] = {{"Octave down", -1}, {"Octave up", 1}};
    for (const auto& octave : octaves)
    {
        auto* button = new YButton(this, YString(), YItemContentRef::MakeText(YString(octave.caption)));
        // The direction travels on the button itself, so one handler serves both and needs no
        // pointer to either.
        button->GetAttachments().Set(OctaveDirectionKey, YAttachedValue::FromNumber(octave.direction));
        button->OnClick.Subscribe(this, &YNoteToFrequencyControl::OnOctave);
        row.Append(*button);
    }
    SyncPianoFromFrequency();
}

// --- Conversions ---

double YNoteToFrequencyControl::ReadFrequency(const YString& text)
{
    const double hertz = ParseFrequency(text);
    // Written as a negated comparison so that NaN, for which every ordered comparison is false,
    // also ends at the lower limit.
    if (!(hertz >= LowestFrequency))
        return LowestFrequency;
    return hertz > HighestFrequency ? HighestFrequency : hertz;
}

double YNoteToFrequencyControl::NoteToFrequency(int32_t note, double reference)
{
    // Dividing by 12.0 keeps the fraction of an octave. With reference 440, note 81 gives 2^1 x
    // 440 = 880 and note 60 gives 2^-0.75 x 440, about 261.63.
    return std::exp2((note - ReferenceNote) / 12.0) * reference;
}

int32_t YNoteToFrequencyControl::FrequencyToNote(double hertz, double reference)
{
    // The inverse of NoteToFrequency, rounded to a whole note: 261.63 at reference 440 gives about
    // -9 semitones, plus 69 is 60.
    const double note = std::rint(std::log(hertz / reference) * SemitonesPerLn + ReferenceNote);
    // Catches negative notes and NaN before the cast; converting a double outside the int32 range
    // would be undefined.
    if (!(note >= 0))
        return 0;
    return note > HighestNote ? HighestNote : int32_t(note);
}

double YNoteToFrequencyControl::GetFrequency() const
{
    return GetEdit() ? ReadFrequency(GetEdit()->GetText()) : LowestFrequency;
}

// --- Handlers ---

void YNoteToFrequencyControl::OnPianoNote(YControlPointArgs& /*args*/)
{
    WriteEdit(YString::FromDouble(NoteToFrequency(GetPiano()->GetCurrentNote(), GetReference()), FrequencyDecimals));
}

void YNoteToFrequencyControl::OnOctave(YControlPointArgs& args)
{
    const YAttachedValue* direction = args.Control ? args.Control->GetAttachments().Get(OctaveDirectionKey) : nullptr;
    if (!direction)
        return;
    // The factor applies to the limited frequency from GetFrequency, not to the raw text: an edit
    // reading 440 becomes 880 or 220.
    const double factor = direction->Number > 0 ? 2.0 : 0.5;
    WriteEdit(YString::FromDouble(GetFrequency() * factor, FrequencyDecimals));
}

bool YNoteToFrequencyControl::MakeForFrequencies(YControl* parent, double lowestHertz, double highestHertz)
{
    YEdit* const edit = FindMainEditOf(parent);
    if (!edit)
        return false;
    new YNoteToFrequencyControl(parent, *edit, lowestHertz, highestHertz);
    return true;
}

// --- The keyboard following the edit ---

void YNoteToFrequencyControl::SyncPianoFromFrequency() { ShowNoteOnPiano(FrequencyToNote(GetFrequency(), GetReference())); }

void YNoteToFrequencyControl::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    // Has to follow the base call, so that the edit's text and not the loaded state decides the
    // key shown.
    SyncPianoFromFrequency();
}
