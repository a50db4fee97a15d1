#include "dsp/YDSPModuleParts.h"

#include "data/YModule.h"
#include "dsp/YBufferPool.h"

void RegisterDSPModuleParts()
{
    YModulePart::Register(BufferPoolPart);
}
