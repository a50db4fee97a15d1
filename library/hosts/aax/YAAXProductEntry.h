#pragma once

#include "platform/YAAXInterfaces.h"

class AAX_CEffectGUI;
class AAX_CEffectParameters;

// The product's description for an AAX host's registration: one effect "VARNO" by
// "Tollerwick". When no temporary plug-in can be made to read its channel range from,
// nothing is described and the answer is AAX_ERROR_NULL_OBJECT.
AAX_Result YAAXGetEffectDescriptions(AAX_ICollection* collection);
// The effect's creation procedure: a new instance of the product, or null.
AAX_CEffectParameters* YAAXCreateEffectParameters();
// The effect's GUI procedure: a new editor object of the product, or null.
AAX_CEffectGUI* YAAXCreateEffectGUI();
