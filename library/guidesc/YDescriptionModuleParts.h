#pragma once

// Registers the module parts (YModulePart) of the GUI descriptions' layer: the content
// records' mark-up texts.
void RegisterDescriptionModuleParts();
