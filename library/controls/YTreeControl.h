#pragma once

#include "controls/YTreeControlOf.h"
#include "controls/YTreeNode.h"

// The tree control of generic nodes, as the GUI description's "treecontrol" element
// builds it.
class YTreeControl : public YTreeControlOf<YTreeNode>
{
public:
    YTreeControl(YControl* parent, const YString& identifier);

    // Replaces the root by a new empty node that the tree owns; answers it.
    YTreeNode& CreateRoot();

    // Builds the tree from a "treecontrol" element: the tree's attributes, then a new
    // root loaded from the first "item" element with the nested "item" elements below it
    // (an empty root without one); the last node marked "selected" becomes current and
    // visible. Then "checkboxes" (item check boxes), "showroot" and "open" (true opens
    // every node below the root, false closes the root's children).
    void LoadProperties(const YDataNode& element) override;
};
