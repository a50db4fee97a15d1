#pragma once

#include "vst3host/YVST3TestHost.h"

#include <cstdint>

// The oversampling of a plug-in of this framework: a key of its state ("Oversampling",
// the exponent of the factor), not a parameter. Setting it changes that key in the
// plug-in's own full state and nothing else, and throws when the plug-in does not take
// the factor.
int32_t GetOversampling(Steinberg::Vst::IComponent& component);
void SetOversampling(Steinberg::Vst::IComponent& component, int32_t factor);
