#pragma once

#include "dsp/YTableScale.h"
#include "editors/YEnvelopeEditorWindow.h"

class YSignalGenerator;

// The window in which the user draws a signal generator's custom shape: the envelope
// editor window on the generator's custom shape envelope (one period, x 0 to 1), with
// the period shown in four quarters 1 to 5 with two decimals, and presets of their own
// type so that custom shapes are listed apart from other envelopes.
class YCustomShapeEditor : public YEnvelopeEditorWindow
{
public:
    static constexpr const char* PresetType = "YOscillatorCustomShape";

    // The owner is the signal generator editor that opens the window.
    YCustomShapeEditor(YControl* owner, YSignalGenerator& generator);
    ~YCustomShapeEditor() override;

    YSignalGenerator& GetGenerator() const { return generator; }
    const YTableScale& GetQuarterScale() const { return quarterScale; }

private:
    YSignalGenerator& generator;
    YTableScale quarterScale{YTableScale::Bars{}};
};
