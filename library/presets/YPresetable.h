#pragma once

#include "core/YString.h"

// An object that can be saved and loaded as a preset of its own (a plug-in, a module's
// settings object).
class YPresetable
{
public:
    YPresetable() = default;
    YPresetable(const YPresetable&) = delete;
    YPresetable& operator=(const YPresetable&) = delete;
    virtual ~YPresetable() = default;

    // The object's preset name; "Unnamed preset" when it has none.
    virtual YString GetPresetName() const { return presetName.IsEmpty() ? YString("Unnamed preset") : presetName; }
    void SetPresetName(const YString& name) { presetName = name; }
    // Asks for a name and stores the object's settings as a new preset; false when
    // cancelled or when the object has no preset store.
    virtual bool SaveAsPreset() { return false; }

private:
    YString presetName;
};
