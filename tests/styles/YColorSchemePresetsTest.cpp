#include "styles/YColorSchemePresets.h"

#include "StyleBaseTestStyle.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YColorText.h"
#include "graphics/YContentBitmap.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A loaded style with known user colours and switches, its schemes in a data folder of the
// test's own.
struct ColorSchemes : testing::Test
{
    ColorSchemes()
    {
        ForgetSpecialFolders();
        style.AttachResourceLibrary(MakeStyleLibrary({{"MainColor0", "10203040"},
                                                      {"MainColor1", "11223344"},
                                                      {"MainColor2", "55667788"},
                                                      {"MainColor3", "99AABBCC"},
                                                      {"MainColor4", "DDEEFF00"},
                                                      {"InvertColors", "1"},
                                                      {"Resize", "1.4"},
                                                      {"ColorScheme", "3"}}));
        style.LoadResources(module);
        schemes.SetStyle(&style);
    }
    ~ColorSchemes() override { ForgetSpecialFolders(); }

    static std::string Attribute(const YDataNode& node, const char* key)
    {
        const YDataNode::Attribute* entry = node.GetAttributes().Find(YHashedString(key));
        return entry ? entry->Value.ToText().ToUtf8() : "(none)";
    }

    StyleFonts fonts; // a data folder of the test's own
    YWindowsModule module;
    BaseTestStyle style;
    YColorSchemePresets schemes;
};
} // namespace

// The preview is 120 x 24: five 24-pixel swatches, colour 0 at the left; a scheme without
// "MainColor4" gives colour 3 without alpha, so its fifth swatch is transparent; one
// without any colour gives opaque grey.
TEST_F(ColorSchemes, PreviewShowsFiveSwatches)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> colours;
        uint32_t expected[5];
    } cases[] = {
        {"all five",
         {{"MainColor0", "FF000080"}, {"MainColor1", "00FF00FF"}, {"MainColor2", "0000FFFF"},
          {"MainColor3", "123456FF"}, {"MainColor4", "ABCDEF00"}},
         {0x80FF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF123456u, 0x00ABCDEFu}},
        {"no colour 4",
         {{"MainColor0", "FF000080"}, {"MainColor1", "00FF00FF"}, {"MainColor2", "0000FFFF"},
          {"MainColor3", "123456FF"}},
         {0x80FF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF123456u, 0x00123456u}},
        {"no colours", {}, {0xFF7F7F7Fu, 0xFF7F7F7Fu, 0xFF7F7F7Fu, 0xFF7F7F7Fu, 0x007F7F7Fu}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        YDataNode preset(YString("preset"));
        for (const auto& [key, value] : c.colours)
            preset.SetAttribute(YHashedString(key), YVariant(YString(value)));
        YItemContentRef content = YItemContentRef::MakeNew();
        EXPECT_TRUE(schemes.GetPresetName(preset, content, nullptr));
        const YBitmap* preview = YContentBitmap::Find(content);
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(preview->GetWidth(), 120);
        ASSERT_EQ(preview->GetHeight(), 24);
        for (int32_t i = 0; i < 5; ++i)
            for (const auto& [x, y] : {std::pair{i * 24, 0}, std::pair{i * 24 + 23, 23}})
                EXPECT_EQ(preview->GetPixel(x, y), YColor(c.expected[i])) << i << " at " << x << "," << y;
    }
}

// Storing a scheme writes the five user colours and both switches, nothing of zoom, style
// or scheme number; loading it into a changed style gives them back and leaves those.
TEST_F(ColorSchemes, StoreAndLoadRoundTrip)
{
    const int32_t schemeNumber = style.GetColorScheme();
    YDataNode scheme(YString("preset"));
    ASSERT_TRUE(schemes.SaveAsPreset(scheme, 0, nullptr, true, YString()));
    EXPECT_EQ(Attribute(scheme, "MainColor2"), "55667788");
    EXPECT_EQ(Attribute(scheme, "MainColor4"), "DDEEFF00");
    EXPECT_EQ(Attribute(scheme, "InvertColors"), "1");
    EXPECT_EQ(Attribute(scheme, "Resize"), "(none)");
    EXPECT_EQ(Attribute(scheme, "ColorScheme"), "(none)");
    EXPECT_EQ(Attribute(scheme, "Style"), "(none)");

    YDataNode other(YString("preset"));
    other.SetAttribute(YHashedString("MainColor2"), YVariant(YString("01020304")));
    other.SetAttribute(YHashedString("InvertColors"), YVariant(false));
    other.SetAttribute(YHashedString("EnableUpperCase"), YVariant(false));
    ASSERT_TRUE(schemes.LoadPreset(other, nullptr));
    EXPECT_EQ(style.GetUserMainColor(2), YColor(0x04010203u));
    EXPECT_EQ(style.GetMainColor(2), YColor(0x04010203u)) << "the working colour too";
    EXPECT_EQ(style.GetUserMainColor(0), YStyle::DefaultMainColor);
    EXPECT_FALSE(style.IsUpperCaseEnabled());

    ASSERT_TRUE(schemes.LoadPreset(scheme, nullptr));
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(ColorToHexText(style.GetUserMainColor(i)).ToUtf8(), Attribute(scheme, ("MainColor" + std::to_string(i)).c_str()));
    EXPECT_TRUE(style.IsInvertColors());
    EXPECT_DOUBLE_EQ(style.GetResize(), 1.4);
    EXPECT_EQ(style.GetColorScheme(), schemeNumber);
}

// Missing switches: upper case on, inversion off.
TEST_F(ColorSchemes, MissingSwitchesTakeTheirDefaults)
{
    YDataNode bare(YString("preset"));
    ASSERT_TRUE(schemes.LoadPreset(bare, nullptr));
    EXPECT_TRUE(style.IsUpperCaseEnabled());
    EXPECT_FALSE(style.IsInvertColors());
}

// Each style has its own list: the type keeps the name's letters and digits only, so no
// name leads the preset file out of the presets folder.
TEST_F(ColorSchemes, EveryStyleHasItsOwnPresetType)
{
    EXPECT_EQ(schemes.GetPresetType().ToUtf8(), "StyleSettings");
    const struct
    {
        const char* name;
        const char* type;
    } cases[] = {{"Neon", "StyleSettings_Neon"}, {"My Style 2", "StyleSettings_MyStyle2"},
                 {"../../etc/x", "StyleSettings_etcx"}, {"", "StyleSettings_"}};
    const auto folderOf = [](const std::string& path) { return path.substr(0, path.rfind('/')); };
    const std::string presetsFolder = folderOf(schemes.GetPresetFilePath(false).ToUtf8());
    for (const auto& c : cases)
    {
        schemes.SetStyleName(YString(c.name));
        EXPECT_EQ(schemes.GetPresetType().ToUtf8(), c.type);
        EXPECT_EQ(schemes.GetPresetFileName().ToUtf8(), std::string(c.type) + ".presets");
        EXPECT_EQ(folderOf(schemes.GetPresetFilePath(false).ToUtf8()), presetsFolder);
    }
}

// A scheme stored through the manager into the file and applied again from it announces
// itself once (the window's cue to reload the style).
TEST_F(ColorSchemes, AnAppliedSchemeIsAnnounced)
{
    struct Counter : YEventSubscriber
    {
        void Applied(YControlEventArgs& /*args*/) { ++count; }
        int32_t count = 0;
    } counter;
    schemes.OnPresetLoaded.Subscribe(&counter, &Counter::Applied);
    schemes.SetStyleName(YString("Neon"));
    schemes.CreatePreset(nullptr, YString("Dark"), false, true);
    style.SetMainColor(0, YColor(0xFF000000u));
    ASSERT_EQ(schemes.GetPresets().GetSubItemCount(), 1);
    EXPECT_TRUE(schemes.ApplyPreset(schemes.FindPresetByIndex(0), nullptr));
    EXPECT_EQ(style.GetUserMainColor(0), YColor(0x40102030u));
    EXPECT_EQ(counter.count, 1);
}
