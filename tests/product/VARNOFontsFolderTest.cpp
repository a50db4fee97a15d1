// VARNO's editor as the host tool opens it from the built bundle, in processes of their own
// whose data folders lie in a temporary folder: a font file in the framework's "Fonts"
// folder that is not the face the description asks for changes the texts' look and
// nothing else. Every control still paints. A font file there that never ends (a link to
// /proc/self/pagemap) costs the host no memory: the editor opens with the faces it has
// without the folder, and says why on standard error.

#include "graphics/YBitmap.h"
#include "ToolEnvironment.h"
#include "support/FileTestSupport.h"
#include "support/X11TestDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#ifdef YLIB_VST3HOST_SHOW
namespace
{
struct EditorRun
{
    bool shown = false;       // the tool ended well and wrote the screenshot
    bool overCap = false;     // killed for its memory
    int64_t peakKiB = 0;      // its peak resident memory
    std::string errors;       // what it wrote on its standard output and error
};

// Runs the host tool on the bundle with the data roots below the folder, its output kept. A tool whose resident memory grows beyond the cap, or that
// runs past the deadline, is killed, so that a host without bounds takes neither the
// machine nor the test.
EditorRun ShowEditor(const TemporaryFolder& roots, const std::string& screenshot, int64_t capKiB = INT64_MAX)
{
    EditorRun run;
    SpawnedProcess tool({YLIB_VST3HOST_SHOW, YLIB_VARNO_BUNDLE, "--screenshot", screenshot}, ToolEnvironment(roots));
    if (!tool.IsStarted())
        return run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    // Its memory is looked at every 20 ms while it runs.
    while (tool.IsRunning())
    {
        run.peakKiB = std::max(run.peakKiB, tool.PeakResidentKiB());
        run.overCap = run.peakKiB > capKiB;
        if (run.overCap || std::chrono::steady_clock::now() > deadline)
            tool.Kill();
        tool.WaitForExit(20);
    }
    const int status = tool.WaitForExit(5000); // and the rest of its output
    run.errors = tool.GetOutput();
    run.shown = !run.overCap && status == 0 && std::filesystem::exists(screenshot);
    return run;
}
} // namespace
#endif

#ifdef YLIB_VST3HOST_SHOW
TEST(VARNOFontsFolder, AFontOtherThanTheDescriptionsChangesOnlyTheTexts)
{
    X11TestDisplay display; // the display's lock, so that no other test's hand moves over the editor
    ASSERT_TRUE(display.IsOpen());
    TemporaryFolder plain, withFont;
    const std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    ASSERT_TRUE(std::filesystem::exists(mono)) << "fonts-dejavu-core is not installed";
    // The framework's folder below the common data root's vendor folder.
    withFont.MakeFolder("common/Tollerwick/Fonts");
    std::filesystem::copy_file(mono, withFont.Native("common/Tollerwick/Fonts/DejaVuSansMono.ttf"));

    ASSERT_TRUE(ShowEditor(plain, plain.Native("editor.png")).shown);
    ASSERT_TRUE(ShowEditor(withFont, withFont.Native("editor.png")).shown);
    YBitmap expected, shown;
    expected.LoadPNGFile(plain.Path("editor.png"));
    shown.LoadPNGFile(withFont.Path("editor.png"));
    ASSERT_EQ(shown.GetWidth(), expected.GetWidth());
    ASSERT_EQ(shown.GetHeight(), expected.GetHeight());
    std::filesystem::create_directories("screenshots");
    std::filesystem::copy_file(withFont.Native("editor.png"), "screenshots/varno-editor-fonts-folder.png",
                               std::filesystem::copy_options::overwrite_existing);

    // The preset name display at the top left is the description's one text in "roboto";
    // it shows in the folder's face, and every other pixel is as without the folder.
    int32_t inText = 0, elsewhere = 0;
    for (int32_t y = 0; y < shown.GetHeight(); ++y)
        for (int32_t x = 0; x < shown.GetWidth(); ++x)
            if (shown.GetPixel(x, y).value != expected.GetPixel(x, y).value)
                ++(x >= 30 && x < 216 && y < 24 ? inText : elsewhere);
    EXPECT_GT(inText, 0);
    EXPECT_EQ(elsewhere, 0);
}

// The framework's "Fonts" folder below the common data root's vendor folder.
const char* const FontsFolder = "common/Tollerwick/Fonts";

// Two ways a font file that reports no size and never ends reaches the editor: a link in
// the Fonts folder with a small font cache that names it as the face the description
// asks for, and a font of the folder that the cache of an earlier session lists, swapped
// for such a link since. The editor opens as it does without the folder (with the faces
// fontconfig has), its memory stays within a few times the bound of a font file, and it
// says on standard error which file it did not use and why.
TEST(VARNOFontsFolder, AFontFileThatNeverEndsLeavesTheEditorItsOtherFacesAndSaysWhy)
{
    X11TestDisplay display; // the display's lock, so that no other test's hand moves over the editor
    ASSERT_TRUE(display.IsOpen());
    const std::string sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_TRUE(std::filesystem::exists(sans)) << "fonts-dejavu-core is not installed";
    TemporaryFolder plain;
    const EditorRun expected = ShowEditor(plain, plain.Native("editor.png"));
    ASSERT_TRUE(expected.shown);
    // A font file is read no further than 64 MiB.
    const int64_t capKiB = expected.peakKiB + 4 * 64 * 1024;

    struct Case
    {
        const char* name;
        // Plants the file in the roots; returns its path.
        std::string (*plant)(const TemporaryFolder& roots, const std::string& sans);
    };
    const Case cases[] = {
        {"a small cache names a link to an endless file",
         [](const TemporaryFolder& roots, const std::string&) {
             const std::string link = roots.Native(std::string(FontsFolder) + "/Roboto.ttf");
             roots.MakeFolder(FontsFolder);
             std::filesystem::create_symlink("/proc/self/pagemap", link);
             roots.WriteFile("user/Tollerwick/SystemFonts11all.cache",
                             "<YSystemFontCacheAll><Font Path=\"" + link + "\" Face=\"Roboto\"/></YSystemFontCacheAll>");
             return link;
         }},
        {"a font the cache lists is swapped for a link to an endless file",
         [](const TemporaryFolder& roots, const std::string& sans) {
             const std::string font = roots.Native(std::string(FontsFolder) + "/Roboto.ttf");
             roots.MakeFolder(FontsFolder);
             std::filesystem::copy_file(sans, font);
             if (!ShowEditor(roots, roots.Native("listed.png")).shown)
                 return std::string("the session that lists the font failed");
             std::filesystem::remove(font);
             std::filesystem::create_symlink("/proc/self/pagemap", font);
             return font;
         }},
    };
    YBitmap expectedPicture;
    expectedPicture.LoadPNGFile(plain.Path("editor.png"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TemporaryFolder roots;
        const std::string planted = c.plant(roots, sans);
        const EditorRun run = ShowEditor(roots, roots.Native("editor.png"), capKiB);
        EXPECT_FALSE(run.overCap) << run.peakKiB << " KiB";
        ASSERT_TRUE(run.shown) << run.errors;
        EXPECT_NE(run.errors.find("Fonts: \"" + planted + "\" is not used: it reports no bytes."), std::string::npos)
            << run.errors;
        YBitmap shown;
        shown.LoadPNGFile(roots.Path("editor.png"));
        ASSERT_EQ(shown.GetWidth(), expectedPicture.GetWidth());
        ASSERT_EQ(shown.GetHeight(), expectedPicture.GetHeight());
        int32_t differing = 0;
        for (int32_t y = 0; y < shown.GetHeight(); ++y)
            for (int32_t x = 0; x < shown.GetWidth(); ++x)
                differing += shown.GetPixel(x, y).value != expectedPicture.GetPixel(x, y).value;
        EXPECT_EQ(differing, 0);
    }
}
#endif
