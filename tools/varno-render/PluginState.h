#pragma once

#include "vst3host/YVST3TestHost.h"

#include <cstdint>
#include <string>

// The oversampling of a plug-in of this framework: a key of its state ("Oversampling",
// the exponent of the factor), not a parameter. Setting it changes that key in the
// plug-in's own full state and nothing else, and throws when the plug-in does not take
// the factor.
int32_t GetOversampling(Steinberg::Vst::IComponent& component);
void SetOversampling(Steinberg::Vst::IComponent& component, int32_t factor);

// Loads the file into the plug-in through its state: a preset file (root "preset") or a
// settings file (root "settings"), which the plug-in applies as its editor loads them, or
// a state chunk of the plug-in's own (the root of the state it gives). The file is read
// with the preset files' bounds first; any other file throws, naming it and what was
// expected.
void LoadStateFile(Steinberg::Vst::IComponent& component, const std::string& path);
