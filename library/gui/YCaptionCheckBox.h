#pragma once

#include "core/YEvent.h"
#include "gui/YAttachmentTable.h"

#include <cstdint>

class YControl;
class YCaptionCheckBoxRecord;

// The argument of a caption check box's change: the window and the box's record.
struct YCaptionCheckBoxArgs : YEventArgs
{
    YControl* Window = nullptr;
    YCaptionCheckBoxRecord* Record = nullptr;
};

// What a check box in a window's caption switches. Whoever adds the box to the caption
// keeps the record and attaches it to the box, not owned, under AttachmentKey; the
// window's OnCaptionCheckBox then writes the box's state into the bool, marks the record
// set and runs OnChange.
class YCaptionCheckBoxRecord
{
public:
    static constexpr int32_t AttachmentKey = YAttachmentKey("CCBI");

    explicit YCaptionCheckBoxRecord(bool* value) : Value(value) {}

    // The bool the box switches; none: only the event tells.
    bool* Value = nullptr;
    // Raised once the box has changed the bool.
    bool Set = false;
    YEvent<YCaptionCheckBoxArgs> OnChange;
};
