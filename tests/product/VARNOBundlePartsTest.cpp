// Every part of the framework that hooks itself into lower layers through a static module
// part is in VARNO's library: a linker that leaves such a file out leaves its hook empty
// (item contents without mark-up texts, message hooks without dialogs) with nothing to
// tell.

#include <gtest/gtest.h>

#include <cstdio>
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

// The static objects of the bundle's library, demangled.
std::string SymbolsOfTheBundle()
{
    const std::string command =
        std::string("nm -C '") + YLIB_VARNO_BUNDLE + "/Contents/x86_64-linux/VARNO.so' 2>/dev/null";
    std::string symbols;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
            symbols.append(buffer, n);
        pclose(pipe);
    }
    return symbols;
}
} // namespace

TEST(VARNOBundleParts, EveryModulePartOfTheFrameworkIsInTheLibrary)
{
    const std::set<std::string> parts = PartsInTheSources();
    ASSERT_GE(parts.size(), 5u) << "the sources' module parts were not found";
    const std::string symbols = SymbolsOfTheBundle();
    ASSERT_FALSE(symbols.empty()) << "nm read nothing from the bundle";
    // nm's lines end with the object's name, in a namespace or not.
    const auto defines = [&](const std::string& part) {
        return symbols.find("::" + part + "\n") != std::string::npos ||
               symbols.find(" " + part + "\n") != std::string::npos;
    };
    for (const std::string& part : parts)
        EXPECT_TRUE(defines(part)) << part << " is missing from VARNO.so";
}
