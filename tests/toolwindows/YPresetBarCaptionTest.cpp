// The preset bar in the caption panel of an editor window with the built-in style on the
// in-memory window layer: the Presets button takes room for the current preset's name,
// never more than 320 pixels.
#include "toolwindows/YPresetBar.h"

#include "data/YGlobals.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "presets/YPresetManager.h"
#include "styles/YCaptionButtons.h"
#include "styles/YCaptionItems.h"
#include "styles/YCaptionPanelButton.h"
#include "styles/YStyleCaption.h"
#include "toolwindows/YPresetsCaptionButton.h"

#include "BuiltInStyleModule.h"
#include "gui/WindowLifeFixture.h"
#include "presets/PresetTestSupport.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>


namespace
{
using Flag = YControl::Flag;

struct PresetBarCaption : WindowLifeTest
{
    void SetUp() override
    {
        StartBuiltInStyleModule(module, fonts);
        folder.WriteFile("w.presets", "<wpresets><preset name=\"Round and warm bass\" value=\"r\"/>"
                                      "<preset name=\"Growl\" value=\"g\"/></wpresets>");
        manager.SetTarget(&target, YString("w"), nullptr, folder.Path("w.presets"));
        editor = new YControl(module->GetDesktopControl(), YString("Editor"));
        editor->SetFlag(Flag::AutoSaveState, false);
        editor->SetCaption(YString("VARNO"), 2);
        presets = CreatePresetBar(manager, *editor, 1, false, true, true);
        CreateClipboardButtons(manager, *editor);
        editor->SetFixedSize(640, 120);
        editor->CreateWindow(nullptr, YString("Editor"), true, YPoint{50, 50}, 640, 120, false);
        // The caption panel as the style's caption of a normal window would make it.
        caption.CaptionHeight = 24;
        caption.CaptionImageHeight = 24;
        caption.ContentLeftBorder = 4;
        caption.ContentRightBorder = 4;
        caption.ContentTopBorder = 2;
        caption.ContentBottomBorder = 2;
        YCaptionButtons::Attach(*editor, &caption);
        editor->ShowWindow();
        editor->RelayoutWindow();
    }
    void TearDown() override
    {
        GlobalEventDispatcher().ExecutePendingEvents();
        module->CloseYWindows();
        module.reset();
        YGlobals::Get().GetResourceLibrary().Clear();
    }
    YCaptionPanelButton* Button(const char* identifier)
    {
        for (YCaptionButton* item : YCaptionItems::Get(*editor).GetItems())
            if (item->Identifier.ToUtf8() == identifier)
                return YCaptionButtons::GetItemButton(*editor, *item);
        return nullptr;
    }
    // The rectangle of a control in its window (inclusive corners).
    static YRect InWindow(const YControl& control)
    {
        return {control.GetWindowX(), control.GetWindowY(), control.GetWindowX() + control.GetWidth() - 1,
                control.GetWindowY() + control.GetHeight() - 1};
    }

    FontFolders fonts;
    TemporaryFolder folder;
    TextTarget target;
    YPresetManager manager;
    std::unique_ptr<YWindowsModule> module;
    YControl* editor = nullptr; // the module's
    YPresetsCaptionButton* presets = nullptr;
    YStyleCaption caption;
};
} // namespace

TEST_F(PresetBarCaption, ThePresetsButtonGrowsWithTheNameAndTheBarComesFirst)
{
    YCaptionPanelButton* name = Button("Presets");
    YCaptionPanelButton* previous = Button("Previous");
    YCaptionPanelButton* paste = Button("Paste");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(paste, nullptr);
    const int32_t iconOnly = previous->GetWidth();

    ASSERT_TRUE(manager.LoadRelativePreset(editor, 1));
    editor->RelayoutWindow();
    EXPECT_EQ(target.Loaded, (std::vector<std::string>{"r"}));
    const YRect nameRect = InWindow(*name);
    EXPECT_GT(name->GetWidth(), 3 * iconOnly) << "the name needs room beside the icon";
    EXPECT_LT(nameRect.right, InWindow(*previous).left) << "Presets comes first";
    EXPECT_LT(InWindow(*previous).right, InWindow(*paste).left);

    manager.GetCurrentPreset().Name = YString("A preset name far too long for any caption of an editor window");
    manager.UpdatePresetNameButton();
    editor->RelayoutWindow();
    EXPECT_LE(name->GetWidth(), 320);
    EXPECT_GT(name->GetWidth(), 3 * iconOnly);
}
