#pragma once

// Registers the graphics layer's module parts (YModulePart): the font library, started
// with each module. Every layer above with parts calls it from its own registration.
void RegisterGraphicsModuleParts();
