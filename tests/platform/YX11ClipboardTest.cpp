/*
 * Tests the clipboard over real X11 connections, with both sides of a transfer inside one process.
 * ForeignOwner plays another program that owns the clipboard and answers well, badly or not at
 * all, while PumpingThread keeps one of our own layers answering as the test thread waits for its
 * text. Two tests take the requestor's part in raw Xlib calls to see exactly what an owner sends.
 * A reader blocks until the owner answers, so the owner has to run on another thread or be given
 * its turn between polls.
 */
#include "X11LayerFixture.h"

#include "platform/YUtf8.h"
#include "platform/YX11Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <poll.h>
#include <string>
#include <thread>

namespace
{
// How another program answers a request for the clipboard's text.
struct ForeignAnswer
{
    const char* type = "UTF8_STRING"; // nullptr: it refuses (no property)
    std::string bytes;
    // Bits per item of the property, as X11 counts them: 8, 16 or 32.
    int format = 8;
    bool answers = true; // false: it never answers
    const char* onlyTarget = nullptr; // the one target it has text of (others refused)
    size_t pieceBytes = 0; // above 0: the bytes go in pieces of this size (INCR)
};

// Another program that owns the clipboard, on a connection and a thread of its own.
class ForeignOwner
{
public:
    // The connection is used by this thread until Serve starts, then by that thread alone, and by
    // the destructor after the join, so its calls need no lock.
    explicit ForeignOwner(ForeignAnswer answer)
        : m_Answer(std::move(answer))
        , m_Display(XOpenDisplay(nullptr))
    {
        // Never mapped; it exists because a selection has to be owned by a window.
        m_Window = XCreateSimpleWindow(m_Display, DefaultRootWindow(m_Display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(m_Display, XInternAtom(m_Display, "CLIPBOARD", False), m_Window, CurrentTime);
        // Waits until the server has handled the change of owner. Without it, a request made right
        // after construction could still reach the previous owner.
        XSync(m_Display, False);
        m_Thread = std::thread([this] { Serve(); });
    }
    ~ForeignOwner()
    {
        // The order matters: the thread must have ended before the connection that it uses is
        // closed. It notices the flag within about 10 ms, the longest that its poll waits.
        m_Stop = true;
        m_Thread.join();
        XCloseDisplay(m_Display);
    }

private:
    void Serve()
    {
        while (!m_Stop)
        {
            // The queue is emptied before the poll. Xlib may already have read events from the
            // socket into its queue, and the poll wouldn't wake for those.
            while (XPending(m_Display) > 0)
            {
                XEvent event;
                XNextEvent(m_Display, &event);
                // A silent owner still takes the request off the queue but drops it. In a transfer
                // by pieces, the requestor's deletion of the property asks for the next one; our
                // own writes raise notices too, with the state PropertyNewValue, and must not
                // count.
                if (event.type == SelectionRequest && m_Answer.answers)
                    Answer(event.xselectionrequest);
                else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete &&
                         event.xproperty.window == m_Requestor && event.xproperty.atom == m_Property)
                    SendPiece();
            }
            pollfd watched{ConnectionNumber(m_Display), POLLIN, 0};
            poll(&watched, 1, 10);
        }
    }

    void Answer(const XSelectionRequestEvent& request)
    {
        // Zeroed, so the property starts as None, which tells the requestor that it is refused.
        // The branches below set it only once they have stored something.
        XEvent notify{};
        notify.xselection.type = SelectionNotify;
        notify.xselection.requestor = request.requestor;
        notify.xselection.selection = request.selection;
        notify.xselection.target = request.target;
        notify.xselection.time = request.time;
        const bool has = !m_Answer.onlyTarget || request.target == XInternAtom(m_Display, m_Answer.onlyTarget, False);
        if (has && m_Answer.type && m_Answer.pieceBytes > 0)
        {
            // Announces the pieces; the requestor's deletes ask for each.
            m_Requestor = request.requestor;
            m_Property = request.property;
            m_Sent = 0;
            m_Ended = false;
            // Has to come before the notification is sent, otherwise the deletion that asks for
            // the first piece could be missed. The selection of events applies to this connection
            // and leaves the requestor's own alone.
            XSelectInput(m_Display, m_Requestor, PropertyChangeMask);
            // Xlib takes items of format 32 as long, even where a long has 64 bits, so the size
            // must not be passed as an int.
            const long size = long(m_Answer.bytes.size());
            XChangeProperty(m_Display, m_Requestor, m_Property, XInternAtom(m_Display, "INCR", False), 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
            notify.xselection.property = request.property;
        }
        else if (has && m_Answer.type)
        {
            // The property's length counts items, not bytes: "abcd" as 16-bit items is 2.
            const int units = int(m_Answer.bytes.size()) / (m_Answer.format / 8);
            XChangeProperty(m_Display, request.requestor, request.property, XInternAtom(m_Display, m_Answer.type, False),
                            m_Answer.format, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(m_Answer.bytes.data()), units);
            notify.xselection.property = request.property;
        }
        // Sent after the property is written, because the requestor reads it as soon as this event
        // arrives.
        XSendEvent(m_Display, request.requestor, False, NoEventMask, &notify);
        XFlush(m_Display);
    }

    // Called once for each deletion by the requestor. 1002 bytes in pieces of 100 go as ten full
    // pieces, one of 2 bytes and then an empty one, which marks the end.
    void SendPiece()
    {
        if (m_Ended)
            return;
        const size_t size = std::min(m_Answer.pieceBytes, m_Answer.bytes.size() - m_Sent);
        XChangeProperty(m_Display, m_Requestor, m_Property, XInternAtom(m_Display, m_Answer.type, False), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(m_Answer.bytes.data() + m_Sent),
                        int(size));
        XFlush(m_Display);
        m_Sent += size;
        // The deletion of the empty piece raises a notice as well; the flag keeps it from starting
        // another round.
        m_Ended = size == 0;
    }

    ForeignAnswer m_Answer;
    Display* m_Display;
    // The state of a transfer in pieces, from the announcement to the empty piece. There is one
    // set, so one such transfer can run at a time.
    Window m_Requestor = None;
    Atom m_Property = None;
    size_t m_Sent = 0;
    bool m_Ended = false;
    Window m_Window = None;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

// Pumps a layer on a thread of its own while it lives, as the other program's loop would.
class PumpingThread
{
public:
    // Keeps a reference, so the layer must outlive this object. While it lives, the tests leave
    // that layer to this thread and call the other one.
    explicit PumpingThread(YNativeLayer& layer)
        : m_Thread([this, &layer] {
            while (!m_Stop)
            {
                YNativeMessage message;
                while (layer.PeekMessage(message, 0, 0, true))
                    layer.DispatchMessage(message);
                pollfd watched{layer.GetEventDescriptor(), POLLIN, 0};
                // The time limit lets the loop see m_Stop even when no event arrives.
                poll(&watched, 1, 10);
            }
        })
    {
    }
    ~PumpingThread()
    {
        m_Stop = true;
        m_Thread.join();
    }

private:
    // Declared before the thread, because members are initialised in this order and the thread
    // reads the flag as soon as it starts.
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};
}

using YX11ClipboardTest = X11LayerFixture;

TEST_F(YX11ClipboardTest, TextGoesBetweenTwoConnections)
{
    const std::unique_ptr<YX11NativeLayer> other = YX11NativeLayer::Open();
    ASSERT_NE(other, nullptr);
    // Twenty UTF-16 units: the umlaut counts as one, the character beyond U+FFFF as two. Limits
    // are given in these units, not in characters or UTF-8 bytes.
    const std::u16string text = u"Preset \u00C4 \U0001F3B9\nline two";

    layer->SetClipboardText(text);
    EXPECT_EQ(layer->GetClipboardText(100), text); // our own, without the server
    {
        // The call below blocks this thread until the owner has answered, so the owner's messages
        // must be handled on another one.
        PumpingThread owner(*layer);
        EXPECT_EQ(other->GetClipboardText(100), text);
        EXPECT_EQ(other->GetClipboardText(text.size()), text);
        EXPECT_EQ(other->GetClipboardText(text.size() - 1), u""); // longer than asked for: refused
    }

    other->SetClipboardText(u"back"); // the owner changes: ours is gone
    {
        // The roles are swapped: now the other layer answers and ours asks. It must return the new
        // owner's text, not the one it set itself before.
        PumpingThread owner(*other);
        EXPECT_EQ(layer->GetClipboardText(100), u"back");
    }
}

TEST_F(YX11ClipboardTest, ForeignTextIsCheckedAndBounded)
{
    struct Case
    {
        const char* what;
        ForeignAnswer answer;
        size_t maxUnits;
        std::u16string expected;
    };
    // The answers leave out trailing fields that keep their defaults. "Latin-1 only" refuses any
    // target but STRING, so its text can arrive only if STRING is asked for. Two characters beyond
    // U+FFFF take 8 bytes but 4 units, so they fit a limit of 4 and fail at 3. A text that is
    // malformed or too long gives an empty string, never a part of it.
    const Case cases[] = {
        {"well-formed", {"UTF8_STRING", "Preset \xC3\x84"}, 100, u"Preset \u00C4"},
        {"exactly the limit", {"UTF8_STRING", "0123456789"}, 10, u"0123456789"},
        {"surrogate pairs count twice", {"UTF8_STRING", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"}, 4, u"\U0001F600\U0001F600"},
        {"one beyond the limit", {"UTF8_STRING", "0123456789A"}, 10, u""},
        {"pairs beyond the limit", {"UTF8_STRING", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"}, 3, u""},
        {"far beyond the limit", {"UTF8_STRING", std::string(100000, 'x')}, 10, u""},
        {"malformed", {"UTF8_STRING", "ok \xC3\x28"}, 100, u""},
        {"overlong", {"UTF8_STRING", "\xC0\xAF"}, 100, u""},
        {"cut short", {"UTF8_STRING", "abc\xE2\x82"}, 100, u""},
        {"Latin-1 for UTF-8", {"STRING", "Caf\xE9"}, 100, u"Caf\u00E9"},
        {"Latin-1 only", {"STRING", "Caf\xE9", 8, true, "STRING"}, 100, u"Caf\u00E9"},
        {"Latin-1 beyond the limit", {"STRING", "0123456789A", 8, true, "STRING"}, 10, u""},
        {"another type", {"image/png", "\x89PNG"}, 100, u""},
        {"in pieces", {"UTF8_STRING", std::string(1000, 'x') + "\xC3\x84", 8, true, nullptr, 100},
         2000, u"" + std::u16string(1000, u'x') + u"\u00C4"},
        {"Latin-1 in pieces", {"STRING", std::string(300, '\xE9'), 8, true, "STRING", 64}, 300,
         std::u16string(300, u'\u00E9')},
        {"pieces beyond the limit", {"UTF8_STRING", std::string(1000, 'x'), 8, true, nullptr, 100}, 999, u""},
        {"pieces announced, none sent", {"INCR", std::string(4, '\0'), 32}, 100, u""},
        {"16-bit items", {"UTF8_STRING", "abcd", 16}, 100, u""},
        {"refused", {nullptr, ""}, 100, u""},
    };
    const std::unique_ptr<YX11Connection> connection = YX11Connection::Open();
    ASSERT_NE(connection, nullptr);
    // One clipboard serves the whole table, so a refused, broken or unfinished transfer must not
    // disturb the next case.
    YX11Clipboard clipboard(*connection, 500);
    for (const Case& c : cases)
    {
        // Takes the clipboard over for this case and gives it up at the end of the round, when its
        // connection closes.
        ForeignOwner owner(c.answer);
        EXPECT_EQ(clipboard.GetText(c.maxUnits), c.expected) << c.what;
    }
}

TEST_F(YX11ClipboardTest, AnOwnerThatNeverAnswersCostsOnlyTheWait)
{
    const std::unique_ptr<YX11Connection> connection = YX11Connection::Open();
    ASSERT_NE(connection, nullptr);
    YX11Clipboard clipboard(*connection, 100);
    ForeignAnswer silent;
    // The owner exists and receives the request, which differs from a clipboard without an owner:
    // nothing ever comes back, and the call can end only through its own time limit.
    silent.answers = false;
    ForeignOwner owner(silent);
    // The steady clock isn't affected when the system time is set during the test.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(clipboard.GetText(100), u"");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(YX11ClipboardTest, OwnersAnswerTargetsAndText)
{
    layer->SetClipboardText(u"abc");
    Display* requestor = display.Get();
    const Window window = XCreateSimpleWindow(requestor, display.GetRootWindow(), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(requestor, "CLIPBOARD", False);
    const Atom property = XInternAtom(requestor, "TEST_TRANSFER", False);
    // Requests one target and hands back the answer through references. It returns nothing,
    // because ASSERT_LT can be used only in a function that returns void. After a refusal, type is
    // None and the other two keep their earlier contents.
    const auto ask = [&](const char* target, Atom& type, std::vector<unsigned long>& items, std::string& bytes) {
        XConvertSelection(requestor, clipboard, XInternAtom(requestor, target, False), property, window, CurrentTime);
        XSync(requestor, False);
        XEvent event;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The owner lives on this same thread, so a blocking wait for the event would never end.
        // The loop checks without blocking and gives the owner its turn in between.
        while (!XCheckTypedWindowEvent(requestor, window, SelectionNotify, &event))
        {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            DispatchReady();
            pollfd watched{ConnectionNumber(requestor), POLLIN, 0};
            poll(&watched, 1, 10);
        }
        type = None;
        if (event.xselection.property == None)
            return;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // The length of 1000 counts units of 32 bits, so up to 4000 bytes are read. True deletes
        // the property after reading, which leaves it free for the next request.
        XGetWindowProperty(requestor, window, property, 0, 1000, True, AnyPropertyType, &type, &format, &count,
                           &after, &data);
        // Items of format 32 arrive as an array of unsigned long, whatever the size of a long, so
        // they can't be copied as 4-byte values.
        if (format == 32)
            items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
        else
            bytes.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    };
    Atom type = None;
    std::vector<unsigned long> targets;
    std::string text;
    ask("TARGETS", type, targets, text);
    EXPECT_EQ(type, XA_ATOM);
    // The list must hold exactly these two, in this order.
    EXPECT_EQ(targets, (std::vector<unsigned long>{XInternAtom(requestor, "TARGETS", False),
                                                   XInternAtom(requestor, "UTF8_STRING", False)}));
    ask("UTF8_STRING", type, targets, text);
    EXPECT_EQ(type, XInternAtom(requestor, "UTF8_STRING", False));
    EXPECT_EQ(text, "abc");
    ask("image/png", type, targets, text);
    EXPECT_EQ(type, None); // refused
    XDestroyWindow(requestor, window);
}

// A text longer than one piece goes in pieces (INCR): to another program that takes each
// piece by deleting it, and between two connections of ours.
TEST_F(YX11ClipboardTest, LongTextsGoInPieces)
{
    std::u16string text;
    // A line is 9 UTF-16 units but 10 bytes in UTF-8, because the umlaut takes two. Just over 3 *
    // PieceBytes units are therefore about 3.33 * PieceBytes bytes, which need the 4 pieces
    // expected below.
    for (size_t i = 0; text.size() < 3 * YX11Clipboard::PieceBytes; ++i)
        text += u"line " + std::u16string(1, char16_t(u'a' + i % 26)) + u" \u00C4\n";
    layer->SetClipboardText(text);

    Display* requestor = display.Get();
    const Window window = XCreateSimpleWindow(requestor, display.GetRootWindow(), 0, 0, 1, 1, 0, 0, 0);
    // Must precede the request, or the notice of the first piece could be missed and the loop
    // would wait until its deadline.
    XSelectInput(requestor, window, PropertyChangeMask);
    const Atom property = XInternAtom(requestor, "TEST_TRANSFER", False);
    const Atom utf8 = XInternAtom(requestor, "UTF8_STRING", False);
    XConvertSelection(requestor, XInternAtom(requestor, "CLIPBOARD", False), utf8, property, window, CurrentTime);
    XSync(requestor, False);
    // Reports a timeout through its result, since a lambda that returns a value can't use ASSERT
    // itself; the callers do that.
    const auto next = [&](int type, XEvent& event) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!XCheckTypedWindowEvent(requestor, window, type, &event))
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            DispatchReady();
            pollfd watched{ConnectionNumber(requestor), POLLIN, 0};
            poll(&watched, 1, 10);
        }
        return true;
    };
    // Reads the property and deletes it in one call, and the deletion is what asks the owner for
    // the next piece. The announcement has format 32, so for that one bytes stays empty.
    const auto take = [&](Atom& type, std::string& bytes) {
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(requestor, window, property, 0, 1 << 24, True, AnyPropertyType, &type, &format, &count,
                           &after, &data);
        bytes.assign(reinterpret_cast<char*>(data), format == 8 ? count : 0);
        XFree(data);
    };
    XEvent event;
    ASSERT_TRUE(next(SelectionNotify, event));
    ASSERT_EQ(event.xselection.property, property);
    Atom type = None;
    std::string piece, whole;
    take(type, piece); // deleting the announcement asks for the first piece
    EXPECT_EQ(type, XInternAtom(requestor, "INCR", False));
    int pieces = 0;
    for (;;)
    {
        ASSERT_TRUE(next(PropertyNotify, event)) << "piece " << pieces;
        // Our own deletions raise notices on this window too; only a new value can be a piece.
        if (event.xproperty.state != PropertyNewValue)
            continue;
        take(type, piece);
        if (type == None)
            continue; // the notice of the announcement, taken already
        ASSERT_EQ(type, utf8);
        // An empty property of the text's type ends the transfer. It has been deleted by take like
        // the others.
        if (piece.empty())
            break;
        EXPECT_LE(piece.size(), YX11Clipboard::PieceBytes);
        whole += piece;
        ++pieces;
    }
    EXPECT_EQ(pieces, 4);
    // The pieces are compared once joined, so the test allows a cut in the middle of a character.
    EXPECT_EQ(YUtf8::Encode(text), whole);
    XDestroyWindow(requestor, window);

    const std::unique_ptr<YX11NativeLayer> other = YX11NativeLayer::Open();
    ASSERT_NE(other, nullptr);
    // From here on the layer belongs to this thread, and the main thread only calls the other one.
    // The limit counts UTF-16 units, although the text travels as a larger number of bytes.
    PumpingThread owner(*layer);
    EXPECT_EQ(other->GetClipboardText(text.size()), text);
    EXPECT_EQ(other->GetClipboardText(text.size() - 1), u"") << "longer than asked for: refused";
}
