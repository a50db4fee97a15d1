/*
 * Hands MarkupMakerPart to YModulePart when called, not during static initialisation.
 */
#include "guidesc/YDescriptionModuleParts.h"

#include "data/YModule.h"
#include "guidesc/YMarkupText.h"

void RegisterDescriptionModuleParts()
{
    YModulePart::Register(MarkupMakerPart);
}
