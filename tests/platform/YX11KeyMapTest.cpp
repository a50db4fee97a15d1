/*
 * Table tests for the conversions that need no display: keysyms to virtual keys and back, keysyms
 * to characters, UTF-8 to UTF-16 and back, and the screen scale read from the X resource text.
 * Input that has no counterpart gives a fixed answer: 0 for keys and characters, false from
 * Decode, 96 for the scale.
 */
#include "platform/YUtf8.h"
#include "platform/YWindowMessages.h"
#include "platform/YX11Desktop.h"
#include "platform/YX11KeyMap.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>

TEST(YX11KeyMap, KeysymsGiveVirtualKeys)
{
    struct Case
    {
        unsigned long keysym;
        uint32_t virtualKey;
    };
    // Both cases of a letter give the upper-case code, and left and right modifiers share one. The
    // keypad's 7 key sends XK_KP_7 or XK_KP_Home depending on Num Lock, and the two give different
    // virtual keys.
    const Case cases[] = {
        {XK_a, 'A'},           {XK_Z, 'Z'},           {XK_q, 'Q'},           {XK_0, '0'},
        {XK_9, '9'},           {XK_F1, VK_F1},        {XK_F12, VK_F1 + 11},  {XK_Left, VK_LEFT},
        {XK_Up, VK_UP},        {XK_Right, VK_RIGHT},  {XK_Down, VK_DOWN},    {XK_Home, VK_HOME},
        {XK_End, VK_END},      {XK_Prior, VK_PRIOR},  {XK_Next, VK_NEXT},    {XK_Insert, VK_INSERT},
        {XK_Delete, VK_DELETE}, {XK_Tab, VK_TAB},     {XK_ISO_Left_Tab, VK_TAB}, {XK_Return, VK_RETURN},
        {XK_Escape, VK_ESCAPE}, {XK_space, VK_SPACE}, {XK_BackSpace, VK_BACK}, {XK_Shift_L, VK_SHIFT},
        {XK_Shift_R, VK_SHIFT}, {XK_Control_R, VK_CONTROL}, {XK_Alt_L, VK_MENU}, {XK_KP_0, VK_NUMPAD0},
        {XK_KP_7, VK_NUMPAD0 + 7}, {XK_KP_Home, VK_HOME}, {XK_KP_Enter, VK_RETURN}, {XK_KP_Add, VK_ADD},
        {XK_KP_Divide, VK_DIVIDE}, {XK_KP_Decimal, VK_DECIMAL},
        // No code of their own: answered 0, never a neighbour's code.
        {XK_F13, 0},           {XK_exclam, 0},        {XK_adiaeresis, 0},    {XK_Super_L, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YX11KeyMap::VirtualKeyFromKeysym(c.keysym), c.virtualKey) << std::hex << c.keysym;
}

TEST(YX11KeyMap, VirtualKeysGoBackToAKeysymOfTheirOwn)
{
    const uint32_t keys[] = {'A', 'M', 'Z', '0', '5', VK_F1, VK_F1 + 11, VK_NUMPAD0 + 3, VK_HOME,
                             VK_DELETE, VK_RETURN, VK_SHIFT, VK_CONTROL, VK_MENU, VK_ESCAPE, VK_MULTIPLY};
    for (const uint32_t key : keys)
    {
        // Several keysyms can share a virtual key, as both Shift keys do, so the test does not fix
        // which one comes back. It only asks that the keysym leads to the same key again.
        const unsigned long keysym = YX11KeyMap::KeysymFromVirtualKey(key);
        ASSERT_NE(keysym, 0u) << key;
        EXPECT_EQ(YX11KeyMap::VirtualKeyFromKeysym(keysym), key) << key;
    }
    EXPECT_EQ(YX11KeyMap::KeysymFromVirtualKey(0xFF), 0u);
}

TEST(YX11KeyMap, KeysymCharacters)
{
    EXPECT_EQ(YX11KeyMap::CharacterFromKeysym(XK_a), U'a');
    EXPECT_EQ(YX11KeyMap::CharacterFromKeysym(XK_adiaeresis), U'\u00E4');
    // Such a keysym is 0x01000000 plus the code point, so 0x010020AC gives 0x20AC. Code points
    // above 0xFFFF work the same way, which is why the result is a 32-bit character.
    EXPECT_EQ(YX11KeyMap::CharacterFromKeysym(0x010020AC), U'\u20AC'); // Unicode keysym: the euro sign
    EXPECT_EQ(YX11KeyMap::CharacterFromKeysym(0x0101F600), U'\U0001F600');
    EXPECT_EQ(YX11KeyMap::CharacterFromKeysym(0x0100D800), 0u); // a surrogate is no character
    EXPECT_EQ(YX11KeyMap::CharacterFromKeysym(XK_Left), 0u);
    // XK_KP_Home and XK_Home give the same virtual key, so only the keysym can tell the keypad's
    // key from the other one.
    EXPECT_TRUE(YX11KeyMap::IsKeypadKeysym(XK_KP_Home));
    EXPECT_TRUE(YX11KeyMap::IsKeypadKeysym(XK_KP_9));
    EXPECT_FALSE(YX11KeyMap::IsKeypadKeysym(XK_Home));
}

TEST(YUtf8, DecodesOnlyWellFormedText)
{
    struct Case
    {
        std::string bytes;
        bool wellFormed;
        std::u16string text;
    };
    const Case cases[] = {
        {"", true, u""},
        {"Preset A", true, u"Preset A"},
        {"\xC3\xA4\xE2\x82\xAC", true, u"\u00E4\u20AC"},
        {"\xF0\x9F\x98\x80", true, u"\U0001F600"}, // a surrogate pair
        {"\xF4\x8F\xBF\xBF", true, u"\U0010FFFF"},
        {std::string("a\0b", 3), true, std::u16string(u"a\0b", 3)},
        {"\xC0\xAF", false, u""},             // overlong '/'
        {"\xE0\x80\xAF", false, u""},         // overlong, three bytes
        {"\xED\xA0\x80", false, u""},         // a surrogate
        {"\xF4\x90\x80\x80", false, u""},     // above U+10FFFF
        {"\xE2\x82", false, u""},             // cut short
        {"abc\xC3", false, u""},              // cut short at the end
        {"\x80", false, u""},                 // a lone continuation byte
        {"\xFF", false, u""},
        {"\xC3\x28", false, u""},             // no continuation
    };
    for (const Case& c : cases)
    {
        // Decode appends to what is there when the bytes are well formed. Otherwise it adds
        // nothing, not even the good part: "abc\xC3" leaves just "kept".
        std::u16string text = u"kept";
        EXPECT_EQ(YUtf8::Decode(c.bytes, text), c.wellFormed) << c.bytes;
        EXPECT_EQ(text, c.wellFormed ? u"kept" + c.text : u"kept") << c.bytes;
    }
}

TEST(YUtf8, EncodesAndReplacesUnpairedSurrogates)
{
    EXPECT_EQ(YUtf8::Encode(u"a\u00E4\u20AC\U0001F600"), "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
    // An unpaired surrogate becomes U+FFFD, whose UTF-8 form is EF BF BD. The text after it is
    // kept, as the x shows.
    EXPECT_EQ(YUtf8::Encode(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(YUtf8::Encode(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
    std::u16string back;
    ASSERT_TRUE(YUtf8::Decode(YUtf8::Encode(u"\U0001F3B9 Piano"), back));
    EXPECT_EQ(back, u"\U0001F3B9 Piano");
}

TEST(YX11Desktop, ScaleFromTheXftDpiResource)
{
    struct Case
    {
        const char* resources;
        uint32_t dpi;
    };
    // The name has to match in full, the value may follow a tab or a space, and the last line
    // needs no line end. Fractions come out as whole numbers, 120.4 as 120. A value that is no
    // number, zero or absurdly large falls back to 96, as does a missing entry.
    const Case cases[] = {
        {"", 96},
        {"Xft.dpi:\t144\n", 144},
        {"Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t120.4\n", 120},
        {"Xft.dpi: 192", 192},
        {"Xft.dpi:\tlarge\n", 96},
        {"Xft.dpi:\t0\n", 96},
        {"Xft.dpi:\t100000\n", 96},
        {"Xft.dpi:\tnan\n", 96},
        {"Other.dpi:\t144\n", 96},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YX11Desktop::DpiOfResources(c.resources), c.dpi) << c.resources;
}
