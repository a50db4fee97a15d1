#pragma once

#include "core/YString.h"

// Which preset an object that keeps presets of its own has selected: the preset's name
// and its identifier, which ends with the name after its last "~".
struct YCurrentPreset
{
    YString Name;
    YString Identifier;
};
