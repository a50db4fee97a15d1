/*
 * Exercises file drops in two stages: the uri-list parser alone, then a whole XDND drop on a real
 * display. In the second stage DragSource plays the other program on the test's connection while
 * the layer is the target, and one thread lets the two take turns until the source hears
 * XdndFinished. The drop message's wParam then leads to the file list, which lasts until
 * FinishDrop. In both stages an empty expected path list stands for a refusal.
 */
#include "X11LayerFixture.h"

#include "platform/YX11DragDrop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(YX11DragDrop, UriListsOfLocalFiles)
{
    struct Case
    {
        std::string list;
        std::vector<std::u16string> paths; // empty: refused
    };
    const Case cases[] = {
        {"file:///home/user/a.wav\r\n", {u"/home/user/a.wav"}},
        {"file:///a.wav\r\nfile:///b%20c.wav\r\n", {u"/a.wav", u"/b c.wav"}},
        {"file:///a.wav\nfile:///b.wav", {u"/a.wav", u"/b.wav"}}, // bare LF, no end of line
        {"# from a file manager\r\n\r\nfile:///x\r\n", {u"/x"}},
        {"file://localhost/srv/x.wav\r\n", {u"/srv/x.wav"}},
        {"file://studio/srv/x.wav\r\n", {u"/srv/x.wav"}}, // this machine's name
        {"FILE:///upper\r\n", {u"/upper"}},
        {"file:///K%C3%A4se%2Fnicht.wav\r\n", {u"/K\u00E4se/nicht.wav"}},
        {"file:///100%25.wav\r\n", {u"/100%.wav"}},
        // A name longer than any fixed buffer arrives whole.
        {"file:///" + std::string(3000, 'n') + "\r\n", {u"/" + std::u16string(3000, u'n')}},
        // Refused as a whole.
        {"", {}},
        {"# only a comment\r\n", {}},
        {"http://example.com/a.wav\r\n", {}},
        {"file:///a.wav\r\nhttps://example.com/b.wav\r\n", {}},
        {"file://otherhost/a.wav\r\n", {}},
        {"file:a.wav\r\n", {}},
        {"file://\r\n", {}},
        {"/home/user/a.wav\r\n", {}},
        {"file:///a%2\r\n", {}},    // cut-short escape
        {"file:///a%zz\r\n", {}},   // not hex
        {"file:///a%00b\r\n", {}},  // a zero would cut the name short
        {"file:///a%FF\r\n", {}},   // not UTF-8
        {"file:///a\tb\r\n", {}},   // raw control character
        {"file:///a?b=1\r\n", {}},  // query
        {"file:///a#frag\r\n", {}}, // fragment
    };
    for (const Case& c : cases)
    {
        // The marker entry shows two rules at once: an accepted list replaces what the vector held
        // instead of adding to it, and a refused list leaves it untouched, even when the lines
        // before the bad one were good.
        std::vector<std::u16string> paths{u"kept"};
        const bool accepted = YX11DragDrop::ParseFileUriList(c.list, "studio", paths);
        // Cut to 80 characters so that a failure with the 3000-character name stays readable.
        EXPECT_EQ(accepted, !c.paths.empty()) << c.list.substr(0, 80);
        EXPECT_EQ(paths, accepted ? c.paths : std::vector<std::u16string>{u"kept"}) << c.list.substr(0, 80);
    }
}

TEST(YX11DragDrop, WithoutAHostNameOnlyLocalhostAndEmptyHostsCount)
{
    std::vector<std::u16string> paths;
    // An empty own name must not turn the host check off: "studio", accepted above when it was
    // passed as this machine's name, is a foreign host here.
    EXPECT_FALSE(YX11DragDrop::ParseFileUriList("file://studio/a\r\n", "", paths));
    EXPECT_TRUE(YX11DragDrop::ParseFileUriList("file://localhost/a\r\n", "", paths));
    EXPECT_EQ(paths, std::vector<std::u16string>{u"/a"});
}

namespace
{
// Another program dragging files (the XDND source) on the test's connection: it offers
// text/uri-list, answers the request for it with its list and hears the target's replies.
class DragSource
{
public:
    // The window is never mapped; it exists to own the selection and to receive replies. It must
    // own XdndSelection before the drop, because the server sends the target's request for the
    // list to the selection's owner. The sync makes sure the server has handled this before the
    // drag begins.
    explicit DragSource(Display* display)
        : m_Display(display)
        , m_Window(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0))
    {
        XSetSelectionOwner(display, Named("XdndSelection"), m_Window, CurrentTime);
        XSync(display, False);
    }
    ~DragSource() { XDestroyWindow(m_Display, m_Window); }

    Atom Named(const char* name) const { return XInternAtom(m_Display, name, False); }

    // Sends one XDND client message. Format 32 means five longs in data.l, whatever the size of a
    // long; the first one names the source window, which is where the target sends its replies.
    // With an empty event mask the server delivers the event to the client that created the target
    // window.
    void Send(unsigned long target, const char* type, long l1 = 0, long l2 = 0, long l3 = 0, long l4 = 0)
    {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = target;
        message.xclient.message_type = Named(type);
        message.xclient.format = 32;
        message.xclient.data.l[0] = long(m_Window);
        message.xclient.data.l[1] = l1;
        message.xclient.data.l[2] = l2;
        message.xclient.data.l[3] = l3;
        message.xclient.data.l[4] = l4;
        XSendEvent(m_Display, target, False, NoEventMask, &message);
        XSync(m_Display, False);
    }

    // Drags over the target and drops: XdndEnter (version 5, one type), XdndPosition, XdndDrop.
    void DragAndDrop(unsigned long target, int x, int y)
    {
        // The version sits in the top byte of l[1]. Its lowest bit stays clear, which says that
        // the message itself names all the types on offer, so no XdndTypeList property is needed.
        Send(target, "XdndEnter", 5L << 24, long(Named("text/uri-list")));
        // The position is in root coordinates, x in the upper 16 bits and y in the lower: 150, 150
        // gives 150 * 65536 + 150 = 9830550.
        Send(target, "XdndPosition", 0, (long(x) << 16) | y, CurrentTime, long(Named("XdndActionCopy")));
        // Sent without waiting for an XdndStatus, so the target has to cope with a drop that
        // directly follows the position.
        Send(target, "XdndDrop", 0, CurrentTime);
    }

    // Answers a request for the list and takes the target's replies that have come.
    void Serve(const std::string& list)
    {
        // Takes only what has already come, so it never blocks the loop that also has to run the
        // layer. Events of other kinds on this connection are taken off the queue and dropped.
        while (XPending(m_Display) > 0)
        {
            XEvent event;
            XNextEvent(m_Display, &event);
            if (event.type == SelectionRequest)
                Answer(event.xselectionrequest, list);
            else if (event.type == ClientMessage && event.xclient.message_type == Named("XdndStatus"))
                statusAccepted = (event.xclient.data.l[1] & 1) != 0;
            else if (event.type == ClientMessage && event.xclient.message_type == Named("XdndFinished"))
            {
                finished = true;
                finishedAccepted = (event.xclient.data.l[1] & 1) != 0;
            }
        }
    }

    bool requested = false;
    bool statusAccepted = false;
    bool finished = false;
    bool finishedAccepted = false;

private:
    void Answer(const XSelectionRequestEvent& request, const std::string& list)
    {
        requested = true;
        // The property has to be in place before the notify goes out, since the requestor reads it
        // as soon as it hears the notify. Format 8 makes the length a count of bytes.
        XChangeProperty(m_Display, request.requestor, request.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()), int(list.size()));
        XEvent notify{};
        notify.xselection.type = SelectionNotify;
        notify.xselection.requestor = request.requestor;
        notify.xselection.selection = request.selection;
        notify.xselection.target = request.target;
        // Naming the property reports success; None here would tell the requestor that the
        // conversion failed.
        notify.xselection.property = request.property;
        notify.xselection.time = request.time;
        XSendEvent(m_Display, request.requestor, False, NoEventMask, &notify);
        XSync(m_Display, False);
    }

    Display* m_Display;
    Window m_Window;
};
}

using YX11FileDropTest = X11LayerFixture;

TEST_F(YX11FileDropTest, FilesDroppedFromAnotherProgram)
{
    struct Case
    {
        const char* what;
        uint32_t exStyle;
        std::string list;
        std::vector<std::u16string> paths; // empty: refused
    };
    const Case cases[] = {
        {"two files", WS_EX_ACCEPTFILES, "file:///tmp/a%20b.wav\r\nfile:///tmp/K%C3%A4se.flac\r\n",
         {u"/tmp/a b.wav", u"/tmp/K\u00E4se.flac"}},
        {"a web address among them", WS_EX_ACCEPTFILES, "file:///tmp/a.wav\r\nhttp://example.com/b\r\n", {}},
        {"a broken escape", WS_EX_ACCEPTFILES, "file:///tmp/a%G1.wav\r\n", {}},
        {"not UTF-8", WS_EX_ACCEPTFILES, "file:///tmp/\xFF.wav\r\n", {}},
        {"a window that takes no files", 0, "file:///tmp/a.wav\r\n", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The window covers 100 to 300 on both axes, so the drop point 150, 150 lies inside it.
        const YNativeWindowHandle window = Create(100, 100, 200, 200, 0, c.exStyle);
        const unsigned long target = layer->GetSystemId(window);
        DragSource source(display.Get());
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* aware = nullptr;
        XGetWindowProperty(display.Get(), target, source.Named("XdndAware"), 0, 1, False, XA_ATOM, &type, &format,
                           &count, &after, &aware);
        // Without the property count stays 0, and the && keeps aware from being read. Xlib hands
        // format 32 data back as an array of longs, hence the cast.
        EXPECT_EQ(count == 1 && *reinterpret_cast<unsigned long*>(aware) == 5, c.exStyle != 0);
        if (aware)
            XFree(aware);

        source.DragAndDrop(target, 150, 150);
        // Bounds the wait, so a target that never sends XdndFinished fails the ASSERT below
        // instead of hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!source.finished && std::chrono::steady_clock::now() < deadline)
        {
            DispatchReady();
            source.Serve(c.list);
            // Watches the layer's connection only. A reply to the source does not wake this poll,
            // so the short timeout brings the loop round to Serve again.
            pollfd watched{layer->GetEventDescriptor(), POLLIN, 0};
            poll(&watched, 1, 10);
        }
        DispatchReady();
        ASSERT_TRUE(source.finished);
        const bool accepted = !c.paths.empty();
        // The status depends on the window's style alone, since the list is not read until the
        // drop. A bad list is therefore accepted while dragging and refused only in XdndFinished.
        EXPECT_EQ(source.statusAccepted, c.exStyle != 0);
        EXPECT_EQ(source.requested, c.exStyle != 0); // a window that takes no files reads nothing
        EXPECT_EQ(source.finishedAccepted, accepted);
        const std::vector<YNativeMessage> drops = ReceivedBy(window, WM_DROPFILES);
        ASSERT_EQ(drops.size(), accepted ? 1u : 0u);
        if (accepted)
        {
            // Reading the list does not use it up; FinishDrop releases it, and the same wParam
            // then gives an empty list.
            EXPECT_EQ(layer->GetDroppedFiles(drops[0].wParam), c.paths);
            layer->FinishDrop(drops[0].wParam);
            EXPECT_TRUE(layer->GetDroppedFiles(drops[0].wParam).empty());
        }
        layer->DestroyWindow(window);
    }
}
