/*
 * Decodes a host's two C strings, ensures the product's module before looking it up, and passes
 * everything to plug-in creation in one record.
 */
#include "hosts/YHostPluginAccess.h"

#include "data/YModule.h"
#include "hosts/vst2/YVST2Text.h"
#include "modular/YPluginCreation.h"

#include <cstdint>

YAudioPlugin* CreatePluginForHost(const char* productName, const char* extra)
{
    const YString product = FromVST2Field(productName, SIZE_MAX);
    EnsureModule(product);
    YPluginCreationRecord record;
    record.Module = FindModule(product);
    record.ProductName = product;
    record.Extra = FromVST2Field(extra, SIZE_MAX);
    return CreatePluginInstance(record);
}
