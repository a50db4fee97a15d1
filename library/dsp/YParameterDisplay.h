#pragma once

#include "dsp/YGraphLayer.h"

// A value display layer of a graph editor bound to one value. So far only the binding
// that decides which of the equaliser's cut-filter settings are stored.
class YParameterDisplay : public YGraphLayer
{
public:
    const void* Bound = nullptr;
    bool IsBound(const void* value) const { return value && Bound == value; }
};
