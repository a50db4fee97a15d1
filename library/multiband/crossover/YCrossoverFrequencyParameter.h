#pragma once

#include "core/YCriticalSection.h"
#include "multiband/crossover/YLogFrequencyValue.h"
#include "params/YNumericParameter.h"

// The position of one crossover of a multiband plug-in: log10 of its frequency in hertz,
// 20 Hz to 20 kHz. For crossover types that do not split by frequency the owner sets a
// display delegate (its gain, panorama or percent value), and the parameter then shows
// and reads its texts as that value does. The delegate changes on the thread that designs
// the crossover while the GUI thread makes texts: both sides hold the parameter's lock,
// which is re-entrant, so the parameter's operations may call the value's.
class YCrossoverFrequencyParameter : public YNumericParameterOf<YLogFrequencyValue>
{
public:
    static constexpr double MinHertz = 20.0;
    static constexpr double MaxHertz = 20000.0;

    explicit YCrossoverFrequencyParameter(double defaultHertz);

    // Replaces the delegate (null: show frequencies) under the lock.
    void SetDisplayDelegate(YValueObject* delegate);
    // The current delegate; callers hold the lock.
    YValueObject* GetDisplayDelegate() const { return displayDelegate; }
    YCriticalSection& GetTextLock() const { return lock; }
    // The frequency in hertz, limited to 20 .. 20000 Hz.
    double GetHertz() const;

    YString GetValueText() const override;
    YString NormalizedToText(double normalized) const override;
    double TextToNormalized(const YString& text) const override;

private:
    YValueObject* displayDelegate = nullptr;
    mutable YCriticalSection lock;
};
