// The help pages of the preset window and the style configuration, exported with the
// built-in style on the in-memory window layer into "help-export/<page>" under the test's
// working folder.
#include "toolwindows/YHelpPageExporter.h"

#include "data/YGlobals.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "presets/YPresetManager.h"
#include "toolwindows/YColorSettingsPanel.h"
#include "toolwindows/YPresetWindowView.h"

#include "BuiltInStyleModule.h"
#include "HelpExportFixture.h"
#include "gui/WindowLifeFixture.h"
#include "presets/PresetTestSupport.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{
// A module with the built-in style and an editor window whose preset manager holds a
// folder with a hostile name.
struct ToolWindowHelp : WindowLifeTest
{
    void SetUp() override
    {
        StartBuiltInStyleModule(module, fonts);
        editorWindow = new YControl(module->GetDesktopControl(), YString("Editor"));
        editorWindow->SetFlag(YControl::Flag::AutoSaveState, false);
        editorWindow->CreateWindow(nullptr, YString("Editor"), true, YPoint{50, 50}, 300, 200, false);
        editor = new YControl(editorWindow, YString("Panel"));
        editor->SetMinClientSize(100, 20);
        YLayout::Create<YSideLayout>(*editorWindow, int32_t(YSideLayout::Top)).Append(*editor);
        editorWindow->ShowWindow();
        folder.WriteFile("w.presets", "<wpresets><Directory Name=\"&lt;b&gt;Drums\"><preset name=\"Kick\"/>"
                                      "</Directory><preset name=\"Init\"/></wpresets>");
        manager.SetTarget(&target, YString("w"), nullptr, folder.Path("w.presets"));
        // Other tests may have installed an opener of their own.
        YPresetManager::SetWindowOpener(&YPresetWindowView::Open);
    }
    void TearDown() override
    {
        manager.DeletePresetWindow();
        GlobalEventDispatcher().ExecutePendingEvents();
        module->CloseYWindows();
        module.reset();
        YGlobals::Get().GetResourceLibrary().Clear();
    }

    FontFolders fonts;
    TemporaryFolder folder;
    TextTarget target;
    YPresetManager manager;
    std::unique_ptr<YWindowsModule> module;
    YControl* editorWindow = nullptr; // the module's
    YControl* editor = nullptr;
};

// Writes the window's page "<name>.html" into "help-export/<name>" and answers it, after
// checking that every image it links exists and is linked once.
std::string ExportChecked(YControl& window, const std::string& name, size_t minimumImages)
{
    const std::string out = std::filesystem::absolute("help-export/" + name).string();
    std::filesystem::remove_all(out);
    YHelpPageExporter::WriteHelpPage(window, YString::FromUtf8(out.c_str()), YString::FromUtf8(name.c_str()), true);
    const std::string page = ReadText(out + "/" + name + ".html");
    const std::set<std::string> linked = LinkedImages(page, out);
    EXPECT_GE(linked.size(), minimumImages) << page;
    EXPECT_EQ(Count(page, "<h1>" + name + "</h1>"), 1) << page;
    return page;
}
} // namespace

// Every image the page links exists, each once; the window's page is written once and the
// window is still shown afterwards.
TEST_F(ToolWindowHelp, ThePresetWindowsPageLinksItsPictures)
{
    manager.OpenPresetWindow(editor, false);
    YControl* window = manager.GetPresetWindow() ? manager.GetPresetWindow()->GetControl() : nullptr;
    ASSERT_NE(window, nullptr);
    const std::string page = ExportChecked(*window, "Presets", 3);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(page.find("<b>Drums"), std::string::npos);
}

// The style configuration's page: its lists, selectors and colour boxes with pictures.
TEST_F(ToolWindowHelp, TheStyleConfigurationsPageLinksItsPictures)
{
    auto* style = dynamic_cast<YStyle*>(module->GetStyle());
    ASSERT_NE(style, nullptr);
    auto configuration = std::make_unique<YColorSettingsPanel>(*editorWindow, *style);
    configuration->SetFlag(YControl::Flag::AutoSaveState, false);
    configuration->ShowModeless();
    const std::string page = ExportChecked(*configuration, "Style", 2);
    EXPECT_TRUE(configuration->IsShown());
    configuration->CloseWindow();
    GlobalEventDispatcher().ExecutePendingEvents();
}
