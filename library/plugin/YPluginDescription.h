#pragma once

#include <cstdint>

// The product's description record, handed to its plug-in in the identity record: what
// the product asks of the plug-ins made from it.
struct YPluginDescription
{
    // Non-zero: the root plug-in's editor is made to fit the screen when it is shown.
    uint8_t FitToScreen = 0;
};
