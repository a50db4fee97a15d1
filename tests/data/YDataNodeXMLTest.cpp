/*
 * Trees are written as XML and read back, and hand-written documents are fed to the reader to pin
 * down its exact behaviour. The reader trims and collapses blanks in element text, so the writer
 * has to escape the ones that matter, and the round trips check that both sides agree. A
 * declaration can change the encoding in the middle of a document, which is why many inputs are
 * built byte by byte. Malformed documents are checked by their full error message.
 */
#include "data/YDataNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "data/YXMLEntities.h"
#include "data/YXMLParser.h"

namespace
{
// Compression is off, so the result is the document's plain text and can be compared with a
// literal.
std::string WriteXML(const YDataNode& node, bool compact = false)
{
    YMemoryStream stream;
    node.WriteXML(stream, false, compact);
    return std::string(reinterpret_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
}

void ReadXML(YDataNode& node, const std::string& text)
{
    YMemoryStream stream;
    // The size is passed explicitly, so zero bytes inside UTF-16 documents get through as data.
    stream.Write(text.data(), int64_t(text.size()));
    stream.Seek(0, YStream::FromStart);
    node.ReadXML(stream);
}

// The message of the failure of reading text, or "" when it reads.
std::string ReadFailure(const std::string& text)
{
    YDataNode node;
    try
    {
        ReadXML(node, text);
        return "";
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8();
    }
}

YString Text(const char16_t* text)
{
    return YString(text);
}

// A missing key throws here, which ends the test instead of giving an empty text.
std::string Attribute(YDataNode& node, const char* key)
{
    return node.GetRequiredAttribute(YHashedString(key)).ToText().ToUtf8();
}

const std::string Header = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
}

TEST(YDataNodeXML, IndentedLayout)
{
    YDataNode root(YString("Config"));
    root.SetAttribute(YHashedString("Name"), YVariant(YString("a<b")));
    root.SetValue(YVariant(YString("x y")));
    // A value goes on a line of its own, one tab deeper than its element. The reader drops this
    // added white space again.
    EXPECT_EQ(WriteXML(root), Header + "<Config Name=\"a&lt;b\">\n\tx y\n</Config>\n");

    YDataNode empty(YString("E"));
    EXPECT_EQ(WriteXML(empty), Header + "<E/>\n");

    YDataNode tree(YString("R"));
    tree.AddSubItem(YString("A"))->AddSubItem(YString("B"))->SetAttribute(YHashedString("k"), YVariant(int32_t(5)));
    tree.AddSubItem(YString("C"));
    EXPECT_EQ(WriteXML(tree), Header + "<R>\n\t<A>\n\t\t<B k=\"5\"/>\n\t</A>\n\t<C/>\n</R>\n");
    // The compact form has no indentation. Here it breaks the line after the root and its direct
    // subitems, while B, one level further down, is followed directly by the end tag of A.
    EXPECT_EQ(WriteXML(tree, true), Header + "<R><A><B k=\"5\"/></A>\n<C/>\n</R>\n");
}

TEST(YDataNodeXML, LongValuesWrapAtBlanksAndReadBack)
{
    // Thirty words, "word0" to "word29", give 199 characters with their blanks, enough for more
    // than two lines.
    std::string words;
    for (int i = 0; i < 30; ++i)
        words += (i ? " word" : "word") + std::to_string(i);
    YDataNode root(YString("R"));
    root.SetValue(YVariant(YString(words.c_str())));
    const std::string xml = WriteXML(root);
    std::vector<size_t> lengths;
    // The value's lines are the ones that start with a tab, since the words hold none and the root
    // is not indented. The length leaves the tab out: a tab at 10 and a line feed at 80 give 69.
    for (size_t start = xml.find('\t'); start != std::string::npos; start = xml.find('\t', start + 1))
        lengths.push_back(xml.find('\n', start) - start - 1);
    ASSERT_GT(lengths.size(), 2u);
    // A line is broken at a blank once it is long enough, so every line but the last has at least
    // 60 characters.
    for (size_t i = 0; i + 1 < lengths.size(); ++i)
        EXPECT_GE(lengths[i], 60u);
    EXPECT_LT(lengths.back(), 70u);
    YDataNode read;
    ReadXML(read, xml);
    // Each line break with its tab collapses into the single blank it replaced.
    EXPECT_EQ(read.GetValue().ToText().ToUtf8(), words);
}

TEST(YDataNodeXML, EveryTextReadsBackUnchanged)
{
    // These texts would change if written as they are: outer and double blanks, tabs and line
    // breaks would be trimmed or collapsed, markup would be parsed, "&amp;" would be decoded once
    // too often, and a lone surrogate has no valid UTF-8 form.
    const char16_t* texts[] = {
        u"  two  leading and trailing  ",
        u"tab\there\ttwice\t\t",
        u"line\nfeed and\r\ncarriage return\r",
        u"<&>\"'&amp;&#13;",
        u"\u00E9t\u00E9 \u20AC \U0001F600",
        u"\uFEFFbom",
        u"\x01\x02\x1F control",
        u" ",
        u"lone \xD800 surrogate \xDC00",
        u"?question",
    };
    YDataNode root(YString("Texts"));
    int index = 0;
    for (const char16_t* text : texts)
    {
        // Each text is stored as value and as attribute, because the reader treats blanks
        // differently in the two places.
        YDataNode* item = root.AddSubItem(YString("Item"));
        item->SetValue(YVariant(Text(text)));
        item->SetAttribute(YHashedString("Copy"), YVariant(Text(text)));
        ++index;
    }
    for (bool compact : {false, true})
    {
        YDataNode read;
        ReadXML(read, WriteXML(root, compact));
        ASSERT_EQ(read.GetSubItemCount(), index);
        YDataNode* item = read.GetFirstSubItem();
        for (const char16_t* text : texts)
        {
            EXPECT_TRUE(item->GetValue().ToText() == Text(text)) << YString(text).ToUtf8();
            EXPECT_TRUE(item->GetRequiredAttribute(YHashedString("Copy")).ToText() == Text(text))
                << YString(text).ToUtf8();
            item = item->GetNext();
        }
    }
}

TEST(YDataNodeXML, EveryNameReadsBackUnchanged)
{
    // Each of these holds a character that would end a name or start other markup if it were not
    // escaped. They serve as element names and as attribute keys.
    const char16_t* names[] = {u"a b", u"x\"y", u"<tag>", u"k=v", u"a&b", u"?x", u"slash/", u"bang!", u"\u00C9l\u00E8ve",
                               u"tab\tname"};
    YDataNode root(YString("Root Name"));
    for (const char16_t* name : names)
    {
        root.AddSubItem(Text(name));
        root.SetAttribute(YHashedString(Text(name)), YVariant(int32_t(1)));
    }
    YDataNode read;
    ReadXML(read, WriteXML(root));
    EXPECT_TRUE(read.GetName() == YString("Root Name"));
    EXPECT_EQ(read.Compare(root), 0);
    YDataNode* item = read.GetFirstSubItem();
    for (const char16_t* name : names)
    {
        EXPECT_TRUE(item->GetName() == Text(name)) << YString(name).ToUtf8();
        item = item->GetNext();
    }

    // A node made without a name has no valid tag, so both layouts must refuse it.
    YDataNode unnamed;
    YMemoryStream stream;
    EXPECT_THROW(unnamed.WriteXML(stream, false, false), YException);
    EXPECT_THROW(unnamed.WriteXML(stream, false, true), YException);
}

TEST(YDataNodeXML, NumbersReadBackToTheSameValue)
{
    // The values sit at the edges of the type, such as the smallest positive double and the
    // largest one. They are compared for exact equality, so a writer that used too few digits
    // would fail.
    const double doubles[] = {0.1, 1.0 / 3.0, 123456789.123456789, 1e-300, -2.5e20, 5e-324,
                              std::numeric_limits<double>::max()};
    const float floats[] = {1e-7f, 0.1f, 3.4028235e38f, -1.17549435e-38f, 16777217.0f};
    YDataNode root(YString("N"));
    for (double d : doubles)
        root.AddSubItem(YString("d"))->SetValue(YVariant(d));
    for (float f : floats)
        root.AddSubItem(YString("f"))->SetAttribute(YHashedString("v"), YVariant(f));
    // The number lies just beyond 2^53 in size. Passing through a double would turn its last digit
    // from 3 into 2.
    root.SetAttribute(YHashedString("Big"), YVariant(int64_t(-9007199254740993)));
    YDataNode read;
    ReadXML(read, WriteXML(root));
    // The doubles were added before the floats, so one pointer walks through both groups in turn.
    YDataNode* item = read.GetFirstSubItem();
    for (double d : doubles)
    {
        EXPECT_EQ(item->GetValue().ToDouble(), d);
        item = item->GetNext();
    }
    for (float f : floats)
    {
        EXPECT_EQ(item->GetRequiredAttribute(YHashedString("v")).ToFloat(), f);
        item = item->GetNext();
    }
    EXPECT_EQ(read.GetRequiredAttribute(YHashedString("Big")).ToInt64(), -9007199254740993);
}

// The same node is read into again and again, so each step also relies on ReadXML replacing the
// earlier content.
TEST(YDataNodeXML, ReaderBehaviour)
{
    YDataNode node;
    // The pieces of text around a subitem are joined into one value with a blank between them.
    ReadXML(node, "<a>one<b/>two</a>");
    EXPECT_EQ(node.GetValue().ToText().ToUtf8(), "one two");

    ReadXML(node, "<a>  x \t\n  y  </a>");
    EXPECT_EQ(node.GetValue().ToText().ToUtf8(), "x y");

    // Blanks inside double quotes are kept. A value may also stand without quotes, and single
    // quotes do not delimit: they become part of the value.
    ReadXML(node, "<a k=\"  spaced\tvalue  \" u=v q='v'/>");
    EXPECT_EQ(Attribute(node, "k"), "  spaced\tvalue  ");
    EXPECT_EQ(Attribute(node, "u"), "v");
    EXPECT_EQ(Attribute(node, "q"), "'v'");

    // Entity names match without case, and decoding happens once, so "&amp;lt;" gives "&lt;" and
    // not "<". Unknown entities stay as text. The carriage return from "&#13;" is not collapsed as
    // white space would be.
    ReadXML(node, "<a>&AMP; &amp;lt; &#13; &#x41; &bogus;</a>");
    EXPECT_TRUE(node.GetValue().ToText() == Text(u"& &lt; \r A &bogus;"));

    // The end tag may differ in case, and the name keeps the spelling of the start tag.
    ReadXML(node, "<Item>x</ITEM>");
    EXPECT_EQ(node.GetName().ToUtf8(), "Item");

    ReadXML(node, "<?xml version=\"1.0\"?><!-- note --><!DOCTYPE x><r><![CDATA[ a <b> ]]></r>");
    EXPECT_EQ(node.GetValue().ToText().ToUtf8(), "a <b>");

    // The three spellings collapse into one attribute with the last value.
    ReadXML(node, "<r k=\"1\" K=\"2\" k=\"3\"/>");
    EXPECT_EQ(node.GetAttributeCount(), 1);
    EXPECT_EQ(Attribute(node, "k"), "3");

    // Reading stops at the root's end tag, so neither the text nor the element behind it reaches
    // the tree.
    ReadXML(node, "\xEF\xBB\xBF<r>after bom</r> trailing text <x/>");
    EXPECT_EQ(node.GetValue().ToText().ToUtf8(), "after bom");
    EXPECT_EQ(node.GetSubItemCount(), 0);

    // UTF-16 after the declaration line.
    std::string utf16 = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n";
    // The declaration line stays in single bytes, and after it each character takes two, low byte
    // first: U+0100 becomes 00 01. Going through a u16string leaves out the literal's terminating
    // zero, which a loop over the array would add.
    for (char16_t c : std::u16string(u"<r>\u0100\u4E2D</r>"))
    {
        utf16.push_back(char(c & 0xFF));
        utf16.push_back(char(c >> 8));
    }
    ReadXML(node, utf16);
    EXPECT_TRUE(node.GetValue().ToText() == Text(u"\u0100\u4E2D"));
}

TEST(YDataNodeXML, DeclaredEncodingDecodesTheFollowingBytes)
{
    struct Case
    {
        const char* encoding;
        const char* bytes; // above 0x7F, as the element's text and an attribute's value
        const char16_t* characters;
    };
    const Case cases[] = {
        {"utf-8", "caf\xC3\xA9", u"caf\u00E9"},
        {"ISO-8859-1", "\x80\xE9\x9F", u"\u20AC\u00E9\u0178"}, // read as windows-1252
        {"windows-1251", "\xC0\xFF", u"\u0410\u044F"},
        {"cp1250", "\x8A\xB9", u"\u0160\u0105"},
        {"KOI8-R", "\xC1\xE1", u"\u0430\u0410"},
        {"iso-8859-7", "\xE1\xA4", u"\u03B1\uFFFD"}, // 0xA4 is undefined there
        {"latin2", "\xA1\xB1", u"\u0104\u0105"},
        {"IBM866", "\x80\xEF", u"\u0410\u044F"},
        {"Apple Roman", "\x80\xDB", u"\u00C4\u20AC"},
        {"", "\xE9\x80", u"\u00E9\u0080"}, // no name: bytes as characters of the same value
    };
    for (const Case& c : cases)
    {
        // The new encoding has to apply from the first byte after the declaration, whether a line
        // feed, a carriage return with line feed, or nothing stands between.
        for (const char* separator : {"\n", "", "\r\n"})
        {
            const std::string declaration = std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\"?>";
            YDataNode node;
            ReadXML(node, declaration + separator + "<r k=\"" + c.bytes + "\">" + c.bytes + "</r>");
            EXPECT_TRUE(node.GetValue().ToText() == Text(c.characters)) << c.encoding << " '" << separator << "'";
            EXPECT_TRUE(node.GetRequiredAttribute(YHashedString("k")).ToText() == Text(c.characters))
                << c.encoding << " '" << separator << "'";
        }
    }
}

TEST(YDataNodeXML, EncodingSwitchesMidLine)
{
    // Everything behind the declaration, on its own line too, is read with the new codec.
    std::string text = "<?xml encoding=\"utf-16\"?>";
    for (char16_t c : std::u16string(u"<r>\u0100</r>"))
    {
        text.push_back(char(c & 0xFF));
        text.push_back(char(c >> 8));
    }
    YDataNode node;
    ReadXML(node, text);
    EXPECT_TRUE(node.GetValue().ToText() == Text(u"\u0100"));

    // A later declaration switches again.
    ReadXML(node, "<?a encoding=\"windows-1252\"?><!-- \xC3\xA9 --><?b encoding=\"utf-8\"?><r>\xC3\xA9</r>");
    EXPECT_TRUE(node.GetValue().ToText() == Text(u"\u00E9"));
    // The switch happens inside an open element: the attribute before it is the single byte E9,
    // the text after it the UTF-8 pair C3 A9, and both give the same letter.
    ReadXML(node, "<?a encoding=\"windows-1252\"?><r k=\"\xE9\"><?b encoding=\"utf-8\"?>\xC3\xA9</r>");
    EXPECT_TRUE(node.GetValue().ToText() == Text(u"\u00E9"));
    EXPECT_TRUE(node.GetRequiredAttribute(YHashedString("k")).ToText() == Text(u"\u00E9"));
}

TEST(YDataNodeXML, MalformedDocumentsFail)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // Each message is compared whole, including the quoted piece of input that some of them end
    // with. A changed wording in the parser therefore has to be changed here too.
    const Case cases[] = {
        {"", "Error parsing a XML file."},
        {"just text", "Text outside of any element. 'just text'"},
        {"<?xml version=\"1.0\"?>", "The XML does not contain any elements."},
        {"<", "Invalid file contents. No element name found. ' '"},
        {"<a></a b>", "Invalid file contents. Invalid closing element syntax. 'a'"},
        {"<a></b>", "Invalid file contents. Invalid closing element name."},
        {"</a>", "Invalid file contents. Closing element without an open element."},
        {"<a k></a>", "Invalid file contents. Invalid character found where attribute was expected. '>'"},
        {"<a k=\"v\"!></a>", "Invalid file contents. Special character found where attribute was expected. '!'"},
        {"<a/x>", "Invalid file contents. Invalid element finishing sequence. ' '"},
        {"<?xml ? x>", "Invalid file contents. Invalid special element sequence. ' '"},
        {"<a k=\"open", "Invalid file contents. No ending delimiter found."},
        {"<a><!-- open", "Invalid file contents. No ending delimiter found."},
        // A document cut off inside its root: the innermost open element is named.
        {"<r><open>unclosed", "Invalid file contents. The element \"open\" is not closed."},
        {"<r><done/>", "Invalid file contents. The element \"r\" is not closed."},
        {"<r><a></a>", "Invalid file contents. The element \"r\" is not closed."},
        {"<?xml encoding=\"klingon\"?><a/>", "No codec found for encoding klingon."},
        {"<?xml encoding=\"ascii\"?>\n<a/>", "No codec found for encoding ascii."},
        {"<?xml encoding=\"latin1\"?>\n<a/>", "No codec found for encoding latin1."},
    };
    // A document that reads without error gives "", which matches none of the expected messages.
    for (const Case& c : cases)
        EXPECT_EQ(ReadFailure(c.text), c.message) << c.text;
}

TEST(YDataNodeXML, NestingIsLimited)
{
    for (int32_t depth : {YDataNode::MaxDepth, YDataNode::MaxDepth + 1})
    {
        std::string text;
        // The root is at depth 0, so depth + 1 tags are needed to reach the wanted depth. MaxDepth
        // itself must still read, and one level more must fail.
        for (int32_t i = 0; i <= depth; ++i)
            text += "<n>";
        for (int32_t i = 0; i <= depth; ++i)
            text += "</n>";
        EXPECT_EQ(ReadFailure(text),
                  depth > YDataNode::MaxDepth ? "Invalid file contents. Data tree is nested too deeply." : "");
    }
}

TEST(YDataNodeXML, CompressedDocumentsLoadEitherWay)
{
    YDataNode root(YString("R"));
    root.AddSubItem(YString("a"))->SetAttribute(YHashedString("k"), YVariant(YString("v")));
    for (bool compress : {false, true})
    {
        YMemoryStream stream;
        root.WriteXML(stream, compress, false);
        stream.Seek(0, YStream::FromStart);
        YDataNode read;
        // LoadXML takes compressed and plain data without being told which it is, whereas the
        // helper above passes plain text to ReadXML.
        read.LoadXML(stream);
        EXPECT_EQ(read.Compare(root), 0);
    }
}

TEST(YXMLEntities, EscapesAndDecodes)
{
    EXPECT_EQ(EscapeXMLText(YString("a<b>&\"'\n")).ToUtf8(), "a&lt;b&gt;&amp;&quot;&apos;&#10;");
    // Blanks the reader would trim or collapse are escaped: the leading one, the second of the
    // pair, and the trailing one. The first blank after "a" stays plain.
    EXPECT_EQ(YXMLEntities::EscapeText(YString(" a  b ")).ToUtf8(), "&#32;a &#32;b&#32;");
    // In a name every blank is escaped, as well as the leading question mark and the equals sign,
    // because they would end the name or change its meaning.
    EXPECT_EQ(YXMLEntities::EscapeName(YString("?a b=c")).ToUtf8(), "&#63;a&#32;b&#61;c");
    // The result is not decoded again, so "&amp;lt;" stops at "&lt;". 1114112 is one above the
    // highest Unicode code point, 1114111, and is left as it stands.
    EXPECT_EQ(YXMLEntities::Decode(YString("&lt;&amp;lt;&#10;&#x20AC;&#1114112;")).ToUtf8(),
              "<&lt;\n\xE2\x82\xAC&#1114112;");
}
