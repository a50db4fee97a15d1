#include "data/YDataNode.h"
#include "dsp/YGraphLayerOwner.h"
#include "dsp/YLevelDisplayLayer.h"
#include "dsp/YLevelSource.h"
#include "dsp/YMeters.h"
#include "graphics/YBitmap.h"
#include "raster/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace
{
const YRect kPlot{10, 10, 109, 69};

YStoreContext Saving(YDataNode& node)
{
    return YStoreContext{YStoreContext::Saving, &node};
}
YStoreContext Loading(YDataNode& node)
{
    return YStoreContext{0, &node};
}

// A source whose history is a fixed ring with its oldest value at start.
class RingSource : public YLevelSource
{
public:
    RingSource(std::vector<float> values, int32_t start) : YLevelSource(nullptr), ring(std::move(values)), start(start)
    {
    }
    int32_t CopyHistory(YAlignedBuffer& out) const override
    {
        out.Resize(int32_t(ring.size()));
        std::copy(ring.begin(), ring.end(), out.GetData());
        return start;
    }
    std::vector<float> ring;
    int32_t start;
};

// The software drawer with the standard colours a graph layer asks for.
class PictureDrawer : public YDrawerToYBitmap
{
public:
    explicit PictureDrawer(YBitmap* target) : YDrawerToYBitmap(target, nullptr, nullptr) {}
    YColor GetStdColor(int32_t) override { return YColor(0xFF40C0FFu); }
    int32_t ScaleX(int32_t value) override { return value; }
};

YBitmap Paint(YLevelGraphLayer& layer)
{
    YBitmap picture(120, 80);
    PictureDrawer drawer(&picture);
    drawer.FillRectangle(YRect{0, 0, 119, 79}, YColor(0xFF000000u), YBlendMode::Copy);
    layer.UpdateMapping(YGraphView{kPlot});
    layer.Paint(YGraphView{kPlot}, drawer);
    return picture;
}

int32_t CountDifferentPixels(const YBitmap& a, const YBitmap& b)
{
    int32_t different = 0;
    for (int32_t y = 0; y < 80; ++y)
        for (int32_t x = 0; x < 120; ++x)
            different += a.GetPixel(x, y) != b.GetPixel(x, y);
    return different;
}

class EditorStandIn : public YGraphLayerOwner
{
public:
    void AddGraph(YGraphLayer* layer) override { layers.push_back(layer); }
    std::vector<YGraphLayer*> layers;
};
} // namespace

// Saving writes only what differs from the defaults (Alpha within 1e-10 counts as
// equal); the colour goes as eight hex digits, red to alpha.
TEST(YLevelDisplayLayer, SavesWhatDiffersFromTheDefaults)
{
    struct Case
    {
        bool Visible;
        double Alpha;
        uint32_t Color;
        bool HasColor;
        const char* Expected; // the attributes written, in order
    };
    const Case cases[] = {
        {true, 0.5, 0u, true, ""},
        {true, 0.50000000001, 0u, true, ""},
        {false, 0.5, 0u, true, "Visible=0;"},
        {true, 0.75, 0u, true, "Alpha=0.75;"},
        {true, 0.5, 0x80FF0000u, true, "Color=FF000080;"},
        {true, 0.5, 0x80FF0000u, false, ""},
    };
    for (const Case& c : cases)
    {
        YLevelDisplayLayer layer(YString::Literal("Level"));
        layer.Visible = c.Visible;
        layer.Alpha = float(c.Alpha);
        layer.Color = YColor(c.Color);
        layer.HasColor = c.HasColor;
        YDataNode node;
        YStoreContext save = Saving(node);
        layer.Store(save);
        std::string written;
        int32_t found = 0;
        for (const char* key : {"Visible", "Alpha", "Color"})
            if (node.HasAttribute(YHashedString(key)))
            {
                written += std::string(key) + "=" + node.GetAttribute().ToText().ToUtf8() + ";";
                ++found;
            }
        EXPECT_EQ(node.GetAttributeCount(), found);
        EXPECT_EQ(written, c.Expected) << &c - cases;
        EXPECT_EQ(node.GetSubItemCount(), 0);
    }
}

// Loading: eight hex digits are RRGGBBAA, six RRGGBB with alpha 255; absent values and
// values out of range give the defaults; nothing crashes on any text.
TEST(YLevelDisplayLayer, LoadsStoredValuesOrDefaults)
{
    struct Case
    {
        const char* Key;
        const char* Text;
        uint32_t Color;
        float Alpha;
        bool Visible;
    };
    const Case cases[] = {
        {"Color", "FF000080", 0x80FF0000u, 0.5f, true},
        {"Color", "00FF00", 0xFF00FF00u, 0.5f, true},
        {"Color", "zz", 0xFF000000u, 0.5f, true},
        {"Alpha", "0.25", 0u, 0.25f, true},
        {"Alpha", "nan", 0u, 0.5f, true},
        {"Alpha", "1e400", 0u, 0.5f, true},
        {"Alpha", "-0.5", 0u, 0.5f, true},
        {"Alpha", "7", 0u, 0.5f, true},
        {"Visible", "0", 0u, 0.5f, false},
        {"Visible", "no", 0u, 0.5f, false},
        {"Other", "1", 0u, 0.5f, true},
    };
    for (const Case& c : cases)
    {
        YLevelDisplayLayer layer(YString::Literal("Level"));
        layer.Color = YColor(0x12345678u);
        layer.Alpha = 0.9f;
        layer.Visible = !c.Visible;
        YDataNode node;
        node.SetAttribute(YHashedString(c.Key), YVariant(YString(c.Text)));
        YStoreContext load = Loading(node);
        layer.Store(load);
        EXPECT_EQ(layer.Color.value, c.Color) << c.Key << " " << c.Text;
        EXPECT_EQ(layer.Alpha, c.Alpha) << c.Key << " " << c.Text;
        EXPECT_EQ(layer.Visible, c.Visible) << c.Key << " " << c.Text;
    }

    // Without HasColor a stored colour is not read.
    YLevelDisplayLayer layer(YString::Literal("Level"));
    layer.HasColor = false;
    layer.Color = YColor(0x12345678u);
    YDataNode node;
    node.SetAttribute(YHashedString("Color"), YVariant(YString("FF000080")));
    YStoreContext load = Loading(node);
    layer.Store(load);
    EXPECT_EQ(layer.Color.value, 0x12345678u);
}

// The display layer's picture is that of a bare graph layer given the same settings and
// the source's history oldest first; a hidden layer paints nothing.
TEST(YLevelDisplayLayer, PaintsTheHistoryWithItsSettings)
{
    std::vector<float> ring(60);
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = float(0.5 + 0.4 * std::sin(double(i) / 6.0));
    const int32_t start = 23;
    RingSource source(ring, start);
    YLevelDisplayLayer layer(YString::Literal("Level"), &source);
    YDataNode stored;
    stored.SetAttribute(YHashedString("Color"), YVariant(YString("FF000080")));
    stored.SetAttribute(YHashedString("Alpha"), YVariant(0.75));
    YStoreContext load = Loading(stored);
    layer.Store(load);
    layer.FillAlpha = 0.25f;
    layer.LineWidth = 2;
    layer.MarkerSize = 1;
    EditorStandIn editor;
    layer.AttachView(editor);
    ASSERT_EQ(editor.layers.size(), 1u);
    EXPECT_EQ(editor.layers[0], &layer.GetGraphLayer());
    layer.ApplySettings();
    layer.UpdateView();

    std::vector<float> oldestFirst(ring.begin() + start, ring.end());
    oldestFirst.insert(oldestFirst.end(), ring.begin(), ring.begin() + start);
    YLevelGraphLayer reference;
    reference.SetSource(YValueRing{oldestFirst.data(), int32_t(oldestFirst.size()), 0});
    reference.CopyValues();
    reference.SetFixedColor(YColor(0x80FF0000u));
    reference.SetAlphaFactor(0.75f);
    reference.FillAlpha = 0.25f;
    reference.LineWidth = 2;
    reference.MarkerAlpha = 1.0f;
    reference.MarkerSize = 1;
    const YBitmap expected = Paint(reference);
    const YBitmap painted = Paint(layer.GetGraphLayer());
    EXPECT_EQ(CountDifferentPixels(painted, expected), 0);
    YLevelGraphLayer blank;
    blank.SetSource(YValueRing{oldestFirst.data(), 0, 0});
    blank.CopyValues();
    blank.SetFlag(YGraphLayer::Visible, false);
    EXPECT_GT(CountDifferentPixels(painted, Paint(blank)), 500); // the curve is there

    for (bool shown : {false, true})
    {
        layer.Shown = shown;
        layer.Visible = !shown;
        layer.ApplySettings();
        EXPECT_FALSE(layer.GetGraphLayer().HasFlag(YGraphLayer::Visible)) << shown;
    }
}

// The graph paints the copy taken by the last update: the source may go on (or be
// reset) meanwhile without changing the values painted.
TEST(YLevelDisplayLayer, PaintsTheCopyOfTheLastUpdate)
{
    YMeters meters;
    meters.TimeGraphStatic = false;
    YLevelSource& source = meters.AddSource(std::make_unique<YChannelLevelSource>(nullptr));
    meters.SetChannels(1, 48000);
    source.SetHistoryLength(8);
    YLevelDisplayLayer layer(YString::Literal("Level"), &source);
    const std::vector<float> loud(240, 0.5f);
    const float* blocks[1] = {loud.data()};
    for (int32_t i = 0; i < 3; ++i)
        source.ProcessBlock(blocks, 240, 1);
    layer.UpdateView();
    const YAlignedBuffer& values = layer.GetGraphLayer().GetValues();
    ASSERT_EQ(values.GetCount(), 8);
    const std::vector<float> copied(values.GetData(), values.GetData() + 8);
    EXPECT_EQ(copied[7], 0.5f); // the newest value last
    EXPECT_EQ(copied[0], 0.0f);

    for (int32_t i = 0; i < 5; ++i)
        source.ProcessBlock(blocks, 240, 1);
    source.Reset();
    EXPECT_EQ(std::vector<float>(values.GetData(), values.GetData() + 8), copied);
    layer.UpdateView();
    EXPECT_NE(std::vector<float>(values.GetData(), values.GetData() + 8), copied);
}

namespace
{
// A drawer whose line painting waits until the audio thread has fed more blocks (or a
// generous time has passed): a paint that held anything the feeding needs would stall.
class WaitingDrawer : public PictureDrawer
{
public:
    WaitingDrawer(YBitmap* target, std::atomic<int32_t>& fed) : PictureDrawer(target), fed(fed) {}
    void PaintHorizontalPolyLine(const YPointArray& points, YLinePaint paint, YPoint offset) override
    {
        const int32_t goal = fed.load() + 20;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (fed.load() < goal && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        fedDuringPaint = fed.load() >= goal;
        PictureDrawer::PaintHorizontalPolyLine(points, paint, offset);
    }
    std::atomic<int32_t>& fed;
    bool fedDuringPaint = false;
};
} // namespace

// The audio thread goes on feeding the source while a paint of its layer is under way.
TEST(YLevelDisplayLayer, FeedingNeverWaitsForAPaint)
{
    YMeters meters;
    meters.TimeGraphStatic = false;
    YLevelSource& source = meters.AddSource(std::make_unique<YChannelLevelSource>(nullptr));
    meters.SetChannels(1, 48000);
    source.SetHistoryLength(100);
    YLevelDisplayLayer layer(YString::Literal("Level"), &source);
    const std::vector<float> block(240, 0.25f);
    const float* blocks[1] = {block.data()};
    source.ProcessBlock(blocks, 240, 1);
    layer.UpdateView();

    std::atomic<int32_t> fed{0};
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        while (!stop.load())
        {
            source.ProcessBlock(blocks, 240, 1);
            fed.fetch_add(1);
        }
    });
    YBitmap picture(120, 80);
    WaitingDrawer drawer(&picture, fed);
    layer.GetGraphLayer().UpdateMapping(YGraphView{kPlot});
    layer.GetGraphLayer().Paint(YGraphView{kPlot}, drawer);
    stop = true;
    audio.join();
    EXPECT_TRUE(drawer.fedDuringPaint);
}
