/*
 * Checks how a style turns the root attributes of its document into zoom, colours and switches,
 * and how settings pass through it. A library is attached or loaded first, and LoadResources reads
 * the values from its root. ApplySettings writes settings back into that root, so zoom and colours
 * follow only after a further LoadResources. Special folder paths and the built-in resource blob
 * belong to the whole process, so the tests that redirect them reset them at the end.
 */
#include "StyleBaseTestStyle.h"

#include "core/YException.h"
#include "core/YStringArray.h"
#include "data/YDataPaths.h"
#include "data/YFile.h"
#include "data/YGlobals.h"
#include "data/YModule.h"
#include "data/YMemoryStream.h"
#include "graphics/YColorText.h"
#include "gui/YControl.h"
#include "presets/YPresetManager.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
// A style whose document has the root attributes, loaded for a module.
class StyleFixture : public testing::Test
{
protected:
    // Gives the style a new library and reads it, so a test can walk through a table of cases. The
    // scale goes back to 1.0 when it is left out, which keeps an earlier call's scale from leaking
    // in.
    void Load(std::initializer_list<std::pair<const char*, const char*>> rootAttributes, double systemScale = 1.0)
    {
        style.systemScale = systemScale;
        style.AttachResourceLibrary(MakeStyleLibrary(rootAttributes));
        style.LoadResources(module);
    }
    // Reads the document, not the style's own values, and so shows what ApplySettings wrote before
    // LoadResources takes it. The default tells a missing attribute from an empty one.
    std::string RootText(const char* key) const
    {
        return style.CheckResourcesLoaded().GetAttributeText(YHashedString(key), YString("(none)")).ToUtf8();
    }

    // Members are destroyed in reverse order, so the style goes first, while the module it was
    // loaded for still exists.
    StyleFonts fonts;
    YWindowsModule module;
    BaseTestStyle style;
};

std::string Text(const YString& text)
{
    return text.ToUtf8();
}
} // namespace

TEST_F(StyleFixture, ScalesByTheZoomUnlessItIsWithinAHundredthOfOne)
{
    // The system scale stays 1.0, so the zoom equals Resize. Products are rounded to the nearest
    // integer, and the ties 10.5 and 2.5 go to 10 and 2 because those are even.
    const struct
    {
        const char* resize;
        int32_t value;
        int32_t scaled;
    } cases[] = {
        {"1.005", 7, 7},   // within 0.01 of 1: unchanged
        {"1.5", 7, 10},    // 10.5 rounds to the even neighbour
        {"1.25", 9, 11},   // 11.25
        {"2", -3, -6},
        {"0.5", 5, 2},     // 2.5 to even
    };
    for (const auto& c : cases)
    {
        Load({{"Resize", c.resize}});
        EXPECT_EQ(style.ScaleX(c.value), c.scaled) << c.resize;
        EXPECT_EQ(style.ScaleY(c.value), c.scaled) << c.resize;
    }
}

TEST_F(StyleFixture, ZoomIsTheSizeFactorTimesTheSystemScale)
{
    Load({{"Resize", "2.0"}}, 1.5);
    EXPECT_DOUBLE_EQ(style.GetResize(), 2.0);
    EXPECT_DOUBLE_EQ(style.GetZoom(), 3.0);
    // A size factor below 0.1, or none the GUI could be drawn at, counts as 1.
    for (const char* resize : {"0.05", "0", "-2", "nan"})
    {
        // NaN compares false with any number, so a plain "less than 0.1" check would let it
        // through. With the factor taken as 1, the zoom is 1 x 1.5.
        Load({{"Resize", resize}}, 1.5);
        EXPECT_DOUBLE_EQ(style.GetResize(), 1.0) << resize;
        EXPECT_DOUBLE_EQ(style.GetZoom(), 1.5) << resize;
    }
}

// The settings name a size but no colours. ApplySettings must leave the colours it is not given in
// the document, otherwise the reload would fall back to the default colour.
TEST_F(StyleFixture, ResizeSettingWithSystemScaleKeepsTheDocumentsColours)
{
    Load({{"MainColor0", "112233FF"}, {"MainColor2", "445566"}}, 1.5);
    YDataNode settings;
    SetTexts(settings, {{"Resize", "2.0"}});
    style.ApplySettings(settings);
    style.LoadResources(module);
    EXPECT_DOUBLE_EQ(style.GetZoom(), 3.0);
    // The text has alpha last, YColor has it first: 112233FF becomes 0xFF112233. Six digits mean
    // opaque.
    EXPECT_EQ(style.GetMainColor(0), YColor(0xFF112233u));
    EXPECT_EQ(style.GetMainColor(2), YColor(0xFF445566u));
    EXPECT_EQ(style.GetMainColor(1), YStyle::DefaultMainColor);
}

// With m as the largest channel, inversion scales the channels by (255 - m) / m, which keeps their
// proportions. For 402000, m is 64: 64 gives 191 (BF), 32 gives 95.5, cut to 95 (5F), and 0 stays
// 0. Black has m = 0, which cannot divide, and becomes white. The colour as set stays readable
// beside the inverted one.
TEST_F(StyleFixture, InvertColorsInvertsTheValueOfTheMainColoursUsedForPainting)
{
    const struct
    {
        const char* set;
        uint32_t used;
    } cases[] = {
        {"402000FF", 0xFFBF5F00u}, // m = 0x40: every channel times 191 / 64
        {"00000080", 0x80FFFFFFu}, // black to white, alpha kept
        {"FFFFFFFF", 0xFF000000u}, // white to black
        {"7F7F7F", 0xFF808080u},
    };
    for (const auto& c : cases)
    {
        Load({{"InvertColors", "1"}, {"MainColor1", c.set}});
        EXPECT_TRUE(style.IsInvertColors());
        EXPECT_EQ(style.GetMainColor(1), YColor(c.used)) << c.set;
        EXPECT_EQ(style.GetUserMainColor(1), ParseColorHex(YString(c.set))) << c.set;
    }
}

TEST(StyleMainColors, MissingColoursAreGreyAndColourFourIsColourThreeWithoutAlpha)
{
    // ReadMainColors is static and needs a node, not a loaded style. Colour 4 takes its channels
    // from colour 3: 0xFFA0B0C0 gives 0x00A0B0C0.
    YDataNode node;
    SetTexts(node, {{"MainColor1", "10203040"}, {"MainColor3", "A0B0C0"}});
    YColor colours[YStyle::MainColorCount];
    YStyle::ReadMainColors(node, colours);
    EXPECT_EQ(colours[0], YStyle::DefaultMainColor);
    EXPECT_EQ(colours[1], YColor(0x40102030u));
    EXPECT_EQ(colours[2], YStyle::DefaultMainColor);
    EXPECT_EQ(colours[3], YColor(0xFFA0B0C0u));
    EXPECT_EQ(colours[4], YColor(0x00A0B0C0u));
}

TEST_F(StyleFixture, ColorSchemeIsReadAsADecimalPrefix)
{
    Load({});
    const struct
    {
        const char* text;
        int32_t scheme;
        bool stored;
    } cases[] = {
        {"-3", -3, false}, {"12abc", 12, true}, {"", 0, true}, {"x7", 0, true}, {"-", 0, true},
        {"99999999999", 2147483647, true},
    };
    // Parsing stops at the first character that does not fit, so 12abc gives 12 and x7 gives 0. A
    // number too large for 32 bits ends at 2147483647 instead of wrapping. The scheme takes effect
    // in ApplySettings itself, without another LoadResources.
    for (const auto& c : cases)
    {
        YDataNode settings;
        SetTexts(settings, {{"ColorScheme", c.text}});
        style.ApplySettings(settings);
        EXPECT_EQ(style.GetColorScheme(), c.scheme) << c.text;
        // A new node per case, so the attribute can only come from this call. A negative scheme is
        // left out, while 0 is written.
        YDataNode stored;
        style.StoreSettings(stored);
        EXPECT_EQ(stored.GetAttributes().Find(YHashedString("ColorScheme")) != nullptr, c.stored) << c.text;
    }
}

TEST_F(StyleFixture, ApplySettingsWritesTheDocumentRootAndLoadResourcesTakesIt)
{
    Load({{"MainColor0", "11111111"}, {"MainColor3", "33333333"}});
    YDataNode settings;
    SetTexts(settings, {{"InvertColors", "1"}, {"EnableUpperCase", "1"}, {"MainColor0", "AABBCCDD"}});
    style.ApplySettings(settings);
    // The settings give no Resize, yet the root gets an explicit 1. A colour they leave out keeps
    // the document's text instead.
    EXPECT_EQ(RootText("Resize"), "1");
    EXPECT_EQ(RootText("InvertColors"), "1");
    EXPECT_EQ(RootText("MainColor0"), "AABBCCDD");
    EXPECT_EQ(RootText("MainColor3"), "33333333"); // the document's own
    style.LoadResources(module);
    EXPECT_TRUE(style.IsUpperCaseEnabled());
    // The user colour is compared because InvertColors is now on, and GetMainColor would give the
    // inverted one.
    EXPECT_EQ(style.GetUserMainColor(0), YColor(0xDDAABBCCu));

    YDataNode stored;
    style.StoreSettings(stored);
    EXPECT_EQ(Text(stored.GetAttributeText(YHashedString("MainColor0"), YString())), "AABBCCDD");
    // Neither the document nor the settings hold MainColor4. It is stored as colour 3 without
    // alpha: 33333333 becomes 33333300.
    EXPECT_EQ(Text(stored.GetAttributeText(YHashedString("MainColor4"), YString())), "33333300");
    EXPECT_TRUE(stored.GetAttributes().Find(YHashedString("InvertColors"))->Value.ToBool());
    EXPECT_DOUBLE_EQ(stored.GetAttributes().Find(YHashedString("Resize"))->Value.ToDouble(), 1.0);
    EXPECT_TRUE(style.SettingsMatch(stored));
}

TEST_F(StyleFixture, SettingsMatchComparesSizeSwitchesAndTheColoursGiven)
{
    Load({{"MainColor2", "12345678"}, {"InvertColors", "1"}});
    // A missing Resize counts as 1 on both sides, and a missing switch as off, so empty settings
    // differ from this style with inversion on. Colours the settings do not name are not compared.
    // The size 1.00000000005 is 5e-11 away and matches, 1.0000000002 is 2e-10 away and does not.
    const struct
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> settings;
        bool matches;
    } cases[] = {
        {"no colours: size and switches only", {{"InvertColors", "1"}}, true},
        {"size within 1e-10", {{"InvertColors", "1"}, {"Resize", "1.00000000005"}}, true},
        {"size 2e-10 off", {{"InvertColors", "1"}, {"Resize", "1.0000000002"}}, false},
        {"another size", {{"InvertColors", "1"}, {"Resize", "1.5"}}, false},
        {"size not a number", {{"InvertColors", "1"}, {"Resize", "nan"}}, false},
        {"switch off", {}, false},
        {"upper case on", {{"InvertColors", "1"}, {"EnableUpperCase", "1"}}, false},
        {"equal colour as set", {{"InvertColors", "1"}, {"MainColor2", "12345678"}}, true},
        {"another colour", {{"InvertColors", "1"}, {"MainColor2", "12345679"}}, false},
    };
    for (const auto& c : cases)
    {
        YDataNode settings;
        for (const auto& [key, value] : c.settings)
            settings.SetAttribute(YHashedString(key), YVariant(YString(value)));
        EXPECT_EQ(style.SettingsMatch(settings), c.matches) << c.name;
    }
}

TEST_F(StyleFixture, AMissingColourSchemeRemovesTheColoursOfTheSettings)
{
    TemporaryFolder folder;
    // Both data folders point into an empty temporary folder, so no scheme file can be found and
    // the user's own data plays no part. Folder paths are remembered, so they must be forgotten
    // once the variables have changed.
    EnvironmentOverride dataHome("XDG_DATA_HOME", folder.Native("data"));
    EnvironmentOverride commonHome("YLIB_COMMON_DATA_HOME", folder.Native("common"));
    ForgetSpecialFolders();
    YDataNode settings;
    SetTexts(settings, {{"SetDefaultColors", "1"}, {"ColorScheme", "5"}, {"InvertColors", "1"},
                        {"MainColor0", "11223344"}, {"MainColor4", "55667788"}, {"EnableUpperCase", "1"},
                        {"Resize", "1.2"}});
    EXPECT_NO_THROW(YStyle::SetDefaultColors(settings));
    // Without a scheme to read, the colours and the inversion switch are removed. Settings that
    // are not part of a colour scheme stay.
    for (const char* gone : {"InvertColors", "MainColor0", "MainColor4"})
        EXPECT_EQ(settings.GetAttributes().Find(YHashedString(gone)), nullptr) << gone;
    for (const char* kept : {"EnableUpperCase", "Resize", "ColorScheme"})
        EXPECT_NE(settings.GetAttributes().Find(YHashedString(kept)), nullptr) << kept;

    // Without the switch nothing changes.
    YDataNode untouched;
    SetTexts(untouched, {{"ColorScheme", "5"}, {"MainColor0", "11223344"}});
    YStyle::SetDefaultColors(untouched);
    EXPECT_NE(untouched.GetAttributes().Find(YHashedString("MainColor0")), nullptr);
    ForgetSpecialFolders();
}

TEST(StyleColorSchemes, TheSchemeOfTheNamedStyleReplacesTheColours)
{
    TemporaryFolder folder;
    EnvironmentOverride dataHome("XDG_DATA_HOME", folder.Native("data"));
    EnvironmentOverride commonHome("YLIB_COMMON_DATA_HOME", folder.Native("common"));
    ForgetSpecialFolders();
    // The scheme file of the style "My Style 2": its type keeps the name's letters and digits.
    YPresetManager locator;
    locator.SetTarget(nullptr, YString("StyleSettings_MyStyle2"), nullptr, YString());
    const std::string path = locator.GetPresetFilePath(false).ToUtf8();
    // This is a prefix test. It must hold before writing, because the next step cuts the folder's
    // length and one separator off the path.
    ASSERT_EQ(path.rfind(folder.Native(), 0), 0u) << path;
    folder.WriteFile(path.substr(folder.Native().size() + 1),
                     "<StyleSettings_MyStyle2presets><preset name=\"a\" MainColor0=\"01020304\"/>"
                     "<preset name=\"b\" MainColor0=\"AABBCCFF\" InvertColors=\"1\"/>"
                     "<preset name=\"c\"/></StyleSettings_MyStyle2presets>");
    const struct
    {
        const char* scheme;
        const char* colour;
        const char* invert;
    } cases[] = {{"1", "AABBCCFF", "1"}, {"0", "01020304", "0"}, {"5", nullptr, nullptr}, {"-1", nullptr, nullptr}};
    // ColorScheme counts the presets from 0, so 1 picks b and 0 picks a. The file has three
    // presets, so 5 and -1 pick none, and the colours are removed as with a missing file.
    for (const auto& c : cases)
    {
        YDataNode settings;
        SetTexts(settings, {{"SetDefaultColors", "1"}, {"ColorScheme", c.scheme}, {"Style", "My Style 2"},
                            {"MainColor0", "11223344"}, {"InvertColors", "0"}, {"EnableUpperCase", "1"}});
        YStyle::SetDefaultColors(settings);
        const auto text = [&](const char* key) -> std::string {
            const YDataNode::Attribute* entry = settings.GetAttributes().Find(YHashedString(key));
            return entry ? entry->Value.ToText().ToUtf8() : "(none)";
        };
        EXPECT_EQ(text("MainColor0"), c.colour ? c.colour : "(none)") << c.scheme;
        EXPECT_EQ(text("InvertColors"), c.invert ? c.invert : "(none)") << c.scheme;
        EXPECT_EQ(text("EnableUpperCase"), "1") << c.scheme;
    }
    ForgetSpecialFolders();
}

TEST(StyleResources, SettingsNeedTheStyleDocument)
{
    BaseTestStyle style;
    YDataNode settings;
    // Catches the exception itself, because EXPECT_THROW would check its type but not its message.
    const auto expectUnloaded = [](const auto& call) {
        try
        {
            call();
            ADD_FAILURE() << "no exception";
        }
        catch (const YException& failure)
        {
            EXPECT_EQ(Text(failure.GetMessage()), "Style resources have not been loaded.");
        }
    };
    expectUnloaded([&] { style.ApplySettings(settings); });
    expectUnloaded([&] { style.StoreSettings(settings); });
    YMemoryStream stream;
    expectUnloaded([&] { style.SaveResourceLibrary(stream); });
}

TEST(StyleResources, AFailedLoadKeepsTheWorkingLibrary)
{
    BaseTestStyle style;
    style.AttachResourceLibrary(MakeStyleLibrary({{"Marker", "first"}}));
    EXPECT_TRUE(style.AreResourcesAttached());

    YMemoryStream saved;
    MakeStyleLibrary({{"Marker", "second"}})->Save(saved);
    saved.Seek(0, 0);
    style.LoadResourceLibrary(saved);
    EXPECT_FALSE(style.AreResourcesAttached());
    EXPECT_EQ(Text(style.CheckResourcesLoaded().GetAttributeText(YHashedString("Marker"), YString())), "second");

    // The same library cut short, and bytes that are no library at all.
    YMemoryStream cut;
    // Dropping 3 bytes leaves a valid beginning, so the failure comes after reading has started.
    // The marker must still be "second": a new library may replace the working one only once it
    // has been read successfully.
    cut.Write(saved.GetData(), saved.GetSize() - 3);
    YMemoryStream noise;
    noise.Write("not a style", 11);
    for (YMemoryStream* damaged : {&cut, &noise})
    {
        damaged->Seek(0, 0);
        EXPECT_THROW(style.LoadResourceLibrary(*damaged), YException);
        EXPECT_EQ(Text(style.CheckResourcesLoaded().GetAttributeText(YHashedString("Marker"), YString())),
                  "second");
    }
}

TEST(StyleResources, CloneIsNotImplementedInTheBase)
{
    BaseTestStyle style;
    try
    {
        style.Clone();
        ADD_FAILURE() << "no exception";
    }
    catch (const YException& failure)
    {
        EXPECT_EQ(Text(failure.GetMessage()), "Service \"Clone style\" is not implemented.");
    }
}

TEST(StyleFolder, NamesTheStyleFilesOfTheFolderWithoutExtension)
{
    TemporaryFolder folder;
    // The last extension decides, so d.ystyle.bak is out. The entry sub.ystyle has a fitting name
    // but is a folder, and the file inside it is not searched for.
    for (const char* file : {"c.txt", "B.ystyle", "a.ystyle", "d.ystyle.bak", "sub.ystyle/e.ystyle"})
        folder.WriteFile(file, "x");
    BaseTestStyle style;
    style.SetStyleFolder(folder.Path());
    EXPECT_EQ(Text(style.GetStyleFolder()), folder.Native());
    YStringArray names;
    style.GetStyleNames(names);
    ASSERT_EQ(names.GetCount(), 2);
    // The order ignores case; by character code, B would come before a.
    EXPECT_EQ(Text(names[0]), "a");
    EXPECT_EQ(Text(names[1]), "B");

    // Only a listed name may choose a style file.
    EXPECT_TRUE(style.IsListedStyleName(YString("b")));
    EXPECT_EQ(Text(style.FindListedStyleName(YString("b"))), "B"); // as the file spells it
    // Here c has another extension, ../a leaves the folder, sub and e belong to the subfolder, and
    // d.ystyle is what d.ystyle.bak leaves without its last extension.
    for (const char* refused : {"c", "", "../a", "sub", "e", "d.ystyle"})
    {
        EXPECT_FALSE(style.IsListedStyleName(YString(refused))) << refused;
        EXPECT_TRUE(style.FindListedStyleName(YString(refused)).IsEmpty()) << refused;
    }
}

TEST(StyleFolder, DefaultsToTheStylesFolderOfTheCommonDataFolder)
{
    TemporaryFolder folder;
    EnvironmentOverride commonHome("YLIB_COMMON_DATA_HOME", folder.Native("common"));
    ForgetSpecialFolders();
    BaseTestStyle style;
    const YString path = style.GetStyleFolder();
    EXPECT_EQ(Text(YFile::GetFileName(path)), "YStyles");
    EXPECT_TRUE(YFile::IsDirectory(path));
    ForgetSpecialFolders();
}

namespace
{
// A style that records the settings it is given instead of applying them.
class RecordingSettingsStyle : public BaseTestStyle
{
public:
    void ApplySettings(const YDataNode& settings) override
    {
        ++applied;
        attributes = settings.GetAttributeCount();
    }
    int applied = 0;
    int32_t attributes = -1;
};

// The global library's stream form with one plain item "ystyle" holding the bytes.
std::vector<uint8_t> GlobalLibraryImage(YMemoryStream& content)
{
    YResourceLibrary library;
    library.SetName(YString("resources"));
    YDataNode* element = library.AddSubItem(YString("resources"))->AddSubItem(YString("resource"));
    element->SetAttribute(YHashedString("id"), YVariant(YString("ystyle")));
    element->SetAttribute(YHashedString("offset"), YVariant(int32_t(0)));
    element->SetAttribute(YHashedString("size"), YVariant(int32_t(content.GetSize())));
    library.SetData(content.GetData(), content.GetSize());
    YMemoryStream out;
    library.Save(out);
    return std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetSize());
}
} // namespace

TEST(StyleBuiltInResources, WithoutTheBuiltInItemTheStyleAppliesEmptySettings)
{
    // Holds only while no other test leaves a blob with this item in place, so it is checked
    // before the fallback is tried.
    ASSERT_FALSE(YGlobals::Get().GetResourceLibrary().HasResource(YString("ystyle")));
    RecordingSettingsStyle style;
    style.LoadBuiltInResources();
    EXPECT_EQ(style.applied, 1);
    EXPECT_EQ(style.attributes, 0);
    EXPECT_EQ(style.GetResourceLibrary(), nullptr);
}

TEST(StyleBuiltInResources, LoadResourcesReadsTheBuiltInDocumentWhenTheStyleHasNone)
{
    YMemoryStream document;
    MakeStyleLibrary({{"Resize", "1.5"}, {"MainColor1", "203040FF"}})->Save(document);
    const std::vector<uint8_t> blob = GlobalLibraryImage(document);
    // The blob is registered by pointer and read later, so the vector must live until the
    // registration is withdrawn.
    YGlobals::RegisterResourceBlob(blob.data(), uint32_t(blob.size()));
    // The blob is read when the framework starts.
    YGlobals::Get().Stop();
    YModule* started = GetOrCreateModule(YString("VARNO"));
    {
        StyleFonts fonts;
        YWindowsModule module;
        RecordingSettingsStyle style;
        style.LoadResources(module);
        // The built-in item was found, so the fallback to empty settings is not used. A library
        // loaded this way does not count as attached.
        EXPECT_EQ(style.applied, 0);
        EXPECT_FALSE(style.AreResourcesAttached());
        EXPECT_DOUBLE_EQ(style.GetZoom(), 1.5);
        EXPECT_EQ(style.GetMainColor(1), YColor(0xFF203040u));
        EXPECT_EQ(style.GetModule(), &module);
    }
    YModuleDecRef(started);
    // The blob is withdrawn before the stop, so the next start finds none and the test for a
    // missing item does not depend on the order of tests.
    YGlobals::RegisterResourceBlob(nullptr, 0);
    YGlobals::Get().Stop();
}

TEST_F(StyleFixture, ControlColoursComeFromTheShapeColourAndTheValueButtonMetrics)
{
    Load({{"ValueButtonAlpha", "128"}, {"ValueButtonColorize", "0"}});
    YControl window(nullptr, YString("W"));
    window.SetStyle(&style);
    const uint8_t enabled = 1;
    YColor shape = style.GetStdColor(1, &window, enabled);
    // The expected alpha is worked out from 255, so the shape colour must be opaque. With
    // ValueButtonColorize at 0, the other channels stay those of the shape.
    ASSERT_EQ(shape.GetAlpha(), 255);
    YColor halfShape = shape;
    halfShape.SetAlpha(128); // (255 + 1) * 128 >> 8
    EXPECT_EQ(style.GetValueColor(window, enabled), halfShape);
    EXPECT_EQ(style.GetSelectorColor(window, enabled), halfShape);

    // An alpha amount of 0 keeps a value button opaque and makes a selection transparent.
    Load({{"ValueButtonAlpha", "0"}, {"ValueButtonColorize", "0"}});
    shape = style.GetStdColor(1, &window, enabled);
    EXPECT_EQ(style.GetValueButtonColor(window, enabled), shape);
    EXPECT_EQ(style.GetSelectionColor(window, enabled).GetAlpha(), 0);
}

TEST(StyleHolders, UsersAreCountedAcrossThreads)
{
    BaseTestStyle style;
    EXPECT_EQ(style.GetUsers(), 0);
    // This user is held while the threads run, so the count stays between 1 and 5. An update lost
    // between threads would make the final count differ from 1.
    EXPECT_EQ(style.AddUser(), 1);
    std::vector<std::thread> holders;
    for (int i = 0; i < 4; ++i)
        holders.emplace_back([&] {
            for (int n = 0; n < 1000; ++n)
            {
                style.AddUser();
                style.ReleaseUser();
            }
        });
    for (std::thread& holder : holders)
        holder.join();
    EXPECT_EQ(style.GetUsers(), 1);
    // Reaching 0 must not delete the style: it is a local object and is still used below.
    EXPECT_EQ(style.ReleaseUser(), 0);
    YStyleInfo info;
    style.GetInfo(info);
    EXPECT_EQ(Text(info.ClassName), "BaseTestStyle");
    YControl window(nullptr, YString("W"));
    EXPECT_EQ(style.GetStyleForWindow(window), &style);
}
