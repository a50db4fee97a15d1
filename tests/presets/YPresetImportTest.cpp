/*
 * Checks importing preset trees, adding information text, counting authors and making up random
 * names. The tree tests parse short XML, run one function on it and compare child order,
 * attributes and the returned message. The name tests draw from word lists, first in memory and
 * then from files in a user data folder redirected by an environment variable. Looked-up folders
 * are remembered, so they have to be forgotten after the redirection and again at the end.
 */
#include "data/YDataPaths.h"
#include "core/YException.h"
#include "data/YModule.h"
#include "core/YSharedRandom.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "presets/YPresetAuthors.h"
#include "presets/YPresetImport.h"
#include "presets/YPresetNames.h"
#include "support/FileTestSupport.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
YString Text(const std::string& text) { return YString::FromUtf8(text.c_str()); }

// Three presets at three depths: "Warm" at the top, "Air" in "Soft" and "Low" in "Deeper".
// Messages that count 3 have therefore counted the nested ones too.
const char* const FolderXml = R"(<Directory Name="Pads"><preset name="Warm" info="warm pad"/>
    <Directory Name="Soft"><preset name="Air"/><Directory Name="Deeper"><preset name="Low"/></Directory></Directory></Directory>)";

TEST(PresetImport, AddDoublesEveryPresetOfTheSameFile)
{
    YDataNode folder;
    YDataNode imported;
    ReadTree(folder, FolderXml);
    ReadTree(imported, FolderXml);
    EXPECT_EQ(ImportPresetTree(folder, imported, YPresetImportChoice::Add, YString()).ToUtf8(),
              "3 new presets have been added.");
    // Folders of the same name are joined, while presets of the same name are kept side by side.
    // "Soft" appears once, but its presets are doubled, which gives 2 * 3 = 6.
    EXPECT_EQ(ChildNames(folder), "Warm,[Soft],Warm");
    EXPECT_EQ(folder.CountSubItemsRecursive(Text("preset")), 6);
    EXPECT_EQ(AttributeOf(folder, "Name"), "Pads");
}

TEST(PresetImport, ReplaceCountsPresetsAtEveryDepthAndKeepsTheFolderAttributes)
{
    YDataNode folder;
    YDataNode imported;
    ReadTree(folder, R"(<Directory Name="Mine"><preset name="Old"/><Directory Name="Gone"/></Directory>)");
    ReadTree(imported, FolderXml);
    EXPECT_EQ(ImportPresetTree(folder, imported, YPresetImportChoice::Replace, YString()).ToUtf8(),
              "The contents have been replaced with 3 new presets.");
    // The old preset and the empty folder "Gone" disappear; only the children are exchanged, so
    // the folder stays "Mine" and does not become "Pads".
    EXPECT_EQ(ChildNames(folder), "Warm,[Soft]");
    EXPECT_EQ(AttributeOf(folder, "Name"), "Mine");
}

TEST(PresetImport, CancelChangesNothing)
{
    YDataNode folder;
    YDataNode imported;
    ReadTree(folder, R"(<Directory Name="Mine"><preset name="Old"/></Directory>)");
    ReadTree(imported, FolderXml);
    EXPECT_TRUE(ImportPresetTree(folder, imported, YPresetImportChoice::Cancel, Text("x")).IsEmpty());
    EXPECT_EQ(ChildNames(folder), "Old");
}

TEST(PresetImport, InformationTextIsPutInFrontAndTrimmed)
{
    struct Case
    {
        const char* Added;
        const char* Info; // "-": none
        const char* Result;
    };
    // The text is joined without a separator, so a line break has to come with it. Trimming
    // applies to the joined text: two blanks in front of " spaced " leave "spaced".
    const Case cases[] = {{"Author: Kim", "warm pad", "Author: Kimwarm pad"},
                          {"Author: Kim\n", "warm pad", "Author: Kim\nwarm pad"},
                          {"", " spaced ", " spaced "},
                          {"  ", " spaced ", "spaced"},
                          {"Author: Kim", "-", "Author: Kim"}};
    for (const Case& c : cases)
    {
        YDataNode tree;
        // For "-" the attribute is left out altogether, so that row shows it being created from
        // the added text.
        ReadTree(tree, std::string("<r><Directory Name=\"f\"><preset name=\"p\"") +
                           (std::string(c.Info) == "-" ? "" : std::string(" info=\"") + c.Info + "\"") +
                           "/></Directory></r>");
        // Called on the root while the preset sits two levels down, so the whole tree has to be
        // walked.
        PrependPresetInfo(tree, Text(c.Added));
        EXPECT_EQ(AttributeOf(*tree.GetFirstSubItem()->GetFirstSubItem(), "info"), c.Result) << c.Added;
    }
}

TEST(PresetAuthors, ReportCountsAuthorsOfTheFolderAtEveryDepth)
{
    struct Case
    {
        const char* Presets;
        const char* Report;
    };
    // The label is found in any case and anywhere in the text, and the name ends with its line.
    // Only the first label counts: "Zed" followed by "Kim" adds one to Zed. A label with nothing
    // behind it counts as an author with an empty name, not as undefined.
    const Case cases[] = {
        {"", "Total: 0\nUndefined: 0\n\n"},
        {R"(<preset info="Author: Kim"/><preset info="author: kim"/><preset info="Made by Kim"/>)",
         "Total: 3\nUndefined: 1\n\nKim: 2"},
        {R"(<preset info="Sound Author: Kim"/><preset info="Author: Zed&#10;Author: Kim"/><preset/>)",
         "Total: 3\nUndefined: 1\n\nKim: 1\nZed: 1"},
        {R"(<Directory Name="s"><preset info="Author: ann"/><Directory Name="t"><preset info="Author: "/></Directory></Directory>)",
         "Total: 2\nUndefined: 0\n\n: 1\nann: 1"}};
    for (const Case& c : cases)
    {
        YDataNode root;
        // The last preset lies beside the folder and not in it, so "Elsewhere" must not turn up in
        // the report.
        ReadTree(root, std::string(R"(<r><Directory Name="f">)") + c.Presets +
                           R"(</Directory><preset info="Author: Elsewhere"/></r>)");
        EXPECT_EQ(GetPresetAuthorReport(*root.GetFirstSubItem()).ToUtf8(), c.Report) << c.Presets;
    }
}

TEST(PresetNames, WordIsTheLineAfterTheOffset)
{
    const std::string list = "alpha\nbeta\ngamma\n";
    for (uint32_t r = 0; r < 40; ++r)
    {
        YMemoryStream stream;
        stream.AttachBuffer(list.data(), int64_t(list.size()));
        // The list has 6 + 5 + 6 = 17 bytes and larger numbers wrap around. Offsets 0 to 5 lie in
        // "alpha" and give "beta", 6 to 10 give "gamma", and from 11 on no line follows. Forty
        // values go round more than twice.
        const uint32_t offset = r % 17;
        if (offset >= 11)
        {
            EXPECT_THROW(ReadWordAfter(stream, r), YException) << r;
            continue;
        }
        EXPECT_EQ(ReadWordAfter(stream, r).ToUtf8(), offset <= 5 ? "beta" : "gamma") << r;
    }
}

TEST(PresetNames, EmptyWordListThrows)
{
    YMemoryStream empty;
    try
    {
        // A length of 0 leaves nothing to wrap the number to, so this case has its own message.
        ReadWordAfter(empty, 3);
        FAIL() << "an empty list has no word";
    }
    catch (const YException& failure)
    {
        EXPECT_EQ(failure.GetMessage().ToUtf8(), "The word list is empty.");
    }
}

TEST(PresetNames, NameIsInSentenceCase)
{
    struct Case
    {
        const char* First;
        const char* Second;
        const char* Name;
    };
    // Only the first character of the whole name may be a capital. A leading digit has no case,
    // and the letters after it still become small.
    const Case cases[] = {{"DEEP", "Ocean", "Deep ocean"}, {"9LIVES", "Cat", "9lives cat"}};
    TemporaryFolder folder;
    EnvironmentOverride dataHome{"XDG_DATA_HOME", folder.Native("data")};
    ForgetSpecialFolders();
    const auto writeList = [](int32_t number, const std::string& contents)
    {
        const std::string path =
            YModule::GetDataPath_File_User(Text("WORDLIST" + std::to_string(number) + ".txt"), false).ToUtf8();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    };
    for (const Case& c : cases)
    {
        // One-word lists after a long header line: every offset in the header picks the word.
        const std::string header(200, '#');
        // The two lists end their lines differently; a carriage return left on the first word
        // would spoil the name.
        writeList(1, header + "\r\n" + c.First + "\r\n");
        writeList(2, header + "\n" + c.Second + "\n");
        // A fixed seed makes every run draw the same offsets.
        YSharedRandom::Seed(12345);
        bool named = false;
        // In the first case only 6 of the 208 and 6 of the 207 bytes belong to the words' own
        // lines, so few draws fail. The bound ends the loop if none succeeds.
        for (int attempt = 0; attempt < 64 && !named; ++attempt)
        {
            try
            {
                EXPECT_EQ(GetRandomPresetName().ToUtf8(), c.Name);
                named = true;
            }
            catch (const YException&)
            {
                // the draw fell into the word's own line
            }
        }
        EXPECT_TRUE(named);
    }
    // Drops the folders found under the redirection, so that later tests look them up again.
    ForgetSpecialFolders();
}
}
