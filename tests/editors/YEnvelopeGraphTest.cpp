/*
 * Checks the envelope layer of the graph editor without opening a window: who owns the envelope,
 * how its values map to plot pixels, hit tests, the selection, change notices and the ranges an
 * editor takes over. The geometric tests start from DecibelGraph, which lends its own envelope to
 * a layer and passes the layer a view. The layer gets its zoom through OnViewChanged, so a test
 * that edits the view calls it again before asking for pixels. Where snapping matters, the editor
 * is handed to the pixel conversion as an argument.
 */
#include "core/YEventSubscriber.h"
#include "editors/YEnvelopeGraph.h"
#include "editors/YGraphEditor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
YEnvelope::Point At(double x, double y)
{
    YEnvelope::Point point;
    point.X = x;
    point.Y = y;
    return point;
}

// An envelope over x 0..1 and y -80..0 dB shown in the plot (10, 20) - (110, 220).
struct DecibelGraph
{
    // The view member is already initialised when this body runs, although it is declared last.
    // The envelope is lent, not handed over, and is declared before the layer so that it outlives
    // it.
    DecibelGraph()
    {
        envelope.MinY = -80.0;
        envelope.MaxY = 0.0;
        layer.SetEnvelope(&envelope, false);
        layer.OnViewChanged(view);
    }
    YEnvelope envelope;
    YEnvelopeGraph layer;
    // Left, top, right and bottom pixel of the plot, then the zoom as fractions of the envelope's
    // ranges; 0 to 1 shows everything.
    YEnvelopeGraph::View view{10, 20, 110, 220, 0, 1, 0, 1};
};

struct ChangeListener : YEventSubscriber
{
    void OnChange(YEnvelopeEventArgs& args)
    {
        ++Calls;
        Index = args.PointIndex;
    }
    int32_t Calls = 0;
    // Starts at a value that is neither a point index nor the -1 of a whole-envelope notice, so an
    // event that never ran can't pass for one.
    int32_t Index = -2;
};

YString Readout(double x, double y)
{
    return YString::FromUtf8(std::to_string(int(x * 100)).c_str()) + YString::Literal("/") +
           YString::FromUtf8(std::to_string(int(y * 100)).c_str());
}
} // namespace

TEST(YEnvelopeGraph, OwnsADefaultEnvelopeUntilGivenOne)
{
    YEnvelopeGraph layer;
    YEnvelope* own = layer.GetEnvelope();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(layer.HasOption(YEnvelopeGraph::OwnsEnvelope));
    EXPECT_TRUE(layer.HasOption(YEnvelopeGraph::NotifyEachPoint));
    EXPECT_TRUE(layer.HasOption(YEnvelopeGraph::FillArea));
    EXPECT_EQ(own->GetPointCount(), 0);
    EXPECT_EQ(own->MinX, 0.0);
    EXPECT_EQ(own->MaxY, 1.0);
    EXPECT_TRUE(layer.IsEditable());
    EXPECT_TRUE(layer.TakesInput());
    EXPECT_EQ(layer.GetColorIndex(), 1);
    EXPECT_EQ(layer.GetEnvelopeLock(), nullptr);
    // A layer that is still editable takes no input once it is hidden.
    layer.SetFlag(YGraphLayer::Visible, false);
    EXPECT_FALSE(layer.TakesInput());

    // A borrowed envelope survives the layer; one handed over is deleted with it (the
    // sanitizer reports a leak or a bad delete otherwise).
    YEnvelope borrowed;
    borrowed.ResetTwoPoints(0.0, 1.0);
    {
        YEnvelopeGraph user;
        user.SetEnvelope(&borrowed, false);
        EXPECT_EQ(user.GetEnvelope(), &borrowed);
        EXPECT_FALSE(user.HasOption(YEnvelopeGraph::OwnsEnvelope));
        user.SetEnvelope(new YEnvelope(), true);
        user.CreateOwnEnvelope();
        EXPECT_NE(user.GetEnvelope(), &borrowed);
    }
    // The two points are still there after the layer replaced this envelope twice and was
    // destroyed.
    EXPECT_EQ(borrowed.GetPointCount(), 2);
    // Null does not leave the layer without an envelope: it falls back to one of its own and sets
    // the ownership option, even though the argument says false.
    layer.SetEnvelope(nullptr, false);
    EXPECT_NE(layer.GetEnvelope(), nullptr);
    EXPECT_TRUE(layer.HasOption(YEnvelopeGraph::OwnsEnvelope));
}

TEST(YEnvelopeGraph, PointReadoutThroughTheInstalledFunction)
{
    YEnvelopeGraph layer;
    layer.GetEnvelope()->AddPoint(At(0.5, 0.25));
    EXPECT_TRUE(layer.GetPointReadout(0).IsEmpty());
    layer.SetPointText(&Readout);
    EXPECT_EQ(layer.GetPointText(), &Readout);
    EXPECT_EQ(layer.GetPointReadout(0), YString::Literal("50/25"));
    // The only point has index 0, so 1 is just past the end; both bad indices give an empty text
    // although a function is installed.
    EXPECT_TRUE(layer.GetPointReadout(1).IsEmpty());
    EXPECT_TRUE(layer.GetPointReadout(-1).IsEmpty());
}

TEST(YEnvelopeGraph, ViewMappingFollowsTheZoomOnlyWhereTheLayerLetsIt)
{
    struct Case
    {
        bool followX, followY;
        double viewMinX, viewMaxX, viewMinY, viewMaxY;
        double x0, x1, y0, y1; // the values at the plot's left, right, bottom and top
    };
    // The view's fractions are applied to the envelope's range: in the second row the bottom of
    // the view is 0.5, and -80 + 0.5 * 80 = -40 dB. In the last two rows one axis does not follow
    // the view and keeps its full range, 0 to 1 or -80 to 0.
    const Case cases[] = {
        {true, true, 0, 1, 0, 1, 0, 1, -80, 0},
        {true, true, 0.25, 0.75, 0.5, 1, 0.25, 0.75, -40, 0},
        {false, true, 0.25, 0.75, 0.5, 1, 0, 1, -40, 0},
        {true, false, 0.25, 0.75, 0.5, 1, 0.25, 0.75, -80, 0},
    };
    for (const Case& c : cases)
    {
        DecibelGraph g;
        g.layer.SetFlag(YGraphLayer::FollowViewX, c.followX);
        g.layer.SetFlag(YGraphLayer::FollowViewY, c.followY);
        g.view.MinX = c.viewMinX;
        g.view.MaxX = c.viewMaxX;
        g.view.MinY = c.viewMinY;
        g.view.MaxY = c.viewMaxY;
        // The constructor has passed on the full view; this call passes the zoom of the case,
        // after the follow flags are set.
        g.layer.OnViewChanged(g.view);
        EXPECT_NEAR(g.layer.XToPixel(c.x0), 10.0, 1e-9);
        EXPECT_NEAR(g.layer.XToPixel(c.x1), 110.0, 1e-9);
        // Pixel rows grow downwards while values grow upwards, so the lowest value lies at 220 and
        // the highest at 20.
        EXPECT_NEAR(g.layer.YToPixel(c.y0), 220.0, 1e-9);
        EXPECT_NEAR(g.layer.YToPixel(c.y1), 20.0, 1e-9);
        // Column 60 and row 120 are the middle of the plot, where a linear mapping gives the mean
        // of the two edge values.
        EXPECT_NEAR(g.layer.PixelToX(60.0), 0.5 * (c.x0 + c.x1), 1e-9);
        EXPECT_NEAR(g.layer.PixelToY(120.0), 0.5 * (c.y0 + c.y1), 1e-9);
        // The visible range has to agree with the values found at the plot's edges, including on
        // an axis that ignores the zoom.
        const YEnvelopeGraph::Range visible = g.layer.GetVisibleRange(g.view);
        EXPECT_NEAR(visible.X0, c.x0, 1e-9);
        EXPECT_NEAR(visible.X1, c.x1, 1e-9);
        EXPECT_NEAR(visible.Y0, c.y0, 1e-9);
        EXPECT_NEAR(visible.Y1, c.y1, 1e-9);
    }
}

TEST(YEnvelopeGraph, PixelsSnapToTheEditorsGrid)
{
    DecibelGraph g;
    YGraphEditor editor;
    // Grid steps are fractions of the axis, not envelope values. Column 63 is (63 - 10) / 100 =
    // 0.53 and snaps to 0.5; column 13 is 0.03 and snaps to 0.
    editor.SetGridX({0.5});
    editor.SetGridY({0.25});
    EXPECT_NEAR(g.layer.PixelToX(63.0, &editor), 0.5, 1e-12);
    EXPECT_NEAR(g.layer.PixelToX(13.0, &editor), 0.0, 1e-12);
    // Row 160 is (220 - 160) / 200 of the range; the snapped fraction gives -80 + 0.25 * 80 = -60
    // dB.
    EXPECT_NEAR(g.layer.PixelToY(160.0, &editor), -60.0, 1e-12); // 0.3 of the range snaps to 0.25
    // Without an editor there is no grid, and the same column keeps its exact value.
    EXPECT_NEAR(g.layer.PixelToX(63.0), 0.53, 1e-12);
}

TEST(YEnvelopeGraph, PointHitTestRadius)
{
    struct Case
    {
        double dx, dy;
        bool touch;
        double zoom;
        int32_t expect;
    };
    // The reach is measured per axis, not as a circle: (6, -6) hits although it is about 8.5
    // pixels away, while (0, 6.5) misses. A mouse reaches 6 pixels and a touch 12, and the zoom
    // multiplies both: at zoom 2 a touch still hits at 24 and misses at 25.
    const Case cases[] = {
        {6, -6, false, 1, 1}, {7, 0, false, 1, -1}, {0, 6.5, false, 1, -1}, {12, 12, true, 1, 1},
        {13, 0, true, 1, -1}, {12, 0, false, 2, 1},  {-24, 0, true, 2, 1},  {-25, 0, true, 2, -1},
    };
    for (const Case& c : cases)
    {
        DecibelGraph g;
        g.envelope.AddPoint(At(0.0, -80.0)); // pixel (10, 220)
        g.envelope.AddPoint(At(0.5, -40.0)); // pixel (60, 120)
        EXPECT_EQ(g.layer.HitTestPoint(60 + c.dx, 120 + c.dy, c.touch, c.zoom), c.expect)
            << c.dx << " " << c.dy << " " << c.touch << " " << c.zoom;
    }
    // Asks at the very pixel where the other graphs have their first point; with no points the
    // answer is -1.
    DecibelGraph empty;
    EXPECT_EQ(empty.layer.HitTestPoint(10, 220, true), -1);
}

TEST(YEnvelopeGraph, SelectionIsTheMarkedPointsOrAll)
{
    YEnvelopeGraph layer;
    YEnvelope& envelope = *layer.GetEnvelope();
    for (double x : {0.0, 0.3, 0.6, 1.0})
        envelope.AddPoint(At(x, x));
    // The stale 7 shows that CollectSelection replaces what the vector holds instead of appending
    // to it.
    std::vector<int32_t> selection{7};
    layer.CollectSelection(selection);
    EXPECT_EQ(selection, (std::vector<int32_t>{0, 1, 2, 3}));
    // GetPoint returns a reference, so the mark lands in the envelope itself. From the first mark
    // on, the unmarked points drop out of the selection.
    envelope.GetPoint(1).Flags |= YEnvelope::Marked;
    envelope.GetPoint(3).Flags |= YEnvelope::Marked;
    layer.CollectSelection(selection);
    EXPECT_EQ(selection, (std::vector<int32_t>{1, 3}));
}

TEST(YEnvelopeGraph, NotificationsAdvanceTheCounterAndRunTheChangeEvent)
{
    YEnvelopeGraph layer;
    YEnvelope& envelope = *layer.GetEnvelope();
    ChangeListener listener;
    envelope.ChangeEvent.Subscribe(&listener, &ChangeListener::OnChange);
    envelope.SetChangeCounter(-5);
    layer.NotifyPointChanged(2);
    EXPECT_EQ(listener.Calls, 1);
    EXPECT_EQ(listener.Index, 2);
    EXPECT_EQ(envelope.GetChangeCounter(), 0); // below -1 restarts at 0
    // The same layer seen through its owner interface. A notice for the whole envelope names no
    // point, so the listener gets -1, and the counter moves on from 0 to 1.
    YEnvelopeOwner& owner = layer;
    owner.NotifyEnvelopeChanged();
    EXPECT_EQ(listener.Calls, 2);
    EXPECT_EQ(listener.Index, -1);
    EXPECT_EQ(envelope.GetChangeCounter(), 1);
    EXPECT_EQ(owner.GetEnvelope(), &envelope);
}

// An editor whose first layer is the graph takes the envelope's ranges as its axes, as
// it asks every layer (through the layer interface); a later layer does not change them.
TEST(YEnvelopeGraph, TheFirstLayerGivesTheEditorTheEnvelopesRanges)
{
    DecibelGraph g;
    // Changed after the layer was given the envelope, so the layer has to read the ranges when
    // asked rather than keep those it saw in SetEnvelope.
    g.envelope.MinX = 1.3;
    g.envelope.MaxX = 4.3;
    YGraphLayer& layer = g.layer;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    layer.GetValueRange(x0, x1, y0, y1);
    EXPECT_EQ(std::vector<double>({x0, x1, y0, y1}), std::vector<double>({1.3, 4.3, -80.0, 0.0}));

    YGraphEditor editor;
    editor.AddGraph(&g.layer, true);
    EXPECT_EQ(std::vector<double>({editor.RangeX.Min, editor.RangeX.Max, editor.RangeY.Min, editor.RangeY.Max}),
              std::vector<double>({1.3, 4.3, -80.0, 0.0}));
    // Its x range ends at 10, yet the editor's axis stays at the 4.3 it took from the first layer.
    DecibelGraph second;
    second.envelope.MaxX = 10.0;
    editor.AddGraph(&second.layer, true);
    EXPECT_EQ(editor.RangeX.Max, 4.3);
}
