/*
 * Checks two text helpers against tables of inputs and expected results: one returns a capitalised
 * name, the other turns markup into plain text in place.
 */
#include "data/YPlainText.h"

#include <gtest/gtest.h>

TEST(YPlainText, CapitalizeName)
{
    // Blanks at both ends are dropped, so a text of blanks alone becomes empty.
    const struct
    {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"  hello world  ", "Hello world"}, {"HELLO WORLD", "Hello world"}, {"hello World", "Hello World"},
        {"3D EFFECT", "3d effect"},         {"", ""},                       {"   ", ""},
        {"x", "X"},                         {"a-B", "A-b"},                 {"McIntosh", "McIntosh"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CapitalizeName(YString(c.Text)), YString(c.Expected)) << c.Text;
}

TEST(YPlainText, MarkupToPlainText)
{
    // A lone ">" vanishes but an unclosed "<" stays. Decoded "&lt;b&gt;" must survive as "<b>" and
    // not be taken for a tag.
    const struct
    {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"Line<BR>two &amp; three in <b>bold</b>&nbsp;!", "Line\ntwo & three in bold !"},
        {"a<br />b<Br/>c", "a\nb\nc"},
        {"x > y", "x  y"},
        {"open < tag", "open < tag"},
        {"<p>one</p><p>two</p>", "onetwo"},
        {"&lt;b&gt;", "<b>"},
    };
    for (const auto& c : cases)
    {
        YString text(c.Text);
        MarkupToPlainText(text);
        EXPECT_EQ(text, YString(c.Expected)) << c.Text;
    }
}
