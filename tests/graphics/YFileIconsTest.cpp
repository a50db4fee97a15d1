/*
 * Checks which icon YFile::GetIcon gives for files, special folders and folders with a
 * .directoryicon of their own. Each test works in a temporary folder that also stands in for the
 * user's home, so the real home does not affect the result. Built-in icons are recognised by
 * comparing pixels with the embedded images. Returned pointers are compared as well, because
 * GetIcon shares its bitmaps and keeps them until the process ends.
 */
#include "support/PixelCount.h"

#include "data/YDataPaths.h"
#include "data/YFile.h"
#include "data/YFileIconImages.h"
#include "graphics/YBitmap.h"
#include "support/FileTestSupport.h"
#include "support/ImageFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A home folder of its own with the user's documents, downloads and desktop folders,
// and the special-folder table found anew for it.
class YFileIconsTest : public testing::Test
{
protected:
    YFileIconsTest()
        : home("HOME", folder.Native("home")), config("XDG_CONFIG_HOME", folder.Native("config"))
    {
        // The folders must exist before the table is forgotten, so that the next lookup finds them
        // under the overridden home.
        for (const char* name : {"home/Documents", "home/Downloads", "home/Desktop", "home/Music", "plain"})
            folder.MakeFolder(name);
        ForgetSpecialFolders();
    }
    // The table outlives the test, so it is dropped here; otherwise a later test would still see
    // the paths of this temporary folder.
    ~YFileIconsTest() override { ForgetSpecialFolders(); }

    // Which built-in icon the bitmap shows, or Count when none.
    static YFileIcon BuiltInIcon(const YBitmap* bitmap)
    {
        // The first match wins, and a null bitmap matches nothing and ends as Count.
        for (int32_t i = 0; i < int32_t(YFileIcon::Count); ++i)
            if (bitmap && SamePixels(*bitmap, Decode(YFileIcon(i))))
                return YFileIcon(i);
        return YFileIcon::Count;
    }
    static const YBitmap& Decode(YFileIcon icon)
    {
        // The cache lasts for the whole run, so each image is decoded once and the returned
        // references stay valid. Count itself is not a valid index, and the image table has to
        // follow the order of the enum.
        static std::unique_ptr<YBitmap> decoded[int32_t(YFileIcon::Count)];
        std::unique_ptr<YBitmap>& bitmap = decoded[int32_t(icon)];
        if (!bitmap)
        {
            bitmap = std::make_unique<YBitmap>();
            const YEmbeddedImage& image = FileIconImages[int32_t(icon)];
            bitmap->LoadYIMGFromMemory(image.data, image.size);
        }
        return *bitmap;
    }
    static std::vector<YColor> Picture(int32_t width, uint32_t seed)
    {
        // The same width and seed give the same pixels, so a test can build the expected picture
        // again instead of storing it. The unsigned arithmetic wraps around by definition.
        std::vector<YColor> pixels;
        for (int32_t i = 0; i < width * width; ++i)
            pixels.push_back(YColor(seed * 2654435761u + uint32_t(i) * 40503u));
        return pixels;
    }

    // Must stay the first member: both overrides take their paths from it during construction, and
    // members are destroyed in reverse order.
    TemporaryFolder folder;
    EnvironmentOverride home;
    EnvironmentOverride config;
};
} // namespace

TEST_F(YFileIconsTest, BuiltInIconsAreDistinctSquaresOfDoubleDensity)
{
    for (int32_t i = 0; i < int32_t(YFileIcon::Count); ++i)
    {
        const YBitmap& icon = Decode(YFileIcon(i));
        EXPECT_EQ(icon.GetWidth(), 32);
        EXPECT_EQ(icon.GetHeight(), 32);
        EXPECT_EQ(icon.GetPixel(0, 0).GetAlpha(), 0) << i << ": corners are transparent";
        // An icon equal to an earlier one would be reported under the earlier index, so this also
        // proves that no two icons are alike.
        EXPECT_EQ(BuiltInIcon(&icon), YFileIcon(i)) << i << " looks like another icon";
    }
}

TEST_F(YFileIconsTest, FilesShowTheIconOfTheirType)
{
    // The extension is compared without regard to case, and an unknown or absent one falls back to
    // File.
    const std::pair<const char*, YFileIcon> cases[] = {
        {"song.WAV", YFileIcon::Audio}, {"take.flac", YFileIcon::Audio}, {"cover.png", YFileIcon::Image},
        {"photo.JPEG", YFileIcon::Image}, {"readme.txt", YFileIcon::Text}, {"data.bin", YFileIcon::File},
        {"no-extension", YFileIcon::File}, {"missing.mp3", YFileIcon::Audio}};
    for (const auto& [name, icon] : cases)
    {
        // This file is never created: its icon has to come from the name alone.
        if (std::string(name) != "missing.mp3")
            folder.WriteFile(name, "x");
        YBitmap* bitmap = YFile::GetIcon(folder.Path(name));
        ASSERT_NE(bitmap, nullptr) << name;
        EXPECT_EQ(BuiltInIcon(bitmap), icon) << name;
        EXPECT_EQ(bitmap->GetDensity(), 2) << name;
        EXPECT_EQ(YFile::GetIcon(folder.Path(name)), bitmap) << name << ": decoded once and shared";
    }
}

TEST_F(YFileIconsTest, SpecialFoldersShowTheirOwnIcons)
{
    // Music lies in the home folder as well but has no icon of its own, so it shows the plain
    // Folder like any other.
    const std::pair<const char*, YFileIcon> cases[] = {{"home", YFileIcon::User},
                                                        {"home/Documents", YFileIcon::Documents},
                                                        {"home/Downloads", YFileIcon::Downloads},
                                                        {"home/Desktop", YFileIcon::Desktop},
                                                        {"home/Music", YFileIcon::Folder},
                                                        {"plain", YFileIcon::Folder}};
    for (const auto& [name, icon] : cases)
        EXPECT_EQ(BuiltInIcon(YFile::GetIcon(folder.Path(name))), icon) << name;
    // The top level of the computer is a folder too.
    EXPECT_EQ(BuiltInIcon(YFile::GetIcon(YString())), YFileIcon::Folder);
    // A trailing slash names the same folder.
    EXPECT_EQ(BuiltInIcon(YFile::GetIcon(folder.Path("home/Documents/"))), YFileIcon::Documents);
}

TEST_F(YFileIconsTest, DirectoryIconServesItsFolderAndEveryFolderBelow)
{
    folder.MakeFolder("kits/drums/snares");
    folder.WriteFile("kits/.directoryicon", EncodePNGPixels(24, 24, Picture(24, 1)));
    YBitmap* own = YFile::GetIcon(folder.Path("kits"));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetWidth(), 24);
    EXPECT_EQ(own->GetDensity(), 2);
    // Pixels are stored row by row, so x 5, y 7 is element 7 * 24 + 5 = 173.
    EXPECT_EQ(own->GetPixel(5, 7), Picture(24, 1)[7 * 24 + 5]);
    EXPECT_EQ(YFile::GetIcon(folder.Path("kits/drums/snares")), own);

    // A nearer icon wins; a small picture is drawn at its own size.
    folder.WriteFile("kits/drums/.directoryicon", EncodePNGPixels(16, 16, Picture(16, 2)));
    // The same folder was asked for above and got the icon of kits. The new answer shows that the
    // search upwards runs again on each call and that an earlier result is not tied to the folder.
    YBitmap* nearer = YFile::GetIcon(folder.Path("kits/drums/snares"));
    ASSERT_NE(nearer, nullptr);
    EXPECT_NE(nearer, own);
    EXPECT_EQ(nearer->GetWidth(), 16);
    EXPECT_EQ(nearer->GetDensity(), 1);

    // Files below keep the icon of their type.
    folder.WriteFile("kits/drums/kick.wav", "x");
    EXPECT_EQ(BuiltInIcon(YFile::GetIcon(folder.Path("kits/drums/kick.wav"))), YFileIcon::Audio);
}

TEST_F(YFileIconsTest, LoadedIconIsKeptUntilTheProcessEnds)
{
    folder.MakeFolder("set");
    folder.WriteFile("set/.directoryicon", EncodePNGPixels(8, 8, Picture(8, 3)));
    YBitmap* first = YFile::GetIcon(folder.Path("set"));
    ASSERT_NE(first, nullptr);
    folder.WriteFile("set/.directoryicon", EncodePNGPixels(4, 4, Picture(4, 4)));
    // The file now holds a 4 by 4 picture. The same pointer, still 8 wide, shows that it was
    // neither loaded again nor replaced in place.
    EXPECT_EQ(YFile::GetIcon(folder.Path("set")), first);
    EXPECT_EQ(first->GetWidth(), 8);
}

TEST_F(YFileIconsTest, UnreadableOwnIconGivesNoIcon)
{
    folder.MakeFolder("broken/inner");
    folder.WriteFile("broken/.directoryicon", "this is no picture");
    // A .directoryicon that cannot be decoded ends the search: there is no fallback to the Folder
    // icon, nor for the folders below.
    EXPECT_EQ(YFile::GetIcon(folder.Path("broken")), nullptr);
    EXPECT_EQ(YFile::GetIcon(folder.Path("broken/inner")), nullptr);
    // Even a special folder shows no icon below a broken one.
    folder.WriteFile("home/.directoryicon", EncodePNGPixels(40, 40, Picture(40, 5)).substr(0, 60));
    // The 60 bytes written are enough for the PNG signature (8) and header chunk (25), but the
    // picture data breaks off, so decoding fails later than with the plain text above.
    EXPECT_EQ(YFile::GetIcon(folder.Path("home/Documents")), nullptr);
}

// An own icon file larger than an icon can be is never read.
TEST_F(YFileIconsTest, OversizedOwnIconIsRefused)
{
    folder.MakeFolder("large");
    // The picture in front is complete and the 307200 zero bytes come after its end, so the size
    // of the file is the reason for refusal, not its content.
    folder.WriteFile("large/.directoryicon", EncodePNGPixels(8, 8, Picture(8, 6)) + std::string(300 * 1024, '\0'));
    EXPECT_EQ(YFile::GetIcon(folder.Path("large")), nullptr);
}
