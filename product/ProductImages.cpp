#include "ProductImages.h"

#include "VARNOEmbeddedData.h"
#include "core/YString.h"
#include "graphics/YImageTable.h"

#include <mutex>

void RegisterProductImages()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        for (int i = 0; i < VARNOImageCount; ++i)
            YImageTable::Register(YString(VARNOImages[i].name), VARNOImages[i].data, VARNOImages[i].size);
    });
}
