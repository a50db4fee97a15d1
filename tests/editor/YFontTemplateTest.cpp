#include "editor/elements/YFontTemplate.h"
#include "graphics/YFontFace.h"

#include "core/YException.h"
#include "graphics/YFont.h"

#include "../graphics/FontFixture.h"
#include "ElementTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Attributes = std::vector<std::pair<const char*, const char*>>;

std::string Format(const Attributes& attributes, const char* text)
{
    YDataNode element(YString("control"));
    SetAttributes(element, attributes);
    YFontTemplate font;
    font.Load(element);
    return font.FormatText(YString(text)).ToUtf8();
}
} // namespace

TEST(YFontTemplate, WithoutAttributesItIsRobotoTwentyOpaqueBlackCentredAtAlphaThirty)
{
    DescriptionFixture description;
    YDataNode& control = description.AddControl({{"fonttemplate", "missing"}});
    YFontTemplate font;
    font.Load(control);
    EXPECT_EQ(font.GetFaceName().ToUtf8(), "Roboto");
    EXPECT_DOUBLE_EQ(font.GetHeight(), 20.0);
    EXPECT_EQ(font.GetColor(), YColor::FromRGBA(0, 0, 0, 255));
    EXPECT_EQ(font.GetLayout(), YFontTemplate::LayoutCenter);
    EXPECT_EQ(font.GetDisabledAlpha(), 30);
    EXPECT_FALSE(font.IsBold());
}

TEST(YFontTemplate, TheControlsOwnAttributesWinOverItsNamedTemplate)
{
    DescriptionFixture description;
    SetAttributes(*description.root.AddSubItem(YString("FontBig")),
                  {{"fontheight", "30"}, {"fontbold", "1"}, {"color", "FF0000FF"}, {"disabledalpha", "90"}});
    YDataNode& control =
        description.AddControl({{"fonttemplate", "big"}, {"fontheight", "12"}, {"disabledalpha", "200"}});
    YFontTemplate font;
    font.Load(control);
    EXPECT_DOUBLE_EQ(font.GetHeight(), 12.0);
    EXPECT_TRUE(font.IsBold());
    EXPECT_EQ(font.GetColor(), YColor::FromRGBA(255, 0, 0, 255));
    // A control with a template takes the template's disabled alpha, not its own.
    EXPECT_EQ(font.GetDisabledAlpha(), 90);
}

TEST(YFontTemplate, ControlsOfAGUIVariantFindTemplatesAndTheDisabledAlphaInTheVariantThenTheRoot)
{
    DescriptionFixture description;
    description.root.SetAttribute("disabledalpha", YVariant(int32_t(100)));
    SetAttributes(*description.root.AddSubItem(YString("fonttitle")), {{"fontitalic", "1"}});
    YDataNode& variant = *description.root.AddSubItem(YString("GUI1"));
    YDataNode& inVariant = SetAttributes(*variant.AddSubItem(YString("control")), {{"fonttemplate", "title"}});
    YFontTemplate font;
    font.Load(inVariant);
    EXPECT_TRUE(font.IsItalic());
    EXPECT_EQ(font.GetDisabledAlpha(), 100);

    variant.SetAttribute("disabledalpha", YVariant(int32_t(60)));
    EXPECT_EQ(YFontTemplate::ReadDisabledAlpha(inVariant), 60);
    YDataNode& plain = description.AddControl({});
    YDataNode& own = description.AddControl({{"disabledalpha", "200"}});
    EXPECT_EQ(YFontTemplate::ReadDisabledAlpha(plain), 100);
    EXPECT_EQ(YFontTemplate::ReadDisabledAlpha(own), 200);
    YDataNode lone(YString("control"));
    EXPECT_EQ(YFontTemplate::ReadDisabledAlpha(lone), 30);
}

TEST(YFontTemplate, LayoutNamesAndShiftPairs)
{
    const struct
    {
        const char* layout;
        uint8_t expected;
    } layouts[] = {{"RIGHT", 10}, {"left", 8}, {"Center", 9}, {"top", 9}, {"", 9}};
    for (const auto& c : layouts)
    {
        YDataNode element(YString("control"));
        SetAttributes(element, {{"fontlayout", c.layout}});
        YFontTemplate font;
        font.Load(element);
        EXPECT_EQ(font.GetLayout(), c.expected) << c.layout;
    }
    YDataNode element(YString("control"));
    SetAttributes(element, {{"fontshift", "5"}});
    YFontTemplate single;
    single.Load(element);
    EXPECT_EQ(single.GetShift(), (YPoint{5, 0}));
    SetAttributes(element, {{"fontshift", "3;4"}});
    YFontTemplate both;
    both.Load(element);
    EXPECT_EQ(both.GetShift(), (YPoint{3, 4}));
}

TEST(YFontTemplate, TheRewritingRulesRunInTheirOrder)
{
    const struct
    {
        Attributes attributes;
        const char* text;
        const char* expected;
    } cases[] = {
        {{{"removeunits", "1"}}, "12.5 dB", "12.5"},
        {{{"removedecimals", "1"}}, "12.5 dB", "12 dB"},
        {{{"removeunits", "1"}, {"removedecimals", "1"}}, "12.5 dB", "12"},
        {{{"removedecimals", "1"}}, "-3.", "-3"},
        {{{"uppercase", "1"}}, "-inf dB", "-INF DB"},
        {{{"uppercase", "1"}}, "a1_z{", "A1_Z{"},
        {{}, "A # B", "A B"},
        {{}, "Output^Gain", "Output\nGain"},
        {{{"spaceisnewline", "1"}}, "12.5 dB", "12.5\ndB"},
        {{{"spaceisnewline", "1"}, {"removeunits", "1"}}, "12.5 dB", "12.5\ndB"},
        {{{"spaceisnewline", "1"}, {"spacechars", "k"}}, "1kHz", "1\nHz"},
        {{{"removeunits", "256"}}, "12.5 dB", "12.5 dB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.attributes, c.text), c.expected) << c.text;

    YDataNode element(YString("control"));
    SetAttributes(element, {{"uppercase", "1"}});
    YFontTemplate upper;
    upper.Load(element);
    EXPECT_EQ(upper.FormatText(YString(u"caf\u00e9")), YString(u"CAF\u00e9")); // only a-z change
}

TEST(YFontTemplate, TheFontIsRemadeOnlyForAZoomChangeOfAtLeastATenBillionth)
{
    FontFolders folders;
    folders.Copy(DejaVuFiles::Get().sans, "system");
    YFont::ReScanSystemFonts();
    YDataNode element(YString("control"));
    SetAttributes(element, {{"font", "DejaVu Sans"},
                            {"fontspacebetweenchars", "1.5"},
                            {"fontverticalspace", "3"},
                            {"fontverticalshift", "5"}});
    YFontTemplate font;
    font.Load(element);
    EXPECT_EQ(font.UpdateFont(YZoomPair{2.0, 1.5}), 4); // 4.5 rounds to even
    EXPECT_TRUE(font.GetFont().HasFace());
    EXPECT_DOUBLE_EQ(font.GetFont().height, 30.0);
    EXPECT_EQ(font.GetFont().letterSpacing, 192);
    EXPECT_EQ(font.GetFont().verticalShift, 8);

    font.UpdateFont(YZoomPair{2.0, 1.5 + 1e-11});
    EXPECT_EQ(font.GetFont().height, 30.0);
    font.UpdateFont(YZoomPair{2.0, 1.5 + 1e-9});
    EXPECT_EQ(font.GetFont().height, 20.0 * (1.5 + 1e-9));

    SetAttributes(element, {{"font", "No Such Face"}});
    YFontTemplate missing;
    missing.Load(element);
    // Neither the face nor Roboto is installed: a face that is stands in.
    EXPECT_NO_THROW(missing.UpdateFont(YZoomPair{}));
    ASSERT_TRUE(missing.GetFont().HasFace());
    EXPECT_EQ(missing.GetFont().GetFace()->faceName.ToUtf8(), "DejaVu Sans");
}

TEST(YFontTemplate, SizesAndOffsetsFromADescriptionAreHeldToTheirLimits)
{
    FontFolders folders;
    folders.Copy(DejaVuFiles::Get().sans, "system");
    YFont::ReScanSystemFonts();
    YDataNode element(YString("control"));
    SetAttributes(element, {{"font", "DejaVu Sans"},
                            {"fontheight", "100000000"},
                            {"fontspacebetweenchars", "1e30"},
                            {"fontverticalspace", "2000000000"},
                            {"fontverticalshift", "-2000000000"}});
    YFontTemplate font;
    font.Load(element);
    EXPECT_EQ(font.UpdateFont(YZoomPair{1.0, 1.0}), YFontTemplate::MaxTextOffset);
    EXPECT_EQ(font.GetFont().height, YFontTemplate::MaxFontSize);
    EXPECT_EQ(font.GetFont().letterSpacing, YFontTemplate::MaxTextOffset * 64);
    EXPECT_EQ(font.GetFont().verticalShift, -YFontTemplate::MaxTextOffset);
    EXPECT_GT(font.GetFont().GetTextWidth(YTextView("Gain")), 0);
}
