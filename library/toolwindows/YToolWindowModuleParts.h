#pragma once

// Registers the module parts (YModulePart) up to the tool windows' layer: the dialogs
// layer's (RegisterDialogModuleParts), then the textured style's configuration window and
// the colour editor's preset bar.
void RegisterToolWindowModuleParts();
