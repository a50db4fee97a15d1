#pragma once

#include "core/YString.h"

class YDataNode;

// Who made the presets of a folder: a preset names its author in its "info" with
// "Author: " (found without regard to case) followed by the name up to the line's end.
// The report: "Total: n\nUndefined: m\n", a line feed, then "author: count" lines
// sorted without regard to case. Authors that differ only in case count as one, under
// the text met first.
YString GetPresetAuthorReport(const YDataNode& folder);
