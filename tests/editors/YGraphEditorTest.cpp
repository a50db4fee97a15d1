#include "controls/YZoomer.h"
#include "data/YDataNode.h"
#include "dsp/YGraphLayer.h"
#include "dsp/YGraphScale.h"
#include "editors/YGraphEditor.h"
#include "graphics/RecordingDrawer.h"
#include "graphics/YOffsetDrawer.h"
#include "gui/YControlEvent.h"
#include "gui/YHelpExporter.h"
#include "window/YModifierKeys.h"
#include "window/YWindowConfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr YColor Style{0xFF202020u}; // dark: its contrast colour is white
constexpr YColor Major{0xC8FFFFFFu}; // minor lines: alpha 0x64

// Records lines with their colour, so that major and minor grid lines can be told apart.
struct LineDrawer : RecordingDrawer
{
    LineDrawer() : RecordingDrawer(700, 300)
    {
        colours[1] = Style;
        metrics[2] = 200; // 38: major grid
        metrics[3] = 100; // 39: minor grid
        metrics[0] = 255; // 40: labels
    }
    void Line(YPoint a, YPoint b, YLinePaint paint) override
    {
        Add("Line " + P(a) + " " + P(b) + " " + C(paint.colour));
    }
    int32_t Count(const std::string& prefix, const std::string& suffix = "") const
    {
        return int32_t(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
            return call.rfind(prefix, 0) == 0 && call.size() >= suffix.size() &&
                   call.compare(call.size() - suffix.size(), suffix.size(), suffix) == 0;
        }));
    }
};

// A layer that writes down what the editor asks of it.
struct LogLayer : YGraphLayer
{
    LogLayer(std::string id, std::vector<std::string>& log_) : name(std::move(id)), log(log_) {}
    void Paint(const YGraphView&, YDrawer&) override { log.push_back("paint " + name); }
    int32_t ProcessEvent(YGraphLayerOwner&, YControlEvent& event) override
    {
        log.push_back("event " + name + " " + std::to_string(event.Type));
        return handles;
    }
    int32_t GetCursorShape(YGraphLayerOwner&, int32_t, int32_t) override { return cursor; }
    void OnViewChanged(YGraphLayerOwner&) override { ++viewChanges; }
    bool StoreState(YDataNode& node) override
    {
        node.SetAttribute(YHashedString("n"), YVariant(YString(name.c_str())));
        return true;
    }
    void LoadState(YDataNode&) override { log.push_back("load " + name); }
    void ResetState(YGraphLayerOwner&) override { log.push_back("reset " + name); }
    void ExportSubWindows(YGraphLayerOwner&, YHelpExporter&) override { log.push_back("export " + name); }
    std::string name;
    std::vector<std::string>& log;
    int32_t handles = 0;
    int32_t cursor = -1;
    int32_t viewChanges = 0;
};

// An editor of 147 x 123 with frame and labels: its plot is (41, 5) .. (141, 105).
struct GraphEditorTest : ::testing::Test
{
    GraphEditorTest()
    {
        editor.SetSize(147, 123);
        editor.UpdatePlotLayout();
    }
    int32_t Send(int32_t type, double fx, double fy, uint8_t keys = 0, int32_t wheel = 0)
    {
        YControlEvent event;
        event.Type = type;
        event.X = int32_t(std::lround(editor.PixelX(fx)));
        event.Y = int32_t(std::lround(editor.PixelY(fy)));
        event.Modifiers = keys;
        event.WheelDelta = wheel;
        return editor.ProcessEvent(event);
    }
    YGraphEditor editor;
    std::vector<std::string> log;
};
} // namespace

TEST_F(GraphEditorTest, LaysOutThePlotInsideTheMargins)
{
    EXPECT_EQ(editor.GetPlotRect(), (YRect{41, 5, 141, 105}));
    EXPECT_EQ(editor.GetFrameRect(), (YRect{39, 3, 143, 107}));
    int32_t width = 0, height = 0;
    editor.GetContentExtent(width, height);
    EXPECT_EQ(width, 60 + 41 + 5);
    EXPECT_EQ(height, 30 + 5 + 17);
    editor.HideDecorations();
    EXPECT_EQ(editor.GetPlotRect(), (YRect{0, 0, 146, 122}));
}

TEST_F(GraphEditorTest, TheViewFollowsTheZoomersAndABoundRange)
{
    YGraphRange owned{0.25, 0.75, 0.2, 0.6, false, false};
    editor.BindRange(&owned);
    editor.UpdatePlotLayout();
    EXPECT_DOUBLE_EQ(editor.GetZoomerX()->Position().Get(), 0.25);
    EXPECT_DOUBLE_EQ(editor.GetZoomerX()->Size().Get(), 0.5);
    EXPECT_DOUBLE_EQ(editor.GetZoomerY()->Position().Get(), 0.4);
    EXPECT_DOUBLE_EQ(editor.GetZoomerY()->Size().Get(), 0.4);
    editor.GetZoomerX()->Position().Set(0.5);
    editor.GetZoomerX()->Synchronise(true);
    EXPECT_DOUBLE_EQ(owned.MinX, 0.5);
    EXPECT_DOUBLE_EQ(owned.MaxX, 1.0);
}

// Alt drag from (0.2, 0.3) to (0.6, 0.1): the corners are ordered, then the view zooms.
TEST_F(GraphEditorTest, AltDragZoomsToTheRectangle)
{
    LogLayer layer("A", log);
    layer.handles = 1;
    editor.AddGraph(&layer);
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 0.2, 0.3, YModifierKeys::Alt), 1);
    EXPECT_TRUE(editor.HasOption(YGraphEditor::ZoomDragActive));
    const void* cursor = nullptr;
    EXPECT_EQ(editor.GetCursorShape(60, 50, cursor), YCursorKind::Cross);
    EXPECT_EQ(Send(YControlEventType::MouseMove, 0.6, 0.1, YModifierKeys::Alt), 1);
    EXPECT_EQ(Send(YControlEventType::LeftButtonUp, 0.6, 0.1), 1);
    EXPECT_TRUE(log.empty()); // the layer never saw the drag
    const YGraphRange& view = editor.GetView();
    EXPECT_NEAR(view.MinX, 0.2, 1e-9);
    EXPECT_NEAR(view.MaxX, 0.6, 1e-9);
    EXPECT_NEAR(view.MinY, 0.1, 1e-9);
    EXPECT_NEAR(view.MaxY, 0.3, 1e-9);
    EXPECT_GE(layer.viewChanges, 2);
    // A click without moving is consumed and leaves the view.
    const YGraphRange before = view;
    Send(YControlEventType::LeftButtonDown, 0.3, 0.2, YModifierKeys::Alt);
    EXPECT_EQ(Send(YControlEventType::LeftButtonUp, 0.3, 0.2), 1);
    EXPECT_EQ(editor.GetView(), before);
    // Without Alt the layer gets the press.
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 0.3, 0.2), 1);
    EXPECT_EQ(log, std::vector<std::string>{"event A 0"});
}

TEST_F(GraphEditorTest, WheelZoomsOneStepAndScrollsByNotches)
{
    EXPECT_EQ(Send(YControlEventType::MouseWheel, 0.5, 0.5, 0, 240), 1);
    EXPECT_NEAR(editor.GetView().MaxX - editor.GetView().MinX, 0.8, 1e-9);
    EXPECT_NEAR(editor.GetView().MinX, 0.1, 1e-9);
    EXPECT_NEAR(editor.GetView().MaxY - editor.GetView().MinY, 0.8, 1e-9);
    const double start = editor.GetView().MinX;
    EXPECT_EQ(Send(YControlEventType::MouseWheel, 0.5, 0.5, YModifierKeys::Shift, -240), 1);
    EXPECT_NEAR(editor.GetView().MinX, start + 2 * 0.8 / 16, 1e-6);
    EXPECT_NEAR(editor.GetView().MaxX - editor.GetView().MinX, 0.8, 1e-9);
    EXPECT_EQ(Send(YControlEventType::MouseWheel, 0.5, 0.5, YModifierKeys::Shift, 60), 1); // a part notch: one step back
    EXPECT_NEAR(editor.GetView().MinX, start + 0.8 / 16, 1e-6);
}

TEST_F(GraphEditorTest, WheelOverTheLeftLabelsZoomsVerticallyEvenWhenLocked)
{
    YGraphRange owned{0, 1, 0, 1, true, true};
    editor.BindRange(&owned);
    YControlEvent event;
    event.Type = YControlEventType::MouseWheel;
    event.WheelDelta = 120;
    event.X = 10;
    event.Y = 55;
    editor.ProcessEvent(event);
    EXPECT_NEAR(owned.MaxY - owned.MinY, 0.8, 1e-9);
    EXPECT_EQ(owned.MaxX - owned.MinX, 1.0);
    Send(YControlEventType::MouseWheel, 0.5, 0.5, 0, 120); // inside the plot the locks hold
    EXPECT_NEAR(owned.MaxY - owned.MinY, 0.8, 1e-9);
    EXPECT_EQ(owned.MaxX - owned.MinX, 1.0);
}

TEST_F(GraphEditorTest, CursorShapes)
{
    LogLayer layer("A", log);
    editor.AddGraph(&layer);
    const void* cursor = nullptr;
    EXPECT_EQ(editor.GetCursorShape(10, 50, cursor), YCursorKind::VerticalResize);
    EXPECT_EQ(editor.GetCursorShape(60, 115, cursor), YCursorKind::HorizontalResize);
    YModifierKeys::Set(YModifierKeys::Alt | YModifierKeys::Ctrl);
    EXPECT_EQ(editor.GetCursorShape(60, 50, cursor), YCursorKind::Move);
    YModifierKeys::Set(YModifierKeys::Alt);
    EXPECT_EQ(editor.GetCursorShape(60, 50, cursor), YCursorKind::Cross);
    YModifierKeys::Set(0);
    layer.cursor = YCursorKind::Hand;
    EXPECT_EQ(editor.GetCursorShape(10, 50, cursor), YCursorKind::Hand);
    layer.SetFlag(YGraphLayer::Visible, false); // hidden layers have no say
    EXPECT_EQ(editor.GetCursorShape(10, 50, cursor), YCursorKind::VerticalResize);
}

// An editor that lies inside its window paints through an offset drawer: its label texts
// move with the lines, by the drawer's origin.
TEST_F(GraphEditorTest, LabelTextsFollowTheDrawersOrigin)
{
    editor.SetSize(700, 260);
    editor.SetPlotRect(YRect{41, 5, 640, 220});
    LineDrawer window;
    YFont font;
    window.font = &font;
    YOffsetDrawer inside(&window, 200, 90, 700, 260);
    editor.PaintContents(inside);
    EXPECT_EQ(window.Count("AlignedTextOut 241,311,840,349 0.00% 24 "), 1);
    EXPECT_EQ(window.Count("AlignedTextOut 41,221,640,259 0.00% 24 "), 0);
}

// With the zoomers shown, the bottom labels lie between the plot and the X zoomer and
// the right axis's labels between the plot and the Y zoomer: no zoomer covers them, with
// a scale or without.
TEST_F(GraphEditorTest, AxisLabelsStayClearOfTheZoomers)
{
    editor.SetOption(YGraphEditor::LabelsY2, true);
    editor.GetZoomerX()->SetPosition(0, 107);
    editor.GetZoomerX()->SetSize(131, 16);
    editor.GetZoomerY()->SetPosition(131, 0);
    editor.GetZoomerY()->SetSize(16, 107);
    editor.UpdatePlotLayout();
    const YRect plot = editor.GetPlotRect();
    ASSERT_EQ(plot.bottom, 106 - 17);
    YGraphScale scale;
    scale.SetIntegerRange(0, 2, 1);
    for (YLabelScale* labels : {static_cast<YLabelScale*>(nullptr), static_cast<YLabelScale*>(&scale)})
    {
        editor.ScaleX = editor.ScaleY2 = labels;
        LineDrawer drawer;
        YFont font;
        drawer.font = &font;
        editor.PaintContents(drawer);
        int32_t below = 0, right = 0;
        for (const std::string& call : drawer.calls)
        {
            YRect box{};
            if (std::sscanf(call.c_str(), "AlignedTextOut %d,%d,%d,%d", &box.left, &box.top, &box.right,
                            &box.bottom) != 4)
                continue;
            if (box.top > plot.bottom)
            {
                ++below;
                EXPECT_LE(box.bottom, 106) << call;
            }
            else if (box.left > plot.right)
            {
                ++right;
                EXPECT_LE(box.right, 130) << call;
            }
        }
        EXPECT_GE(below, 2) << (labels ? "scale" : "fallback");
        EXPECT_GE(right, 2) << (labels ? "scale" : "fallback");
    }
}

// The plot is 600 pixels wide: nine centred labels between the two end labels, and the
// grid without a scale has 10 x 4 x 2 parts, every fourth line major.
TEST_F(GraphEditorTest, FallbackLabelsAndGridWithoutAScale)
{
    editor.SetSize(700, 260);
    editor.SetPlotRect(YRect{41, 5, 640, 220});
    LineDrawer drawer;
    YFont font;
    drawer.font = &font;
    editor.PaintContents(drawer);
    std::vector<std::string> centred;
    for (const std::string& call : drawer.calls)
        if (call.rfind("AlignedTextOut", 0) == 0 && call.find(" 25 ") != std::string::npos)
            centred.push_back(call);
    ASSERT_EQ(centred.size(), 9u);
    EXPECT_EQ(centred[0], "AlignedTextOut 41,221,161,259 10.0% 25 FF202020 1");
    EXPECT_EQ(drawer.Count("AlignedTextOut 41,221,640,259 0.00% 24 "), 1);
    EXPECT_EQ(drawer.Count("AlignedTextOut 41,221,640,259 100.0% 26 "), 1);
    int32_t major = 0, minor = 0;
    for (const std::string& call : drawer.calls)
        if (call.rfind("Line ", 0) == 0 && call.find(",5 ") != std::string::npos &&
            call.find(",220 ") != std::string::npos && call.find("Line 41,") == std::string::npos)
            (call.find(RecordingDrawer::C(Major)) != std::string::npos ? major : minor)++;
    EXPECT_EQ(major, 19);
    EXPECT_EQ(minor, 60);
    EXPECT_EQ(editor.SnapToGridX(0.37), 0.37); // lines without a scale are not recorded
}

// Labels at 0, 0.5 and 1 with the frame: only the middle major line, and three minor lines
// in each half, which the snapping then uses.
TEST_F(GraphEditorTest, ScaleGridIsRecordedForSnapping)
{
    YGraphScale scale;
    scale.SetIntegerRange(0, 2, 1);
    editor.ScaleX = &scale;
    editor.SetOption(YGraphEditor::LabelsX | YGraphEditor::GridY, false);
    editor.SetPlotRect(YRect{41, 5, 141, 105});
    editor.GridColor = YColor(0xFF00FF00u);
    LineDrawer drawer;
    editor.PaintContents(drawer);
    EXPECT_EQ(drawer.Count("Line 91,5 91,105 FF00FF00"), 1);
    EXPECT_EQ(drawer.Count("Line ", " 8000FF00"), 6);
    EXPECT_EQ(drawer.Count("Line 53,5 53,105 8000FF00"), 1);
    EXPECT_EQ(editor.SnapToGridX(0.3), 0.25);
    EXPECT_EQ(editor.SnapToGridX(0.95), 1.0);
}

TEST_F(GraphEditorTest, LayersPaintFromTheLastAddedAndPaintLastAfterwards)
{
    LogLayer a("A", log), b("B", log), hidden("H", log);
    hidden.SetFlag(YGraphLayer::Visible, false);
    editor.AddGraph(&a);
    editor.AddGraph(&b);
    editor.AddGraph(&hidden);
    RecordingDrawer drawer;
    editor.PaintContents(drawer);
    EXPECT_EQ(log, (std::vector<std::string>{"paint B", "paint A"}));
    log.clear();
    b.SetFlag(YGraphLayer::PaintLast, true);
    editor.PaintContents(drawer);
    EXPECT_EQ(log, (std::vector<std::string>{"paint A", "paint B"}));
    log.clear();
    editor.SetPlotRect(YRect{0, 0, -1, -1}); // no plot: nothing at all
    editor.PaintContents(drawer);
    EXPECT_TRUE(log.empty());
}

TEST_F(GraphEditorTest, LayersAndEditorLetGoOfEachOther)
{
    auto first = std::make_unique<LogLayer>("A", log);
    LogLayer second("B", log), third("C", log);
    editor.AddGraph(first.get());
    editor.AddGraph(&second);
    editor.AddGraph(&third);
    EXPECT_EQ(second.GetOwner(), &editor);
    EXPECT_FALSE(second.IsPresetable());
    YDataNode preset;
    EXPECT_FALSE(second.LoadPreset(preset, nullptr));
    first.reset();
    ASSERT_EQ(editor.GetLayerCount(), 2);
    EXPECT_EQ(editor.GetLayer(0), &second);
    EXPECT_EQ(editor.GetLayer(1), &third);
    {
        LogLayer temporary("T", log);
        auto other = std::make_unique<YGraphEditor>();
        other->AddGraph(&temporary);
        other.reset();
        EXPECT_EQ(temporary.GetOwner(), nullptr);
        EXPECT_EQ(temporary.GetOverlay(), nullptr);
    }
    EXPECT_EQ(editor.GetLayerCount(), 2);
}

TEST_F(GraphEditorTest, StateGoesToOneSubitemPerLayer)
{
    LogLayer a("A", log), b("B", log), c("C", log);
    editor.AddGraph(&a, true);
    editor.AddGraph(&b);
    editor.AddGraph(&c);
    YDataNode node;
    EXPECT_TRUE(editor.StoreState(node));
    for (const char* item : {"graph0", "graph1", "graph2"})
        EXPECT_NE(node.FindSubItem(YString(item)), nullptr) << item;
    YDataNode partial;
    partial.AddSubItem(YString("graph1"));
    editor.LoadState(partial);
    EXPECT_EQ(log, std::vector<std::string>{"load B"});
}

TEST(YGraphEditorPainting, ContrastColoursAndInfoBoxPlacement)
{
    const struct
    {
        uint32_t colour, contrast;
    } cases[] = {{0xFF000000u, 0xFFFFFFFFu}, {0x80204000u, 0x807FFF00u}, {0xFF808080u, 0xFF000000u},
                 {0x10FFFFFFu, 0x10000000u}};
    for (const auto& c : cases)
        EXPECT_EQ(YGraphEditor::ContrastColor(YColor(c.colour)).value, c.contrast) << std::hex << c.colour;
    YGraphEditor editor;
    editor.SetPlotRect(YRect{0, 0, 199, 99});
    EXPECT_EQ(editor.PlaceInfoBox(YPoint{190, 95}, 40, 20, true, true), (YRect{129, 54, 168, 73}));
    EXPECT_EQ(editor.PlaceInfoBox(YPoint{10, 10}, 40, 20, true, true), (YRect{30, 30, 69, 49}));
    EXPECT_EQ(editor.PlaceInfoBox(YPoint{10, 10}, 400, 200, false, false), (YRect{0, 0, 399, 199}));
}

// A layer that asks for an overlay gets one while GPU drawing is off: the overlay paints
// it in editor coordinates, the editor's own paint skips it, and it goes with the layer.
TEST_F(GraphEditorTest, OverlayLayersPaintThroughTheirOverlay)
{
    YWindowConfiguration::Set(YWindowConfiguration::Enable, 0);
    const int32_t children = editor.GetChildCount();
    auto layer = std::make_unique<LogLayer>("O", log);
    layer->SetFlag(YGraphLayer::WantsOverlay, true);
    editor.AddGraph(layer.get());
    YWindowConfiguration::ResetToInitialValues();
    YControl* overlay = layer->GetOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(editor.GetChildCount(), children + 1);
    editor.UpdatePlotLayout();
    EXPECT_EQ(overlay->GetX(), 39);
    EXPECT_EQ(overlay->GetWidth(), 147 - 39);
    EXPECT_EQ(overlay->GetHeight(), 108);
    RecordingDrawer drawer;
    editor.PaintContents(drawer);
    EXPECT_TRUE(log.empty());
    overlay->PaintContents(drawer);
    EXPECT_EQ(log, std::vector<std::string>{"paint O"});
    layer.reset();
    EXPECT_EQ(editor.GetChildCount(), children);
}

TEST_F(GraphEditorTest, ArrowKeysScrollAndTheirReleasesAreConsumed)
{
    Send(YControlEventType::MouseWheel, 0.5, 0.5, 0, 120); // view 0.1 .. 0.9
    YControlEvent key;
    key.Type = YControlEventType::KeyDown;
    key.Key = 39; // right
    EXPECT_EQ(editor.ProcessEvent(key), 1);
    EXPECT_NEAR(editor.GetView().MinX, 0.1 + 0.8 / 16, 1e-6);
    key.Key = 38; // up: the vertical bar runs top-down, so the view moves up
    const double top = editor.GetView().MaxY;
    EXPECT_EQ(editor.ProcessEvent(key), 1);
    EXPECT_NEAR(editor.GetView().MaxY, top + 0.8 / 16, 1e-6);
    key.Type = YControlEventType::KeyUp;
    EXPECT_EQ(editor.ProcessEvent(key), 1);
}

// A label spacing of 0 from an owner counts as 1 pixel instead of dividing by nothing.
TEST_F(GraphEditorTest, LabelSpacingZeroCountsAsOne)
{
    editor.LabelSpacingX = 0;
    editor.LabelSpacingY = 0;
    editor.SetPlotRect(YRect{41, 5, 50, 14});
    LineDrawer drawer;
    YFont font;
    drawer.font = &font;
    editor.PaintContents(drawer);
    EXPECT_EQ(drawer.Count("AlignedTextOut", ""), 2 * (2 + 9));
}

namespace
{
// A layer that moves the editor's mouse anchor and may set an info text while painting.
struct AnchorLayer : YGraphLayer
{
    void Paint(const YGraphView&, YDrawer&) override
    {
        auto* editor = static_cast<YGraphEditor*>(GetOwner());
        editor->MousePos = anchor;
        if (!hint.empty())
            editor->SetInfoText(YString(hint.c_str()), YColor(0xFF00FF00u));
    }
    YPoint anchor{0, 0};
    std::string hint;
};
} // namespace

// The crosshair and the value box follow the anchor a layer writes, also exactly on the
// plot's edge; an info text of a layer takes the value box's place.
TEST_F(GraphEditorTest, CrosshairAndInfoBoxFollowTheLayersAnchor)
{
    AnchorLayer layer;
    layer.anchor = YPoint{141, 105};
    editor.AddGraph(&layer);
    editor.SetOption(YGraphEditor::ValueInfo | YGraphEditor::CrosshairX | YGraphEditor::CrosshairY, true);
    LineDrawer drawer;
    YFont font;
    drawer.font = &font;
    editor.PaintContents(drawer);
    const std::string crosshair = RecordingDrawer::C(YColor(0x50202020u));
    EXPECT_EQ(drawer.Count("Line 41,105 141,105 " + crosshair), 1);
    EXPECT_EQ(drawer.Count("Line 141,5 141,105 " + crosshair), 1);
    EXPECT_EQ(drawer.Count("AlignedTextOut", " 100.0%\n0.00% 0 FFFFFFFF 1"), 1);

    drawer.Take();
    layer.hint = "hint";
    editor.PaintContents(drawer);
    EXPECT_EQ(drawer.Count("AlignedTextOut", " hint 0 FF00FF00 1"), 1);
    EXPECT_EQ(drawer.Count("AlignedTextOut", "0.00% 0 FFFFFFFF 1"), 0);

    drawer.Take();
    layer.hint.clear();
    layer.anchor = YPoint{142, 105}; // just outside: neither crosshair nor value box
    editor.PaintContents(drawer);
    EXPECT_EQ(drawer.Count("Line 41,105 141,105 " + crosshair), 0);
    EXPECT_EQ(drawer.Count("Rectangle"), 0);
}

TEST(YGraphEditorPainting, SelectionRectangleIsOrderedAndTranslucent)
{
    RecordingDrawer drawer;
    drawer.colours[0] = YColor(0xC0FFA000u); // standard colour 4
    YRect rect{30, 40, 10, 20};
    YGraphEditor::PaintSelectionRect(drawer, rect, 4);
    EXPECT_EQ(rect, (YRect{10, 20, 30, 40}));
    EXPECT_EQ(drawer.Take(), (std::vector<std::string>{"FillRectangle 10,20,30,40 25FFA000 1",
                                                      "Rectangle 10,20,30,40 FF040000 1"}));
}

namespace
{
struct NoPages : YHelpExporter
{
    void ExportPage(YControl&, const YString&, int32_t, bool) override {}
};

// Writes down the editor's own events into the same log as the layers.
struct EditorEvents : YEventSubscriber
{
    explicit EditorEvents(std::vector<std::string>& log_) : log(log_) {}
    void Reset(YControlEventArgs&) { log.push_back("OnReset"); }
    void Export(YHelpExportArgs&) { log.push_back("OnExportSubWindows"); }
    std::vector<std::string>& log;
};
} // namespace

TEST_F(GraphEditorTest, ResetAndHelpExportReachTheLayers)
{
    LogLayer a("A", log), b("B", log);
    editor.AddGraph(&a);
    editor.AddGraph(&b);
    EditorEvents events(log);
    editor.OnReset.Subscribe(&events, &EditorEvents::Reset);
    editor.OnExportSubWindows.Subscribe(&events, &EditorEvents::Export);
    editor.ResetState();
    EXPECT_EQ(log, (std::vector<std::string>{"OnReset", "reset A", "reset B"}));
    log.clear();
    NoPages exporter;
    editor.ExportHelp(exporter);
    EXPECT_EQ(log, (std::vector<std::string>{"export A", "export B", "OnExportSubWindows"}));
    log.clear();
    const int32_t mode = YHelpExporter::ExportMode;
    YHelpExporter::ExportMode = 2; // windows alone: the layers are not asked
    editor.ExportHelp(exporter);
    YHelpExporter::ExportMode = mode;
    EXPECT_EQ(log, std::vector<std::string>{"OnExportSubWindows"});
}

// Alt+Ctrl drag scrolls so that the fraction under the mouse stays there, until the
// zoomer reaches the end of the range; then the point under the mouse slides.
TEST_F(GraphEditorTest, ScrollDragKeepsThePointUnderTheMouse)
{
    Send(YControlEventType::MouseWheel, 0.5, 0.5, 0, 120); // view 0.1 .. 0.9
    YControlEvent event;
    event.Type = YControlEventType::LeftButtonDown;
    event.X = 91; // fraction 0.5
    event.Y = 55;
    event.Modifiers = YModifierKeys::Alt | YModifierKeys::Ctrl;
    EXPECT_EQ(editor.ProcessEvent(event), 1);
    const void* cursor = nullptr;
    EXPECT_EQ(editor.GetCursorShape(91, 55, cursor), YCursorKind::Move);
    event.Type = YControlEventType::MouseMove;
    event.X = 81;
    EXPECT_EQ(editor.ProcessEvent(event), 1);
    EXPECT_NEAR(editor.GetView().MinX, 0.18, 1e-9);
    EXPECT_NEAR(editor.FractionX(81), 0.5, 1e-9);
    EXPECT_NEAR(editor.GetView().MinY, 0.1, 1e-9);
    event.X = 41;
    editor.ProcessEvent(event);
    EXPECT_NEAR(editor.GetView().MinX, 0.2, 1e-9); // the end of the range
    EXPECT_NEAR(editor.GetView().MaxX, 1.0, 1e-9);
    event.Type = YControlEventType::LeftButtonUp;
    editor.ProcessEvent(event);
    EXPECT_FALSE(editor.HasOption(YGraphEditor::ScrollDragActive));
}

TEST_F(GraphEditorTest, OnlyTheFirstLayerGivesItsRange)
{
    LogLayer a("A", log), b("B", log);
    a.SetValueRange(0.0, 100.0, -24.0, 24.0);
    b.SetValueRange(5.0, 6.0, 7.0, 8.0);
    editor.AddGraph(&a, true);
    editor.AddGraph(&b, true);
    EXPECT_EQ(editor.RangeX.Min, 0.0);
    EXPECT_EQ(editor.RangeX.Max, 100.0);
    EXPECT_EQ(editor.RangeY.Min, -24.0);
    EXPECT_EQ(editor.RangeY.Max, 24.0);
    EXPECT_EQ(editor.InvokeValueTextCallback(0.5).ToUtf8(), "50.0%");
    editor.SetValueTextCallback(&YGraphEditor::ValueOnly<&DecibelValueText>);
    EXPECT_EQ(editor.InvokeValueTextCallback(-6.0).ToUtf8(), "-6.00 dB");
    EXPECT_EQ(YGraphEditor::DefaultCoordinatesText(editor, 0.25, 3.0).ToUtf8(), "25.0%\n+3.00 dB");
}
