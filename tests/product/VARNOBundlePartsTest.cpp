// Every module part the framework's sources define is registered in VARNO's library by the
// product's start, as the host loads it and before any instance or editor is made: a part
// nobody registers leaves its hook empty (a style without configuration window, value
// controls without text entry) with nothing to tell. The bundle exports only the host
// entries, so the test calls the parts' count in the loaded library through its symbol table.

#include "support/LibrarySymbols.h"
#include "vst3host/YVST3TestHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace
{
// The names of the module parts the library's sources define.
std::set<std::string> PartsInTheSources()
{
    std::set<std::string> parts;
    const std::regex definition(R"(const YModulePart (\w+)\()");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(YLIB_LIBRARY_SOURCE_DIR))
    {
        if (entry.path().extension() != ".cpp")
            continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator match(text.begin(), text.end(), definition), end; match != end; ++match)
            parts.insert((*match)[1]);
    }
    return parts;
}
} // namespace

TEST(VARNOBundleParts, TheProductsStartRegistersEveryModulePartOfTheFramework)
{
    const std::set<std::string> parts = PartsInTheSources();
    ASSERT_GE(parts.size(), 10u) << "the sources' module parts were not found";
    vst3host::Module bundle(YLIB_VARNO_BUNDLE);
    ASSERT_TRUE(bundle.IsLoaded()) << bundle.GetError();
    // YModulePart::GetRegisteredCount(), which the bundle keeps inside.
    using Count = int32_t (*)();
    auto* count = reinterpret_cast<Count>(
        FindLibraryFunction(vst3host::Module::LibraryPath(YLIB_VARNO_BUNDLE), "_ZN11YModulePart18GetRegisteredCountEv"));
    ASSERT_NE(count, nullptr) << "no count of the module parts in the bundle's symbol table";
    EXPECT_EQ(count(), int32_t(parts.size()));
}
