// Makes CustomPlugin the plug-in that the bundle's entries create.

#include "CustomPlugin.h"

namespace
{
const bool registered = [] {
    RegisterPluginCreator(&CustomPlugin::Create);
    return true;
}();
} // namespace
