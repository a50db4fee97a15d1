/*
 * Translates between X keysyms, virtual-key codes and characters, by arithmetic for the runs that
 * both sides number in sequence and by one linear table for the rest. The two key directions test
 * the same runs before the table, so a run added to one needs its mirror in the other. Nothing
 * here keeps state or asks the server.
 */
#include "platform/YX11KeyMap.h"

#include "platform/YWindowMessages.h"

#include <X11/keysym.h>

namespace
{
struct KeyPair
{
    YX11Id keysym;
    uint32_t virtualKey;
};

// Keys outside the letter, digit, function-key and keypad-digit runs. Where several
// keysyms share a code, the first one stands for it in KeysymFromVirtualKey.
constexpr KeyPair KeyTable[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},
    {XK_ISO_Level3_Shift, VK_MENU},
    {XK_Pause, VK_PAUSE},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},
    {XK_KP_Space, VK_SPACE},
    {XK_Prior, VK_PRIOR},
    {XK_KP_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_KP_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_KP_End, VK_END},
    {XK_Home, VK_HOME},
    {XK_KP_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_KP_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_KP_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_KP_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_KP_Down, VK_DOWN},
    {XK_Insert, VK_INSERT},
    {XK_KP_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},
    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Separator, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_Scroll_Lock, VK_SCROLL},
};

// F1 to F12 count as a run: XK_F1 + 11 is the last one taken, and F13 falls through to the table
// and gives 0.
constexpr uint32_t FunctionKeyCount = 12;
}

uint32_t YX11KeyMap::VirtualKeyFromKeysym(YX11Id keysym)
{
    // Both cases of a letter give one code: XK_c is XK_a + 2 and becomes 'A' + 2 = 'C', as XK_C
    // does below.
    if (keysym >= XK_a && keysym <= XK_z)
        return uint32_t('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z)
        return uint32_t('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9)
        return uint32_t('0' + (keysym - XK_0));
    if (keysym >= XK_F1 && keysym < XK_F1 + FunctionKeyCount)
        return uint32_t(VK_F1 + (keysym - XK_F1));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return uint32_t(VK_NUMPAD0 + (keysym - XK_KP_0));
    for (const KeyPair& pair : KeyTable)
        if (pair.keysym == keysym)
            return pair.virtualKey;
    return 0;
}

YX11Id YX11KeyMap::KeysymFromVirtualKey(uint32_t virtualKey)
{
    // The lower-case keysym answers, so a round trip does not keep the case: XK_C gives 'C', and
    // 'C' gives XK_c.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return XK_a + (virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9')
        return XK_0 + (virtualKey - '0');
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + FunctionKeyCount)
        return XK_F1 + (virtualKey - VK_F1);
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9)
        return XK_KP_0 + (virtualKey - VK_NUMPAD0);
    // The order of the table decides here: VK_RETURN finds XK_Return before XK_KP_Enter, and
    // moving the rows would change the answer.
    for (const KeyPair& pair : KeyTable)
        if (pair.virtualKey == virtualKey)
            return pair.keysym;
    return 0;
}

char32_t YX11KeyMap::CharacterFromKeysym(YX11Id keysym)
{
    // Latin-1 keysyms are their characters; 0x01000000 + c is Unicode character c.
    constexpr YX11Id UnicodeKeysymBase = 0x01000000;
    // The gap from 0x7F to 0x9F leaves out the control characters, which are not typed text.
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
        return char32_t(keysym);
    // The base itself is excluded, as it would stand for character 0, which already means "none".
    if (keysym > UnicodeKeysymBase && keysym <= UnicodeKeysymBase + 0x10FFFF)
    {
        const char32_t character = char32_t(keysym - UnicodeKeysymBase);
        // Surrogates are halves of UTF-16 pairs and no characters: 0x0100D800 gives 0, while
        // 0x010020AC gives U+20AC.
        return character >= 0xD800 && character <= 0xDFFF ? 0 : character;
    }
    return 0;
}

bool YX11KeyMap::IsKeypadKeysym(YX11Id keysym)
{
    return keysym >= XK_KP_Space && keysym <= XK_KP_Equal;
}
