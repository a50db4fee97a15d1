#pragma once

#include <cstdint>

// Follows the focus a closing window gave back until it is known to stay: the window manager
// answers the same close by focusing the owner's window (an ancestor of the window given
// back), often by way of none of the windows, and its requests may reach the server before
// ours or after. The server's reports come in the order it changed the focus, each with the
// serial of our last request it had handled, so a report tells whether it came before our
// put (and changes nothing) or after it. The owner focused after ours takes the focus once
// more, then the watch ends; any other window focused after ours ends it (the user chose
// that one).
class YFocusReturnWatch
{
public:
    // Where a reported change put the focus.
    enum class Change
    {
        Target,    // the window given back
        Owner,     // an ancestor of it (the owner's window the window manager focuses)
        Nothing,   // no window, or the window manager's own (on its way to another)
        Elsewhere, // any other window
    };
    enum class Step
    {
        Wait,     // keep following
        PutAgain, // give the focus back once more; the watch is done
        End,      // the focus stays where it is; the watch is done
    };

    // The serial of our request that gave the focus back.
    explicit YFocusReturnWatch(uint64_t putSerial);

    // A change the server reported with the serial of our last request it had handled then.
    Step Observe(Change change, uint64_t serial) const;

private:
    uint64_t m_PutSerial;
};
