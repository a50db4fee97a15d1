// VARNO's editor as the host tool opens it from the built bundle, in processes of their own
// whose data folders lie in a temporary folder: a font file in the framework's "Fonts"
// folder that is not the face the description asks for changes the texts' look and
// nothing else. Every control still paints.

#include "graphics/YBitmap.h"
#include "support/FileTestSupport.h"
#include "support/X11TestDisplay.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

#ifdef YLIB_VST3HOST_SHOW
namespace
{
// Runs the host tool on the bundle with the data roots below the folder; true when it
// wrote the screenshot.
bool ShowEditor(const TemporaryFolder& roots, const std::string& screenshot)
{
    const std::string overrides[] = {"YLIB_COMMON_DATA_HOME=" + roots.Native("common"),
                                     "XDG_DATA_HOME=" + roots.Native("user"), "HOME=" + roots.Native("home"),
                                     "XDG_CONFIG_HOME=" + roots.Native("home/.config"),
                                     "XDG_CACHE_HOME=" + roots.Native("home/.cache")};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
    {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (name != "YLIB_COMMON_DATA_HOME" && name != "XDG_DATA_HOME" && name != "HOME" &&
            name != "XDG_CONFIG_HOME" && name != "XDG_CACHE_HOME")
            environment.push_back(text);
    }
    environment.insert(environment.end(), std::begin(overrides), std::end(overrides));
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string tool = YLIB_VST3HOST_SHOW, bundle = YLIB_VARNO_BUNDLE, option = "--screenshot", file = screenshot;
    char* argv[] = {tool.data(), bundle.data(), option.data(), file.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, tool.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return false;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(screenshot);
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
