#include "dialogs/YDirectorySelectionWindow.h"
#include "dialogs/YFileDialogs.h"
#include "dialogs/YFileSelectionWindow.h"

#include "controls/YButton.h"
#include "controls/YContextMenu.h"
#include "controls/YStatic.h"
#include "controls/YEdit.h"
#include "controls/YFileListItem.h"
#include "controls/YMenu.h"
#include "controls/YPanel.h"
#include "core/YDialogHook.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YDataPaths.h"
#include "data/YVariant.h"
#include "data/YFileTypeGroup.h"
#include "data/YSampleBuffer.h"
#include "dialogs/YDirectoryTree.h"
#include "dialogs/YDirectoryTreeItem.h"
#include "dialogs/YFileList.h"
#include "dialogs/YFileSelector.h"
#include "dialogs/YMessageWindow.h"
#include "graphics/YBitmap.h"
#include "gui/YLayout.h"
#include "gui/YWindowsModule.h"
#include "platform/YLauncher.h"
#include "platform/YWindowMessages.h"

#include "dialogs/FileSelectionSteps.h"
#include "dialogs/ModalScriptFixture.h"
#include "support/FileTestSupport.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;
using Texts = std::vector<std::string>;

std::vector<std::string> launched;
YLaunchResult RecordLaunch(const YLaunchRequest& request)
{
    launched = request.arguments;
    return {};
}

std::u16string Utf16(const YString& text)
{
    std::u16string units;
    for (int32_t i = 0; i < text.GetLength(); ++i)
        units.push_back(text[i]);
    return units;
}

std::string Shown(YTextControl& control) { return control.GetPaintContent(nullptr, 0, 0).GetText().ToUtf8(); }

// A temporary folder with a few files is the dialogs' root; the first step of a script
// answers the file window, the others the deepest modal window (a message box over it, or
// the window again).
struct FileWindows : ModalScriptFixture
{
    void SetUp() override
    {
        ModalScriptFixture::SetUp();
        for (const char* name : {"a.ext", "b.ext", "c.txt", "sub/d.ext", "sub/e.ext"})
            folder.WriteFile(name, name);
        ext.AddFilter(YString("Ext files"), YString("ext"));
        two.AddFilter(YString("Ext files"), YString("ext"));
        two.AddFilter(YString("Text files"), YString("txt"));
        YLauncher::SetFunction(&RecordLaunch);
    }
    void TearDown() override
    {
        YLauncher::SetFunction(nullptr);
        ModalScriptFixture::TearDown();
    }

    // Writes down the message box's text and closes it by Escape.
    std::function<void(YControl&)> EscapeBox()
    {
        return [this](YControl& shown) {
            auto* box = dynamic_cast<YMessageWindow*>(&shown);
            ASSERT_NE(box, nullptr) << "a message box over the window";
            boxes.push_back(Shown(box->GetInfo()));
            Press(VK_ESCAPE);
        };
    }
    std::function<void(YControl&)> AnswerBox(bool yes)
    {
        return [this, yes](YControl& shown) {
            auto* box = dynamic_cast<YMessageWindow*>(&shown);
            ASSERT_NE(box, nullptr) << "a question over the window";
            boxes.push_back(box->GetCaption().ToUtf8());
            box->GetButton(yes ? 0 : 1)->Click(0, 0);
        };
    }
    static Texts Files(const YFileSelectionWindow& window)
    {
        Texts names;
        const YFileList& list = window.GetSelector().GetList();
        for (int32_t i = 0; i < list.GetItemCount(); ++i)
            names.push_back(list.GetFileItem(i)->GetFileName().ToUtf8());
        return names;
    }

    TemporaryFolder folder;
    // The user's home, where the desktop's dialogs open at first.
    TemporaryFolder home;
    EnvironmentOverride homeFolder{"HOME", home.Native()};
    EnvironmentOverride configFolder{"XDG_CONFIG_HOME", home.Native(".config")};
    bool specialFoldersForgotten = (ForgetSpecialFolders(), true);
    YFileTypeGroup ext;
    YFileTypeGroup two;
};
} // namespace

TEST(FileFilterText, NameAndExtensions)
{
    YFileTypeGroup group;
    group.AddFilter(YString("CSV files"), YString("csv;txt"));
    group.AddFilter(YString("Everything"), YString());
    EXPECT_EQ(YFileSelectionWindow::MakeFilterText(*group.GetFilters()[0]).ToUtf8(), "CSV files (csv;txt)");
    EXPECT_EQ(YFileSelectionWindow::MakeFilterText(*group.GetFilters()[1]).ToUtf8(), "Everything");
}

// The desktop dialogs' filter format: zero-ended names and patterns, one zero more.
TEST(SystemFilterText, OneEntryPerFilter)
{
    YFileTypeGroup png;
    png.AddFilter(YString("PNG files"), YString("png"));
    YFileTypeGroup csv;
    csv.AddFilter(YString("CSV files"), YString("csv;txt"));
    YFileTypeGroup mixed;
    mixed.AddFilter(YString("Any"), YString());
    mixed.AddFilter(YString("Wave"), YString("wav"));
    const struct
    {
        const YFileTypeGroup* group;
        std::u16string expected;
    } cases[] = {
        {&png, std::u16string(u"PNG files\0*.png\0\0", 17)},
        {&csv, std::u16string(u"CSV files\0*.csv;*.txt\0\0", 23)},
        {nullptr, std::u16string(u"All files\0*.*\0\0", 15)},
        {&mixed, std::u16string(u"Any\0*.*\0Wave\0*.wav\0\0", 20)},
    };
    for (const auto& given : cases)
        EXPECT_EQ(MakeSystemFilterText(given.group), given.expected);
}

// Load mode: the controls as built, and Ok without a chosen file asks for one and keeps
// the window open; Escape then ends it with 2.
TEST_F(FileWindows, LoadModeOkWithoutAFileAsksForOne)
{
    Script({[](YControl& shown) {
                YFileSelectionWindow& window = AsFileWindow(shown);
                EXPECT_EQ(window.GetIdentifier().ToUtf8(), "File_Test");
                EXPECT_EQ(window.GetCaption().ToUtf8(), "Open");
                EXPECT_EQ(window.GetMinClientWidth(), 600);
                EXPECT_EQ(window.GetNameField(), nullptr);
                EXPECT_EQ(window.GetFilterButton(), nullptr) << "one filter needs no button";
                EXPECT_NE(window.GetLocateButton(), nullptr);
                EXPECT_TRUE(window.GetOkButton()->IsDefault());
                EXPECT_EQ(window.GetCancelButton()->GetModalValue(), 2);
                EXPECT_EQ(window.GetClientLayoutControl(), &window.GetSelector());
                EXPECT_TRUE(Files(window).empty());
                window.GetOkButton()->Click(0, 0);
                RunPosted();
            },
            EscapeBox(), [this](YControl& shown) {
                EXPECT_NE(dynamic_cast<YFileSelectionWindow*>(&shown), nullptr) << "still open";
                Press(VK_ESCAPE);
            }});
    folder.MakeFolder("none");
    YFileSelectionWindow window(owner, YString("Test"), false, YString("Open"), &ext, folder.Path("none"),
                                YFileSelector::DefaultOptions);
    EXPECT_EQ(window.ExecuteModal(), 2);
    EXPECT_EQ(boxes, (Texts{"You have to select a file."}));
}

// Save mode with one filter of one extension: the list's file shows without it, the
// name gets it back; a typed name gets it even when it has it already.
TEST_F(FileWindows, SaveModeNamesCarryTheFilterExtension)
{
    folder.WriteFile("A.EXT", "upper");
    Script({[this](YControl& shown) {
        YFileSelectionWindow& window = AsFileWindow(shown);
        ASSERT_NE(window.GetNameField(), nullptr);
        ASSERT_NE(window.GetFocusedControl(), nullptr);
        EXPECT_EQ(window.GetFocusedControl(), window.GetNameField()) << window.GetFocusedControl()->GetIdentifier().ToUtf8();
        ClickFile(window, "a.ext");
        EXPECT_EQ(window.GetNameField()->GetText().ToUtf8(), "a");
        EXPECT_EQ(window.GetFileName().ToUtf8(), "a.ext");
        ClickFile(window, "A.EXT");
        EXPECT_EQ(window.GetNameField()->GetText().ToUtf8(), "A");
        EXPECT_EQ(window.GetFileName().ToUtf8(), "A.ext");
        window.GetNameField()->SetText(YString());
        window.GetNameField()->SetFocus();
        Type(u"b.ext");
        EXPECT_EQ(window.GetFileName().ToUtf8(), "b.ext.ext");
        Press(VK_ESCAPE);
    }});
    YFileSelectionWindow window(owner, YString("Save"), true, YString("Save"), &ext, folder.Path(),
                                YFileSelector::DefaultOptions);
    EXPECT_EQ(window.ExecuteModal(), 2);
}

// Ok in save mode: an empty name or one that leaves the folder is refused; an existing
// file is asked about (its path escaped in red), "No" keeps the window, "Yes" ends it.
TEST_F(FileWindows, SaveModeRefusesEmptyAndForeignNamesAndAsksBeforeOverwriting)
{
    folder.WriteFile("x&<y>.ext", "odd");
    const auto okWith = [](const char* name) {
        return [name](YControl& shown) {
            AsFileWindow(shown).GetNameField()->SetText(YString(name));
            AsFileWindow(shown).GetOkButton()->Click(0, 0);
            RunPosted();
        };
    };
    Script({okWith(""), EscapeBox(), okWith("../escape"), EscapeBox(), okWith("x&<y>"), AnswerBox(false),
            okWith("x&<y>"), AnswerBox(true)});
    YFileSelectionWindow window(owner, YString("Save"), true, YString("Save"), &ext, folder.Path(),
                                YFileSelector::DefaultOptions);
    EXPECT_EQ(window.ExecuteModal(), 1);
    EXPECT_EQ(window.GetChosenPath().ToUtf8(), folder.Native("x&<y>.ext"));
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0], "You have to select a file.");
    EXPECT_NE(boxes[1].find(".."), std::string::npos) << "the refused name is named: " << boxes[1];
    EXPECT_EQ(boxes[2], "Question");
    EXPECT_EQ(boxes[3], "Question");
    EXPECT_TRUE(folder.Has("x&<y>.ext"));
}

// The overwrite question names the path in red, escaped so that it opens no tag.
TEST(FileOverwriteQuestion, TheEscapedPathOrTheSelectedFiles)
{
    EXPECT_EQ(YFileSelectionWindow::MakeOverwriteQuestion(YString("/a/x&<y>.ext"), false).ToUtf8(),
              "Are you sure you want to rewrite the file?<p><p singleline=1><cred>/a/x&amp;&lt;y&gt;.ext</cred>");
    EXPECT_EQ(YFileSelectionWindow::MakeOverwriteQuestion(YString("/a/b.ext"), true).ToUtf8(),
              "Are you sure you want to rewrite selected files?");
}

// A double click in load mode ends with 1 at once and tells OnFileChosen.
TEST_F(FileWindows, ActivatingAFileInLoadModeEndsTheWindow)
{
    Script({[](YControl& shown) {
        YFileSelectionWindow& window = AsFileWindow(shown);
        window.GetSelector().GetList().SetSelection(1, false);
        YControlPointArgs click;
        window.GetSelector().GetList().OnDoubleClick.ExecuteImmediately(click);
        RunPosted();
    }});
    YFileSelectionWindow window(owner, YString("Test"), false, YString("Open"), &ext, folder.Path(),
                                YFileSelector::DefaultOptions);
    int32_t chosen = 0;
    struct Counter : YEventSubscriber
    {
        int32_t* count;
        void Chosen(YControlEventArgs& /*args*/) { ++*count; }
    } counter;
    counter.count = &chosen;
    window.OnFileChosen.Subscribe(&counter, &Counter::Chosen);
    EXPECT_EQ(window.ExecuteModal(), 1);
    RunPosted();
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(window.GetChosenPath().ToUtf8(), folder.Native("b.ext"));
}

// A double click in save mode asks before the listed file is overwritten.
TEST_F(FileWindows, ActivatingAFileInSaveModeAsksFirst)
{
    const auto activate = [](YControl& shown) {
        YFileSelectionWindow& window = AsFileWindow(shown);
        window.GetSelector().GetList().SetSelection(0, false);
        YControlPointArgs click;
        window.GetSelector().GetList().OnDoubleClick.ExecuteImmediately(click);
        RunPosted();
    };
    Script({activate, AnswerBox(false), activate, AnswerBox(true)});
    YFileSelectionWindow window(owner, YString("Save"), true, YString("Save"), &ext, folder.Path(),
                                YFileSelector::DefaultOptions);
    EXPECT_EQ(window.ExecuteModal(), 1);
    EXPECT_EQ(boxes, (Texts{"Question", "Question"})) << "No kept the window open";
    EXPECT_EQ(window.GetNameField()->GetText().ToUtf8(), "a");
    EXPECT_EQ(window.GetChosenPath().ToUtf8(), folder.Native("a.ext"));
}

// The Delete key on a listed file asks in a question window that the file window owns, so
// that it stands above it: "No" (the default) keeps the file, "Yes" deletes it.
TEST_F(FileWindows, TheDeleteKeyAsksInAQuestionWindowAboveTheFileWindow)
{
    const YControl* fileWindow = nullptr;
    std::vector<std::string> questions;
    const auto pressDeleteOnA = [&](YControl& shown) {
        YFileSelectionWindow& window = AsFileWindow(shown);
        fileWindow = &window;
        ClickFile(window, "a.ext");
        window.GetSelector().GetList().SetFocus();
        Press(VK_DELETE);
    };
    const auto answer = [&](bool yes) {
        return [&, yes](YControl& shown) {
            auto* box = dynamic_cast<YMessageWindow*>(&shown);
            ASSERT_NE(box, nullptr) << "a question window";
            EXPECT_EQ(box->GetOwnerWindow(), fileWindow);
            EXPECT_TRUE(box->GetButton(1)->IsDefault()) << "\"No\" is the default";
            questions.push_back(Shown(box->GetInfo()));
            AnswerBox(yes)(shown);
        };
    };
    Texts listed;
    Script({pressDeleteOnA, answer(false), pressDeleteOnA, answer(true), [&](YControl& shown) {
                listed = Files(AsFileWindow(shown));
                Press(VK_ESCAPE);
            }});
    YFileSelectionWindow window(owner, YString("Save screenshot"), true, YString("Save screenshot"), &ext,
                                folder.Path(), YFileSelector::DefaultOptions);
    EXPECT_EQ(window.ExecuteModal(), 2);
    EXPECT_EQ(boxes, (Texts{"Question", "Question"}));
    const std::string question = "Are you sure you want to delete the file?<p><p singleline=1><cred>a</cred>";
    EXPECT_EQ(questions, (Texts{question, question}));
    EXPECT_FALSE(folder.Has("a.ext"));
    EXPECT_EQ(listed, (Texts{"b.ext"}));
}

// Without the splitter the window has no path row: the field and its label are hidden
// and there is no Locate button.
TEST_F(FileWindows, WithoutSplitterThereIsNoPathRow)
{
    YFileSelectionWindow window(owner, YString("Plain"), false, YString("Open"), &ext, folder.Path(),
                                YFileSelector::NoSplitterOption);
    EXPECT_FALSE(window.GetPathField()->IsVisible());
    EXPECT_EQ(window.GetLocateButton(), nullptr);
    EXPECT_FALSE(window.GetSelector().GetTree().IsVisible());
    EXPECT_EQ(Files(window), (Texts{"a.ext", "b.ext"}));
}

// Two filters: the button shows the first, its menu lists both, and choosing the second
// refills the list.
TEST_F(FileWindows, TheFilterMenuSwitchesFilters)
{
    Script({[](YControl& shown) {
        YFileSelectionWindow& window = AsFileWindow(shown);
        ASSERT_NE(window.GetFilterButton(), nullptr);
        EXPECT_EQ(Shown(*window.GetFilterButton()), "Ext files (ext)");
        EXPECT_EQ(Files(window), (Texts{"a.ext", "b.ext"}));
        window.GetFilterButton()->Click(0, 0);
        RunPosted();
        YContextMenu* menu = window.GetFilterMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->GetItemCount(), 2);
        EXPECT_EQ(menu->GetIdentifier().ToUtf8(), "FilterMenu");
        int32_t state = 0;
        EXPECT_EQ(menu->GetItem(0)->GetContent(menu, state).GetText().ToUtf8(), "Ext files (ext)");
        EXPECT_EQ(menu->GetItem(1)->GetContent(menu, state).GetText().ToUtf8(), "Text files (txt)");
        menu->SetSelection(1, false);
        menu->ExecuteSelected();
        RunPosted();
        EXPECT_EQ(window.GetFilterIndex(), 1);
        EXPECT_EQ(Shown(*window.GetFilterButton()), "Text files (txt)");
        EXPECT_EQ(Files(window), (Texts{"c.txt"}));
        ClickFile(window, "c.txt");
        window.GetOkButton()->Click(0, 0);
        RunPosted();
    }});
    YFileSelectionWindow window(owner, YString("Two"), false, YString("Open"), &two, folder.Path(),
                                YFileSelector::DefaultOptions);
    EXPECT_EQ(window.ExecuteModal(), 1);
    EXPECT_EQ(window.GetChosenPath().ToUtf8(), folder.Native("c.txt"));
}

// Enter in the path field opens the typed folder, relative to the root or a full path
// inside it; paths outside the root and missing folders leave the folder as it was.
TEST_F(FileWindows, TypedPathsStayInsideTheRoot)
{
    folder.MakeFolder("sub/deeper");
    Script({[this](YControl& shown) {
        YFileSelectionWindow& window = AsFileWindow(shown);
        const struct
        {
            std::string typed;
            std::string folder;
        } cases[] = {
            {"sub", "sub"},
            {"", ""},
            {folder.Native("sub/deeper/"), "sub/deeper"},
            {"..", "sub/deeper"},
            {"sub/../..", "sub/deeper"},
            {"/etc", "sub/deeper"},
            {"missing", "sub/deeper"},
            {"sub\\", "sub"},
        };
        for (const auto& given : cases)
        {
            window.GetPathField()->SetText(YString::FromUtf8(given.typed.c_str()));
            window.GetPathField()->SetFocus();
            Press(VK_RETURN);
            const std::string expected = given.folder.empty() ? folder.Native() : folder.Native(given.folder);
            EXPECT_EQ(window.GetChosenFolder().ToUtf8(), expected) << given.typed;
        }
        EXPECT_EQ(window.GetPathField()->GetText().ToUtf8(), "sub");
        EXPECT_EQ(Files(window), (Texts{"d.ext", "e.ext"}));
        window.GetLocateButton()->Click(0, 0);
        RunPosted();
        Press(VK_ESCAPE);
    }});
    YFileSelectionWindow window(owner, YString("Test"), false, YString("Open"), &ext, folder.Path(),
                                YFileSelector::DefaultOptions);
    EXPECT_EQ(window.ExecuteModal(), 2);
    EXPECT_EQ(launched, (Texts{"xdg-open", folder.Native("sub")})) << "the folder as one argument";
}

// Ok stores the folder and name under "File_<name>"; Cancel leaves them, and the next
// window of that name shows them again.
TEST_F(FileWindows, TheLastFolderAndNameComeBackAfterOk)
{
    const auto openWindow = [this](std::function<void(YFileSelectionWindow&)> user, int32_t expected) {
        Script({[user](YControl& shown) { user(AsFileWindow(shown)); }});
        YFileSelectionWindow window(owner, YString("Keep"), true, YString("Save"), &two, folder.Path(),
                                    YFileSelector::DefaultOptions);
        EXPECT_EQ(window.ExecuteModal(), expected);
    };
    openWindow(
        [](YFileSelectionWindow& window) {
            window.NavigateTo(YString("sub"), false);
            window.GetNameField()->SetText(YString("new"));
            window.GetOkButton()->Click(0, 0);
            RunPosted();
        },
        1);
    openWindow(
        [](YFileSelectionWindow& window) {
            EXPECT_EQ(window.GetPathField()->GetText().ToUtf8(), "sub");
            EXPECT_EQ(window.GetNameField()->GetText().ToUtf8(), "new");
            window.NavigateTo(YString(), false);
            window.GetNameField()->SetText(YString("other"));
            window.GetCancelButton()->Click(0, 0);
        },
        2);
    openWindow(
        [this](YFileSelectionWindow& window) {
            EXPECT_EQ(window.GetChosenFolder().ToUtf8(), folder.Native("sub"));
            EXPECT_EQ(window.GetNameField()->GetText().ToUtf8(), "new");
            Press(VK_ESCAPE);
        },
        2);

    YDataNode stored(YString("state"));
    YFileSelectionWindow window(owner, YString("Keep"), true, YString("Save"), &two, folder.Path(),
                                YFileSelector::DefaultOptions);
    window.StoreState(stored);
    EXPECT_TRUE(stored.HasAttribute(YHashedString("filterindex"))) << "two filters";
    EXPECT_FALSE(stored.HasAttribute(YHashedString("RootPath"))) << "the caller gives the root";
    YFileSelectionWindow one(owner, YString("One"), true, YString("Save"), &ext, YString(),
                             YFileSelector::DefaultOptions);
    YDataNode single(YString("state"));
    one.StoreState(single);
    EXPECT_FALSE(single.HasAttribute(YHashedString("filterindex")));
    EXPECT_TRUE(single.HasAttribute(YHashedString("RootPath")));
}

// A stored filter index beyond the group is held to its last filter.
TEST_F(FileWindows, AStoredFilterIndexIsHeldToTheGroup)
{
    const struct
    {
        const char* stored;
        int32_t index;
    } cases[] = {{"1", 1}, {"7", 1}, {"-3", 0}, {"x", 0}};
    for (const auto& given : cases)
    {
        YFileSelectionWindow window(owner, YString("Clamp"), false, YString("Open"), &two, folder.Path(),
                                    YFileSelector::DefaultOptions);
        YDataNode state(YString("state"));
        state.SetAttribute(YHashedString("filterindex"), YVariant(YString(given.stored)));
        window.LoadState(state);
        EXPECT_EQ(window.GetFilterIndex(), given.index) << given.stored;
        EXPECT_EQ(Shown(*window.GetFilterButton()), given.index ? "Text files (txt)" : "Ext files (ext)");
    }
}

// Files dropped on the window from the desktop reach the selector under the pointer.
TEST_F(FileWindows, DroppedFilesOpenTheirFolder)
{
    Script({[this](YControl& shown) {
        YFileSelectionWindow& window = AsFileWindow(shown);
        EXPECT_TRUE(window.HasFlag(Flag::AcceptsFiles));
        const YFileList& list = window.GetSelector().GetList();
        const int32_t x = list.GetWindowX() + list.GetWidth() / 2;
        const int32_t y = list.GetWindowY() + list.GetHeight() / 2;
        layer.InjectMouseMove(HandleOf(window), x, y);
        layer.InjectFileDrop(HandleOf(window), x, y,
                             {Utf16(folder.Path("sub/e.ext")), u"/elsewhere/x.ext"});
        system->ProcessPendingMessages();
        RunPosted();
        EXPECT_EQ(window.GetChosenFolder().ToUtf8(), folder.Native("sub"));
        EXPECT_EQ(window.GetFileName().ToUtf8(), "e.ext");
        EXPECT_EQ(layer.GetOpenDropCount(), 0u);
        Press(VK_ESCAPE);
    }});
    YFileSelectionWindow window(owner, YString("Test"), false, YString("Open"), &ext, folder.Path(),
                                YFileSelector::DefaultOptions);
    EXPECT_EQ(window.ExecuteModal(), 2);
}

// The folder window: the tree with its buttons, Ok and Cancel; the chosen folder is the
// selection's, and the window keeps root and folder on every close.
TEST_F(FileWindows, TheDirectoryWindowChoosesAFolderAndKeepsIt)
{
    const auto run = [this](std::function<void(YDirectorySelectionWindow&)> user, int32_t expected) {
        Script({[user](YControl& shown) {
            auto* window = dynamic_cast<YDirectorySelectionWindow*>(&shown);
            ASSERT_NE(window, nullptr);
            user(*window);
        }});
        YDirectorySelectionWindow window(owner, YString("Import"), YString("Import folder"), folder.Path(), true);
        EXPECT_EQ(window.GetIdentifier().ToUtf8(), "Directory_Import");
        EXPECT_EQ(window.ExecuteModal(), expected);
        return window.GetChosenFolder().ToUtf8();
    };
    EXPECT_EQ(run(
                  [](YDirectorySelectionWindow& window) {
                      EXPECT_EQ(window.GetClientLayoutControl(), &window.GetTree());
                      EXPECT_EQ(window.GetCaption().ToUtf8(), "Import folder");
                      window.GetTree().SelectRelativePath(YString("sub"), false);
                      window.EndModal(1);
                  },
                  1),
              folder.Native("sub"));
    EXPECT_EQ(run([](YDirectorySelectionWindow& window) { window.EndModal(2); }, 2), folder.Native("sub"));
}

namespace
{
// A mono 16-bit WAV file of a few samples.
std::string TinyWav()
{
    const auto le = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out.push_back(char((value >> (8 * i)) & 0xFF));
        return out;
    };
    const uint32_t samples = 8;
    std::string data;
    for (uint32_t i = 0; i < samples; ++i)
        data += le(i * 1000, 2);
    return "RIFF" + le(36 + uint32_t(data.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(44100, 4) +
           le(88200, 4) + le(2, 2) + le(16, 2) + "data" + le(uint32_t(data.size()), 4) + data;
}
} // namespace

// Without title and name the audio window is "Load audio file" under "File_LoadAudio" and
// lists the audio files; a chosen file is read into the buffer, named after its path.
TEST_F(FileWindows, LoadAudioFileReadsTheChosenFile)
{
    folder.WriteFile("audio/tone.wav", TinyWav());
    folder.WriteFile("audio/notes.txt", "text");
    Script({[](YControl& shown) {
        YFileSelectionWindow& window = AsFileWindow(shown);
        EXPECT_EQ(window.GetIdentifier().ToUtf8(), "File_LoadAudio");
        EXPECT_EQ(window.GetCaption().ToUtf8(), "Load audio file");
        EXPECT_EQ(window.GetNameField(), nullptr) << "load mode";
        EXPECT_EQ(window.GetFilterButton(), nullptr) << "one filter";
        EXPECT_EQ(Files(window), (Texts{"tone.wav"}));
        ClickFile(window, "tone.wav");
        window.GetOkButton()->Click(0, 0);
        RunPosted();
    }});
    YSampleBuffer buffer;
    YString chosen;
    EXPECT_TRUE(LoadAudioFileWithDialog(owner, buffer, YString(), YString(), &chosen, folder.Path("audio")));
    EXPECT_EQ(chosen.ToUtf8(), folder.Native("audio/tone.wav"));
    EXPECT_EQ(buffer.GetLength(), 8);
    EXPECT_EQ(buffer.GetChannelCount(), 1);
    EXPECT_EQ(buffer.GetName().ToUtf8(), folder.Native("audio/tone.wav"));
}

// A file the readers refuse: the error names its path, the output path holds it already.
TEST_F(FileWindows, LoadAudioFileReportsARefusedFile)
{
    folder.WriteFile("audio/broken.wav", "RIFF-not-really");
    Script({[](YControl& shown) {
                YFileSelectionWindow& window = AsFileWindow(shown);
                EXPECT_EQ(window.GetIdentifier().ToUtf8(), "File_Samples");
                ClickFile(window, "broken.wav");
                window.GetOkButton()->Click(0, 0);
                RunPosted();
            },
            EscapeBox()});
    YSampleBuffer buffer;
    YString chosen;
    EXPECT_FALSE(
        LoadAudioFileWithDialog(owner, buffer, YString("Sample"), YString("Samples"), &chosen, folder.Path("audio")));
    EXPECT_EQ(chosen.ToUtf8(), folder.Native("audio/broken.wav"));
    EXPECT_EQ(boxes, (Texts{"Error loading file \"" + folder.Native("audio/broken.wav") + "\"."}));

    Script({[](YControl& shown) { AsFileWindow(shown).GetCancelButton()->Click(0, 0); }});
    chosen = YString("kept");
    EXPECT_FALSE(LoadAudioFileWithDialog(owner, buffer, YString(), YString(), &chosen, folder.Path("audio")));
    EXPECT_EQ(chosen.ToUtf8(), "kept") << "nothing chosen";
}

// The desktop's save dialog is the file selection window over the whole computer: a
// typed name gets the filter's extension and the full path comes back; Cancel gives "".
TEST_F(FileWindows, TheSystemSaveDialogAnswersTheFullPath)
{
    YFileTypeGroup png;
    png.AddFilter(YString("PNG files"), YString("png"));
    Script({[this](YControl& shown) {
        YFileSelectionWindow& window = AsFileWindow(shown);
        EXPECT_EQ(window.GetCaption().ToUtf8(), "Save screenshot");
        EXPECT_TRUE(window.GetSelector().RootWasEmpty());
        window.NavigateTo(folder.Path("sub"), false);
        window.GetNameField()->SetText(YString("shot"));
        window.GetOkButton()->Click(0, 0);
        RunPosted();
    }});
    EXPECT_EQ(ShowSystemFileDialog(owner, true, YString("Save screenshot"), &png).ToUtf8(),
              folder.Native("sub/shot.png"));
    Script({[](YControl& shown) { AsFileWindow(shown).GetCancelButton()->Click(0, 0); }});
    EXPECT_TRUE(ShowSystemFileDialog(owner, false, YString("Open"), nullptr).IsEmpty());
}

// The desktop's save dialog takes a typed name's own extension as the user gave it, in any
// case, and adds the filter's only to a name without one.
TEST_F(FileWindows, TheSystemSaveDialogAddsTheExtensionOnlyWhereItIsMissing)
{
    YFileTypeGroup png;
    png.AddFilter(YString("PNG files"), YString("png"));
    const struct
    {
        const char* typed;
        const char* saved;
    } cases[] = {{"take.png", "take.png"}, {"take.PNG", "take.PNG"}, {"take", "take.png"}, {"take.v2", "take.v2"}};
    for (const auto& given : cases)
    {
        Script({[&](YControl& shown) {
            YFileSelectionWindow& window = AsFileWindow(shown);
            window.NavigateTo(folder.Path(), false);
            window.GetNameField()->SetText(YString(given.typed));
            window.GetOkButton()->Click(0, 0);
            RunPosted();
        }});
        EXPECT_EQ(ShowSystemFileDialog(owner, true, YString("Save screenshot"), &png).ToUtf8(),
                  folder.Native(given.saved))
            << given.typed;
    }
}

// The desktop's dialog opens in the user's documents folder (the home folder while there is
// none), showing it in its path field and list; once a choice has ended with Ok it opens
// where that choice was made.
TEST_F(FileWindows, TheSystemDialogOpensInTheDocumentsFolderThenInTheLastFolderUsed)
{
    YFileTypeGroup png;
    png.AddFilter(YString("PNG files"), YString("png"));
    struct Seen
    {
        std::string folder, path;
        Texts files;
    };
    // Opens the dialog, writes down what it shows and answers with the name (Ok) or Cancel.
    const auto open = [&](const char* name, YString& chosen) {
        Seen seen;
        Script({[&](YControl& shown) {
            YFileSelectionWindow& window = AsFileWindow(shown);
            seen = {window.GetChosenFolder().ToUtf8(), window.GetPathField()->GetText().ToUtf8(), Files(window)};
            if (!name)
            {
                window.GetCancelButton()->Click(0, 0);
                return;
            }
            window.GetNameField()->SetText(YString::FromUtf8(name));
            window.GetOkButton()->Click(0, 0);
            RunPosted();
        }});
        chosen = ShowSystemFileDialog(owner, true, YString("Save screenshot"), &png);
        return seen;
    };
    YString chosen;
    home.WriteFile("at-home.png", "picture");
    Seen seen = open(nullptr, chosen);
    EXPECT_EQ(seen.folder, home.Native());
    EXPECT_EQ(seen.path, home.Native());
    EXPECT_EQ(seen.files, (Texts{"at-home.png"}));

    home.WriteFile("Documents/old.png", "picture");
    folder.WriteFile("other.png", "picture");
    seen = open("take", chosen);
    EXPECT_EQ(seen.folder, home.Native("Documents"));
    EXPECT_EQ(seen.path, home.Native("Documents"));
    EXPECT_EQ(seen.files, (Texts{"old.png"}));
    EXPECT_EQ(chosen.ToUtf8(), home.Native("Documents/take.png")) << "a name alone saves there";

    open((folder.Native() + "/elsewhere").c_str(), chosen);
    EXPECT_EQ(chosen.ToUtf8(), folder.Native("elsewhere.png"));
    seen = open("again", chosen);
    EXPECT_EQ(seen.folder, folder.Native());
    EXPECT_EQ(seen.files, (Texts{"other.png"}));
    EXPECT_EQ(chosen.ToUtf8(), folder.Native("again.png"));
}

// A full path typed as the name is taken as folder and name when the window can show its
// folder (below its root); other names with a folder in them are refused as before.
TEST_F(FileWindows, AFullPathTypedAsTheNameOpensItsFolder)
{
    TemporaryFolder outside;
    const auto okWith = [](const std::string& name) {
        return [name](YControl& shown) {
            AsFileWindow(shown).GetNameField()->SetText(YString::FromUtf8(name.c_str()));
            AsFileWindow(shown).GetOkButton()->Click(0, 0);
            RunPosted();
        };
    };
    Script({okWith(outside.Native() + "/x"), EscapeBox(), okWith("sub/x"), EscapeBox(),
            okWith(folder.Native("missing") + "/x"), EscapeBox(), okWith(" " + folder.Native("sub") + "/take ")});
    YFileSelectionWindow window(owner, YString("Save"), true, YString("Save"), &ext, folder.Path(),
                                YFileSelector::DefaultOptions);
    EXPECT_EQ(window.ExecuteModal(), 1);
    EXPECT_EQ(window.GetChosenPath().ToUtf8(), folder.Native("sub/take.ext"));
    EXPECT_EQ(window.GetPathField()->GetText().ToUtf8(), "sub");
    ASSERT_EQ(boxes.size(), 3u);
    for (const std::string& box : boxes)
        EXPECT_NE(box.find("may not hold"), std::string::npos) << box;
}

// The system dialog reaches the whole file system from its "Root", which is no folder: a name
// typed before a folder is chosen is refused, never saved below the host's working folder.
// (Without a home folder to open in, the dialog starts at its Root.)
TEST_F(FileWindows, TheSystemSaveDialogWantsAFolderBeforeAName)
{
    const EnvironmentOverride noHome{"HOME", home.Native("gone")};
    ForgetSpecialFolders();
    YFileTypeGroup png;
    png.AddFilter(YString("PNG files"), YString("png"));
    const auto okWith = [](const char* name) {
        return [name](YControl& shown) {
            AsFileWindow(shown).GetNameField()->SetText(YString(name));
            AsFileWindow(shown).GetOkButton()->Click(0, 0);
            RunPosted();
        };
    };
    Script({okWith("shot"), EscapeBox(), [this](YControl& shown) {
                AsFileWindow(shown).NavigateTo(folder.Path(), false);
                AsFileWindow(shown).GetOkButton()->Click(0, 0);
                RunPosted();
            }});
    EXPECT_EQ(ShowSystemFileDialog(owner, true, YString("Save screenshot"), &png).ToUtf8(), folder.Native("shot.png"));
    EXPECT_EQ(boxes, (Texts{"You have to select a folder."}));
}

// The window as the user sees it goes as PNG into the build tree: the list's rows show
// the files, Ok and Cancel lie side by side below the selector, each painting something.
TEST_F(FileWindows, APaintedFileWindowShowsRowsAndButtons)
{
    YBitmap picture;
    std::vector<YRect> rows;
    std::vector<YRect> buttons;
    YRect selector;
    Script({[&](YControl& shown) {
        YFileSelectionWindow& window = AsFileWindow(shown);
        ASSERT_TRUE(window.TakeScreenshot(picture));
        const YFileList& list = window.GetSelector().GetList();
        for (int32_t i = 0; i < list.GetItemCount(); ++i)
        {
            const YRect row = list.GetItemRect(i);
            rows.push_back(YRect{row.left + list.GetWindowX(), row.top + list.GetWindowY(),
                                 row.right + list.GetWindowX(), row.bottom + list.GetWindowY()});
        }
        for (const YButton* button : {window.GetOkButton(), window.GetCancelButton()})
            buttons.push_back(YRect{button->GetWindowX(), button->GetWindowY(),
                                    button->GetWindowX() + button->GetWidth() - 1,
                                    button->GetWindowY() + button->GetHeight() - 1});
        const YControl& panel = window.GetSelector();
        selector = YRect{panel.GetWindowX(), panel.GetWindowY(), panel.GetWindowX() + panel.GetWidth() - 1,
                         panel.GetWindowY() + panel.GetHeight() - 1};
        Press(VK_ESCAPE);
    }});
    YFileSelectionWindow window(owner, YString("Picture"), true, YString("Save"), &two, folder.Path(),
                                YFileSelector::DefaultOptions);
    EXPECT_EQ(window.ExecuteModal(), 2);
    ASSERT_GT(picture.GetWidth(), 0);
    SaveScreenshot(picture, "YFileSelectionWindowTest.png");

    const auto colours = [&picture](const YRect& rect) {
        std::set<uint32_t> seen;
        for (int32_t y = std::max(rect.top, 0); y <= std::min(rect.bottom, picture.GetHeight() - 1); ++y)
            for (int32_t x = std::max(rect.left, 0); x <= std::min(rect.right, picture.GetWidth() - 1); ++x)
                seen.insert(picture.GetPixel(x, y).value);
        return seen.size();
    };
    EXPECT_GE(picture.GetWidth(), 600) << "the least client width";
    ASSERT_EQ(rows.size(), 2u) << "a.ext and b.ext";
    EXPECT_TRUE(rows[0].right < rows[1].left || rows[0].bottom < rows[1].top) << "rows apart, in list order";
    for (const YRect& row : rows)
    {
        EXPECT_GE(row.top, selector.top);
        EXPECT_LE(row.bottom, selector.bottom);
        EXPECT_GT(colours(row), 1u) << "the row shows its file";
    }
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_LT(buttons[0].right, buttons[1].left) << "Ok left of Cancel";
    EXPECT_EQ(buttons[0].top, buttons[1].top);
    for (const YRect& button : buttons)
    {
        EXPECT_GT(button.top, selector.bottom) << "below the selector";
        EXPECT_LT(button.bottom, picture.GetHeight());
        EXPECT_GE(button.GetHeight(), 24);
        EXPECT_GT(colours(button), 1u) << "the button paints its face and caption";
    }
}

namespace
{
std::string scriptedPath;
std::string askedTitle;
bool TypePath(const YString& prompt, YString& name, YString& /*info*/)
{
    askedTitle = prompt.ToUtf8();
    if (scriptedPath.empty())
        return false;
    name = YString::FromUtf8(scriptedPath.c_str());
    return true;
}
} // namespace

// Without a window system the edit script picks the path, of any length; load mode takes
// only an existing file, and no answer is a cancel.
TEST(FileDialogsWithoutWindows, TheScriptPicksThePath)
{
    TemporaryFolder folder;
    folder.WriteFile("take.wav", TinyWav());
    SetEditDialogScript(&TypePath);
    const std::string longPath = folder.Native(std::string(200, 'd') + "/" + std::string(200, 'f') + ".png");
    const struct
    {
        bool save;
        std::string typed;
        std::string expected;
    } cases[] = {
        {true, longPath, longPath},
        {false, folder.Native("take.wav"), folder.Native("take.wav")},
        {false, folder.Native("missing.wav"), ""},
        {true, "", ""},
    };
    for (const auto& given : cases)
    {
        scriptedPath = given.typed;
        EXPECT_EQ(ShowSystemFileDialog(nullptr, given.save, YString("Pick"), nullptr).ToUtf8(), given.expected);
        EXPECT_EQ(askedTitle, "Pick");
    }
    YSampleBuffer buffer;
    scriptedPath = folder.Native("take.wav");
    EXPECT_TRUE(LoadAudioFileWithDialog(nullptr, buffer, YString(), YString(), nullptr, YString()));
    EXPECT_EQ(askedTitle, "Load audio file");
    EXPECT_EQ(buffer.GetLength(), 8);
    SetEditDialogScript(nullptr);
}
