#pragma once

class YControlFactory;

// Registers the creators of the editor layer's control elements: "grapheditor" (a graph
// editor without layers) and "signalgeneratoreditor" (a signal generator editor with a
// generator of its own). The process's registry gets them through its one-time build,
// from a static registration in this file; a program that builds these controls from
// descriptions refers to this function once, for instance:
//     [[gnu::used]] const auto editorControls = &RegisterEditorCreators;
//
// A creator makes its control as a child of the parent with an empty identifier, lets it
// read the element (YControl::LoadProperties), and, when the element stands in a layout
// element, hands it to the parent's last layout (unless it became the parent's
// client-layout control).
void RegisterEditorCreators(YControlFactory& registry);
