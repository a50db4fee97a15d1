#pragma once

// Registers the tool windows' layer's module parts (YModulePart): the textured style's
// configuration window and the colour editor's preset bar.
void RegisterToolWindowModuleParts();

// The one registration of every layer's module parts, bottom to top (graphics, DSP,
// controls, GUI descriptions, dialogs, tool windows): the parts start in this order and stop
// in the reverse one. Any thread; more calls change nothing.
void RegisterAllModuleParts();
