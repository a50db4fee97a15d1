#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Xlib's own types, named without its header so that its macros stay out of ours.
struct _XDisplay;
union _XEvent;
// An X resource or atom id (Xlib's XID and Atom, both unsigned long).
using YX11Id = unsigned long;

// The interned atoms the X11 back end speaks in.
struct YX11Atoms
{
    YX11Id wmProtocols = 0;
    YX11Id wmDeleteWindow = 0;
    YX11Id wmName = 0;
    YX11Id netWmName = 0;
    YX11Id netWmState = 0;
    YX11Id netWmStateAbove = 0;
    YX11Id netWmStateSkipTaskbar = 0;
    YX11Id netWmWindowType = 0;
    YX11Id netWmWindowTypeDialog = 0;
    YX11Id netWmWindowTypeNormal = 0;
    YX11Id netWmWindowTypePopupMenu = 0;
    YX11Id motifWmHints = 0;
    YX11Id netWorkArea = 0;
    YX11Id netCurrentDesktop = 0;
    YX11Id utf8String = 0;
    YX11Id clipboard = 0;
    YX11Id targets = 0;
    YX11Id incr = 0;
    YX11Id transferProperty = 0; // where selections are converted to for us
    YX11Id xdndAware = 0;
    YX11Id xdndEnter = 0;
    YX11Id xdndPosition = 0;
    YX11Id xdndStatus = 0;
    YX11Id xdndLeave = 0;
    YX11Id xdndDrop = 0;
    YX11Id xdndFinished = 0;
    YX11Id xdndSelection = 0;
    YX11Id xdndTypeList = 0;
    YX11Id xdndActionCopy = 0;
    YX11Id uriList = 0;
};

// How reading a window property ended.
enum class YX11PropertyStatus
{
    Read,
    Absent, // no such property or window
    WrongType, // another type or format than asked for
    TooLarge, // more than the limit
};

// One connection of ours to the X server, opened and used on the GUI thread only: the
// display, its default screen, the 24-bit TrueColor visual our windows and images use
// (memory order blue, green, red, pad equals a YNativePixels row), and the atoms.
// A lost connection (the server gone) marks it broken, and nothing more is sent; the
// process's IO error handler still hears of it first (Xlib's own ends the process, as it
// would for the host's connection to the same server).
class YX11Connection
{
public:
    // nullptr when no display can be opened (name nullptr: $DISPLAY) or it offers no
    // 24-bit TrueColor visual with the usual masks.
    static std::unique_ptr<YX11Connection> Open(const char* displayName = nullptr);
    ~YX11Connection();
    YX11Connection(const YX11Connection&) = delete;
    YX11Connection& operator=(const YX11Connection&) = delete;

    _XDisplay* GetDisplay() const { return m_Display; }
    int GetScreen() const { return m_Screen; }
    YX11Id GetRootWindow() const { return m_RootWindow; }
    // Xlib's Visual* of our windows and images.
    void* GetVisual() const { return m_Visual; }
    int GetDepth() const { return m_Depth; }
    // The colormap for windows of our visual.
    YX11Id GetColormap() const { return m_Colormap; }
    const YX11Atoms& GetAtoms() const { return m_Atoms; }
    // The descriptor a run loop watches for events.
    int GetDescriptor() const;
    // True once the server connection was lost; nothing more is sent then.
    bool IsBroken() const { return m_Broken; }

    // Waits until the server has handled every request sent so far.
    void Sync() const;
    // Takes the first event of the type for the window, waiting up to timeoutMs for it;
    // other events stay queued in their order. false on timeout.
    bool WaitForWindowEvent(YX11Id window, int type, _XEvent& event, int timeoutMs) const;

    // The type of a window's property and the bits of its items (8, 16 or 32); 0 and 0 when
    // there is no such property or window.
    YX11Id GetPropertyType(YX11Id window, YX11Id property, int& format) const;
    // A property of 8-bit items of the type, at most maxBytes; with remove it is deleted
    // once read whole.
    YX11PropertyStatus ReadProperty(YX11Id window, YX11Id property, YX11Id type, size_t maxBytes, bool remove,
                                    std::string& bytes) const;
    // A property of 32-bit items of the type, at most maxItems.
    YX11PropertyStatus ReadProperty(YX11Id window, YX11Id property, YX11Id type, size_t maxItems,
                                    std::vector<YX11Id>& items) const;

    // Notes what the back end refused of another program or missed of the server (stderr).
    static void Log(const char* what);

private:
    friend struct YX11LostConnectionHandler;

    YX11Connection() = default;
    bool ChooseVisual();
    void InternAtoms();
    static void OnConnectionLost(_XDisplay* display, void* connection);
    // Reads up to maxItems items of the format; the items are copied out by copy.
    template <typename Copy>
    YX11PropertyStatus ReadPropertyItems(YX11Id window, YX11Id property, YX11Id type, int format, size_t maxItems,
                                         bool remove, Copy copy) const;

    _XDisplay* m_Display = nullptr;
    int m_Screen = 0;
    YX11Id m_RootWindow = 0;
    void* m_Visual = nullptr;
    int m_Depth = 0;
    YX11Id m_Colormap = 0;
    bool m_OwnsColormap = false;
    YX11Atoms m_Atoms;
    bool m_Broken = false;
    YX11Connection* m_NextOfOurs = nullptr; // the list of the connections the process's IO error handler spares
};

// Runs our X requests without letting an X error end the process: while a trap lives, the
// errors its connection causes are recorded here instead of reaching the process's handler
// (whose default ends the process), and errors of other connections still reach that
// handler, which the traps never change. Traps nest (the innermost one of the connection
// records) and may live on several threads at once.
class YX11ErrorTrap
{
public:
    explicit YX11ErrorTrap(const YX11Connection& connection);
    ~YX11ErrorTrap();
    YX11ErrorTrap(const YX11ErrorTrap&) = delete;
    YX11ErrorTrap& operator=(const YX11ErrorTrap&) = delete;

    // Waits for the server to handle the requests sent so far (a round trip, only when
    // something was sent since the last wait) and answers whether any of them failed since
    // the trap was set.
    bool Failed();
    // The first recorded error code (Xlib's BadWindow and so on); 0 when none.
    int GetErrorCode() const { return m_ErrorCode; }

private:
    friend struct YX11ErrorTrapHandler;

    // Waits for the server when requests were sent since the last wait.
    void SyncSent();

    const YX11Connection& m_Connection;
    YX11ErrorTrap* m_Outer = nullptr; // the thread's trap around this one
    unsigned long m_NextUnsynced = 0; // the serial the next request gets, as at the last wait
    int m_ErrorCode = 0;
};
