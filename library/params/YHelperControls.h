#pragma once

class YControl;

// The helper controls that a value's text entry can show beside the typed text: a piano
// keyboard with octave buttons for frequencies, a sync selection and a tap button for
// times, a piano keyboard for note numbers. The values decide which one they want (YValueObject::CreateHelperControl); the
// controls layer makes them and installs its makers here. Without makers nothing is made.
class YHelperControls
{
public:
    // Each maker answers whether it made a control in the parent.
    using FrequencyMaker = bool (*)(YControl* parent, double lowestHertz, double highestHertz);
    using TimeMaker = bool (*)(YControl* parent);
    using NoteMaker = bool (*)(YControl* parent);

    // Installs the makers (nullptr: none).
    static void SetMakers(FrequencyMaker frequency, TimeMaker time);
    static void SetNoteMaker(NoteMaker note);

    // The frequency helper, for a range that reaches above 20 Hz and starts below 20 kHz
    // (a NaN bound reaches nowhere); false when none was made.
    static bool CreateForFrequencies(YControl* parent, double lowestHertz, double highestHertz);
    // The time helper; false when none was made.
    static bool CreateForTimes(YControl* parent);
    // The note-number helper; false when none was made.
    static bool CreateForNotes(YControl* parent);
};
