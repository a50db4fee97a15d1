#pragma once

#include "core/YString.h"
#include "graphics/YRect.h"

#include <cstdint>

class YControl;
class YLayout;

// Takes a control out of its window into a window of its own (a torn-off page, a panel
// shown apart) and puts it back where it was: into its former parent, at its former index
// in the layout that held it, or back into its client-layout role. The window's rectangle
// is kept when the control is put back and taken again by the next take-out of the same
// mover. Failures (YException) stop the step where they happened and are swallowed.
//
// GUI thread only.
class YControlMover
{
public:
    YControlMover() = default;
    // Takes the control out at once.
    YControlMover(YControl& control, YControl* owner, const YString& title);
    // Puts a control still held back.
    ~YControlMover();
    YControlMover(const YControlMover&) = delete;
    YControlMover& operator=(const YControlMover&) = delete;

    // Puts a control still held back, then takes this one out into a window owned by the
    // owner's window (none for the desktop control), titled with the title or, when that
    // is empty, the control's caption; the window is shown.
    void TakeOut(YControl& control, YControl* owner, const YString& title);
    // Closes the control's window and puts the control back; nothing when none is held.
    void PutBack();

    YControl* GetControl() const { return control; }
    bool HasSavedRect() const { return hasSavedRect; }
    // The window's rectangle (screen, inclusive) when the control was last put back.
    const YRect& GetSavedRect() const { return savedRect; }

private:
    YControl* control = nullptr;
    YControl* formerParent = nullptr;
    YLayout* formerLayout = nullptr;
    int32_t layoutIndex = -1;
    bool wasClientLayout = false;
    bool wasVisible = false;
    int32_t captionType = 0;
    int32_t controlType = 0;
    bool hasSavedRect = false;
    YRect savedRect;
};
