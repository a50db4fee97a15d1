#include "guidesc/YDescriptionModuleParts.h"

#include "controls/YControlModuleParts.h"
#include "data/YModule.h"
#include "guidesc/YMarkupText.h"

void RegisterDescriptionModuleParts()
{
    RegisterControlModuleParts();
    YModulePart::Register(MarkupMakerPart);
}
