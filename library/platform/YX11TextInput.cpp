/*
 * Turns an X11 key press into UTF-16 text by one of two routes, which the constructor settles: an
 * input context if one could be made, otherwise the plain keysym lookup. Characters reports the
 * keysym on both routes, even when no text results.
 */
#include "platform/YX11TextInput.h"

#include "platform/YUtf8.h"
#include "platform/YX11KeyMap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string_view>

YX11TextInput::YX11TextInput(const YX11Connection* connection)
{
    if (!connection)
        return;
    m_InputMethod = XOpenIM(connection->GetDisplay(), nullptr, nullptr, nullptr);
    if (m_InputMethod)
        m_InputContext = XCreateIC(m_InputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, nullptr);
}

YX11TextInput::~YX11TextInput()
{
    // The context belongs to the input method, so it goes first.
    if (m_InputContext)
        XDestroyIC(m_InputContext);
    if (m_InputMethod)
        XCloseIM(m_InputMethod);
}

std::u16string YX11TextInput::Characters(XEvent& keyPress, YX11Id& keysym) const
{
    std::u16string text;
    char buffer[64];
    KeySym symbol = NoSymbol;
    if (m_InputContext)
    {
        Status status = 0;
        std::string bytes;
        int length = Xutf8LookupString(m_InputContext, &keyPress.xkey, buffer, sizeof buffer, &symbol, &status);
        // On overflow no text was written and length is the size needed: a 90-byte text does not
        // fit the 64-byte buffer, so a second call fetches it into 90 bytes.
        if (status == XBufferOverflow)
        {
            bytes.resize(size_t(length));
            length = Xutf8LookupString(m_InputContext, &keyPress.xkey, bytes.data(), length, &symbol, &status);
        }
        else if (length > 0)
            bytes.assign(buffer, size_t(length));
        keysym = symbol;
        if ((status == XLookupChars || status == XLookupBoth) && length > 0 &&
            !YUtf8::Decode(std::string_view(bytes.data(), size_t(length)), text))
            YX11Connection::Log("refused typed text that is not UTF-8");
        return text;
    }
    // Latin-1 from the keysym lookup, else the keysym's own character.
    const int length = XLookupString(&keyPress.xkey, buffer, sizeof buffer, &symbol, nullptr);
    keysym = symbol;
    // Without the unsigned cast, byte 0xE9 would become 0xFFE9 where char is signed, instead of
    // U+00E9.
    for (int i = 0; i < length; ++i)
        text += char16_t(static_cast<unsigned char>(buffer[i]));
    if (text.empty())
        if (const char32_t character = YX11KeyMap::CharacterFromKeysym(symbol))
            YUtf8::AppendUtf16(character, text);
    return text;
}
