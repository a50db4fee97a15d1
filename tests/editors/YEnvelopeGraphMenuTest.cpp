/*
 * Runs the envelope graph menu against a real layer and editor and checks what it offers, what
 * each item writes and what it announces. A test adds points, opens a menu on a selection vector
 * held by the fixture, and then clicks its items or ends its modal run with a result code. Modal
 * windows are answered from the idle hook, which must be set before the call that opens them,
 * since that call returns only once the window closes. The change log gathers the envelope's
 * announcements, where -1 stands for all points.
 */
#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YMenu.h"
#include "controls/YMenuItem.h"
#include "controls/YSelector.h"
#include "core/YEventDispatcher.h"
#include "core/YReadWriteLock.h"
#include "core/YSharedRandom.h"
#include "data/YGlobals.h"
#include "editors/YEnvelopeGraph.h"
#include "editors/YEnvelopeGraphMenu.h"
#include "editors/YExpressionDialog.h"
#include "editors/YGraphEditor.h"
#include "editors/YMenuButtonItem.h"
#include "editors/YMenuCheckItem.h"
#include "gui/YCaptionButton.h"
#include "gui/YWindowsModule.h"
#include "styles/YCaptionItems.h"
#include "support/SystemExceptionRecorder.h"

#include "EnvelopeTestSupport.h"
#include "dialogs/ModalScriptFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// An envelope graph layer on a 101 x 101 editor inside a shown window of the in-memory
// layer: x 0..1 over columns 0..100, y 0..1 over rows 100..0. The menus it opens run
// modally there and are answered from the idle hook.
struct EnvelopeMenu : ModalScriptFixture
{
    // With the decorations hidden, 101 pixels cover 0..1 in steps of 0.01, so column 30 is x 0.3
    // and row 40 is y (100 - 40) / 100 = 0.6. The layer is added after the layout has been
    // computed for that size.
    void SetUp() override
    {
        ModalScriptFixture::SetUp();
        editor = new YGraphEditor(owner, YString("Graph"));
        editor->HideDecorations();
        editor->SetSize(101, 101);
        editor->UpdatePlotLayout();
        editor->AddGraph(&layer);
        envelope().ChangeEvent.Subscribe(&changes, &ChangeLog::OnChange);
    }
    // Each test also fails on an exception text recorded while it ran, even when its own
    // expectations hold.
    void TearDown() override
    {
        EXPECT_EQ(exceptions.GetTexts(), std::vector<std::string>());
        ModalScriptFixture::TearDown();
    }
    YEnvelope& envelope() { return *layer.GetEnvelope(); }
    YEnvelope::Point& point(int32_t i) { return envelope().GetPoint(i); }
    // Adding a point this way leaves the change log empty, so tests can compare the whole log with
    // what the menu announced.
    void Add(double x, double y, uint8_t flags = YEnvelope::DefaultPointFlags, int32_t type = 1)
    {
        YEnvelope::Point made(x, y, 0.0);
        made.Flags = flags;
        made.Type = type;
        envelope().AddPoint(made);
    }
    // The menu works on the fixture's vector and refills it when points are sorted or rebuilt,
    // which is how tests see the new selection. A further Open overwrites that vector, so only the
    // latest menu's selection is in it.
    std::unique_ptr<YEnvelopeGraphMenu> Open(std::vector<int32_t> chosen, bool insertAllowed = true)
    {
        selection = std::move(chosen);
        return std::make_unique<YEnvelopeGraphMenu>(*editor, layer, YPoint{30, 40}, selection, insertAllowed);
    }
    // The descendant with the identifier and the caption text (any caption when empty).
    static YControl* Find(YControl& root, const std::string& identifier, const std::string& text = "")
    {
        // Goes through the tree depth first, so a match in an earlier sibling's subtree wins over
        // a later sibling. The identifier has to be equal even when a caption is given, and a
        // child that is not a YTextControl counts as having no caption.
        for (YControl* child : root.GetChildren())
        {
            auto* shown = dynamic_cast<YTextControl*>(child);
            const std::string caption = shown ? shown->GetPaintContent(nullptr, 0, 0).GetText().ToUtf8() : "";
            if (child->GetIdentifier().ToUtf8() == identifier && (text.empty() || caption == text))
                return child;
            if (YControl* found = Find(*child, identifier, text))
                return found;
        }
        return nullptr;
    }
    // Caption buttons are reached through the YCaptionItems of their panel, not through the child
    // controls that Find walks. The result is nullptr when the panel, its caption items or the
    // button is absent.
    static YCaptionButton* Toggle(YControl& menu, const char* panel, const char* identifier)
    {
        YControl* holder = Find(menu, panel);
        YCaptionItems* items = holder ? YCaptionItems::Find(*holder) : nullptr;
        if (items)
            for (YCaptionButton* button : items->GetItems())
                if (button->Identifier.ToUtf8() == identifier)
                    return button;
        return nullptr;
    }
    // Runs the queued events after the click, so that work the click has put off is done before
    // the caller looks at the result. If the item opens a modal window, this returns only after
    // that window has closed.
    static void Click(YControl* control)
    {
        auto* button = dynamic_cast<YButton*>(control);
        ASSERT_NE(button, nullptr);
        button->Click(0, 0);
        GlobalEventDispatcher().ExecutePendingEvents();
    }
    // Stores the new state before raising OnClick, so the handler finds the button already
    // switched. The handler runs even when the state was the same before.
    static void Switch(YCaptionButton& button, bool on)
    {
        button.SwitchedState.Set(on ? 1 : 0);
        YControlEventArgs args;
        button.OnClick.ExecuteImmediately(args);
    }
    static void Check(YMenuCheckItem& item)
    {
        item.Toggle();
    }
    // The window the popup opened last, while it runs.
    YControl* LastOwned(YControl& window) const
    {
        // Relies on the owned windows being listed in the order they were opened; with none open
        // the result is nullptr.
        const YArray<YControl*>& owned = window.GetOwnedWindows();
        return owned.IsEmpty() ? nullptr : owned[owned.GetCount() - 1];
    }

    SystemExceptionRecorder exceptions;
    YEnvelopeGraph layer;
    YGraphEditor* editor = nullptr; // the owner's
    // Holds one entry per announcement, so its size counts them and its values tell which points
    // they named.
    ChangeLog changes;
    std::vector<int32_t> selection;
};
} // namespace

// What the popup offers follows the selection, the opener's insert flag and the layer's
// point-count limits.
TEST_F(EnvelopeMenu, ItemsFollowTheSelection)
{
    // One row per selection. The mirror column also stands for Randomize, and panels covers
    // Curvature, Smoothing and the shape icons together.
    struct Case
    {
        int32_t points;
        std::vector<int32_t> chosen;
        bool insertAllowed;
        const char* caption;
        bool distribute, mirror, clear, insert, panels;
    } cases[] = {
        {0, {}, true, "Properties of all points", false, false, false, true, false},
        {3, {1}, true, "Point properties", false, true, true, true, true},
        {1, {0}, true, "Properties of all points", false, true, true, true, true},
        {3, {0, 2}, false, "Properties of 2 points", false, true, true, false, true},
        {3, {0, 1, 2}, true, "Properties of all points", true, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.caption);
        // The rows share one envelope, so each starts by emptying it; three points then stand at x
        // 0.1, 0.4 and 0.7.
        envelope().DeletePoints();
        for (int32_t i = 0; i < c.points; ++i)
            Add(0.1 + 0.3 * i, 0.5);
        auto menu = Open(c.chosen, c.insertAllowed);
        EXPECT_EQ(menu->GetCaption().ToUtf8(), c.caption);
        EXPECT_EQ(menu->GetIdentifier().ToUtf8(), "EnvelopeMenu");
        EXPECT_EQ(Find(*menu, "", "Distribute points") != nullptr, c.distribute);
        EXPECT_EQ(Find(*menu, "", "Mirror X") != nullptr, c.mirror);
        EXPECT_EQ(Find(*menu, "", "Randomize") != nullptr, c.mirror);
        EXPECT_EQ(Find(*menu, "", "Clear points") != nullptr, c.clear);
        EXPECT_EQ(Find(*menu, "Insert") != nullptr, c.insert);
        EXPECT_EQ(Find(*menu, "Curvature") != nullptr, c.panels);
        EXPECT_EQ(Find(*menu, "Smoothing") != nullptr, c.panels);
        EXPECT_EQ(menu->GetShapeIcon(0).IsEmpty(), !c.panels);
        if (c.chosen.empty())
            EXPECT_TRUE(menu->GetLockedCheck()->IsChecked()) << "0 of 0 points locked";
        for (const char* always : {"DrawingMode", "Locked", "SnaptogridX", "SnaptogridY", "SnapX", "SnapY",
                                   "StepSequencer"})
            EXPECT_NE(Find(*menu, always), nullptr) << always;
        for (const char* always : {"Export CSV", "Import CSV", "Expression evaluator", "Analyse audio"})
            EXPECT_NE(Find(*menu, "", always), nullptr) << always;
        EXPECT_NE(Find(*menu, "", "Close"), nullptr);
    }
}

// The check items and the selector show the first selected point and the envelope; the
// limits disable Insert points and Clear points.
TEST_F(EnvelopeMenu, StatesAndLimits)
{
    // Point 0 holds a type that is a valid shape index, and point 1 one beyond the 13 shapes,
    // which the selector has to bring down to its last index, 12.
    Add(0.1, 0.5, YEnvelope::Locked | YEnvelope::LockSides, 4);
    Add(0.5, 0.5, 0, 20);
    envelope().SnapToGridY = true;
    {
        // Each block destroys its menu before the next Open replaces the selection vector that the
        // menu refers to.
        auto menu = Open({0});
        EXPECT_TRUE(menu->GetLockedCheck()->IsChecked());
        EXPECT_FALSE(static_cast<YMenuCheckItem*>(Find(*menu, "SnaptogridX"))->IsChecked());
        EXPECT_TRUE(static_cast<YMenuCheckItem*>(Find(*menu, "SnaptogridY"))->IsChecked());
        EXPECT_EQ(menu->GetCurvatureSelector()->GetItemCount(), 13);
        EXPECT_EQ(menu->GetCurvatureSelector()->GetSelection(), 4);
        EXPECT_EQ(menu->GetCurvatureSelector()->GetItemContent(8).GetText().ToUtf8(), "Stairs");
        EXPECT_EQ(menu->GetCurvatureSelector()->GetItemContent(8).Get()->imagePosition, YItemContent::ImageAbove);
        EXPECT_EQ(Toggle(*menu, "Smoothing", "LockSides")->SwitchedState.Get(), 1);
        EXPECT_EQ(Toggle(*menu, "Smoothing", "Proportional")->SwitchedState.Get(), 0);
        EXPECT_EQ(Toggle(*menu, "Curvature", "IntegralCurvature")->SwitchedState.Get(), 0);
    }
    {
        auto menu = Open({0, 1});
        EXPECT_FALSE(menu->GetLockedCheck()->IsChecked()) << "one of two locked";
        EXPECT_TRUE(Find(*menu, "Insert")->IsEnabled());
        EXPECT_TRUE(Find(*menu, "", "Clear points")->IsEnabled());
    }
    {
        auto menu = Open({1});
        EXPECT_EQ(menu->GetCurvatureSelector()->GetSelection(), 12) << "the type clamped to the shapes";
    }
    // With two points present, a maximum of 2 leaves no room to insert and a minimum of 2 leaves
    // nothing to clear, so one envelope shows both limits.
    layer.MaxPointCount = 2;
    layer.MinPointCount = 2;
    auto menu = Open({0, 1});
    EXPECT_FALSE(Find(*menu, "Insert")->IsEnabled());
    EXPECT_FALSE(Find(*menu, "", "Clear points")->IsEnabled());
}

TEST_F(EnvelopeMenu, MenuItemsShowCaptionAndDescriptionAsMarkup)
{
    EXPECT_EQ(YMenuCheckItem::MarkupText(YString("Locked"), YString("Cannot move.")).ToUtf8(),
              "<b>Locked</b><p>Cannot move.");
    EXPECT_EQ(YMenuButtonItem::MarkupText(YString("Clear"), YString("All.")).ToUtf8(), "<p><b>Clear</b><p>All.");
    YMenuCheckItem check(owner, YString("Item"), YString("A"), YString("B"), true);
    EXPECT_TRUE(check.IsChecked());
    check.Toggle();
    EXPECT_FALSE(check.IsChecked());
    YMenuButtonItem button(owner, YString("Button"), YString("A"), YString("B"));
    // Both item kinds are read through YTextControl, so the same checks cover the markup flag and
    // the alignment that each puts into its painted content.
    for (YTextControl* item : {static_cast<YTextControl*>(&check), static_cast<YTextControl*>(&button)})
    {
        const YItemContent* content = item->GetPaintContent(nullptr, 0, 0).Get();
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(content->contentFlags & YItemContent::HasMarkup);
        EXPECT_EQ(content->alignment, 1);
    }
}

// The point edits change the selected points under the lock and announce one change for
// all points; the ranges come from the envelope.
TEST_F(EnvelopeMenu, DistributeAndMirrorTheSelection)
{
    Add(0.1, 0.2);
    // FixedY holds the height only: this point still moves sideways when the points are
    // distributed, but keeps 0.6 when they are mirrored in y.
    Add(0.2, 0.6, YEnvelope::DefaultPointFlags | YEnvelope::FixedY);
    Add(0.9, 0.3);
    YReadWriteLock lock;
    envelope().SetLock(&lock);
    auto menu = Open({0, 1, 2});
    Click(Find(*menu, "", "Distribute points"));
    // The outer points stay and the middle one goes halfway between them: (0.1 + 0.9) / 2 = 0.5.
    EXPECT_DOUBLE_EQ(point(1).X, 0.5);
    EXPECT_DOUBLE_EQ(point(0).X, 0.1);
    EXPECT_DOUBLE_EQ(point(2).X, 0.9);
    EXPECT_EQ(changes.Indices, (std::vector<int32_t>{-1}));
    // A writer thread of 0 means that nobody holds the lock for writing.
    EXPECT_EQ(lock.GetWriterThread(), 0u) << "released before the announcement";

    Click(Find(*menu, "", "Mirror Y"));
    // Heights turn over within 0..1: 0.2 becomes 0.8 and 0.3 becomes 0.7.
    EXPECT_DOUBLE_EQ(point(0).Y, 0.8);
    EXPECT_DOUBLE_EQ(point(1).Y, 0.6) << "fixed in y";
    EXPECT_DOUBLE_EQ(point(2).Y, 0.7);

    Click(Find(*menu, "", "Mirror X"));
    // The point from 0.9 lands at 0.1 and becomes point 0, bringing its height 0.7 along; the one
    // from 0.1 becomes point 2 with 0.8. The small tolerance allows for rounding in the mirrored
    // x.
    EXPECT_NEAR(point(0).X, 0.1, 1e-12);
    EXPECT_NEAR(point(0).Y, 0.7, 1e-12) << "sorted back into x order";
    EXPECT_NEAR(point(2).X, 0.9, 1e-12);
    EXPECT_NEAR(point(2).Y, 0.8, 1e-12);
    EXPECT_EQ(selection, (std::vector<int32_t>{0, 1, 2})) << "refilled after sorting";
    EXPECT_EQ(changes.Indices.size(), 3u);
    // The lock is a local and ends before the envelope does, so the envelope must let go of it
    // here.
    envelope().SetLock(nullptr);
}

// Mirror X on fixed end points exchanges their heights; only the inner point moves.
TEST_F(EnvelopeMenu, MirrorXExchangesTheHeightsOfFixedEnds)
{
    Add(0.0, 0.2, YEnvelope::DefaultPointFlags | YEnvelope::FixedX);
    Add(0.3, 0.5);
    Add(1.0, 0.8, YEnvelope::DefaultPointFlags | YEnvelope::FixedX);
    auto menu = Open({0, 1, 2});
    // The ends cannot move in x, so 0.2 and 0.8 change places instead, while the inner point goes
    // from 0.3 to 0.7. The point order therefore stays as it was.
    Click(Find(*menu, "", "Mirror X"));
    EXPECT_DOUBLE_EQ(point(0).Y, 0.8);
    EXPECT_DOUBLE_EQ(point(2).Y, 0.2);
    EXPECT_DOUBLE_EQ(point(1).X, 0.7);
}

// Randomize moves every point that is free in y by the drand48 draw, up to a tenth of
// the y range, whatever the selection; results beyond the range end on it.
TEST_F(EnvelopeMenu, RandomizeDrawsForEveryFreePoint)
{
    Add(0.1, 0.5);
    Add(0.5, 0.5, YEnvelope::DefaultPointFlags | YEnvelope::FixedY);
    Add(0.9, 0.99);
    // The range is set explicitly because it gives both the size of a step, a tenth of 1.0, and
    // the limits that results are held to.
    envelope().MinY = 0.0;
    envelope().MaxY = 1.0;
    const uint64_t seed = 0x1234ABCD330Eull;
    YSharedRandom::Seed(seed);
    uint64_t state = seed;
    std::vector<double> expected;
    // Repeats the menu's draws in point order and leaves out the FixedY point, which takes none;
    // an extra draw would shift the values of the points after it.
    for (double y : {0.5, 0.99})
    {
        state = YSharedRandom::Step(state);
        // An output of 0 gives u = -1 and one of 2^31 gives a value just above 0, so a step can go
        // either way. At y 0.99, u = 0.5 would reach 1.04 and is cut to 1.0.
        const double u = double(YSharedRandom::Output(state)) * (0x1p-31 + 0x1p-63) - 1.0;
        expected.push_back(std::clamp(u * 0.1 + y, 0.0, 1.0));
    }
    // Only the fixed point is selected, yet it is the other two that have to move.
    auto menu = Open({1});
    Click(Find(*menu, "", "Randomize"));
    EXPECT_DOUBLE_EQ(point(0).Y, expected[0]);
    EXPECT_DOUBLE_EQ(point(1).Y, 0.5);
    EXPECT_DOUBLE_EQ(point(2).Y, expected[1]);
    EXPECT_EQ(YSharedRandom::GetState(), state) << "two draws, none for the fixed point";
}

// The lock, curvature and smoothing items write the selected points only.
TEST_F(EnvelopeMenu, PointPropertiesReachTheSelectedPoints)
{
    Add(0.1, 0.5);
    Add(0.5, 0.5);
    Add(0.9, 0.5);
    // Gives each point curvature and smoothing that differ from 0, so that a clear shows on points
    // 0 and 2 and a stray write shows on point 1.
    for (int32_t i = 0; i < 3; ++i)
    {
        point(i).Curvature = point(i).CurvatureX = 0.5;
        point(i).SmoothingLeft = point(i).SmoothingRight = 0.25;
    }
    auto menu = Open({0, 2});
    menu->GetLockedCheck()->Toggle();
    // Setting the selection with false raises no announcement of its own, so the handler is called
    // by hand. The count at the end depends on this: a notifying SetSelection would add a ninth
    // entry.
    menu->GetCurvatureSelector()->SetSelection(8, false);
    YControlEventArgs changed;
    menu->OnCurvatureChange(changed);
    Click(Find(*menu, "Clear", "")); // the curvature panel's comes first
    Switch(*Toggle(*menu, "Curvature", "IntegralCurvature"), false);
    Switch(*Toggle(*menu, "Smoothing", "LockSides"), false);
    Switch(*Toggle(*menu, "Smoothing", "Proportional"), false);
    Switch(*Toggle(*menu, "Smoothing", "FasterSmoothness"), true);
    // Searches from the smoothing panel, because a search from the menu would stop at the
    // curvature panel's button of the same identifier.
    Click(Find(*Find(*menu, "Smoothing"), "Clear"));
    for (int32_t i : {0, 2})
    {
        SCOPED_TRACE(i);
        // Switching off IntegralCurvature, LockSides and Proportional removes what the default
        // flags had set, so the bit added by the lock item is all that remains.
        EXPECT_EQ(point(i).Flags, YEnvelope::Locked);
        EXPECT_EQ(point(i).Type, 8);
        EXPECT_EQ(point(i).Curvature, 0.0);
        EXPECT_EQ(point(i).CurvatureX, 0.0);
        EXPECT_EQ(point(i).SmoothingType, 1);
        EXPECT_EQ(point(i).SmoothingLeft, 0.0);
    }
    EXPECT_EQ(point(1).Flags, YEnvelope::DefaultPointFlags);
    EXPECT_EQ(point(1).Type, 1);
    EXPECT_EQ(point(1).Curvature, 0.5);
    EXPECT_EQ(point(1).SmoothingRight, 0.25);
    // Eight operations touched the points: lock, shape, two clears and four toggles. Each made one
    // announcement for all points, not one per selected point.
    EXPECT_EQ(changes.Indices, std::vector<int32_t>(8, -1));
}

// Drawing mode and snapping are options of the envelope: written without announcement.
TEST_F(EnvelopeMenu, OptionsAreWrittenWithoutAnnouncement)
{
    Add(0.2, 0.5, YEnvelope::DefaultPointFlags | YEnvelope::Marked);
    Add(0.8, 0.5);
    auto menu = Open({0});
    static_cast<YMenuCheckItem*>(Find(*menu, "DrawingMode"))->Toggle();
    static_cast<YMenuCheckItem*>(Find(*menu, "SnaptogridX"))->Toggle();
    EXPECT_TRUE(envelope().DrawingMode);
    EXPECT_TRUE(envelope().SnapToGridX);
    EXPECT_FALSE(envelope().SnapToGridY);
    // An empty log means that neither option went through the announced path which the point edits
    // take.
    EXPECT_TRUE(changes.Indices.empty());
    EXPECT_EQ(selection, (std::vector<int32_t>{0})) << "the marked point";
}

// Clear points removes the selected points that are free in x and y, once announced;
// Insert points inserts where the menu was opened and leaves the pointer at rest.
TEST_F(EnvelopeMenu, ClearAndInsertRunAfterThePopupCloses)
{
    // The two ends carry different flags, since either FixedX or FixedY alone is enough to keep a
    // point from being cleared.
    Add(0.0, 0.5, YEnvelope::DefaultPointFlags | YEnvelope::FixedX);
    Add(0.3, 0.5);
    Add(0.6, 0.5);
    Add(1.0, 0.5, YEnvelope::DefaultPointFlags | YEnvelope::FixedY);
    {
        auto menu = Open({0, 1, 2, 3});
        YEnvelopeGraphMenu* shown = menu.get();
        bool ranModally = false;
        // Ends the menu with the result code of the Clear item instead of clicking it. Seeing the
        // window shown in here proves that ExecuteMenu really ran it modally.
        whenIdle = [&] {
            ranModally = shown->IsWindowShown();
            shown->EndModal(YEnvelopeGraphMenu::ClearResult);
        };
        menu->ExecuteMenu();
        EXPECT_TRUE(ranModally);
    }
    ASSERT_EQ(envelope().GetPointCount(), 2);
    EXPECT_DOUBLE_EQ(point(0).X, 0.0);
    EXPECT_DOUBLE_EQ(point(1).X, 1.0);
    EXPECT_EQ(changes.Indices, (std::vector<int32_t>{-1}));

    changes.Indices.clear();
    // The inserted point takes its place from where the menu was opened, not from the selection:
    // pixel (30, 40) is x 0.3 and y 0.6, which sorts in between the two ends as point 1.
    auto menu = Open({0, 1});
    YEnvelopeGraphMenu* shown = menu.get();
    whenIdle = [&] { shown->EndModal(YEnvelopeGraphMenu::InsertResult); };
    menu->ExecuteMenu();
    ASSERT_EQ(envelope().GetPointCount(), 3);
    EXPECT_NEAR(point(1).X, 0.3, 1e-9);
    EXPECT_NEAR(point(1).Y, 0.6, 1e-9);
    EXPECT_FALSE(changes.Indices.empty());
    // Index -1 means that the pointer holds no point. Inserting must not leave a drag or an unsent
    // change behind, or later pointer moves would go on editing the new point.
    EXPECT_EQ(layer.GetPointerState(0).Index, -1);
    EXPECT_FALSE(layer.GetPointerState(0).ChangePending);

    changes.Indices.clear();
    // Runs the same menu object a second time; the close result must neither change the points nor
    // announce anything.
    whenIdle = [&] { shown->EndModal(YEnvelopeGraphMenu::CloseResult); };
    menu->ExecuteMenu();
    EXPECT_EQ(envelope().GetPointCount(), 3);
    EXPECT_TRUE(changes.Indices.empty());
}

// The snap buttons choose the grid units of their axis from "Disable", "3" .. "16"; a
// dismissed popup keeps the units.
TEST_F(EnvelopeMenu, SnapButtonsChooseTheGridUnits)
{
    Add(0.2, 0.5);
    // Starts from units other than 0, so the first choice has to replace a value that is already
    // set.
    envelope().OverrideUnitsY = 5;
    auto menu = Open({0});
    // Opens a unit popup by its button and answers it from the hook; a negative row dismisses it.
    // The row and the values pointer are captured by copy because whenIdle keeps the lambda after
    // this call has returned.
    const auto choose = [&](const char* button, int32_t row, std::vector<int64_t>* values) {
        whenIdle = [&, row, values] {
            auto* units = dynamic_cast<YMenu*>(LastOwned(*menu));
            ASSERT_NE(units, nullptr);
            if (values)
                for (int32_t i = 0; i < units->GetItemCount(); ++i)
                    values->push_back(units->GetMenuItem(i)->GetValue());
            if (row < 0)
                units->CloseWindow();
            else
            {
                units->SetSelection(row, false);
                units->ExecuteSelected();
            }
        };
        Click(Find(*menu, button));
    };
    std::vector<int64_t> values;
    choose("SnapY", 1, &values);
    // Row 0 carries 0 for "Disable" and row n carries n + 2, so row 1 picks 3 and row 5 picks 7.
    EXPECT_EQ(values, (std::vector<int64_t>{0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(envelope().OverrideUnitsY, 3);
    // The editor has a layer scale for an axis while its units are set, and choosing 0 takes that
    // scale away again, as the X axis shows further down.
    EXPECT_NE(editor->LayerScaleY, nullptr);
    choose("SnapX", 5, nullptr);
    EXPECT_EQ(envelope().OverrideUnitsX, 7);
    choose("SnapX", -1, nullptr);
    EXPECT_EQ(envelope().OverrideUnitsX, 7);
    choose("SnapX", 0, nullptr);
    EXPECT_EQ(envelope().OverrideUnitsX, 0);
    EXPECT_EQ(editor->LayerScaleX, nullptr);
    EXPECT_TRUE(changes.Indices.empty());
}

// A right release opens the menu for what lies under the pointer.
TEST_F(EnvelopeMenu, RightReleaseOpensTheMenuForWhatIsUnderThePointer)
{
    Add(0.2, 0.2);
    Add(0.5, 0.5);
    Add(0.8, 0.2);
    // Positions are pixels in the plot. (50, 50) is exactly the middle point. (35, 65) is 0.35,
    // 0.35, halfway between the first two points, where the curvature handle sits. (30, 70) is on
    // the same line but off the handle and selects both ends of the segment. (5, 95) hits nothing
    // and so stands for all points.
    struct Case
    {
        int32_t x, y;
        const char* caption;
        bool insert;
    } cases[] = {{50, 50, "Point properties", false},
                 {35, 65, "Point properties", true},        // the first segment's curvature handle
                 {30, 70, "Properties of 2 points", true},  // on the first segment
                 {5, 95, "Properties of all points", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.caption);
        std::string caption;
        bool insert = false;
        whenIdle = [&] {
            YControl* shown = LastOwned(*owner);
            ASSERT_NE(shown, nullptr);
            caption = shown->GetCaption().ToUtf8();
            insert = Find(*shown, "Insert") != nullptr;
            shown->EndModal(YEnvelopeGraphMenu::CloseResult);
        };
        YControlEvent event;
        event.Type = YControlEventType::RightButtonUp;
        event.TouchContact = 0;
        // Events carry window coordinates, so the editor's own offset is added to the plot
        // position.
        event.X = editor->GetWindowX() + c.x;
        event.Y = editor->GetWindowY() + c.y;
        // The menu runs modally inside ProcessEvent. By the time it returns, the hook has filled
        // caption and insert and closed the menu.
        EXPECT_EQ(editor->ProcessEvent(event), 1);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(insert, c.insert);
    }
}

// The shape previews: the stairs through their corner pixels, the handle disc of Mode 1
// at the middle sample, every shape a picture of its own.
TEST(YEnvelopeGraphMenuIcons, ShapesAreDrawnFromTheirFormulas)
{
    YAlphaMask icons[YEnvelopeGraphMenu::ShapeCount];
    for (int32_t shape = 0; shape < YEnvelopeGraphMenu::ShapeCount; ++shape)
    {
        YEnvelopeGraphMenu::DrawShapeIcon(shape, icons[shape]);
        ASSERT_EQ(icons[shape].GetWidth(), 48);
        ASSERT_EQ(icons[shape].GetHeight(), 48);
        // Compares each pair of shapes once, over the full 48 x 48 coverage bytes.
        for (int32_t other = 0; other < shape; ++other)
            if (other != 6 || shape != 7) // the two smooth shapes share their preview
                EXPECT_NE(std::vector<uint8_t>(icons[shape].GetCoverage(), icons[shape].GetCoverage() + 48 * 48),
                          std::vector<uint8_t>(icons[other].GetCoverage(), icons[other].GetCoverage() + 48 * 48))
                    << shape << " " << other;
    }
    const YAlphaMask& stairs = icons[8];
    // Follows the line from the lower left to the upper right: three rises of 14 rows each, 45 to
    // 31, 31 to 17 and 17 to 3, joined by level treads.
    for (const auto& [x, y] : {std::pair{13, 45}, {13, 31}, {24, 31}, {24, 17}, {34, 17}, {34, 3}, {45, 3}})
        EXPECT_GT(stairs.GetValue(x, y), 0) << x << "," << y;
    EXPECT_EQ(stairs.GetValue(40, 40), 0);
    // Mode 1: x squared, the handle at sample 21 on row trunc(45 - 42 / 4) = 34.
    EXPECT_EQ(icons[0].GetValue(24, 34), 255);
    EXPECT_EQ(icons[0].GetValue(26, 34), 255) << "the disc is two pixels wide each side";
    EXPECT_EQ(icons[3].GetValue(45, 37), 255) << "the free shape's handle at its end";
    YAlphaMask untouched;
    // Index 13 is one past the last shape; the call must leave the mask as it was, here still
    // empty.
    YEnvelopeGraphMenu::DrawShapeIcon(13, untouched);
    EXPECT_TRUE(untouched.IsEmpty());
}

// A tool that rebuilds the points leaves the menu with a selection of the new points, so
// the items used afterwards reach those.
TEST_F(EnvelopeMenu, ToolsThatRebuildThePointsRefillTheSelection)
{
    Add(0.2, 0.5, YEnvelope::DefaultPointFlags | YEnvelope::Marked);
    Add(0.8, 0.5);
    auto menu = Open({0});
    // The expression x evaluates to a rising line, and ending the dialog with 1 accepts it, which
    // replaces the two points by 16 new ones.
    whenIdle = [&] {
        auto* dialog = dynamic_cast<YExpressionDialog*>(LastOwned(*menu));
        ASSERT_NE(dialog, nullptr);
        dialog->GetMainEdit()->SetText(YString("x"));
        dialog->Evaluate();
        dialog->EndModal(1);
    };
    Click(Find(*menu, "", "Expression evaluator"));
    ASSERT_EQ(envelope().GetPointCount(), 16);
    // The old selection held just index 0. Without the refill, Mirror Y would turn over the first
    // point alone and the last one would stay at 1.0.
    EXPECT_EQ(selection.size(), 16u);
    Click(Find(*menu, "", "Mirror Y"));
    EXPECT_DOUBLE_EQ(point(0).Y, 1.0);
    EXPECT_DOUBLE_EQ(point(15).Y, 0.0);
}

// The steps start as 8 at the baseline; a rebuild makes count + 1 stair points over the
// x range, the closing one repeating the last step, the old ends' FixedX kept.
TEST_F(EnvelopeMenu, StepsRebuildTheEnvelopeAsStairs)
{
    Add(0.0, 0.5, YEnvelope::DefaultPointFlags | YEnvelope::FixedX);
    Add(0.5, 0.5, YEnvelope::DefaultPointFlags | YEnvelope::Marked);
    Add(1.0, 0.5);
    envelope().StepDefaultLevel = 0.1;
    auto menu = Open({1});
    menu->PrepareSteps();
    EXPECT_EQ(layer.StepCount, 8);
    // The steps pass through single precision, so 0.1 comes back as the float nearest to it;
    // comparing with the double 0.1 would fail.
    for (double value : layer.StepValues)
        EXPECT_EQ(value, double(0.1f));
    // Index 7 is the last of the 8 steps. Its value has to show up twice, at point 7 and at the
    // closing point 8.
    layer.StepValues[7] = 0.9;
    menu->RebuildFromSteps();
    ASSERT_EQ(envelope().GetPointCount(), 9);
    for (int32_t i = 0; i < 9; ++i)
    {
        SCOPED_TRACE(i);
        // Eight steps over a range of 1 are 0.125 wide each, so the ninth point closes the range
        // at exactly 1.0.
        EXPECT_DOUBLE_EQ(point(i).X, i * 0.125);
        EXPECT_EQ(point(i).Type, 8);
        EXPECT_EQ(point(i).Flags & YEnvelope::Marked, 0);
    }
    EXPECT_DOUBLE_EQ(point(7).Y, 0.9);
    EXPECT_DOUBLE_EQ(point(8).Y, 0.9);
    EXPECT_DOUBLE_EQ(point(6).Y, double(0.1f));
    EXPECT_TRUE(point(0).Flags & YEnvelope::FixedX);
    // The former last point had no FixedX, so the closing point gets none either; each new end
    // follows the old end on its own side.
    EXPECT_FALSE(point(8).Flags & YEnvelope::FixedX);
    EXPECT_EQ(selection.size(), 9u) << "the new points";
    EXPECT_EQ(changes.Indices, (std::vector<int32_t>{-1}));
    // Any count already set makes PrepareSteps leave the steps alone, so reopening the step editor
    // does not lose the user's values.
    layer.StepCount = 3;
    menu->PrepareSteps();
    EXPECT_EQ(layer.StepCount, 3) << "kept once set";
}

namespace
{
// Notes the page name and the control's caption as text during the call, so the test does not need
// the exported control afterwards.
struct PageLog : YHelpExporter
{
    void ExportPage(YControl& control, const YString& name, int32_t, bool) override
    {
        pages.push_back(name.ToUtf8() + ":" + control.GetCaption().ToUtf8());
    }
    std::vector<std::string> pages;
};
} // namespace

// The help export hands over the menu built for the current selection, except while only
// windows are exported.
TEST_F(EnvelopeMenu, HelpExportIncludesTheMenu)
{
    Add(0.2, 0.5);
    Add(0.8, 0.5);
    PageLog exporter;
    // ExportMode is static and outlives this test, so it goes back to 0 after the second export.
    YHelpExporter::ExportMode = 2;
    layer.ExportSubWindows(*editor, exporter);
    EXPECT_TRUE(exporter.pages.empty());
    YHelpExporter::ExportMode = 1;
    layer.ExportSubWindows(*editor, exporter);
    YHelpExporter::ExportMode = 0;
    EXPECT_EQ(exporter.pages, (std::vector<std::string>{"EnvelopeMenu:Properties of all points"}));
}

// "Step sequencer" runs the step editor on the layer's steps: Ok rebuilds the envelope
// and closes the menu, Cancel leaves it (the first steps stay made).
TEST_F(EnvelopeMenu, StepSequencerRunsOnTheLayersSteps)
{
    Add(0.2, 0.5);
    Add(0.8, 0.5);
    auto menu = Open({0, 1});
    // Clicks the step item and answers its editor from the hook, with 1 for Ok and 2 for Cancel.
    // The answer is captured by copy because the hook stays set after this lambda returns.
    const auto run = [&](int32_t answer) {
        whenIdle = [&, answer] {
            YControl* steps = LastOwned(*menu);
            ASSERT_NE(steps, nullptr);
            EXPECT_EQ(steps->GetIdentifier().ToUtf8(), "EnvelopeStepSequencerEditor");
            EXPECT_EQ(steps->GetCaption().ToUtf8(), "Step sequencer");
            steps->EndModal(answer);
        };
        Click(Find(*menu, "StepSequencer"));
    };
    run(2);
    // The 8 steps were made before the editor opened, so they stay on the layer although the
    // envelope was not rebuilt.
    EXPECT_EQ(layer.StepCount, 8);
    EXPECT_EQ(envelope().GetPointCount(), 2);
    EXPECT_TRUE(changes.Indices.empty());
    run(1);
    ASSERT_EQ(envelope().GetPointCount(), 9);
    EXPECT_EQ(point(3).Type, 8);
    EXPECT_EQ(changes.Indices, (std::vector<int32_t>{-1}));
}

// The caption carries the envelope presets: the bar, Copy and Paste, and Random, which
// mixes random settings from the stored presets.
TEST_F(EnvelopeMenu, CaptionCarriesTheEnvelopePresets)
{
    auto menu = Open({});
    EXPECT_EQ(menu->GetPresetManager().GetTarget(), &layer);
    EXPECT_EQ(menu->GetPresetManager().GetPresetType().ToUtf8(), "yenvelope");
    YCaptionItems* items = YCaptionItems::Find(*menu);
    ASSERT_NE(items, nullptr);
    std::vector<std::string> identifiers;
    for (YCaptionButton* button : items->GetItems())
        identifiers.push_back(button->Identifier.ToUtf8() + ":" + std::to_string(button->Order));
    // The list is not sorted by Order, since -90 stands ahead of -100. Two buttons share the
    // identifier Random, so the one checked below is picked by its position and not by name.
    EXPECT_EQ(identifiers, (std::vector<std::string>{"Random:-90", "Presets:-100", "Previous:-99", "Next:-98",
                                                     "Random:-97", "Copy:-91", "Paste:-91"}));
    const YCaptionButton& random = *items->GetItems()[0];
    EXPECT_EQ(random.Caption.GetText().ToUtf8(), "Random");
    EXPECT_TRUE(random.Flags2 & YCaptionButton::GapAfter);
    EXPECT_EQ(random.HelpText.ToUtf8(),
              "<name><img icon=randomize> Random</name> button generates random settings using the existing presets.");
}

// The help texts of the items are those of the menu; the expression evaluator's ends
// with the text of "F_Expressions".
TEST_F(EnvelopeMenu, ItemsCarryTheirHelp)
{
    Add(0.2, 0.5);
    auto menu = Open({0});
    EXPECT_EQ(menu->GetHelpText().Mid(0, 43).ToUtf8(), "<name>Envelope graph menu</name> provides a");
    const YString expression = Find(*menu, "", "Expression evaluator")->GetHelpText();
    // Compares only the tail, which is looked up under the same key, so the check holds whatever
    // wording the shared text has. The length test comes first because the start of the tail is
    // found by subtraction.
    const YString ending = YString("<p><p>") + YGlobals::Get().GetText(YString("F_Expressions"));
    ASSERT_GE(expression.GetLength(), ending.GetLength());
    EXPECT_EQ(expression.Mid(expression.GetLength() - ending.GetLength(), ending.GetLength()), ending);
    EXPECT_EQ(Find(*menu, "SnapX")->GetHelpText().ToUtf8(), "");
    EXPECT_EQ(Find(*menu, "SnapY")->GetHelpText().Mid(0, 32).ToUtf8(), "<name>Snap</name> button activat");
    EXPECT_EQ(Find(*menu, "", "Mirror Y")->GetHelpText().ToUtf8(),
              "<name>Mirror Y</name> button inverts the Y coordinates of all points.");
}

// The audio side reads the envelope only when the lock is free at once, while the menu's
// operations edit, sort and rebuild the points; what it reads is whole. Run under
// ThreadSanitizer too.
TEST_F(EnvelopeMenu, AudioSideReadsWithoutWaitingWhileTheMenuEdits)
{
    YReadWriteLock lock;
    envelope().SetLock(&lock);
    for (double x : {0.0, 0.3, 0.6, 1.0})
        Add(x, 0.5);
    auto menu = Open({0, 1, 2, 3});
    // Starts reading once the points and the menu are in place. It uses the local lock, so it has
    // to stop before the envelope lets go of that lock below.
    AudioSideEnvelopeReader audio(envelope(), lock);
    // Rebuilding with 4 steps leaves 5 points in place of 4, so the reader also meets a change in
    // the number of points, not only in their values.
    layer.StepCount = 4;
    for (int32_t round = 0; round < 40; ++round)
    {
        for (const char* item : {"Randomize", "Mirror X", "Mirror Y", "Distribute points"})
            if (YControl* button = Find(*menu, "", item))
                Click(button);
        // True in rounds 9, 19, 29 and 39, so the later rounds edit points that a rebuild has
        // made.
        if (round % 10 == 9)
            menu->RebuildFromSteps();
    }
    EXPECT_EQ(audio.Stop(), 0);
    // With all four items present, 40 rounds make 160 clicks and 4 rebuilds. The limit of 100
    // shows that the edits really ran without depending on the exact count.
    EXPECT_GE(changes.Indices.size(), 100u);
    envelope().SetLock(nullptr);
}
