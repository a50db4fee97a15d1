// The CSV commands with the window system: the file is chosen in the file selection
// window "ImportCSV", whose custom panel offers "Replace existing points", and the
// reports are message windows.
#include "editors/YEnvelopeCsv.h"

#include "controls/YButton.h"
#include "controls/YCheckBox.h"
#include "controls/YEdit.h"
#include "controls/YFileListItem.h"
#include "controls/YPanel.h"
#include "controls/YStatic.h"
#include "data/YEnvelope.h"
#include "dialogs/YFileList.h"
#include "dialogs/YFileSelectionWindow.h"
#include "dialogs/YFileSelector.h"
#include "dialogs/YMessageWindow.h"
#include "gui/YWindowsModule.h"
#include "platform/YWindowMessages.h"

#include "controls/ListTestStyle.h"
#include "gui/WindowLifeFixture.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

struct CsvWindows : WindowLifeTest
{
    void SetUp() override
    {
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, style, nullptr);
        owner = new YControl(module->GetDesktopControl(), YString("Owner"));
        owner->SetFlag(Flag::AutoSaveState, false);
        owner->CreateWindow(nullptr, YString("Owner"), true, YPoint{100, 100}, 400, 240, false);
        owner->ShowWindow();
        envelope.ResetTwoPoints(0.0, 1.0);
        graph.SetEnvelope(&envelope, false);
    }
    void TearDown() override
    {
        RunPosted();
        module->CloseYWindows();
        module.reset();
    }
    // Each step once the GUI waits, with the deepest modal window.
    void Script(std::vector<std::function<void(YControl&)>> steps)
    {
        if (steps.empty())
            return;
        whenIdle = [this, steps] {
            YControl* shown = owner->FindModalWindow();
            ASSERT_NE(shown, nullptr) << "a modal window waits";
            while (YControl* deeper = shown->FindModalWindow())
                shown = deeper;
            std::vector<std::function<void(YControl&)>> rest(steps.begin() + 1, steps.end());
            Script(rest);
            steps.front()(*shown);
            RunPosted();
            if (!rest.empty())
                layer.InjectMouseMove(HandleOf(*owner), 1, 1);
        };
    }
    static YFileSelectionWindow& AsFileWindow(YControl& shown)
    {
        auto* window = dynamic_cast<YFileSelectionWindow*>(&shown);
        if (!window)
            throw std::runtime_error("the file selection window is not the one shown");
        return *window;
    }
    std::function<void(YControl&)> CloseBox()
    {
        return [this](YControl& shown) {
            auto* box = dynamic_cast<YMessageWindow*>(&shown);
            ASSERT_NE(box, nullptr) << "a message box";
            boxes.push_back(box->GetInfo().GetPaintContent(nullptr, 0, 0).GetText().ToUtf8());
            box->GetButton(0)->Click(0, 0);
        };
    }
    static void ClickFile(YFileSelectionWindow& window, const char* name)
    {
        YFileList& list = window.GetSelector().GetList();
        for (int32_t i = 0; i < list.GetItemCount(); ++i)
            if (list.GetFileItem(i)->GetFileName().ToUtf8() == name)
            {
                list.SetSelection(i, true);
                YControlPointArgs click;
                click.Control = &list;
                list.OnClick.ExecuteImmediately(click);
                RunPosted();
                return;
            }
        FAIL() << name << " is not listed";
    }
    static YCheckBox* ReplaceBox(YFileSelectionWindow& window)
    {
        for (YControl* child : window.GetCustomPanel().GetChildren())
            if (child->GetIdentifier().ToUtf8() == "Replace")
                return dynamic_cast<YCheckBox*>(child);
        return nullptr;
    }
    static void RunPosted() { GlobalEventDispatcher().ExecutePendingEvents(); }

    TemporaryFolder folder;
    ListTestStyle* style = new ListTestStyle(); // the module's
    std::unique_ptr<YWindowsModule> module;
    YControl* owner = nullptr; // the module's
    YEnvelope envelope;
    YEnvelopeGraph graph;
    std::vector<std::string> boxes;
};
} // namespace

TEST_F(CsvWindows, ImportWithReplaceSwitchedOffAddsThePoints)
{
    folder.WriteFile("points.csv", "0.5;0.25\r\n0.75;0.5\r\n");
    Script({[this](YControl& shown) {
                YFileSelectionWindow& window = AsFileWindow(shown);
                EXPECT_EQ(window.GetIdentifier().ToUtf8(), "File_ImportCSV");
                EXPECT_EQ(window.GetCaption().ToUtf8(), "Import a CSV file");
                EXPECT_EQ(window.GetNameField(), nullptr) << "open mode";
                YCheckBox* replace = ReplaceBox(window);
                ASSERT_NE(replace, nullptr);
                EXPECT_EQ(replace->GetState(), YCheckBox::Checked);
                replace->Toggle();
                window.NavigateTo(folder.Path(), false);
                ClickFile(window, "points.csv");
                window.GetOkButton()->Click(0, 0);
            },
            CloseBox()});
    YEnvelopeCsv::ImportWithDialog(owner, graph, owner);
    EXPECT_EQ(boxes, std::vector<std::string>{"2 points have been imported."});
    ASSERT_EQ(envelope.GetPointCount(), 4);
    EXPECT_EQ(envelope.GetPoint(1).X, 0.5);
    EXPECT_EQ(envelope.GetPoint(2).Y, 0.5);
}

TEST_F(CsvWindows, ExportWritesTheNamedFileWithTheCsvExtension)
{
    Script({[this](YControl& shown) {
        YFileSelectionWindow& window = AsFileWindow(shown);
        EXPECT_EQ(window.GetIdentifier().ToUtf8(), "File_ImportCSV");
        EXPECT_EQ(window.GetCaption().ToUtf8(), "Export a CSV file");
        ASSERT_NE(window.GetNameField(), nullptr) << "save mode";
        EXPECT_EQ(ReplaceBox(window), nullptr);
        window.NavigateTo(folder.Path(), false);
        window.GetNameField()->SetText(YString("shape"));
        window.GetOkButton()->Click(0, 0);
    }});
    YEnvelopeCsv::ExportWithDialog(owner, graph);
    std::ifstream in(folder.Native("shape.csv"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "0.000000;0.000000\r\n1.000000;1.000000\r\n");
    EXPECT_TRUE(boxes.empty());
}
