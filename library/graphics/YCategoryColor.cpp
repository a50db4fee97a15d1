#include "graphics/YCategoryColor.h"

#include <cstdint>
#include <limits>

namespace
{
struct Entry
{
    const char* name;
    uint8_t red, green, blue;
};

constexpr Entry WholeNames[] = {
    {"Dynamics", 127, 93, 0},     {"Distortion", 127, 0, 0},    {"Modulation", 0, 73, 127},
    {"Stereo", 0, 127, 125},      {"Spectral", 127, 0, 50},     {"Special", 127, 0, 0},
    {"Synthesis", 127, 42, 110},  {"Instrument", 127, 42, 110}, {"Feltokar", 0, 73, 127},
    {"Studio", 0, 73, 127},       {"Guitar", 127, 0, 0},        {"Stomps Main", 0, 127, 27},
    {"Stomps FX", 127, 93, 0}};

constexpr Entry NameParts[] = {
    {"Reverb", 114, 127, 0},  {"Delay", 114, 127, 0},    {"EQ", 0, 127, 27}, {"Generator", 127, 42, 110},
    {"Filter", 0, 127, 27},   {"Saturation", 127, 0, 0}, {"Limit", 127, 0, 0}, {"Time", 127, 42, 110},
    {"Pitch", 127, 0, 50},    {"FX", 127, 0, 0}};

YColor Opaque(const Entry& entry)
{
    return YColor::FromRGBA(entry.red, entry.green, entry.blue, 255);
}
}

YColor CategoryColor(const YString& name)
{
    for (const Entry& entry : WholeNames)
    {
        const YTextView whole(entry.name);
        if (whole.Length == name.GetLength() &&
            CompareNoCase(name, whole, std::numeric_limits<int32_t>::max()) == 0)
            return Opaque(entry);
    }
    for (const Entry& entry : NameParts)
        if (name.FindNoCase(YString::Literal(entry.name), 0) >= 0)
            return Opaque(entry);
    return UnknownCategoryColor;
}
