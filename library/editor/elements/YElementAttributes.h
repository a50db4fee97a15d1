#pragma once

#include "core/YHashedString.h"
#include "core/YIntegerList.h"
#include "core/YString.h"
#include "graphics/YColor.h"
#include "graphics/YColorize.h"
#include "graphics/YGeometry.h"

#include <cstdint>

class YDataNode;
class YFormat;
class YVariant;

// How editor elements read the attributes of their description element. Absent
// attributes give the caller's default; texts that are not numbers read as 0, so a
// malformed description never fails here.

// An optional '-' and decimal digits up to the first other character.
int32_t ReadIntAttribute(const YDataNode& element, const YHashedString& key, int32_t defaultValue);
// On when the integer is not 0.
bool ReadFlagAttribute(const YDataNode& element, const YHashedString& key, bool defaultValue);
// A decimal number; ',' counts as the decimal point.
double ReadNumberAttribute(const YDataNode& element, const YHashedString& key, double defaultValue);
// A text's optional '-' and digits accumulated in 8 bits, wrapping (200 reads as -56); a
// value that is no text gives 1 when it is not 0, else 0.
int8_t ReadSignedByte(const YVariant& value);
int8_t ReadSignedByteAttribute(const YDataNode& element, const YHashedString& key, int8_t defaultValue);
// RRGGBBAA with eight hex digits, RRGGBB with alpha 255 otherwise.
YColor GetColorAttribute(const YDataNode& element, const YHashedString& key, YColor defaultColor);
// Two integers "x,y", else "x;y"; a number neither form yields stays 0 ("12" is 12, 0).
YPoint ReadPair(const YString& text);
YPoint GetPointAttribute(const YDataNode& element, const YHashedString& key, YPoint defaultPoint);
// The attribute's text, empty when absent.
YString ReadImageName(const YDataNode& element, const YHashedString& key);
// Integers split at ',' and, with semicolons, at ';' too; an empty text gives none.
YIntegerList ReadNumberList(const YString& text, bool semicolons);
// The colourise and adjustment keys of the element ("ColorizeEnable", "Colorize" ...).
YColorizeSettings ReadColorizeSettings(YDataNode& element);

// The point as "x,y" in the formatter's next slot (load messages that show a size).
YFormat& ArgPoint(YFormat& format, YPoint point);

// An opacity a scaled by a factor b: ((a + 1) * b) / 256.
constexpr uint8_t CombineAlpha(uint32_t a, uint32_t b)
{
    return uint8_t(((a + 1) * b) >> 8);
}
// A colour's alpha scaled by a factor.
YColor FadeColor(YColor color, uint8_t factor);
// A length in description pixels times a zoom factor, rounded half to even and held to
// the 32-bit range.
int32_t ScaleLength(double length, double zoom);
// A size read from a description with negative extents taken as 0.
YPoint NonNegativeSize(YPoint size);
// A sum of element coordinates held to the 32-bit range (sizes come from descriptions).
int32_t ClampToInt32(int64_t value);
