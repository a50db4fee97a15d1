#pragma once

#include "platform/YX11Connection.h"

#include <string>

union _XEvent;
struct _XIM;
struct _XIC;

// The text a key press types, through the input method the process's locale and modifiers
// name (Xutf8LookupString), or through the keysym where none opens.
class YX11TextInput
{
public:
    // connection nullptr: no input method (the keysym path only).
    explicit YX11TextInput(const YX11Connection* connection);
    ~YX11TextInput();
    YX11TextInput(const YX11TextInput&) = delete;
    YX11TextInput& operator=(const YX11TextInput&) = delete;

    // The typed text of a KeyPress as UTF-16 and the keysym with the modifiers applied
    // (Shift, Num Lock).
    std::u16string Characters(_XEvent& keyPress, YX11Id& keysym) const;

private:
    _XIM* m_InputMethod = nullptr;
    _XIC* m_InputContext = nullptr;
};
