#pragma once

class YControl;
class YDataNode;
class YLayout;

// The layouts of GUI descriptions. The element creators call these two in the order a
// description is read: a layout element makes a layout of its parent control (after the
// layouts it has, so a layout element nested in another makes a further layout of the
// same control), and each control made afterwards goes into its parent's last layout.

// For the elements "left", "right", "top", "bottom" (side layouts), "vertical",
// "horizontal" (stacks), "corner", "overlay", "occupyborder" (a border layout without
// margins) and "grid" (one column): makes the layout as the owner's last layout and lets
// it read the element. None for any other element.
YLayout* CreateDescribedLayout(YControl& owner, const YDataNode& element);

// Hands a control made from its element to its parent's last layout (Append, then the
// layout reads the element's per-child attributes), unless the control fills the parent's
// client area or the parent has no layout.
void PlaceDescribedControl(YControl& control, const YDataNode& element);
