#pragma once

class YControlFactory;

// Registers the description elements up to the dialog layer: the standard controls' and
// the value types' (RegisterControlCreators, YValueTypes::Register), then the dialogs'
// "vector2deditor", "coloreditor", "colorselectbutton", "directorytree", "filelistbox"
// and "fileselector". A program whose highest layer with description elements is this
// one installs it as the registry's registration (YControlFactory::InstallRegistration).
//
// A creator makes its control as a child of the parent with an empty identifier, lets it
// read the element (YControl::LoadProperties), and, when the element stands in a layout
// element, hands it to the parent's last layout (unless it became the parent's
// client-layout control).
void RegisterDialogCreators(YControlFactory& registry);
