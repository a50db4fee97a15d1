#pragma once

class YControlFactory;

// Registers every description element up to the editor layer: the dialog layer's
// (RegisterDialogCreators, with the standard controls and the value types), then
// "grapheditor" (an envelope editor panel with an envelope of its own, see
// YEnvelopeEditorPanel::CreateDescribed) and "signalgeneratoreditor" (a signal generator
// editor with a generator of its own). The plug-in editor installs it as the
// registry's registration (YControlFactory::InstallRegistration) when it is made.
//
// A creator makes its control as a child of the parent with an empty identifier, lets it
// read the element (YControl::LoadProperties), and, when the element stands in a layout
// element, hands it to the parent's last layout (unless it became the parent's
// client-layout control).
void RegisterEditorCreators(YControlFactory& registry);
