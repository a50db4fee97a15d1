/*
 * Settings trees are built in memory, saved to temporary files or memory streams as YBX or XML,
 * plain or compressed, and loaded back through a loader that finds out the form from the data
 * itself. The tests compare the loaded tree with the saved one, or check the exact error message
 * when the data is broken. Failed loads must leave the target node untouched, and failed saves
 * must leave the existing file untouched. The static flag YDataNode::DisableYBX is shared by the
 * whole process, so the tests that switch it on switch it off again before they load.
 */
#include "data/YDataNode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/YException.h"
#include "data/YFile.h"
#include "data/YMemoryStream.h"
#include "data/YZlibStream.h"

namespace
{
// A settings tree with values of every kind the stores write.
void MakeSettings(YDataNode& root)
{
    root.SetName(YString("Settings"));
    root.SetAttribute(YHashedString("SleepOnSilence"), YVariant(true));
    root.SetAttribute(YHashedString("Gain"), YVariant(-6.5));
    // The accented letter lies outside ASCII, so a form that mishandles the text encoding shows up
    // in the comparisons.
    root.SetAttribute(YHashedString("Title"), YVariant(YString("Bass DI \u00E9")));
    YDataNode* presets = root.AddSubItem(YString("Presets"));
    // Gives subitems with Index 0, 1 and 2. Tests below count three items named "preset" at any
    // depth, so a change of this number must be made there too.
    for (int i = 0; i < 3; ++i)
    {
        YDataNode* preset = presets->AddSubItem(YString("preset"));
        preset->SetAttribute(YHashedString("Index"), YVariant(int32_t(i)));
        preset->SetValue(YVariant(YString("text of preset")));
    }
}

// Owns a fresh directory for one test. The destructor deletes it with all its contents, so files
// opened or named through File must not be needed after the object goes out of scope.
class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ylib-datatree-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    // Just joins the names and creates nothing, which is why a test can also use it for the path
    // of a file that does not exist.
    YString File(const char* name) const { return YString((path + "/" + name).c_str()); }
    std::string path;
};

// Writing leaves the position behind the last byte, so without the seek a loader would start at
// the end and find no data. The same stream is returned to let a call stand directly as the
// loader's argument.
YMemoryStream& Fill(YMemoryStream& stream, const std::string& bytes)
{
    stream.Write(bytes.data(), int64_t(bytes.size()));
    stream.Seek(0, YStream::FromStart);
    return stream;
}

// Gives the message of the failed load, or "" when the bytes load after all. Since the callers
// expect messages that are not empty, an unexpected success fails their comparison.
std::string LoadFailure(const std::string& bytes)
{
    YMemoryStream stream;
    YDataNode node(YString("Kept"));
    // The attribute and the name give the catch block something to check: a loader that cleared
    // the node before it had read the whole data would lose both.
    node.SetAttribute(YHashedString("Old"), YVariant(int32_t(1)));
    try
    {
        node.LoadFromStream(Fill(stream, bytes));
        return "";
    }
    catch (const YException& e)
    {
        // A failed load leaves the node as it was.
        EXPECT_EQ(node.GetName().ToUtf8(), "Kept");
        EXPECT_EQ(node.GetAttributeCount(), 1);
        return e.GetMessage().ToUtf8();
    }
}
}

TEST(YDataNodeDocument, FilesRoundTripInEveryForm)
{
    TempFolder folder;
    YDataNode saved;
    MakeSettings(saved);
    for (bool xml : {false, true})
        for (bool compress : {false, true})
        {
            // With the flag on, SaveToFile writes XML instead of YBX. It goes back to false before
            // the load, so the loader gets no hint of the form, and later tests start from the
            // usual state.
            YDataNode::DisableYBX = xml;
            const YString path = folder.File("settings.cfg");
            saved.SaveToFile(path, compress);
            YDataNode::DisableYBX = false;
            // Starts under another name, so that the check for "Settings" proves the name was
            // replaced by the load.
            YDataNode loaded(YString("Other"));
            loaded.LoadFromFile(path);
            EXPECT_TRUE(loaded.GetName() == YString("Settings"));
            if (xml)
            {
                // XML keeps every value as its text.
                EXPECT_EQ(loaded.GetRequiredAttribute(YHashedString("Gain")).ToDouble(), -6.5);
                EXPECT_EQ(loaded.GetRequiredAttribute(YHashedString("SleepOnSilence")).ToInt(), 1);
                EXPECT_TRUE(loaded.GetRequiredAttribute(YHashedString("Title")).ToText() ==
                            saved.GetRequiredAttribute(YHashedString("Title")).ToText());
                EXPECT_EQ(loaded.CountSubItemsRecursive(YString("preset")), 3);
            }
            else
            {
                // YBX keeps the types of the values, so the whole tree can be compared at once.
                EXPECT_EQ(loaded.Compare(saved), 0);
            }
        }
}

TEST(YDataNodeDocument, TextFormAndStreamPositions)
{
    YDataNode saved;
    MakeSettings(saved);
    const YString text = saved.SaveToText();
    ASSERT_GT(text.GetLength(), 1);
    EXPECT_EQ(text[0], u'$');
    YMemoryStream stream;
    // The text form takes one line. The six bytes of "header" put its '$' at position 6, where the
    // load must begin, and the line after it must not disturb the result.
    const std::string line = "header" + text.ToUtf8() + "\nnext line";
    stream.Write(line.data(), int64_t(line.size()));
    stream.Seek(6, YStream::FromStart);
    YDataNode loaded;
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loaded.Compare(saved), 0);

    // XML after some header bytes: the loader seeks back to the start between attempts.
    YMemoryStream xml;
    // "junk" takes positions 0 to 3, so the document starts at 4. A loader that went back to 0
    // instead of its own starting position would meet the junk.
    const std::string document = "junk<Settings Gain=\"2\"/>";
    xml.Write(document.data(), int64_t(document.size()));
    xml.Seek(4, YStream::FromStart);
    loaded.LoadFromStream(xml);
    EXPECT_EQ(loaded.GetRequiredAttribute(YHashedString("Gain")).ToInt(), 2);
}

TEST(YDataNodeDocument, DataInNoKnownFormFails)
{
    // An empty stream already fails in reading the first bytes, before a form can be ruled out. A
    // lone "$" is taken for the text form but has no line behind it, hence its different message.
    EXPECT_EQ(LoadFailure(""), "Could not read the required data from stream.");
    EXPECT_EQ(LoadFailure("x"), "Invalid file contents. The data is not a data tree in any known form.");
    EXPECT_EQ(LoadFailure("$YW=="), "Invalid file contents. The data is not a data tree in any known form.");
    EXPECT_EQ(LoadFailure("$"), "Could not load a line from stream.");
    // Data that shows the YBX magic is YBX: its own reader's failure is reported.
    EXPECT_EQ(LoadFailure(std::string("\0YBX" "X", 5)), "Invalid buffer GetStringLength call.");
}

TEST(YDataNodeDocument, FailedSaveLeavesTheFileAlone)
{
    TempFolder folder;
    const YString path = folder.File("keep.cfg");
    YDataNode saved;
    MakeSettings(saved);
    saved.SaveToFile(path, true);
    YDataNode tooDeep(YString("R"));
    YDataNode* node = &tooDeep;
    // The loop runs MaxDepth + 1 times, so the deepest node lies one level beyond the limit and
    // the save has to throw.
    for (int32_t i = 0; i <= YDataNode::MaxDepth; ++i)
        node = node->AddSubItem(YString("n"));
    EXPECT_THROW(tooDeep.SaveToFile(path, false), YException);
    YDataNode loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.Compare(saved), 0);
    // The XML form refuses an element without a name (a YBX file may hold one), after
    // the elements before it: the file stays as it was all the same.
    YDataNode unnamed;
    MakeSettings(unnamed);
    // The nameless item is appended after the presets, so the writer gets through valid elements
    // before it fails.
    unnamed.AddSubItem(YString());
    EXPECT_THROW(unnamed.SaveXMLToFile(path, false), YException);
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.Compare(saved), 0);
    EXPECT_THROW(loaded.LoadFromFile(folder.File("missing.cfg")), YException);
}

TEST(YDataNodeDocument, AFileCutOffBeforeItsEndIsRefusedAndNamed)
{
    TempFolder folder;
    YDataNode saved;
    MakeSettings(saved);
    for (bool compress : {false, true})
    {
        YDataNode::DisableYBX = true;
        const YString whole = folder.File("whole.cfg");
        saved.SaveToFile(whole, compress);
        YDataNode::DisableYBX = false;
        std::ifstream in(whole.ToUtf8(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The plain document loses its last line, the root's end tag; the compressed one
        // is rewritten from that cut text.
        std::string cut = "<Settings Gain=\"2\"><preset name=\"a\"/>";
        // rfind gives the start of the last end tag, and substr keeps what stands before it. The
        // rest is well formed apart from the root that stays open.
        if (!compress)
            cut = bytes.substr(0, bytes.rfind("</Settings>"));
        else
        {
            YMemoryStream packed;
            YZlibStream zlib;
            zlib.Open(&packed, true, 100);
            zlib.Write(cut.data(), int64_t(cut.size()));
            // The packed bytes are copied out after Finish and Close. Taken earlier, they could
            // lack data that zlib still holds back, and the load would fail for another reason
            // than the missing end tag.
            zlib.Finish();
            zlib.Close();
            cut.assign(reinterpret_cast<const char*>(packed.GetData()), size_t(packed.GetSize()));
        }
        const YString path = folder.File("cut.cfg");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded.
        std::ofstream(path.ToUtf8(), std::ios::binary) << cut;
        YDataNode loaded(YString("Kept"));
        try
        {
            loaded.LoadFromFile(path);
            ADD_FAILURE() << "a cut document loaded, compress " << compress;
        }
        catch (const YException& e)
        {
            // LoadFromFile adds the display path to the reader's message, and both the plain and
            // the compressed document have to report the same text.
            EXPECT_EQ(e.GetMessage().ToUtf8(), "Invalid file contents. The element \"Settings\" is not closed. (file \"" +
                                                    YFile::GetDisplayPath(path).ToUtf8() + "\")")
                << compress;
            EXPECT_EQ(e.GetCode(), int32_t(YErrorStream));
        }
        EXPECT_EQ(loaded.GetName().ToUtf8(), "Kept");
        EXPECT_EQ(loaded.GetSubItemCount(), 0);
    }
}

namespace
{
// Trees of the shapes the program stores, written in every form. With the environment
// variable YLIB_FUZZ_SEED_DIR set, the forms are also written as the fuzzers' seeds
// (<dir>/ybx_reader and <dir>/xml_reader).
struct SeedForm
{
    // Names the subfolder for the seed and the arguments of the writer. The compact field counts
    // for XML alone, since WriteYBX takes no such argument.
    const char* folder;
    bool xml;
    bool compress;
    bool compact;
};

// Does nothing unless the variable is set, so a normal run writes no files. The bytes are taken
// from the start of the buffer, whatever the stream's position.
void WriteSeed(const char* folder, const std::string& name, YMemoryStream& stream)
{
    const char* root = std::getenv("YLIB_FUZZ_SEED_DIR");
    if (!root)
        return;
    const std::string directory = std::string(root) + "/" + folder;
    std::filesystem::create_directories(directory);
    std::ofstream file(directory + "/" + name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(stream.GetData()), std::streamsize(stream.GetSize()));
}
}

TEST(YDataNodeDocument, EveryFormOfSampleTreesLoadsBack)
{
    YDataNode settings;
    MakeSettings(settings);
    YDataNode texts(YString("Texts"));
    texts.SetAttribute(YHashedString("Spaced"), YVariant(YString("  a\tb  ")));
    // The name holds a blank and a question mark, the value markup characters, a non-ASCII
    // character and a line feed: the XML form has to escape these to get them back.
    texts.AddSubItem(YString("odd name?"))->SetValue(YVariant(YString("<&>\"' \u20AC\n")));
    const uint8_t bytes[] = {0, 1, 2, 250, 255};
    texts.AddSubItem(YString("Block"))->SetValueBuffer(bytes, sizeof(bytes), false);
    texts.AddSubItem(YString("Packed"))->SetValueBuffer(bytes, sizeof(bytes), true);
    texts.SetAttribute(YHashedString("Small"), YVariant(1e-7f));
    // The cast comes before the shift because 1 << 40 does not fit a 32-bit int. The value,
    // 1099511627776, needs the 64-bit type.
    texts.SetAttribute(YHashedString("Large"), YVariant(int64_t(1) << 40));

    const SeedForm forms[] = {
        {"ybx_reader", false, false, false},
        {"ybx_reader", false, true, false},
        {"xml_reader", true, false, false},
        {"xml_reader", true, false, true},
        {"xml_reader", true, true, true},
    };
    // Runs on across both trees, so the ten seeds get different names: 0 to 4 for the settings, 5
    // to 9 for the texts.
    int index = 0;
    for (YDataNode* tree : {&settings, &texts})
        for (const SeedForm& form : forms)
        {
            YMemoryStream stream;
            if (form.xml)
                tree->WriteXML(stream, form.compress, form.compact);
            else
                tree->WriteYBX(stream, form.compress);
            WriteSeed(form.folder, "seed" + std::to_string(index++), stream);
            stream.Seek(0, YStream::FromStart);
            YDataNode loaded;
            loaded.LoadFromStream(stream);
            if (form.xml)
            {
                EXPECT_EQ(loaded.CountSubItemsRecursive(YString("preset")), tree->CountSubItemsRecursive(YString("preset")));
                EXPECT_EQ(loaded.GetAttributeCount(), tree->GetAttributeCount());
                // Every value comes back as a text that converts to the same value.
                for (auto* entry = tree->GetAttributes().GetFirst(); entry; entry = entry->Next)
                {
                    const YVariant& back = loaded.GetRequiredAttribute(entry->Key);
                    // Both sides are brought to float first. The text 1e-7 read as a double
                    // differs from 1e-7f widened to double, though both give the same float.
                    if (entry->Value.GetType() == YVariant::Float)
                        EXPECT_EQ(back.ToFloat(), entry->Value.ToFloat());
                    else
                        EXPECT_EQ(back.Compare(entry->Value), 0) << entry->Key.GetText().ToUtf8();
                }
            }
            else
            {
                EXPECT_EQ(loaded.Compare(*tree), 0);
            }
        }
}
