#pragma once

// Registers the tool windows' layer's module parts (YModulePart): the textured style's
// configuration window and the colour editor's preset bar.
void RegisterToolWindowModuleParts();
