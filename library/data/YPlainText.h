#pragma once

#include "core/YString.h"

// Text normalisers of preset names and descriptions.

// The text trimmed on both sides with its first character upper-cased (ASCII). When the
// first letter or digit after the first character is a lower-case letter the rest stays
// as written; otherwise (an upper-case letter, a digit, or none) the ASCII capitals after
// the first character are lowered. So a name typed in capitals becomes capitalised while
// one in mixed case keeps its inner capitals.
YString CapitalizeName(const YString& text);

// Mark-up to plain text, in place: line-break tags become line feeds, other tags and
// stray '>' are removed, XML entities are decoded and "&nbsp;" becomes a space.
void MarkupToPlainText(YString& text);
