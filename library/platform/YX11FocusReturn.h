#pragma once

#include "platform/YFocusReturnWatch.h"
#include "platform/YX11Connection.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

union _XEvent;

// Gives the keyboard back when one of our top-level windows closes: the window that had the
// focus when ours was shown (a host's widget, our editor) has it again once ours is gone,
// provided ours had the keyboard as it went and no window of ours shown after it is still
// up (the file window a menu opened keeps the keyboard). The window manager or our own
// activation of the owner may focus the owner's window too, before our request or after it:
// the focus is put back once the server reports ours unmapped, and once more when the
// owner's window has it after that (see YFocusReturnWatch). GUI thread only.
class YX11FocusReturn
{
public:
    explicit YX11FocusReturn(const YX11Connection& connection);

    // Our top-level window is being mapped: the focus it found is the one to return to
    // (the first mapping's, while it stays shown), or the one a window of ours going just
    // now gives back, when the focus is on that window or on its owner's.
    void Showing(YX11Id window);
    // Our top-level window is being unmapped or destroyed: whether it has the keyboard
    // decides whether the focus goes back once the server reports it unmapped.
    void Hiding(YX11Id window);
    // An UnmapNotify or DestroyNotify of a window that had the keyboard as it went puts the
    // focus back where it was (unless that window is gone too); focus reports follow it.
    // Whether the event was only for this (a focus report of a host's window watched here).
    bool HandleEvent(const _XEvent& event);

private:
    // The focus a window found when shown, and when it was shown (a count of showings).
    struct Before
    {
        YX11Id Focus;
        uint64_t Order;
    };
    // A focus to give back with the windows whose focus reports tell where it went: the
    // window itself, then its ancestors below the root.
    struct Return
    {
        Before Was;
        std::vector<YX11Id> Chain;
    };
    struct Pending
    {
        std::vector<YX11Id> Chain;
        YFocusReturnWatch Watch;
    };

    // The focus a window shown now is to give back: the focus, or the one a window going
    // or gone just now gives back, when the focus is on that window or the owner's.
    YX11Id PassedOn(YX11Id focus) const;
    // A window and its ancestors below the root (empty when it is gone).
    std::vector<YX11Id> ChainOf(YX11Id window) const;
    // Whether the focus is the window or inside it.
    bool HoldsFocus(YX11Id window) const;
    // Selects focus reports on the chain's windows that lack them.
    void Watch(const std::vector<YX11Id>& chain);
    // Puts the focus on the window; the serial of the request.
    uint64_t PutFocus(YX11Id window);
    // A focus report while a return is followed.
    void Follow(const _XEvent& event);
    // Where the focus is now for a return to the chain's first window.
    YFocusReturnWatch::Change FocusNow(const std::vector<YX11Id>& chain) const;
    // The window manager's own window (0 without one).
    YX11Id WindowManagersOwn() const;
    // Ends following the focus; with nothing left to give back, the host's windows get
    // their own event masks again.
    void EndPending();
    void ReleaseWatched();
    bool IsWatchedOnly(const _XEvent& event) const;

    const YX11Connection& m_Connection;
    std::map<YX11Id, Before> m_Shown;   // per shown window
    std::map<YX11Id, Return> m_Returns; // per window going, the focus it gives back
    std::optional<Pending> m_Pending;   // the focus given back last, while followed
    std::map<YX11Id, long> m_Watched;   // windows watched for focus reports only: our mask before
    std::map<YX11Id, uint64_t> m_Released; // windows watched until our request of this serial
    uint64_t m_Showings = 0;
};
