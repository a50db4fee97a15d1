#pragma once

#include "platform/YX11Connection.h"

#include <cstdint>

// The X keyboard in the layer's terms: keysyms to virtual-key codes and back, and keysyms
// to the characters they type where no input method answers.
class YX11KeyMap
{
public:
    // The virtual-key code of a keysym (letters of either case give 'A' .. 'Z'); 0 for a
    // key without one.
    static uint32_t VirtualKeyFromKeysym(YX11Id keysym);
    // The keysym that stands for a virtual-key code (the first of several); 0 for none.
    static YX11Id KeysymFromVirtualKey(uint32_t virtualKey);
    // The character a keysym types (Latin-1 keysyms and Unicode keysyms); 0 for none.
    static char32_t CharacterFromKeysym(YX11Id keysym);
    // Whether the keysym is one of the keypad's, whose meaning depends on Num Lock.
    static bool IsKeypadKeysym(YX11Id keysym);
};
