/*
 * Receives files dragged in from other programs over the XDND protocol. HandleEvent takes a drag
 * through its enter, position and drop messages; the drop only requests the URI list, and a later
 * SelectionNotify brings it. The parsed paths are stored under a number, which goes to the window
 * with WM_DROPFILES, and stay until FinishDrop is called with it. One drag is tracked at a time,
 * and EndDrag answers its source before clearing the state.
 */
#include "platform/YX11DragDrop.h"

#include "platform/YUtf8.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <unistd.h>

namespace
{
constexpr std::string_view FileScheme = "file://";
constexpr size_t MaxOfferedTypes = 64;

int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// The path of one file URI, percent-decoded and as UTF-16; false for anything else.
bool DecodeFileUri(std::string_view uri, std::string_view hostName, std::u16string& path)
{
    if (uri.size() < FileScheme.size() ||
        !std::equal(FileScheme.begin(), FileScheme.end(), uri.begin(),
                    [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b); }))
        return false;
    uri.remove_prefix(FileScheme.size());
    const size_t pathStart = uri.find('/');
    if (pathStart == std::string_view::npos)
        return false;
    const std::string_view host = uri.substr(0, pathStart);
    // A path on another machine means nothing here. When our own host name is unknown, only an
    // empty host and "localhost" pass.
    if (!host.empty() && host != "localhost" && (hostName.empty() || host != hostName))
        return false;
    std::string bytes;
    for (size_t at = pathStart; at < uri.size(); ++at)
    {
        const char c = uri[at];
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '?' || c == '#')
            return false; // control characters and query or fragment parts have no place in a file name
        if (c != '%')
        {
            bytes += c;
            continue;
        }
        if (uri.size() - at < 3)
            return false;
        const int high = HexValue(uri[at + 1]);
        const int low = HexValue(uri[at + 2]);
        // "%41" gives 4 * 16 + 1 = 65, the letter A. "%00" is refused because a zero byte would
        // end the name early wherever it is used as a C string.
        if (high < 0 || low < 0 || (high == 0 && low == 0))
            return false;
        bytes += char(high * 16 + low);
        at += 2;
    }
    path.clear();
    // Escapes stand for bytes, not characters, so decoding waits until all are gathered: "%C3%A9"
    // is two bytes but one character.
    return YUtf8::Decode(bytes, path);
}
}

YX11DragDrop::YX11DragDrop(const YX11Connection& connection, YX11DropTarget& target)
    : m_Connection(connection)
    , m_Target(target)
{
    // One byte is held back from gethostname, so the name ends in a zero even if it was cut short.
    char hostName[256] = {};
    if (gethostname(hostName, sizeof hostName - 1) == 0)
        m_HostName = hostName;
}

void YX11DragDrop::MakeAware(YX11Id xWindow) const
{
    // Xlib takes format 32 data as an array of longs, so the value has to be an Atom and not a
    // 32-bit integer.
    const Atom version = Version;
    YX11ErrorTrap trap(m_Connection);
    XChangeProperty(m_Connection.GetDisplay(), xWindow, m_Connection.GetAtoms().xdndAware, XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&version), 1);
}

// True means the event was meant for drag and drop, even if it was then ignored as stale; false
// leaves it to other handlers.
bool YX11DragDrop::HandleEvent(XEvent& event)
{
    const YX11Atoms& atoms = m_Connection.GetAtoms();
    if (event.type == SelectionNotify)
    {
        // Conversions of other selections, such as the clipboard, end in the same event type and
        // are not ours to take.
        if (event.xselection.selection != atoms.xdndSelection)
            return false;
        OnDataArrived(event);
        return true;
    }
    if (event.type != ClientMessage || event.xclient.format != 32)
        return false;
    const YX11Id type = event.xclient.message_type;
    if (type == atoms.xdndEnter)
        OnEnter(event);
    else if (type == atoms.xdndPosition)
        OnPosition(event);
    else if (type == atoms.xdndDrop)
        OnDrop(event);
    else if (type == atoms.xdndLeave)
    {
        // While data is awaited the source has to stay known, since EndDrag still owes it an
        // answer.
        if (YX11Id(event.xclient.data.l[0]) == m_Source && !m_AwaitingData)
            m_Source = 0;
    }
    else
        return false;
    return true;
}

void YX11DragDrop::OnEnter(const XEvent& event)
{
    const YX11Atoms& atoms = m_Connection.GetAtoms();
    // A new enter replaces whatever an earlier drag left behind, including one that never
    // finished.
    m_Source = YX11Id(event.xclient.data.l[0]);
    m_TargetWindow = event.xclient.window;
    m_AwaitingData = false;
    m_OffersFiles = false;
    const YNativeWindowHandle window = m_Target.FindWindow(m_TargetWindow);
    // The source stays set here, so its position messages still get an answer, a refusal, and a
    // drop is still finished.
    if (!window || !m_Target.AcceptsFiles(window))
        return;
    std::vector<YX11Id> types;
    constexpr long MoreThanThreeTypes = 1;
    // Up to three types travel in the message itself; with the flag set, the full list is a
    // property on the source's window.
    if (event.xclient.data.l[1] & MoreThanThreeTypes)
        m_Connection.ReadProperty(m_Source, atoms.xdndTypeList, XA_ATOM, MaxOfferedTypes, types);
    else
        for (int i = 2; i <= 4; ++i)
            types.push_back(YX11Id(event.xclient.data.l[i]));
    m_OffersFiles = std::find(types.begin(), types.end(), atoms.uriList) != types.end();
}

void YX11DragDrop::OnPosition(const XEvent& event)
{
    // Messages from a source other than the one that entered last are ignored, as are those that
    // come when no drag is under way.
    if (YX11Id(event.xclient.data.l[0]) != m_Source || !m_Source)
        return;
    constexpr long Accepted = 1;
    SendToSource(m_Connection.GetAtoms().xdndStatus, m_OffersFiles ? Accepted : 0,
                 m_OffersFiles ? m_Connection.GetAtoms().xdndActionCopy : None);
}

void YX11DragDrop::OnDrop(const XEvent& event)
{
    if (YX11Id(event.xclient.data.l[0]) != m_Source || !m_Source)
        return;
    if (!m_OffersFiles)
    {
        // The source waits for XdndFinished even when nothing is taken.
        EndDrag(false);
        return;
    }
    const YX11Atoms& atoms = m_Connection.GetAtoms();
    YX11ErrorTrap trap(m_Connection);
    // Removing old contents first keeps a leftover from being read as this drop's data.
    XDeleteProperty(m_Connection.GetDisplay(), m_TargetWindow, atoms.transferProperty);
    // The time comes from the drop message, so that the source can tell which drag the request
    // belongs to. The reply arrives later as an event and continues in OnDataArrived.
    XConvertSelection(m_Connection.GetDisplay(), atoms.xdndSelection, atoms.uriList, atoms.transferProperty,
                      m_TargetWindow, Time(event.xclient.data.l[2]));
    m_AwaitingData = true;
}

void YX11DragDrop::OnDataArrived(const XEvent& event)
{
    if (!m_AwaitingData || event.xselection.requestor != m_TargetWindow)
        return;
    const YX11Atoms& atoms = m_Connection.GetAtoms();
    std::string list;
    std::vector<std::u16string> paths;
    const YNativeWindowHandle window = m_Target.FindWindow(m_TargetWindow);
    // A property of None means the source could not convert its data. The window is tested last,
    // so the transferred property is read and removed even if the window is no longer known.
    if (event.xselection.property == None ||
        m_Connection.ReadProperty(m_TargetWindow, atoms.transferProperty, atoms.uriList, MaxListBytes, true, list) !=
            YX11PropertyStatus::Read ||
        !ParseFileUriList(list, m_HostName, paths) || !window)
    {
        YX11Connection::Log("refused a drop that is not a list of local files");
        EndDrag(false);
        return;
    }
    const uint64_t drop = ++m_LastDrop;
    // The paths are stored before Deliver, since the receiver may ask for them by number during
    // that call.
    m_Drops[drop] = std::move(paths);
    m_Target.Deliver({window, WM_DROPFILES, drop, 0});
    EndDrag(true);
}

void YX11DragDrop::SendToSource(YX11Id messageType, long flags, YX11Id action) const
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.display = m_Connection.GetDisplay();
    message.xclient.window = m_Source;
    message.xclient.message_type = messageType;
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(m_TargetWindow);
    message.xclient.data.l[1] = flags;
    // XdndStatus: an empty rectangle (l[2], l[3]) asks for every position; XdndFinished
    // has its action in l[2].
    message.xclient.data.l[messageType == m_Connection.GetAtoms().xdndStatus ? 4 : 2] = long(action);
    YX11ErrorTrap trap(m_Connection); // the source may be gone
    XSendEvent(m_Connection.GetDisplay(), m_Source, False, NoEventMask, &message);
}

void YX11DragDrop::EndDrag(bool accepted)
{
    SendToSource(m_Connection.GetAtoms().xdndFinished, accepted ? 1 : 0,
                 accepted ? m_Connection.GetAtoms().xdndActionCopy : None);
    // Cleared only after sending, because SendToSource addresses the message to m_Source.
    m_Source = 0;
    m_AwaitingData = false;
    m_OffersFiles = false;
}

// Returns a copy and leaves the entry in place, so it can be asked for repeatedly until
// FinishDrop; an unknown number gives an empty list.
std::vector<std::u16string> YX11DragDrop::GetDroppedFiles(uint64_t drop) const
{
    const auto found = m_Drops.find(drop);
    return found != m_Drops.end() ? found->second : std::vector<std::u16string>();
}

void YX11DragDrop::FinishDrop(uint64_t drop)
{
    m_Drops.erase(drop);
}

// All or nothing: one line that is not a local file URI refuses the whole list, and paths is
// changed only on success.
bool YX11DragDrop::ParseFileUriList(std::string_view list, std::string_view hostName,
                                    std::vector<std::u16string>& paths)
{
    std::vector<std::u16string> parsed;
    while (!list.empty())
    {
        const size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        std::u16string path;
        if (!DecodeFileUri(line, hostName, path))
            return false;
        parsed.push_back(std::move(path));
    }
    // A list of nothing but comments and blank lines counts as a failure, so no drop is delivered
    // without files.
    if (parsed.empty())
        return false;
    paths = std::move(parsed);
    return true;
}
