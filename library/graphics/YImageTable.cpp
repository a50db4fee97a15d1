/*
 * Passes embedded pictures to the global image library, which owns the resulting images.
 */
#include "graphics/YImageTable.h"

#include "graphics/YImageLibrary.h"

YImage* YImageTable::Register(const YString& name, const void* data, int32_t size)
{
    return YImageLibrary::GetGlobal().AddEmbeddedImage(name, data, size);
}
