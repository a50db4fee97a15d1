#pragma once

#include "controls/YPanel.h"
#include "data/YEnvelope.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YGeometry.h"
#include "presets/YPresetManager.h"

#include <cstdint>
#include <vector>

class YButton;
class YCaptionButton;
class YEnvelope;
class YEnvelopeGraph;
class YGraphEditor;
class YMenuCheckItem;
class YSelector;
struct YControlPointArgs;

// The popup of an envelope graph, built for the points selected when it opens: drawing
// mode, lock, snapping, inserting, clearing, distributing, randomising and mirroring
// points, the tools, and the curvature and smoothing of the points, with the envelope's
// preset bar in its caption. Every item applies its change at once; Insert points and
// Clear points close the popup and are carried out by ExecuteMenu. One object serves one
// opening, on the GUI thread.
//
// The selection holds point indices in envelope order; it is refilled from the layer
// whenever an operation rebuilds or reorders the points, so it never names a point that
// has gone.
class YEnvelopeGraphMenu : public YPanel
{
public:
    static constexpr int32_t ShapeCount = 13;
    static constexpr int32_t ShapeIconSize = 48;
    static constexpr int32_t CloseResult = 1;
    static constexpr int32_t InsertResult = 10;
    static constexpr int32_t ClearResult = 12;
    // The segment shapes in the order of their type numbers.
    static const char* const ShapeNames[ShapeCount];

    // The editor is the window's owner and is repainted after every change; the selection
    // must outlive the menu; position is where the menu opened (control coordinates),
    // where Insert points inserts.
    YEnvelopeGraphMenu(YGraphEditor& parent, YEnvelopeGraph& graph, YPoint position, std::vector<int32_t>& selection,
                       bool insertAllowed);
    ~YEnvelopeGraphMenu() override;

    // Runs the popup modally at the pointer, then carries out Clear points or Insert points.
    void ExecuteMenu();

    // The preview of a segment shape into a 48 x 48 mask, y upwards; nothing for other types.
    static void DrawShapeIcon(int32_t shape, YAlphaMask& icon);

    // Gives the layer its first steps when it has none: 8 at the envelope's baseline.
    void PrepareSteps();
    // What a confirmed step sequencer does: the envelope becomes count + 1 stair points
    // over the x range from the layer's steps (the closing point repeats the last step),
    // the old end points' FixedX kept; then the menu closes.
    void RebuildFromSteps();

    const YAlphaMask& GetShapeIcon(int32_t shape) const { return shapeIcons[shape]; }
    YPresetManager& GetPresetManager() { return presetManager; }
    YMenuCheckItem* GetLockedCheck() const { return lockedCheck; }
    YSelector* GetCurvatureSelector() const { return curvatureSelector; }

    // --- Item handlers ---
    void OnGlobalChange(YControlEventArgs& args);
    void OnLockChange(YControlEventArgs& args);
    // The sender's attachment 0 names the axis: 0 x, else y.
    void OnSnapButton(YControlPointArgs& args);
    // The step sequencer run modally on the layer's steps; confirmed, the envelope
    // becomes its stairs and the menu closes.
    void OnStepSequencer(YControlPointArgs& args);
    void OnDistribute(YControlPointArgs& args);
    void OnRandomize(YControlPointArgs& args);
    void OnInvertX(YControlPointArgs& args);
    void OnInvertY(YControlPointArgs& args);
    void OnCurvatureChange(YControlEventArgs& args);
    void OnClearCurvature(YControlPointArgs& args);
    void OnIntegralCurvature(YControlEventArgs& args);
    void OnLockSidesChange(YControlEventArgs& args);
    void OnProportionalChange(YControlEventArgs& args);
    void OnSmoothnessCheckChange(YControlEventArgs& args);
    void OnClearSmoothing(YControlPointArgs& args);
    void OnExportCSV(YControlPointArgs& args);
    void OnImportCSV(YControlPointArgs& args);
    void OnExpressionEvaluator(YControlPointArgs& args);
    void OnAnalyseAudio(YControlPointArgs& args);

private:
    // An edit of the points under the envelope's exclusive lock, then the step after it
    // and the announcement.
    template <typename Edit, typename After>
    void EditSelection(const char* entryName, Edit&& edit, After&& afterUnlock);
    template <typename Edit>
    void EditSelection(const char* entryName, Edit&& edit);
    // The change made to every selected point.
    template <typename Change>
    void ForSelected(const char* entryName, Change&& change);
    void BuildRows(bool insertAllowed);
    void AddModeRow();
    void AddSnapRow();
    YMenuCheckItem& AddSnapCheck(YLayout& row, const char* identifier, const char* caption, const char* help,
                                 bool checked);
    // Insert points, Step sequencer and Clear points.
    void AddPointCommandRow(bool insertAllowed);
    void AddToolRow();
    // The commands that write the graph to a file or make it from one, a formula or audio.
    void AddGraphSourceCommands(YLayout& row);
    YButton& AddCommand(YLayout& row, const char* identifier, const char* text, const YString& help);
    YMenuCheckItem& AddCheck(YLayout& row, const char* identifier, const char* caption, const char* description,
                             bool checked);
    void AddSnapButton(YMenuCheckItem& item, const char* identifier, int32_t icon, int32_t axis);
    void BuildCurvaturePanel();
    void BuildSmoothingPanel();
    YCaptionButton& AddToggle(YControl& panel, const char* identifier, const char* text, bool on, const char* help);
    // The change announcement and the repaint after an edit of the points.
    void AnnounceChange();
    YEnvelope::Point& SelectedPoint(size_t k);
    void ClearSelectedPoints();
    // After a tool that may have rebuilt the points: the selection again, the repaint.
    void RefillSelection();

    YGraphEditor& parent;
    YEnvelope* envelope;
    YEnvelopeGraph& graph;
    std::vector<int32_t>& selection;
    YPoint position;
    int32_t lockedCount = 0;
    YMenuCheckItem* drawingModeCheck = nullptr;
    YMenuCheckItem* snapXCheck = nullptr;
    YMenuCheckItem* snapYCheck = nullptr;
    YMenuCheckItem* lockedCheck = nullptr;
    YSelector* curvatureSelector = nullptr;
    YCaptionButton* integralCurvatureButton = nullptr;
    YCaptionButton* proportionalButton = nullptr;
    YCaptionButton* lockSidesButton = nullptr;
    YCaptionButton* fasterSmoothingButton = nullptr;
    YAlphaMask shapeIcons[ShapeCount];
    YPresetManager presetManager;
};
