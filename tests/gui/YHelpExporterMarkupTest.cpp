#include "gui/YHelpExporter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Translate(const char* text) { return YHelpExporter::TranslateMarkup(YString::FromUtf8(text)).ToUtf8(); }
std::string Strip(const char* text)
{
    YString shown = YString::FromUtf8(text);
    YHelpExporter::StripIconTags(shown);
    return shown.ToUtf8();
}
} // namespace

TEST(YHelpExporterMarkup, HelpTagsBecomeHtml)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<NAME>Gain</Name>", "<span class=\"name\">Gain</span>"},
        {"<p align=center>", "<p align=center>"},
        {"<p>text</p>", "<br />text"},
        {"<p><p>", "<br /><br />"},
        {"<l1>A</l1><l2>B</l2><l3>C</l3><l4>D</l4>", "<h3>A</h3><h2>B</h2><h2>C</h2><l4>D</l4>"},
        {"<header1>H</header1><header2>I</header2>", "<h3>H</h3><h2>I</h2>"},
        {"<reference>R</reference> <cgreen>g</cgreen> <b>b</b> &amp;", "<span class=\"reference\">R</span> "
                                                                        "<span class=\"cgreen\">g</span> <b>b</b> &amp;"},
        {"plain text", "plain text"},
    };
    for (auto [text, html] : cases)
        EXPECT_EQ(Translate(text), html) << text;
}

TEST(YHelpExporterMarkup, IconTagsAreStripped)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<img icon=12> opens the menu.", "This opens the menu."},
        {"<img icon=5>", "This"},
        {"<img icon=5>Open", "Open"},
        {"<img icon=5> 3 knobs", " 3 knobs"},
        {"a <IMG ICON=1>, <img icon=2>Bb", "a This, Bb"},
        {"Use <img icon=5", "Use This"}, // an unfinished tag takes the rest of the text
        {"<img icon=5 <img icon=6>X", "X"},
        {"no icons <img bitmap=yes>", "no icons <img bitmap=yes>"},
        // Adjacent icons: the first stands before a tag, so it becomes "This".
        {"<img icon=1><img icon=2>X", "ThisX"},
        {"<img icon=1><img icon=2> then", "ThisThis then"},
        // A tag inside another ends at the first ">": the rest stays.
        {"<img icon=1 <img icon=2>>Y", "This>Y"},
        // Removing a tag can join the halves of another one, which goes too.
        {"<img IC<img icon=1>ON=2>Z", "Z"},
        {"x <img icon=1>   ", "x This   "},
        {"<img icon=1>\n\tA", "\n\tA"},
        {"", ""},
    };
    for (auto [text, stripped] : cases)
        EXPECT_EQ(Strip(text), stripped) << text;
}

// The same on text that EscapeHtml wrote, and on a long text: every icon goes, in one pass.
TEST(YHelpExporterMarkup, EscapedAndLongTextsLoseTheirIcons)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&lt;img icon=3&gt; opens", "This opens"},
        {"&lt;IMG icon=3&gt;&lt;img icon=4&gt;Go", "ThisGo"},
        {"&lt;img icon=3", "This"},
        {"<img icon=3> stays", "<img icon=3> stays"},
    };
    for (auto [text, stripped] : cases)
    {
        YString shown = YString::FromUtf8(text);
        YHelpExporter::StripEscapedIconTags(shown);
        EXPECT_EQ(shown.ToUtf8(), stripped) << text;
    }

    std::string text;
    std::string expected;
    for (int i = 0; i < 2000; ++i)
    {
        text += "<img icon=" + std::to_string(i % 138) + "> opens it. <img icon=2>Gain ";
        expected += "This opens it. Gain ";
    }
    EXPECT_EQ(Strip(text.c_str()), expected);
}
