#pragma once

#include "core/YString.h"

class YAudioPlugin;
class YModule;

// What a host adapter asks for: the product's module, the product name and an extra text.
struct YPluginCreationRecord
{
    YModule* Module = nullptr;
    YString ProductName;
    YString Extra;
};

// Makes the product's plug-in object; a product registers one before the first instance.
using YPluginCreator = YAudioPlugin* (*)(const YPluginCreationRecord& record);
void RegisterPluginCreator(YPluginCreator creator);

// Allocates and constructs the product's plug-in object through the registered creator.
// A YException (also "no product registered") shows "Could not create plugin {0}.\n\nError:
// {1}" and is thrown again.
YAudioPlugin* CreatePluginInstance(const YPluginCreationRecord& record);
