#pragma once

// Registers the module parts (YModulePart) up to the dialogs layer: the GUI descriptions'
// (RegisterDescriptionModuleParts), then the value controls' text entry in an edit dialog
// and the dialogs of the code beneath the GUI (message boxes, help viewers).
void RegisterDialogModuleParts();
