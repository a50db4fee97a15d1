// Several VARNO instances with their editors open at once, from the built bundle in the test
// host, as a bass track and a guitar track each with VARNO meet them: every editor shows its
// own picture at its own size, whichever host loop drives it, and the editors close in any
// order with the others still painting and taking the user's hand.

#include "BundleEditorSession.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Picture = BundleEditorSession::Picture;
using Format = BundleEditorSession::Format;

// VARNO's description places its controls on a background of this width; the editor keeps
// its proportions (15:16) at every size.
constexpr double ReferenceWidth = 1200.0;

// Three editors beside each other on the screen, each at a size of its own; each spot also
// holds the editor's first size (600 x 640) on the screen, which it has before the host
// resizes it.
struct Spot
{
    int x, y, width, height;
};
constexpr Spot Spots[3] = {{20, 20, 300, 320}, {330, 20, 330, 352}, {670, 20, 360, 384}};

// The centre of the input knob on an editor of the width.
int Scaled(int x, int width)
{
    return int(std::lround(x * width / ReferenceWidth));
}

// The share of pixels in which two pictures differ; 1 for pictures of different sizes.
double DifferentShare(const Picture& a, const Picture& b)
{
    if (a.Width != b.Width || a.Height != b.Height || a.Pixels.empty())
        return 1.0;
    size_t different = 0;
    for (size_t i = 0; i < a.Pixels.size(); ++i)
        different += a.Pixels[i] != b.Pixels[i];
    return double(different) / double(a.Pixels.size());
}

// The user drags the editor's input knob, up on even turns and down on odd ones (so that
// its value moves every time); true when the editor showed the change.
bool DragTheInputKnob(BundleEditorSession& session, int turn)
{
    const int x = Scaled(180 + 204 / 2, session.GetWidth());
    const int y = Scaled(360 + 204 / 2, session.GetWidth());
    const Picture before = session.CaptureEditorSettled();
    return session.Play([&] {
        session.Step("drag the input knob");
        session.Drag(x, y, x, turn % 2 == 0 ? y - 40 : y + 40);
        session.Require(session.WaitUntil([&] { return !(session.CaptureEditor() == before); }),
                        "the editor shows the knob's new value");
    });
}

// Three VARNO instances, their editors opened one after the other and made the sizes of the
// spots, each driven by the one loop the host hands every view or by a loop of its own.
// Every editor shows what one instance alone shows at its size; then, in every order of the
// six, all are open and close one by one, and after each close every editor left still
// paints and a drag of its knob repaints it.
void ShowThreeEditorsAndCloseThemInEveryOrder(bool oneLoop)
{
    X11TestDisplay display;
    ASSERT_TRUE(display.IsOpen());
    vst3host::RunLoop hostLoop; // outlives the sessions' instances
    const auto makeSession = [&](const Spot& spot) {
        auto session = std::make_unique<BundleEditorSession>(YLIB_VARNO_BUNDLE, display);
        session->SetHostPosition(spot.x, spot.y);
        if (oneLoop)
            session->UseLoop(hostLoop);
        return session;
    };
    const std::string form = oneLoop ? "one-loop" : "own-loops";

    // What one instance alone shows at each size.
    std::vector<Picture> alone;
    {
        const std::unique_ptr<BundleEditorSession> solo = makeSession(Spots[0]);
        ASSERT_TRUE(solo->Open()) << solo->GetError();
        for (const Spot& spot : Spots)
        {
            ASSERT_TRUE(solo->ResizeEditor(spot.width, spot.height));
            ASSERT_EQ(solo->GetWidth(), spot.width);
            ASSERT_EQ(solo->GetHeight(), spot.height);
            alone.push_back(solo->CaptureEditorSettled());
        }
    }

    std::vector<std::unique_ptr<BundleEditorSession>> sessions;
    for (const Spot& spot : Spots)
    {
        sessions.push_back(makeSession(spot));
        BundleEditorSession& session = *sessions.back();
        ASSERT_TRUE(session.Open()) << "editor " << sessions.size() << ": " << session.GetError();
        ASSERT_TRUE(session.ResizeEditor(spot.width, spot.height));
    }
    for (size_t i = 0; i < sessions.size(); ++i)
    {
        const Picture shown = sessions[i]->CaptureEditorSettled();
        shown.Save("screenshots/varno-three-editors-" + form + "-" + std::to_string(i) + ".png");
        EXPECT_GT(shown.CountColours(), 20u) << "editor " << i << " is not grey";
        EXPECT_LT(DifferentShare(shown, alone[i]), 0.01) << "editor " << i << " shows what one alone shows";
    }

    std::array<size_t, 3> order{0, 1, 2};
    int turns[3] = {};
    do
    {
        const std::string named = std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]);
        SCOPED_TRACE("closed in the order " + named);
        for (size_t i = 0; i < sessions.size(); ++i)
        {
            BundleEditorSession& session = *sessions[i];
            if (session.GetView())
                continue;
            ASSERT_TRUE(session.Open()) << "editor " << i << " again: " << session.GetError();
            ASSERT_EQ(session.GetWidth(), Spots[i].width) << "editor " << i << " keeps its size";
        }
        for (size_t k = 0; k < order.size(); ++k)
        {
            sessions[order[k]]->CloseEditor();
            for (size_t r = k + 1; r < order.size(); ++r)
            {
                const size_t i = order[r];
                BundleEditorSession& remaining = *sessions[i];
                EXPECT_GT(remaining.CaptureEditorSettled().CountColours(), 20u) << "editor " << i << " is not grey";
                ASSERT_TRUE(DragTheInputKnob(remaining, turns[i]++)) << "editor " << i << ": " << remaining.GetError();
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// The process's sockets: the display connections among them.
int CountSockets()
{
    int sockets = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        sockets += !error && target.string().rfind("socket:", 0) == 0;
    }
    return sockets;
}
} // namespace

// Ardour hands every editor view the same loop and refuses a descriptor it watches already.
TEST(VARNOBundleInstances, ThreeEditorsOnOneHostLoopShowTheirPicturesAndCloseInEveryOrder)
{
    ShowThreeEditorsAndCloseThemInEveryOrder(true);
}

// A host with a loop per window.
TEST(VARNOBundleInstances, ThreeEditorsOnLoopsOfTheirOwnShowTheirPicturesAndCloseInEveryOrder)
{
    ShowThreeEditorsAndCloseThemInEveryOrder(false);
}

// The plug-in's editors share one connection to the display, opened with the first editor
// and closed with the last instance that showed one; the next editor opens a new one.
TEST(VARNOBundleInstances, TheDisplayConnectionGoesWithTheLastInstanceThatShowedAnEditor)
{
    X11TestDisplay display;
    ASSERT_TRUE(display.IsOpen());
    const vst3host::Module bundle(YLIB_VARNO_BUNDLE); // loaded throughout
    ASSERT_TRUE(bundle.IsLoaded());
    const int before = CountSockets();
    auto first = std::make_unique<BundleEditorSession>(YLIB_VARNO_BUNDLE, display);
    ASSERT_TRUE(first->Open()) << first->GetError();
    EXPECT_EQ(CountSockets(), before + 1);
    auto second = std::make_unique<BundleEditorSession>(YLIB_VARNO_BUNDLE, display);
    second->SetHostPosition(660, 40);
    ASSERT_TRUE(second->Open()) << second->GetError();
    EXPECT_EQ(CountSockets(), before + 1) << "one connection for both editors";
    first.reset();
    EXPECT_EQ(CountSockets(), before + 1) << "the second editor keeps it";
    second.reset();
    EXPECT_EQ(CountSockets(), before) << "closed with the last instance";

    BundleEditorSession third(YLIB_VARNO_BUNDLE, display);
    ASSERT_TRUE(third.Open()) << third.GetError();
    EXPECT_EQ(CountSockets(), before + 1);
    EXPECT_GT(third.CaptureEditorSettled().CountColours(), 20u);
}

// A VST 2 host may keep the rectangle effEditGetRect hands it: each effect's editor reports
// its own size in a rectangle of its own. The user makes two of three editors smaller through
// their context menus' size rows (50 %, 75 %); the third stays at 100 %.
TEST(VARNOBundleInstances, EachVST2EditorReportsItsOwnSizeInARectangleOfItsOwn)
{
    X11TestDisplay display;
    ASSERT_TRUE(display.IsOpen());
    struct Sized
    {
        int menuRow, x, width, height;
    };
    // The second and third host windows stand in one place, the third above.
    const Sized sized[3] = {{-1, 20, 600, 640}, {0, 660, 300, 320}, {1, 660, 450, 480}};
    std::vector<std::unique_ptr<BundleEditorSession>> sessions;
    for (const Sized& s : sized)
    {
        sessions.push_back(std::make_unique<BundleEditorSession>(YLIB_VARNO_BUNDLE, display, Format::VST2));
        BundleEditorSession& session = *sessions.back();
        session.SetHostPosition(s.x, 20);
        ASSERT_TRUE(session.Open()) << session.GetError();
        if (s.menuRow < 0)
            continue;
        ASSERT_TRUE(session.Play([&] {
            BundleEditorSession::ShownWindow menu;
            session.Step("right-click the editor's background");
            session.Click(300, 560, 3);
            session.Require(session.WaitForNewWindow(menu), "the context menu shows");
            session.Step("choose a size row by the keys");
            session.Require(session.WaitForFocus(menu), "the menu has the keyboard");
            // The menu opens with no current row: the first Down makes the first one current.
            for (int row = 0; row <= s.menuRow; ++row)
                session.Type(XK_Down);
            session.Type(XK_Return);
            session.Require(session.WaitForWindowsBelow(1), "the menu closes");
        })) << session.GetError();
        // The size changes on the host's idle calls; the editor closes with it kept.
        ASSERT_TRUE(session.RunUntil(
            [&] {
                ERect* rect = nullptr;
                return session.GetEffect().Dispatch(effEditGetRect, 0, 0, &rect) == 1 && rect &&
                       rect->right - rect->left == s.width;
            },
            BundleEditorSession::StepMilliseconds));
        session.CloseEditor();
    }
    ERect* rects[3] = {};
    for (size_t i = 0; i < sessions.size(); ++i)
        ASSERT_EQ(sessions[i]->GetEffect().Dispatch(effEditGetRect, 0, 0, &rects[i]), 1);
    for (size_t i = 0; i < sessions.size(); ++i)
    {
        SCOPED_TRACE("effect " + std::to_string(i));
        ASSERT_NE(rects[i], nullptr);
        EXPECT_EQ(rects[i]->left, 0);
        EXPECT_EQ(rects[i]->top, 0);
        EXPECT_EQ(rects[i]->right, sized[i].width);
        EXPECT_EQ(rects[i]->bottom, sized[i].height);
    }
}
