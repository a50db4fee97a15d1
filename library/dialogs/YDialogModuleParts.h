#pragma once

// Registers the dialogs layer's module parts (YModulePart): the value controls' text entry
// in an edit dialog and the dialogs of the code beneath the GUI (message boxes, help
// viewers).
void RegisterDialogModuleParts();
