/*
 * Builds and runs the popup that edits an envelope graph and the points selected in it. The
 * constructor does all the building: caption and preset controls first, then the rows of checks
 * and commands, then the curvature and smoothing panels if there is a selection. Most items are
 * wired to handlers that act while the popup is open. Insert points and Clear points carry a modal
 * value instead, which ExecuteMenu receives when the modal run ends and only then acts on. Menu
 * and caller share one selection vector by reference, so changes to it here are seen by the
 * caller.
 */
#include "editors/YEnvelopeGraphMenu.h"

#include "controls/YButton.h"
#include "controls/YDialogButtons.h"
#include "controls/YSelector.h"
#include "core/YEntryGuard.h"
#include "core/YFormat.h"
#include "core/YScopedLock.h"
#include "data/YGlobals.h"
#include "editors/YEnvelopeEditorPanel.h"
#include "editors/YEnvelopeGraph.h"
#include "editors/YGraphEditor.h"
#include "editors/YMenuButtonItem.h"
#include "editors/YMenuCheckItem.h"
#include "gui/YCaptionButton.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "styles/YCaptionItems.h"
#include "toolwindows/YPresetBar.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr int32_t LargeFont = 4;
constexpr int32_t SnapHorizontalIcon = 56;
constexpr int32_t SnapVerticalIcon = 57;
constexpr int32_t CaptionNormal = 2;
constexpr int32_t WindowLook = 2;

constexpr const char* MenuHelp =
    "<name>Envelope graph menu</name> provides additional features which are used to edit the graph. Open the menu "
    "using right mouse button in the graph. Please note that if you select some points in the graph, or click on a "
    "point for example, the menu will be different and will cover only those features related to the selected set "
    "of points.";
constexpr const char* SnapDescription = "In snap to grid mode most operations are moved to the nearest grid.";
// The leading space matters, because this text is appended directly to the sentence of both the
// export and the import help.
constexpr const char* CsvFormatHelp =
    " CSV file is a simple text format, which has multiple lines with X and Y coordinates delimited by ';'. For "
    "example: <p>0.275;0.2<p>0.438;0.5<p>0.775;0.67";

// Gives null when the control belongs to no module; the constructor passes the result on as the
// panel's parent without a test.
YControl* DesktopOf(YControl& control)
{
    YWindowsModule* module = control.GetModule();
    return module ? module->GetDesktopControl() : nullptr;
}

YString Text(const char* text)
{
    return YString(text);
}
} // namespace

// The index is the point's Type, and it also picks the entry of shapeIcons and the row in the
// curvature selector, so all three must keep the same order: 8 is Stairs here and in the icon
// drawing. Raising ShapeCount without adding a name still compiles, but leaves a null pointer in
// the last slot, which BuildCurvaturePanel would pass to Text.
const char* const YEnvelopeGraphMenu::ShapeNames[ShapeCount] = {
    "Mode 1", "Mode 2", "Mode 3", "Free 1", "Double 1", "Double 2", "Smooth 1",
    "Smooth 2", "Stairs", "Pulses", "Saw", "Triangles", "Sines"};

// Works in a fixed order, since later steps read what earlier ones set: lockedCount is needed by
// AddModeRow, and the shape icons by BuildCurvaturePanel. The selection is kept as a reference,
// not copied, and its indices must be valid for the envelope on entry because the lock count reads
// the points straight away.
YEnvelopeGraphMenu::YEnvelopeGraphMenu(YGraphEditor& parent_, YEnvelopeGraph& graph_, YPoint position_,
                                       std::vector<int32_t>& selection_, bool insertAllowed)
    : YPanel(DesktopOf(parent_), Text("EnvelopeMenu"), true), parent(parent_), envelope(graph_.GetEnvelope()),
      graph(graph_), selection(selection_), position(position_)
{
    RunGuarded("YEnvelopeGraphMenu::YEnvelopeGraphMenu", [&] {
        CreateWindow(&parent, YString(), false, YPoint{0, 0}, 1, 1, false);
        SetFlag(Flag::AutoSaveState, false);
        SetHelp(Text(MenuHelp));
        SetEnvelopePresetTarget(presetManager, graph, this);
        CreateRandomButton(presetManager, *this, true, true);
        CreatePresetBar(presetManager, *this, 1, false, true, true);
        CreateClipboardButtons(presetManager, *this);
        // A loaded preset goes through the same handler as the drawing mode and snap checks.
        presetManager.OnPresetLoaded.Subscribe(this, &YEnvelopeGraphMenu::OnGlobalChange);

        for (size_t k = 0; k < selection.size(); ++k)
            if (SelectedPoint(k).Flags & YEnvelope::Locked)
                ++lockedCount;
        const int32_t count = int32_t(selection.size());
        // This test comes before the one for a single point, so the only point of an envelope
        // counts as "all points". With 8 points in the envelope, 8 selected give "all points", 1
        // gives "Point properties" and 3 give "Properties of 3 points". Only the sizes are
        // compared, which relies on the selection holding no index twice.
        if (count == envelope->GetPointCount())
            SetCaption(Text("Properties of all points"), CaptionNormal);
        else if (count == 1)
            SetCaption(Text("Point properties"), CaptionNormal);
        else
            SetCaption(YFormat(Text("Properties of {0} points")).ArgInt(count).GetText(), CaptionNormal);
        SetControlType(WindowLook);
        AddCloseButton(*this);

        BuildRows(insertAllowed);
        // Both panels read the first selected point, so they must not be built without one. After
        // this return curvatureSelector and the four toggle pointers stay null and the icons stay
        // undrawn; code that uses them has to allow for that.
        if (selection.empty())
            return;
        // The masks must be drawn before BuildCurvaturePanel, which hands them to the selector
        // items.
        for (int32_t shape = 0; shape < ShapeCount; ++shape)
            DrawShapeIcon(shape, shapeIcons[shape]);
        BuildCurvaturePanel();
        BuildSmoothingPanel();
    });
}

YEnvelopeGraphMenu::~YEnvelopeGraphMenu() = default;

// Maps a position in the selection to its point, so k counts selected points and is not an
// envelope index: with a selection of {2, 5}, k = 1 gives point 5. Nothing is checked here; k must
// be below the selection's size.
YEnvelope::Point& YEnvelopeGraphMenu::SelectedPoint(size_t k)
{
    return envelope->GetPoint(selection[k]);
}

// The new item gets the menu as its parent and goes to the end of the row. Members that point to
// such items are plain pointers, and the defaulted destructor does not delete through them.
YMenuCheckItem& YEnvelopeGraphMenu::AddCheck(YLayout& row, const char* identifier, const char* caption,
                                             const char* description, bool checked)
{
    auto* item = new YMenuCheckItem(this, Text(identifier), Text(caption), Text(description), checked);
    row.Append(*item);
    return *item;
}

// Returns the button unconnected. The caller decides whether it gets a click handler, which works
// while the popup is open, or a modal value, which ExecuteMenu evaluates.
YButton& YEnvelopeGraphMenu::AddCommand(YLayout& row, const char* identifier, const char* text, const YString& help)
{
    auto* button = new YButton(this, Text(identifier), YItemContentRef::MakeText(Text(text), YItemContent::CenteredItem));
    button->SetHelp(help);
    row.Append(*button);
    return *button;
}

// Places the button inside the check item, at its right side, rather than in the row. Both snap
// buttons share one handler, so the axis stored as attachment 0 is what tells them apart: 0 for X,
// 1 for Y.
void YEnvelopeGraphMenu::AddSnapButton(YMenuCheckItem& item, const char* identifier, int32_t icon, int32_t axis)
{
    auto* button = new YButton(&item, Text(identifier), YItemContentRef::MakeIcon(icon));
    button->GetAttachments().Set(0, YAttachedValue::FromNumber(axis));
    YLayout::Create<YSideLayout>(item, int32_t(YSideLayout::Right)).Append(*button);
    button->OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnSnapButton);
    if (axis != 0)
        button->SetHelp(Text("<name>Snap</name> button activates the snap to grid feature. Alternatively you can press "
                             "<control>Alt</control> while dragging a point or selection."));
}

void YEnvelopeGraphMenu::BuildRows(bool insertAllowed)
{
    AddModeRow();
    AddSnapRow();
    AddPointCommandRow(insertAllowed);
    AddToolRow();
}

void YEnvelopeGraphMenu::AddModeRow()
{
    YLayout& row = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top));
    drawingModeCheck = &AddCheck(row, "DrawingMode", "Drawing mode",
                                 "Drawing mode hides smoothing and curvatures and lets you draw the shape.",
                                 envelope->DrawingMode);
    drawingModeCheck->OnChange.Subscribe(this, &YEnvelopeGraphMenu::OnGlobalChange);
    // The box starts checked only if the whole selection is locked; with 2 of 3 points locked it
    // starts unchecked. Unlike the drawing mode, which is a setting of the envelope, the lock is a
    // flag of each point and so has its own handler.
    lockedCheck = &AddCheck(row, "Locked", "Locked", "Locked points cannot be moved or changed.",
                            lockedCount == int32_t(selection.size()));
    lockedCheck->OnChange.Subscribe(this, &YEnvelopeGraphMenu::OnLockChange);
}

void YEnvelopeGraphMenu::AddSnapRow()
{
    YLayout& row = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top));
    snapXCheck = &AddSnapCheck(row, "SnaptogridX", "Snap to grid X",
                               "<name>Snap to grid X</name> activates the snap to grid feature. Alternatively you can "
                               "press <control>Alt</control> while dragging a point or selection.",
                               envelope->SnapToGridX);
    AddSnapButton(*snapXCheck, "SnapX", SnapHorizontalIcon, 0);
    snapYCheck = &AddSnapCheck(row, "SnaptogridY", "Snap to grid Y",
                               "<name>Snap to grid Y</name> activates the snap to grid feature. Alternatively you can "
                               "press <control>Alt</control> while dragging a point or selection.",
                               envelope->SnapToGridY);
    AddSnapButton(*snapYCheck, "SnapY", SnapVerticalIcon, 1);
}

// Adds what the two snap checks have in common: the short description, their own longer help, and
// the handler for envelope-wide settings.
YMenuCheckItem& YEnvelopeGraphMenu::AddSnapCheck(YLayout& row, const char* identifier, const char* caption,
                                                 const char* help, bool checked)
{
    YMenuCheckItem& check = AddCheck(row, identifier, caption, SnapDescription, checked);
    check.SetHelp(Text(help));
    check.OnChange.Subscribe(this, &YEnvelopeGraphMenu::OnGlobalChange);
    return check;
}

void YEnvelopeGraphMenu::AddPointCommandRow(bool insertAllowed)
{
    YLayout& row = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top));
    if (insertAllowed)
    {
        YButton& insert = AddCommand(row, "Insert", "Insert points",
                                     "<name>Insert point</name> button creates a point at mouse position.");
        insert.SetFont(LargeFont);
        // Inserting needs room for one more point, so the button is disabled once the envelope has
        // reached the graph's maximum.
        insert.SetEnabled(envelope->GetPointCount() < graph.MaxPointCount);
        // No click handler is attached; this value comes back from the modal run and makes
        // ExecuteMenu insert the point.
        insert.SetModalValue(InsertResult);
    }
    YButton& steps = AddCommand(row, "StepSequencer", "Step sequencer",
                                "<name>Step sequencer</name> button generates the envelope from step sequencer.");
    steps.SetFont(LargeFont);
    steps.OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnStepSequencer);
    // Clearing works on the selection, so the button is left out when nothing is selected.
    if (!selection.empty())
    {
        YButton& clear = AddCommand(row, "", "Clear points", "<name>Clear points</name> button deletes all points.");
        clear.SetFont(LargeFont);
        // Disabled when the envelope is already at the graph's minimum number of points.
        clear.SetEnabled(envelope->GetPointCount() > graph.MinPointCount);
        clear.SetModalValue(ClearResult);
    }
}

// The selection's size decides which commands appear: none of the point tools for 0, randomize and
// the two mirrors from 1, and distribute from 3, as two points have none between them to space
// out. The commands that create or export the whole graph are added in every case.
void YEnvelopeGraphMenu::AddToolRow()
{
    const int32_t count = int32_t(selection.size());
    YLayout& row = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top));
    if (count >= 3)
        AddCommand(row, "", "Distribute points",
                   "<name>Distribute points</name> button makes all points equally spaced.")
            .OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnDistribute);
    if (count >= 1)
    {
        AddCommand(row, "", "Randomize", "<name>Randomize</name> button slightly modifies the Y coordinates.")
            .OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnRandomize);
        AddCommand(row, "", "Mirror X", "<name>Mirror X</name> button inverts the X coordinates of all points.")
            .OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnInvertX);
        AddCommand(row, "", "Mirror Y", "<name>Mirror Y</name> button inverts the Y coordinates of all points.")
            .OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnInvertY);
    }
    AddGraphSourceCommands(row);
}

void YEnvelopeGraphMenu::AddGraphSourceCommands(YLayout& row)
{
    const YString exportHelp =
        Text("<name>Export CSV</name> feature lets you export the graph to a CSV file.") + Text(CsvFormatHelp);
    AddCommand(row, "", "Export CSV", exportHelp).OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnExportCSV);
    const YString importHelp =
        Text("<name>Import CSV</name> feature lets you select a CSV file and imports the graph points from it.") +
        Text(CsvFormatHelp);
    AddCommand(row, "", "Import CSV", importHelp).OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnImportCSV);
    const YString expressionHelp =
        Text("<name>Expression evaluator</name> lets you generate points based on a mathematic formula. The only input "
             "variable is 'x', so as an example you may write 'ln(x^3 + 1) - sin(x*x)'.<p><p>") +
        YGlobals::Get().GetText(Text("F_Expressions"));
    AddCommand(row, "", "Expression evaluator", expressionHelp)
        .OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnExpressionEvaluator);
    AddCommand(row, "", "Analyse audio",
               "<name>Analyse audio</name> lets you analyse a portion of an audio file at specified intervals, extract "
               "its level envelope and use those levels to construct the graph's curve.")
        .OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnAnalyseAudio);
}

// Adds an on/off button to the panel's caption. Because the flag arrives as a bool, callers can
// pass a masked flag word directly: any set bit, however high, becomes 1 before it is stored in
// the 8-bit value.
YCaptionButton& YEnvelopeGraphMenu::AddToggle(YControl& panel, const char* identifier, const char* text, bool on,
                                              const char* help)
{
    auto made = std::make_unique<YCaptionButton>(Text(identifier),
                                                 YItemContentRef::MakeText(Text(text), YItemContent::CenteredItem),
                                                 true, YValueBinding<uint8_t>(on ? 1 : 0));
    made->HelpText = Text(help);
    // Ownership moves to the caption items here and the local pointer is empty afterwards, so the
    // help text has to be set before this call. Callers keep the address of the returned
    // reference.
    return YCaptionItems::Add(panel, std::move(made));
}

// Needs at least one selected point. The selector and the toggle show the values of the first
// selected point, even if the others differ.
void YEnvelopeGraphMenu::BuildCurvaturePanel()
{
    const YEnvelope::Point& first = SelectedPoint(0);
    auto* panel = new YPanel(this, Text("Curvature"), true);
    panel->SetCaption(Text("Curvature"), CaptionNormal);
    YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top)).Append(*panel);

    curvatureSelector = new YSelector(panel, Text("Value"));
    for (int32_t shape = 0; shape < ShapeCount; ++shape)
    {
        YItemContentRef item;
        MakeIconTextContent(item, Text(ShapeNames[shape]), shapeIcons[shape], 1, YItemContent::ImageLeft);
        YItemContent& record = *item.GetForWriting();
        record.alignment = 9;
        // Overrides the ImageLeft given when the content was made, so that the preview stands
        // above its name.
        record.imagePosition = YItemContent::ImageAbove;
        curvatureSelector->AddItem(item);
    }
    YLayout::Create<YSideLayout>(*panel, int32_t(YSideLayout::Top)).Append(*curvatureSelector);
    // The clamp keeps a Type outside the table from selecting a row that does not exist: 15 would
    // show as 12, "Sines". The handler is subscribed only after this, so setting the initial row
    // cannot reach OnCurvatureChange and write to the points.
    curvatureSelector->SetSelection(std::clamp(first.Type, 0, ShapeCount - 1), false);
    curvatureSelector->OnChange.Subscribe(this, &YEnvelopeGraphMenu::OnCurvatureChange);

    auto* clear = new YMenuButtonItem(panel, Text("Clear"), Text("Clear curvature"),
                                      Text("Sets the curvature to the default value, a straight line."));
    YLayout::Create<YSideLayout>(*panel, int32_t(YSideLayout::Top)).Append(*clear);
    clear->OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnClearCurvature);

    integralCurvatureButton =
        &AddToggle(*panel, "IntegralCurvature", "Integral curvature", first.Flags & YEnvelope::IntegralCurvature,
                   "<name>Integral curvature</name> makes the multi-curvature modes such as rectangles always have an "
                   "integral number of items, e.g. 1, 2, 3, ... rectangles. If you disable this, it will be also "
                   "possible to have for example 2.3 rectangles, which will however cause a discontinuity.");
    integralCurvatureButton->OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnIntegralCurvature);
}

// Like the curvature panel, it needs a selected point and takes its starting states from the first
// one.
void YEnvelopeGraphMenu::BuildSmoothingPanel()
{
    const YEnvelope::Point& first = SelectedPoint(0);
    auto* panel = new YPanel(this, Text("Smoothing"), true);
    panel->SetCaption(Text("Smoothing"), CaptionNormal);
    YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top)).Append(*panel);

    lockSidesButton = &AddToggle(*panel, "LockSides", "Lock sides", first.Flags & YEnvelope::LockSides,
                                 "<name>Lock sides</name> makes the smoothing factor equal on both sides.");
    lockSidesButton->OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnLockSidesChange);
    proportionalButton =
        &AddToggle(*panel, "Proportional", "Proportional", first.Flags & YEnvelope::Proportional,
                   "<name>Proportional</name> makes the smoothing area size defined by the smaller side.");
    proportionalButton->OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnProportionalChange);
    // Only the low byte of SmoothingType decides: 0x101 shows the toggle on, 0x100 shows it off.
    fasterSmoothingButton = &AddToggle(*panel, "FasterSmoothness", "Faster smoothing", (first.SmoothingType & 0xFF) != 0,
                                       "<name>Faster smoothing</name> enables slightly faster algorithm, which can "
                                       "however often cause unnecessary curving.");
    fasterSmoothingButton->OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnSmoothnessCheckChange);

    auto* clear = new YMenuButtonItem(panel, Text("Clear"), Text("Clear smoothing"),
                                      Text("Sets the smoothing length to zero, thus smoothing is disabled."));
    YLayout::Create<YSideLayout>(*panel, int32_t(YSideLayout::Top)).Append(*clear);
    clear->OnClick.Subscribe(this, &YEnvelopeGraphMenu::OnClearSmoothing);
}

// The two deferred actions run after the modal call has returned. Any other result, such as
// CloseResult, passes both branches and changes nothing further.
void YEnvelopeGraphMenu::ExecuteMenu()
{
    bool cleared = false;
    RunGuarded("YEnvelopeGraphMenu::ExecuteMenu", [&] {
        const int32_t result = ExecuteModalAtCursor();
        if (result == ClearResult)
        {
            ClearSelectedPoints();
            // Reached only when ClearSelectedPoints has returned normally, so a removal that
            // throws is not announced.
            cleared = true;
        }
        else if (result == InsertResult)
        {
            // Uses the position stored when the menu was built, as the pointer has since moved to
            // the popup's button.
            graph.InsertPointAt(parent, 0, position.x, position.y, 0, false);
            graph.ResetPointer(0);
        }
    });
    // Announced in a guarded step of its own, after ClearSelectedPoints has released the
    // envelope's lock on return.
    if (cleared)
        RunGuarded("YEnvelopeGraphMenu::ExecuteMenu", [&] { AnnounceChange(); });
}

// Collects the indices that may go, then removes them from the highest down. With {0, 2, 5}
// selected and point 0 fixed, 5 is removed first and then 2; the other way round, removing 2 would
// shift point 5 to index 4 and the next removal would hit its neighbour.
void YEnvelopeGraphMenu::ClearSelectedPoints()
{
    YScopedLock held(envelope->GetLock());
    // From the last index down, so that the indices still to come stay valid.
    std::vector<int32_t> doomed;
    // Indices outside the envelope are skipped, and so are points fixed in X or Y: one of the two
    // flags is enough to keep a point. The checks run under the lock, so they hold for the removal
    // below.
    for (int32_t index : selection)
        if (index >= 0 && index < envelope->GetPointCount() &&
            !(envelope->GetPoint(index).Flags & (YEnvelope::FixedX | YEnvelope::FixedY)))
            doomed.push_back(index);
    // Makes the reverse pass strictly descending without relying on the order of the selection.
    std::sort(doomed.begin(), doomed.end());
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        envelope->RemovePoint(*it, false, true);
    // Empties the caller's vector as well, including the fixed points that were kept, because
    // their old indices may no longer match after the removal.
    selection.clear();
}
