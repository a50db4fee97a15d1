#pragma once

#include <cstdint>

class YDataNode;

// The settings of a step sequence as its presets and clipboard entries hold them: "Count"
// (always written), "Quantization" (written unless 1), "Item0" .. "Item31" (always all
// 32) and, for a generator's sequence, "Types0" .. for the steps in use whose type is
// not 0. Each item or type may also be a subitem of its name with the attribute "value".
struct YStepSequencePreset
{
    static constexpr int32_t MaxSteps = 32;
    static constexpr int32_t MinSteps = 2;
    static constexpr int32_t TypeCount = 37;
    static constexpr int32_t MaxQuantization = 100;

    int32_t Count = 8;
    int32_t Quantization = 1;
    double Values[MaxSteps] = {};
    int32_t Types[MaxSteps] = {};

    void Write(YDataNode& node, bool withTypes);
    // Reads into this record: an absent count keeps the current one, an absent
    // quantization is 1, absent items 0 and absent types 0. Count, quantization, values
    // and types are held to 2..32, 1..100, -1..1 (numbers that are not finite become 0)
    // and 0..36. Throws YException for an item or type subitem without "value"; the
    // record may then be half-read, so callers read into a copy.
    void Read(YDataNode& node, bool withTypes);
};
