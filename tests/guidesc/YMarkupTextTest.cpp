/*
 * Checks how markup text becomes a tree of paragraphs, rows, cells and inline images, how that
 * tree is cloned, and how the image table stores its keys. Parse starts from fresh markup, and the
 * tests then read the resulting elements through markup. Runs joins the texts of a paragraph's
 * runs with a bar, so a trailing bar means an empty last run. ParagraphAt counts elements of every
 * class, not just paragraphs: a paragraph after one row has index 1. In the clone tests Layout
 * comes before Paint, because the paint rectangle is built from the height that Layout sets.
 */
#include "MarkupFixture.h"

#include "core/YException.h"
#include "core/YNameIndex.h"
#include "graphics/YAlphaMask.h"
#include "gui/YControl.h"

#include <typeinfo>

using MarkupClone = MarkupFixture;
using MarkupParse = MarkupFixture;

namespace
{
// The clone tests depend on this text's shape: it must fit one line at 400 px but wrap at 60 px.
// It has 32 characters, six of them spaces, so painting it gives 26 masks; a text with a different
// number of spaces needs a different subtraction there.
const char* const Paragraph = "Sets the gain of the input stage";
} // namespace

// Compares source and clone by behaviour: after the same layout, both must send the drawer the
// same calls. A field that Clone forgets shows up here only if it affects wrapping, layout or
// painting of this sample.
TEST_F(MarkupClone, AnElementCloneIsANewElementOfTheSameClassWithTheSameFields)
{
    Parse("<b>Sets the gain</b> of the <img icon=close> input stage<hline><tr><td>a</td><td>b</td></tr>");
    YMarkupContext context = Context();
    for (int32_t i = 0; i < markup->GetElementCount(); ++i)
    {
        YMarkupElement& source = markup->GetElement(i);
        const std::unique_ptr<YMarkupElement> clone = source.Clone();
        ASSERT_TRUE(clone);
        EXPECT_NE(clone.get(), &source);
        const YMarkupElement& copied = *clone;
        // On a reference to a polymorphic object typeid gives the dynamic class, so a clone cut
        // down to a base class would fail here.
        EXPECT_EQ(typeid(copied), typeid(source));
        EXPECT_EQ(clone->CanWrap(), source.CanWrap());
        source.Layout(context, 400, 300);
        clone->Layout(context, 400, 300);
        // Take hands over the recorded calls and empties the record. Without this, anything
        // recorded before the paint would count as the source's painting and the comparison with
        // the clone would fail.
        drawer.Take();
        // The rectangle's right and bottom edges are inclusive: 0 to 399 is the width of 400 given
        // to Layout, and the bottom is the height less one.
        source.Paint(context, YRect{0, 0, 399, source.GetHeight() - 1}, false);
        const auto sourceCalls = drawer.Take();
        clone->Paint(context, YRect{0, 0, 399, clone->GetHeight() - 1}, false);
        EXPECT_EQ(drawer.Take(), sourceCalls);
    }
    // The first paragraph has the runs "Sets the gain", " of the ", the image and " input stage",
    // which puts the image at index 2.
    auto& paragraph = ParagraphAt(0);
    auto clone = paragraph.Clone();
    auto& copied = As<YMarkupParagraph>(*clone);
    ASSERT_EQ(copied.runs.size(), paragraph.runs.size());
    EXPECT_NE(copied.runs[2].element.get(), paragraph.runs[2].element.get()); // inline image copied too
    EXPECT_TRUE(copied.runs[2].element);
}

TEST_F(MarkupClone, ChangingOrDeletingTheSourceLeavesTheCloneIntact)
{
    Parse(Paragraph);
    YMarkupContext context = Context();
    YMarkupElement& source = markup->GetElement(0);
    const int32_t oneLine = source.Layout(context, 400, 300);
    ASSERT_GT(oneLine, 0);
    const std::unique_ptr<YMarkupElement> clone = source.Clone();
    EXPECT_EQ(clone->GetHeight(), oneLine); // the laid-out height is a field too

    // Laid out narrowly, the clone wraps; the source keeps its own height.
    clone->Layout(context, 60, 300);
    // Greater than one line's height proves the wrap at 60 px; the next check proves that source
    // and clone do not share their laid-out lines.
    EXPECT_GT(clone->GetHeight(), oneLine);
    EXPECT_EQ(source.GetHeight(), oneLine);

    drawer.Take();
    clone->Paint(context, YRect{0, 0, 59, clone->GetHeight() - 1}, false);
    const auto before = drawer.Take();
    // Destroys the source elements, so the reference source must not be used below. The clone then
    // has to paint from its own data, and the same calls as before show that it kept nothing of
    // the source's.
    markup.reset();
    clone->Paint(context, YRect{0, 0, 59, clone->GetHeight() - 1}, false);
    EXPECT_EQ(drawer.Take(), before);
    EXPECT_EQ(before.size(), std::string(Paragraph).size() - 6); // one mask per visible character
}

// Copies a whole text rather than one element. Clone returns the base class, hence the cast before
// the elements can be reached.
TEST_F(MarkupClone, AMarkupTextCopiesEachElementThroughItsClone)
{
    YMarkupText source;
    source.SetText(YString("one<p>two"));
    const std::unique_ptr<YItemMarkup> copy = source.Clone();
    auto* clone = dynamic_cast<YMarkupText*>(copy.get());
    ASSERT_TRUE(clone);
    ASSERT_EQ(clone->GetElementCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_NE(&clone->GetElement(i), &source.GetElement(i));
    YMarkupContext context = clone->MakeContext(drawer, 0, YColor(0));
    clone->GetElement(0).Layout(context, 400, 300);
    // A height of 0 means never laid out: laying out the clone's first element must not reach the
    // source's.
    EXPECT_EQ(source.GetElement(0).GetHeight(), 0);
    source.SetText(YString("three"));
    ASSERT_EQ(clone->GetElementCount(), 2);
    EXPECT_EQ(Runs(dynamic_cast<YMarkupParagraph&>(clone->GetElement(1))), "two");
    EXPECT_EQ(source.GetElementCount(), 3); // a second SetText appends
}

// Each case lists the expected runs per paragraph. A white space sequence, line breaks included,
// shrinks to one space and is dropped at the start of a paragraph. Entity names ignore case, &#10;
// yields a real line break, and &nbsp; stays as written. A second <p> in a row leaves an empty
// paragraph, and a tag set definition alone produces none.
TEST_F(MarkupParse, ParagraphsWhiteSpaceAndEntities)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> paragraphs; // runs of each paragraph
    } cases[] = {
        {"one<p>two", {"one", "two"}},
        {"one<p><p>two", {"one", "", "two"}},
        {"  one\n  two  <b>x", {"one two |x"}},
        {"a&#10;b", {"a\nb"}},
        {"a&AMP;b &amp;c &nbsp;", {"a&b &c &nbsp;"}},
        {"<p><spacer>a<spacer/>b", {"a  b"}},
        {"a<rectangle>b", {"ab"}}, // one paragraph above the rectangle
        {"a<hline>b", {"a", "b"}},
        {"<tagset name=x><b></tagset>", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Parse(c.text);
        std::vector<std::string> got;
        // Elements of other classes are skipped, so "a<hline>b" gives two strings although a line
        // stands between them.
        for (int32_t i = 0; i < markup->GetElementCount(); ++i)
            if (auto* p = dynamic_cast<YMarkupParagraph*>(&markup->GetElement(i)))
                got.push_back(Runs(*p));
        EXPECT_EQ(got, c.paragraphs);
    }
}

// A header stands between paragraph breaks (those before it only after text); an alignment
// tag opens a paragraph and its alignment holds for the paragraphs after it.
TEST_F(MarkupParse, HeadersAndAlignmentTagsOpenParagraphs)
{
    // Alignments are 0 left, 1 centre, 2 right and 3 justified. A closing </right> opens a
    // paragraph but does not restore the old alignment, so c keeps 2. In the last case the text
    // outside a cell is lost, yet its <center> still applies to x after the row.
    struct Case
    {
        const char* text;
        std::vector<std::string> paragraphs; // runs of each paragraph
        std::vector<int32_t> alignments;
    } cases[] = {
        {"one<header1>Head</header1>two", {"one", "", "Head|", "", "two"}, {0, 0, 0, 0, 0}},
        {"<header2>Head</header2>", {"Head|", "", ""}, {0, 0, 0}},
        {"a<right>b</right>c<center>d<justify>e<left>f", {"a", "b", "c", "d", "e", "f"}, {0, 2, 2, 1, 3, 0}},
        {"<tr><center>lost</tr>x", {"x"}, {1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Parse(c.text);
        std::vector<std::string> got;
        std::vector<int32_t> alignments;
        for (int32_t i = 0; i < markup->GetElementCount(); ++i)
            if (auto* p = dynamic_cast<YMarkupParagraph*>(&markup->GetElement(i)))
            {
                got.push_back(Runs(*p));
                // The low four bits of flags hold the alignment; the mask keeps other flags out of
                // the comparison.
                alignments.push_back(p->flags & 0x0F);
            }
        EXPECT_EQ(got, c.paragraphs);
        EXPECT_EQ(alignments, c.alignments);
    }
    // The breaks before a header take its attributes; the header's text takes its font.
    Parse("one<header1 fill=FF0000>Head</header1>two");
    // With text before it, the header adds two breaks, so index 1 is the empty paragraph, 2 the
    // header's own, 3 the empty one after it and 4 the text "two", where fill and font are back to
    // their defaults.
    EXPECT_EQ(ParagraphAt(1).fill, YColor(0xFFFF0000));
    EXPECT_EQ(ParagraphAt(2).fill, YColor(0xFFFF0000));
    EXPECT_EQ(ParagraphAt(2).runs.front().font, 4);
    EXPECT_EQ(ParagraphAt(4).fill, ParagraphAt(0).fill);
    EXPECT_EQ(ParagraphAt(4).runs.front().font, -1);
}

// Closing tags without an opening one must leave the stacks alone: after the two surplus </b> tags
// "four" has the default font -1, and after the surplus </cred> "x" has the default colour.
TEST_F(MarkupParse, FontColourAndOpacityStacks)
{
    Parse("<b>one <i>two </i>three</b></b></b>four<cred>red</cred></cred>x<c color=00FF00>green</c>after"
          "<alpha value=300>faint");
    const YMarkupParagraph& p = ParagraphAt(0);
    // Must be an assertion that stops the test: the loop below reads tables of nine entries, one
    // for each of these nine runs.
    ASSERT_EQ(Runs(p), "one |two |three|four|red|x|green|after|faint");
    const int32_t fonts[] = {1, 2, 1, -1, -1, -1, -1, -1, -1};
    const int32_t colours[] = {-1, -1, -1, -1, 2, -1, 0, -1, -1};
    for (size_t i = 0; i < p.runs.size(); ++i)
    {
        EXPECT_EQ(p.runs[i].font, fonts[i]) << i;
        EXPECT_EQ(p.runs[i].colourIndex, colours[i]) << i;
    }
    // An explicit colour is stored opaque, with colourIndex 0. The run after it has colourIndex -1
    // and an explicit colour of alpha 0, meaning none is set.
    EXPECT_EQ(p.runs[6].explicitColour, YColor(0xFF00FF00));
    EXPECT_EQ(p.runs[7].explicitColour.GetAlpha(), 0);
    // Opacity keeps only the low byte, so 300 becomes 44 rather than being limited to 255.
    EXPECT_EQ(p.runs[8].opacity, 300 & 0xFF);
}

// Using a set's name as a tag replays the set's tags, and the closing tag undoes them, so "
// second" is back to font -1 and colour -1. The set is defined as w and used as W: names ignore
// case.
TEST_F(MarkupParse, TagSetsReplayForwardAndBackward)
{
    Parse("<tagset name=\"w\"><b><cred></tagset><W>first</w> second");
    const YMarkupParagraph& p = ParagraphAt(0);
    ASSERT_EQ(Runs(p), "first| second");
    EXPECT_EQ(p.runs[0].font, 1);
    EXPECT_EQ(p.runs[0].colourIndex, 2);
    EXPECT_EQ(p.runs[1].font, -1);
    EXPECT_EQ(p.runs[1].colourIndex, -1);

    // The help prefix: a name large and red, a control green.
    Parse((YControl::GetHelpTagSetPrefix().ToUtf8() + "<name>Gain</name><control>Knob</control>").c_str());
    EXPECT_EQ(markup->GetTagSetCount(), 10);
    const YMarkupParagraph& help = ParagraphAt(0);
    ASSERT_EQ(Runs(help), "Gain|Knob|");
    EXPECT_EQ(help.runs[0].font, 4);
    EXPECT_EQ(help.runs[0].colourIndex, 2);
    EXPECT_EQ(help.runs[1].colourIndex, 3);
}

// Sets that name themselves or each other twice over would replay 2^n tags: a budget of
// replayed tags and a depth limit end them.
TEST_F(MarkupParse, SelfReferringAndDoublingTagSetsEnd)
{
    for (const char* text : {"<tagset name=a><a></tagset><a>x</a>",
                             "<tagset name=a><b></tagset><tagset name=a><a><a></tagset><a>x</a>y",
                             "<tagset name=a><tagset name=a><a><a><p></tagset><a><a><a>x"})
    {
        SCOPED_TRACE(text);
        Parse(text);
        ASSERT_GE(markup->GetElementCount(), 1);
        // The third case replays <p> tags, which can add paragraphs. Allowing one element per
        // replayed tag and one more ties the bound to the budget.
        EXPECT_LE(markup->GetElementCount(), YMarkupText::MaxReplayedTags + 1);
    }
}

// Alpha values are read as hexadecimal, so 50 gives 80 and ff gives 255, while widths are decimal.
// An unknown name and a negative width both end as metric 0. Byte fields keep the low byte: -1
// becomes 0xFF and an autosize of 257 becomes 1.
TEST_F(MarkupParse, AttributeValueForms)
{
    Parse("<p fillalpha=50>a<tr borderalpha=ff><td width=MaxStdIconSizeX>b</td><td width=nothing></td>"
          "<td width=-5></td><td width=50%></td><td width=50 fillalpha=-1 autosize=257></td></tr>");
    EXPECT_EQ(ParagraphAt(0).fillAlpha, 80);
    auto& row = As<YMarkupTableRow>(markup->GetElement(1));
    EXPECT_EQ(row.borderAlpha, 255);
    ASSERT_EQ(row.GetCellCount(), 5);
    const YMarkupSize expected[] = {{YMarkupSize::Metric, 0, 18}, {YMarkupSize::Metric, 0, 0},
                                    {YMarkupSize::Metric, 0, 0}, {YMarkupSize::Percent, 50, 0},
                                    {YMarkupSize::Pixels, 50, 0}};
    for (int32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(row.GetCell(i).width.kind, expected[i].kind) << i;
        EXPECT_EQ(row.GetCell(i).width.value, expected[i].value) << i;
        EXPECT_EQ(row.GetCell(i).width.metric, expected[i].metric) << i;
    }
    EXPECT_EQ(row.GetCell(4).fillAlpha, 0xFF);
    EXPECT_EQ(row.GetCell(4).autosize, 1);
}

// The attribute decides the image's source: a name is looked up, number is taken as it is, even
// when negative, and id packs its characters with the first in the lowest byte, so AB is 0x4241.
// An unknown icon name falls back to index 0, and the slash of a self-closing tag is not part of
// the value.
TEST_F(MarkupParse, ImagesAndListBullets)
{
    const YNameIndex& icons = YNameIndex::StandardIcons();
    struct Case
    {
        const char* text;
        int32_t source;
        int32_t index;
    } cases[] = {
        {"<img icon=presets/>", YMarkupImage::Icon, icons.Find(YString("presets"))},
        {"<img icon=nosuchicon>", YMarkupImage::Icon, 0},
        {"<img bitmap=Question>", YMarkupImage::StyleBitmap, 3},
        {"<img number=-7>", YMarkupImage::Table, -7},
        {"<img id=AB>", YMarkupImage::Table, 'A' | 'B' << 8},
        {"<img>", YMarkupImage::None, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Parse(c.text);
        const YMarkupParagraph& p = ParagraphAt(0);
        // An image is a run of its own whose text is a single space and whose element is the
        // image; the second run is the one opened after it.
        ASSERT_EQ(p.runs.size(), 2u);
        EXPECT_EQ(p.runs[0].text.ToUtf8(), " ");
        auto* image = dynamic_cast<YMarkupImage*>(p.runs[0].element.get());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->source, c.source);
        EXPECT_EQ(image->index, c.index);
    }
    for (auto [text, bullet] : {std::pair{"<li>x", "bullet2"}, {"<li size=1>x", "bullet1"}, {"<li size=7>x", "bullet3"}})
    {
        SCOPED_TRACE(text);
        Parse(text);
        // A list item is built as a row of two cells, the bullet in the first and the text in the
        // second. Without a size the bullet is bullet2; size 1 gives bullet1 and 7 gives bullet3.
        auto& row = As<YMarkupTableRow>(markup->GetElement(0));
        ASSERT_EQ(row.GetCellCount(), 2);
        EXPECT_EQ(row.GetCell(0).autosize, 1);
        EXPECT_EQ(row.GetCell(0).valign, 1);
        auto& bulletParagraph = As<YMarkupParagraph>(row.GetCell(0).GetElement(0));
        auto* image = dynamic_cast<YMarkupImage*>(bulletParagraph.runs[0].element.get());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->index, icons.Find(YString(bullet)));
        EXPECT_EQ(Runs(As<YMarkupParagraph>(row.GetCell(1).GetElement(0))), "x");
    }
}

// Text between cells is dropped, as "lost" is. The second cell stays open across the nested row,
// so d lands in it as a third element.
TEST_F(MarkupParse, RowsAndCellsNestAndDropStrayText)
{
    Parse("<tr><td>a</td>lost<td>b<tr><td>c</td></tr>d</td></tr>e");
    ASSERT_EQ(markup->GetElementCount(), 2);
    auto& row = As<YMarkupTableRow>(markup->GetElement(0));
    ASSERT_EQ(row.GetCellCount(), 2);
    EXPECT_EQ(row.GetCell(0).GetElementCount(), 1);
    YMarkupTableCell& second = row.GetCell(1);
    ASSERT_EQ(second.GetElementCount(), 3); // b, the nested row, d
    EXPECT_TRUE(dynamic_cast<YMarkupTableRow*>(&second.GetElement(1)));
    EXPECT_EQ(Runs(ParagraphAt(1)), "e");

    // A row or list item opened inside a row outside any cell opens nothing.
    Parse("<tr><tr>x<li>y</tr>z");
    // The single </tr> ends the outer row, since the inner <tr> was not counted. This differs from
    // a row refused for its depth, whose closing tag is matched to it.
    ASSERT_EQ(markup->GetElementCount(), 2);
    EXPECT_EQ(As<YMarkupTableRow>(markup->GetElement(0)).GetCellCount(), 0);
    EXPECT_EQ(Runs(ParagraphAt(1)), "z");
}

// Each level of rows multiplies the layout's measuring below it: rows and list items nest
// only so deep, and a deeper one opens nothing while its closing tag closes nothing.
TEST_F(MarkupParse, RowsNestOnlySoDeepAndTheirClosingTagsStayMatched)
{
    // Opens one row more than allowed. The middle part closes that refused row, and the second
    // loop closes the allowed ones, so "after" must land outside all rows.
    std::string text;
    for (int32_t level = 0; level < YMarkupText::MaxRowNesting + 1; ++level)
        text += "<tr><td autosize=1>";
    text += "deep<li>item</li></td></tr>tail";
    for (int32_t level = 0; level < YMarkupText::MaxRowNesting; ++level)
        text += "</td></tr>";
    Parse((text + "after").c_str());
    ASSERT_EQ(markup->GetElementCount(), 2);
    EXPECT_EQ(Runs(ParagraphAt(1)), "after");
    YMarkupTableRow* row = &As<YMarkupTableRow>(markup->GetElement(0));
    // Starts at level 1 because row is already the outermost one; it stops at the deepest row that
    // was really opened.
    for (int32_t level = 1; level < YMarkupText::MaxRowNesting; ++level)
    {
        SCOPED_TRACE(level);
        ASSERT_EQ(row->GetCellCount(), 1);
        ASSERT_EQ(row->GetCell(0).GetElementCount(), 1);
        row = &As<YMarkupTableRow>(row->GetCell(0).GetElement(0));
    }
    // The deepest row took the refused row's cell, which holds the text of both and what
    // follows the refused row's end.
    ASSERT_EQ(row->GetCellCount(), 2);
    YMarkupTableCell& cell = row->GetCell(1);
    ASSERT_EQ(cell.GetElementCount(), 2);
    EXPECT_EQ(Runs(As<YMarkupParagraph>(cell.GetElement(0))), "deepitem");
    EXPECT_EQ(Runs(As<YMarkupParagraph>(cell.GetElement(1))), "tail");
}

// An attribute without a value and a tag that never ends both throw. The second SetText runs on
// the same object, so a failed parse must leave it usable.
TEST_F(MarkupParse, MalformedMarkupThrowsAndKeepsWhatCameBefore)
{
    YMarkupText text;
    EXPECT_THROW(text.SetText(YString("first<p>a <b c> d")), YException);
    EXPECT_GE(text.GetElementCount(), 1);
    EXPECT_THROW(text.SetText(YString("if a <b then")), YException);
    try
    {
        YMarkupText list;
        list.SetText(YString("<li>one</li>two</li>"));
        FAIL() << "a closing list item without a row must throw";
    }
    catch (const YException& error)
    {
        // The test looks for part of the message, which EXPECT_THROW cannot do, hence the explicit
        // try block.
        EXPECT_NE(error.GetMessage().ToUtf8().find("Index out of range."), std::string::npos);
    }
}

TEST(YMarkupImageTable, KeysProbeOnFromTheirHomeSlotUntilTheTableIsFull)
{
    YMarkupImageTable table;
    YAlphaMask masks[65];
    // 0x41 and 0x4100 share the home slot (0x41 & 63); both must be found.
    EXPECT_TRUE(table.Store(0x41, nullptr, &masks[0]));
    EXPECT_TRUE(table.Store(0x4100, nullptr, &masks[1]));
    ASSERT_TRUE(table.Find(0x41));
    ASSERT_TRUE(table.Find(0x4100));
    EXPECT_EQ(table.Find(0x41)->mask, &masks[0]);
    EXPECT_EQ(table.Find(0x4100)->mask, &masks[1]);
    EXPECT_FALSE(table.Find(7));
    EXPECT_FALSE(table.Find(-1)); // the free key is never found
    // Keys 100 to 161 are 62 new ones, which with the two above make 64. Key 999 would be the 65th
    // and is refused, while replacing 0x41 still works in the full table because it needs no free
    // slot.
    for (int32_t key = 100; key < 162; ++key)
        EXPECT_TRUE(table.Store(key, nullptr, &masks[2]));
    EXPECT_FALSE(table.Store(999, nullptr, &masks[3])); // 64 keys fill it
    EXPECT_TRUE(table.Store(0x41, nullptr, &masks[4])); // an existing key is replaced
    EXPECT_EQ(table.Find(0x41)->mask, &masks[4]);
}
