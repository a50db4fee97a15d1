/*
 * Exchanges text with other programs through the X11 CLIPBOARD selection, over one tiny window
 * that is not mapped. Reading blocks: GetText asks with Convert, ReadAnswer takes the property
 * whole or through ReadPieces, and Decode turns the bytes into UTF-16. Serving is driven by
 * events: HandleEvent passes a request to AnswerRequest, which writes the text at once or opens a
 * transfer that ContinueTransfer feeds piece by piece. Transfers share ownership of the text, so
 * they outlast a new SetText or the loss of the clipboard. After SetText the program must keep
 * passing events to HandleEvent, or requestors get no answer.
 */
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
    // Decoding into a local leaves the caller's text untouched on failure. The limit counts UTF-16
    // units, so it can be checked exactly only after decoding.
    std::u16string decoded;
    if (!YUtf8::Decode(bytes, decoded) || decoded.size() > maxUnits)
        return false;
    text = std::move(decoded);
    return true;
}

// STRING is Latin-1: each byte is the character of its code.
bool DecodeLatin1(std::string_view bytes, size_t maxUnits, std::u16string& text)
{
    // One byte becomes one unit here, so the byte count is already the final length.
    if (bytes.size() > maxUnits)
        return false;
    text.clear();
    // The cast through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes U+00E9, where
    // a signed char would give U+FFE9.
    for (const char byte : bytes)
        text += char16_t(static_cast<unsigned char>(byte));
    return true;
}
}

YX11Clipboard::YX11Clipboard(const YX11Connection& connection, int timeoutMs)
    : m_Connection(connection)
    , m_TimeoutMs(timeoutMs)
{
    XSetWindowAttributes attributes{};
    // ReadPieces waits for PropertyNotify on this window, which the server sends only if the mask
    // selects it.
    attributes.event_mask = PropertyChangeMask;
    YX11ErrorTrap trap(connection);
    m_Window = XCreateWindow(connection.GetDisplay(), connection.GetRootWindow(), -1, -1, 1, 1, 0, 0, InputOnly,
                             CopyFromParent, CWEventMask, &attributes);
}

YX11Clipboard::~YX11Clipboard()
{
    // On a lost connection no request can be sent any more, so neither event masks nor the window
    // are restored or destroyed.
    if (m_Connection.IsBroken())
        return;
    // EndTransfer erases one entry a call, so the loop ends; it also puts back the event masks of
    // the requestors.
    while (!m_Transfers.empty())
        EndTransfer(m_Transfers.size() - 1);
    YX11ErrorTrap trap(m_Connection);
    XDestroyWindow(m_Connection.GetDisplay(), m_Window);
}

void YX11Clipboard::SetText(std::u16string_view text)
{
    if (m_Connection.IsBroken())
        return;
    // Transfers under way keep the text they started with.
    m_Text = std::make_shared<const std::string>(YUtf8::Encode(text));
    const YX11Atoms& atoms = m_Connection.GetAtoms();
    YX11ErrorTrap trap(m_Connection);
    XSetSelectionOwner(m_Connection.GetDisplay(), atoms.clipboard, m_Window, CurrentTime);
    // XSetSelectionOwner reports no result, so the server is asked who owns the selection now. If
    // it is not our window, the text is dropped again.
    m_Owner = XGetSelectionOwner(m_Connection.GetDisplay(), atoms.clipboard) == m_Window;
    if (!m_Owner)
        m_Text.reset();
}

bool YX11Clipboard::OwnsClipboard() const
{
    // m_Owner falls only when HandleEvent sees SelectionClear, which may still be queued, so the
    // server has the last word. A false m_Owner saves the round trip.
    return m_Owner && XGetSelectionOwner(m_Connection.GetDisplay(), m_Connection.GetAtoms().clipboard) == m_Window;
}

// --- Reading another program's text ----------------------------------------------------

std::u16string YX11Clipboard::GetText(size_t maxUnits)
{
    std::u16string text;
    if (m_Connection.IsBroken())
        return text;
    // Our own text is decoded directly. Converting it through the server would wait in vain, as
    // the SelectionRequest is answered only from HandleEvent, which does not run during the wait.
    if (OwnsClipboard())
    {
        if (m_Text && !DecodeBounded(*m_Text, maxUnits, text))
            YX11Connection::Log("refused clipboard text longer than asked for");
        return text;
    }
    const YX11Atoms& atoms = m_Connection.GetAtoms();
    if (XGetSelectionOwner(m_Connection.GetDisplay(), atoms.clipboard) == None)
        return text;
    // One deadline covers both targets and all pieces: with the default timeout of 1000 ms it lies
    // 10 s ahead, while a single wait lasts at most 1 s.
    const Clock::time_point deadline = Clock::now() + TransferTime();
    // The cap of 2^28 units keeps the product at 805306368 bytes, which fits even a 32-bit size_t
    // however large maxUnits is.
    const size_t maxBytes = std::min(maxUnits, size_t(1) << 28) * MaxUtf8BytesPerUnit;
    // Programs that know no UTF-8 offer Latin-1 only.
    for (const YX11Id target : {atoms.utf8String, YX11Id(XA_STRING)})
    {
        const Answer answer = Convert(target, deadline);
        if (answer == Answer::Refused)
            continue;
        if (answer == Answer::Silent)
            return text;
        std::string bytes;
        YX11Id type = 0;
        // Decoding goes by the type the owner delivered, not by the target asked for. ReadAnswer
        // logs its own refusals.
        if (ReadAnswer(maxBytes, deadline, bytes, type) && !Decode(bytes, type, maxUnits, text))
            YX11Connection::Log("refused clipboard text that is not well-formed text or longer than asked for");
        return text;
    }
    return text; // the owner has no text
}

int YX11Clipboard::WaitMs(Clock::time_point deadline) const
{
    // Rounding up keeps a remaining 0.3 ms from becoming a wait of 0. A passed deadline gives 0,
    // with which WaitForWindowEvent still looks once at the events already there.
    const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(std::clamp<long long>(remaining, 0, m_TimeoutMs));
}

YX11Clipboard::Answer YX11Clipboard::Convert(YX11Id target, Clock::time_point deadline)
{
    const YX11Atoms& atoms = m_Connection.GetAtoms();
    Display* display = m_Connection.GetDisplay();
    // Removes what an earlier, abandoned answer may have left, so that it is not read as the
    // answer to this request.
    XDeleteProperty(display, m_Window, atoms.transferProperty);
    XConvertSelection(display, atoms.clipboard, target, atoms.transferProperty, m_Window, CurrentTime);
    XEvent event;
    // A late answer to an earlier request is passed over.
    do
    {
        if (!m_Connection.WaitForWindowEvent(m_Window, SelectionNotify, event, WaitMs(deadline)))
        {
            YX11Connection::Log("the clipboard's owner did not answer in time");
            return Answer::Silent;
        }
    } while (event.xselection.target != target);
    return event.xselection.property == None ? Answer::Refused : Answer::Given;
}

bool YX11Clipboard::ReadAnswer(size_t maxBytes, Clock::time_point deadline, std::string& bytes, YX11Id& type)
{
    const YX11Atoms& atoms = m_Connection.GetAtoms();
    int format = 0;
    // The type is looked up before any data is read, because INCR means that the property holds an
    // announcement and not the text.
    type = m_Connection.GetPropertyType(m_Window, atoms.transferProperty, format);
    if (type == atoms.incr)
        return ReadPieces(maxBytes, deadline, bytes, type);
    const YX11PropertyStatus status =
        m_Connection.ReadProperty(m_Window, atoms.transferProperty, type, maxBytes, true, bytes);
    if (status == YX11PropertyStatus::WrongType || status == YX11PropertyStatus::TooLarge)
        YX11Connection::Log("refused clipboard text that is not 8-bit text of the asked-for size");
    return status == YX11PropertyStatus::Read;
}

// The owner announced pieces: each is taken (deleting the property asks for the next one)
// until an empty one ends the text. A notice of a property already taken is passed over.
bool YX11Clipboard::ReadPieces(size_t maxBytes, Clock::time_point deadline, std::string& bytes, YX11Id& type)
{
    const YX11Atoms& atoms = m_Connection.GetAtoms();
    const YX11Id property = atoms.transferProperty;
    // Deleting the announcement tells the owner to send the first piece.
    XDeleteProperty(m_Connection.GetDisplay(), m_Window, property);
    bytes.clear();
    type = 0;
    for (;;)
    {
        XEvent event;
        if (!m_Connection.WaitForWindowEvent(m_Window, PropertyNotify, event, WaitMs(deadline)))
        {
            YX11Connection::Log("the clipboard's owner sent no next piece in time");
            return false;
        }
        // Our own deletions raise notices on this window too; only a new value can be a piece.
        if (event.xproperty.atom != property || event.xproperty.state != PropertyNewValue)
            continue;
        int format = 0;
        const YX11Id pieceType = m_Connection.GetPropertyType(m_Window, property, format);
        // The notice of the announcement itself can still be queued after its property was
        // deleted; it finds nothing here.
        if (pieceType == 0)
            continue;
        if (type != 0 && pieceType != type)
        {
            YX11Connection::Log("refused clipboard pieces of changing types");
            return false;
        }
        type = pieceType;
        std::string piece;
        // The limit is what earlier pieces left over. With maxBytes 300 and 200 bytes taken, a
        // piece of 101 bytes is TooLarge. A piece is added only if it fits, so the subtraction
        // cannot wrap.
        const YX11PropertyStatus status =
            m_Connection.ReadProperty(m_Window, property, pieceType, maxBytes - bytes.size(), true, piece);
        if (status == YX11PropertyStatus::Absent)
            continue;
        if (status != YX11PropertyStatus::Read)
        {
            YX11Connection::Log("refused clipboard pieces that are not 8-bit text of the asked-for size");
            return false;
        }
        if (piece.empty())
            return true;
        bytes += piece;
    }
}

bool YX11Clipboard::Decode(const std::string& bytes, YX11Id type, size_t maxUnits, std::u16string& text) const
{
    if (type == m_Connection.GetAtoms().utf8String)
        return DecodeBounded(bytes, maxUnits, text);
    if (type == XA_STRING)
        return DecodeLatin1(bytes, maxUnits, text);
    return false;
}

// --- Answering other programs ----------------------------------------------------------

bool YX11Clipboard::HandleEvent(XEvent& event)
{
    switch (event.type)
    {
    case SelectionRequest:
        // Requests to other windows on this connection are left to the caller's other handlers.
        if (event.xselectionrequest.owner != m_Window)
            return false;
        AnswerRequest(event);
        return true;
    case SelectionClear:
        if (event.xselectionclear.window != m_Window)
            return false;
        m_Owner = false;
        m_Text.reset();
        return true;
    case PropertyNotify:
        // Our window's notices matter only while a read waits for them.
        return event.xproperty.window == m_Window || ContinueTransfer(event);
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
    // None tells the requestor that it was refused. The reply is sent in either case, so that it
    // need not wait for a timeout.
    Atom answered = None;
    YX11ErrorTrap trap(m_Connection); // the requestor may be gone
    if (m_Owner && m_Text && request.selection == atoms.clipboard)
    {
        if (request.target == atoms.targets)
        {
            // Xlib takes items of format 32 as longs, hence an array of Atom whatever the width of
            // YX11Id.
            const Atom targets[] = {Atom(atoms.targets), Atom(atoms.utf8String)};
            XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), int(std::size(targets)));
            answered = property;
        }
        else if (request.target == atoms.utf8String && m_Text->size() <= GetPieceBytes())
        {
            XChangeProperty(display, request.requestor, property, atoms.utf8String, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(m_Text->data()), int(m_Text->size()));
            answered = property;
        }
        else if (request.target == atoms.utf8String && StartTransfer(request.requestor, property))
            answered = property;
    }
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.display = display;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.property = answered;
    notify.xselection.time = request.time;
    // Sent last, since the requestor reads the property as soon as it is notified.
    XSendEvent(display, request.requestor, False, NoEventMask, &notify);
}

bool YX11Clipboard::StartTransfer(YX11Id requestor, YX11Id property)
{
    DropStaleTransfers();
    // HandleEvent consumes the notices of our own window before ContinueTransfer sees them, so
    // such a transfer would never advance.
    if (requestor == m_Window)
        return false;
    // Runs backwards because EndTransfer erases the entry at i.
    for (size_t i = m_Transfers.size(); i-- > 0;)
        if (m_Transfers[i].requestor == requestor && m_Transfers[i].property == property)
            EndTransfer(i); // asked again: the new request replaces the old one
    Display* display = m_Connection.GetDisplay();
    YX11ErrorTrap trap(m_Connection);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, requestor, &attributes) || trap.Failed())
        return false;
    // Deleting a piece is how the requestor asks for the next one.
    XSelectInput(display, requestor, attributes.your_event_mask | PropertyChangeMask);
    const long announced = long(std::min<size_t>(m_Text->size(), 0x7FFFFFFF)); // a lower bound
    XChangeProperty(display, requestor, property, m_Connection.GetAtoms().incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&announced), 1);
    // Recorded before the errors are checked, so that EndTransfer can undo the changed event mask
    // on failure.
    m_Transfers.push_back({requestor, property, attributes.your_event_mask, m_Text, 0, Clock::now()});
    if (trap.Failed())
    {
        EndTransfer(m_Transfers.size() - 1);
        return false;
    }
    return true;
}

bool YX11Clipboard::ContinueTransfer(XEvent& event)
{
    const XPropertyEvent& notice = event.xproperty;
    DropStaleTransfers();
    bool watched = false;
    for (size_t i = 0; i < m_Transfers.size(); ++i)
    {
        Transfer& transfer = m_Transfers[i];
        if (transfer.requestor != notice.window)
            continue;
        watched = true;
        if (transfer.property != notice.atom || notice.state != PropertyDelete)
            continue;
        // With pieces of 256 KiB, a text of 600 KiB goes as 256, 256, 88 and finally 0 KiB.
        const size_t size = std::min(GetPieceBytes(), transfer.text->size() - transfer.sent);
        YX11ErrorTrap trap(m_Connection);
        XChangeProperty(m_Connection.GetDisplay(), transfer.requestor, transfer.property,
                        m_Connection.GetAtoms().utf8String, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(transfer.text->data() + transfer.sent), int(size));
        transfer.sent += size;
        transfer.last = Clock::now();
        // The empty piece ends the text; a requestor that went away ends it too.
        if (size == 0 || trap.Failed())
            EndTransfer(i);
        // EndTransfer may have erased the entry, so neither the reference nor the index may be
        // used after it.
        return true;
    }
    return watched;
}

void YX11Clipboard::EndTransfer(size_t index)
{
    // A copy, because erasing invalidates references into the vector and the requestor and its
    // mask are needed below.
    const Transfer ended = m_Transfers[index];
    m_Transfers.erase(m_Transfers.begin() + std::ptrdiff_t(index));
    // The event mask belongs to the window, not to the property: restoring it while another
    // transfer to that window runs would cut off its deletion notices.
    for (const Transfer& other : m_Transfers)
        if (other.requestor == ended.requestor)
            return;
    YX11ErrorTrap trap(m_Connection);
    XSelectInput(m_Connection.GetDisplay(), ended.requestor, ended.eventMask);
}

void YX11Clipboard::DropStaleTransfers()
{
    // The age counts from the last piece sent, so a slow but steady requestor keeps its transfer.
    const Clock::time_point now = Clock::now();
    for (size_t i = m_Transfers.size(); i-- > 0;)
        if (now - m_Transfers[i].last > TransferTime())
            EndTransfer(i);
}

size_t YX11Clipboard::GetMaxTransferBytes() const
{
    Display* display = m_Connection.GetDisplay();
    long units = XExtendedMaxRequestSize(display);
    // Zero means that the server has no extended requests; the ordinary limit holds then.
    if (units == 0)
        units = XMaxRequestSize(display);
    constexpr size_t RequestHeaderBytes = 64;
    // Request sizes come in units of 4 bytes, and the header needs room too: 65535 units give
    // 262140 - 64 = 262076 bytes, slightly less than PieceBytes.
    return size_t(units) * 4 - RequestHeaderBytes;
}

size_t YX11Clipboard::GetPieceBytes() const
{
    // Also the border between the two ways of answering: AnswerRequest sends a text of up to this
    // size whole.
    return std::min(PieceBytes, GetMaxTransferBytes());
}
