#pragma once

#include "platform/YX11Connection.h"

#include <cstdint>
#include <map>

union _XEvent;

// Gives the keyboard back when one of our top-level windows closes: the window that had the
// focus when ours was shown (a host's widget, our editor) has it again once ours is gone,
// provided ours had the keyboard as it went and no window of ours shown after it is still
// up (the file window a menu opened keeps the keyboard). The window manager or our own
// activation of the owner may have focused another window meanwhile: the focus is put back
// once the server reports ours unmapped, after whatever was asked before. GUI thread only.
class YX11FocusReturn
{
public:
    explicit YX11FocusReturn(const YX11Connection& connection);

    // Our top-level window is being mapped: the focus it found is the one to return to
    // (the first mapping's, while it stays shown).
    void Showing(YX11Id window);
    // Our top-level window is being unmapped or destroyed: whether it has the keyboard
    // decides whether the focus goes back once the server reports it unmapped.
    void Hiding(YX11Id window);
    // An UnmapNotify or DestroyNotify of a window that had the keyboard as it went puts the
    // focus back where it was (unless that window is gone too).
    void HandleEvent(const _XEvent& event);

private:
    // Whether the focus is the window or inside it.
    bool HoldsFocus(YX11Id window) const;

    // The focus a window found when shown, and when it was shown (a count of showings).
    struct Before
    {
        YX11Id Focus;
        uint64_t Order;
    };

    const YX11Connection& m_Connection;
    std::map<YX11Id, Before> m_Shown;   // per shown window
    std::map<YX11Id, Before> m_Returns; // per window going, the focus it gives back
    uint64_t m_Showings = 0;
};
