#include "dsp/YDSPModuleParts.h"

#include "data/YModule.h"
#include "dsp/YBufferPool.h"
#include "graphics/YGraphicsModuleParts.h"

void RegisterDSPModuleParts()
{
    RegisterGraphicsModuleParts();
    YModulePart::Register(BufferPoolPart);
}
