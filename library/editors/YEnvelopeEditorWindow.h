#pragma once

#include "data/YEnvelope.h"
#include "dsp/YTableScale.h"
#include "editors/YEnvelopeGraph.h"
#include "editors/YPositionGraph.h"
#include "gui/YControl.h"
#include "presets/YPresetManager.h"

class YGraphEditor;

// A window of its own that edits an envelope: the envelope graph in a 400 by 400 graph
// editor with percent scales, Ok and Cancel, a preset bar with the preset name and Copy
// and Paste. Every edit changes the envelope directly and runs the window's OnChange; Ok
// keeps the edits, Cancel gives back the envelope as it was when the window opened. The
// opener shows the window (modal or not), listens to OnChange and deletes it.
class YEnvelopeEditorWindow : public YControl
{
public:
    // The envelope must outlive the window.
    YEnvelopeEditorWindow(YControl* opener, const YString& identifier, const YString& caption, YEnvelope& envelope);
    ~YEnvelopeEditorWindow() override;

    // Cancel: under the envelope's exclusive lock the envelope becomes the copy taken at
    // opening again, then OnChange runs.
    void Restore();

    YEnvelopeGraph& GetGraph() { return envelopeGraph; }
    YGraphEditor* GetEditor() const { return editor; }
    YPositionGraph& GetPositionGraph() { return positionGraph; }
    YPresetManager& GetPresets() { return presets; }
    const YEnvelope& GetBackup() const { return backup; }

private:
    void CreateContents();
    void OnEnvelopeChanged(YEnvelopeEventArgs& args);
    void OnCancel(YControlPointArgs& args);

    YEnvelope& envelope;
    YEnvelope backup;
    YTableScale scaleX, scaleY;
    YPositionGraph positionGraph;
    YEnvelopeGraph envelopeGraph;
    YGraphEditor* editor = nullptr;
    YPresetManager presets;
};
