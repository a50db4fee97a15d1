#pragma once

// Registers the module parts (YModulePart) up to the layer of the GUI descriptions: the
// controls layer's (RegisterControlModuleParts), then the content records' mark-up texts.
void RegisterDescriptionModuleParts();
