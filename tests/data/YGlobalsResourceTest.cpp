/*
 * Checks where the process-wide resource library gets its contents at start-up: from a blob
 * registered in memory, or from a .yrf file beside the plug-in library when no blob is registered.
 * LibraryImage saves a one-item library to bytes that serve as either source, and StyleText reads
 * the item back. A blob has to be registered before the start, and its bytes must stay alive while
 * the library is in use, since they are read where they lie.
 */
#include "core/YException.h"
#include "core/YHashedString.h"
#include "data/YGlobals.h"
#include "data/YMemoryStream.h"
#include "data/YModule.h"
#include "data/YStreamUtilities.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/FileTestSupport.h"

namespace
{
// A library with one plain item "ystyle" holding the text.
std::vector<uint8_t> LibraryImage(const std::string& content)
{
    YResourceLibrary library;
    library.SetName(YString("resources"));
    YDataNode* element = library.AddSubItem(YString("resources"))->AddSubItem(YString("resource"));
    element->SetAttribute(YHashedString("id"), YVariant(YString("ystyle")));
    // Offset and size place the item within the bytes given to SetData, here the whole of them.
    element->SetAttribute(YHashedString("offset"), YVariant(int32_t(0)));
    element->SetAttribute(YHashedString("size"), YVariant(int32_t(content.size())));
    library.SetData(content.data(), int64_t(content.size()));
    YMemoryStream out;
    library.Save(out);
    return std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetSize());
}

std::string StyleText(YResourceLibrary& library)
{
    YMemoryStream& bytes = library.GetResource(YString("ystyle")).GetMemoryStream();
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetSize()));
}

class YGlobalsResourceTest : public testing::Test
{
protected:
    // The registered blob belongs to a local vector of the test body, which is gone by now. The
    // pointer is cleared so that a later start cannot read it, and the globals are stopped so that
    // the next test begins with an empty library.
    void TearDown() override
    {
        YGlobals::RegisterResourceBlob(nullptr, 0);
        YGlobals::Get().Stop();
    }
    YResourceLibrary& Library() { return YGlobals::Get().GetResourceLibrary(); }
};
} // namespace

TEST_F(YGlobalsResourceTest, RegisteredBlobLoadsInPlaceAtEveryStart)
{
    const std::vector<uint8_t> blob = LibraryImage("built-in style");
    YGlobals::RegisterResourceBlob(blob.data(), uint32_t(blob.size()));
    YModule* module = GetOrCreateModule(YString("VARNO"));
    ASSERT_TRUE(Library().HasResource(YString("ystyle")));
    EXPECT_EQ(StyleText(Library()), "built-in style");
    // The text has 14 characters and ends the image, so its address is the blob's end minus 14.
    // Equal pointers show that the data was not copied.
    EXPECT_EQ(Library().GetData(), blob.data() + blob.size() - 14); // read where it lies
    // Releasing the last module stops the globals and empties the library, so the second creation
    // below has to load the blob again.
    YModuleDecRef(module);
    EXPECT_FALSE(YGlobals::IsStarted());
    EXPECT_EQ(Library().GetItemCount(), 0);
    EXPECT_EQ(Library().GetSubItemCount(), 0);

    module = GetOrCreateModule(YString("VARNO"));
    EXPECT_EQ(StyleText(Library()), "built-in style");
    YModuleDecRef(module);
}

TEST_F(YGlobalsResourceTest, CorruptBlobFailsStartUpAndTheNextStartTriesAgain)
{
    std::vector<uint8_t> blob = LibraryImage("built-in style");
    blob[8] = 0xFF; // data size far beyond the blob
    YGlobals::RegisterResourceBlob(blob.data(), uint32_t(blob.size()));
    try
    {
        GetOrCreateModule(YString("VARNO"));
        FAIL() << "started";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetCode(), 256);
    }
    EXPECT_FALSE(YGlobals::IsStarted());
    // A failed start leaves neither a module nor a half-filled library, which is what lets the
    // next start in the same process succeed.
    EXPECT_EQ(GetModuleCount(), 0);
    EXPECT_EQ(Library().GetItemCount(), 0);

    const std::vector<uint8_t> good = LibraryImage("repaired");
    YGlobals::RegisterResourceBlob(good.data(), uint32_t(good.size()));
    YModule* module = GetOrCreateModule(YString("VARNO"));
    EXPECT_EQ(StyleText(Library()), "repaired");
    YModuleDecRef(module);
}

TEST_F(YGlobalsResourceTest, ResourceFileBesideTheLibraryIsReadOnlyWithoutABuiltInLibrary)
{
    TemporaryFolder folder;
    const std::vector<uint8_t> file = LibraryImage("from the file");
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before anything loads it.
    std::ofstream(folder.Native("plugin.yrf"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    // No plugin.so is created. Its path alone leads to plugin.yrf in the same folder.
    const YString libraryPath = folder.Path("plugin.so");

    YGlobals::Get().Start();
    YModule::LoadResourceFileBeside(libraryPath);
    EXPECT_EQ(StyleText(Library()), "from the file");
    YGlobals::Get().Stop();

    const std::vector<uint8_t> blob = LibraryImage("built-in style");
    YGlobals::RegisterResourceBlob(blob.data(), uint32_t(blob.size()));
    YGlobals::Get().Start();
    YModule::LoadResourceFileBeside(libraryPath);
    // The file is still in place, but the registered blob has already filled the library and the
    // file is left alone.
    EXPECT_EQ(StyleText(Library()), "built-in style");
    YGlobals::Get().Stop();

    // A damaged file fails cleanly and leaves the library empty.
    YGlobals::RegisterResourceBlob(nullptr, 0);
    // Opening for output truncates the file, so only the first 20 bytes of the image remain.
    std::ofstream(folder.Native("plugin.yrf"), std::ios::binary).write(reinterpret_cast<const char*>(file.data()), 20);
    YGlobals::Get().Start();
    EXPECT_THROW(YModule::LoadResourceFileBeside(libraryPath), YException);
    EXPECT_EQ(Library().GetSubItemCount(), 0);
    YModule::LoadResourceFileBeside(folder.Path("other.so")); // no file: nothing happens
    EXPECT_EQ(Library().GetSubItemCount(), 0);
}
