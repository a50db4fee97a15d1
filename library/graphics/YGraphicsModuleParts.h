#pragma once

// Registers the graphics layer's module parts (YModulePart): the font library, started
// with each module.
void RegisterGraphicsModuleParts();
