#pragma once

#include <cstdint>

// The icons of the on-screen keyboard as "MASK" streams (YAlphaMask::LoadFromMemory),
// made at build time from the text art in YOnScreenKeyboardIcons.txt.
extern const uint8_t YKeyboardEnterIcon[308];     // 24 x 12
extern const uint8_t YKeyboardBackspaceIcon[120]; // 20 x 5
