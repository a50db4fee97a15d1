// VARNO's windows behave as their kinds on a desktop with a window manager (openbox on the
// test's own display): the context menu is a popup menu, placed by the editor beside the
// pointer and as tall as its items; the file window, the preset browser and its name window
// are dialogs of the host's window that show the style's caption alone and stay out of the
// way of the host's own questions. The menu's rows show their texts where their icons are,
// and the host's window shows the editor again where the menu was.

#include "ContextMenuPicture.h"
#include "VARNOBundleEditorFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
using menupicture::Band;
using menupicture::Border;
using menupicture::IconColumnEnd;
using menupicture::ItemIcons;
using menupicture::LightBands;

// Rows of the context menu from the top: the five sizes, then "Copy settings".
constexpr int CopySettingsMenuRow = 5;

int ScreenHeight(BundleEditorSession& session)
{
    Display* display = session.GetDisplay().Get();
    return DisplayHeight(display, DefaultScreen(display));
}

int ScreenWidth(BundleEditorSession& session)
{
    Display* display = session.GetDisplay().Get();
    return DisplayWidth(display, DefaultScreen(display));
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The editor's windows with openbox managing the display.
struct VARNOManagedWindows : BundleEditorTest<BundleEditorSession::Format::VST3>
{
    void SetUp() override
    {
        ASSERT_TRUE(WindowManager.Start()) << WindowManager.GetError();
        BundleEditorTest::SetUp();
    }

    // What the user sees of a dialog and what it asks of the window manager.
    struct Kind
    {
        Picture framed; // with the window manager's frame
        unsigned long transientFor = 0;
        std::vector<std::string> states;
        bool undecorated = false;
        bool frameAddsNothing = false;
    };
    Kind LookAtKind(const ShownWindow& window)
    {
        Kind kind;
        Session.CaptureSettled(window);
        // The frame as it stands once the window has painted.
        for (const ShownWindow& shown : Session.NewWindows())
            if (shown.Id == window.Id)
            {
                kind.framed = Session.CaptureFrame(shown);
                kind.frameAddsNothing = shown.FrameWidth == shown.Width && shown.FrameHeight == shown.Height;
            }
        kind.transientFor = Session.GetTransientFor(window);
        kind.states = Session.GetAtoms(window, "_NET_WM_STATE");
        kind.undecorated = Session.AsksForNoDecorations(window);
        return kind;
    }
    // A dialog of its owner: kept above it by the window manager and no other way, showing
    // the style's own caption alone.
    void ExpectADialogOf(const Kind& kind, unsigned long owner, const char* name)
    {
        EXPECT_EQ(kind.transientFor, owner) << name;
        EXPECT_TRUE(kind.undecorated) << name << " asks for the window manager's decorations";
        EXPECT_TRUE(kind.frameAddsNothing) << name << " shows a title bar of the window manager's";
        EXPECT_FALSE(Contains(kind.states, "_NET_WM_STATE_ABOVE")) << name << " stays above every window";
    }
};

// The context menu is a popup menu: it places itself, past the window manager (no frame, no
// title bar with its buttons), as tall as its rows, at the pointer where it fits the screen.
TEST_F(VARNOManagedWindows, TheContextMenuIsAPopupMenuAsTallAsItsRowsAtThePointer)
{
    ShownWindow menu;
    Picture framed;
    bool placedByItself = false;
    std::vector<std::string> types;
    ASSERT_TRUE(Session.Play([&] {
        Session.Step("right-click the editor's background");
        Session.Click(BackgroundX, BackgroundY, 3);
        Session.Require(Session.WaitForNewWindow(menu), "the context menu shows");
        Session.CaptureSettled(menu);
        Session.Require(Session.WaitForNewWindow(menu), "the context menu stays");
        framed = Session.CaptureFrame(menu);
        placedByItself = Session.IsOverrideRedirect(menu);
        types = Session.GetAtoms(menu, "_NET_WM_WINDOW_TYPE");
        CloseByEscape(Session, menu, "context menu");
    })) << Session.GetError();
    framed.Save("screenshots/varno-managed-context-menu.png");
    EXPECT_TRUE(placedByItself || Contains(types, "_NET_WM_WINDOW_TYPE_POPUP_MENU"));
    EXPECT_EQ(framed.Width, menu.Width) << "the window manager framed the menu";
    EXPECT_EQ(framed.Height, menu.Height) << "the window manager framed the menu";
    EXPECT_GT(menu.Height, 17 * 12) << "a row for each item";
    EXPECT_LT(menu.Height, ScreenHeight(Session) / 2) << "as tall as its rows, not as the screen";
    // Where the right-click was: the menu's corner there, moved up only as far as the
    // screen needs.
    const int pointerX = Session.GetHostX() + BackgroundX;
    const int pointerY = Session.GetHostY() + BackgroundY;
    EXPECT_EQ(menu.X, pointerX);
    EXPECT_LE(menu.Y, pointerY);
    EXPECT_EQ(menu.Y, std::min(pointerY, ScreenHeight(Session) - menu.Height));
    EXPECT_LE(menu.X + menu.Width, ScreenWidth(Session));
}

// "Save screenshot" opens the file window as a dialog of the host's window: the window
// manager keeps it above the host's window only and adds no title bar to the style's.
TEST_F(VARNOManagedWindows, TheScreenshotFileWindowIsADialogOfTheHostsWindow)
{
    ShownWindow dialog;
    Kind kind;
    ASSERT_TRUE(Session.Play([&] {
        ChooseSaveScreenshot(dialog);
        kind = LookAtKind(dialog);
        CloseEveryWindow();
    })) << Session.GetError();
    kind.framed.Save("screenshots/varno-managed-save-screenshot-dialog.png");
    ExpectADialogOf(kind, Session.GetHostWindow(), "the file window");
}

// The preset browser is a dialog of the host's window, and its name window one of the
// browser: neither shows a second title bar, and a question the host asks while the browser
// is open (its own modal "Save changes?") shows above the browser.
TEST_F(VARNOManagedWindows, ThePresetBrowserAndItsNameWindowAreDialogsBelowTheHostsQuestions)
{
    ShownWindow browser, nameDialog;
    Kind browserKind, nameKind;
    bool questionAbove = false;
    ASSERT_TRUE(Session.Play([&] {
        Session.Step("click the preset name");
        Session.Click(PresetName().x, PresetName().y);
        Session.Require(Session.WaitForNewWindow(browser), "the preset browser shows");
        browserKind = LookAtKind(browser);

        Session.Step("the host asks its own question over its window");
        X11TestDisplay& display = Session.GetDisplay();
        const unsigned long question =
            display.CreateManagedWindow(browser.X + 20, browser.Y + 20, 300, 120, "Save changes?",
                                        Session.GetHostWindow());
        Session.Require(question != 0, "the host's question shows");
        questionAbove = Session.WaitUntil([&] { return Session.IsStackedAbove(question, browser.Id); });
        display.DestroyWindow(question);

        Session.Step("click \"New\" in the preset browser");
        Session.ClickIn(browser, browser.Width * 3 / 8, browser.Height - NewButtonFromBottom);
        Session.Require(Session.WaitForNewWindow(nameDialog, BundleEditorSession::StepMilliseconds, 2),
                        "the name window shows");
        nameKind = LookAtKind(nameDialog);
        CloseEveryWindow();
    })) << Session.GetError();
    browserKind.framed.Save("screenshots/varno-managed-preset-browser.png");
    nameKind.framed.Save("screenshots/varno-managed-preset-name-dialog.png");
    ExpectADialogOf(browserKind, Session.GetHostWindow(), "the preset browser");
    ExpectADialogOf(nameKind, browser.Id, "the name window");
    EXPECT_TRUE(questionAbove) << "the preset browser covers the host's own question";
}

// Each row of the context menu shows its text centred on the row, as its icon is, and no
// row is marked as the current one until the pointer or a key makes it so.
TEST_F(VARNOManagedWindows, TheContextMenusTextsAreCentredOnTheirRowsAndNoRowIsMarkedAtFirst)
{
    ShownWindow menu;
    Picture picture;
    ASSERT_TRUE(Session.Play([&] {
        Session.Step("right-click the editor's background, then move the pointer off the menu");
        Session.Click(BackgroundX, BackgroundY, 3);
        Session.Require(Session.WaitForNewWindow(menu), "the context menu shows");
        Session.MovePointer(BackgroundX - 40, BackgroundY);
        picture = Session.CaptureSettled(menu);
        CloseByEscape(Session, menu, "context menu");
    })) << Session.GetError();
    picture.Save("screenshots/varno-context-menu-rows.png");

    const int iconsEnd = IconColumnEnd(picture);
    ASSERT_GT(iconsEnd, 0);
    const std::vector<Band> icons = ItemIcons(picture);
    const std::vector<Band> texts = LightBands(picture, iconsEnd, picture.Width - Border);
    // The 15 items' icons; the Close button under them has a text alone.
    ASSERT_EQ(icons.size(), 15u);
    ASSERT_EQ(texts.size(), icons.size() + 1);
    std::set<uint32_t> rowBackgrounds;
    for (size_t row = 0; row < icons.size(); ++row)
    {
        // Capitals and descenders leave the ink's middle a pixel or two off the line's.
        EXPECT_NEAR(texts[row].Centre(), icons[row].Centre(), 3.0) << "row " << row;
        rowBackgrounds.insert(picture.At(picture.Width - 6, int(icons[row].Centre())));
    }
    EXPECT_EQ(rowBackgrounds.size(), 1u) << "a row is marked before the pointer or a key chose it";
}

// After a pick in the context menu, the host's window shows the editor again where the menu
// was, with the pointer left where it is.
TEST_F(VARNOManagedWindows, TheHostsWindowShowsTheEditorAgainWhereTheMenuWas)
{
    const Picture before = Session.CaptureEditorSettled();
    ShownWindow menu;
    bool shownAgain = false;
    Picture after;
    ASSERT_TRUE(Session.Play([&] {
        Session.Step("right-click the editor's background");
        Session.Click(BackgroundX, BackgroundY, 3);
        Session.Require(Session.WaitForNewWindow(menu), "the context menu shows");
        const Picture shown = Session.CaptureSettled(menu);
        const std::vector<Band> rows = ItemIcons(shown);
        Session.Require(rows.size() > CopySettingsMenuRow, "the menu shows its rows");
        Session.Step("click \"Copy settings\"");
        Session.ClickIn(menu, menu.Width / 2, int(rows[CopySettingsMenuRow].Centre()));
        Session.Require(Session.WaitForWindowsBelow(1), "the menu closes");
        // The part of the host's window the menu covered.
        const int left = std::max(menu.X - Session.GetHostX(), 0);
        const int top = std::max(menu.Y - Session.GetHostY(), 0);
        const int right = std::min(menu.X + menu.Width - Session.GetHostX(), before.Width);
        const int bottom = std::min(menu.Y + menu.Height - Session.GetHostY(), before.Height);
        shownAgain = Session.WaitUntil([&] {
            after = Session.CaptureEditor();
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                    if (after.At(x, y) != before.At(x, y))
                        return false;
            return true;
        });
    })) << Session.GetError();
    after.Save("screenshots/varno-host-after-menu.png");
    EXPECT_TRUE(shownAgain) << "the host's window keeps the menu's picture";
}
// The screenshot's file window belongs to the host's program for the desktop: it carries
// the host's window's class (WM_CLASS), so that the desktop groups it with the host. When it
// closes, by Escape or by OK, the keyboard goes back to the window that had it before (the
// host's, or the editor, which passes on to the host the keys it does not use).
TEST_F(VARNOManagedWindows, AClosedFileWindowGivesTheKeyboardBackAndSharesTheHostsClass)
{
    const unsigned long host = Session.GetHostWindow();
    const std::string hostClass = Session.GetClass(host);
    ASSERT_EQ(hostClass, "ylib-test-host/YLibTestHost");
    const std::string folder = UserFolder("Pictures");
    // The window with the keyboard as the user starts: the editor's, which takes it as it
    // opens (on a loaded machine only after the window manager gave it to the host's window).
    unsigned long before = 0;
    ASSERT_TRUE(Session.RunUntil(
        [&] {
            before = Session.GetFocusWindow();
            return before != host && Session.HasFocusWithin(host);
        },
        BundleEditorSession::StepMilliseconds))
        << "the editor has the keyboard";
    struct Way
    {
        const char* name;
        bool byEscape;
    };
    for (const Way way : {Way{"Escape", true}, Way{"OK", false}})
    {
        ShownWindow dialog;
        std::string dialogClass;
        Picture picture;
        ASSERT_TRUE(Session.Play([&] {
            ChooseSaveScreenshot(dialog);
            picture = Session.CaptureSettled(dialog);
            dialogClass = Session.GetClass(dialog.Id);
            if (way.byEscape)
                CloseByEscape(Session, dialog, "file window");
            else
                SaveInto(dialog, folder, "take");
        })) << way.name << ": " << Session.GetError();
        picture.Save(std::string("screenshots/varno-file-window-class-") + way.name + ".png");
        EXPECT_EQ(dialogClass, hostClass) << way.name;
        EXPECT_TRUE(Session.RunUntil([&] { return Session.GetFocusWindow() == before; },
                                     BundleEditorSession::StepMilliseconds))
            << way.name << ": the keyboard is on " << Session.GetFocusWindow() << ", not on " << before;
    }
}
} // namespace
