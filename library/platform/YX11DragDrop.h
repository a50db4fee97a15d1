#pragma once

#include "platform/YNativeLayer.h"
#include "platform/YX11Connection.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

union _XEvent;

// The windows a drop can land on.
class YX11DropTarget
{
public:
    virtual ~YX11DropTarget() = default;
    // Our window of an X window id; 0 for any other.
    virtual YNativeWindowHandle FindWindow(YX11Id xWindow) const = 0;
    virtual bool AcceptsFiles(YNativeWindowHandle window) const = 0;
    // Posts WM_DROPFILES.
    virtual void Deliver(const YNativeMessage& message) = 0;
};

// Files dropped from other programs (the XDND protocol, version 5): our windows that accept
// files announce it (XdndAware); a drag that offers text/uri-list over one is answered with
// XdndStatus, its drop reads the list, and WM_DROPFILES (wParam: the drop) reaches the
// window. Only local file:// URIs are taken, percent-decoded and whole; a list with
// anything else in it, or malformed, is refused as a whole (XdndFinished says so).
class YX11DragDrop
{
public:
    static constexpr int Version = 5;
    // The most a URI list may hold.
    static constexpr size_t MaxListBytes = 1 << 20;

    YX11DragDrop(const YX11Connection& connection, YX11DropTarget& target);

    // Announces that the window takes drops.
    void MakeAware(YX11Id xWindow) const;
    // Handles the XDND messages to our windows and the dropped data's arrival; false for
    // any other event.
    bool HandleEvent(_XEvent& event);

    std::vector<std::u16string> GetDroppedFiles(uint64_t drop) const;
    void FinishDrop(uint64_t drop);

    // The paths of a text/uri-list that holds only local file URIs (file:///path,
    // file://localhost/path or file://<hostName>/path; comments and empty lines skipped),
    // percent-decoded; false when it holds anything else or nothing.
    static bool ParseFileUriList(std::string_view list, std::string_view hostName, std::vector<std::u16string>& paths);

private:
    void OnEnter(const _XEvent& event);
    void OnPosition(const _XEvent& event);
    void OnDrop(const _XEvent& event);
    void OnDataArrived(const _XEvent& event);
    void SendToSource(YX11Id messageType, long flags, YX11Id action) const;
    void EndDrag(bool accepted);

    const YX11Connection& m_Connection;
    YX11DropTarget& m_Target;
    std::string m_HostName;
    // The drag under way: its source, our window it is over and whether it is taken.
    YX11Id m_Source = 0;
    YX11Id m_TargetWindow = 0;
    bool m_OffersFiles = false;
    bool m_AwaitingData = false;
    std::map<uint64_t, std::vector<std::u16string>> m_Drops;
    uint64_t m_LastDrop = 0;
};
