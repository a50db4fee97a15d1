#pragma once

#include "core/YString.h"
#include "platform/YVST3Interfaces.h"

#include <cstddef>

// Copies text into a host's UTF-16 field of `size` units, cut to size - 1 and terminated.
void CopyToVST3String(const YString& text, Steinberg::TChar* field, size_t size = 128);
// Copies 8-bit text into a host's field of `size` bytes, cut and terminated.
void CopyToVST3Ascii(const char* text, char* field, size_t size);
// Reads a host's terminated UTF-16 text of at most `size` units.
YString FromVST3String(const Steinberg::TChar* text, size_t size = 128);
