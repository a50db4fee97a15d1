// The preset window on the in-memory window layer with the built-in style: opened and
// closed by the manager, its state kept between two openings, and its picture written as
// PNG into "screenshots/" under the test's working folder.
#include "toolwindows/YPresetWindowView.h"

#include "controls/YEdit.h"
#include "data/YGlobals.h"
#include "data/YResourceLibrary.h"
#include "graphics/YBitmap.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "guidesc/YMarkupText.h"
#include "presets/YPresetFolderItem.h"
#include "presets/YPresetManager.h"
#include "styles/YBuiltInStyle.h"
#include "styles/YTexturedStyle.h"
#include "toolwindows/YPresetFolderTree.h"
#include "toolwindows/YPresetListBox.h"

#include "graphics/FontFixture.h"
#include "gui/WindowLifeFixture.h"
#include "presets/PresetTestSupport.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace
{
using Flag = YControl::Flag;

// A module with the built-in style and an editor window "Editor"; the manager's database
// holds two folders and a few presets.
struct PresetWindowScreen : WindowLifeTest
{
    void SetUp() override
    {
        // The folder captions are mark-up: the program carries its maker, which the
        // module installs.
        static const YItemContent::MarkupMaker linked = &YMarkupText::Make;
        YItemContent::SetMarkupMaker(linked);
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        fonts.Copy(DejaVuFiles::Get().sansBold, "system");
        YGlobals::Get().GetResourceLibrary().Clear();
        RegisterBuiltInStyle();
        module = std::make_unique<YWindowsModule>();
        try
        {
            auto library = std::make_unique<YResourceLibrary>();
            library->Load(*YGlobals::Get().GetResourceLibrary().GetResource(YString("ystyle")).OpenStream());
            auto* style = new YTexturedStyle(); // the module's
            style->AttachResourceLibrary(std::move(library));
            module->InitializeGUI(nullptr, style, nullptr);
        }
        catch (const YException& failure)
        {
            std::string shown;
            for (const std::string& text : messages.GetTexts())
                shown += text + "\n";
            FAIL() << failure.GetMessage().ToUtf8() << "\n" << shown;
        }
        ASSERT_NE(dynamic_cast<YTexturedStyle*>(module->GetStyle()), nullptr);
        editorWindow = new YControl(module->GetDesktopControl(), YString("Editor"));
        editorWindow->SetFlag(Flag::AutoSaveState, false);
        editorWindow->CreateWindow(nullptr, YString("Editor"), true, YPoint{50, 50}, 300, 200, false);
        editor = new YControl(editorWindow, YString("Panel"));
        editor->SetMinClientSize(100, 20);
        YLayout::Create<YSideLayout>(*editorWindow, int32_t(YSideLayout::Top)).Append(*editor);
        editorWindow->ShowWindow();
        folder.WriteFile("w.presets",
                         "<wpresets><Directory Name=\"Drums\"><preset name=\"Kick room\" info=\"A dry kick.\"/>"
                         "<preset name=\"Snare &lt;tight&gt;\"/></Directory><Directory Name=\"Bass\">"
                         "<preset name=\"Round\"/><preset name=\"Growl\" Favourite=\"1\"/></Directory>"
                         "<preset name=\"Init\"/></wpresets>");
        manager.SetTarget(&target, YString("w"), nullptr, folder.Path("w.presets"));
    }
    void TearDown() override
    {
        manager.DeletePresetWindow();
        RunPosted();
        module->CloseYWindows();
        module.reset();
        YGlobals::Get().GetResourceLibrary().Clear();
    }
    static void RunPosted() { GlobalEventDispatcher().ExecutePendingEvents(); }
    YPresetWindowView* Window() const { return dynamic_cast<YPresetWindowView*>(manager.GetPresetWindow()); }

    FontFolders fonts;
    TemporaryFolder folder;
    TextTarget target;
    YPresetManager manager;
    std::unique_ptr<YWindowsModule> module;
    YControl* editorWindow = nullptr; // the module's
    YControl* editor = nullptr;
};

YRect InWindow(const YControl& control)
{
    return YRect{control.GetWindowX(), control.GetWindowY(), control.GetWindowX() + control.GetWidth() - 1,
                 control.GetWindowY() + control.GetHeight() - 1};
}

YControl* Find(YControl& parent, const char* identifier)
{
    for (YControl* child : parent.GetChildren())
        if (child->GetIdentifier().ToUtf8() == identifier)
            return child;
    return nullptr;
}

// The number of distinct colours inside the rectangle.
size_t Colours(const YBitmap& picture, const YRect& rect)
{
    std::set<uint32_t> seen;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
        for (int32_t x = rect.left; x <= rect.right; ++x)
            seen.insert(picture.GetPixel(x, y).value);
    return seen.size();
}
} // namespace

// The Presets button opens the window; pressed again while it shows, it closes it; a
// third press opens a new window.
TEST_F(PresetWindowScreen, ASecondOpeningClosesTheShownWindow)
{
    manager.OpenPresetWindow(editor, false);
    YPresetWindowView* first = Window();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsShown());
    EXPECT_TRUE(first->IsWindowControl());
    EXPECT_EQ(first->GetOwnerWindow(), editorWindow);
    EXPECT_EQ(first->GetModule(), module.get());

    manager.OpenPresetWindow(editor, false);
    EXPECT_EQ(manager.GetPresetWindow(), nullptr) << "the shown window was closed";

    manager.OpenPresetWindow(editor, true);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->IsShown());
    EXPECT_TRUE(Window()->HasFlag(Flag::Modeless));
}

// A hidden window (closed by the user) is replaced by a new one at the next press.
TEST_F(PresetWindowScreen, AClosedWindowIsReplacedByANewOne)
{
    manager.OpenPresetWindow(editor, false);
    YPresetWindowView* first = Window();
    ASSERT_NE(first, nullptr);
    first->CloseWindow();
    RunPosted();
    EXPECT_FALSE(first->IsShown());
    manager.OpenPresetWindow(editor, false);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->IsShown());
}

// The folder and row chosen in one window are chosen again when the next one opens.
TEST_F(PresetWindowScreen, TheNextWindowRestoresFolderAndRow)
{
    manager.OpenPresetWindow(editor, false);
    YPresetWindowView& first = *Window();
    YPresetFolderItem* bass = nullptr;
    for (auto& child : first.GetLogic().GetRootItem().Children)
        if (child->Name.ToUtf8() == "Bass")
            bass = child.get();
    ASSERT_NE(bass, nullptr);
    first.GetTree().SelectNode(bass, true);
    RunPosted();
    first.GetList().SetSelection(1, true);
    RunPosted();
    ASSERT_EQ(AttributeOf(*first.GetList().GetRowPreset(1), "name"), "Growl");
    manager.OpenPresetWindow(editor, false); // closes it, saving its state

    manager.OpenPresetWindow(editor, false);
    YPresetWindowView& second = *Window();
    ASSERT_NE(second.GetTree().GetCurrent(), nullptr);
    EXPECT_EQ(second.GetTree().GetCurrent()->Name.ToUtf8(), "Bass");
    EXPECT_EQ(second.GetList().GetSelection(), 1);
    EXPECT_EQ(second.GetInfoEdit()->GetText().ToUtf8(), "");
}

TEST_F(PresetWindowScreen, ThePaintedWindowShowsFoldersPresetsAndButtons)
{
    manager.OpenPresetWindow(editor, false);
    YPresetWindowView& window = *Window();
    window.GetTree().SelectNode(window.GetTree().GetRowNode(1), true);
    RunPosted();
    YBitmap picture;
    ASSERT_TRUE(window.TakeScreenshot(picture));
    ASSERT_GT(picture.GetWidth(), 0);
    std::filesystem::create_directories("screenshots");
    YBitmap copy;
    copy.Copy(picture);
    copy.SetAlpha(255);
    copy.SavePNGFile(YString("screenshots/YPresetWindowView.png"));

    const YRect tree = InWindow(window.GetTree());
    const YRect list = InWindow(window.GetList());
    EXPECT_LT(tree.right, list.left) << "the tree is left of the list";
    EXPECT_GT(Colours(picture, tree), 8u) << "the tree paints its rows";
    EXPECT_GT(Colours(picture, list), 8u) << "the list paints its rows";
    for (const char* name : {"load", "replace", "add"})
    {
        YControl* button = Find(window.GetList(), name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_GT(button->GetWidth(), 0) << name;
        EXPECT_GT(Colours(picture, InWindow(*button)), 4u) << name;
    }
}
