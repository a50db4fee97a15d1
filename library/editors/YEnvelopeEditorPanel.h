#pragma once

#include "dsp/YTableScale.h"
#include "editors/YEnvelopeGraph.h"
#include "gui/YControl.h"
#include "presets/YPresetManager.h"

#include <cstdint>

class YGraphEditor;

// Makes the layer the manager's target for "yenvelope" presets, with the context control
// that is laid out again after a load.
void SetEnvelopePresetTarget(YPresetManager& manager, YEnvelopeGraph& layer, YControlInterface* context);

// A panel that edits an envelope living elsewhere: an envelope graph layer in a graph
// editor ("EnvelopeEditorGraph") with percent scales on both axes, and a preset bar for
// "yenvelope" presets. Every change of the shown envelope repaints the graph and runs the
// panel's OnChange. Without an envelope the panel is disabled and its layer edits an
// empty envelope of its own.
class YEnvelopeEditorPanel : public YControl
{
public:
    static constexpr int32_t DisplayControlType = 5;
    static constexpr int32_t NoBackgroundControlType = 1;

    // A size above 0 is the graph's least size (size by size). The envelope, when given,
    // must outlive the panel or be replaced through SetEnvelope first.
    YEnvelopeEditorPanel(YControl* parent, const YString& identifier, YEnvelope* envelope, const YString& caption,
                         int32_t size, bool showPresetName);
    ~YEnvelopeEditorPanel() override;
    // The panel of the GUI description element "grapheditor": without preset name, enabled,
    // its layer editing an envelope of its own with two points (y 0 at the start, 1 at the
    // end) under the percent scales; the element's attributes set the rest.
    static YEnvelopeEditorPanel* CreateDescribed(YControl& parent, const YString& identifier);

    // Shows and edits the envelope from now on (null: an empty one of the layer's own, the
    // panel disabled); the repaint and OnChange follow the envelope.
    void SetEnvelope(YEnvelope* envelope);
    YEnvelope* GetEnvelope() { return graph.GetEnvelope(); }

    YEnvelopeGraph& GetGraph() { return graph; }
    YGraphEditor* GetEditor() const { return editor; }
    YPresetManager& GetPresets() { return presets; }
    YTableScale& GetScaleX() { return scaleX; }
    YTableScale& GetScaleY() { return scaleY; }

private:
    void OnEnvelopeChanged(YEnvelopeEventArgs& args);
    // The envelope whose changes the panel follows: the one the layer edits.
    YEnvelope* followed = nullptr;

    YEnvelopeGraph graph;
    YGraphEditor* editor = nullptr;
    YPresetManager presets;
    YTableScale scaleX, scaleY;
};
