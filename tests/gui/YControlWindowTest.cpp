#include "WindowLifeFixture.h"
#include "WindowSystemFixture.h"

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YDataPaths.h"
#include "data/YFile.h"
#include "data/YModule.h"
#include "data/YVariant.h"
#include "graphics/YBitmap.h"
#include "platform/YWindowMessages.h"

#include <gtest/gtest.h>

using Flag = YControl::Flag;

namespace
{
using ControlWindow = WindowLifeTest;

YNativeRect RectOf(const YMemoryNativeLayer& layer, YNativeWindowHandle window)
{
    YNativeRect rect;
    layer.GetWindowRect(window, rect);
    return rect;
}
} // namespace

// A position with a coordinate above 0 is taken, and then a width of 2 or more gives the
// size in the owner's style units; (0, 0) keeps the control's own rectangle; windows are
// at least 16 x 16. The new window is hidden, listed and owned.
TEST_F(ControlWindow, CreateWindowTakesPositionAndStyleSizeOnlyWithAPosition)
{
    WideUnitStyle style;
    auto owner = MakeWindow(nullptr, YString("Owner"));
    owner->SetStyle(&style);
    const struct
    {
        const char* name;
        YPoint position;
        int32_t styleWidth, styleHeight;
        int32_t ownWidth, ownHeight;
        YNativeRect expected;
    } cases[] = {
        {"(0, 0) ignores the size", {0, 0}, 200, 100, 300, 250, {40, 30, 340, 280}},
        {"(10, 0) scales the size", {10, 0}, 200, 100, 300, 250, {10, 0, 310, 200}},
        {"a width below 2 keeps the size", {0, 10}, 1, 100, 300, 250, {0, 10, 300, 260}},
        {"at least 16 x 16 when scaled", {5, 5}, 4, 4, 300, 250, {5, 5, 21, 21}},
        {"at least 16 x 16 when kept", {0, 0}, 0, 0, 5, 3, {40, 30, 56, 46}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        YControl window(nullptr, YString("W"));
        window.SetPosition(40, 30);
        window.SetSize(c.ownWidth, c.ownHeight);
        window.SetFlag(Flag::TabStop, true);
        window.CreateWindow(owner.get(), YString("Title"), true, c.position, c.styleWidth, c.styleHeight, false);

        ASSERT_TRUE(window.HasFlag(Flag::HasNativeWindow));
        EXPECT_EQ(RectOf(layer, HandleOf(window)), c.expected);
        EXPECT_EQ(window.GetWidth(), c.expected.right - c.expected.left);
        EXPECT_FALSE(window.IsVisible());
        EXPECT_FALSE(layer.IsVisible(HandleOf(window)));
        EXPECT_TRUE(IsListed(window));
        EXPECT_EQ(window.GetOwnerWindow(), owner.get());
        EXPECT_EQ(layer.GetOwner(HandleOf(window)), HandleOf(*owner)) << "the system keeps it above its owner";
        EXPECT_EQ(window.GetStyle(), &style) << "the owner's own style";
        EXPECT_EQ(window.GetCaption().ToUtf8(), "Title");
        EXPECT_EQ(window.GetCaptionType(), 3);
        EXPECT_EQ(window.GetControlType(), 2);
        EXPECT_FALSE(window.HasFlag(Flag::TabStop));
        EXPECT_TRUE(window.HasFlag(Flag::ResizableX) && window.HasFlag(Flag::ResizableY));
        window.DestroyWindow();
    }
    EXPECT_TRUE(owner->GetOwnedWindows().IsEmpty()) << "destroyed windows leave their owner";
}

// An owner whose window has no native window owns nothing; a menu keeps its control type.
TEST_F(ControlWindow, AnOwnerWithoutNativeWindowOwnsNothing)
{
    YControl ownerWithout(nullptr, YString("Plain"));
    YControl menu(nullptr, YString("Menu"));
    menu.SetControlType(23);
    menu.CreateWindow(&ownerWithout, YString(), true, YPoint{}, 0, 0, false);
    EXPECT_EQ(menu.GetOwnerWindow(), nullptr);
    EXPECT_TRUE(ownerWithout.GetOwnedWindows().IsEmpty());
    EXPECT_EQ(menu.GetControlType(), 23);
}

// CreateNativeWindow makes a native window once, titled with the caption, and leaves the
// caption type alone.
TEST_F(ControlWindow, CreateNativeWindowMakesOneWindowForAWindowControl)
{
    YControl editor(nullptr, YString("Editor"));
    editor.SetCaption(YString("Editor title"), 0);
    editor.SetSize(100, 80);
    EXPECT_TRUE(editor.CreateNativeWindow(true, false));
    const YNativeWindowHandle first = HandleOf(editor);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(editor.GetCaptionType(), 0);
    EXPECT_TRUE(IsListed(editor));
    EXPECT_FALSE(editor.CreateNativeWindow(true, false));
    EXPECT_EQ(HandleOf(editor), first);
    editor.DestroyWindow();
}

// The embedded flag follows the handle also without a native window; with one the native
// window becomes a child of the host's.
TEST_F(ControlWindow, SetNativeParentEmbedsInTheHostsWindow)
{
    layer.RegisterForeignWindow(77, YNativeRect{100, 100, 600, 500});
    const YNativeWindowHandle host = layer.AdoptForeignWindow(77);
    YControl plain(nullptr, YString("Plain"));
    plain.SetNativeParent(host);
    EXPECT_TRUE(plain.HasFlag(Flag::EmbeddedInNativeParent));

    auto window = MakeWindow(nullptr, YString("W"));
    window->SetNativeParent(host);
    EXPECT_TRUE(window->HasFlag(Flag::EmbeddedInNativeParent));
    EXPECT_EQ(layer.GetParent(HandleOf(*window)), host);
    window->SetNativeParent(0);
    EXPECT_FALSE(window->HasFlag(Flag::EmbeddedInNativeParent));
    EXPECT_EQ(layer.GetParent(HandleOf(*window)), 0u);
}

// A dialog over an editor embedded in a host's window belongs to the editor's window (the
// system's owner is then the host's top-level window); it loses its owner when it leaves it.
TEST_F(ControlWindow, ADialogOverAnEmbeddedEditorBelongsToTheEditorsWindow)
{
    layer.RegisterForeignWindow(77, YNativeRect{100, 100, 600, 500});
    auto editor = MakeWindow(nullptr, YString("Editor"));
    editor->SetNativeParent(layer.AdoptForeignWindow(77));
    auto dialog = MakeWindow(editor.get(), YString("Dialog"));
    EXPECT_EQ(layer.GetParent(HandleOf(*dialog)), 0u);
    EXPECT_EQ(layer.GetOwner(HandleOf(*dialog)), HandleOf(*editor));
    dialog->SetOwnerWindow(nullptr);
    EXPECT_EQ(layer.GetOwner(HandleOf(*dialog)), 0u);
}

// A modal run shows the window as a dialog, answers the result it ended with, closes the window and hands the activation back
// to the owner, whose own result is reset.
TEST_F(ControlWindow, ExecuteModalAnswersTheResultAndClosesTheWindow)
{
    auto owner = MakeWindow(nullptr, YString("Owner"));
    owner->ShowWindow();
    owner->SetModalResult(5);
    auto dialog = MakeWindow(owner.get(), YString("Dialog"));
    dialog->SetFlag(Flag::CloseWhenDeactivated, true);
    bool shownAsDialog = false;
    whenIdle = [&] {
        shownAsDialog = dialog->IsWindowShown() && dialog->HasFlag(Flag::Modal) && !dialog->HasFlag(Flag::Modeless);
        EXPECT_FALSE(owner->IsActiveModalWindow()) << "the dialog blocks its owner";
        dialog->EndModal(1);
    };
    EXPECT_EQ(dialog->ExecuteModal(), 1);
    EXPECT_TRUE(shownAsDialog);
    EXPECT_TRUE(dialog->HasFlag(Flag::CloseWhenDeactivated)) << "back after the show";
    EXPECT_FALSE(dialog->IsWindowShown());
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_FALSE(dialog->HasFlag(Flag::Modal));
    EXPECT_FALSE(dialog->HasFlag(Flag::ShowPending));
    EXPECT_EQ(owner->GetModalResult(), 0);
    EXPECT_TRUE(owner->HasFlag(Flag::WindowActive));
    EXPECT_EQ(layer.GetForegroundWindow(), HandleOf(*owner));
}

// A run at the cursor shows the window's corner at the pointer, drawn back into the work
// area (1920 x 1040 on the layer's monitor).
TEST_F(ControlWindow, ExecuteModalAtCursorShowsTheWindowAtThePointer)
{
    const struct
    {
        YNativePoint pointer;
        YNativePoint corner;
    } cases[] = {{{500, 400}, {500, 400}}, {{1800, 1000}, {1620, 840}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pointer.x);
        auto dialog = MakeWindow(nullptr, YString("Dialog"));
        dialog->SetFlag(Flag::AutoSaveState, false); // the first case's place would come back
        layer.SetCursorPos(c.pointer);
        YNativeRect shown{};
        whenIdle = [&] {
            shown = RectOf(layer, HandleOf(*dialog));
            dialog->EndModal(1);
        };
        EXPECT_EQ(dialog->ExecuteModalAtCursor(), 1);
        EXPECT_EQ(shown.left, c.corner.x);
        EXPECT_EQ(shown.top, c.corner.y);
        EXPECT_EQ(shown.right - shown.left, 300);
    }
}

// A window without native window answers 2 at once; a result set before the window is
// closed is kept; EndModal without native window does nothing.
TEST_F(ControlWindow, ModalResultsAtTheEdges)
{
    YControl plain(nullptr, YString("Plain"));
    EXPECT_EQ(plain.ExecuteModal(), 2);
    plain.EndModal(1);
    EXPECT_EQ(plain.GetModalResult(), 0);
    EXPECT_TRUE(plain.IsVisible());

    auto dialog = MakeWindow(nullptr, YString("Dialog"));
    whenIdle = [&] {
        dialog->EndModal(1);
        dialog->CloseWindow();
    };
    EXPECT_EQ(dialog->ExecuteModal(), 1) << "the close keeps the result";
    whenIdle = [&] { dialog->CloseWindow(); };
    EXPECT_EQ(dialog->ExecuteModal(), 2) << "closing cancels";
}

// A modeless dialog has no run: EndModal keeps the result and hides the tree, which tells
// OnClose; the close-when-deactivated switch is back after the show.
TEST_F(ControlWindow, AModelessDialogEndsByHiding)
{
    LifeLog log;
    auto dialog = MakeWindow<LifeProbe>(nullptr, "Dialog", log);
    dialog->SetFlag(Flag::CloseWhenDeactivated, true);
    dialog->SetModalResult(7);
    dialog->ShowModeless();
    EXPECT_TRUE(dialog->IsWindowShown());
    EXPECT_TRUE(dialog->HasFlag(Flag::Modal) && dialog->HasFlag(Flag::Modeless));
    EXPECT_EQ(dialog->GetModalResult(), 0);
    EXPECT_TRUE(dialog->HasFlag(Flag::CloseWhenDeactivated));
    dialog->EndModal(3);
    EXPECT_EQ(dialog->GetModalResult(), 3);
    EXPECT_FALSE(dialog->IsWindowShown());
    EXPECT_FALSE(dialog->HasFlag(Flag::Modal));
    EXPECT_EQ(log.entries, std::vector<std::string>{"closed Dialog"});
}

// Closing a window closes the windows it owns first, each with its own owned windows,
// in list order.
TEST_F(ControlWindow, ClosingClosesOwnedWindowsFirst)
{
    LifeLog log;
    auto window = MakeWindow<LifeProbe>(nullptr, "W", log);
    auto a = MakeWindow<LifeProbe>(window.get(), "A", log);
    auto b = MakeWindow<LifeProbe>(window.get(), "B", log);
    auto a1 = MakeWindow<LifeProbe>(a.get(), "A1", log);
    auto b1 = MakeWindow<LifeProbe>(b.get(), "B1", log);
    for (LifeProbe* shown : {window.get(), a.get(), b.get(), a1.get(), b1.get()})
        shown->ShowModeless();
    window->CloseWindow();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"closed A1", "closed A", "closed B1", "closed B", "closed W"}));
    for (LifeProbe* closed : {window.get(), a.get(), b.get(), a1.get(), b1.get()})
        EXPECT_FALSE(closed->IsWindowShown()) << closed->GetIdentifier().ToUtf8();
}

// The caption's close asks QueryClose first.
TEST_F(ControlWindow, CloseFromCaptionAsksQueryClose)
{
    LifeLog log;
    auto window = MakeWindow<LifeProbe>(nullptr, "W", log);
    window->ShowWindow();
    window->mayClose = false;
    window->CloseFromCaption();
    EXPECT_TRUE(window->IsWindowShown());
    window->mayClose = true;
    window->CloseFromCaption();
    EXPECT_FALSE(window->IsWindowShown());
}

// DestroyWindow without native window changes nothing; with one the window leaves the
// list and its owner and the native window goes.
TEST_F(ControlWindow, DestroyWindowGivesUpOnlyAnExistingNativeWindow)
{
    auto owner = MakeWindow(nullptr, YString("Owner"));
    YControl plain(nullptr, YString("Plain"));
    plain.SetOwnerWindow(owner.get());
    plain.DestroyWindow();
    EXPECT_EQ(plain.GetOwnerWindow(), owner.get());
    EXPECT_EQ(owner->GetOwnedWindows().GetCount(), 1);
    plain.SetOwnerWindow(nullptr);

    auto window = MakeWindow(owner.get(), YString("W"));
    const YNativeWindowHandle handle = HandleOf(*window);
    window->DestroyWindow();
    EXPECT_FALSE(window->HasFlag(Flag::HasNativeWindow));
    EXPECT_FALSE(IsListed(*window));
    EXPECT_TRUE(owner->GetOwnedWindows().IsEmpty());
    EXPECT_FALSE(layer.IsWindow(handle));
    EXPECT_EQ(YWin32WindowSystem::FindNativeWindow(window.get()), nullptr);
}

// A screenshot is taken under the busy cursor, which is back afterwards, also when the
// window system fails.
TEST_F(ControlWindow, TakeScreenshotRestoresTheCursorAlsoOnFailure)
{
    struct Watched : YControl
    {
        using YControl::YControl;
        bool Paint(YDrawer&) override
        {
            busyWhilePainting = YWindows::GetGlobal()->GetCursorOverride() == 1;
            return false;
        }
        bool busyWhilePainting = false;
    };
    auto window = MakeWindow<Watched>(nullptr, YString("W"));
    window->ShowWindow();
    YBitmap picture;
    EXPECT_TRUE(window->TakeScreenshot(picture));
    EXPECT_TRUE(window->busyWhilePainting);
    EXPECT_EQ(picture.GetWidth(), 300);
    EXPECT_EQ(windows->GetCursorOverride(), -1);

    system->fails = true;
    EXPECT_THROW(window->TakeScreenshot(picture), YException);
    EXPECT_EQ(windows->GetCursorOverride(), -1);

    YControl plain(nullptr, YString("Plain"));
    EXPECT_FALSE(plain.TakeScreenshot(picture));
}

// Ctrl and Shift with a right click on the caption save the captioned window's picture
// (not the other shown window's); with Alt as well the control structure is written
// instead; without both nothing.
TEST_F(ControlWindow, TheCaptionsDeveloperClickSavesScreenshotsOrTheStructure)
{
    YControl::SetStructureWriter([](YControl& window, YDataNode& root) {
        root.SetAttribute(YHashedString(YString("window")), YVariant(window.GetIdentifier()));
    });
    auto window = MakeWindow(nullptr, YString("Dlg"));
    auto other = MakeWindow(nullptr, YString("Other"));
    auto hidden = MakeWindow(nullptr, YString("Hidden"));
    other->SetFixedSize(120, 80);
    window->ShowWindow();
    other->ShowWindow();
    const YString screenshots = YFile::JoinPath(YModule::GetDataPath_File_User(YString("SCREENSHOTS"), false),
                                                YString("Screenshot"));
    const YString structure = window->GetControlStructurePath();
    const struct
    {
        const char* name;
        std::vector<uint32_t> keys;
        int32_t screenshots;
        bool structure;
    } cases[] = {
        {"no keys", {}, 0, false},
        {"Ctrl", {VK_CONTROL}, 0, false},
        {"Shift", {VK_SHIFT}, 0, false},
        {"Ctrl Alt", {VK_CONTROL, VK_MENU}, 0, false},
        {"Ctrl Shift", {VK_CONTROL, VK_SHIFT}, 1, false},
        {"Ctrl Shift Alt", {VK_CONTROL, VK_SHIFT, VK_MENU}, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (uint32_t key : c.keys)
            layer.InjectKeyDown(key);
        window->OnCaptionDeveloperClick();
        for (uint32_t key : c.keys)
            layer.InjectKeyUp(key);
        for (int32_t number = 0; number < 3; ++number)
        {
            const YString file = YFile::JoinPath(screenshots, YString("Screenshot0") + YString::FromInt(number));
            EXPECT_EQ(YFile::Exists(file + YString(".png")), number < c.screenshots) << number;
        }
        if (c.screenshots > 0)
        {
            YBitmap saved;
            saved.LoadPNGFile(YFile::JoinPath(screenshots, YString("Screenshot00.png")));
            EXPECT_EQ(saved.GetWidth(), 300);
            EXPECT_EQ(saved.GetHeight(), 200);
        }
        EXPECT_EQ(YFile::Exists(structure), c.structure);
        if (YFile::Exists(structure))
        {
            YDataNode written;
            written.LoadFromFile(structure);
            EXPECT_EQ(written.GetName().ToUtf8(), "ControlStructure");
            EXPECT_EQ(written.GetAttributeText(YHashedString(YString("window")), YString()).ToUtf8(), "Dlg");
        }
        if (YFile::Exists(screenshots))
            YFile::DeleteTree(screenshots);
    }
    YControl::SetStructureWriter(nullptr);
}

// The dump's name comes from the identifier: one that could leave the temp folder is
// refused, the user is told and nothing is written.
TEST_F(ControlWindow, AStructureDumpNameWithAPathIsRefused)
{
    YControl::SetStructureWriter([](YControl&, YDataNode&) {});
    auto window = MakeWindow(nullptr, YString("Dlg"));
    EXPECT_EQ(window->GetControlStructurePath(),
              YFile::JoinPath(GetSpecialFolderPath(SpecialFolderUserTemp), YString("ControlStructure_Dlg.xml")));
    for (const char* identifier : {"../Dlg", "a/b", "a\\b", ".."})
    {
        SCOPED_TRACE(identifier);
        window->SetIdentifier(YString(identifier));
        EXPECT_THROW(window->GetControlStructurePath(), YException);
        const size_t shown = messages.GetTexts().size();
        EXPECT_FALSE(window->SaveControlStructure());
        EXPECT_EQ(messages.GetTexts().size(), shown + 1) << "the user is told";
    }
    EXPECT_FALSE(YFile::Exists(YFile::JoinPath(GetSpecialFolderPath(SpecialFolderUserData), YString("Dlg.xml"))));
    YControl::SetStructureWriter(nullptr);
}
