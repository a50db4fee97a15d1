#pragma once

#include <cstdint>

// Flag bits of a data tree's root node. A tree loaded from or saved into a preset carries
// PresetMark (parameters and modules that presets leave alone then keep their values); a
// tree made by the preset randomizer also carries RandomizerMark while its target loads
// it (nested sub-plug-ins then keep their own settings).
inline constexpr uint8_t PresetMark = 0x01;
inline constexpr uint8_t RandomizerMark = 0x02;
