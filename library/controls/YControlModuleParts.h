#pragma once

// Registers the module parts (YModulePart) up to the controls layer: the DSP layer's
// (RegisterDSPModuleParts), then the control base's popup menus as context menus and the
// note, frequency and time entries of the values' text entries.
void RegisterControlModuleParts();
