/*
 * Sends mouse events to the audition layer inside a band equalizer and reads back the state the
 * equalizer then holds. A press begins the audition, moves set its frequency and width, and a
 * release or a focus loss ends it. The owner stub supplies a fixed plot and passes coordinates
 * through, so the expected numbers follow from the pixels alone. Events mark the sections dirty,
 * and Update is called before the section list is read.
 */
#include "dsp/YBandEqualizer.h"
#include "dsp/YGraphLayerOwner.h"
#include "core/YNumberTexts.h"
#include "graphics/RecordingDrawer.h"
#include "gui/YControlEvent.h"
#include "window/YModifierKeys.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Owner : YGraphLayerOwner
{
    void AddGraph(YGraphLayer*) override {}
    // Left, top, right, bottom: 300 pixels across for the frequency and 200 down for the width.
    YGraphView GetGraphView() const override { return YGraphView{YRect{100, 50, 400, 250}}; }
    void SetInfoText(const YString& text, YColor) override { info = text.ToUtf8(); }
    void InvalidateLayer(YGraphLayer*) override { ++invalidated; }
    // The events in the editor's coordinates already.
    bool ReadPointerEvent(const YControlEvent& event, YGraphPointerEvent& pointer) const override
    {
        // Accepts positions outside the plot too; the press at x = 99 is turned down by the layer
        // itself.
        pointer.Type = event.Type;
        pointer.X = event.X;
        pointer.Y = event.Y;
        pointer.Keys = event.Modifiers;
        return true;
    }
    std::string info;
    int32_t invalidated = 0;
};

struct Audition : ::testing::Test
{
    Audition()
    {
        eq.BandCount = 4;
        eq.BandParameters.CreateBandParameters(eq, YString());
        eq.AllocateBands(false);
        eq.Setup(2, 48000.0);
        layer.Attach(&owner, nullptr);
    }
    // Members die in reverse order, owner before eq and the layer inside it, so the layer is
    // detached while both still exist.
    ~Audition() override { layer.Attach(nullptr, nullptr); }
    int32_t Send(int32_t type, int32_t x, int32_t y, uint8_t keys = 0)
    {
        YControlEvent event;
        event.Type = type;
        event.X = x;
        event.Y = y;
        event.Modifiers = keys;
        return layer.ProcessEvent(owner, event);
    }
    YBandEqualizer eq;
    Owner owner;
    YAuditionGraph& layer = eq.ListeningLayer;
};
} // namespace

TEST_F(Audition, PressNeedsThePlotAndShiftOrAutoListen)
{
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 200, 100), 0);
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 99, 100, YModifierKeys::Shift), 0);
    EXPECT_EQ(Send(YControlEventType::MouseMove, 200, 100), 0);
    EXPECT_EQ(Send(YControlEventType::LeftButtonUp, 200, 100), 0);
    EXPECT_FALSE(eq.auditioning);
    eq.autoListenEnabled = true;
    // The right and bottom edges of the plot still count as inside.
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 400, 250), 1);
    EXPECT_TRUE(eq.auditioning);
}

TEST_F(Audition, FollowsThePointerClampedAndEndsOnRelease)
{
    // Across, (250 - 100) / 300 = 0.5 and 20 * 1000^0.5 = 632.46 Hz; the width is (250 - 150) /
    // 200 = 0.5, counted from the bottom.
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 250, 150, YModifierKeys::Shift), 1);
    // The middle of the plot: the log middle of 20 Hz .. 20 kHz, half the width.
    EXPECT_NEAR(eq.auditionFrequency, 632.4555320336759, 1e-9);
    EXPECT_NEAR(eq.auditionWidth, 0.5, 1e-12);
    EXPECT_TRUE(eq.sectionsDirty);
    const struct
    {
        int32_t x, y;
        double hertz, width;
    } moves[] = {{-500, 900, 20.0, 0.0}, {2000, -300, 20000.0, 1.0}};
    for (const auto& m : moves)
    {
        EXPECT_EQ(Send(YControlEventType::MouseMove, m.x, m.y), 1);
        EXPECT_NEAR(eq.auditionFrequency, m.hertz, 1e-9 * m.hertz);
        EXPECT_EQ(eq.auditionWidth, m.width);
    }
    eq.Update();
    // During the audition a single section that belongs to no band replaces those of the bands.
    ASSERT_EQ(eq.GetSectionCount(), 1);
    EXPECT_EQ(eq.GetSection(0).Band, nullptr);
    EXPECT_EQ(Send(YControlEventType::LeftButtonUp, 5000, 5000), 1);
    EXPECT_FALSE(eq.auditioning);
    EXPECT_GT(owner.invalidated, 0);
    EXPECT_TRUE(eq.sectionsDirty);
    eq.Update();
    for (int32_t i = 0; i < eq.GetSectionCount(); ++i)
        EXPECT_NE(eq.GetSection(i).Band, nullptr);
}

TEST_F(Audition, FocusLossEndsTheAudition)
{
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 250, 150, YModifierKeys::Shift), 1);
    // The audition ends although the event is reported as not handled.
    EXPECT_EQ(Send(YControlEventType::FocusLost, 0, 0), 0);
    EXPECT_FALSE(eq.auditioning);
}

TEST_F(Audition, PaintShowsTheFrequencyAndKeepsRubberBandOffWithAutoListen)
{
    RecordingDrawer drawer;
    eq.autoListenEnabled = true;
    layer.Paint(owner.GetGraphView(), drawer);
    EXPECT_FALSE(eq.BandGraph.PointFlags & YBandGraph::RubberBandSelection);
    EXPECT_TRUE(owner.info.empty());
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 100, 150), 1);
    layer.Paint(owner.GetGraphView(), drawer);
    EXPECT_EQ(owner.info, "20.00 Hz\n" + FormatNoteWithCents(20.0).ToUtf8());
    // No release was sent, so the flag comes back while the audition still runs: it follows auto
    // listen alone.
    eq.autoListenEnabled = false;
    layer.Paint(owner.GetGraphView(), drawer);
    EXPECT_TRUE(eq.BandGraph.PointFlags & YBandGraph::RubberBandSelection);
    EXPECT_TRUE(drawer.calls.empty());
}
