/*
 * Joins a graph layer, a graph editor and a preset bar into one control and keeps a single change
 * subscription on whichever envelope the layer holds. The constructor builds the parts and calls
 * SetEnvelope, which moves that subscription along with the envelope. A change announced by the
 * layer, such as a preset load, runs the envelope's change event and so comes back to
 * OnEnvelopeChanged.
 */
#include "editors/YEnvelopeEditorPanel.h"

#include "editors/YGraphEditor.h"
#include "toolwindows/YPresetBar.h"

#include <cmath>

namespace
{
constexpr int32_t SmallCaption = 1;
constexpr int32_t PercentStep = 20;

// Rounds rather than truncates: 100.0 * 0.29 lands just below 29 in floating point, and a plain
// cast would give 28.
int32_t Percent(double fraction) { return int32_t(std::lround(100.0 * fraction)); }
} // namespace

void SetEnvelopePresetTarget(YPresetManager& manager, YEnvelopeGraph& layer, YControlInterface* context)
{
    manager.SetTarget(&layer, YString("yenvelope"), context, YString());
}

YEnvelopeEditorPanel::YEnvelopeEditorPanel(YControl* parent, const YString& identifier, YEnvelope* envelope,
                                           const YString& caption, int32_t size, bool showPresetName)
    : YControl(parent, identifier)
{
    SetControlType(DisplayControlType);
    if (envelope)
    {
        scaleX.SetPercentRange(Percent(envelope->MinX), Percent(envelope->MaxX), PercentStep);
        scaleY.SetPercentRange(Percent(envelope->MinY), Percent(envelope->MaxY), PercentStep);
    }
    else
    {
        scaleX.SetPercentRange(0, 100, PercentStep);
        scaleY.SetPercentRange(0, 100, PercentStep);
    }
    if (!caption.IsEmpty())
        SetCaption(caption, SmallCaption);
    editor = new YGraphEditor(this, YString("EnvelopeEditorGraph"));
    editor->SetControlType(NoBackgroundControlType);
    if (size > 0)
        editor->SetMinClientSize(size, size);
    if (envelope)
    {
        editor->ScaleX = &scaleX;
        editor->ScaleY = &scaleY;
    }
    SetClientLayoutControl(editor);
    // Done before AddGraph, so that the value range the layer reports to the editor is already
    // that of the shown envelope.
    SetEnvelope(envelope);
    editor->AddGraph(&graph, true);
    SetEnvelopePresetTarget(presets, graph, this);
    CreatePresetBar(presets, *this, showPresetName ? 1 : 0, false, false, true);
}

YEnvelopeEditorPanel::~YEnvelopeEditorPanel() = default;

YEnvelopeEditorPanel* YEnvelopeEditorPanel::CreateDescribed(YControl& parent, const YString& identifier)
{
    auto* panel = new YEnvelopeEditorPanel(&parent, identifier, nullptr, YString(), 0, false);
    // The null envelope made the constructor's SetEnvelope call disable the panel.
    panel->SetEnabled(true);
    panel->graph.GetEnvelope()->ResetTwoPoints(0.0, 1.0);
    // Its own envelope runs over 0..1 both ways, as the percent scales do.
    panel->editor->ScaleX = &panel->scaleX;
    panel->editor->ScaleY = &panel->scaleY;
    return panel;
}

void YEnvelopeEditorPanel::SetEnvelope(YEnvelope* envelope)
{
    // Null never takes this exit: it replaces even an envelope of the layer's own by a new empty
    // one.
    if (envelope && envelope == graph.GetEnvelope())
        return;
    // Before the layer lets its own envelope go.
    if (followed)
        followed->ChangeEvent.RemoveSubscriber(this);
    if (envelope)
        graph.SetEnvelope(envelope, false);
    else
        graph.CreateOwnEnvelope();
    SetEnabled(envelope != nullptr);
    // Not null in either case, since the layer makes its own envelope when given none.
    followed = graph.GetEnvelope();
    followed->ChangeEvent.SubscribeUnique(this, &YEnvelopeEditorPanel::OnEnvelopeChanged);
}

void YEnvelopeEditorPanel::OnEnvelopeChanged(YEnvelopeEventArgs&)
{
    editor->Invalidate();
    ExecuteOnChange();
}
