#pragma once

#include "core/YString.h"

struct YStoreContext;

// Which preset an object that keeps presets of its own has selected: the preset's name
// and its identifier, which ends with the name after its last "~".
struct YCurrentPreset
{
    YString Name;
    YString Identifier;
};

// Saving writes the identifier as "CurrentPresetID" when it is not empty (the name is not
// written). Loading reads the identifier (empty when absent) and takes the name from
// "CurrentPresetName", or else from the identifier's part after its last "~".
void StoreCurrentPreset(YCurrentPreset& preset, YStoreContext& context);
