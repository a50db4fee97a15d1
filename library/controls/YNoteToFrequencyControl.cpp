#include "controls/YNoteToFrequencyControl.h"

#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YPianoKeyboard.h"
#include "core/YFormat.h"
#include "core/YNumberTexts.h"
#include "data/YModule.h"
#include "gui/YLinearLayout.h"
#include "params/YHelperControls.h"
#include "params/YRangedValue.h"
#include "platform/YClock.h"
#include "plugin/YAudioPlugin.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{
// 12 / ln(2): semitones per natural-logarithm unit of a frequency ratio.
constexpr double SemitonesPerLn = 17.31234049066756;
constexpr int32_t ReferenceNote = 69;
constexpr int32_t FrequencyDecimals = 4;
// The note values of the sync entries, in notes per whole note (entry index / 3).
constexpr double SyncNoteValues[] = {128, 64, 32, 16, 8, 4, 2, 1, 0.5, 0.25, 0.125, 0.0625, 0.03125};
// Entry index % 3: triplet, straight, dotted.
constexpr double SyncVariantFactors[] = {1.5, 1.0, 2.0 / 3.0};
// A whole note at one quarter note per minute, in milliseconds.
constexpr double WholeNoteMs = 240000.0;

YButton* MakeButton(YControl* parent, const char* identifier, const char* caption)
{
    return new YButton(parent, YString(identifier), YItemContentRef::MakeText(YString(caption)));
}

// The edit of that identifier in the subtree, depth first; none when there is none.
YEdit* FindMainEdit(YControl& root)
{
    if (root.GetIdentifier() == YString(YNoteToFrequencyControl::MainEditIdentifier))
        if (YEdit* edit = dynamic_cast<YEdit*>(&root))
            return edit;
    for (YControl* child : root.GetChildren())
        if (YEdit* edit = FindMainEdit(*child))
            return edit;
    return nullptr;
}

YEdit* FindMainEditOf(YControl* parent)
{
    if (!parent)
        return nullptr;
    YControl* window = parent->GetWindowControl();
    return FindMainEdit(window ? *window : *parent);
}

void InstallHelperControls()
{
    YHelperControls::SetMakers(&YNoteToFrequencyControl::MakeForFrequencies, &YNoteToFrequencyControl::MakeForTimes);
}
void RemoveHelperControls() { YHelperControls::SetMakers(nullptr, nullptr); }
const YModulePart helperControlsPart(&InstallHelperControls, &RemoveHelperControls);
} // namespace

YNoteToFrequencyControl::YNoteToFrequencyControl(YControl* parent, YEdit& edit, Variant variant)
    : YControl(parent, YString("NoteToFrequency")), variant(variant), edit(&edit)
{
    CreateChildren();
}

YNoteToFrequencyControl::YNoteToFrequencyControl(YControl* parent, YEdit& edit, double lowestHertz,
                                                 double highestHertz)
    : YControl(parent, YString("NoteToFrequency")), variant(Variant::Frequency), edit(&edit),
      lowestHertz(lowestHertz), highestHertz(highestHertz)
{
    CreateChildren();
}

void YNoteToFrequencyControl::CreateChildren()
{
    edit->OnDestroy.Subscribe(this, &YNoteToFrequencyControl::OnEditDestroyed);
    auto row = std::make_unique<YSideLayout>(YSideLayout::Bottom);
    if (variant == Variant::Time)
    {
        YButton* tap = MakeButton(this, "Tap", "Tap");
        tap->OnClick.Subscribe(this, &YNoteToFrequencyControl::OnTap);
        row->Append(*tap);
        AddLayout(std::move(row));
        return;
    }
    piano = new YPianoKeyboard(this, YString("Piano"), YPianoKeyboard::WithZoomer);
    SetClientLayoutControl(piano);
    if (variant == Variant::Note)
    {
        piano->OnClick.Subscribe(this, &YNoteToFrequencyControl::OnPianoClicked);
        SyncPianoFromEdit();
        return;
    }
    piano->OnClick.Subscribe(this, &YNoteToFrequencyControl::OnPianoNote);
    const struct
    {
        const char* caption;
        int64_t direction;
    } octaves[] = {{"Octave down", -1}, {"Octave up", 1}};
    for (const auto& octave : octaves)
    {
        YButton* button = MakeButton(this, "", octave.caption);
        button->GetAttachments().Set(OctaveDirectionKey, YAttachedValue::FromNumber(octave.direction));
        button->OnClick.Subscribe(this, &YNoteToFrequencyControl::OnOctave);
        row->Append(*button);
    }
    AddLayout(std::move(row));
    SyncPianoFromFrequency();
}

// --- Conversions ---

double YNoteToFrequencyControl::ReadFrequency(const YString& text)
{
    const double hertz = ParseFrequency(text);
    if (!(hertz >= LowestFrequency))
        return LowestFrequency;
    return hertz > HighestFrequency ? HighestFrequency : hertz;
}

double YNoteToFrequencyControl::NoteToFrequency(int32_t note, double reference)
{
    return std::exp2((note - ReferenceNote) / 12.0) * reference;
}

int32_t YNoteToFrequencyControl::FrequencyToNote(double hertz, double reference)
{
    const double note = std::rint(std::log(hertz / reference) * SemitonesPerLn + ReferenceNote);
    if (!(note >= 0))
        return 0;
    return note > HighestNote ? HighestNote : int32_t(note);
}

int32_t YNoteToFrequencyControl::ReadNote(const YString& text)
{
    // ParseLeadingInt saturates at the int32 range, so long digit runs stay defined.
    const int32_t note = ParseLeadingInt(text);
    return note < 0 ? 0 : note > HighestNote ? HighestNote : note;
}

bool YNoteToFrequencyControl::SyncLengthMs(int32_t index, double tempo, double& milliseconds)
{
    // A tempo of 0 would divide by zero: only tempos above 0 give a length.
    if (index < 0 || index >= SyncEntryCount || !(tempo > 0))
        return false;
    const double length = SyncNoteValues[index / 3] * SyncVariantFactors[index % 3];
    milliseconds = WholeNoteMs / (length * tempo);
    return true;
}

double YNoteToFrequencyControl::GetFrequency() const
{
    return edit ? ReadFrequency(edit->GetText()) : LowestFrequency;
}

// --- Handlers ---

void YNoteToFrequencyControl::WriteEdit(const YString& text)
{
    if (edit)
        edit->SetText(text);
}

void YNoteToFrequencyControl::OnPianoNote(YControlPointArgs& /*args*/)
{
    if (piano)
        WriteEdit(YString::FromDouble(NoteToFrequency(piano->GetCurrentNote(), reference), FrequencyDecimals));
}

void YNoteToFrequencyControl::OnOctave(YControlPointArgs& args)
{
    const YAttachedValue* direction = args.Control ? args.Control->GetAttachments().Get(OctaveDirectionKey) : nullptr;
    if (!direction)
        return;
    const double factor = direction->Number > 0 ? 2.0 : 0.5;
    WriteEdit(YString::FromDouble(GetFrequency() * factor, FrequencyDecimals));
}

void YNoteToFrequencyControl::OnSync(YControlEventArgs& /*args*/)
{
    double milliseconds = 0;
    if (SyncLengthMs(syncSelection, YAudioPlugin::GetCurrentTempo(), milliseconds))
        WriteEdit(YString::FromDouble(milliseconds, FrequencyDecimals));
}

void YNoteToFrequencyControl::OnTap(YControlPointArgs& /*args*/)
{
    const int64_t now = YClock::LongMilliseconds();
    // The first tap of all starts a series too: before it there is no previous tap.
    if (!tapping || std::llabs(now - lastTap) > TapSeriesMs)
    {
        tapping = true;
        firstTap = lastTap = now;
        tapCount = 0;
        return;
    }
    if (std::llabs(now - lastTap) >= TapDebounceMs)
        ++tapCount;
    lastTap = now;
    if (tapCount > 0)
        WriteEdit(YString::FromInt((now - firstTap) / tapCount) + YString(" ms"));
}

void YNoteToFrequencyControl::OnPianoClicked(YControlPointArgs& /*args*/)
{
    if (!piano)
        return;
    const int32_t note = piano->GetCurrentNote();
    WriteEdit(YFormat(YTextView("{0} ({1})")).ArgInt(note).InsertArg(FormatMidiNote(note)).GetText());
}

// --- Helper controls ---

bool YNoteToFrequencyControl::MakeForFrequencies(YControl* parent, double lowestHertz, double highestHertz)
{
    YEdit* const edit = FindMainEditOf(parent);
    if (!edit)
        return false;
    new YNoteToFrequencyControl(parent, *edit, lowestHertz, highestHertz);
    return true;
}

bool YNoteToFrequencyControl::MakeForTimes(YControl* parent)
{
    YEdit* const edit = FindMainEditOf(parent);
    if (!edit)
        return false;
    new YNoteToFrequencyControl(parent, *edit, Variant::Time);
    return true;
}

// --- The keyboard following the edit ---

void YNoteToFrequencyControl::ShowNoteOnPiano(int32_t note)
{
    piano->SetNoteReference(YValueBinding<int32_t>(note), true);
    piano->SetKeepNoteInView(true);
    piano->SetFlag(Flag::EnableSaveState, false);
}

void YNoteToFrequencyControl::SyncPianoFromFrequency()
{
    if (piano)
        ShowNoteOnPiano(FrequencyToNote(GetFrequency(), reference));
}

void YNoteToFrequencyControl::SyncPianoFromEdit()
{
    if (piano)
        ShowNoteOnPiano(edit ? ReadNote(edit->GetText()) : 0);
}

void YNoteToFrequencyControl::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    if (variant == Variant::Frequency)
        SyncPianoFromFrequency();
    else if (variant == Variant::Note)
        SyncPianoFromEdit();
}

void YNoteToFrequencyControl::OnEditDestroyed(YControlEventArgs& /*args*/) { edit = nullptr; }
