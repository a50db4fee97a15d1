#pragma once

#include "core/YString.h"

#include <cstddef>

// Copies text into a host's 8-bit field of `size` bytes: characters from 256 up become
// their base letter, the text is cut to size - 1 bytes and terminated.
void CopyToVST2Field(const YString& text, char* field, size_t size);
// A text from a host's 8-bit field of at most `size` bytes, each byte one character.
YString FromVST2Field(const char* field, size_t size);
