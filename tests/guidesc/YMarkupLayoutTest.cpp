#include "MarkupFixture.h"

#include "graphics/YAlphaMask.h"

using MarkupLayout = MarkupFixture;

namespace
{
using Calls = std::vector<std::string>;
std::string Fill(const YRect& r, uint32_t colour) { return "FillRectangle " + RecordingDrawer::R(r) + RecordingDrawer::Text(" %08X 1", colour); }
std::string Gradient(const YRect& r, uint32_t first, uint32_t second)
{
    return "FillRectangleGradient " + RecordingDrawer::R(r) + RecordingDrawer::Text(" %08X %08X 2 1", first, second);
}
} // namespace

// Lays the whole text out into the rectangle and returns the calls of painting it.
#define PAINTED(rect, inverted)                                                                                    \
    ([&] {                                                                                                         \
        YMarkupContext context = Context();                                                                        \
        markup->GetRoot().Layout(context, (rect).GetWidth(), (rect).GetHeight());                                 \
        drawer.Take();                                                                                             \
        markup->GetRoot().Paint(context, rect, inverted);                                                          \
        return drawer.Take();                                                                                      \
    }())

TEST_F(MarkupLayout, HorizontalLines)
{
    Parse("<hline>");
    YMarkupContext context = Context();
    EXPECT_EQ(markup->GetRoot().Layout(context, 100, 300), 13); // 6 above, 1 line, 6 below
    EXPECT_EQ(PAINTED((YRect{0, 0, 99, 12}), false), (Calls{Fill({6, 6, 93, 6}, 0xC8808080)}));
    EXPECT_EQ(PAINTED((YRect{0, 0, 99, 12}), true), (Calls{Fill({6, 6, 93, 6}, 0xC87F7F7F)}));

    Parse("<hline size=3 hspace=0 vspace=2 color=red alpha=255>");
    EXPECT_EQ(PAINTED((YRect{0, 0, 49, 6}), false), (Calls{Fill({0, 2, 49, 4}, 0xFFC00000)}));
    Parse("<hline alpha=0>");
    EXPECT_TRUE(PAINTED((YRect{0, 0, 99, 12}), false).empty());
}

TEST_F(MarkupLayout, RectanglesTakeTheirSizeFromWidthAndHeight)
{
    Parse("<rectangle width=100% height=10 bordercolor=0000FF>");
    YMarkupContext context = Context();
    EXPECT_EQ(markup->GetRoot().Layout(context, 200, 300), 10);
    EXPECT_EQ(PAINTED((YRect{0, 0, 199, 9}), false),
              (Calls{"Rectangle 0,0,199,9 FF0000FF 1", Fill({1, 1, 198, 8}, 0xFFFF0000)}));
    Parse("<rectangle>");
    EXPECT_EQ(markup->GetRoot().Layout(context, 200, 300), 1);
    EXPECT_EQ(PAINTED((YRect{0, 0, 199, 0}), false), (Calls{Fill({0, 0, 0, 0}, 0xFFFF0000)}));
    Parse("<rectangle width=20 height=4 align=right valign=bottom>");
    EXPECT_EQ(PAINTED((YRect{0, 0, 99, 9}), false), (Calls{Fill({80, 0, 99, 3}, 0xFFFF0000)})); // painted at its own height
    Parse("<tr><td valign=bottom><rectangle width=20 height=4 align=right></td><td>a<p>b</td></tr>");
    const Calls aligned = PAINTED((YRect{0, 0, 99, 2 * font.GetLineHeight() + 3}), false);
    EXPECT_EQ(aligned.at(0), Fill({28, 2 * font.GetLineHeight() - 2, 47, 2 * font.GetLineHeight() + 1}, 0xFFFF0000));
}

TEST_F(MarkupLayout, IndicatorsDrawABarFromTheMiddle)
{
    Parse("<indicator value=-1 min=0 max=10 middle=5 width=101 height=10>");
    const Calls below = PAINTED((YRect{0, 0, 100, 9}), false);
    EXPECT_EQ(below, (Calls{Gradient({0, 1, 50, 4}, 0xFFFF0000, 0xFFEF0000), Gradient({0, 5, 50, 8}, 0xFFEF0000, 0xFFFF0000),
                            "Rectangle 1,1,99,8 FF000000 1", Fill({49, 2, 51, 7}, 0xFF000000)}));
    Parse("<indicator value=5,0 min=0 max=10 middle=5 width=101 height=10 bordercolor=00000000>");
    EXPECT_EQ(PAINTED((YRect{0, 0, 100, 9}), false),
              (Calls{Gradient({50, 1, 50, 4}, 0xFFFF0000, 0xFFEF0000), Gradient({50, 5, 50, 8}, 0xFFEF0000, 0xFFFF0000)}));
    // Without a range there is no bar position: nothing is drawn.
    for (const char* text : {"<indicator min=1 max=1 value=1 width=100 height=10>",
                             "<indicator min=0 max=1e400 width=100 height=10>"})
    {
        Parse(text);
        EXPECT_TRUE(PAINTED((YRect{0, 0, 99, 9}), false).empty()) << text;
    }
}

TEST_F(MarkupLayout, OpenCellsShareWhatIsLeft)
{
    struct Case
    {
        const char* text;
        std::vector<int32_t> percent;
    } cases[] = {
        {"<tr><td></td><td></td></tr>", {50, 50}},
        {"<tr><td></td><td></td><td></td></tr>", {33, 33, 34}},
        {"<tr><td width=70%></td><td></td><td></td></tr>", {70, 15, 15}},
        {"<tr><td width=100%></td><td></td></tr>", {100, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        YMarkupTableRow& row = LaidOutRow(c.text);
        ASSERT_EQ(row.GetCellCount(), int32_t(c.percent.size()));
        for (int32_t i = 0; i < row.GetCellCount(); ++i)
        {
            EXPECT_EQ(row.GetCell(i).width.value, c.percent[size_t(i)]);
            EXPECT_EQ(row.GetCell(i).assignedWidth, c.percent[size_t(i)] * 300 / 100);
        }
    }
}

// Cells never get more than their row nor less than nothing, so that the widths the
// layout adds and subtracts stay in range whatever a description asks for.
TEST_F(MarkupLayout, CellWidthsStayWithinTheRow)
{
    struct Case
    {
        const char* text;
        std::vector<int32_t> percent;
        std::vector<int32_t> assigned;
    } cases[] = {
        {"<tr><td width=350%></td></tr>", {100}, {300}},
        {"<tr><td width=400></td><td width=50%></td></tr>", {0, 50}, {404, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        YMarkupTableRow& row = LaidOutRow(c.text);
        for (int32_t i = 0; i < row.GetCellCount(); ++i)
        {
            if (row.GetCell(i).IsPercent())
                EXPECT_EQ(row.GetCell(i).width.value, c.percent[size_t(i)]);
            EXPECT_EQ(row.GetCell(i).assignedWidth, c.assigned[size_t(i)]);
        }
    }
    // Paddings, borders and gaps are never negative: an inset only ever shrinks a cell.
    Parse("<tr cellspaces=-4 border=-1 padding=-70000><td border=-3 padding=99999>a</td></tr>");
    {
        YMarkupContext context = Context();
        auto& row = As<YMarkupTableRow>(markup->GetElement(0));
        EXPECT_EQ(row.border, 0);
        EXPECT_EQ(row.cellSpaces, 0);
        EXPECT_EQ(row.padding, 0);
        EXPECT_EQ(row.GetCell(0).border, 0);
        EXPECT_EQ(row.GetCell(0).padding, 32767);
        EXPECT_GE(row.Layout(context, 300, 100), 0);
    }
    // A percentage cell nested in a cell that follows its contents: measured at any width.
    Parse("<tr><td autosize=1><li><td width=350%>");
    YMarkupContext context = Context();
    int32_t width = 0;
    EXPECT_GE(markup->GetHeightForWidth(drawer, 0, 37, width), 0);
    EXPECT_GE(markup->GetMinimumWidth(drawer, 0), 0);
    EXPECT_GE(markup->GetElement(0).Measure(context, 0, width), 0);
}

TEST_F(MarkupLayout, CellSpacesSeparateCellsInLayoutAndPaint)
{
    Parse("<tr cellspaces=4><td width=50% fillalpha=ff></td><td width=50% fillalpha=ff></td></tr>");
    YMarkupContext context = Context();
    auto& row = As<YMarkupTableRow>(markup->GetElement(0));
    EXPECT_EQ(row.Layout(context, 104, 100), 4); // two empty cells of inset 2
    EXPECT_EQ(row.GetCell(0).assignedWidth, 50);
    EXPECT_EQ(row.GetCell(1).assignedWidth, 50);
    EXPECT_EQ(PAINTED((YRect{0, 0, 103, 3}), false),
              (Calls{Gradient({0, 0, 49, 1}, 0xFF101010, 0xFF202020), Gradient({0, 2, 49, 3}, 0xFF202020, 0xFF101010),
                     Gradient({54, 0, 103, 1}, 0xFF101010, 0xFF202020),
                     Gradient({54, 2, 103, 3}, 0xFF202020, 0xFF101010)}));
}

TEST_F(MarkupLayout, AutosizeCellsAndRowHeights)
{
    Parse("<tr><td autosize=1>Gain</td><td>rest</td></tr>");
    YMarkupContext context = Context();
    auto& row = As<YMarkupTableRow>(markup->GetElement(0));
    row.Layout(context, 300, 100);
    EXPECT_EQ(row.GetCell(0).assignedWidth, font.GetTextWidth(YString("Gain")) + 8);
    EXPECT_EQ(row.GetCell(1).assignedWidth, 300 - row.GetCell(0).assignedWidth);

    Parse("<tr height=100%><td>a</td></tr>");
    auto& full = As<YMarkupTableRow>(markup->GetElement(0));
    EXPECT_EQ(full.Layout(context, 100, 30), 30);
    int32_t width = 0;
    EXPECT_EQ(full.Measure(context, 100, width), font.GetLineHeight() + 4); // the percentage is not measured
    Parse("<tr height=40><td>a</td></tr>");
    EXPECT_EQ(As<YMarkupTableRow>(markup->GetElement(0)).Measure(context, 100, width), 40);
}

TEST_F(MarkupLayout, EmptyParagraphIsOneLineAndTextStacksDown)
{
    Parse("a<p><p>b");
    YMarkupContext context = Context();
    const int32_t line = font.GetLineHeight();
    EXPECT_EQ(markup->GetRoot().Layout(context, 200, 300), 3 * line);
    EXPECT_EQ(markup->GetElement(1).GetHeight(), line);
    int32_t width = 0;
    EXPECT_EQ(markup->GetRoot().Measure(context, 200, width), 3 * line);
    EXPECT_EQ(width, std::max(font.GetTextWidth(YString("a")), font.GetTextWidth(YString("b"))));
}

TEST_F(MarkupLayout, HighlightedRunsDrawFlippedOnBoxes)
{
    Parse("<ci>ab</ci>");
    for (bool inverted : {false, true})
    {
        SCOPED_TRACE(inverted);
        const Calls calls = PAINTED((YRect{0, 0, 199, 49}), inverted);
        ASSERT_EQ(calls.size(), 4u);
        const std::string box = inverted ? "FFEFEFEF" : "FF101010";
        const std::string glyph = inverted ? "FF101010" : "FFFFFFFF";
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ(calls[size_t(2 * i)].rfind("FillRectangle ", 0), 0u);
            EXPECT_NE(calls[size_t(2 * i)].find(box), std::string::npos);
            EXPECT_EQ(calls[size_t(2 * i + 1)].rfind("AlphaMask ", 0), 0u);
            EXPECT_NE(calls[size_t(2 * i + 1)].find(glyph), std::string::npos);
        }
    }
}

TEST_F(MarkupLayout, ExplicitColoursTakeTheStyleBrightness)
{
    drawer.colours[0] = YColor(0xFF282828);
    Parse("<c color=FF8000>x</c>");
    const Calls calls = PAINTED((YRect{0, 0, 199, 49}), false);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find("FF281400"), std::string::npos) << calls[0];
}

TEST_F(MarkupLayout, FilledParagraphsAndInvertedBackgrounds)
{
    Parse("<p fill=0000FF>x");
    const int32_t line = font.GetLineHeight();
    const YRect rect{0, 0, 99, line - 1};
    const Calls calls = PAINTED(rect, true);
    ASSERT_EQ(calls.size(), 3u);
    const int32_t middle = (line - 1) / 2;
    EXPECT_EQ(calls[0], Gradient({0, 0, 99, middle}, 0xFF000000, 0xFF101010)); // blue contrast-flipped
    EXPECT_NE(calls[2].find("FF101010"), std::string::npos); // contents painted without the inverted flag
}

namespace
{
// A recording drawer whose standard icons are all one 12 x 10 mask.
class IconDrawer : public RecordingDrawer
{
public:
    IconDrawer() : RecordingDrawer(400, 300) { icon.SetSize(12, 10); }
    YAlphaMask* GetStdBitmap(int32_t) override { return &icon; }
    YAlphaMask icon;
};
} // namespace

TEST_F(MarkupLayout, BulletCellsAreAsWideAsTheIconAndImagesSitInTheirCell)
{
    IconDrawer icons;
    icons.font = &font;
    icons.colours[0] = YColor(0xFF101010);
    Parse("<li>item</li>");
    YMarkupContext context = markup->MakeContext(icons, 0, YColor(0));
    auto& row = As<YMarkupTableRow>(markup->GetElement(0));
    row.Layout(context, 200, 100);
    EXPECT_EQ(row.GetCell(0).assignedWidth, 12 + 2 * 2 + 2 * 2); // icon, its cell's inset, the row's again
    EXPECT_EQ(row.GetCell(1).assignedWidth, 200 - row.GetCell(0).assignedWidth);

    // An icon in a text line is painted unscaled into its glyph cell in the text colour,
    // contrast-flipped when inverted.
    Parse("<img icon=close>");
    context = markup->MakeContext(icons, 0, YColor(0));
    markup->GetRoot().Layout(context, 100, 100);
    icons.Take();
    markup->GetRoot().Paint(context, YRect{0, 0, 99, markup->GetElement(0).GetHeight() - 1}, true);
    const Calls calls = icons.Take();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("AlphaMask 0,", 0), 0u) << calls[0];
    EXPECT_NE(calls[0].find("FFFFFFFF"), std::string::npos) << calls[0];
}
