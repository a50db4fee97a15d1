/*
 * Checks that the style library compiled into the program matches its generator script, holds
 * every image its document names, and is registered at most once. The tests share the framework's
 * global resource library, which the fixture empties before and after each of them. A registered
 * item is opened as a stream and loaded into a second library, and the tests then look up the
 * document's nodes and images there. The generator test instead compares inflated bytes and never
 * registers anything.
 */
#include "core/YHashedString.h"
#include "data/YGlobals.h"
#include "data/YResourceLibrary.h"
#include "data/YStreamUtilities.h"
#include "data/YZlibStream.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "styles/YBuiltInStyle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/FileTestSupport.h"

namespace
{
// The repository, from this folder's data folder (tests/styles/data, which need not exist).
const std::string kRoot = std::filesystem::path(YLIB_TEST_DATA_DIR).parent_path().parent_path().parent_path().string();

std::string ReadNative(const std::string& path)
{
    // A file that cannot be opened gives an empty string and no error, so callers have to check
    // the size.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The library a generated C++ file holds: its byte array ("0x.." numbers), inflated. The
// compressed bytes may differ between zlib builds; what they inflate to may not.
std::string InflatedLibrary(const std::string& source)
{
    std::string stored;
    // Each number must have exactly two hex digits: "0x1F" found at 10 gives 31 from positions 12
    // and 13, and the search resumes at 14. Every "0x" in the text counts as a byte, even one in a
    // comment.
    for (size_t at = source.find("0x"); at != std::string::npos; at = source.find("0x", at + 4))
        stored += char(std::stoi(source.substr(at + 2, 2), nullptr, 16));
    YMemoryStream compressed;
    compressed.AttachBuffer(stored.data(), int64_t(stored.size()));
    YZlibStream inflater;
    inflater.Open(&compressed, false, 100);
    YMemoryStream inflated;
    CopyStream(inflater, inflated, int64_t(1) << 30);
    return std::string(reinterpret_cast<const char*>(inflated.GetData()), size_t(inflated.GetSize()));
}

// Empties the framework's resource library around each test.
class YBuiltInStyleTest : public testing::Test
{
protected:
    YBuiltInStyleTest() { Library().Clear(); }
    ~YBuiltInStyleTest() override { Library().Clear(); }
    static YResourceLibrary& Library() { return YGlobals::Get().GetResourceLibrary(); }

    // The registered item, read as the resource library it holds.
    static std::unique_ptr<YResourceLibrary> LoadRegisteredStyle()
    {
        auto style = std::make_unique<YResourceLibrary>();
        style->Load(*Library().GetResource(YString("ystyle")).OpenStream());
        return style;
    }
};

// The names of the resources the document refers to: every image's "id" and the check
// icons of "controlcheckbox".
void CollectImageNames(YDataNode* node, std::set<std::string>& names)
{
    static const YHashedString kId(YString("id"));
    for (YDataNode* sub = node->GetFirstSubItem(); sub; sub = sub->GetNext())
    {
        // GetAttribute() is given no key, so it relies on the HasAttribute(kId) call just before
        // it; keep the two together and in this order.
        if (sub->GetName() == "image" && sub->HasAttribute(kId))
            names.insert(Utf8(sub->GetAttribute().ToText()));
        CollectImageNames(sub, names);
    }
}
} // namespace

TEST_F(YBuiltInStyleTest, GeneratedDataMatchesItsSources)
{
    TemporaryFolder out;
    // The quotes keep paths with spaces whole. Only standard output is dropped, so the script's
    // error messages still reach the test log.
    const std::string command = "python3 '" + kRoot + "/scripts/generate-style-library.py' --out '" + out.Native() +
                                "' --png '" + out.Native("png") + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string committed = InflatedLibrary(ReadNative(kRoot + "/library/styles/YBuiltInStyleData.cpp"));
    // Rules out a pass on two empty strings, which a missing file could otherwise produce.
    ASSERT_GT(committed.size(), 1000u);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary strings on a mismatch.
    EXPECT_TRUE(InflatedLibrary(out.ReadFile("YBuiltInStyleData.cpp")) == committed)
        << "library/styles/YBuiltInStyleData.cpp is not what scripts/generate-style-library.py makes of the assets";
    EXPECT_TRUE(out.Has("png/knob.png"));
}

TEST_F(YBuiltInStyleTest, RegisteredItemIsTheStyleDocumentWithEveryImageItNames)
{
    RegisterBuiltInStyle();
    ASSERT_TRUE(Library().HasResource(YString("ystyle")));
    const std::unique_ptr<YResourceLibrary> style = LoadRegisteredStyle();
    EXPECT_EQ(Utf8(style->GetName()), "ystyle");
    ASSERT_NE(style->FindSubItem(YString("fonts")), nullptr);

    std::set<std::string> names;
    CollectImageNames(style.get(), names);
    // The set counts an image used by several nodes once. Without this minimum, the loop below
    // would pass on an empty set.
    ASSERT_GT(names.size(), 40u);
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(style->HasResource(YString::FromUtf8(name.c_str())));
        YBitmap bitmap;
        bitmap.ReadTGAResource(style->GetResource(YString::FromUtf8(name.c_str())));
        EXPECT_GT(bitmap.GetWidth(), 0);
        EXPECT_GT(bitmap.GetHeight(), 0);
    }

    static const char* const kBitmaps[] = {"bitmapyes", "bitmapno", "bitmapnotice", "bitmapquestion", "bitmapexclamation"};
    for (const char* name : kBitmaps)
    {
        SCOPED_TRACE(name);
        YBitmap bitmap;
        bitmap.ReadTGAResource(style->GetResource(YString(name)));
        EXPECT_EQ(bitmap.GetWidth(), 40);
    }

    // CollectImageNames gathers only the ids of "image" nodes, so the icons named by these
    // attributes are looked up here. They are read as alpha masks, not as TGA.
    YDataNode* checks = style->GetRequiredSubItem(YString("controlcheckbox"));
    for (const char* key : {"iconon", "iconoff", "icongrayed"})
    {
        SCOPED_TRACE(key);
        const YString name = checks->GetRequiredAttribute(YHashedString(YString(key))).ToText();
        YAlphaMask mask;
        mask.ReadStream(*style->GetResource(name).OpenStream());
        EXPECT_EQ(mask.GetWidth(), 12);
        EXPECT_EQ(mask.GetHeight(), 12);
    }
}

TEST_F(YBuiltInStyleTest, RegisteringAddsTheItemOnceAndKeepsAProductsOwnStyle)
{
    // Four threads may register at the same moment, and all are joined before the count is read.
    // The fifth call covers a plain repeat.
    std::vector<std::thread> callers;
    for (int i = 0; i < 4; ++i)
        callers.emplace_back([] { RegisterBuiltInStyle(); });
    for (std::thread& caller : callers)
        caller.join();
    RegisterBuiltInStyle();
    EXPECT_EQ(Library().GetItemCount(), 1);

    Library().Clear();
    const std::string own = "a product's style";
    // Added in capitals and fetched below in lower case, so the test also needs names to match
    // regardless of case.
    Library().AddResource(YString("YSTYLE"), own.data(), int64_t(own.size()), false);
    RegisterBuiltInStyle();
    EXPECT_EQ(Library().GetItemCount(), 1);
    YMemoryStream& bytes = Library().GetResource(YString("ystyle")).GetMemoryStream();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetSize())), own);
}
