// The preset window on the in-memory window layer with the built-in style: opened and
// closed by the manager, its state kept between two openings, and its picture written as
// PNG into "screenshots/" under the test's working folder.
#include "toolwindows/YPresetWindowView.h"

#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YPanel.h"
#include "controls/YStatic.h"
#include "dialogs/YEditDialog.h"
#include "dialogs/YFileSelectionWindow.h"
#include "dialogs/YMessageWindow.h"
#include "data/YGlobals.h"
#include "graphics/YBitmap.h"
#include "platform/YWindowMessages.h"
#include "gui/YControlEvent.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "presets/YPresetFolderItem.h"
#include "presets/YPresetManager.h"
#include "styles/YCaptionButtons.h"
#include "styles/YCaptionItems.h"
#include "styles/YCaptionPanelButton.h"
#include "styles/YTexturedStyle.h"
#include "toolwindows/YPresetFolderTree.h"
#include "toolwindows/YPresetListBox.h"

#include "BuiltInStyleModule.h"
#include "dialogs/FileSelectionSteps.h"
#include "dialogs/ModalScriptFixture.h"
#include "presets/PresetTestSupport.h"
#include "support/FileTestSupport.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>
#include <memory>
#include <set>
#include <string>

namespace
{
using Flag = YControl::Flag;

// A module with the built-in style and an editor window "Editor"; the manager's database
// holds two folders and a few presets.
struct PresetWindowScreen : ModalScriptTest
{
    void SetUp() override
    {
        // The folder captions are mark-up, whose maker the module installs.
        try
        {
            StartBuiltInStyleModule(module, fonts);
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
                         "<preset name=\"Round\"/><preset name=\"Growl\" Favourite=\"1\"/><preset name=\"Sub\"/></Directory>"
                         "<preset name=\"Init\"/></wpresets>");
        manager.SetTarget(&target, YString("w"), nullptr, folder.Path("w.presets"));
        // Other tests may have installed an opener of their own.
        YPresetManager::SetWindowOpener(&YPresetWindowView::Open);
    }
    void TearDown() override
    {
        manager.DeletePresetWindow();
        RunPosted();
        module->CloseYWindows();
        module.reset();
        YGlobals::Get().GetResourceLibrary().Clear();
    }
    // The folder item of the name below the root.
    static YPresetFolderItem* FolderNamed(YPresetWindowView& window, const char* name)
    {
        for (auto& child : window.GetLogic().GetRootItem().Children)
            if (child->Name.ToUtf8() == name)
                return child.get();
        return nullptr;
    }
    // A pointer event at a point of the control (its coordinates), through its window.
    static void SendAt(YControl& control, int32_t type, YPoint point)
    {
        YControl& window = *control.GetWindowControl();
        YControlEvent event;
        event.Control = &window;
        event.Type = type;
        event.X = control.GetWindowX() + point.x;
        event.Y = control.GetWindowY() + point.y;
        window.DispatchEvent(event);
    }
    YDataNode* FileFolder(YDataNode& file, const char* name)
    {
        for (YDataNode* child = file.GetFirstSubItem(); child; child = child->GetNext())
            if (AttributeOf(*child, "Name") == name)
                return child;
        return nullptr;
    }
    // Clicks a caption button as its panel button would.
    static void ClickCaption(YControl& control, const char* identifier)
    {
        for (YCaptionButton* item : YCaptionItems::Get(control).GetItems())
            if (item->Identifier.ToUtf8() == identifier)
            {
                YControlEventArgs args;
                args.Control = &control;
                item->OnClick.ExecuteImmediately(args);
                return;
            }
        throw std::runtime_error(std::string("no caption button ") + identifier);
    }
    YPresetWindowView* Window() const { return dynamic_cast<YPresetWindowView*>(manager.GetPresetWindow()); }
    // The scripted steps answer the modal windows over the preset window (a file window, or
    // a message box over it).
    YControl* ModalOwner() const override { return Window(); }
    YControl& NudgedWindow() const override { return *editorWindow; }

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
    SaveScreenshot(picture, "YPresetWindowView.png");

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

// Dragging a row to another row of the list moves the preset there in its folder, for good.
TEST_F(PresetWindowScreen, DraggingARowMovesThePresetInItsFolder)
{
    manager.OpenPresetWindow(editor, false);
    YPresetWindowView& window = *Window();
    window.GetTree().SelectNode(FolderNamed(window, "Bass"), true);
    RunPosted();
    YPresetListBox& list = window.GetList();
    ASSERT_EQ(list.GetItemCount(), 3);
    const auto middle = [&list](int32_t index) {
        const YRect cell = list.GetItemRect(index);
        return YPoint{cell.left + cell.GetWidth() / 2, cell.top + cell.GetHeight() / 2};
    };
    SendAt(list, YControlEventType::LeftButtonDown, middle(0));
    RunPosted();
    SendAt(list, YControlEventType::MouseMove, middle(2));
    SendAt(list, YControlEventType::LeftButtonUp, middle(2));
    RunPosted();

    YDataNode file;
    file.LoadFromFile(folder.Path("w.presets"));
    YDataNode* bass = file.GetFirstSubItem();
    while (bass && AttributeOf(*bass, "Name") != "Bass")
        bass = bass->GetNext();
    ASSERT_NE(bass, nullptr);
    EXPECT_EQ(ChildNames(*bass), "Growl,Sub,Round");
    EXPECT_EQ(AttributeOf(*list.GetRowPreset(2), "name"), "Round");
}

// A folder exported into a file and imported back into it with Add holds every preset
// twice; the information typed into the import window goes in front of each imported
// preset's information.
TEST_F(PresetWindowScreen, AnExportedFolderImportedWithAddDoublesItsPresets)
{
    manager.OpenPresetWindow(editor, false);
    YPresetWindowView& window = *Window();
    window.SetFileRoot(folder.Path("exchange"));
    window.GetTree().SelectNode(FolderNamed(window, "Drums"), true);
    RunPosted();

    Script({[](YControl& shown) {
        YFileSelectionWindow& chooser = AsFileWindow(shown);
        EXPECT_EQ(chooser.GetCaption().ToUtf8(), "Export a preset directory");
        chooser.GetNameField()->SetText(YString("drums"));
        chooser.GetOkButton()->Click(0, 0);
    }});
    window.ExportFolder();
    ASSERT_TRUE(folder.Has("exchange/drums.ypresets"));

    Script({[](YControl& shown) {
                YFileSelectionWindow& chooser = AsFileWindow(shown);
                EXPECT_EQ(chooser.GetCaption().ToUtf8(), "Import a preset directory");
                auto* info = dynamic_cast<YEdit*>(chooser.GetCustomPanel().GetClientLayoutControl());
                ASSERT_NE(info, nullptr);
                EXPECT_EQ(info->GetIdentifier().ToUtf8(), "Info");
                info->SetText(YString("Author: Kim "));
                chooser.SetFileName(YString("drums.ypresets"), false);
                chooser.GetOkButton()->Click(0, 0);
            },
            PressBoxButton(0), PressBoxButton(0)});
    window.ImportFolder();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "2 new presets have been added.");
    YDataNode file;
    file.LoadFromFile(folder.Path("w.presets"));
    YDataNode* drums = FileFolder(file, "Drums");
    ASSERT_NE(drums, nullptr);
    EXPECT_EQ(ChildNames(*drums), "Kick room,Snare <tight>,Kick room,Snare <tight>");
    EXPECT_EQ(AttributeOf(*drums->GetFirstSubItem()->GetNext()->GetNext(), "info"), "Author: Kim A dry kick.");
    EXPECT_EQ(window.GetTree().GetCurrent(), &window.GetLogic().GetRootItem()) << "the rebuilt tree shows its root";
    EXPECT_EQ(window.GetTree().GetRoot(), &window.GetLogic().GetRootItem());
}

// Cancel in the file window or in the question changes nothing.
TEST_F(PresetWindowScreen, CancellingAnImportChangesNothing)
{
    manager.OpenPresetWindow(editor, false);
    YPresetWindowView& window = *Window();
    window.SetFileRoot(folder.Path());
    const std::string before = folder.ReadFile("w.presets");
    folder.WriteFile("other.ypresets", "<x><preset name=\"New\"/></x>");
    Script({[](YControl& shown) { AsFileWindow(shown).GetCancelButton()->Click(0, 0); }});
    window.ImportFolder();
    Script({[](YControl& shown) {
                YFileSelectionWindow& chooser = AsFileWindow(shown);
                chooser.SetFileName(YString("other.ypresets"), false);
                chooser.GetOkButton()->Click(0, 0);
            },
            PressBoxButton(2)});
    window.ImportFolder();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(folder.ReadFile("w.presets"), before);
}

// The style gives the window, the tree and the list their caption panels: the caption
// buttons are made and painted, and the tree's auto-open switch follows a click on its
// button.
TEST_F(PresetWindowScreen, TheCaptionPanelsShowTheButtonsAndTheSwitchWorks)
{
    manager.OpenPresetWindow(editor, false);
    YPresetWindowView& window = *Window();
    RunPosted();
    YBitmap picture;
    ASSERT_TRUE(window.TakeScreenshot(picture));

    const auto button = [](YControl& control, const char* identifier) -> YCaptionPanelButton* {
        for (YCaptionButton* item : YCaptionItems::Get(control).GetItems())
            if (item->Identifier.ToUtf8() == identifier)
                return YCaptionButtons::GetItemButton(control, *item);
        return nullptr;
    };
    for (const char* name : {"Backup", "Restore"})
    {
        YCaptionPanelButton* made = button(window, name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_GT(made->GetWidth(), 0) << name;
        EXPECT_GT(Colours(picture, InWindow(*made)), 4u) << name;
    }
    for (const char* name : {"Favourite", "ShowFavourite", "Sort", "RandomPreset", "Previous", "Next"})
        EXPECT_NE(button(window.GetList(), name), nullptr) << name;

    YCaptionPanelButton* autoOpen = button(window.GetTree(), "AutoOpen");
    ASSERT_NE(autoOpen, nullptr);
    EXPECT_TRUE(autoOpen->IsSwitchable());
    EXPECT_FALSE(window.GetTree().HasTreeFlag(YPresetFolderTree::SelectOpensFlag));
    const YRect place = InWindow(*autoOpen);
    const YPoint middle{(place.left + place.right) / 2 - window.GetTree().GetWindowX(),
                        (place.top + place.bottom) / 2 - window.GetTree().GetWindowY()};
    SendAt(window.GetTree(), YControlEventType::LeftButtonDown, middle);
    SendAt(window.GetTree(), YControlEventType::LeftButtonUp, middle);
    RunPosted();
    EXPECT_TRUE(window.IsAutoOpen());
    EXPECT_TRUE(window.GetTree().HasTreeFlag(YPresetFolderTree::SelectOpensFlag));
}

// Backup writes the chosen file and reports in the text dialog; a restore answered with
// No changes nothing.
TEST_F(PresetWindowScreen, BackupReportsAndARestoreAnsweredNoChangesNothing)
{
    manager.OpenPresetWindow(editor, false);
    YPresetWindowView& window = *Window();
    window.SetFileRoot(folder.Path("backups"));
    std::string report;
    Script({[](YControl& shown) {
                YFileSelectionWindow& chooser = AsFileWindow(shown);
                EXPECT_EQ(chooser.GetCaption().ToUtf8(), "Backup presets for all Brisendal software");
                chooser.GetNameField()->SetText(YString("all"));
                chooser.GetOkButton()->Click(0, 0);
            },
            [&report](YControl& shown) {
                auto* dialog = dynamic_cast<YEditDialog*>(&shown);
                ASSERT_NE(dialog, nullptr) << "the report in the text dialog";
                EXPECT_EQ(dialog->GetCaption().ToUtf8(), "Backup");
                report = dialog->GetMainEdit()->GetText().ToUtf8();
                dialog->GetOkButton()->Click(0, 0);
            }});
    ClickCaption(window, "Backup");
    EXPECT_TRUE(folder.Has("backups/all.presetbackup"));
    EXPECT_EQ(report.rfind("Backup has been successful, processed ", 0), 0u) << report;

    const std::string before = folder.ReadFile("w.presets");
    Script({[](YControl& shown) {
                YFileSelectionWindow& chooser = AsFileWindow(shown);
                chooser.SetFileName(YString("all.presetbackup"), false);
                chooser.GetOkButton()->Click(0, 0);
            },
            PressBoxButton(1)});
    ClickCaption(window, "Restore");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("replace all preset files"), std::string::npos) << boxes[0];
    EXPECT_EQ(folder.ReadFile("w.presets"), before);
}

// A click on a row shows its information; a double click or Enter loads the row's preset.
TEST_F(PresetWindowScreen, ClickingShowsTheInformationAndDoubleClickOrEnterLoads)
{
    manager.OpenPresetWindow(editor, false);
    YPresetWindowView& window = *Window();
    window.GetTree().SelectNode(FolderNamed(window, "Drums"), true);
    RunPosted();
    YPresetListBox& list = window.GetList();
    const auto middle = [&list](int32_t index) {
        const YRect cell = list.GetItemRect(index);
        return YPoint{cell.left + cell.GetWidth() / 2, cell.top + cell.GetHeight() / 2};
    };
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_EQ(window.GetInfoEdit()->GetText().ToUtf8(), "A dry kick.") << "the current row's information";
    SendAt(list, YControlEventType::LeftButtonDown, middle(1));
    SendAt(list, YControlEventType::LeftButtonUp, middle(1));
    RunPosted();
    EXPECT_EQ(list.GetSelection(), 1);
    EXPECT_EQ(window.GetInfoEdit()->GetText().ToUtf8(), "");
    EXPECT_TRUE(target.Loaded.empty()) << "a single click loads nothing";

    SendAt(list, YControlEventType::LeftButtonDown, middle(1));
    SendAt(list, YControlEventType::LeftButtonUp, middle(1));
    SendAt(list, YControlEventType::LeftDoubleClick, middle(1));
    SendAt(list, YControlEventType::LeftButtonUp, middle(1));
    RunPosted();
    EXPECT_EQ(target.Loaded.size(), 1u);
    EXPECT_EQ(manager.GetCurrentPreset().Name.ToUtf8(), "Snare <tight>");
    EXPECT_TRUE(window.HasLoadedPreset());

    list.SetSelection(0, true);
    RunPosted();
    list.SetFocus();
    YControlEvent enter;
    enter.Control = &window;
    enter.Type = YControlEventType::KeyDown;
    enter.Key = VK_RETURN;
    window.DispatchEvent(enter);
    RunPosted();
    EXPECT_EQ(target.Loaded.size(), 2u);
    EXPECT_EQ(manager.GetCurrentPreset().Name.ToUtf8(), "Kick room");
}

// The module may close its windows before the manager goes: the manager forgets its
// window, which is deleted once.
TEST_F(PresetWindowScreen, ClosingTheModuleFirstLeavesTheManagerWithoutWindow)
{
    manager.OpenPresetWindow(editor, false);
    ASSERT_NE(manager.GetPresetWindow(), nullptr);
    module->CloseYWindows();
    EXPECT_EQ(manager.GetPresetWindow(), nullptr);
}

// The caption buttons' switches come back in the next window, as they were left.
TEST_F(PresetWindowScreen, TheSwitchesComeBackInTheNextWindow)
{
    manager.OpenPresetWindow(editor, false);
    YPresetWindowView& first = *Window();
    ASSERT_FALSE(first.IsAutoOpen());
    for (const char* name : {"ShowFavourite", "Sort"})
        for (YCaptionButton* item : YCaptionItems::Get(first.GetList()).GetItems())
            if (item->Identifier.ToUtf8() == name)
                item->SwitchedState.Set(1);
    for (YCaptionButton* item : YCaptionItems::Get(first.GetTree()).GetItems())
        if (item->Identifier.ToUtf8() == "AutoOpen")
            item->SwitchedState.Set(1);
    manager.OpenPresetWindow(editor, false);

    manager.OpenPresetWindow(editor, false);
    YPresetWindowView& second = *Window();
    EXPECT_TRUE(second.IsAutoOpen());
    EXPECT_TRUE(second.IsShowingFavourites());
    EXPECT_TRUE(second.IsSortingView());
    EXPECT_TRUE(second.GetTree().HasTreeFlag(YPresetFolderTree::SelectOpensFlag));
    EXPECT_TRUE(second.GetLogic().ShowFavourite) << "the list shows the favourites only";
}

// A preset added through the naming dialog becomes current and the window closes.
TEST_F(PresetWindowScreen, AddingAPresetClosesTheWindow)
{
    manager.OpenPresetWindow(editor, false);
    YPresetWindowView& window = *Window();
    Script({[](YControl& shown) {
        auto* dialog = dynamic_cast<YEditDialog*>(&shown);
        ASSERT_NE(dialog, nullptr) << "the naming dialog";
        dialog->GetMainEdit()->SetText(YString("Fresh"));
        dialog->GetOkButton()->Click(0, 0);
    }});
    window.AddPreset();
    RunPosted();
    EXPECT_EQ(manager.GetCurrentPreset().Name.ToUtf8(), "Fresh");
    EXPECT_FALSE(window.IsShown());
    EXPECT_EQ(window.GetModalResult(), 2);
    YDataNode file;
    file.LoadFromFile(folder.Path("w.presets"));
    EXPECT_EQ(AttributeOf(*file.GetLastSubItem(), "name"), "Fresh");
}
