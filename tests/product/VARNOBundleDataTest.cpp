// VARNO's bundle as a host loads it keeps its files in its vendor's folders.

#include "BundleEditorSession.h"

#include "support/FileTestSupport.h"
#include "vst3host/YVST3TestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    return names;
}
} // namespace

// A new instance reads the plug-in configuration of the per-user data root, which it makes:
// the vendor's folder in the user's data folder, not the data folder itself, which other
// programs share. The roots are the test program's (the editor sessions'), which the bundle
// keeps once it has found them, so that no later test's files land elsewhere.
TEST(VARNOBundle, TheDataRootsAreTheVendorsFolders)
{
    const TemporaryFolder& folder = BundleEditorSession::GetDataRoot();
    std::filesystem::remove_all(folder.Native("data"));
    folder.MakeFolder("data");
    vst3host::Module module(YLIB_VARNO_BUNDLE);
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();
    Steinberg::PClassInfo classInfo{};
    ASSERT_EQ(module.GetFactory()->getClassInfo(0, &classInfo), Steinberg::kResultOk);
    {
        vst3host::Instance instance(module.GetFactory(), classInfo.cid);
        ASSERT_NE(instance.Component, nullptr);
    }
    EXPECT_EQ(Entries(folder.Native("data")), std::vector<std::string>{"Tollerwick"});
}
