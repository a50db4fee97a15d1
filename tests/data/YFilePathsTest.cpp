/*
 * Checks YFile's path functions, mostly with tables of inputs and expected results, and creates no
 * files. Text turns a UTF-8 literal into a YString, the function runs, and Utf8 turns the result
 * back for comparison. CheckTable runs the tables of one-argument functions, while tests with two
 * arguments loop over their rows themselves. The current directory matters only where relative
 * paths are made absolute.
 */
#include "data/YFile.h"

#include "core/YException.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Reads up to the terminating zero, so a name that contains U+0000 has to go through FromUtf8 with
// a length instead.
YString Text(const char* utf8)
{
    return YString::FromUtf8(utf8);
}

struct TwoArgumentCase
{
    const char* first;
    const char* second;
    const char* expected;
};

struct OneArgumentCase
{
    const char* path;
    const char* expected;
};

// Runs the case table of a one-argument name operation.
template <typename Operation>
void CheckTable(Operation operation, const std::vector<OneArgumentCase>& cases)
{
    // EXPECT lets the loop go on after a mismatch, so one run reports every wrong row, each with
    // its path.
    for (const OneArgumentCase& c : cases)
        EXPECT_EQ(Utf8(operation(Text(c.path))), c.expected) << "path: " << c.path;
}
} // namespace

TEST(YFilePaths, MakeAbsolutePathGivesTheCanonicalForm)
{
    // An empty path stays empty and does not become the current directory. Trailing separators go,
    // except for the root's own.
    const std::vector<OneArgumentCase> cases = {
        {"", ""},
        {"/", "/"},
        {"/tmp/", "/tmp"},
        {"\\tmp\\x\\", "/tmp/x"},
        {"/a/b", "/a/b"},
        {"/a\\b", "/a/b"}, // "\" in stored names reads as "/"
    };
    CheckTable([](const YString& p) { return YFile::MakeAbsolutePath(p); }, cases);
}

TEST(YFilePaths, MakeAbsolutePathPutsRelativePathsBelowTheCurrentDirectory)
{
    const std::string current = std::filesystem::current_path().string();
    EXPECT_EQ(Utf8(YFile::MakeAbsolutePath(Text("a\\b"))), current + "/a/b");
    EXPECT_EQ(Utf8(YFile::MakeAbsolutePath(Text("x/"))), current + "/x");
}

TEST(YFilePaths, JoinPathTable)
{
    // Leading ".." steps of the second path each take a name off the first: "/a/b" with "../../c"
    // loses b and a, which leaves "/c". If the first path already ends in "..", there is no name
    // to take off and the steps are appended. A leading slash in the second path does not make it
    // absolute.
    const std::vector<TwoArgumentCase> cases = {
        {"/a", "/b", "/a/b"},
        {"/a/", "b", "/a/b"},
        {"", "x", "x"},
        {"/", "x", "/x"},
        {"/a", "", "/a"},
        {"/a", "/", "/a"},
        {"a", "..", ""},
        {"/a/b", "../../c", "/c"},
        {"/a/b", "../c", "/a/c"},
        {"..", "../x", "../../x"},
        {"a/..", "../x", "a/../../x"},
        // Nothing lies above the root: the result stays absolute.
        {"/", "../x", "/x"},
        {"/a", "../../../x", "/x"},
        {"/a/b", "c/../d", "/a/b/c/../d"}, // inner steps are left alone
    };
    for (const TwoArgumentCase& c : cases)
        EXPECT_EQ(Utf8(YFile::JoinPath(Text(c.first), Text(c.second))), c.expected)
            << c.first << " + " << c.second;
}

TEST(YFilePaths, JoinPathInsideKeepsNamesFromDataInsideTheirFolder)
{
    // A "\" separates steps like "/", "..Warm" is an ordinary name because only a step of exactly
    // ".." climbs, and a colon is allowed unless it follows a single letter at the very start.
    const std::vector<TwoArgumentCase> accepted = {
        {"/data/presets", "Bass/Warm.preset", "/data/presets/Bass/Warm.preset"},
        {"/data/presets", "Bass\\Warm.preset", "/data/presets/Bass/Warm.preset"},
        {"/data/presets", "..Warm", "/data/presets/..Warm"},
        {"/data/presets", "a/./b", "/data/presets/a/./b"},
        {"/data/presets", "ab:c/d:", "/data/presets/ab:c/d:"},
    };
    for (const TwoArgumentCase& c : accepted)
        EXPECT_EQ(Utf8(YFile::JoinPathInside(Text(c.first), Text(c.second))), c.expected) << c.second;

    // Refused are empty names, absolute paths, empty steps as in "a//b" and "a/", a single letter
    // with a colon at the start, and ".." as any step. Even "a/.." is refused, although it would
    // not leave the folder.
    for (const char* name : {"", "..", "../x", "a/../../x", "..\\x", "a\\..\\..\\x", "/etc/passwd", "\\etc\\passwd",
                             "a//b", "a/", "a/..", "C:\\Windows\\x", "c:x", "Z:/x"})
    {
        try
        {
            YFile::JoinPathInside(Text("/data/presets"), Text(name));
            ADD_FAILURE() << "accepted " << name;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(Utf8(e.GetMessage()), std::string("Invalid relative path \"") + name + "\".");
            EXPECT_EQ(e.GetCode(), YErrorInvalidArgument);
        }
    }
}

// A control character names no file anyone made, and U+0000 would cut the name short where
// the system reads it ("evil.desktop" for "evil.desktop" U+0000 ".presets"). The message
// shows each one by its picture.
TEST(YFilePaths, JoinPathInsideRefusesControlCharacters)
{
    using namespace std::string_literals;
    // The s suffix keeps the length, so "\0" stays inside the string instead of ending it. "\x01"
    // is split from "b.preset" because the escape would otherwise take the b as a further hex
    // digit. A picture's code is U+2400 plus the character's own: tab, 9, becomes U+2409.
    const std::pair<std::string, std::string> refused[] = {
        {"applications\\evil.desktop\0.presets"s, "applications\\evil.desktop\u2400.presets"},
        {"\0"s, "\u2400"},
        {"a\x01" "b.preset", "a\u2401b.preset"},
        {"a\tb/c", "a\u2409b/c"},
        {"line\nbreak", "line\u240abreak"},
        {"x\x1f", "x\u241f"},
    };
    for (const auto& [name, shown] : refused)
    {
        try
        {
            // The length is passed explicitly, or the name would end at its first zero byte and
            // the check would never see it.
            YFile::JoinPathInside(Text("/data/presets"), YString::FromUtf8(name.data(), int32_t(name.size())));
            ADD_FAILURE() << "accepted " << shown;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(Utf8(e.GetMessage()), "Invalid relative path \"" + shown + "\".");
            EXPECT_EQ(e.GetCode(), YErrorInvalidArgument);
        }
    }
    // The first printable character and the characters above the ASCII range stay names.
    EXPECT_EQ(Utf8(YFile::JoinPathInside(Text("/data"), Text(" a\u00e9\u2400"))), "/data/ a\u00e9\u2400");
}

TEST(YFilePaths, MakeRelativePathTable)
{
    // The shared beginning is dropped, then each step left in the second path becomes "..":
    // "/a/b/c" against "/a/x" shares "/a", x gives one "..", and the result is "../b/c". Letter
    // case is ignored, so "/a" against "/A" is empty. With nothing shared the path comes back
    // unchanged.
    const std::vector<TwoArgumentCase> cases = {
        {"/a/b/c", "/a/x", "../b/c"},
        {"/a", "/A", ""},
        {"/a/b", "/a", "b"},
        {"/a/b/x", "/a/b", "x"},
        {"/x", "/y", "../x"}, // one root: only the leading slash is shared
        {"/a/b", "", "/a/b"},
        {"rel/x", "other/y", "rel/x"}, // nothing shared
    };
    for (const TwoArgumentCase& c : cases)
        EXPECT_EQ(Utf8(YFile::MakeRelativePath(Text(c.first), Text(c.second))), c.expected)
            << c.first << " against " << c.second;
}

TEST(YFilePaths, NamePartsTable)
{
    // The last separator of either kind ends the parent, and the remaining ones keep their form.
    // Only "/a" keeps its slash, since "/" is its parent.
    CheckTable([](const YString& p) { return YFile::GetParentPath(p); },
               {{"a\\b/c", "a\\b"}, {"a/b\\c", "a/b"}, {"/a/b", "/a"}, {"/a", "/"}, {"/", ""}, {"name", ""}});
    CheckTable([](const YString& p) { return YFile::GetFileName(p); },
               {{"a\\b/c", "c"}, {"a/b\\c", "c"}, {"/a/b.txt", "b.txt"}, {"name", "name"}, {"/", ""}});
    // Only a dot after the last separator counts, and the last such dot decides. The extension
    // comes without its dot and in its original letter case.
    CheckTable([](const YString& p) { return YFile::GetExtension(p); },
               {{"/x.d/y", ""}, {"a.tar.gz", "gz"}, {"/x/.preset", "preset"}, {"Song.WAV", "WAV"}, {"a.", ""}});
    // The counterpart of GetExtension: "/x/.cfg" is all extension, so no name remains.
    CheckTable([](const YString& p) { return YFile::GetFileNameWithoutExtension(p); },
               {{"/x/.cfg", ""}, {"/x/a.tar.gz", "a.tar"}, {"/x.d/y", "y"}});
}

TEST(YFilePaths, SiblingPathTable)
{
    // The last name is replaced and the result uses "/" throughout. For "/top" the parent is the
    // root, whose slash must not be doubled.
    const std::vector<TwoArgumentCase> cases = {
        {"/x/presets/a.preset", "b.preset", "/x/presets/b.preset"},
        {"/x/lib.so", "lib.yrf", "/x/lib.yrf"},
        {"C:/a\\b.txt", "c.txt", "C:/a/c.txt"},
        {"/top", "other", "/other"},
    };
    for (const TwoArgumentCase& c : cases)
        EXPECT_EQ(Utf8(YFile::GetSiblingPath(Text(c.first), Text(c.second))), c.expected) << c.first;
}

TEST(YFilePaths, ReplaceExtensionTable)
{
    // Only the last extension is exchanged, and a name without one gets it appended. The dot in
    // "x.d" belongs to a folder and does not count. Unlike GetSiblingPath, this leaves a "\" as it
    // is.
    const std::vector<TwoArgumentCase> cases = {
        {"/x.d/y", "png", "/x.d/y.png"},
        {"a.txt", "xml", "a.xml"},
        {"a", "xml", "a.xml"},
        {"x.d\\y", "png", "x.d\\y.png"},
        {"/a/b.tar.gz", "zip", "/a/b.tar.zip"},
    };
    for (const TwoArgumentCase& c : cases)
        EXPECT_EQ(Utf8(YFile::ReplaceExtension(Text(c.first), Text(c.second))), c.expected) << c.first;
}
