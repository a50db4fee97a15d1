#pragma once

class YControl;
class YControlFactory;
class YDataNode;
class YLayout;

// The layouts of GUI descriptions. A layout element makes a layout of its parent control
// (after the layouts it has, so a layout element nested in another makes a further layout
// of the same control), and each control made from an element inside it goes into its
// parent's last layout.

// Makes the layout a layout element names, of the owner, and lets it read the element;
// nullptr (nothing made) for any other element. The layout elements' creators make theirs
// with it.
YLayout* CreateDescribedLayout(YControl& owner, const YDataNode& element);

// Hands a control made from its element to its parent's last layout (Append, then the
// layout reads the element's per-child attributes), unless the control fills the parent's
// client area or the parent has no layout.
void PlaceDescribedControl(YControl& control, const YDataNode& element);

// Registers the creators of the ten layout elements, in the order "grid", "top", "left",
// "right", "bottom", "corner", "vertical", "horizontal", "overlay", "occupyborder". A
// creator makes the layout of its parent control, lets it read the element, and then
// makes each subitem whose name the process's registry knows, in the same parent and in
// that layout (the in-layout flag it receives is not looked at); other subitems are
// skipped.
void RegisterLayoutCreators(YControlFactory& registry);
