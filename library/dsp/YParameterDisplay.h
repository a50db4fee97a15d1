#pragma once

#include "core/YString.h"
#include "dsp/YGraphLayer.h"

// A value display layer of a graph editor bound to one value: it maps its value ranges
// onto the editor's plot whenever the view changes, and converts between the value and
// its position (0..1) on the display's axis. The binding decides which of the
// equaliser's cut-filter settings are stored.
class YParameterDisplay : public YGraphLayer
{
public:
    YParameterDisplay() { SetAlphaFactor(0.9f); }

    const void* Bound = nullptr;
    bool IsBound(const void* value) const { return value && Bound == value; }

    void OnViewChanged(YGraphLayerOwner& editor) override;
    // Linear over the x range here, limited to 0..1; members map their own values.
    virtual double ValueToPosition(double value) const;
    virtual double PositionToValue(double position) const;
    virtual YString GetValueText(double value) const;
};

// A frequency display: values are log10 of a frequency in Hz from 20 Hz (position 0) to
// 20 kHz (position 1), shown as "Hz"/"kHz" text.
class YFrequencyParameterDisplay : public YParameterDisplay
{
public:
    static constexpr double LowestValue = 1.3010299956639813; // log10(20)
    static constexpr double HighestValue = 4.301029995663981; // log10(20000)

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
    YString GetValueText(double value) const override;
};
