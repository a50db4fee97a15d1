#include "editors/YBandValuesLayer.h"
#include "editors/YGraphEditor.h"
#include "editors/YGraphRange.h"
#include "graphics/RecordingDrawer.h"

#include <gtest/gtest.h>

// Painted by a graph editor, the layer draws nothing and takes the decimation step of the
// editor's horizontal view over its plot's width.
TEST(YBandValuesLayer, PaintTakesTheDecimationStepOfTheView)
{
    struct Case
    {
        int32_t width;
        double zoomEnd;
        int32_t step;
    };
    for (const Case c : {Case{2048, 1.0, -1}, Case{512, 1.0, 0}, Case{100, 1.0, 5}, Case{100, 0.25, 0}, Case{50, 0.5, 5}})
    {
        YGraphEditor graph;
        graph.SetSize(c.width + 20, 120);
        YGraphRange zoom;
        zoom.MaxX = c.zoomEnd;
        graph.BindRange(&zoom);
        YBandValuesLayer layer;
        graph.AddGraph(&layer, false);
        graph.SetPlotRect(YRect{10, 10, 10 + c.width - 1, 100});
        ASSERT_EQ(graph.GetGraphView().Plot.right, 10 + c.width - 1);
        RecordingDrawer drawer(c.width + 20, 120);
        graph.PaintContents(drawer);
        EXPECT_EQ(layer.GetDecimationStep(), c.step) << c.width << " " << c.zoomEnd;
        graph.RemoveGraph(&layer);
    }
}
