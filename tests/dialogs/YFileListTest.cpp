/*
 * Runs a file list against real temporary folders, mostly inside the fixture's file window. A test
 * writes files, points the list at the folder with SetDirectory(), runs a command such as
 * RenameSelected() and then compares Captions(), what the rows show, with Names(), what is on
 * disk. Dialog answers go into typed and pressed before the command that opens the dialog, and
 * what was asked is read back from prompts and shown. The last test has no window and scripts its
 * answers through a MessageRecorder.
 */
#include "dialogs/YFileList.h"

#include "controls/YFileListItem.h"
#include "core/YHashedString.h"
#include "core/YStringArray.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "data/YFileTypeGroup.h"
#include "gui/YControlFactory.h"
#include "platform/YWindowMessages.h"

#include "dialogs/FileWindowFixture.h"
#include "support/FileTestSupport.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;

// A file list in the file window over a temporary folder.
struct FileListWindow : FileWindowFixture
{
    // The number of extensions in a group decides how names are handled: with the single one in
    // wav the rows drop ".wav", with the two in audio they show full file names.
    FileListWindow()
    {
        wav.AddFilter(YString("Wave files"), YString("wav"));
        audio.AddFilter(YString("Wave files"), YString("wav"));
        audio.AddFilter(YString("AIFF files"), YString("aiff"));
    }
    // Call this before Captions() or SelectCaption(), which both work on the list made here. A
    // second call would turn them to the newer list.
    YFileList& Make(bool listDirectories = false, bool showIcons = false)
    {
        list = &Add<YFileList>(YRect{10, 10, 289, 189}, "Files", listDirectories, showIcons);
        return *list;
    }
    // Texts come in row order, so comparing them checks the sorting as well as the content.
    Texts Captions() const
    {
        Texts texts;
        for (int32_t i = 0; i < list->GetItemCount(); ++i)
            texts.push_back(list->GetFileItem(i)->GetShownName().ToUtf8());
        return texts;
    }
    // Reads the folder itself, not the list, so it also sees files the filter leaves out.
    // Subfolders appear by name, but their content does not.
    Texts Names() const
    {
        Texts texts;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Native()))
            texts.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order. This sort goes by byte, so "Strings" stands
        // before "notes.txt" here, while the list shows them the other way round.
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    // Turns a caption into its row number: in {"Kick.wav", "Pad.aiff"}, "Pad.aiff" gives 1. With
    // equal captions the first row wins.
    void SelectCaption(const std::string& caption)
    {
        const Texts captions = Captions();
        const auto found = std::find(captions.begin(), captions.end(), caption);
        // A failed assertion leaves only this helper. The calling test is marked as failed but
        // runs on with its earlier selection.
        ASSERT_NE(found, captions.end()) << caption;
        list->SetSelection(int32_t(found - captions.begin()), false);
    }

    TemporaryFolder folder;
    YFileTypeGroup wav;
    YFileTypeGroup audio;
    // Null until Make() has run; the helpers above use it unchecked.
    YFileList* list = nullptr;
};
} // namespace

TEST_F(FileListWindow, ASingleExtensionIsHiddenAndKeptOnRename)
{
    folder.WriteFile("Kick.wav", "k");
    YFileList& files = Make();
    files.SetDirectory(folder.Path(), &wav);
    EXPECT_EQ(Captions(), (Texts{"Kick"}));
    // Nothing has been selected by hand: filling the list selects its first row, and the renames
    // below rely on that.
    EXPECT_EQ(files.GetSelectedPath().ToUtf8(), folder.Native("Kick.wav"));

    // The second rename starts from the result of the first, so the order counts. " Snare " is
    // trimmed and gets ".wav"; "Snare.wav" gets it again and becomes "Snare.wav.wav", whose
    // caption loses just the last extension.
    const struct
    {
        const char* typed;
        const char* caption;
        const char* file;
    } renames[] = {{" Snare ", "Snare", "Snare.wav"}, {"Snare.wav", "Snare.wav", "Snare.wav.wav"}};
    for (const auto& rename : renames)
    {
        typed = {rename.typed};
        files.RenameSelected();
        EXPECT_EQ(Captions(), (Texts{rename.caption})) << rename.typed;
        EXPECT_EQ(Names(), (Texts{rename.file})) << rename.typed;
        EXPECT_EQ(files.GetFileItem(0)->GetFileName().ToUtf8(), rename.file);
    }
    // The prompt quotes the caption, not the file name, and the second one already shows the new
    // name.
    EXPECT_EQ(prompts, (Texts{"Rename file \"Kick\" to", "Rename file \"Snare\" to"}));
    EXPECT_TRUE(shown.empty());
}

// Two extensions in all: names are shown and renamed as they are.
TEST_F(FileListWindow, TwoExtensionsKeepNamesAsTyped)
{
    folder.WriteFile("Kick.wav", "k");
    folder.WriteFile("Pad.aiff", "p");
    folder.WriteFile("notes.txt", "n");
    YFileList& files = Make();
    // notes.txt matches neither filter, so it is missing from the captions but still counted by
    // Names().
    files.SetDirectory(folder.Path(), &audio);
    EXPECT_EQ(Captions(), (Texts{"Kick.wav", "Pad.aiff"}));
    SelectCaption("Pad.aiff");
    typed = {"Strings"};
    files.RenameSelected();
    EXPECT_EQ(Names(), (Texts{"Kick.wav", "Strings", "notes.txt"}));
    // A null group filters nothing. "Strings" lost its extension in the rename and matches no
    // filter of audio, so this listing is needed to see its row.
    files.SetDirectory(folder.Path(), nullptr);
    EXPECT_EQ(Captions(), (Texts{"Kick.wav", "notes.txt", "Strings"}));
}

// Natural order (digits by value, letters without regard to case); equal captions keep
// the listing's order; folders after the files, and a folder row has no path.
TEST_F(FileListWindow, FilesComeFirstInNaturalOrder)
{
    // As plain text "Take 10" would come before "Take 2", since '1' sorts below '2'. "b" and "B"
    // tie without regard to case, and being two files they need a case-sensitive file system.
    for (const char* name : {"Take 10", "Take 2", "b", "B", "alpha"})
        folder.WriteFile(name, "x");
    folder.MakeFolder("Bass");
    folder.MakeFolder("Arp");
    YFileList& files = Make(true, true);
    files.SetDirectory(folder.Path(), nullptr);
    const Texts captions = Captions();
    // Five files and two folders. The row numbers used below are valid only with this count, hence
    // the assertion.
    ASSERT_EQ(captions.size(), 7u);
    EXPECT_EQ(captions[0], "alpha");
    EXPECT_EQ(Texts(captions.begin() + 3, captions.end()), (Texts{"Take 2", "Take 10", "Arp", "Bass"}));
    // Which of "b" and "B" the file system lists first is not fixed, so the expected order is
    // taken from a listing of the same folder.
    YStringArray listed;
    YFile::GetFileList(false, true, folder.Path(), folder.Path(), false, listed, nullptr, nullptr);
    Texts listedCases;
    for (const YString& name : listed)
        if (name == "b" || name == "B")
            listedCases.push_back(name.ToUtf8());
    EXPECT_EQ((Texts{captions[1], captions[2]}), listedCases) << "b and B keep the listing's order";
    EXPECT_TRUE(files.GetFileItem(5)->IsDirectory());
    EXPECT_GE(files.GetItemHeight(), YFileList::IconRowHeight);

    // Rows 0 to 4 are the files, so row 5 is the folder "Arp".
    files.SetSelection(5, false);
    EXPECT_TRUE(files.GetSelectedPath().IsEmpty());
    // An answer is ready, so a rename that did open its dialog would go ahead and show up in
    // prompts.
    typed = {"Renamed"};
    files.RenameSelected();
    files.DeleteSelected();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(folder.Has("Arp"));
}

// The hidden file has the extension the filter wants, so only its leading dot can keep it out.
TEST_F(FileListWindow, HiddenDotFilesAreNotListed)
{
    folder.WriteFile(".hidden.wav", "h");
    folder.WriteFile("Shown.wav", "s");
    YFileList& files = Make();
    files.SetDirectory(folder.Path(), &wav);
    EXPECT_EQ(Captions(), (Texts{"Shown"}));
}

// A folder that cannot be read gives an empty list: one without read permission (the
// superuser reads it anyway), a link that leads to itself, a missing one.
TEST_F(FileListWindow, AnUnreadableFolderListsNothing)
{
    folder.WriteFile("Locked/Kick.wav", "k");
    // Following this link leads back to itself, so resolving it ends in an error.
    std::filesystem::create_directory_symlink(folder.Native("Loop"), folder.Native("Loop"));
    YFileList& files = Make();
    files.SetDirectory(folder.Path("Locked"), &wav);
    // The list holds a row first, so the empty result later shows that old rows are removed when
    // reading fails.
    ASSERT_EQ(Captions(), (Texts{"Kick"}));
    if (::geteuid() != 0)
    {
        std::filesystem::permissions(folder.Native("Locked"), std::filesystem::perms::none);
        files.SetDirectory(folder.Path("Locked"), &wav);
        EXPECT_EQ(files.GetItemCount(), 0);
        EXPECT_TRUE(files.GetSelectedPath().IsEmpty());
        // Deleting a folder's entries needs rights on that folder, so they are restored before the
        // temporary folder is cleared.
        std::filesystem::permissions(folder.Native("Locked"), std::filesystem::perms::owner_all);
    }
    for (const char* unreadable : {"Loop", "Missing"})
    {
        files.SetDirectory(folder.Path(unreadable), &wav);
        EXPECT_EQ(files.GetItemCount(), 0) << unreadable;
        EXPECT_TRUE(files.GetSelectedPath().IsEmpty());
    }
}

// The Delete key asks first in a question box above the file window ("No" keeps the file),
// then deletes it; the caption goes into the question's mark-up escaped.
TEST_F(FileListWindow, TheDeleteKeyAsksThenDeletes)
{
    folder.WriteFile("A<b>.wav", "a");
    folder.WriteFile("Kick.wav", "k");
    YFileList& files = Make();
    files.SetDirectory(folder.Path(), &wav);
    SelectCaption("A<b>");
    // The key press goes to the focused control, so the list must have the focus first.
    files.SetFocus();
    pressed = {No};
    Press(VK_DELETE);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Are you sure you want to delete the file?<p><p singleline=1><cred>A&lt;b&gt;</cred>");
    EXPECT_EQ(shown[0].caption, "Question");
    EXPECT_EQ(shown[0].defaultButton, No) << "\"No\" is the default";
    EXPECT_TRUE(shown[0].ownedByFileWindow);
    EXPECT_EQ(Names(), (Texts{"A<b>.wav", "Kick.wav"}));

    pressed = {Yes};
    // "No" left the row selected, so the same file is asked about again without a new selection.
    EXPECT_TRUE(files.OnDeleteKey());
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(Names(), (Texts{"Kick.wav"}));
    EXPECT_EQ(Captions(), (Texts{"Kick"}));
}

// The folder is empty, so there is no row to select, and both commands must return before they
// open a dialog.
TEST_F(FileListWindow, DeleteWithNothingSelectedAsksNothing)
{
    YFileList& files = Make();
    files.SetDirectory(folder.Path(), &wav);
    files.DeleteSelected();
    files.RenameSelected();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(prompts.empty());
}

// Refused renames show an error and leave the list and the files as they were: an
// existing name, names with separators or "..", a cancelled dialog.
TEST_F(FileListWindow, RefusedRenamesChangeNothing)
{
    folder.WriteFile("Kick.wav", "k");
    folder.WriteFile("Snare.wav", "s");
    YFileList& files = Make();
    files.SetDirectory(folder.Path(), &wav);
    // "Snare" becomes "Snare.wav", which exists, so the rename itself fails. The other names are
    // refused as names; the two blanks have nothing left after trimming.
    const struct
    {
        const char* typed;
        const char* message;
    } cases[] = {{"Snare", "Could not rename file"}, {"../Kick", "is not a valid file name"},
                 {"sub/Kick", "is not a valid file name"}, {"  ", "is not a valid file name"},
                 {"..", "is not a valid file name"}};
    for (const auto& refused : cases)
    {
        // Cleared on each pass so that the count of one below means this case's error alone.
        shown.clear();
        SelectCaption("Kick");
        typed = {refused.typed};
        files.RenameSelected();
        ASSERT_EQ(shown.size(), 1u) << refused.typed;
        EXPECT_NE(shown[0].text.find(refused.message), std::string::npos) << shown[0].text;
        EXPECT_EQ(shown[0].caption, "Error");
        EXPECT_TRUE(shown[0].ownedByFileWindow);
        EXPECT_EQ(Captions(), (Texts{"Kick", "Snare"}));
        EXPECT_EQ(Names(), (Texts{"Kick.wav", "Snare.wav"}));
    }
    shown.clear();
    prompts.clear();
    // The loop used up its last typed answer and no new one is set, so this dialog counts as
    // cancelled: one prompt, no error.
    files.RenameSelected();
    EXPECT_EQ(prompts.size(), 1u) << "cancelled";
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Names(), (Texts{"Kick.wav", "Snare.wav"}));
}

// The buttons run the commands: "Delete" asks about the selected file.
TEST_F(FileListWindow, CreateButtonsAddsRenameAndDelete)
{
    folder.WriteFile("Kick.wav", "k");
    YFileList& files = Make();
    files.SetDirectory(folder.Path(), &wav);
    files.CreateButtons(nullptr, true);
    Texts captions;
    YButton* remove = nullptr;
    for (YControl* child : files.GetChildren())
        if (auto* button = dynamic_cast<YButton*>(child))
        {
            // Joining identifier and caption lets one comparison check both, along with the order
            // of the buttons.
            captions.push_back(button->GetIdentifier().ToUtf8() + "=" + button->GetContentRef()->GetText().ToUtf8());
            EXPECT_EQ(button->GetControlType(), YButton::ControlTypeNoBackground);
            if (button->GetIdentifier() == "delete")
                remove = button;
        }
    EXPECT_EQ(captions, (Texts{"rename=Rename", "delete=Delete"}));
    ASSERT_NE(remove, nullptr);
    // The answer must be in place before RunPosted() handles what the click has posted, because
    // the question opens there.
    pressed = {No};
    remove->Click(0, 0);
    RunPosted();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(folder.Has("Kick.wav"));
}

// The description element "filelistbox" makes a file list with icons that reads the list
// box's properties.
TEST_F(FileListWindow, TheFileListBoxElementMakesAListWithIcons)
{
    YDataNode element(YString("filelistbox"));
    element.SetAttribute(YHashedString("multiselect"), YVariant(YString("1")));
    YElementCreator* creator = YControlFactory::Get().FindCreator(element.GetName());
    ASSERT_NE(creator, nullptr);
    // The count before creation is also the index of the new control, as it is appended after the
    // existing children.
    const int32_t before = owner->GetChildCount();
    creator->Create(*owner, element, false);
    ASSERT_EQ(owner->GetChildCount(), before + 1);
    auto* made = dynamic_cast<YFileList*>(owner->GetChild(before));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->HasListBoxFlag(YListBox::ComputeColumnCountFlag));
    EXPECT_TRUE(made->IsMultiSelect());
    EXPECT_EQ(made->GetItemHeight(), YFileList::IconRowHeight);
    folder.WriteFile("Kick.wav", "k");
    made->SetDirectory(folder.Path(), &wav);
    int32_t state = 0;
    EXPECT_TRUE(made->GetFileItem(0)->GetContent(made, state).Get()->contentFlags & YItemContent::HasImage)
        << "a wave file has the audio icon";
}

// Each row shows its own path's icon: files by their kind (looked up once per extension),
// folders as folders.
TEST_F(FileListWindow, RowsShowTheIconsOfTheirPaths)
{
    // The names cover an extension in both cases, two other kinds and a file without any
    // extension; with the folder that makes six rows.
    for (const char* name : {"Kick.wav", "SNARE.WAV", "Cover.png", "notes.txt", "raw"})
        folder.WriteFile(name, "x");
    folder.MakeFolder("Bass");
    YFileList& files = Make(true, true);
    files.SetDirectory(folder.Path(), nullptr);
    ASSERT_EQ(files.GetItemCount(), 6);
    for (int32_t i = 0; i < files.GetItemCount(); ++i)
    {
        YFileListItem& item = *files.GetFileItem(i);
        int32_t state = 0;
        const YItemContentRef content = item.GetContent(&files, state);
        const YBitmap* expected = YFile::GetIcon(folder.Path(item.GetFileName().ToUtf8()));
        ASSERT_NE(expected, nullptr);
        // Bitmaps are compared by address, so the row must hold the very object that GetIcon()
        // returns for its path.
        EXPECT_EQ(content.Get()->imageBitmap, expected) << item.GetFileName().ToUtf8();
    }
    // If every path had the same icon the loop above would still pass; these two checks rule that
    // out.
    EXPECT_NE(YFile::GetIcon(folder.Path("Kick.wav")), YFile::GetIcon(folder.Path("Bass")));
    EXPECT_NE(YFile::GetIcon(folder.Path("Kick.wav")), YFile::GetIcon(folder.Path("raw")));
}

// Without a window system the delete question goes to the user through the message hook
// with the same text and answers: "No" (the default) keeps the file, "Yes" deletes it.
TEST(FileListWithoutWindows, TheDeleteQuestionGoesToTheMessageHook)
{
    MessageRecorder messages;
    TemporaryFolder folder;
    folder.WriteFile("Kick.wav", "k");
    YFileTypeGroup wav;
    wav.AddFilter(YString("Wave files"), YString("wav"));
    YFileList files(nullptr, YString("Files"), false, false);
    files.SetDirectory(folder.Path(), &wav);
    files.SetSelection(0, false);
    // No answer is scripted yet, so the question takes its default, index 1, and the file stays.
    files.DeleteSelected();
    EXPECT_TRUE(folder.Has("Kick.wav"));
    // Answers are given by index, and 0 is "Yes", as the recorded answers below confirm.
    messages.ScriptAnswers({0});
    files.DeleteSelected();
    EXPECT_FALSE(folder.Has("Kick.wav"));
    const std::vector<YUserMessage> shown = messages.GetMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text.ToUtf8(), "Are you sure you want to delete the file?<p><p singleline=1><cred>Kick</cred>");
    EXPECT_EQ(shown[0].caption.ToUtf8(), "Question");
    ASSERT_EQ(shown[0].answerCount, 2);
    EXPECT_EQ(shown[0].answers[0].ToUtf8(), "Yes");
    EXPECT_EQ(shown[0].answers[1].ToUtf8(), "No");
    EXPECT_EQ(shown[0].defaultAnswer, 1);
}
