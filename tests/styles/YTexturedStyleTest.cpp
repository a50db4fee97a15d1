/*
 * Checks how a textured style finds its definition, scales it and makes further styles for windows
 * of other display scales. A style gets its definition either as a library handed to it or by
 * applying settings that name a file in a folder, with fallbacks when that file is absent or
 * damaged. Derived styles multiply the user's zoom by the window's scale and must leave the base
 * style's Resize untouched. The global resource library is shared by the whole process, so tests
 * that depend on its contents clear it first.
 */
#include "styles/YTexturedStyle.h"

#include "core/YException.h"
#include "core/YHashedString.h"
#include "core/YMessageHook.h"
#include "data/YGlobals.h"
#include "data/YResourceLibrary.h"
#include "gui/YControl.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindowsModule.h"
#include "platform/YMemoryNativeLayer.h"
#include "styles/YBuiltInStyle.h"
#include "styles/YStyleControlKinds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "TexturedStyleFixture.h"
#include "support/FileTestSupport.h"

namespace
{
// An attribute that is absent reads as empty text, through the default passed in.
std::string Text(const YDataNode& node, const char* key)
{
    return node.GetAttributeText(YHashedString(key), YString()).ToUtf8();
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    // Binary mode keeps the bytes unchanged on Windows, where text mode would alter line ends. The
    // stream is a temporary, so the file is closed at the end of the statement and can be read at
    // once.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
}

// A textured style on the fixture's definition, made for a GUI module of the in-memory
// window layer and a window system of scaled windows; style files go to a folder of the
// test's own.
class YTexturedStyleTest : public testing::Test
{
protected:
    // The folder must exist before the first style is written, since writing a file does not
    // create it.
    YTexturedStyleTest() { std::filesystem::create_directories(Folder()); }

    // A subfolder rather than the scratch folder itself, so that a test can put a file beside the
    // style folder and still have it cleaned up.
    std::filesystem::path Folder() const { return std::filesystem::path(scratch.Native()) / "styles"; }
    YString FolderText() const { return YString::FromUtf8(Folder().string().c_str()); }
    void WriteStyle(const char* fileName, const TexturedStyleFixture& definition)
    {
        // Saves the definition as it stands now; later edits to the fixture do not reach the file.
        WriteBytes(Folder() / fileName, definition.Build());
    }

    YTexturedStyle& StartHanded() { return gui.StartHanded(fixture); }
    // The module with a style loaded from the folder with the settings.
    YTexturedStyle& StartFromFolder(const YDataNode& settings)
    {
        auto* style = new YTexturedStyle();
        // The folder is set first because ApplySettings looks for the file and loads it right
        // away.
        style->SetStyleFolder(FolderText());
        style->ApplySettings(settings);
        return gui.Start(style);
    }
    std::unique_ptr<YControl> MakeWindow(const char* name, double scale) { return gui.MakeWindow(name, scale); }

    // Declared first and so destroyed last: the files remain until the module and its styles are
    // gone.
    TemporaryFolder scratch;
    TexturedStyleFixture fixture;
    TexturedStyleModule gui;
};
} // namespace

TEST(YTexturedStyle, ClassInformationAndFileNames)
{
    YTexturedStyle style;
    YStyleInfo info;
    style.GetInfo(info);
    EXPECT_EQ(info.ClassName.ToUtf8(), "YTexturedStyle");
    EXPECT_EQ(info.Description.ToUtf8(), "Universal textured style using XML definition");
    EXPECT_EQ(YTexturedStyle::MakeStyleFileName(YString("Neon"), YString("ystyle")).ToUtf8(), "Neon.ystyle");
    // Clone hands over an object the caller owns. The cast below checks its real type, since the
    // interface pointer alone would not show it.
    std::unique_ptr<YStyleInterface> copy(style.Clone());
    auto* textured = dynamic_cast<YTexturedStyle*>(copy.get());
    ASSERT_NE(textured, nullptr);
    // A copy of an unloaded style is itself unloaded.
    EXPECT_EQ(textured->GetResourceLibrary(), nullptr);
}

TEST(YTexturedStyle, AnUnloadedStyleHasEmptyLooks)
{
    YTexturedStyle style;
    for (int32_t type = 0; type < YStyleLook::TypeCount; ++type)
        EXPECT_EQ(style.GetLooks().Get(type).Element, nullptr);
    // Reading the kinds needs a library; without one the call throws instead of leaving the looks
    // silently empty.
    EXPECT_THROW(style.LoadControlKinds(), YException);
}

TEST_F(YTexturedStyleTest, ScaleFollowsTheZoomOnlyBeyondAHundredth)
{
    struct Case
    {
        const char* resize;
        int32_t in;
        int32_t out;
    };
    // Fractions are not rounded up: 7 at 1.5 is 10.5 and gives 10, and 9 at 1.25 is 11.25 and
    // gives 11.
    for (const Case& c : {Case{"1.005", 7, 7}, Case{"1.5", 7, 10}, Case{"1.5", 8, 12}, Case{"1.25", 9, 11},
                          Case{"1", 7, 7}})
    {
        SCOPED_TRACE(testing::Message() << c.resize << " " << c.in);
        StyleFixture::Set(fixture.Document(), {{"Resize", c.resize}});
        YTexturedStyle& style = StartHanded();
        EXPECT_EQ(style.ScaleX(c.in), c.out);
        EXPECT_EQ(style.ScaleY(c.in), c.out);
        // The scale itself is reported exactly, even for 1.005, where the sizes stay as they are.
        EXPECT_DOUBLE_EQ(style.GetScale(), std::stod(c.resize));
        // The module is started again in the next round, so the running one has to be stopped
        // first.
        gui.Stop();
    }
}

TEST_F(YTexturedStyleTest, TheOverlayColourHasHalfTheAlpha)
{
    // The last two digits are the alpha. FF is 255, whose half of 127.5 becomes 128, and 80 is 128
    // and becomes 64.
    for (auto [colour, alpha] : {std::pair{"102030FF", 128}, std::pair{"10203000", 0}, std::pair{"10203080", 64}})
    {
        StyleFixture::Set(fixture.Document(), {{"MainColor4", colour}});
        YTexturedStyle& style = StartHanded();
        const YColor overlay = style.GetOverlayColor();
        EXPECT_EQ(overlay.GetAlpha(), alpha) << colour;
        EXPECT_EQ(overlay.GetRed(), 0x10);
        EXPECT_EQ(overlay.GetBlue(), 0x30);
        gui.Stop();
    }
}

TEST_F(YTexturedStyleTest, ZoomWidensTheFramedLooks)
{
    StyleFixture::Set(fixture.Document(), {{"Resize", "1.5"}});
    YTexturedStyle& style = StartHanded();
    const YStyleElement& window = style.GetKinds().window.base;
    // At a zoom of 1.5 the window gains 4 on both axes over its element's border. The layout
    // border below stays at 0, so the widening does not reach it.
    EXPECT_EQ(style.GetLooks().Get(YStyleLook::Window).BorderX, window.borderx + 4);
    EXPECT_EQ(style.GetLooks().Get(YStyleLook::Window).BorderY, window.bordery + 4);
    EXPECT_EQ(style.GetLooks().GetDefaultLayoutBorder(YStyleLook::Window).X, 0);
    const YStyleLook& checkBox = style.GetLooks().Get(YStyleLook::CheckBox);
    // The check box takes its extra width from the kinds instead of the fixed 4 of the window.
    EXPECT_EQ(checkBox.BorderX, style.GetKinds().checkBox.image.borderx + style.GetKinds().GetCheckWidening());
}

TEST_F(YTexturedStyleTest, AMissingCheckIconFailsTheLoadWithItsName)
{
    fixture.Document().FindSubItem(YString("controlcheckbox"))->RemoveAttribute(YHashedString("iconon"));
    // Caught by hand rather than with EXPECT_THROW because the message has to name the attribute
    // at fault. FAIL returns from the test without throwing, so the handler does not swallow it.
    try
    {
        gui.StartHanded(fixture);
        FAIL() << "a style without iconon loaded";
    }
    catch (const YException& failure)
    {
        EXPECT_EQ(failure.GetMessage().ToUtf8(), "Could not find required attribute (iconon).");
    }
}

// --- Settings and style files ---

TEST_F(YTexturedStyleTest, StoredSettingsNameTheStyle)
{
    WriteStyle("Dusk.ystyle", fixture);
    YDataNode settings(YString("StyleConfiguration"));
    StyleFixture::Set(settings, {{"Style", "Dusk"}});
    YTexturedStyle& style = StartFromFolder(settings);
    EXPECT_EQ(style.GetStyleName().ToUtf8(), "Dusk");
    YDataNode stored(YString("StyleConfiguration"));
    // Storing into a fresh node shows that the name comes from the style and not from the settings
    // it was given.
    style.StoreSettings(stored);
    EXPECT_EQ(Text(stored, "Style"), "Dusk");
    EXPECT_TRUE(style.SettingsMatch(stored));
    // Letter case aside, the name must agree; without one a loaded style never matches.
    StyleFixture::Set(stored, {{"Style", "dUSK"}});
    EXPECT_TRUE(style.SettingsMatch(stored));
    StyleFixture::Set(stored, {{"Style", "Dawn"}});
    EXPECT_FALSE(style.SettingsMatch(stored));
    stored.RemoveAttribute(YHashedString("Style"));
    EXPECT_FALSE(style.SettingsMatch(stored));
}

TEST_F(YTexturedStyleTest, LoadingFallsBackToNeonThenToTheFolder)
{
    struct Case
    {
        std::vector<const char*> files;
        const char* named;
        const char* loaded;
    };
    // The named file wins, then Neon, then the first name in order: A is taken before b and y
    // before z although they are written the other way round. Files ending in .yrf count as styles
    // too.
    for (const Case& c : {Case{{"Dusk.ystyle", "Neon.ystyle"}, "Dusk", "Dusk"},
                          Case{{"Dusk.ystyle", "Neon.ystyle"}, "Missing", "Neon"},
                          Case{{"Dusk.ystyle", "Neon.ystyle"}, "", "Neon"},
                          Case{{"b.ystyle", "A.ystyle"}, "Missing", "A"},
                          Case{{"z.yrf", "y.yrf"}, "Missing", "y"}})
    {
        SCOPED_TRACE(c.loaded);
        // Files of an earlier case must go, or a leftover Neon would win where the first file of
        // the folder is expected.
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        for (const char* file : c.files)
            WriteStyle(file, fixture);
        YDataNode settings(YString("StyleConfiguration"));
        // An empty name stands for settings that have no Style attribute at all.
        if (*c.named)
            StyleFixture::Set(settings, {{"Style", c.named}});
        YTexturedStyle style;
        style.SetStyleFolder(FolderText());
        style.ApplySettings(settings);
        EXPECT_EQ(style.GetStyleName().ToUtf8(), c.loaded);
        EXPECT_NE(style.GetResourceLibrary(), nullptr);
    }
}

TEST_F(YTexturedStyleTest, AFolderWithoutStylesFailsClearly)
{
    // A built-in style left in the global library could stand in for the absent files and hide the
    // failure.
    YGlobals::Get().GetResourceLibrary().Clear();
    YTexturedStyle style;
    style.SetStyleFolder(FolderText());
    try
    {
        style.ApplySettings(YDataNode(YString("StyleConfiguration")));
        FAIL() << "loaded a style from an empty folder";
    }
    catch (const YException& failure)
    {
        EXPECT_EQ(failure.GetMessage().ToUtf8(), "No styles are available. Please reinstall the software.");
    }
}

TEST_F(YTexturedStyleTest, WithoutStyleFilesTheBuiltInStyleStandsIn)
{
    YResourceLibrary& globals = YGlobals::Get().GetResourceLibrary();
    globals.Clear();
    // Registered after the clearing, which would otherwise remove it again.
    RegisterBuiltInStyle();
    YDataNode settings(YString("StyleConfiguration"));
    StyleFixture::Set(settings, {{"Style", "Missing"}, {"Resize", "1.5"}});
    YTexturedStyle& style = StartFromFolder(settings);
    // The name is that of the style actually used, not the one the settings asked for.
    EXPECT_EQ(style.GetStyleName().ToUtf8(), "Neon");
    EXPECT_FALSE(style.AreResourcesAttached());
    // Resize from the settings applies to the built-in definition as well.
    EXPECT_DOUBLE_EQ(style.GetZoom(), 1.5);
    EXPECT_NE(style.GetLooks().Get(YStyleLook::Button).Element, nullptr);
    // The module stops before the global library is emptied, so no running style sees that happen.
    // Clearing afterwards keeps the built-in style out of later tests.
    gui.Stop();
    globals.Clear();
}

TEST_F(YTexturedStyleTest, ADamagedStyleFileTakesTheFallback)
{
    std::vector<uint8_t> damaged = fixture.Build();
    // Half of a valid file: it begins properly and then breaks off in the middle of reading.
    damaged.resize(damaged.size() / 2);
    WriteBytes(Folder() / "Broken.ystyle", damaged);
    WriteBytes(Folder() / "Garbage.ystyle", {'Y', 'S', 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3});
    WriteStyle("Neon.ystyle", fixture);
    // Both files exist under the names asked for, so it is reading them that fails and not finding
    // them.
    for (const char* named : {"Broken", "Garbage"})
    {
        YDataNode settings(YString("StyleConfiguration"));
        StyleFixture::Set(settings, {{"Style", named}});
        YTexturedStyle style;
        style.SetStyleFolder(FolderText());
        style.ApplySettings(settings);
        EXPECT_EQ(style.GetStyleName().ToUtf8(), "Neon") << named;
    }
    // Damaged files alone: the load fails with an exception of the framework.
    std::filesystem::remove(Folder() / "Neon.ystyle");
    // With Neon removed and no built-in style in the global library, nothing is left to fall back
    // on.
    YGlobals::Get().GetResourceLibrary().Clear();
    YTexturedStyle style;
    style.SetStyleFolder(FolderText());
    EXPECT_THROW(style.ApplySettings(YDataNode(YString("StyleConfiguration"))), YException);
}

TEST_F(YTexturedStyleTest, AStyleNameIsNeverAPath)
{
    // A style file beside the folder, which "../Outside" would name.
    WriteBytes(Folder().parent_path() / "Outside.ystyle", fixture.Build());
    WriteStyle("Neon.ystyle", fixture);
    // The file outside holds a valid definition, so following "../Outside" would succeed and show
    // up as a name other than Neon.
    for (const char* named : {"../Outside", "/etc/passwd", "..", "Neon/../Neon"})
    {
        YDataNode settings(YString("StyleConfiguration"));
        StyleFixture::Set(settings, {{"Style", named}});
        YTexturedStyle style;
        style.SetStyleFolder(FolderText());
        style.ApplySettings(settings);
        EXPECT_EQ(style.GetStyleName().ToUtf8(), "Neon") << named;
    }
}

TEST_F(YTexturedStyleTest, AHandedLibraryIsKeptWhateverTheSettingsSay)
{
    // The file really exists, so the settings below could load it if the handed library did not
    // take precedence.
    WriteStyle("Dusk.ystyle", fixture);
    YTexturedStyle& style = StartHanded();
    YResourceLibrary* const handed = style.GetResourceLibrary();
    YDataNode settings(YString("StyleConfiguration"));
    StyleFixture::Set(settings, {{"Style", "Dusk"}});
    style.SetStyleFolder(FolderText());
    style.ApplySettings(settings);
    EXPECT_EQ(style.GetResourceLibrary(), handed);
    // A handed library does not come from a named file, so the style has no name even after
    // settings that carry one.
    EXPECT_TRUE(style.GetStyleName().IsEmpty());
}

// --- Styles per display scale ---

TEST_F(YTexturedStyleTest, WindowsAtTheDefaultScaleUseTheStyleItself)
{
    YTexturedStyle& style = StartHanded();
    auto window = MakeWindow("Plain", 1.0);
    // At the default scale the style returns itself and makes no derived style, which the count of
    // 0 confirms.
    EXPECT_EQ(style.GetStyleForWindow(*window), &style);
    EXPECT_EQ(style.GetDerivedStyleCount(), 0);
}

TEST_F(YTexturedStyleTest, WindowsOfOneScaleShareTheirDerivedStyle)
{
    StyleFixture::Set(fixture.Document(), {{"Resize", "1.25"}});
    YTexturedStyle& style = StartHanded();
    auto first = MakeWindow("First", 2.0);
    auto second = MakeWindow("Second", 2.0);
    auto third = MakeWindow("Third", 1.5);
    YTexturedStyle* const derived = style.GetStyleForWindow(*first);
    ASSERT_NE(derived, &style);
    // Asking again for a scale already met gives the same object and not a second copy.
    EXPECT_EQ(style.GetStyleForWindow(*second), derived);
    YTexturedStyle* const other = style.GetStyleForWindow(*third);
    EXPECT_NE(other, derived);
    // Three windows but two scales, 2.0 and 1.5, hence two derived styles.
    EXPECT_EQ(style.GetDerivedStyleCount(), 2);
    // The derived zoom is the user's factor times the window's scale; the shared library
    // keeps its "Resize".
    EXPECT_DOUBLE_EQ(derived->GetZoom(), 2.5);
    // The user's factor of 1.25 times the scale: 1.25 x 2.0 = 2.5 for the first window and 1.25 x
    // 1.5 = 1.875 for the third.
    EXPECT_DOUBLE_EQ(other->GetZoom(), 1.875);
    EXPECT_DOUBLE_EQ(derived->GetDisplayScale(), 2.0);
    EXPECT_EQ(derived->GetResourceLibrary(), style.GetResourceLibrary());
    EXPECT_EQ(Text(*style.GetResourceLibrary(), "Resize"), "1.25");
    EXPECT_DOUBLE_EQ(style.GetZoom(), 1.25);
}

TEST_F(YTexturedStyleTest, ReadingTheKindsAgainDropsTheDerivedStyles)
{
    YTexturedStyle& style = StartHanded();
    auto window = MakeWindow("Big", 2.0);
    // Makes sure a derived style exists, so that the count of 0 after the reload means it was
    // dropped. A pointer obtained before a reload should therefore not be kept.
    ASSERT_NE(style.GetStyleForWindow(*window), &style);
    style.LoadResources(*gui.module);
    EXPECT_EQ(style.GetDerivedStyleCount(), 0);
    EXPECT_NE(style.GetResourceLibrary(), nullptr);
}

TEST_F(YTexturedStyleTest, ADerivedStyleThatFailsLeavesTheBaseStyleAndItsResize)
{
    WriteStyle("Dusk.ystyle", fixture);
    YDataNode settings(YString("StyleConfiguration"));
    StyleFixture::Set(settings, {{"Style", "Dusk"}, {"Resize", "1.5"}});
    YTexturedStyle& style = StartFromFolder(settings);
    auto window = MakeWindow("Big", 2.0);
    // The derived style reads the style file again: gone, it fails.
    std::filesystem::remove(Folder() / "Dusk.ystyle");
    // A style file that cannot be read is no error for the caller: the window gets the base style,
    // and nothing is counted as derived.
    EXPECT_EQ(style.GetStyleForWindow(*window), &style);
    EXPECT_EQ(style.GetDerivedStyleCount(), 0);
    YDataNode stored(YString("StyleConfiguration"));
    style.StoreSettings(stored);
    EXPECT_EQ(Text(stored, "Resize"), "1.5");
    // Back again, the next window of that scale gets its style.
    WriteStyle("Dusk.ystyle", fixture);
    // The failure is not remembered, so the same window is served properly once the file is back.
    YTexturedStyle* const derived = style.GetStyleForWindow(*window);
    EXPECT_NE(derived, &style);
    // 1.5 from the settings times the scale of 2.0.
    EXPECT_DOUBLE_EQ(derived->GetZoom(), 3.0);
    style.StoreSettings(stored);
    // The settings keep the user's 1.5 and not the derived 3.0, which would otherwise be
    // multiplied again at the next start.
    EXPECT_EQ(Text(stored, "Resize"), "1.5");
}

// --- The window module's first style ---

TEST(YTexturedStyleFactory, TheModulesFirstStyleIsTexturedFromTheBuiltInDefinition)
{
    FontFolders fonts;
    fonts.Copy(DejaVuFiles::Get().sans, "system");
    YResourceLibrary& globals = YGlobals::Get().GetResourceLibrary();
    // Emptied first, so that finding the built-in item below proves the factory's installation
    // registered it.
    globals.Clear();
    TexturedStyleModule gui;
    // Has to come before InitializeGUI, which makes the module's first style through the factory.
    YTexturedStyle::InstallStyleFactory();
    EXPECT_TRUE(globals.HasResource(GetBuiltInStyleItemName()));
    // The module is set up by hand because gui.Start would be given a finished style, and the
    // factory would not be put to use.
    gui.system = new ScaledWindowSystem();
    gui.module = std::make_unique<YWindowsModule>();
    gui.module->InitializeGUI(nullptr, nullptr, gui.system);
    auto* style = dynamic_cast<YTexturedStyle*>(gui.module->GetStyle());
    ASSERT_NE(style, nullptr);
    EXPECT_TRUE(style->AreResourcesAttached());
    for (int32_t type : {YStyleLook::Window, YStyleLook::Button, YStyleLook::Knob, YStyleLook::Tracker,
                         YStyleLook::HScrollBar, YStyleLook::CheckBox})
        EXPECT_NE(style->GetLooks().Get(type).Element, nullptr) << type;
    // The factory is static and would go on serving modules of later tests, so it is taken out
    // again.
    YWindowsModule::SetStyleFactory(nullptr);
    gui.Stop();
    globals.Clear();
}

TEST_F(YTexturedStyleTest, AnyFailureOfADerivedStyleRestoresResize)
{
    StyleFixture::Set(fixture.Document(), {{"Resize", "1.25"}});
    YTexturedStyle& style = StartHanded();
    auto window = MakeWindow("Big", 2.0);
    // The asking style takes the default scale once, the half-made style fails on it.
    gui.system->failsAfter = 1;
    // An exception from the window system passes through to the caller, unlike the unreadable
    // style file above, which quietly yields the base style.
    EXPECT_THROW(style.GetStyleForWindow(*window), std::runtime_error);
    EXPECT_EQ(style.GetDerivedStyleCount(), 0);
    // The library is shared with the base style, so a derived zoom left in Resize would be taken
    // for the user's own factor.
    EXPECT_EQ(Text(*style.GetResourceLibrary(), "Resize"), "1.25");
    // A value of -1 switches the failures off; the same request then succeeds, so the failed
    // attempt left nothing behind that blocks it.
    gui.system->failsAfter = -1;
    EXPECT_NE(style.GetStyleForWindow(*window), &style);
    EXPECT_EQ(Text(*style.GetResourceLibrary(), "Resize"), "1.25");
}

TEST_F(YTexturedStyleTest, ControlsLookThroughTheStyleOfTheirWindowsScale)
{
    YTexturedStyle& style = StartHanded();
    auto plain = MakeWindow("Plain", 1.0);
    auto big = MakeWindow("Big", 2.0);
    YControl inBig(big.get(), YString("Child"));
    EXPECT_EQ(&plain->GetLook(), &style);
    // A child has no scale of its own and gets its look from the window it is in, which is why it
    // shares one style object with that window below.
    YStyleInterface& derived = inBig.GetLook();
    EXPECT_NE(&derived, &style);
    EXPECT_EQ(&big->GetLook(), &derived);
    // The look's zoom is the window's scale of 2.0, as the test sets no Resize.
    EXPECT_DOUBLE_EQ(derived.GetZoom(), 2.0);
}
