/*
 * Runs and destroys jobs constructed in the caller's memory, going only as far as builtCount.
 */
#include "modular/YJobList.h"

#include <new>

YJobList::~YJobList()
{
    for (int32_t i = 0; i < builtCount; ++i)
        GetPart(i)->~YJob();
}

void YJobList::Run()
{
    for (int32_t i = 0; i < builtCount; ++i)
        GetPart(i)->Run();
}

YJob* YJobList::GetPart(int32_t i) const
{
    if (i < 0 || i >= builtCount)
        return nullptr;
    // Needs launder because the address is computed from the offset table, not taken from the
    // part's construction.
    return std::launder(reinterpret_cast<YJob*>(reinterpret_cast<char*>(offsetTable) + offsetTable[i]));
}

void* YJobList::PlacePart(int32_t i, int32_t offset)
{
    offsetTable[i] = offset;
    return reinterpret_cast<char*>(offsetTable) + offset;
}
