// The help section of the envelope graph's editing gestures.
#include "editors/YEnvelopeGraph.h"

#include "gui/YControl.h"

// Writes the name, the purpose and then the list of gestures into the node. Nothing ties this text
// to ProcessEvent at compile time, so a gesture changed there needs its wording changed here by
// hand.
void YEnvelopeGraph::StoreHelpInfo(YDataNode& node)
{
    // A graph that cannot be edited gets no entry at all, not even the name, since the whole text
    // is about editing.
    if (!IsEditable())
        return;
    YControl::SetHelpName(node, YString("Envelope graph"));
    // The purpose is one plain sentence block, while the items below carry control and i tags
    // around key names and objects.
    YControl::SetHelpPurpose(
        node, YString("Envelope graph provides an extremely advanced way to edit any kind of shape that you can "
                      "imagine. An envelope has a potentially unlimited number of points, connected by several types "
                      "of curves with adjustable curvature (drag the dot in the middle of each arc) and the "
                      "surroundings of each point can also be automatically smoothed using the smoothness "
                      "(horizontal pull rod) control. You can also literally draw the shape in drawing mode "
                      "(available via the main context menu)."));
    // Neighbouring literals join into one string until a comma ends the item, so these are six
    // items. A comma lost between two items would merge them without an error.
    static const char* const lines[] = {
        "<control>Left mouse button</control> can be used to select points. If there is a <i>point</i>, you can move "
        "it (or the entire selection) by dragging it. If there is a <i>curvature circle</i>, you can set up its "
        "tension by dragging it. If there is a <i>line</i>, you can drag both edge points of it. If there is a "
        "<i>smoothing controller</i>, you can drag its size. Hold <control>Shift</control> to drag more precisely. "
        "Hold <control>Ctrl</control> to create a new point and to remove any points above or below.",
        "<control>Left mouse button double click</control> can be used to create a new point. If there is a "
        "<i>point</i>, it will be removed instead. If there is a <i>curvature circle</i>, zero tension will be set. "
        "If there is a <i>smoothing controller</i>, zero size will be set.",
        "<control>Right mouse button</control> shows a context menu relevant to the object under the cursor or to "
        "the entire selection. Hold <control>Ctrl</control> to create or remove any points above or below.",
        "<control>Middle mouse button</control> drag creates a new point and removes any points above or below. It "
        "is the same as holding Ctrl and dragging using left mouse button.",
        "<control>Mouse wheel</control> over a point modifies its smoothing controller. If no point is selected, then "
        "all points are modified.",
        "<control>Ctrl+A</control> selects all points. <control>Delete</control> deletes all selected points."};
    // One call per string, in array order, so reordering the array reorders the calls.
    for (const char* line : lines)
        YControl::AddHelpItem(node, YString(line));
}
