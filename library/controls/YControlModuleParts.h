#pragma once

// Registers the controls layer's module parts (YModulePart): the control base's popup
// menus as context menus and the note, frequency and time entries of the values' text
// entries.
void RegisterControlModuleParts();
