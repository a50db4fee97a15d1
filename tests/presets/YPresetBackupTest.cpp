/*
 * Runs backups and restores on real files below a temporary folder. MakeBackup writes a library
 * with freely chosen entry paths and bytes, and Snapshot records the files before and after a
 * restore, so a refused restore can be shown to have changed none of them. The restore checks the
 * entries first and writes afterwards; files already there are copied aside and merged. Tests that
 * lower YDataNode::MaxDataSize put it back themselves, because the limit is shared by the whole
 * process.
 */
#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YFileStream.h"
#include "data/YLargeResourceLibrary.h"
#include "data/YMemoryStream.h"
#include "data/YResourceSourceProvider.h"
#include "presets/YPresetBackup.h"
#include "support/FileTestSupport.h"
#include "support/NonRegularFiles.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace
{
// Whole, with any U+0000 in it.
YString Text(const std::string& text) { return YString::FromUtf8(text.data(), int32_t(text.size())); }

// Hands out the bytes given for each stored "path", whatever the path says.
class BytesByPath : public YResourceSourceProvider
{
public:
    explicit BytesByPath(std::map<std::string, std::string> files) : files(std::move(files)) {}
    std::unique_ptr<YStream> OpenSource(const YString&, YDataNode& node) override
    {
        auto stream = std::make_unique<YMemoryStream>();
        // at() throws for a path that is not in the map, so an index and a map that disagree end
        // the write instead of storing an empty entry.
        const std::string& bytes = files.at(node.GetAttributeText(YHashedString::Constant("path"), YString()).ToUtf8());
        stream->Write(bytes.data(), int64_t(bytes.size()));
        // Writing leaves the position at the end; without the rewind a reader would find no bytes.
        stream->Seek(0, YStream::FromStart);
        return stream;
    }

private:
    std::map<std::string, std::string> files;
};

// Every file below a folder with its contents.
std::map<std::string, std::string> Snapshot(const TemporaryFolder& folder, const std::string& below)
{
    std::map<std::string, std::string> files;
    // The directory iterator throws on a missing folder, so a missing one is reported as holding
    // no files.
    if (!std::filesystem::exists(folder.Native(below)))
        return files;
    // Only regular files are taken: reading a pipe could block. The iterator does not descend into
    // linked folders, and folders without files leave no trace in the result.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Native(below)))
        if (entry.is_regular_file())
        {
            // Keys start at the temporary root and not at the folder asked for, for example
            // "data/b.presets", so they can be passed straight to ReadFile.
            const std::string relative = entry.path().string().substr(folder.Native().size() + 1);
            files[relative] = folder.ReadFile(relative);
        }
    return files;
}

// GoogleTest builds a new instance for each test, so each one starts with its own TemporaryFolder.
struct PresetBackup : ::testing::Test
{
    TemporaryFolder folder;
    // Only names the folder. Tests create it when they need it there beforehand; others leave that
    // to the restore.
    YString Data() const { return folder.Path("data"); }

    // A backup whose entries name the given paths, in order.
    YString MakeBackup(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        // Root and element names are the ones Backup itself writes, so a restore meets an ordinary
        // index and judges just the paths and bytes.
        YDataNode index(Text("PresetBackup"));
        std::map<std::string, std::string> files;
        for (const auto& [path, bytes] : entries)
        {
            index.AddSubItem(Text("file"))->SetAttribute(YHashedString::Constant("path"), YVariant(Text(path)));
            // A path given twice would keep only the last bytes for both of its entries.
            files[path] = bytes;
        }
        // The file name is the same on every call, so a backup has to be restored before the next
        // one is made in the same test.
        const YString backup = folder.Path("crafted.presetbackup");
        YFileStream output(backup, YFileStream::WriteNew);
        BytesByPath source(files);
        YLargeResourceLibrary::Write(Data(), index, output, source,
                                     YLargeResourceLibrary::CompressResources | YLargeResourceLibrary::WithoutTasks);
        output.Close();
        return backup;
    }
};

TEST(PresetBackupPaths, LegacyNamesAreRewrittenAfterTheFirstCharacter)
{
    // The search ignores case and everything from the match on is replaced, not just the match.
    // "X\Y\YPresets.XML" matches at position 5 and becomes "X\Y\Y" plus ".presets";
    // "Apresets.xml.old" loses its ".old" as well. A match at position 0 is left alone.
    const std::pair<const char*, const char*> cases[] = {{"X\\Y\\Ypresets.xml", "X\\Y\\Y.presets"},
                                                         {"X\\Y\\YPresets.XML", "X\\Y\\Y.presets"},
                                                         {"presets.xml", "presets.xml"},
                                                         {"A\\B.presets", "A\\B.presets"},
                                                         {"Apresets.xml.old", "A.presets"}};
    for (const auto& [stored, current] : cases)
        EXPECT_EQ(YPresetBackup::GetCurrentPresetPath(Text(stored)).ToUtf8(), current) << stored;
}

TEST_F(PresetBackup, BackupAndRestoreCarryEveryPresetFile)
{
    folder.WriteFile("data/Product A/yenvelope.presets", "<yenvelopepresets><preset name=\"a\"/></yenvelopepresets>");
    folder.WriteFile("data/b.presets", "<bpresets/>");
    folder.WriteFile("data/notes.txt", "not a preset file");
    const YPresetBackup::BackupResult backup = YPresetBackup::Backup(Data(), folder.Path("all.presetbackup"));
    // Paths are listed relative to the data folder and with backslashes, whatever separator the
    // system uses.
    EXPECT_EQ(backup.GetReport().ToUtf8(),
              "Backup has been successful, processed 2 preset files:\n\nb.presets, Product A\\yenvelope.presets");

    // Opens the backup as a plain library to check the stored index. Its last entry is the last
    // one in the report, so both keep the same order.
    YLargeResourceLibrary library;
    library.Open(folder.Path("all.presetbackup"));
    EXPECT_EQ(library.GetName().ToUtf8(), "PresetBackup");
    EXPECT_EQ(library.GetLastSubItem()->GetName().ToUtf8(), "file");
    EXPECT_EQ(AttributeOf(*library.GetLastSubItem(), "path"), "Product A\\yenvelope.presets");

    const auto before = Snapshot(folder, "data");
    // With the folder gone, whatever is found afterwards came out of the backup, and there is no
    // existing file to merge with.
    std::filesystem::remove_all(folder.Native("data"));
    const YPresetBackup::RestoreResult restored = YPresetBackup::Restore(Data(), folder.Path("all.presetbackup"));
    EXPECT_EQ(restored.GetReport().ToUtf8(),
              "Restore has been successful, processed 2 preset files:\n\nb.presets, Product A\\yenvelope.presets");
    auto after = Snapshot(folder, "data");
    // erase returns 0 when the key was not there, which shows that the text file was not carried
    // along.
    EXPECT_EQ(after.erase("data/notes.txt"), 0u);
    auto expected = before;
    expected.erase("data/notes.txt");
    EXPECT_EQ(after, expected);
}

TEST_F(PresetBackup, EmptyDataFolderGivesAnEmptyBackup)
{
    folder.MakeFolder("data");
    // Having nothing to back up is no error: a file is still written, and restoring it succeeds
    // with a count of 0.
    EXPECT_EQ(YPresetBackup::Backup(Data(), folder.Path("none.presetbackup")).GetReport().ToUtf8(),
              "Backup has been successful, processed 0 preset files:\n\n");
    const YPresetBackup::RestoreResult restored = YPresetBackup::Restore(Data(), folder.Path("none.presetbackup"));
    EXPECT_EQ(restored.Count, 0);
    EXPECT_EQ(Snapshot(folder, "data").size(), 0u);
}

TEST_F(PresetBackup, ABackupRefusesAFileItsRestoreWouldRefuse)
{
    // The limit is static, so a lowered value would reach later tests. The checks up to the point
    // where it is put back are EXPECTs, since a failing ASSERT would leave the test early.
    const int64_t savedLimit = YDataNode::MaxDataSize;
    folder.WriteFile("data/small.presets", "<spresets/>");
    folder.WriteFile("data/Product/big.presets", std::string(200, 'x'));
    YDataNode::MaxDataSize = 100;
    std::string message;
    try
    {
        YPresetBackup::Backup(Data(), folder.Path("too-big.presetbackup"));
    }
    catch (const YException& failure)
    {
        message = failure.GetMessage().ToUtf8();
    }
    YDataNode::MaxDataSize = savedLimit;
    // The message names the file with a forward slash, unlike the reports, and gives both the size
    // found and the limit.
    EXPECT_NE(message.find("\"Product/big.presets\" holds 200 bytes, more than the 100 a restore takes back"),
              std::string::npos)
        << message;
    // One file over the limit refuses the whole backup, although small.presets would have fitted,
    // and no partial file is left.
    EXPECT_FALSE(std::filesystem::exists(folder.Native("too-big.presetbackup")));
    // At the bound the backup is made and its restore takes the file back.
    YDataNode::MaxDataSize = 200;
    EXPECT_NO_THROW(YPresetBackup::Backup(Data(), folder.Path("at-bound.presetbackup")));
    std::filesystem::remove_all(folder.Native("data"));
    // 200 bytes against a limit of 200 are accepted, so the bound is inclusive. The bytes are not
    // XML and still come back unchanged, because nothing is there to merge them with.
    EXPECT_NO_THROW(YPresetBackup::Restore(Data(), folder.Path("at-bound.presetbackup")));
    YDataNode::MaxDataSize = savedLimit;
    EXPECT_EQ(folder.ReadFile("data/Product/big.presets"), std::string(200, 'x'));
}

TEST_F(PresetBackup, HostileOrOversizedEntriesMakeTheRestoreWriteNothing)
{
    const int64_t savedLimit = YDataNode::MaxDataSize;
    const std::string big(200, 'x');
    // The paths are absolute, climb out with "..", contain an empty part or a drive, or have
    // another ending. "evilpresets.xml.desktop" is refused even though GetCurrentPresetPath would
    // cut it down to "evil.presets". The last row has a good path and fails for its size.
    const std::pair<std::string, std::string> hostile[] = {
        {"/tmp/evil.presets", "x"},          {"..\\sibling\\evil.presets", "x"}, {"a\\..\\..\\evil.presets", "x"},
        {"a\\\\evil.presets", "x"},          {"C:\\evil.presets", "x"},          {"autostart\\evil.desktop", "x"},
        {"evilpresets.xml.desktop", "x"},    {"", "x"},                          {"big.presets", big}};
    folder.WriteFile("sibling/keep.txt", "untouched");
    folder.WriteFile("data/existing.presets", "<epresets/>");
    for (const auto& entry : hostile)
    {
        // A valid entry before the hostile one is not written either.
        const YString backup = MakeBackup({{"good.presets", "<gpresets/>"}, entry});
        // Taken from the temporary root after the backup was made, so the backup file is in both
        // snapshots and a write into "sibling" would show up as well.
        const auto before = Snapshot(folder, "");
        // Of all the entries only the 200 bytes of "big.presets" exceed this limit.
        YDataNode::MaxDataSize = 100;
        EXPECT_THROW(YPresetBackup::Restore(Data(), backup), YException) << entry.first;
        YDataNode::MaxDataSize = savedLimit;
        EXPECT_EQ(Snapshot(folder, ""), before) << entry.first;
    }
    EXPECT_EQ(folder.ReadFile("sibling/keep.txt"), "untouched");
}

// A U+0000 in a path would reach the system as the end of the name: "evil.desktop" U+0000
// ".presets" passes as a preset folder file and writes "evil.desktop", or merges into any
// XML file there. Such entries, and others whose files could not all be written (one
// entry's file the folder of another, a folder or a file in the way), fail the check
// made before anything is written.
TEST_F(PresetBackup, EntriesThatCannotAllBeWrittenAsNamedMakeTheRestoreWriteNothing)
{
    using namespace std::string_literals;
    // Sets up what the cases run into: an XML file that a cut name would reach, a file standing
    // where a folder is needed, a folder standing where a file is needed, and a folder in the
    // place of a safety copy.
    folder.WriteFile("data/settings.xml", "<settings><preset name=\"kept\"/></settings>");
    folder.WriteFile("data/file.presets", "<fpresets/>");
    folder.WriteFile("data/merged.presets", "<mpresets/>");
    folder.MakeFolder("data/folder.presets");
    folder.MakeFolder("data/PRESETBACKUP/merged.presets");
    const std::string bytes = "<ppresets><preset name=\"p\"/></ppresets>";
    // The s suffix keeps the whole literal; a string made from a plain char pointer would end at
    // the U+0000 and the case would test another path. The pair "a.presets" and
    // "a.presets\b.presets" appears in both orders, because the conflict must be found whichever
    // entry comes first.
    const std::vector<std::vector<std::string>> cases = {
        {"good.presets", "applications\\evil.desktop\0.presets"s},
        {"good.presets", "settings.xml\0.presets"s},
        {"good.presets", "a\x01" ".presets"},
        {"a.presets", "a.presets\\b.presets"},
        {"a.presets\\b.presets", "a.presets"},
        {"x\\a.presets", "x\\a.presets\\b\\c.presets"},
        {"good.presets", "folder.presets"},
        {"good.presets", "file.presets\\inner.presets"},
        {"good.presets", "merged.presets"}, // its safety copy would have to replace a folder
    };
    for (const auto& paths : cases)
    {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const std::string& path : paths)
            entries.emplace_back(path, bytes);
        const YString backup = MakeBackup(entries);
        const auto before = Snapshot(folder, "");
        try
        {
            YPresetBackup::Restore(Data(), backup);
            ADD_FAILURE() << "restored " << Text(paths.back()).ToUtf8();
        }
        catch (const YException& e)
        {
            const std::string message = e.GetMessage().ToUtf8();
            // rfind with position 0 finds a match only at the very start, so this tests how the
            // message begins.
            EXPECT_EQ(message.rfind("The backup cannot be restored: the entry \"", 0), 0u) << message;
            // The message quotes the path, and a raw U+0000 in it would cut the text short
            // wherever it is handled as a C string.
            EXPECT_EQ(message.find('\0'), std::string::npos) << message;
        }
        EXPECT_EQ(Snapshot(folder, ""), before) << Text(paths.back()).ToUtf8();
        // Snapshot does not show empty folders, so one created for the entry before the refusal
        // would only be noticed here.
        EXPECT_FALSE(folder.Has("data/applications")) << Text(paths.back()).ToUtf8();
    }
}

// Symbolic links in the data folder (a folder's, a file's, the safety folder's) never
// take a restore out of it, and a planted pipe or device is not read or replaced: the
// restore writes nothing and says why. A link that stays inside is followed.
TEST_F(PresetBackup, LinksOutOfTheDataFolderAndNonRegularFilesMakeTheRestoreWriteNothing)
{
    const std::string bytes = "<ppresets><preset name=\"p\"/></ppresets>";
    const std::string victim = "<vpresets><preset name=\"mine\"/></vpresets>";
    // A relative target is resolved from the folder holding the link, so "../outside" in data
    // leads to the sibling folder. The ASSERT leaves only this lambda; the test itself runs on.
    const auto link = [&](const char* target, const char* name) {
        folder.MakeFolder(std::filesystem::path("data/" + std::string(name)).parent_path().string());
        ASSERT_EQ(::symlink(target, folder.Native(std::string("data/") + name).c_str()), 0) << name;
    };
    folder.WriteFile("outside/victim.presets", victim);
    folder.WriteFile("data/merged.presets", "<mpresets/>");
    folder.WriteFile("data/Real/kept.presets", "<kpresets/>");
    link("../outside", "Sub");
    // The target is absolute because "../outside" seen from data/Deep would mean data/outside.
    link(folder.Native("outside").c_str(), "Deep/Inner");
    link("../outside/victim.presets", "linked.presets");
    // The target does not exist. Writing through the link would create it, so checking existing
    // files alone would not find this way out.
    link("../outside/new.presets", "dangling.presets");
    link("Real", "Alias");
    MakeSpecialFile(folder.Native("data/pipe.presets"), SpecialKind::NamedPipe);
    MakeSpecialFile(folder.Native("data/zero.presets"), SpecialKind::Device);
    // In "Deep\Inner\x\y.presets" the last folders do not exist yet, so the link has to be found
    // further up the path and not at the entry's direct parent.
    const struct
    {
        const char* path;
        const char* reason;
    } cases[] = {
        {"Sub\\evil.presets", "leads out of the data folder through a symbolic link"},
        {"Sub\\victim.presets", "leads out of the data folder through a symbolic link"},
        {"Deep\\Inner\\x\\y.presets", "leads out of the data folder through a symbolic link"},
        {"linked.presets", "leads out of the data folder through a symbolic link"},
        {"dangling.presets", "leads out of the data folder through a symbolic link"},
        {"pipe.presets", "names a folder or no regular file, or lies below a file"},
        {"zero.presets", ""}, // a device node, or a link to one where none can be made
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        const YString backup = MakeBackup({{"good.presets", bytes}, {c.path, bytes}});
        const auto before = Snapshot(folder, "");
        std::string message;
        // Opening a pipe for reading waits until someone writes to it, so a restore that opened it
        // would hang here instead of failing.
        EXPECT_TRUE(EndsWithoutWaiting(
            [&] {
                // The exception is caught inside the call and only its text is kept, to be checked
                // once the call has ended.
                try
                {
                    YPresetBackup::Restore(Data(), backup);
                }
                catch (const YException& e)
                {
                    message = e.GetMessage().ToUtf8();
                }
            },
            {folder.Native("data/pipe.presets")}));
        EXPECT_EQ(message.rfind("The backup cannot be restored: the entry ", 0), 0u) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(Snapshot(folder, ""), before);
        EXPECT_EQ(folder.ReadFile("outside/victim.presets"), victim);
        EXPECT_FALSE(folder.Has("outside/evil.presets"));
        EXPECT_FALSE(folder.Has("outside/new.presets"));
        EXPECT_FALSE(folder.Has("outside/x"));
        EXPECT_FALSE(folder.Has("outside/merged.presets"));
        // Snapshot skips pipes, so the loss of this one would not show in the comparison above.
        EXPECT_EQ(KindAt(folder.Native("data/pipe.presets")), "named pipe");
    }

    // The safety folder itself as a link out: the copy of a file merged into would go there.
    link("../outside", "PRESETBACKUP");
    // merged.presets already exists in the data folder, so restoring it means a merge, and a merge
    // first needs its safety copy below PRESETBACKUP.
    const YString merging = MakeBackup({{"merged.presets", bytes}});
    const auto before = Snapshot(folder, "");
    EXPECT_THROW(YPresetBackup::Restore(Data(), merging), YException);
    EXPECT_EQ(Snapshot(folder, ""), before);
    EXPECT_FALSE(folder.Has("outside/merged.presets"));
    // Removes the link and not the folder it leads to; the last restore then finds nothing in the
    // safety folder's place.
    std::filesystem::remove(folder.Native("data/PRESETBACKUP"));

    // Alias leads to Real within the data folder, so the file arrives there. It is new, so it
    // holds the backup's bytes without a merge.
    const YPresetBackup::RestoreResult restored = YPresetBackup::Restore(Data(), MakeBackup({{"Alias\\ok.presets", bytes}}));
    EXPECT_EQ(restored.Count, 1);
    EXPECT_EQ(folder.ReadFile("data/Real/ok.presets"), bytes);
}

TEST_F(PresetBackup, RestoreWritesLegacyEntriesUnderTheCurrentName)
{
    // The first entry alone would be accepted, as the second half of the test shows; its neighbour
    // makes the whole restore fail.
    const YString backup = MakeBackup({{"X\\Y\\YPresets.XML", "<ypresets/>"}, {"presets.xml", "<p/>"}});
    // "presets.xml" at position 0 stays as it is, and is no preset folder file.
    EXPECT_THROW(YPresetBackup::Restore(Data(), backup), YException);
    const YString legacy = MakeBackup({{"X\\Y\\YPresets.XML", "<ypresets/>"}});
    const YPresetBackup::RestoreResult restored = YPresetBackup::Restore(Data(), legacy);
    EXPECT_EQ(restored.Count, 1);
    // Only the name is brought up to date. The bytes are written as stored, and the missing
    // folders are created on the way.
    EXPECT_EQ(folder.ReadFile("data/X/Y/Y.presets"), "<ypresets/>");
}

TEST_F(PresetBackup, ExistingFilesAreCopiedAsideAndMerged)
{
    // "warm" here and "Warm" in the backup differ only in case and must be treated as the same
    // preset.
    const std::string existing = R"(<tpresets><preset name="warm" v="old"/><preset name="Cold"/></tpresets>)";
    folder.WriteFile("data/P/t.presets", existing);
    const YString backup = MakeBackup({{"P\\t.presets", R"(<tpresets><preset name="Warm" v="new"/><preset name="Bright"/></tpresets>)"}});
    const YPresetBackup::RestoreResult restored = YPresetBackup::Restore(Data(), backup);
    EXPECT_EQ(restored.Count, 1);
    // The safety copy has the same relative path below PRESETBACKUP and is byte for byte the file
    // from before the merge.
    EXPECT_EQ(folder.ReadFile("data/PRESETBACKUP/P/t.presets"), existing);
    YDataNode merged;
    merged.LoadFromFile(folder.Path("data/P/t.presets"));
    // The backup's "Warm" takes the place of "warm", "Cold" stays although the backup lacks it,
    // and the new "Bright" goes to the end.
    EXPECT_EQ(ChildNames(merged), "Warm,Cold,Bright");
    EXPECT_EQ(AttributeOf(*merged.GetFirstSubItem(), "v"), "new");
    // Neither input has this attribute; the merge adds it.
    EXPECT_EQ(AttributeOf(*merged.GetFirstSubItem(), "ExchangeIndex"), "0");
    EXPECT_EQ(folder.ReadFile("data/P/t.presets").rfind("<?xml", 0), 0u); // merged files are written as XML

    // A second restore overwrites the first safety copy.
    const std::string mergedBytes = folder.ReadFile("data/P/t.presets");
    // There is one safety copy per file: it now holds the result of the first merge, and the
    // original text is gone from the disk.
    YPresetBackup::Restore(Data(), backup);
    EXPECT_EQ(folder.ReadFile("data/PRESETBACKUP/P/t.presets"), mergedBytes);
}

TEST_F(PresetBackup, MergeOutcomesDecideCountAndReport)
{
    // The two flags say whose exact bytes must be in the file afterwards; each row sets one of
    // them.
    struct Case
    {
        const char* Existing;
        const char* Backup;
        int32_t Count;
        bool ExistingStays;
        bool BackupBytesWritten;
        const char* ReportStart;
    };
    const Case cases[] = {
        // Nothing to take over: the file stays, the path is still listed.
        {"<t><preset name=\"a\"/></t>", "<t/>", 0, true, false, "Restore has been successful, processed 0"},
        // Unnamed presets with settings cannot be merged: the backup's file replaces the existing one.
        {"<t><preset><S/></preset></t>", "<t><preset name=\"n\"/></t>", 1, false, true,
         "Restore has been successful, processed 1"},
        // Any other merge failure is reported and the loop goes on.
        {"<t/>", "<t><Directory/></t>", 0, true, false, "There have been errors:\n\nCould not find required attribute (Name).\n\nProcessed 0"}};
    for (const Case& c : cases)
    {
        // Written anew for each row, since the row before may have replaced it.
        folder.WriteFile("data/t.presets", c.Existing);
        const YString backup = MakeBackup({{"t.presets", c.Backup}});
        const YPresetBackup::RestoreResult restored = YPresetBackup::Restore(Data(), backup);
        EXPECT_EQ(restored.Count, c.Count) << c.Existing;
        // The path is listed even when the count is 0, so Processed and Count can differ.
        EXPECT_EQ(restored.Processed.GetCount(), 1) << c.Existing;
        const std::string report = restored.GetReport().ToUtf8();
        EXPECT_EQ(report.rfind(c.ReportStart, 0), 0u) << report;
        if (c.ExistingStays)
        {
            EXPECT_EQ(folder.ReadFile("data/t.presets"), c.Existing);
        }
        if (c.BackupBytesWritten)
        {
            EXPECT_EQ(folder.ReadFile("data/t.presets"), c.Backup);
        }
    }
}

TEST_F(PresetBackup, AFileThatIsNoLibraryWritesNothing)
{
    // Root name and path would be fine, but plain XML is not the library format. The restore fails
    // on opening, before it creates even the data folder.
    folder.WriteFile("not.presetbackup", "<PresetBackup><file path=\"x.presets\"/></PresetBackup>");
    EXPECT_THROW(YPresetBackup::Restore(Data(), folder.Path("not.presetbackup")), YException);
    EXPECT_FALSE(folder.Has("data"));
}
}
