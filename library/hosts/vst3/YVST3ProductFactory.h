#pragma once

#include "platform/YVST3Interfaces.h"

// The module's factory with its one audio effect class. The first call makes it (once,
// thread-safe); every call adds a reference for the caller and returns the same factory.
Steinberg::IPluginFactory* YVST3GetPluginFactory();

// The class ID: the vendor code reversed, "paor", then the product code twice.
extern const Steinberg::TUID YVST3ProductClassId;
