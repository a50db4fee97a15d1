#pragma once

#include "gui/YControl.h"

class YGraphEditor;
class YGraphLayer;

// The input overlay a graph editor gives a layer that asks for one while GPU drawing is
// off: a child control over the plot that paints just that layer, in editor coordinates,
// so that the layer repaints without the whole editor.
class YGraphEditorOverlay : public YControl
{
public:
    YGraphEditorOverlay(YGraphEditor& editor, YGraphLayer& layer);

    YGraphLayer& GetLayer() const { return layer; }
    void PaintContents(YDrawer& drawer) override;

private:
    YGraphEditor& editor;
    YGraphLayer& layer;
};
