// VARNO's editor as the host tool opens it from the built bundle, in processes of their own
// whose data folders lie in a temporary folder: a font file in the framework's "Fonts"
// folder that is not the face the description asks for changes the texts' look and
// nothing else. Every control still paints.

#include "HostToolProcess.h"

#include "graphics/YBitmap.h"
#include "support/FileTestSupport.h"
#include "support/X11TestDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifdef YLIB_VST3HOST_SHOW
namespace
{
// Runs the host tool on the bundle with the data roots below the folder; true when it
// wrote the screenshot.
bool ShowEditor(const TemporaryFolder& roots, const std::string& screenshot)
{
    HostToolProcess tool({YLIB_VST3HOST_SHOW, YLIB_VARNO_BUNDLE, "--screenshot", screenshot}, roots);
    return tool.WaitForExit(120000) == 0 && std::filesystem::exists(screenshot);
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

    ASSERT_TRUE(ShowEditor(plain, plain.Native("editor.png")));
    ASSERT_TRUE(ShowEditor(withFont, withFont.Native("editor.png")));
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
#endif
