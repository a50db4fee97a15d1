// The spectrum analyser shown in graph editors.
#include "multiband/analyser/YAnalyzer.h"

#include "core/YNumberTexts.h"
#include "dsp/YGraphScale.h"
#include "editors/YGraphEditor.h"

#include <algorithm>
#include <cmath>

namespace
{
// The axis holds log10 of the frequency, so 3 reads as 1000 Hz.
YString FrequencyText(double value) { return FormatFrequency(std::pow(10.0, value)); }
} // namespace

// DetachGraphEditor undoes the subscription, layers, range binding and scales set here, so a new
// tie to the editor needs its counterpart there.
void YAnalyzer::AttachGraphEditor(YGraphEditor& editor)
{
    editor.OnBeforePaint.Subscribe(this, &YAnalyzer::UpdateMaximum);
    AddLayersTo(editor);
    if (Options & CursorReadout)
    {
        editor.SetOption(YGraphEditor::ValueInfo | YGraphEditor::CrosshairX | YGraphEditor::CrosshairY, true);
        editor.SetCoordinatesTextCallback(&FormatCursorText);
    }
    if (Options & FrequencyAxis)
    {
        editor.RangeX = {std::log10(20.0), std::log10(20000.0)};
        editor.SetXValueTextCallback(&YGraphEditor::ValueOnly<&FrequencyText>);
        editor.ScaleX = &frequencyScale;
    }
    if (Options & FirstDbAxis)
    {
        editor.SetValueTextCallback(&YGraphEditor::ValueOnly<&DecibelValueText>);
        // Curves that ignore the vertical zoom keep their place, so the labels beside them must
        // not zoom either.
        if (!(GetCurve(0, 0).LayerFlags & YAnalyzerLayer::FollowVerticalZoom))
            editor.SetOption(YGraphEditor::ZoomLabelsY, false);
    }
    if (Options & SecondDbAxis)
    {
        editor.SetOption(YGraphEditor::LabelsY2, true);
        editor.SetY2ValueTextCallback(&YGraphEditor::ValueOnly<&DecibelValueText>);
        if (!(GetCurve(0, 0).LayerFlags & YAnalyzerLayer::FollowVerticalZoom))
            editor.SetOption(YGraphEditor::ZoomLabelsY2, false);
    }
    ApplyDbAxes(editor);
    SetAttachedEditorCount(attachedEditors + 1);
    shownIn.push_back(&editor);
    editor.BindRange(&Settings.Zoom);
    editor.UpdateGeometry();
    ApplyDisplaySettings();
}

// Sets just the ranges and scales of the decibel axes, from the current display floor.
void YAnalyzer::ApplyDbAxes(YGraphEditor& editor)
{
    // The curves draw their levels from the floor (0) to 0 dB (1) of the plot's height.
    const YGraphEditor::AxisRange levels{displayFloorDb, 0.0};
    if (Options & FirstDbAxis)
    {
        editor.RangeY = levels;
        editor.ScaleY = &dbScale;
    }
    if (Options & SecondDbAxis)
    {
        editor.RangeY2 = levels;
        editor.ScaleY2 = &dbScale;
    }
}

void YAnalyzer::DetachGraphEditor(YGraphEditor& editor)
{
    editor.OnBeforePaint.RemoveSubscriber(this);
    // Runs backwards because a removal shifts the layers behind it. Layers of other owners stay.
    for (int32_t i = editor.GetLayerCount() - 1; i >= 0; --i)
        if (auto* layer = dynamic_cast<YAnalyzerLayer*>(editor.GetLayer(i)); layer && layer->Owner == this)
            editor.RemoveGraph(layer);
    editor.BindRange(nullptr);
    // The scales are the analyser's: the editor may outlive it.
    if (editor.ScaleX == &frequencyScale)
        editor.ScaleX = nullptr;
    if (editor.ScaleY == &dbScale)
        editor.ScaleY = nullptr;
    if (editor.ScaleY2 == &dbScale)
        editor.ScaleY2 = nullptr;
    SetAttachedEditorCount(std::max(attachedEditors - 1, 0));
    // RefreshDisplay calls through these pointers, so an editor must leave the list before it is
    // destroyed.
    std::erase(shownIn, &editor);
}

void YAnalyzer::RefreshDisplay()
{
    // Reads and clears the flag in one step, so data arriving meanwhile sets it again for the next
    // refresh. With nothing fed since the last call, no editor is repainted.
    if (!fedSinceRefresh.exchange(false, std::memory_order_acq_rel))
        return;
    for (YGraphEditor* editor : shownIn)
        editor->Invalidate();
}

void YAnalyzer::AddLayersTo(YGraphEditor& editor)
{
    // The flag passed to AddGraph is true for just the first layer, and only if the editor had
    // none before.
    bool first = editor.GetLayerCount() == 0;
    const auto add = [&](YGraphLayer* layer) {
        editor.AddGraph(layer, first);
        first = false;
    };
    for (YAnalyzerFeedCurve& curve : curves)
        add(&curve);
    add(&comparisonCurve);
    for (YAnalyzerLayer* layer : furtherLayers)
        add(layer);
}

// Runs before each paint of an attached editor, so the curves are recomputed before they are
// drawn.
void YAnalyzer::UpdateMaximum(YControlEventArgs& /*args*/) { RefreshCurves(); }

// Three lines: frequency, note with cents, and the value. x is a log10 frequency; y goes through
// the editor's own value callback, so it reads like the axis labels.
YString YAnalyzer::FormatCursorText(const YGraphEditor& editor, double x, double y)
{
    const double frequency = std::pow(10.0, x);
    YString text = FormatFrequency(frequency);
    text += char16_t(10);
    text += FormatNoteWithCents(frequency);
    text += char16_t(10);
    text += editor.InvokeValueTextCallback(y);
    return text;
}
