/*
 * Runs the system font list on folders that each test fills with DejaVu files, and checks the
 * scan, its cache file, the lookup by style and the choice of a fallback face. The list is static
 * state: a test changes files, calls YFont::ReScanSystemFonts() and reads the outcome through
 * Listed() or a lookup. Several tests call YSystemFontList::Forget() before the rescan.
 */
#include "graphics/YSystemFontList.h"

#include "core/YException.h"
#include "graphics/YFont.h"
#include "graphics/YFontEntry.h"
#include "graphics/YFontFace.h"

#include "FontFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace
{
class YSystemFontListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test copies from an
        // empty path.
        ASSERT_FALSE(DejaVuFiles::Get().sans.empty()) << "fonts-dejavu-core is not installed";
    }

    // Gives each entry as its face name, then " I" for italic and " B" for bold, in list order, so
    // comparing the result checks the sorting too.
    static std::vector<std::string> Listed()
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < YSystemFontList::GetCount(); ++i)
        {
            const YFontEntry& entry = YSystemFontList::GetEntry(i);
            names.push_back(entry.faceName.ToUtf8() + (entry.italic ? " I" : "") + (entry.bold ? " B" : ""));
        }
        return names;
    }

    FontFolders fonts;
};

// Turns the outcome of a lookup into text: empty when the font was found and entry filled,
// otherwise the message of the exception.
std::string FindMessage(const char* name, bool bold, bool italic, bool anyStyle, YFontEntry& entry)
{
    try
    {
        YSystemFontList::FindSystemFont(YString(name), bold, italic, anyStyle, entry);
        return "";
    }
    catch (const YException& error)
    {
        return error.GetMessage().ToUtf8();
    }
}
} // namespace

TEST_F(YSystemFontListTest, ConfiguredFolderIsScannedSortedAndCached)
{
    // The files are copied out of order and one goes into a subfolder, so the expected list shows
    // both the sorting and the descent into folders.
    fonts.Copy(DejaVuFiles::Get().sansBold, "system");
    fonts.Copy(DejaVuFiles::Get().mono, "system/sub");
    fonts.Copy(DejaVuFiles::Get().sans, "system");
    fonts.folder.WriteFile("system/broken.ttf", "not a font at all");
    fonts.folder.WriteFile("system/notes.txt", "ignored");
    YFont::ReScanSystemFonts();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"DejaVu Sans", "DejaVu Sans B", "DejaVu Sans Mono"}));
    const std::string cache = fonts.folder.ReadFile("user/FontTests/SystemFonts11all.cache");
    EXPECT_FALSE(cache.empty());

    // An up-to-date cache answers without opening the files: a file damaged since, with
    // its size and modification time kept, keeps the face name the cache gave it, and the
    // cache is not written again.
    const std::string mono =
        fonts.folder.Native("system/sub/" + std::filesystem::path(DejaVuFiles::Get().mono).filename().string());
    const auto size = std::filesystem::file_size(mono);
    const auto time = std::filesystem::last_write_time(mono);
    // The stream is a temporary that closes at the end of this statement. The old time must be put
    // back after that, because writing the file changes it.
    std::ofstream(mono, std::ios::binary) << std::string(size, 'x');
    std::filesystem::last_write_time(mono, time);
    YSystemFontList::Forget();
    YFont::ReScanSystemFonts();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"DejaVu Sans", "DejaVu Sans B", "DejaVu Sans Mono"}));
    EXPECT_EQ(fonts.folder.ReadFile("user/FontTests/SystemFonts11all.cache"), cache);

    // A file that changed since it was cached is read again: these bytes are no font.
    std::filesystem::last_write_time(mono, time + std::chrono::seconds(1));
    YSystemFontList::Forget();
    YFont::ReScanSystemFonts();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"DejaVu Sans", "DejaVu Sans B"}));
}

TEST_F(YSystemFontListTest, DamagedCacheCostsOnlyAFullScan)
{
    fonts.Copy(DejaVuFiles::Get().sans, "system");
    for (const std::string& damage : {std::string("YBX\x01garbage", 11), std::string("<YSystemFontCacheAll><Font Path=")})
    {
        // The damage is written again in each round, so every rescan starts from a bad cache.
        fonts.folder.WriteFile("user/FontTests/SystemFonts11all.cache", damage);
        YFont::ReScanSystemFonts();
        EXPECT_EQ(Listed(), (std::vector<std::string>{"DejaVu Sans"}));
    }
    YSystemFontList::Forget();
    YFont::ReScanSystemFonts();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"DejaVu Sans"}));
}

TEST_F(YSystemFontListTest, StaleCacheElementsAreDroppedAndFrameworkFolderWins)
{
    const std::string bold = fonts.Copy(DejaVuFiles::Get().sansBold, "system");
    fonts.Copy(DejaVuFiles::Get().sans, "system");
    YFont::ReScanSystemFonts();
    // The cache from the first scan still names this file, so the second scan has to notice that
    // it is gone.
    std::filesystem::remove(bold);
    YFont::ReScanSystemFonts();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"DejaVu Sans"}));

    // One usable font in the framework folder replaces the system folder's fonts: DejaVu Sans is
    // still on disk but no longer listed. The upper-case extension is accepted too.
    fonts.Copy(DejaVuFiles::Get().mono, fonts.Framework(), "Mono.TTF");
    YFont::ReScanSystemFonts();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"DejaVu Sans Mono"}));
}

TEST_F(YSystemFontListTest, LookupIgnoresCaseAndFallsBackToAnyStyleOnlyWhenAllowed)
{
    fonts.Copy(DejaVuFiles::Get().sans, "system");
    fonts.Copy(DejaVuFiles::Get().sansBold, "system");
    YFontEntry entry;
    // The name matches in lower case, yet the entry carries the font's own spelling.
    EXPECT_EQ(FindMessage("dejavu sans", true, false, false, entry), "");
    EXPECT_TRUE(entry.bold);
    EXPECT_EQ(entry.faceName.ToUtf8(), "DejaVu Sans");
    // No bold italic file exists, so with any style allowed the regular face is returned, not the
    // bold one.
    EXPECT_EQ(FindMessage("DejaVu Sans", true, true, true, entry), "");
    EXPECT_FALSE(entry.bold);
    EXPECT_FALSE(entry.italic);
    // The messages differ: a known face without the wanted style names the style, an unknown face
    // does not.
    EXPECT_EQ(FindMessage("DejaVu Sans", true, true, false, entry),
              "Font DejaVu Sans was not found in the system with correct styles.");
    EXPECT_EQ(FindMessage("Nowhere Sans", false, false, true, entry), "Font Nowhere Sans was not found in the system.");
}

// A face the list lacks gives way to one it holds: the framework folder's faces when it
// holds any that can be used, fontconfig's when its files are no fonts; with no face at
// all the font stays without one, and nothing throws.
TEST_F(YSystemFontListTest, AMissingFaceFallsBackToAFaceThatExists)
{
    const YFontDescription roboto{YString("roboto"), false, false, true, 13, 0};
    // Each call builds a new font, so no face from an earlier step can carry over.
    const auto chosen = [&] {
        YFont font;
        font.SetFontOrFallback(roboto);
        return font.HasFace() ? font.GetFace()->faceName.ToUtf8() : std::string("none");
    };
    fonts.Copy(DejaVuFiles::Get().sans, "system");
    const std::string other = fonts.Copy(DejaVuFiles::Get().mono, fonts.Framework(), "Other.ttf");
    YFont::ReScanSystemFonts();
    EXPECT_EQ(chosen(), "DejaVu Sans Mono");

    std::filesystem::remove(other);
    fonts.folder.WriteFile(fonts.Framework() + "/broken.ttf", "not a font at all");
    YSystemFontList::Forget();
    YFont::ReScanSystemFonts();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"DejaVu Sans"}));
    EXPECT_EQ(chosen(), "DejaVu Sans");

    // Only the broken framework file is left now, so there is no face to fall back to.
    std::filesystem::remove_all(fonts.folder.Native("system"));
    YSystemFontList::Forget();
    YFont::ReScanSystemFonts();
    EXPECT_EQ(chosen(), "none");
    YFont font;
    font.SetFontOrFallback(roboto);
    // Measuring without a face must give zero rather than fail.
    EXPECT_EQ(font.GetTextWidth(YTextView("text")), 0);
}
