/*
 * Checks what YStyleResources makes of a style library: metrics, message bitmaps, masks, fonts,
 * colours, text shadows, icons and cursors. Tests edit the style document and the settings first
 * and then call Load, which builds a new library from the document and loads the resources from
 * it; a later edit counts only after another Load. Icons and cursors come from tables instead and
 * are decoded when first asked for, so one fixture adds small tables that a test can damage and
 * repair. Failures are checked for their message and for what survives them.
 */
#include "styles/YStyleResources.h"

#include "styles/YStyleBuiltInTables.h"

#include "core/YException.h"
#include "data/YStreamUtilities.h"
#include "graphics/YColorHSV.h"
#include "graphics/YFontFace.h"
#include "graphics/YSystemFontList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "graphics/FontFixture.h"
#include "styles/StyleFixture.h"
#include "styles/StyleResourceFixtures.h"

namespace
{
// The top byte is forced to FF, so the argument needs only the red, green and blue bytes.
constexpr YColor Opaque(uint32_t rgb)
{
    return YColor(0xFF000000u | rgb);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Finds the element or adds it, so a test can reach and amend what the fixture has already made.
// AddSubItem, by contrast, adds another element on each call, as the lists of faces need.
YDataNode& Child(YDataNode& node, const char* name)
{
    return *node.GetOrAddSubItem(YString(name));
}

// Values go in as text, numbers too, so the loads also exercise the conversion from text.
void Set(YDataNode& node, const char* key, const char* value)
{
    node.SetAttribute(YHashedString(key), YVariant(YString::FromUtf8(value)));
}

// A style document whose fonts all name DejaVu Sans, with the fonts of the
// test's own fontconfig; the library starts without items.
class YStyleResourcesTest : public testing::Test
{
protected:
    YStyleResourcesTest()
    {
        // The one font file the fixture installs, so a face with another name counts as missing.
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        // The seven elements a load needs; "large4" is left out here, and its test adds it.
        for (const char* name : {"normal", "bold", "italic", "small", "large1", "large2", "large3"})
        {
            YDataNode& font = Child(Fonts(), name);
            Set(font, "height", "10");
            Set(*font.AddSubItem(YString("face")), "name", "DejaVu Sans");
        }
        // A colour that is neither black nor white, so a test can see whether main colour 2 was
        // used.
        settings.mainColors[2] = Opaque(0x204080);
    }

    YDataNode& Fonts() { return Child(root, "fonts"); }

    // Adds the items to the library and loads the resources from it.
    void Load(const std::vector<std::pair<std::string, std::string>>& items = {})
    {
        // Items stay in the style after a load, so later loads of the same test find them again.
        for (const auto& [name, bytes] : items)
            style.AddResource(name, bytes);
        // Replaces and frees the library of the previous load; nodes looked up in that one must
        // not be used afterwards.
        library = style.MakeLibrary();
        resources.Load(*library, *library, settings);
    }

    // Members are built in this order and destroyed in reverse: the font folders outlast
    // everything that uses fonts, and the library outlasts the resources.
    FontFolders fonts;
    StyleFixture style;
    // Refers into style, which must therefore be declared before it.
    YDataNode& root = style.Document();
    std::unique_ptr<YResourceLibrary> library;
    YStyleResourceSettings settings;
    YStyleResources resources;
};
} // namespace

// --- Metrics and sizes ---

TEST_F(YStyleResourcesTest, MetricsComeFromTheRootScaledByTheZoom)
{
    Set(root, "XSpaceInYContent", "6");
    settings.zoom = 2.0;
    Load();
    EXPECT_EQ(resources.GetMetric(YStyleMetrics::XSpaceInYContent), 12);
    // The default 1 plus the growth of the gap of 2, 4 - 2, while the item height below ignores
    // the zoom.
    EXPECT_EQ(resources.GetMetric(YStyleMetrics::DefLayoutSpace), 3);
    EXPECT_EQ(resources.GetMetric(YStyleMetrics::DefaultListBoxItemHeight), 14);
    EXPECT_EQ(resources.ScaleX(7), 14);
    EXPECT_DOUBLE_EQ(resources.GetZoom(), 2.0);
}

TEST_F(YStyleResourcesTest, AFailingStepKeepsWhatWasLoadedBeforeIt)
{
    root.RemoveSubItemsNamed(YString("fonts"));
    // Zero is turned into 128 on loading, so a 128 below shows that the metrics were read before
    // the fonts failed.
    Set(root, "AutoColorInvertLimit", "0");
    try
    {
        Load();
        // FAIL records the failure and returns from the test; it throws no YException that the
        // handler could mistake for the expected one.
        FAIL() << "loaded without fonts";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToUtf8(), "Could not find required subitem (fonts).");
    }
    EXPECT_EQ(resources.GetMetric(YStyleMetrics::AutoColorInvertLimit), 128);
    EXPECT_EQ(resources.GetStyleBitmap(3)->GetWidth(), 1);
}

// --- Message-box bitmaps ---

TEST_F(YStyleResourcesTest, MessageBitmapsAreTGAOrJPEGAndMissingOnesTransparent)
{
    // Four by two pixels of three bytes each, all of one grey.
    const std::vector<uint8_t> grey(4 * 2 * 3, 0x80);
    Load({{"bitmapyes", SolidTGA(4, 2, YColor(0xC0102030u))}, {"bitmapno", EncodeJPEG(4, 2, 3, grey)}});
    const YBitmap& yes = *resources.GetStyleBitmap(0);
    ASSERT_EQ(yes.GetWidth(), 4);
    // The corner farthest from the origin; TGA keeps the colour and its alpha exactly.
    EXPECT_EQ(yes.GetPixel(3, 1), YColor(0xC0102030u));
    const YBitmap& no = *resources.GetStyleBitmap(1);
    ASSERT_EQ(no.GetHeight(), 2);
    // JPEG carries no alpha, so the pixels come out opaque. It is lossy as well, hence the
    // tolerance of 2 for the red.
    EXPECT_EQ(no.GetPixel(0, 0).GetAlpha(), 255);
    EXPECT_NEAR(no.GetPixel(0, 0).GetRed(), 0x80, 2);
    // A missing item still gives a bitmap and not null, so callers can draw it without a check.
    const YBitmap& question = *resources.GetStyleBitmap(3);
    ASSERT_EQ(question.GetWidth(), 1);
    ASSERT_EQ(question.GetHeight(), 1);
    EXPECT_EQ(question.GetPixel(0, 0), YColor(0));
    EXPECT_FALSE(yes.IsSharp());
}

TEST_F(YStyleResourcesTest, MessageBitmapsFollowTheZoomOnlyOutsideOneToOneAndAHalf)
{
    struct Case
    {
        double zoom;
        int32_t width, height;
    };
    style.AddSolidBitmap("bitmapnotice", 10, 4, Opaque(0x00FF00));
    // From 1 up to but not including 1.5 the bitmap keeps its size, hence the case of 1.4999.
    // Outside that range it is scaled, and 4 * 0.8 = 3.2 rounds to 3.
    for (const Case c :
         {Case{1.0, 10, 4}, Case{1.3, 10, 4}, Case{1.4999, 10, 4}, Case{1.5, 15, 6}, Case{2.0, 20, 8}, Case{0.8, 8, 3}})
    {
        settings.zoom = c.zoom;
        Load();
        EXPECT_EQ(resources.GetStyleBitmap(2)->GetWidth(), c.width) << c.zoom;
        EXPECT_EQ(resources.GetStyleBitmap(2)->GetHeight(), c.height) << c.zoom;
    }
}

TEST_F(YStyleResourcesTest, InvertBitmapsInvertsTheColourChannels)
{
    Set(root, "invertbitmaps", "1");
    Load({{"bitmapexclamation", SolidTGA(2, 2, YColor(0x80102030u))}});
    // Each colour channel becomes 255 minus itself, 0x10 turning into 0xEF, while alpha 0x80
    // stays.
    EXPECT_EQ(resources.GetStyleBitmap(4)->GetPixel(1, 1), YColor(0x80EFDFCFu));
}

TEST_F(YStyleResourcesTest, AnUndecodableBitmapFailsTheLoad)
{
    // Present but unreadable is an error, unlike an absent item, which is replaced by a
    // transparent pixel.
    EXPECT_THROW(Load({{"bitmapyes", std::string(40, 'x')}}), YException);
}

TEST_F(YStyleResourcesTest, StyleMasksAreAlwaysScaled)
{
    // A zoom at which message bitmaps keep their size; the mask goes from 10 by 4 to 13 by 5, as
    // 5.2 rounds down.
    settings.zoom = 1.3;
    Load({{"knobmask", MaskStream(10, 4, 200)}, {"broken", "MASK"}});
    YAlphaMask mask;
    resources.LoadStyleMask(*library, mask, YString("knobmask"), true);
    EXPECT_EQ(mask.GetWidth(), 13);
    EXPECT_EQ(mask.GetHeight(), 5);
    // All values of the source are 200, so resampling must not change the one in the middle.
    EXPECT_EQ(mask.GetValue(6, 2), 200);
    // The last argument turns the scaling off. The same mask object serves all four calls, and the
    // checks on the damaged and the missing item depend on what the call before left in it.
    resources.LoadStyleMask(*library, mask, YString("knobmask"), false);
    EXPECT_EQ(mask.GetWidth(), 10);
    resources.LoadStyleMask(*library, mask, YString("broken"), false);
    EXPECT_EQ(mask.GetWidth(), 10); // a damaged mask keeps what it held
    resources.LoadStyleMask(*library, mask, YString("missing"), true);
    EXPECT_TRUE(mask.IsEmpty());
}

// --- Fonts ---

TEST_F(YStyleResourcesTest, FontSizesFollowTheElementAndItsFace)
{
    YDataNode& normal = Child(Fonts(), "normal");
    Set(normal, "height", "11");
    YDataNode& small = Child(Fonts(), "small");
    small.RemoveAttribute(YHashedString("height"));
    YDataNode& large1 = Child(Fonts(), "large1");
    Set(large1, "height", "11.7");
    Set(large1, "width", "8");
    // The height of the face wins over the 11.7 by 8 of its element and sets the width too.
    Set(*large1.GetFirstSubItem(), "height", "20");
    Load();
    struct Case
    {
        int32_t font;
        double height, width;
    };
    // Font 0 has no width and takes its height for it. Font 3 has no height at all and gets 12
    // with width 0. Font 7 exists although the document has no "large4".
    for (const Case c : {Case{0, 11, 11}, Case{3, 12, 0}, Case{4, 20, 20}, Case{7, 30, 30}})
    {
        const YFont& font = *resources.GetStdFont(c.font, true);
        EXPECT_TRUE(font.HasFace()) << c.font;
        EXPECT_EQ(font.faceName.ToUtf8(), "DejaVu Sans") << c.font;
        EXPECT_EQ(font.height, c.height) << c.font;
        EXPECT_EQ(font.width, c.width) << c.font;
    }
    settings.zoom = 2.0;
    // With the height of the face gone, the size of the element counts again: 11.7 becomes 11,
    // then 22 at zoom 2, and the width 8 becomes 16.
    large1.GetFirstSubItem()->RemoveAttribute(YHashedString("height"));
    Load();
    EXPECT_EQ(resources.GetStdFont(4, true)->height,
              22); // 11.7 truncated, then scaled
    EXPECT_EQ(resources.GetStdFont(4, true)->width, 16);
    EXPECT_EQ(resources.GetStdFont(3, true)->height,
              12); // no height anywhere: unscaled
}

TEST_F(YStyleResourcesTest, FontSpacingAndShiftsComeFromTheFontElement)
{
    YDataNode& bold = Child(Fonts(), "bold");
    Set(bold, "spacebetweenchars", "0.5");
    Set(bold, "verticalshift", "-2");
    Set(bold, "verticalspace", "3");
    Set(bold, "bold", "1");
    Set(*bold.GetFirstSubItem(), "bold", "1");
    Load();
    const YFont& font = *resources.GetStdFont(1, true);
    // The spacing is held in 64ths: 0.5 * 64 = 32.
    EXPECT_EQ(font.letterSpacing, 32);
    EXPECT_EQ(font.verticalShift, -2);
    EXPECT_EQ(font.verticalSpace, 3);
    EXPECT_TRUE(font.bold);
    // Settings of one font element do not leak into another font.
    EXPECT_EQ(resources.GetStdFont(0, true)->letterSpacing, 0);
}

TEST_F(YStyleResourcesTest, ALarge4ElementServesFontSevenAtItsOwnSize)
{
    YDataNode& large4 = Child(Fonts(), "large4");
    Set(large4, "height", "16");
    Set(*large4.AddSubItem(YString("face")), "name", "DejaVu Sans");
    Load();
    // With an element of its own, font 7 takes that height and is no longer derived.
    EXPECT_EQ(resources.GetStdFont(7, true)->height, 16);
}

TEST_F(YStyleResourcesTest, FacesAreTriedInOrderThenTheFontItemThenTheSystemsFirstFont)
{
    YDataNode& normal = Child(Fonts(), "normal");
    // Drops the face the fixture added, which would otherwise be found first.
    normal.RemoveSubItems();
    normal.AddSubItem(YString("face")); // no name: skipped
    Set(*normal.AddSubItem(YString("face")), "name", "Missing Face");
    Set(*normal.AddSubItem(YString("face")), "name", "DejaVu Sans");
    YDataNode& italic = Child(Fonts(), "italic");
    italic.RemoveSubItems();
    Set(*italic.AddSubItem(YString("face")), "name", "Missing Face");
    // The item named by the id is used because no face in the list is found.
    Set(italic, "id", "ownfont");
    YDataNode& small = Child(Fonts(), "small");
    small.RemoveSubItems();
    YDataNode& large1 = Child(Fonts(), "large1");
    large1.RemoveSubItems();
    // Neither a face nor a stored item: the load must go on to the fonts of the system.
    Set(large1, "id", "missingitem");
    YDataNode& large2 = Child(Fonts(), "large2");
    large2.RemoveSubItems();
    Set(large2, "id", "packedfont"); // font items must be stored plain
    style.AddResource("packedfont", FileBytes(DejaVuFiles::Get().sans), true);
    // The list has to be filled before its count and first entry are read; the count is asserted
    // since entry 0 is read next.
    YSystemFontList::EnsureScanned();
    ASSERT_GT(YSystemFontList::GetCount(), 0);
    const std::string firstFace = YSystemFontList::GetEntry(0).faceName.ToUtf8();

    Load({{"ownfont", FileBytes(DejaVuFiles::Get().sans)}});
    EXPECT_EQ(resources.GetStdFont(0, true)->faceName.ToUtf8(), "DejaVu Sans");
    const YFont& own = *resources.GetStdFont(2, true);
    EXPECT_TRUE(own.HasFace());
    EXPECT_TRUE(own.faceName.IsEmpty()); // made from the item, not the system list
    // Without Roboto and the other fallback faces on the system: its first face.
    for (int32_t number : {3, 4, 5})
    {
        EXPECT_TRUE(resources.GetStdFont(number, true)->HasFace());
        EXPECT_EQ(resources.GetStdFont(number, true)->faceName.ToUtf8(), firstFace);
    }
}

TEST_F(YStyleResourcesTest, AMissingFontElementNamesItself)
{
    // The message names the missing child, here "small", as it names "fonts" when the whole group
    // is absent.
    Fonts().RemoveSubItemsNamed(YString("small"));
    try
    {
        Load();
        FAIL() << "loaded without a small font";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToUtf8(), "Could not find required subitem (small).");
    }
}

TEST_F(YStyleResourcesTest, UpperCaseNeedsTheStyleAndTheControl)
{
    settings.enableUpperCase = true;
    Load();
    // The setting and the argument of the call must both be true; each of the other two checks
    // turns one of them off.
    EXPECT_TRUE(resources.GetStdFont(0, true)->upperCase);
    EXPECT_FALSE(resources.GetStdFont(0, false)->upperCase);
    settings.enableUpperCase = false;
    Load();
    EXPECT_FALSE(resources.GetStdFont(0, true)->upperCase);
}

TEST(YStyleResourcesFonts, AnEmptySystemHasNoFonts)
{
    // The fixture cannot serve here because its constructor installs a font file.
    FontFolders fonts; // no font file anywhere
    StyleFixture style;
    YDataNode& fontsElement = style.Element("fonts");
    // The elements exist but have no faces, so the load gets past the missing-element errors and
    // ends at the empty system list.
    for (const char* name : {"normal", "bold", "italic", "small", "large1", "large2", "large3"})
        Child(fontsElement, name);
    auto library = style.MakeLibrary();
    YStyleResources resources;
    try
    {
        resources.Load(*library, *library, YStyleResourceSettings());
        FAIL() << "loaded without fonts";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToUtf8(), "No fonts are available on the system.");
    }
}

// --- Colours ---

namespace
{
struct MainColorCase
{
    YColor main2;
    YColor text, inverted;
    // Shifted into the red byte below: 0x80 expects 800000 and 0xFF expects FF0000.
    uint8_t reference; // the value of the derived red
};
} // namespace

TEST_F(YStyleResourcesTest, TextAndShapeColoursDeriveFromMainColourTwo)
{
    // Zero lets main colour 2 take part; without this attribute the text is plain white or black.
    Set(root, "NoColor2ForTextAndShapes", "0");
    Set(Child(root, "colors"), "red", "FF0000");
    // The largest channel decides. At 0x80 the colour is used as it is, with black as its inverse.
    // At 0x40 it is too dark: it is raised to 255, 0x10 * 255 / 64 giving 0x3F, and the original
    // becomes the inverse. Black turns white, and alpha 0x80 stays in both.
    for (const MainColorCase& c : {MainColorCase{Opaque(0x204080), Opaque(0x204080), Opaque(0x000000), 0x80},
                                   MainColorCase{Opaque(0x102040), Opaque(0x3F7FFF), Opaque(0x102040), 0xFF},
                                   MainColorCase{YColor(0x80000000u), YColor(0x80FFFFFFu), YColor(0x80000000u), 0xFF}})
    {
        settings.mainColors[2] = c.main2;
        Load();
        for (int32_t i : {0, 1})
        {
            EXPECT_EQ(resources.GetStdColor(i), c.text) << i;
            EXPECT_EQ(resources.GetStdColor(i, true, YStyleResources::Enabled), c.inverted) << i;
        }
        EXPECT_EQ(resources.GetStdColor(2), Opaque(uint32_t(c.reference) << 16));
        // The inverted red has value 128 in all three cases, whatever main colour 2 is.
        EXPECT_EQ(resources.GetStdColor(2, true, YStyleResources::Enabled), Opaque(0x800000));
    }
}

TEST_F(YStyleResourcesTest, TheDefaultStyleShowsWhiteOnDarkAndBlackOnLight)
{
    Load();
    // Main colour 2 is a blue here and is ignored.
    EXPECT_EQ(resources.GetStdColor(0), Opaque(0xFFFFFF));
    EXPECT_EQ(resources.GetStdColor(1, true, YStyleResources::Enabled), Opaque(0x000000));
    // No "green": black has no hue or saturation, so it turns grey at values 255
    // and 128.
    EXPECT_EQ(resources.GetStdColor(3), Opaque(0xFFFFFF));
    EXPECT_EQ(resources.GetStdColor(3, true, YStyleResources::Enabled), Opaque(0x808080));
    EXPECT_TRUE(library->FindSubItem(YString("colors")) != nullptr); // the document gains it
}

TEST_F(YStyleResourcesTest, ColourListColoursKeepHueAndSaturationAtTheReferenceValue)
{
    // The text is in the order red, green, blue, alpha, so C0 is the alpha.
    Set(Child(root, "colors"), "blue", "2040A0C0");
    Load();
    // Both start with that alpha and have only their colour filled in; normal colours are expected
    // at value 255, inverted ones at 128.
    YColor expected(0xC0000000u), dimmed(0xC0000000u);
    uint8_t h, s, v;
    RGBToHSV(Opaque(0x2040A0), h, s, v);
    HSVToRGB(expected, h, s, 255);
    HSVToRGB(dimmed, h, s, 128);
    EXPECT_EQ(resources.GetStdColor(4), expected);
    EXPECT_EQ(resources.GetStdColor(4, true, YStyleResources::Enabled), dimmed);
}

TEST_F(YStyleResourcesTest, StateAlphasScaleTheAlphaOfControlColours)
{
    YDataNode& colors = Child(root, "colors");
    // Alpha C8 is 200, which the factors below multiply.
    Set(colors, "red", "FF0000C8");
    Set(colors, "disabledalpha", "0.5");
    Set(colors, "highlightedalpha", "0.8");
    Set(colors, "focusedalpha", "0.25");
    Set(colors, "clickedalpha", "2");
    Load();
    struct Case
    {
        uint8_t state;
        uint8_t alpha;
    };
    // Factors multiply: without Enabled, Highlighted gives 200 * 0.5 * 0.8 = 80. The factor 2 for
    // Clicked would give 400 and stops at 255.
    for (const Case c : {Case{YStyleResources::Highlighted, 80}, Case{YStyleResources::Enabled, 200},
                         Case{YStyleResources::Enabled | YStyleResources::Focused, 50},
                         Case{YStyleResources::Enabled | YStyleResources::Clicked, 255}, Case{0, 100}})
        EXPECT_EQ(resources.GetStdColor(2, false, c.state).GetAlpha(), c.alpha) << int(c.state);
    // With no state passed, not even the factor for disabled controls applies.
    EXPECT_EQ(resources.GetStdColor(2).GetAlpha(), 200); // without a control
    EXPECT_FLOAT_EQ(resources.GetStateAlpha(YStyleResources::DisabledAlpha), 0.5f);
}

TEST_F(YStyleResourcesTest, AdjustColorPushesUnreadableColoursAway)
{
    Set(root, "NoColor2ForTextAndShapes", "0");
    settings.mainColors[2] = Opaque(0xC8A000); // shape maximum 200: a dark background
    Set(Child(root, "colors"), "disabledalpha", "0.5");
    Load();
    struct Case
    {
        YColor in;
        bool inverted;
        uint8_t state;
        YColor out;
    };
    // A grey is judged by its distance from white: 0x73 is 115, 140 away, and is pushed to white,
    // while 0x74 is 139 away and stays. With the inverted flag the bright greys are the ones
    // moved. State 0 applies the disabled factor, 255 * 0.5 truncated to 0x7F.
    for (const Case c :
         {Case{Opaque(0x303030), false, 1, Opaque(0xFFFFFF)}, Case{Opaque(0xA0A0A0), false, 1, Opaque(0xA0A0A0)},
          Case{Opaque(0xA0A0A0), true, 1, Opaque(0x606060)}, Case{Opaque(0x303030), true, 1, Opaque(0x303030)},
          Case{Opaque(0x737373), false, 1, Opaque(0xFFFFFF)}, // a distance of exactly 140
          Case{Opaque(0x747474), false, 1, Opaque(0x747474)}, Case{Opaque(0xA0A0A0), false, 0, YColor(0x7FA0A0A0u)}})
        EXPECT_EQ(resources.AdjustColor(c.in, c.inverted, c.state), c.out) << std::hex << c.in.value;
    // A saturated dark colour keeps its hue at half saturation at most.
    const YColor pushed = resources.AdjustColor(Opaque(0x400000), false, 1);
    uint8_t h, s, v;
    RGBToHSV(pushed, h, s, v);
    // The push goes to full brightness; the hue survives, so red stays above green.
    EXPECT_EQ(v, 255);
    EXPECT_LE(s, 128);
    EXPECT_GT(pushed.GetRed(), pushed.GetGreen());
}

TEST_F(YStyleResourcesTest, MainColourFourAtHalfAlpha)
{
    // Half of 255 gives (32640 + 128) >> 8 = 128, and 0 stays 0.
    for (const uint32_t alpha : {255u, 0u, 100u})
    {
        settings.mainColors[4] = YColor(alpha << 24 | 0x123456u);
        Load();
        EXPECT_EQ(resources.GetMainColor4HalfAlpha(), YColor(((alpha * 128 + 128) >> 8) << 24 | 0x123456u));
    }
    // Reads what the last case left: (100 * 128 + 128) >> 8 = 50. The list must therefore end with
    // 100.
    EXPECT_EQ(resources.GetMainColor4HalfAlpha().GetAlpha(), 50);
}

TEST_F(YStyleResourcesTest, ValueButtonAndSelectionColoursTintTheShape)
{
    // The alpha used when a call passes a negative amount.
    Set(root, "ValueButtonAlpha", "128");
    settings.mainColors[3] = Opaque(0xFF0000);
    Load();
    const YColor blue = Opaque(0x0000C8);
    // Fully tinted by main colour 3 at the shape's value; the alpha amount 0
    // keeps alpha.
    EXPECT_EQ(resources.GetValueButtonColor(blue, 255, YColor(0), 0), Opaque(0xC80000));
    // The same amount of 0 that keeps the alpha of a value button makes the selection colour fully
    // transparent.
    EXPECT_EQ(resources.GetSelectionColor(blue, 255, YColor(0), 0), YColor(0x00C80000u));
    // No tint; the metric's alpha for a negative amount.
    EXPECT_EQ(resources.GetValueButtonColor(blue, 0, YColor(0), -1), YColor(0x800000C8u));
    // The control's colourise colour: its hue at the product of the saturations.
    const YColor green = Opaque(0x00FF00);
    // Hue 85 is green, a third of the circle of 256. The saturations multiply to (256 * 255) >> 8
    // = 255, and value 200 is that of the blue shape. The mask then drops the tint's alpha in
    // favour of the opaque one of the shape.
    YColor tint = green;
    HSVToRGB(tint, 85, uint8_t((256 * 255) >> 8), 200);
    EXPECT_EQ(resources.GetValueButtonColor(blue, 0, green, 0), YColor(0xFF000000u | (tint.value & 0xFFFFFFu)));
    // Half a tint blends: (x * (255 - a) + t * a) >> 8.
    const YColor grey = Opaque(0x808080);
    // The expected colour is not spelled out; it is enough that red outweighs blue and that the
    // alpha is not blended away.
    const YColor halfRed = resources.GetValueButtonColor(grey, 127, YColor(0), 0);
    EXPECT_GT(halfRed.GetRed(), halfRed.GetBlue());
    EXPECT_EQ(halfRed.GetAlpha(), 255);
}

TEST_F(YStyleResourcesTest, BarMeterColourTakesMainColourZeroByItsColorizeAmount)
{
    settings.mainColors[0] = Opaque(0x00FF00);
    Load();
    const YColor blue = YColor(0x400000C8u);
    EXPECT_EQ(resources.GetBarMeterColor(blue), blue); // "BarMeterColorize" 0
    Set(root, "BarMeterColorize", "255");
    Load();
    // Fully tinted: the green of main colour 0 at the shape's value 0xC8, with the alpha 0x40 of
    // the shape.
    EXPECT_EQ(resources.GetBarMeterColor(blue), YColor(0x4000C800u));
    // A dark grey is lifted to the minimum lightness first, which the tint then
    // takes.
    Set(root, "BarMeterMinLightness", "100");
    Load();
    EXPECT_EQ(resources.GetBarMeterColor(Opaque(0x101010)), Opaque(0x006400));
}

// --- Text shadows ---

TEST_F(YStyleResourcesTest, TextShadowAlphasPerLookAndTheElementsTheDocumentGains)
{
    YDataNode& rendering = Child(root, "contentrendering");
    // Look 8 reads "button" and look 24 reads "menubar".
    Set(Child(rendering, "button"), "textshadowalpha", "120");
    Set(Child(rendering, "menubar"), "textshadowalpha", "300");
    Load();
    EXPECT_EQ(resources.GetTextShadowAlpha(8), 120);
    // Only the low byte of the alpha is kept: 300 becomes 44.
    EXPECT_EQ(resources.GetTextShadowAlpha(24), 300 & 0xFF);
    EXPECT_EQ(resources.GetTextShadowAlpha(3), 0);
    // A number past the table gives 0, the same as a look without an entry.
    EXPECT_EQ(resources.GetTextShadowAlpha(25), 0);
    const YDataNode& gained = *library->FindSubItem(YString("contentrendering"));
    // The document named two elements; the load adds the others, so later readers find all 25.
    EXPECT_EQ(gained.GetSubItemCount(), 25);
    EXPECT_TRUE(gained.FindSubItem(YString("vscrollbar")) != nullptr);
}

// --- Icons and cursors ---

namespace
{
// Built-in tables of the test's own: every small icon of one coverage, every
// large one of another, cursors of one colour each with their hot spots.
struct TestTables
{
    // The table entries hold bare pointers into the strings of this object. The strings must not
    // change or move once an entry points at them, and a copied object would still point into the
    // first one.
    TestTables()
    {
        small = ZlibCompress(MaskStream(13, 13, SmallValue));
        large = ZlibCompress(MaskStream(26, 26, LargeValue));
        for (int32_t i = 0; i < YStyleResources::IconCount; ++i)
        {
            smallIcons.push_back(YBuiltInIcon{int32_t(small.size()), reinterpret_cast<const uint8_t*>(small.data())});
            largeIcons.push_back(YBuiltInIcon{int32_t(large.size()), reinterpret_cast<const uint8_t*>(large.data())});
        }
        // All cursor data is stored before the next loop takes addresses, because a growing vector
        // moves its strings.
        for (int32_t kind = 0; kind < YStyleResources::CursorCount; ++kind)
            cursorBytes.push_back(ZlibCompress(SolidTGA(64, 64, YColor(0xFF000000u | uint32_t(kind)))));
        // The hot spots are kind and 2 * kind, so that X and Y cannot be confused from kind 1 on.
        for (int32_t kind = 0; kind < YStyleResources::CursorCount; ++kind)
            cursors.push_back(YBuiltInCursor{kind, 2 * kind, int32_t(cursorBytes[size_t(kind)].size()),
                                             reinterpret_cast<const uint8_t*>(cursorBytes[size_t(kind)].data())});
    }
    // Hands out pointers to the vectors' own storage. Tests may overwrite entries in place, and
    // the resources then see the change, but adding entries could leave the pointers dangling.
    YStyleImageTables Get() { return YStyleImageTables{smallIcons.data(), largeIcons.data(), cursors.data()}; }

    static constexpr uint8_t SmallValue = 60;
    static constexpr uint8_t LargeValue = 200;
    std::string small, large;
    std::vector<std::string> cursorBytes;
    std::vector<YBuiltInIcon> smallIcons, largeIcons;
    std::vector<YBuiltInCursor> cursors;
};

class YStyleResourcesImageTest : public YStyleResourcesTest
{
protected:
    // Declared before own, which takes pointers into these tables when it is constructed.
    TestTables testTables;
    YStyleResources own{testTables.Get()};

    // Loads own in place of the inherited resources, which stay unloaded in these tests.
    void LoadOwn()
    {
        library = style.MakeLibrary();
        own.Load(*library, *library, settings);
    }
};

struct IconCase
{
    double zoom;
    int32_t size;
    // Whether the large table is expected as the source.
    bool large;
};
} // namespace

TEST_F(YStyleResourcesImageTest, TheIconSizePicksTheTableAndIconsAreResampledToIt)
{
    // The size is 13 * zoom rounded to even at halves: 19.5 gives 20 and 6.5 gives 6. Size 17
    // still comes from the small table, 18 from the large one.
    for (const IconCase c : {IconCase{1.0, 13, false}, IconCase{1.5, 20, true}, IconCase{1.3, 17, false},
                             IconCase{1.38, 18, true}, IconCase{2.0, 26, true}, IconCase{0.5, 6, false}})
    {
        settings.zoom = c.zoom;
        LoadOwn();
        EXPECT_EQ(own.GetIconSize(), c.size) << c.zoom;
        EXPECT_EQ(own.UsesLargeIcons(), c.large) << c.zoom;
        // Number 137 is the last icon, so the end of the table is covered as well.
        const YAlphaMask& icon = *own.GetStdBitmap(137);
        ASSERT_EQ(icon.GetWidth(), c.size) << c.zoom;
        ASSERT_EQ(icon.GetHeight(), c.size) << c.zoom;
        // Each table has one coverage throughout, so the value in the middle, 60 or 200, shows
        // which one was used.
        EXPECT_EQ(icon.GetValue(c.size / 2, c.size / 2), c.large ? TestTables::LargeValue : TestTables::SmallValue);
        EXPECT_FALSE(icon.IsSharp());
        EXPECT_EQ(own.GetStdBitmap(137), &icon); // decoded once
    }
}

TEST_F(YStyleResourcesImageTest, AnIconThatCannotBeDecodedStaysEmptyAndIsTriedAgain)
{
    // Inflates without error, but what comes out is too short to be a mask. The "abc" further down
    // fails earlier, as it is no zlib stream.
    const std::string damaged = ZlibCompress("MASK") + "";
    testTables.smallIcons[4] = YBuiltInIcon{int32_t(damaged.size()), reinterpret_cast<const uint8_t*>(damaged.data())};
    LoadOwn();
    EXPECT_TRUE(own.GetStdBitmap(4)->IsEmpty());
    testTables.smallIcons[4] = YBuiltInIcon{3, reinterpret_cast<const uint8_t*>("abc")};
    EXPECT_TRUE(own.GetStdBitmap(4)->IsEmpty());
    // Repairs the entry in place. The failures before were not remembered, so the next call
    // decodes it.
    testTables.smallIcons[4] = testTables.smallIcons[5];
    EXPECT_EQ(own.GetStdBitmap(4)->GetWidth(), 13);
}

TEST_F(YStyleResourcesImageTest, ALoadDecodesTheIconsAnewAtTheNewSize)
{
    settings.zoom = 1.5;
    LoadOwn();
    EXPECT_EQ(own.GetStdBitmap(0)->GetWidth(), 20);
    // Icons kept from the load before would still be 20 wide.
    settings.zoom = 1.0;
    LoadOwn();
    EXPECT_EQ(own.GetStdBitmap(0)->GetWidth(), 13);
}

TEST_F(YStyleResourcesImageTest, CursorsAreDecodedOnceWithTheirHotSpotsAndKeptAcrossLoads)
{
    LoadOwn();
    YStyleCursor& cursor = *own.GetCursorImage(9);
    // Asserted, since the lines below go through the image.
    ASSERT_TRUE(cursor.image);
    EXPECT_EQ(cursor.image->GetWidth(), 64);
    EXPECT_EQ(cursor.image->GetHeight(), 64);
    // The colour of each test cursor is its number, so a 9 proves that the right entry was
    // decoded.
    EXPECT_EQ(cursor.image->GetPixel(63, 63), YColor(0xFF000009u));
    EXPECT_TRUE(cursor.image->IsSharp());
    EXPECT_EQ(cursor.hotX, 9);
    EXPECT_EQ(cursor.hotY, 18);
    EXPECT_EQ(cursor.alphaThreshold, 50);
    // Compared by address after the second load: at zoom 2 the same bitmap must still be there,
    // neither decoded again nor resized.
    const YBitmap* image = cursor.image.get();
    settings.zoom = 2.0;
    LoadOwn();
    EXPECT_EQ(own.GetCursorImage(9)->image.get(), image);
}

TEST_F(YStyleResourcesImageTest, ACursorThatCannotBeDecodedHasNoImageUntilItCan)
{
    // Valid zlib data around ten bytes that are no TGA, so the failure comes from the image
    // decoder.
    const std::string damaged = ZlibCompress(std::string(10, 'x'));
    const YBuiltInCursor good = testTables.cursors[2];
    testTables.cursors[2] =
        YBuiltInCursor{5, 5, int32_t(damaged.size()), reinterpret_cast<const uint8_t*>(damaged.data())};
    // Asked for without any load: cursors depend only on the table. The record itself is returned
    // even when its image is missing.
    EXPECT_FALSE(own.GetCursorImage(2)->image);
    testTables.cursors[2] = good;
    EXPECT_TRUE(own.GetCursorImage(2)->image);
    EXPECT_EQ(own.GetCursorImage(2)->hotY, 4);
}

TEST(YStyleResourcesBuiltIn, EveryBuiltInIconAndCursorDecodes)
{
    // X and Y of each cursor in table order; they must change together with the built-in table.
    const int16_t hotSpots[YStyleResources::CursorCount][2] = {
        {1, 1},  {14, 22}, {25, 22}, {13, 19}, {19, 1},  {25, 18}, {8, 0}, {14, 5},
        {10, 0}, {35, 33}, {30, 18}, {30, 23}, {36, 16}, {10, 0},  {1, 1}, {1, 1}};
    // Built without arguments, so it uses the built-in tables and not those of the test.
    YStyleResources resources;
    for (int32_t kind = 0; kind < YStyleResources::CursorCount; ++kind)
    {
        const YStyleCursor& cursor = *resources.GetCursorImage(kind);
        ASSERT_TRUE(cursor.image) << kind;
        EXPECT_EQ(cursor.image->GetWidth(), 64) << kind;
        EXPECT_EQ(cursor.hotX, hotSpots[kind][0]) << kind;
        EXPECT_EQ(cursor.hotY, hotSpots[kind][1]) << kind;
    }
    // Decodes straight from an entry, past the cached icons and the zoom, so that both tables can
    // be checked in one run.
    const auto decoded = [](const YBuiltInIcon& entry, int32_t size)
    {
        YAlphaMask mask;
        YStyleResources::DecodeIcon(entry.Bytes, entry.ByteCount, size, mask);
        return mask.GetWidth() == size && mask.GetHeight() == size;
    };
    for (int32_t i = 0; i < YStyleResources::IconCount; ++i)
    {
        // 17 is a size the small table serves and 20 one the large table serves.
        EXPECT_TRUE(decoded(SmallStyleIcons[i], 17)) << i;
        EXPECT_TRUE(decoded(LargeStyleIcons[i], 20)) << i;
    }
}

TEST_F(YStyleResourcesImageTest, NumbersOutsideTheTablesGiveNothing)
{
    LoadOwn();
    // The limits are checked from both sides: icons end at 137, cursors at 15, fonts at 7, style
    // bitmaps at 4 and colours at 9. Where a pointer is returned, callers get null; colours come
    // back default-constructed and metrics as 0.
    for (int32_t number : {-1, 138, 100000})
        EXPECT_EQ(own.GetStdBitmap(number), nullptr) << number;
    for (int32_t number : {-1, 16})
        EXPECT_EQ(own.GetCursorImage(number), nullptr) << number;
    for (int32_t number : {-2, 8})
        EXPECT_EQ(own.GetStdFont(number, true), nullptr) << number;
    for (int32_t number : {-1, 5})
        EXPECT_EQ(own.GetStyleBitmap(number), nullptr) << number;
    for (int32_t number : {-1, 10})
    {
        EXPECT_EQ(own.GetStdColor(number), YColor()) << number;
        EXPECT_EQ(own.GetStdColor(number, true, YStyleResources::Enabled), YColor()) << number;
    }
    // The inverted colours themselves are not inverted again.
    EXPECT_EQ(own.GetStdColor(6, true, YStyleResources::Enabled), own.GetStdColor(6));
    EXPECT_EQ(own.GetMetric(50), 0);
    EXPECT_EQ(own.GetMetric(-1), 0);
}

TEST(YStyleResourcesFonts, RobotoServesFontsWhoseFacesAreMissing)
{
    // The lookup may answer with another font when Roboto is absent, so the path itself is
    // searched for the name before the test goes on.
    const std::string roboto = InstalledFontFile("Roboto:style=Regular");
    if (roboto.find("Roboto") == std::string::npos)
        GTEST_SKIP() << "fonts-roboto is not installed";
    FontFolders fonts;
    fonts.Copy(DejaVuFiles::Get().sans, "system");
    fonts.Copy(roboto, "system");
    StyleFixture style;
    YDataNode& fontsElement = style.Element("fonts");
    // No element names a font that exists, so each has to fall back.
    for (const char* name : {"normal", "bold", "italic", "small", "large1", "large2", "large3"})
        Set(*Child(fontsElement, name).AddSubItem(YString("face")), "name", "Missing Face");
    // Set on a face that is not found, to show that the size survives the change of font.
    Set(*Child(fontsElement, "normal").GetFirstSubItem(), "height", "15");
    auto library = style.MakeLibrary();
    YStyleResources resources;
    resources.Load(*library, *library, YStyleResourceSettings());
    const YFont& normal = *resources.GetStdFont(0, true);
    EXPECT_EQ(normal.faceName.ToUtf8(), "Roboto");
    EXPECT_EQ(normal.height, 15); // the size of the first named face
    EXPECT_EQ(normal.GetFace()->faceName.ToUtf8(), "Roboto");
}

TEST(YStyleResourcesCursors, DecodingReplacesTheOldImageAndFreesTheAttachments)
{
    struct Counted : YAttachedObject
    {
        // Counts through a reference, so the number can still be read after the object is gone.
        explicit Counted(int32_t& count) : deleted(count) {}
        ~Counted() override { ++deleted; }
        int32_t& deleted;
    };
    const std::string bytes = ZlibCompress(SolidTGA(64, 64, Opaque(0x112233)));
    // Points into bytes, which must stay alive and unchanged until the decoding is done.
    const YBuiltInCursor entry{7, 8, int32_t(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.data())};
    YStyleCursor cursor;
    // An image of a size no decoded cursor has, which tells the old image from a new one.
    cursor.image = std::make_unique<YBitmap>(2, 2);
    int32_t deleted = 0;
    // Ownership passes to the record, which has to delete the object when its attachments are
    // freed.
    cursor.GetAttachments().Set(YAttachmentKey("W3CD"), YAttachedValue::Owning(new Counted(deleted)));
    const YBuiltInCursor damaged{1, 1, 3, reinterpret_cast<const uint8_t*>("abc")};
    // Decoding has to succeed before the record is touched: the image, the attachment and the
    // count are all as before.
    EXPECT_THROW(YStyleResources::DecodeCursor(damaged, cursor), YException);
    EXPECT_EQ(deleted, 0); // a failed decode leaves the record as it was
    EXPECT_EQ(cursor.image->GetWidth(), 2);
    YStyleResources::DecodeCursor(entry, cursor);
    // What was attached belonged to the old image, so it is deleted exactly once, when the new
    // image takes its place.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(cursor.GetAttachments().Get(YAttachmentKey("W3CD")), nullptr);
    EXPECT_EQ(cursor.image->GetPixel(0, 0), Opaque(0x112233));
    EXPECT_EQ(cursor.hotX, 7);
    EXPECT_EQ(cursor.hotY, 8);
}
