/*
 * Enters the font library's start and stop pair as a module part.
 */
#include "graphics/YGraphicsModuleParts.h"

#include "data/YModule.h"
#include "graphics/YFontLibrary.h"

void RegisterGraphicsModuleParts()
{
    YModulePart::Register(FontLibraryPart);
}
