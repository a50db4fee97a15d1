#pragma once

#include "core/YString.h"

// The framework's default style: the item "ystyle" of the framework's resource library
// (YGlobals), a compressed resource library stream whose tree is the "ystyle" document
// and whose items are its images.
//
// Adds the item unless the library has one of that name already (a product's own style
// stays). Thread-safe (under the globals' registry lock, which also guards their start and
// stop) and idempotent, so every caller may call it before it makes a style. Stopping the
// framework empties the library; the next call after a start adds the item again. Call it
// after the module has loaded its resource file: a module reads the file beside its
// library only into an empty resource library.
void RegisterBuiltInStyle();

// The name of the item.
const YString& GetBuiltInStyleItemName();
