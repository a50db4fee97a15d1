#pragma once

#include "core/YCriticalSection.h"
#include "data/YDataNode.h"
#include "data/YModule.h"

// The product's module when it has a GUI. Until the window system and its styles exist,
// it keeps the style settings that the product applies (its main colours, "MainColor0"
// to "MainColor3"), from which the module's style will be made.
class YWindowsModule : public YModule
{
public:
    // Applies the node's attributes to the module's style settings: each one is set,
    // replacing an earlier value of the same key.
    void ApplyStyleSettings(const YDataNode& settings);
    // A copy of the style settings applied so far.
    void GetStyleSettings(YDataNode& copy);

private:
    YCriticalSection lock;
    YDataNode styleSettings;
};
