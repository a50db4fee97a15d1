#pragma once

#include "controls/YNoteEntryControl.h"
#include "params/YLogValue.h"

#include <cstdint>

// The note entry of frequency values: a piano keyboard whose keys give frequencies (note
// 69 is the reference frequency) and "Octave down" and "Octave up" buttons that halve and
// double the edit; a "Tuning" value button sets the reference (400 to 480 Hz) for the
// clicks that follow; the keyboard follows the edited frequency. Typed texts of any content
// are read without failing.
class YModulePart;

// Makes the frequency and time entries of YHelperControls with these classes while any
// module lives (RegisterControlModuleParts).
extern const YModulePart HelperControlsPart;

class YValueButton;

class YNoteToFrequencyControl : public YNoteEntryControl
{
public:
    static constexpr double DefaultReference = 440.0;
    static constexpr double LowestReference = 400.0;
    static constexpr double HighestReference = 480.0;
    static constexpr double LowestFrequency = 0.00001;
    static constexpr double HighestFrequency = 20000.0;
    // The octave buttons carry their direction (+1 up, -1 down) under this key.
    static constexpr int32_t OctaveDirectionKey = 0;

    // The entry for a value from lowestHertz to highestHertz in the parent, writing into
    // the edit.
    YNoteToFrequencyControl(YControl* parent, YEdit& edit, double lowestHertz, double highestHertz);

    // --- Conversions ---
    // The text as a frequency: a number (',' as the decimal point, trailing text
    // ignored), times 1000 with "kHz" in any letter case, limited to 0.00001 .. 20000.
    static double ReadFrequency(const YString& text);
    // reference x 2^((note - 69) / 12).
    static double NoteToFrequency(int32_t note, double reference);
    // The nearest note of the frequency, limited to 0 .. 127 (0 when there is none).
    static int32_t FrequencyToNote(double hertz, double reference);

    double GetLowestHertz() const { return lowestHertz; }
    double GetHighestHertz() const { return highestHertz; }
    double GetReference() const { return tuning.GetValue(); }
    // The frequency of note 69, limited to 400 .. 480; clicks made afterwards use it.
    void SetReference(double hertz) { tuning.SetValue(hertz); }
    YValueButton* GetTuningButton() const { return tuningButton; }

    // The edit's text as a frequency (ReadFrequency); the lowest frequency without edit.
    double GetFrequency() const;

    // --- Handlers ---
    // A piano click: the current note's frequency, with 4 decimals.
    void OnPianoNote(YControlPointArgs& args);
    // An octave button: GetFrequency doubled (direction above 0) or halved, 4 decimals.
    void OnOctave(YControlPointArgs& args);

    // The helper control of a frequency value's text entry (installed into
    // YHelperControls): false when the parent's window has no edit.
    static bool MakeForFrequencies(YControl* parent, double lowestHertz, double highestHertz);

    // The keyboard shows the note nearest to GetFrequency.
    void SyncPianoFromFrequency();
    // The stored state, then the keyboard follows the edit again.
    void LoadState(YDataNode& node) override;

private:
    double lowestHertz;
    double highestHertz;
    YLogValue tuning{YValueRef<double>(DefaultReference), LowestReference, HighestReference};
    YValueButton* tuningButton = nullptr;
};
