/*
 * Checks how the envelope panel, the envelope window, the position mark and the enabling button
 * keep in step with the data they are tied to. An envelope announces a change through its
 * ChangeEvent, and the panel or window showing it passes that on as its own OnChange, which the
 * tests count. Handler counts show that switching envelopes leaves no old subscription behind. The
 * drawing tests compare the recorded line calls as text, and a counting lock shows how the window
 * takes hold of the envelope while it restores it.
 */
#include "editors/YEnableCaptionButton.h"
#include "editors/YEnvelopeEditorPanel.h"
#include "editors/YEnvelopeEditorWindow.h"
#include "editors/YGraphEditor.h"
#include "editors/YPositionGraph.h"

#include "core/YEventSubscriber.h"
#include "core/YLock.h"
#include "data/YEnvelope.h"

#include "graphics/RecordingDrawer.h"

#include "EnvelopeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
struct ControlChanges : YEventSubscriber
{
    void OnChange(YControlEventArgs&) { ++calls; }
    int32_t calls = 0;
};

// Raises the change event directly, without an edit, so that a test counts what is passed on and
// nothing else.
void Announce(YEnvelope& envelope)
{
    YEnvelopeEventArgs args;
    args.Envelope = &envelope;
    envelope.ChangeEvent.ExecuteImmediately(args);
}

// Labels without text are left out, so front() and back() of the result are the first and last
// labels that show something.
std::vector<std::string> LabelTexts(YGraphScale& scale)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < scale.GetLabelCount(); ++i)
        if (!scale.GetLabel(i).Text.IsEmpty())
            texts.push_back(scale.GetLabel(i).Text.ToUtf8());
    return texts;
}

// Grants each request and keeps count. Adding the bool raises exclusiveTaken by 1 for an exclusive
// request and by 0 for a shared one; depth is back at 0 when each Lock has had its Unlock.
struct CountingLock : YLock
{
    bool Lock(bool, bool exclusive, bool) override
    {
        exclusiveTaken += exclusive;
        ++depth;
        return true;
    }
    void Unlock(bool) override { --depth; }
    int32_t depth = 0, exclusiveTaken = 0;
};
} // namespace

TEST(YEnvelopeEditorPanel, PercentScalesFollowTheEnvelopesRangesAndOnlyWithAnEnvelope)
{
    YEnvelope envelope;
    envelope.MaxX = 0.5;
    // The two changed limits must turn up in the labels: MaxX 0.5 as "50%" at the end of the X
    // scale, MinY -1.0 as "-100%" at the start of the Y scale.
    envelope.MinY = -1.0;
    YEnvelopeEditorPanel panel(nullptr, YString("Panel"), &envelope, YString("Shape"), 120, false);
    EXPECT_EQ(panel.GetControlType(), YEnvelopeEditorPanel::DisplayControlType);
    ASSERT_NE(panel.GetEditor(), nullptr);
    EXPECT_EQ(panel.GetEditor()->GetIdentifier().ToUtf8(), "EnvelopeEditorGraph");
    EXPECT_EQ(panel.GetEditor()->GetControlType(), YEnvelopeEditorPanel::NoBackgroundControlType);
    EXPECT_EQ(panel.GetEditor()->ScaleX, &panel.GetScaleX());
    const auto x = LabelTexts(panel.GetScaleX());
    ASSERT_FALSE(x.empty());
    EXPECT_EQ(x.front(), "0%");
    EXPECT_EQ(x.back(), "50%");
    EXPECT_EQ(LabelTexts(panel.GetScaleY()).front(), "-100%");
    EXPECT_TRUE(panel.IsEnabled());
    EXPECT_EQ(panel.GetEnvelope(), &envelope);
    EXPECT_EQ(panel.GetEditor()->GetLayerCount(), 1);
    EXPECT_EQ(panel.GetPresets().GetPresetType().ToUtf8(), "yenvelope");
    EXPECT_EQ(panel.GetPresets().GetTarget(), &panel.GetGraph());

    // Built without an envelope, the panel is disabled but still hands out an envelope with no
    // points, so GetEnvelope() is not null here. IsEnabled() is what tells the two states apart.
    YEnvelopeEditorPanel empty(nullptr, YString("Empty"), nullptr, YString(), 0, false);
    EXPECT_FALSE(empty.IsEnabled());
    EXPECT_NE(empty.GetEnvelope(), nullptr);
    EXPECT_EQ(empty.GetEnvelope()->GetPointCount(), 0);
    EXPECT_EQ(empty.GetEditor()->ScaleX, nullptr) << "the editor keeps its own scales";
    empty.SetEnvelope(&envelope);
    EXPECT_TRUE(empty.IsEnabled());
    EXPECT_EQ(empty.GetEnvelope(), &envelope);
}

TEST(YEnvelopeEditorPanel, TheDescribedPanelEditsTwoPointsOfItsOwn)
{
    YControl parent(nullptr, YString("Parent"));
    YEnvelopeEditorPanel* panel = YEnvelopeEditorPanel::CreateDescribed(parent, YString("Shape"));
    EXPECT_EQ(panel->GetParent(), &parent);
    EXPECT_TRUE(panel->IsEnabled());
    // No envelope is passed in, so the graph must own the one it shows, which starts as the line
    // from (0, 0) to (1, 1).
    EXPECT_TRUE(panel->GetGraph().HasOption(YEnvelopeGraph::OwnsEnvelope));
    EXPECT_EQ(PointsOf(*panel->GetEnvelope()), (std::vector<std::pair<double, double>>{{0, 0}, {1, 1}}));
    EXPECT_FALSE(panel->GetPresets().ShowPresetName);
    EXPECT_EQ(panel->GetEditor()->ScaleX, &panel->GetScaleX());
    EXPECT_EQ(LabelTexts(panel->GetScaleY()).back(), "100%");
}

TEST(YEnvelopeEditorPanel, ChangesOfTheShownEnvelopeReachTheOwnerAfterEverySwitch)
{
    YEnvelope first, second;
    YEnvelopeEditorPanel panel(nullptr, YString("Panel"), &first, YString(), 0, true);
    ControlChanges owner;
    panel.OnChange.Subscribe(&owner, &ControlChanges::OnChange);
    Announce(first);
    EXPECT_EQ(owner.calls, 1);

    panel.SetEnvelope(&first);
    EXPECT_EQ(first.ChangeEvent.GetHandlerCount(), 1) << "the same envelope again adds nothing";
    // Going back and forth would pile up handlers if a switch forgot to unsubscribe, and one
    // announcement would then reach the owner several times. After the last switch the first
    // envelope must have none and the second exactly one.
    panel.SetEnvelope(&second);
    panel.SetEnvelope(&first);
    panel.SetEnvelope(&second);
    EXPECT_EQ(first.ChangeEvent.GetHandlerCount(), 0);
    EXPECT_EQ(second.ChangeEvent.GetHandlerCount(), 1);
    Announce(first);
    EXPECT_EQ(owner.calls, 1) << "the old envelope is no longer followed";
    Announce(second);
    EXPECT_EQ(owner.calls, 2);

    // Null ends the subscription as well, and disables the panel.
    panel.SetEnvelope(nullptr);
    EXPECT_EQ(second.ChangeEvent.GetHandlerCount(), 0);
    EXPECT_FALSE(panel.IsEnabled());

    // Here no subscription could be made at construction, so SetEnvelope has to make it.
    YEnvelopeEditorPanel late(nullptr, YString("Late"), nullptr, YString(), 0, false);
    ControlChanges lateOwner;
    late.OnChange.Subscribe(&lateOwner, &ControlChanges::OnChange);
    late.SetEnvelope(&first);
    Announce(first);
    EXPECT_EQ(lateOwner.calls, 1) << "a panel built without an envelope forwards too";
}

TEST(YEnvelopeEditorWindow, CancelGivesBackTheEnvelopeAsOpenedUnderItsLock)
{
    CountingLock lock;
    YEnvelope envelope;
    envelope.SetLock(&lock);
    envelope.MaxY = 2.0;
    envelope.ResetTwoPoints(0.25, 1.5);
    // The points are copied before the window opens, as the edits below change the envelope
    // itself.
    const auto opened = PointsOf(envelope);
    YEnvelopeEditorWindow window(nullptr, YString("Shape"), YString("Custom shape"), envelope);
    EXPECT_EQ(window.GetEditor()->GetIdentifier().ToUtf8(), "EnvelopeEditorGraph");
    EXPECT_EQ(window.GetEditor()->GetMinClientWidth(), 400);
    EXPECT_EQ(window.GetPositionGraph().markCount, 0);
    EXPECT_FLOAT_EQ(window.GetPositionGraph().GetAlphaFactor(), 0.5f);
    EXPECT_FALSE(window.HasFlag(YControl::Flag::SaveSubControlState));
    EXPECT_EQ(window.GetDisplayFlags(), 0x08);
    ControlChanges opener;
    window.OnChange.Subscribe(&opener, &ControlChanges::OnChange);

    // Edits, a preset paste that changes the ranges, then Cancel.
    envelope.AddPoint(YEnvelope::Point(0.5, 0.5, 0.0));
    envelope.SortPoints();
    // The range is changed along with the points, so a restore of the points alone would fail the
    // MaxY check below.
    envelope.MaxY = 4.0;
    Announce(envelope);
    EXPECT_EQ(opener.calls, 1);
    // Clears what the edits above may have counted, so that the 1 expected below belongs to
    // Restore() alone: the whole envelope comes back under a single exclusive hold.
    lock.exclusiveTaken = 0;
    window.Restore();
    EXPECT_EQ(PointsOf(envelope), opened);
    EXPECT_EQ(envelope.MaxY, 2.0);
    // The envelope keeps its own lock through the restore; losing it would leave later edits
    // without protection.
    EXPECT_EQ(envelope.GetLock(), &lock);
    EXPECT_EQ(lock.exclusiveTaken, 1);
    EXPECT_EQ(lock.depth, 0);
    // One call came from the announcement, the second from Restore() itself, which tells the
    // opener that the values have changed back.
    EXPECT_EQ(opener.calls, 2);
}

namespace
{
// Line calls with the alpha of their colour.
struct LineDrawer : RecordingDrawer
{
    // The prefixes "Line" and "LineF" show which overload was called, whole pixels or fractions.
    void Line(YPoint a, YPoint b, YLinePaint paint) override
    {
        Add(Text("Line %d..%d alpha %d", a.x, b.y, paint.colour.GetAlpha()));
    }
    void Line(YPointF a, YPointF, YLinePaint paint) override
    {
        Add(Text("LineF %g alpha %d width %d", a.x, paint.colour.GetAlpha(), paint.width));
    }
};
} // namespace

TEST(YPositionGraph, TheMarkIsDrawnInsideTheVisibleWindowWithFadingSides)
{
    YPositionGraph layer;
    LineDrawer drawer;
    drawer.colours[1] = YColor(0xFF123456);
    // The columns 10 to 110 show X from 0.25 to 0.75, so 0.01 is two pixels and the value 0.5
    // falls on 10 + 0.25 / 0.5 * 100 = 60.
    const YGraphView view{YRect{10, 0, 110, 50}, 0.25, 0.75, 0, 1};
    layer.Paint(view, drawer);
    EXPECT_TRUE(drawer.Take().empty()) << "no mark";

    layer.markCount = 1;
    struct Case
    {
        double value;
        // Both borders of the visible window belong to it: 0.25 and 0.75 are drawn, values just
        // outside are not.
        bool drawn;
    } cases[] = {{0.25, true}, {0.75, true}, {0.2499999, false}, {0.7500001, false}, {0.5, true}};
    for (const Case& c : cases)
    {
        layer.value = c.value;
        layer.Paint(view, drawer);
        EXPECT_EQ(drawer.Take().size(), c.drawn ? 1u : 0u) << c.value;
    }

    double outside = 0.5;
    layer.valuePointer = &outside;
    layer.fadeLeft = 3;
    layer.fadeRight = 2;
    layer.roundToPixels = true;
    layer.Paint(view, drawer);
    // The fade counts include the mark's own line, so fadeLeft 3 adds two lines and fadeRight 2
    // adds one. The alpha at distance d is 255 / (d + 1) in whole numbers: 127 beside the mark,
    // then 85.
    EXPECT_EQ(drawer.Take(), (std::vector<std::string>{"Line 60..50 alpha 255", "Line 59..50 alpha 127",
                                                       "Line 58..50 alpha 85", "Line 61..50 alpha 127"}));
    layer.roundToPixels = false;
    layer.thickLine = true;
    drawer.metrics[3] = 3;
    layer.fadeLeft = layer.fadeRight = 0;
    // layer.value is still 0.5 from the loop, so column 20 proves that the pointer goes first: 10
    // + 0.05 / 0.5 * 100 = 20. The width 3 comes from the drawer's metric 3.
    outside = 0.3;
    layer.Paint(view, drawer);
    EXPECT_EQ(drawer.Take(), std::vector<std::string>{"LineF 20 alpha 255 width 3"});
}

TEST(YEnableCaptionButton, TheSwitchEnablesOrDrawsTheLinkedControl)
{
    YControl linked(nullptr, YString("Linked"));
    uint8_t on = 0;
    YEnableCaptionButton enable(YValueBinding<uint8_t>::Bind(&on), &linked, YEnableCaptionButton::EnableMode,
                                YItemContentRef::MakeText(YString("Enable")));
    EXPECT_EQ(enable.Identifier.ToUtf8(), "Enable");
    EXPECT_FALSE(linked.IsEnabled()) << "applied at once";
    // The click handler reads the bound value as it stands and does not flip it, so the test sets
    // it before raising the click.
    on = 1;
    YControlEventArgs clicked;
    enable.OnClick.ExecuteImmediately(clicked);
    EXPECT_TRUE(linked.IsEnabled());

    // In this mode the switch drives the EnabledSubControls flag and leaves the enabled state
    // alone: with the switch off below, the linked control is still enabled.
    YEnableCaptionButton draw(YValueBinding<uint8_t>::Bind(&on), &linked, YEnableCaptionButton::DrawStateMode,
                              YItemContentRef::MakeText(YString("Enable")));
    EXPECT_TRUE(linked.HasFlag(YControl::Flag::EnabledSubControls));
    on = 0;
    draw.UpdateLinkedControl();
    EXPECT_FALSE(linked.HasFlag(YControl::Flag::EnabledSubControls));
    EXPECT_TRUE(linked.IsEnabled());

    // With no linked control the click has nothing to update, and the switch keeps its value of 1.
    YEnableCaptionButton alone(YValueBinding<uint8_t>(1), nullptr, YEnableCaptionButton::EnableMode,
                               YItemContentRef::MakeText(YString("Enable")));
    alone.OnClick.ExecuteImmediately(clicked);
    EXPECT_EQ(alone.SwitchedState.Get(), 1);
}
