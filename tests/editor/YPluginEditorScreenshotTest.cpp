// "Save screenshot" of the editor's context menu with a window system: the editor window's
// picture goes as PNG into the file the user names in the save dialog.
#include "dialogs/YFileSelectionWindow.h"
#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "core/YEventDispatcher.h"
#include "data/YFile.h"
#include "graphics/YBitmap.h"
#include "gui/YWindowsModule.h"

#include "PluginEditorFixture.h"
#include "controls/ListTestStyle.h"
#include "gui/WindowLifeFixture.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Runs the editor in a real window under a YWindowsModule, because the screenshot is taken from
// the window's picture. A test sets whenIdle first and then runs the command, which opens the
// modal save dialog; the hook answers it from inside.
struct EditorScreenshot : WindowLifeTest
{
    void SetUp() override
    {
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, style, nullptr);
        AddEditorPictures();
        SetAttributes(root, {{"Background", "PEBack"}});
        editor = new YPluginEditor(module->GetDesktopControl(), YString("VARNO"), plugin, false); // the desktop's
        editor->LoadGUI(&root);
        editor->CreateWindow(nullptr, YString("Editor"), true, YPoint{0, 0}, 0, 0, false);
        editor->ShowWindow();
    }
    void TearDown() override
    {
        // Events still waiting are run while the windows they may refer to exist.
        GlobalEventDispatcher().ExecutePendingEvents();
        module->CloseYWindows();
        // Done here and not left to the members' destruction. The editor belongs to the desktop
        // and refers to plugin, which is declared after module and would therefore be destroyed
        // before it.
        module.reset();
    }
    // The save dialog, once it waits, gets the name typed into the folder and Ok.
    void AnswerWith(const std::string& name)
    {
        // The name is captured by value, since the hook runs after AnswerWith has returned and its
        // argument may be gone.
        whenIdle = [this, name] {
            auto* window = dynamic_cast<YFileSelectionWindow*>(editor->FindModalWindow());
            // Also guards the lines below: on failure the macro returns from the lambda before
            // window is used.
            ASSERT_NE(window, nullptr) << "the save dialog waits";
            titles.push_back(window->GetCaption().ToUtf8());
            window->NavigateTo(folder.Path(), false);
            window->GetNameField()->SetText(YString::FromUtf8(name.c_str()));
            window->GetOkButton()->Click(0, 0);
            GlobalEventDispatcher().ExecutePendingEvents();
        };
    }

    ListTestStyle* style = new ListTestStyle(); // the module's
    std::unique_ptr<YWindowsModule> module;
    EditorPlugin plugin;
    YDataNode root{YString("plugin")};
    YPluginEditor* editor = nullptr;
    TemporaryFolder folder;
    // Captions of the dialogs that were answered, so a test can tell how many opened.
    std::vector<std::string> titles;
    std::vector<YMultiParameter*> switches;
};
} // namespace

TEST_F(EditorScreenshot, TheChosenFileGetsTheEditorsPictureAsPNG)
{
    AnswerWith("shot");
    editor->RunContextMenuCommand(210, switches);
    EXPECT_EQ(titles, std::vector<std::string>{"Save screenshot"});
    // The name was typed as "shot"; the extension is added on saving.
    const YString path = folder.Path("shot.png");
    ASSERT_TRUE(YFile::Exists(path));
    YBitmap picture;
    picture.LoadPNGFile(path);
    EXPECT_EQ(picture.GetWidth(), editor->GetWidth());
    EXPECT_EQ(picture.GetHeight(), editor->GetHeight());
    // The background's colour (10, 120, 200) fills the middle of the picture.
    const YColor middle = picture.GetPixels()[picture.GetHeight() / 2 * picture.GetWidth() + picture.GetWidth() / 2];
    // A small tolerance, because the picture is drawn scaled in the window.
    EXPECT_NEAR(middle.GetRed(), 10, 3);
    EXPECT_NEAR(middle.GetGreen(), 120, 3);
    EXPECT_NEAR(middle.GetBlue(), 200, 3);

    // Cancelling writes nothing.
    whenIdle = [this] {
        auto* window = dynamic_cast<YFileSelectionWindow*>(editor->FindModalWindow());
        ASSERT_NE(window, nullptr);
        window->GetCancelButton()->Click(0, 0);
        GlobalEventDispatcher().ExecutePendingEvents();
    };
    // The first run's file has to go, or the last check would find it and say nothing about the
    // cancelled dialog.
    std::filesystem::remove(folder.Native("shot.png"));
    editor->RunContextMenuCommand(210, switches);
    EXPECT_FALSE(YFile::Exists(path));
}
