#pragma once

class YControl;
class YDataNode;

// The control structure dump of the caption's developer click: a record of a control and,
// depth first, of every control below it, for whoever builds or debugs a GUI description.
class YControlStructure
{
public:
    // Fills the (empty) node with the control's record: identifier, descendant count, the
    // switches that differ from a plain control's, positions and sizes, then one "layout"
    // subitem per layout listing its controls ("a, b, ") and one "control" subitem per child.
    static void WriteControlStructure(YControl& control, YDataNode& node);
    // Makes the writer the one YControl::SaveControlStructure uses.
    static void Install();
};
