#pragma once

// Registers the DSP layer's module parts (YModulePart): the buffer pool's purge at each
// module's end.
void RegisterDSPModuleParts();
