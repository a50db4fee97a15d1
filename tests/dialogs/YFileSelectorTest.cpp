#include "dialogs/YFileSelector.h"

#include "controls/ButtonTestSupport.h"
#include "controls/YButton.h"
#include "controls/ListTestStyle.h"
#include "controls/YFileListItem.h"
#include "controls/YSplitter.h"
#include "core/YStringArray.h"
#include "data/YDataNode.h"
#include "data/YFileTypeGroup.h"
#include "dialogs/YDirectoryTree.h"
#include "dialogs/YDirectoryTreeItem.h"
#include "dialogs/YFileList.h"
#include "gui/YControlFactory.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;

// Counts what the selector posts.
struct SelectorLog : YEventSubscriber
{
    void Watch(YFileSelector& selector)
    {
        selector.OnFileActivate.Subscribe(this, &SelectorLog::Activated);
        selector.OnDirectorySelect.Subscribe(this, &SelectorLog::FolderChosen);
        selector.OnChange.Subscribe(this, &SelectorLog::Changed);
    }
    void Activated(YControlEventArgs& /*args*/) { ++activations; }
    void FolderChosen(YControlEventArgs& /*args*/) { ++folders; }
    void Changed(YControlEventArgs& /*args*/) { ++changes; }
    int32_t activations = 0;
    int32_t folders = 0;
    int32_t changes = 0;
};

// A selector in a window over a temporary folder with a few files.
struct SelectorWindow : ButtonFixture
{
    SelectorWindow()
    {
        folder.WriteFile("a.ext", "a");
        folder.WriteFile("b.ext", "b");
        folder.WriteFile("c.ext", "c");
        folder.WriteFile("sub/d.ext", "d");
        folder.WriteFile("sub/e.txt", "e");
        ext.AddFilter(YString("Ext files"), YString("ext"));
    }
    YFileSelector& Make(const YString& root, const YFileTypeGroup* filter = nullptr,
                        uint16_t options = YFileSelector::DefaultOptions)
    {
        selector = &Add<YFileSelector>(YRect{0, 0, 300, 200}, "Selector", root, filter, options);
        Open(window, &look);
        log.Watch(*selector);
        return *selector;
    }
    Texts Files() const
    {
        Texts names;
        YFileList& list = selector->GetList();
        for (int32_t i = 0; i < list.GetItemCount(); ++i)
            names.push_back(list.GetFileItem(i)->GetFileName().ToUtf8());
        return names;
    }
    std::string Selected() const
    {
        YStringArray paths;
        selector->GetSelectedFiles(paths);
        return paths.IsEmpty() ? std::string() : paths[0].ToUtf8();
    }

    TemporaryFolder folder;
    ListTestStyle look;
    YFileTypeGroup ext;
    SelectorLog log;
    YFileSelector* selector = nullptr;
};
} // namespace

TEST_F(SelectorWindow, TheTreeAndTheListSitSideBySideOverTheRoot)
{
    YFileSelector& made = Make(folder.Path());
    ASSERT_NE(made.GetSplitter(), nullptr);
    EXPECT_EQ(made.GetSplitter()->GetCell(0, 0), &made.GetTree());
    EXPECT_EQ(made.GetSplitter()->GetCell(1, 0), &made.GetList());
    EXPECT_EQ(made.GetTree().GetIdentifier().ToUtf8(), "DirectoryTree");
    EXPECT_EQ(made.GetList().GetIdentifier().ToUtf8(), "FileList");
    EXPECT_FALSE(made.RootWasEmpty());
    EXPECT_TRUE(made.GetList().IsEnabled());
    EXPECT_EQ(Files(), (Texts{"a.ext", "b.ext", "c.ext"}));
}

TEST_F(SelectorWindow, AMissingRootIsCreatedWithItsParents)
{
    YFileSelector& made = Make(folder.Path("new/deeper"));
    EXPECT_TRUE(folder.Has("new/deeper"));
    EXPECT_TRUE(made.GetList().IsEnabled());
    EXPECT_TRUE(Files().empty());
}

// A file where the root should be: the list stays disabled and empty.
TEST_F(SelectorWindow, AnUnreachableRootLeavesTheListDisabledAndEmpty)
{
    YFileSelector& made = Make(folder.Path("a.ext/inside"));
    EXPECT_FALSE(made.GetList().IsEnabled());
    EXPECT_EQ(made.GetList().GetItemCount(), 0);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(SelectorWindow, GoToFileSelectsTheFolderAndTheFile)
{
    YFileSelector& made = Make(folder.Path());
    made.GoToFile(folder.Path("sub/d.ext"));
    EXPECT_EQ(made.GetCurrentFolder().ToUtf8(), folder.Native("sub"));
    EXPECT_EQ(Files(), (Texts{"d.ext", "e.txt"}));
    EXPECT_EQ(Selected(), folder.Native("sub/d.ext"));

    // The same folder again: no refill, and a missing name keeps the selection.
    made.GoToFile(folder.Path("sub/missing.ext"));
    EXPECT_EQ(Selected(), folder.Native("sub/d.ext"));
    made.GoToFile(folder.Path("sub/e.txt"));
    EXPECT_EQ(Selected(), folder.Native("sub/e.txt"));

    made.GoToFile(folder.Path("b.ext"));
    EXPECT_EQ(made.GetCurrentFolder().ToUtf8(), folder.Native());
    EXPECT_EQ(Selected(), folder.Native("b.ext"));
}

TEST_F(SelectorWindow, TheFilterNarrowsTheListAndKeepsTheCurrentFile)
{
    YFileSelector& made = Make(folder.Path());
    made.GoToFile(folder.Path("sub/d.ext"));
    made.SetFilter(&ext);
    EXPECT_EQ(Files(), (Texts{"d.ext"}));
    EXPECT_EQ(Selected(), folder.Native("sub/d.ext"));
    made.SetFilter(nullptr);
    EXPECT_EQ(Files(), (Texts{"d.ext", "e.txt"}));
    EXPECT_EQ(Selected(), folder.Native("sub/d.ext"));
}

// Steps are held to the list without wrap-around; each posts a change and an activation.
TEST_F(SelectorWindow, StepsStayInsideTheList)
{
    YFileSelector& made = Make(folder.Path());
    made.GetList().SetSelection(-1, false);
    const struct
    {
        int32_t step;
        int32_t index;
    } steps[] = {{-1, 0}, {1, 1}, {1, 2}, {1, 2}, {-1, 1}, {-1, 0}, {-1, 0}};
    int32_t posted = 0;
    for (const auto& step : steps)
    {
        made.StepFile(step.step);
        RunPosted();
        ++posted;
        EXPECT_EQ(made.GetList().GetSelection(), step.index) << step.step;
        EXPECT_EQ(log.activations, posted);
    }
    EXPECT_GE(log.changes, posted);
    made.SelectRandomFile();
    RunPosted();
    EXPECT_EQ(log.activations, posted + 1);
    EXPECT_GE(made.GetList().GetSelection(), 0);
    EXPECT_LT(made.GetList().GetSelection(), 3);
}

// Previous, Random and Next sit in a row above the list's rows and step as StepFile does.
TEST_F(SelectorWindow, StepButtonsAboveTheListStepThroughIt)
{
    YFileSelector& made =
        Make(folder.Path(), nullptr, YFileSelector::DefaultOptions | YFileSelector::StepButtonsOption);
    Texts steps;
    std::vector<YButton*> buttons;
    for (YControl* child : made.GetList().GetChildren())
        if (auto* button = dynamic_cast<YButton*>(child))
        {
            const std::string name = button->GetIdentifier().ToUtf8();
            if (name == "Previous" || name == "Random" || name == "Next")
            {
                steps.push_back(name);
                buttons.push_back(button);
            }
        }
    ASSERT_EQ(steps, (Texts{"Previous", "Random", "Next"}));
    window.Layout();
    EXPECT_LT(buttons[0]->GetWindowX() + buttons[0]->GetWidth(), buttons[2]->GetWindowX() + 1);
    EXPECT_EQ(buttons[0]->GetWindowY(), buttons[2]->GetWindowY()) << "one row";
    EXPECT_LE(made.GetList().GetWindowY(), buttons[0]->GetWindowY());

    made.GetList().SetSelection(0, false);
    const struct
    {
        int32_t button;
        int32_t index;
    } clicks[] = {{2, 1}, {2, 2}, {2, 2}, {0, 1}, {0, 0}, {0, 0}};
    int32_t activations = 0;
    for (const auto& click : clicks)
    {
        ClickOn(*buttons[size_t(click.button)]);
        RunPosted(); // the click
        RunPosted(); // what the step posts
        EXPECT_EQ(made.GetList().GetSelection(), click.index);
        EXPECT_EQ(log.activations, ++activations);
    }
    ClickOn(*buttons[1]);
    RunPosted();
    RunPosted();
    EXPECT_EQ(log.activations, activations + 1) << "Random chooses a file too";
}

TEST_F(SelectorWindow, FewerThanTwoFilesTakeNoSteps)
{
    YFileSelector& made = Make(folder.Path());
    made.SetFilter(&ext);
    made.GoToFile(folder.Path("sub/d.ext"));
    RunPosted();
    const int32_t changes = log.changes;
    made.StepFile(1);
    made.StepFile(-1);
    made.SelectRandomFile();
    RunPosted();
    EXPECT_EQ(log.activations, 0);
    EXPECT_EQ(log.changes, changes);
}

TEST_F(SelectorWindow, TheFirstDroppedPathIsOpened)
{
    YFileSelector& made = Make(folder.Path());
    EXPECT_TRUE(made.HasFlag(YControl::Flag::AcceptsFiles));
    EXPECT_TRUE(window.HasFlag(YControl::Flag::AcceptsFiles)) << "the window routes drops to it";
    YStringArray dropped;
    EXPECT_FALSE(made.AcceptFiles(dropped));
    dropped.Add(folder.Path("sub"));
    dropped.Add(folder.Path("b.ext"));
    EXPECT_TRUE(made.AcceptFiles(dropped));
    EXPECT_EQ(made.GetCurrentFolder().ToUtf8(), folder.Native("sub"));
    EXPECT_EQ(Files(), (Texts{"d.ext", "e.txt"}));
    made.SetEnabled(false);
    EXPECT_FALSE(made.AcceptFiles(dropped));
}

TEST_F(SelectorWindow, NoSplitterHidesTheTreeWhichStillLeads)
{
    YFileSelector& made = Make(folder.Path(), nullptr, YFileSelector::NoSplitterOption);
    EXPECT_EQ(made.GetSplitter(), nullptr);
    EXPECT_FALSE(made.GetTree().IsVisible());
    made.GoToFile(folder.Path("sub/e.txt"));
    EXPECT_EQ(Selected(), folder.Native("sub/e.txt"));
}

TEST_F(SelectorWindow, TheFileSelectorElementMakesASelectorWithoutRoot)
{
    YDataNode element(YString("fileselector"));
    YElementCreator* creator = YControlFactory::Get().FindCreator(element.GetName());
    ASSERT_NE(creator, nullptr);
    const int32_t before = window.GetChildCount();
    creator->Create(window, element, false);
    ASSERT_EQ(window.GetChildCount(), before + 1);
    auto* made = dynamic_cast<YFileSelector*>(window.GetChild(before));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->RootWasEmpty());
    EXPECT_EQ(made->GetOptions(), YFileSelector::DefaultOptions);
}

// With the usual options a filter of one extension in all hides the file icons.
TEST_F(SelectorWindow, OneExtensionInAllTakesTheIconsAway)
{
    YFileTypeGroup two;
    two.AddFilter(YString("Ext and text"), YString("ext;txt"));
    const struct
    {
        const YFileTypeGroup* filter;
        bool icons;
    } cases[] = {{&ext, false}, {&two, true}, {nullptr, true}};
    for (const auto& given : cases)
    {
        YFileSelector& made = Make(folder.Path(), given.filter);
        ASSERT_GT(made.GetList().GetItemCount(), 0);
        int32_t state = 0;
        const bool icons = (made.GetList().GetFileItem(0)->GetContent(&made.GetList(), state).Get()->contentFlags &
                            YItemContent::HasImage) != 0;
        EXPECT_EQ(icons, given.icons);
    }
}

TEST_F(SelectorWindow, HelpNamesTheSelectorAndColourReachesTheChildren)
{
    YFileSelector& made = Make(folder.Path());
    YDataNode help(YString("help"));
    made.StoreHelpInfo(help);
    EXPECT_EQ(help.GetAttributeText(YHashedString("controlname"), YString()).ToUtf8(), "File selector");
    EXPECT_EQ(help.GetAttributeText(YHashedString("control"), YString()).GetLength(), 348);
    made.SetColorize(YColor{0x00123456});
    made.UpdateGeometry();
    EXPECT_EQ(made.GetTree().GetColorize(), made.GetColorize());
    EXPECT_EQ(made.GetList().GetColorize(), made.GetColorize());
}

// The stored folder comes back before the list's state picks its file.
TEST_F(SelectorWindow, TheStoredFolderAndFileComeBack)
{
    YFileSelector& first = Make(folder.Path());
    first.GoToFile(folder.Path("sub/e.txt"));
    YDataNode state(YString("state"));
    first.StoreState(state);
    YFileSelector& second = Make(folder.Path());
    ASSERT_EQ(second.GetCurrentFolder().ToUtf8(), folder.Native());
    second.LoadState(state);
    EXPECT_EQ(second.GetCurrentFolder().ToUtf8(), folder.Native("sub"));
    EXPECT_EQ(Files(), (Texts{"d.ext", "e.txt"}));
    EXPECT_EQ(Selected(), folder.Native("sub/e.txt"));
    // The tree's posted selection refills the list for the same folder and file row.
    RunPosted();
    EXPECT_EQ(second.GetCurrentFolder().ToUtf8(), folder.Native("sub"));
}
