#pragma once

#include "gui/YControl.h"

#include <cstdint>

class YButton;
class YEdit;
class YPianoKeyboard;

// The note entry that sits beside a value's text edit and writes musical values into it.
// Its variants:
// - Frequency: a piano keyboard whose keys give frequencies (note 69 is the reference
//   frequency) and "Octave down" and "Octave up" buttons that halve and double the edit;
//   the keyboard follows the edited frequency.
// - Time: a sync selection of note lengths at the host's tempo and a "Tap" button that
//   shows the time between taps.
// - Note: a piano keyboard whose keys give note numbers ("60 (C4)"); the keyboard follows
//   the edited number.
// The control reads and writes the edit's text only; the edit stays its owner's (the edit
// going first leaves the control without one, and it then does nothing). Typed texts of
// any content are read without failing. GUI thread only.
class YNoteToFrequencyControl : public YControl
{
public:
    enum class Variant : uint8_t
    {
        Frequency,
        Time,
        Note
    };
    static constexpr double DefaultReference = 440.0;
    static constexpr double LowestFrequency = 0.00001;
    static constexpr double HighestFrequency = 20000.0;
    static constexpr int32_t HighestNote = 127;
    // The sync lengths: 13 note values (1/128 to 32 whole notes), each as triplet,
    // straight and dotted.
    static constexpr int32_t SyncEntryCount = 39;
    // The milliseconds within which a second tap does not count, and after which a tap
    // starts a new series.
    static constexpr int64_t TapDebounceMs = 10;
    static constexpr int64_t TapSeriesMs = 2000;
    // The octave buttons carry their direction (+1 up, -1 down) under this key.
    static constexpr int32_t OctaveDirectionKey = 0;

    // The time or note variant in the parent, writing into the edit.
    YNoteToFrequencyControl(YControl* parent, YEdit& edit, Variant variant);
    // The frequency variant for a value from lowestHertz to highestHertz.
    YNoteToFrequencyControl(YControl* parent, YEdit& edit, double lowestHertz, double highestHertz);

    // --- Conversions ---
    // The text as a frequency: a number (',' as the decimal point, trailing text
    // ignored), times 1000 with "kHz" in any letter case, limited to 0.00001 .. 20000.
    static double ReadFrequency(const YString& text);
    // reference x 2^((note - 69) / 12).
    static double NoteToFrequency(int32_t note, double reference);
    // The nearest note of the frequency, limited to 0 .. 127 (0 when there is none).
    static int32_t FrequencyToNote(double hertz, double reference);
    // The leading integer of the text (an optional '-' and digits; none: 0), limited to
    // 0 .. 127 while it is read.
    static int32_t ReadNote(const YString& text);
    // The milliseconds of sync entry index at the tempo (quarter notes per minute): false
    // for an index outside the entries or a tempo that is not above 0.
    static bool SyncLengthMs(int32_t index, double tempo, double& milliseconds);

    Variant GetVariant() const { return variant; }
    YEdit* GetEdit() const { return edit; }
    YPianoKeyboard* GetPiano() const { return piano; }
    double GetLowestHertz() const { return lowestHertz; }
    double GetHighestHertz() const { return highestHertz; }
    double GetReference() const { return reference; }
    // The frequency of note 69; clicks made afterwards use it.
    void SetReference(double hertz) { reference = hertz; }
    int32_t GetSyncSelection() const { return syncSelection; }
    // -1: none.
    void SetSyncSelection(int32_t index) { syncSelection = index; }
    int32_t GetTapCount() const { return tapCount; }

    // The edit's text as a frequency (ReadFrequency); the lowest frequency without edit.
    double GetFrequency() const;

    // --- Handlers ---
    // Frequency variant, a piano click: the current note's frequency, with 4 decimals.
    void OnPianoNote(YControlPointArgs& args);
    // An octave button: GetFrequency doubled (direction above 0) or halved, 4 decimals.
    void OnOctave(YControlPointArgs& args);
    // The sync selection's length at the host's tempo, 4 decimals; nothing without a
    // selection or a tempo above 0.
    void OnSync(YControlEventArgs& args);
    // A tap: from the second tap of a series on, the average interval as "500 ms".
    void OnTap(YControlPointArgs& args);
    // Note variant, a piano click: "{0} ({1})", the note number and its name.
    void OnPianoClicked(YControlPointArgs& args);

    // --- Helper controls of a value's text entry (installed into YHelperControls) ---
    // The edit they write into: the one with this identifier in the parent's window.
    static constexpr const char* MainEditIdentifier = "MainEdit";
    // A frequency, or a time, variant in the parent; false when its window has no edit.
    static bool MakeForFrequencies(YControl* parent, double lowestHertz, double highestHertz);
    static bool MakeForTimes(YControl* parent);

    // --- The keyboard following the edit ---
    // Frequency variant: the keyboard shows the note nearest to GetFrequency.
    void SyncPianoFromFrequency();
    // Note variant: the keyboard shows the edit's note number (ReadNote).
    void SyncPianoFromEdit();
    // The stored state, then the keyboard follows the edit again.
    void LoadState(YDataNode& node) override;

private:
    void CreateChildren();
    // The keyboard's own current note, scrolled into view and kept there; the keyboard's
    // state is not stored.
    void ShowNoteOnPiano(int32_t note);
    void WriteEdit(const YString& text);
    void OnEditDestroyed(YControlEventArgs& args);

    Variant variant;
    YEdit* edit;
    YPianoKeyboard* piano = nullptr;
    double lowestHertz = LowestFrequency;
    double highestHertz = HighestFrequency;
    double reference = DefaultReference;
    int32_t syncSelection = -1;
    bool tapping = false;
    int64_t firstTap = 0;
    int64_t lastTap = 0;
    int32_t tapCount = 0;
};
