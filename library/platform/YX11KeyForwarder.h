#pragma once

#include "platform/YX11Connection.h"

#include <bitset>
#include <cstdint>
#include <deque>

union _XEvent;

// Passes the key events of our windows that nothing of ours used on to a host's window.
// One key event makes several messages (a key's press its key-down and its characters),
// which go through the queue one by one: each carries the event's number in bits 32..63 of
// its lParam (the system's key flags use the low 32 bits). The window procedure posts every
// message that nothing handled on to the host's window; once all of one event's messages
// went there, the event is sent to that window as the server would report the key to it:
// KeyPress or KeyRelease with the window as its own, the key's code, the keyboard's state
// and the time of the key, and the pointer's place in the window above its child there. A
// release goes on only after its key's press went on, so that the host never hears a key
// come up that it did not hear go down. GUI thread only.
class YX11KeyForwarder
{
public:
    // The events still waiting for their messages; an older one whose messages were used
    // (so never all passed on) gives way.
    static constexpr size_t MostWaiting = 32;

    explicit YX11KeyForwarder(const YX11Connection& connection);

    // A KeyPress or KeyRelease of ours that made the number of messages: the number they
    // carry (never 0).
    uint32_t Arrived(const _XEvent& key, uint32_t messages);
    // A message of a key event (its lParam) went on to the X window: the event is sent
    // there once all its messages went. Messages without number change nothing.
    void Pass(int64_t lParam, YX11Id target);

    // A message's lParam with the number of its key event, and that number (0: none).
    static int64_t Tagged(int64_t lParam, uint32_t number);
    static uint32_t NumberOf(int64_t lParam);

private:
    struct Waiting
    {
        uint32_t number = 0;
        bool released = false;
        unsigned int keyCode = 0;
        unsigned int state = 0;
        unsigned long time = 0;
        YX11Id root = 0;
        int xRoot = 0;
        int yRoot = 0;
        uint32_t messages = 0;
        uint32_t passed = 0;
    };

    void Send(const Waiting& key, YX11Id target);

    const YX11Connection& m_Connection;
    std::deque<Waiting> m_Waiting;
    uint32_t m_LastNumber = 0;
    std::bitset<256> m_PassedDown; // by key code: the press went on, the release may follow
};
