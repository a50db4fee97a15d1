#include "platform/YX11Clipboard.h"

#include "platform/YUtf8.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace
{
// UTF-8 needs at most three bytes per UTF-16 unit.
constexpr size_t MaxUtf8BytesPerUnit = 3;

bool DecodeBounded(std::string_view bytes, size_t maxUnits, std::u16string& text)
{
    std::u16string decoded;
    if (!YUtf8::Decode(bytes, decoded) || decoded.size() > maxUnits)
        return false;
    text = std::move(decoded);
    return true;
}
}

YX11Clipboard::YX11Clipboard(const YX11Connection& connection, int timeoutMs)
    : m_Connection(connection)
    , m_TimeoutMs(timeoutMs)
{
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    YX11ErrorTrap trap(connection);
    m_Window = XCreateWindow(connection.GetDisplay(), connection.GetRootWindow(), -1, -1, 1, 1, 0, 0, InputOnly,
                             CopyFromParent, CWEventMask, &attributes);
}

YX11Clipboard::~YX11Clipboard()
{
    if (m_Connection.IsBroken())
        return;
    YX11ErrorTrap trap(m_Connection);
    XDestroyWindow(m_Connection.GetDisplay(), m_Window);
}

void YX11Clipboard::SetText(std::u16string_view text)
{
    if (m_Connection.IsBroken())
        return;
    m_Text = YUtf8::Encode(text);
    const YX11Atoms& atoms = m_Connection.GetAtoms();
    YX11ErrorTrap trap(m_Connection);
    XSetSelectionOwner(m_Connection.GetDisplay(), atoms.clipboard, m_Window, CurrentTime);
    m_Owner = XGetSelectionOwner(m_Connection.GetDisplay(), atoms.clipboard) == m_Window;
    if (!m_Owner)
        m_Text.clear();
}

bool YX11Clipboard::OwnsClipboard() const
{
    return m_Owner && XGetSelectionOwner(m_Connection.GetDisplay(), m_Connection.GetAtoms().clipboard) == m_Window;
}

std::u16string YX11Clipboard::GetText(size_t maxUnits)
{
    std::u16string text;
    if (m_Connection.IsBroken())
        return text;
    if (OwnsClipboard())
    {
        if (!DecodeBounded(m_Text, maxUnits, text))
            YX11Connection::Log("refused clipboard text longer than asked for");
        return text;
    }
    const YX11Atoms& atoms = m_Connection.GetAtoms();
    Display* display = m_Connection.GetDisplay();
    if (XGetSelectionOwner(display, atoms.clipboard) == None)
        return text;
    XDeleteProperty(display, m_Window, atoms.transferProperty);
    XConvertSelection(display, atoms.clipboard, atoms.utf8String, atoms.transferProperty, m_Window, CurrentTime);
    XEvent event;
    if (!m_Connection.WaitForWindowEvent(m_Window, SelectionNotify, event, m_TimeoutMs))
    {
        YX11Connection::Log("the clipboard's owner did not answer in time");
        return text;
    }
    if (event.xselection.property == None)
        return text; // the owner has no text
    std::string bytes;
    const size_t maxBytes = std::min(maxUnits, size_t(1) << 28) * MaxUtf8BytesPerUnit;
    const YX11PropertyStatus status =
        m_Connection.ReadProperty(m_Window, atoms.transferProperty, atoms.utf8String, maxBytes, true, bytes);
    if (status == YX11PropertyStatus::WrongType || status == YX11PropertyStatus::TooLarge)
        YX11Connection::Log("refused clipboard text that is not UTF-8 text of the asked-for size");
    else if (status == YX11PropertyStatus::Read && !DecodeBounded(bytes, maxUnits, text))
        YX11Connection::Log("refused clipboard text that is not well-formed UTF-8 or longer than asked for");
    return text;
}

bool YX11Clipboard::HandleEvent(XEvent& event)
{
    switch (event.type)
    {
    case SelectionRequest:
        if (event.xselectionrequest.owner != m_Window)
            return false;
        AnswerRequest(event);
        return true;
    case SelectionClear:
        if (event.xselectionclear.window != m_Window)
            return false;
        m_Owner = false;
        m_Text.clear();
        return true;
    default:
        return false;
    }
}

void YX11Clipboard::AnswerRequest(XEvent& event)
{
    const XSelectionRequestEvent& request = event.xselectionrequest;
    const YX11Atoms& atoms = m_Connection.GetAtoms();
    Display* display = m_Connection.GetDisplay();
    // Old clients name no property: the target's name serves.
    const Atom property = request.property != None ? request.property : request.target;
    Atom answered = None;
    YX11ErrorTrap trap(m_Connection); // the requestor may be gone
    if (m_Owner && request.selection == atoms.clipboard)
    {
        if (request.target == atoms.targets)
        {
            const Atom targets[] = {Atom(atoms.targets), Atom(atoms.utf8String)};
            XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), int(std::size(targets)));
            answered = property;
        }
        else if (request.target == atoms.utf8String && m_Text.size() <= GetMaxTransferBytes())
        {
            XChangeProperty(display, request.requestor, property, atoms.utf8String, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(m_Text.data()), int(m_Text.size()));
            answered = property;
        }
    }
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.display = display;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.property = answered;
    notify.xselection.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, &notify);
}

size_t YX11Clipboard::GetMaxTransferBytes() const
{
    Display* display = m_Connection.GetDisplay();
    long units = XExtendedMaxRequestSize(display);
    if (units == 0)
        units = XMaxRequestSize(display);
    constexpr size_t RequestHeaderBytes = 64;
    return size_t(units) * 4 - RequestHeaderBytes;
}
