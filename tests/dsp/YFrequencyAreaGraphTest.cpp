/*
 * Paints frequency areas into a RecordingDrawer and compares the recorded calls, as text, with
 * expected rectangles, colours and names. Each test fills a graph through AddArea, sets the
 * graph's row options, paints onto the same plot and reads the calls back, either through Fills
 * when only the bar positions matter or straight from Take when outlines and names matter too. The
 * areas share one horizontal span, so the bars differ only vertically.
 */
#include "data/YFileStream.h"
#include "dsp/YFrequencyAreaGraph.h"
#include "graphics/FontFixture.h"
#include "graphics/RecordingDrawer.h"
#include "graphics/YFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
const YRect kPlot{0, 0, 199, 99};
constexpr double Low = YFrequencyArea::MinimumValue;

YFrequencyArea& AddArea(YFrequencyAreaGraph& graph, int32_t row, int32_t height, YColor colour = YColor(0xFF204080u))
{
    auto area = std::make_unique<YFrequencyArea>();
    area->Min = Low;
    area->Max = Low + 1.5; // the middle of the plot
    area->Row = row;
    area->Height = height;
    area->Color = colour;
    graph.Areas.push_back(std::move(area));
    // The graph owns the area through a unique_ptr, so this reference stays valid when Areas
    // grows, and callers can go on to change the area.
    return *graph.Areas.back();
}

// The rectangles of the fills, in order.
std::vector<std::string> Fills(RecordingDrawer& drawer)
{
    std::vector<std::string> fills;
    // Take also empties the recorder, so a second paint on the same drawer yields only its own
    // fills. The prefix is 14 characters long; the text from there to the next space is the
    // rectangle, without its colour.
    for (const std::string& call : drawer.Take())
        if (call.rfind("FillRectangle ", 0) == 0)
            fills.push_back(call.substr(14, call.find(' ', 14) - 14));
    return fills;
}
} // namespace

TEST(YFrequencyAreaGraph, MaximizedRowsFillThePlot)
{
    const struct
    {
        bool invert;
        // Rows 2 to 4 are three used rows, so each gets 99 / 3 = 33 pixels and the unused rows 0
        // and 1 take no space. Row 2 is at the bottom, 66 to 99, or at the top when inverted.
        std::vector<std::string> fills;
    } cases[] = {{false, {"0,66,99,99", "0,33,99,66", "0,0,99,33"}}, {true, {"0,0,99,33", "0,33,99,66", "0,66,99,99"}}};
    for (const auto& c : cases)
    {
        YFrequencyAreaGraph graph;
        graph.MaximizeRows = true;
        graph.InvertRows = c.invert;
        for (int32_t row : {2, 3, 4})
            AddArea(graph, row, 1);
        RecordingDrawer drawer(300, 200);
        graph.Paint(YGraphView{kPlot}, drawer);
        EXPECT_EQ(Fills(drawer), c.fills) << c.invert;
    }
}

TEST(YFrequencyAreaGraph, RowsOfNoHeightAndDisabledAreasSkipped)
{
    YFrequencyAreaGraph graph;
    graph.MaximizeRows = true;
    AddArea(graph, 0, 0);
    AddArea(graph, 1, -3);
    // Row and height are valid here; the cleared flags alone keep this area from being drawn.
    AddArea(graph, 2, 1).Flags = 0;
    RecordingDrawer drawer(300, 200);
    graph.Paint(YGraphView{kPlot}, drawer);
    EXPECT_TRUE(Fills(drawer).empty());
    // One drawable area among them takes the whole height; rows count from the bottom.
    AddArea(graph, 5, 1);
    graph.Paint(YGraphView{kPlot}, drawer);
    EXPECT_EQ(Fills(drawer), std::vector<std::string>{"0,0,99,99"});
    graph.MaximizeRows = false;
    // Without maximizing, row 5 keeps its place: its bottom is 99 - 5 x 10 = 49 and its top 39.
    graph.RowHeight = 10;
    graph.Paint(YGraphView{kPlot}, drawer);
    EXPECT_EQ(Fills(drawer), std::vector<std::string>{"0,39,99,49"});
}

TEST(YFrequencyAreaGraph, OutlineContrastsWithOpaqueFills)
{
    const YColor standard(0xC0112233u);
    const struct
    {
        double alpha;
        YColor colour;
        // An opaque fill gets a black outline if light and a white one if dark; otherwise the
        // standard colour is used. Alpha 0.5 gives 127 (0x7F), and a NaN alpha counts as 0.
        YColor fill, outline;
    } cases[] = {{1.0, YColor(0xFFF0F0F0u), YColor(0xFFF0F0F0u), YColor(0xFF000000u)},
                 {1.0, YColor(0xFF102040u), YColor(0xFF102040u), YColor(0xFFFFFFFFu)},
                 {0.5, YColor(0xFFF0F0F0u), YColor(0x7FF0F0F0u), YColor(0xC0112233u)},
                 {std::nan(""), YColor(0xFFF0F0F0u), YColor(0x00F0F0F0u), YColor(0xC0112233u)}};
    for (const auto& c : cases)
    {
        YFrequencyAreaGraph graph;
        graph.Alpha = c.alpha;
        AddArea(graph, 0, 1, c.colour);
        RecordingDrawer drawer(300, 200);
        drawer.colours[1] = standard;
        graph.Paint(YGraphView{kPlot}, drawer);
        const std::vector<std::string> calls = drawer.Take();
        // Must stop the test on failure, since the calls are indexed below. Fill and outline are
        // the second and third of the four.
        ASSERT_EQ(calls.size(), 4u) << c.alpha;
        EXPECT_EQ(calls[1], "FillRectangle 0,79,99,99 " + RecordingDrawer::C(c.fill) + " 1") << c.alpha;
        EXPECT_EQ(calls[2], "Rectangle 0,79,99,99 " + RecordingDrawer::C(c.outline) + " 1") << c.alpha;
    }
}

TEST(YFrequencyAreaGraph, RowsCountFromTheTopWhenAsked)
{
    const struct
    {
        // Row 1 with height 2 and 10 pixels a row covers 10 to 30 pixels from the chosen edge: 99
        // - 30 = 69 to 99 - 10 = 89 from the bottom, 10 to 30 from the top.
        bool fromTop;
        const char* fill;
    } cases[] = {{false, "0,69,99,89"}, {true, "0,10,99,30"}};
    for (const auto& c : cases)
    {
        YFrequencyAreaGraph graph;
        graph.RowHeight = 10;
        graph.FromTop = c.fromTop;
        AddArea(graph, 1, 2);
        RecordingDrawer drawer(300, 200);
        graph.Paint(YGraphView{kPlot}, drawer);
        EXPECT_EQ(Fills(drawer), std::vector<std::string>{c.fill}) << c.fromTop;
    }
}

// A name is centred inside its bar (0,79,99,99) when its first word fits the bar; else
// it is spread one word a line, centred on the bar and free to run beyond its sides.
TEST(YFrequencyAreaGraph, NamesFitTheBarOrTakeOneWordALine)
{
    YFont font;
    YFileStream stream(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
    font.LoadFromStream(stream, false, false, 9.0, 0);
    const std::string wide = "Wwwwwwwwwwwwwwwwwwww";
    // The last case needs a first word wider than the bar, so the test stops here if the font
    // makes it narrower.
    ASSERT_GT(font.GetTextWidth(YString::FromUtf8(wide.c_str())), 98);
    const YColor standard(0xC0112233u);
    const struct
    {
        // The fitting name gets the bar less one pixel a side. The others get that rectangle
        // widened by 1000 both ways, 1 - 1000 = -999 to 98 + 1000 = 1098, which keeps its centre.
        // A name without a space, or starting with one, goes this way too, and a space becomes a
        // line break.
        std::string name;
        std::string call;
    } cases[] = {{"Low Mid", "1,80,98,98 Low Mid"},
                 {"Bass", "-999,80,1098,98 Bass"},
                 {" lead", "-999,80,1098,98 \nlead"},
                 {wide + " x", "-999,80,1098,98 " + wide + "\nx"}};
    for (const auto& c : cases)
    {
        YFrequencyAreaGraph graph;
        AddArea(graph, 0, 1).Name = YString::FromUtf8(c.name.c_str());
        RecordingDrawer drawer(300, 200);
        drawer.font = &font;
        drawer.colours[1] = standard;
        graph.Paint(YGraphView{kPlot}, drawer);
        const std::vector<std::string> calls = drawer.Take();
        // One call more than for an unnamed area: the text follows the outline, at index 3.
        ASSERT_EQ(calls.size(), 5u) << c.name;
        EXPECT_EQ(calls[3], "AlignedTextOut " + c.call + " 9 " + RecordingDrawer::C(standard) + " 1") << c.name;
    }
}
