#pragma once

#include <cstdint>

class YControl;

// Lifts the global cursor override (the busy cursor) for the time of a modal dialog, so
// that the pointer shows the controls' own cursors over it, and puts it back afterwards.
// Both changes refresh the cursor under the pointer in the control's window.
class YCursorOverrideGuard
{
public:
    explicit YCursorOverrideGuard(YControl* control);
    ~YCursorOverrideGuard();
    YCursorOverrideGuard(const YCursorOverrideGuard&) = delete;
    YCursorOverrideGuard& operator=(const YCursorOverrideGuard&) = delete;

    // The override saved when the guard was made: -1 none, 1 busy.
    int32_t GetSavedOverride() const { return savedOverride; }

private:
    YControl* control;
    int32_t savedOverride = -1;
};
