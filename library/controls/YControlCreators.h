#pragma once

class YControlFactory;

// Registers the creators of the standard control elements, in the order "control",
// "panel", "display", "editor", "container", "static", "label", "multilinestatic",
// "button", "repeaterbutton", "checkbox", "comboedit", "edit", "multilineedit", "tabset",
// "listbox", "treecontrol", "menubar", "progressbar", "scrollbar", "tracker", "vtracker",
// "rotator", "knob", "valuebutton", "zoomer", "splitter", "switcher", "selector". The
// process's registry gets them from the registration installed for the layers above the
// GUI layer (YControlFactory::InstallRegistration): this one, or one of a higher layer,
// which calls it.
//
// A creator makes its control as a child of the parent with an empty identifier and the
// settings of its element kind, lets it read the element (YControl::LoadProperties), and,
// when the element stands in a layout element, hands it to the parent's last layout
// (unless it became the parent's client-layout control).
void RegisterControlCreators(YControlFactory& registry);
