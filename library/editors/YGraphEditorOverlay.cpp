#include "editors/YGraphEditorOverlay.h"

#include "dsp/YGraphLayer.h"
#include "editors/YGraphEditor.h"
#include "graphics/YOffsetDrawer.h"

namespace
{
constexpr int32_t NoBackgroundLook = 1;
}

YGraphEditorOverlay::YGraphEditorOverlay(YGraphEditor& editor_, YGraphLayer& layer_)
    : YControl(&editor_, YString("GraphOverlay")), editor(editor_), layer(layer_)
{
    SetControlType(NoBackgroundLook);
}

void YGraphEditorOverlay::PaintContents(YDrawer& drawer)
{
    YOffsetDrawer shifted(&drawer, -GetX(), -GetY());
    layer.Paint(editor.GetGraphView(), shifted);
}
