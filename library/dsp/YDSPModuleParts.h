#pragma once

// Registers the module parts (YModulePart) up to the DSP layer: the graphics layer's
// (RegisterGraphicsModuleParts), then the buffer pool's purge at each module's end.
void RegisterDSPModuleParts();
