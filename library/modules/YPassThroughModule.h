#pragma once

#include "plugin/YAudioPlugin.h"

#include <cstdint>

// The least effect module: a plug-in object with its identity and bus layout that
// passes its main input to its output. The module classes derive from it until their
// own processing replaces ProcessBasicPlugin.
class YPassThroughModule : public YAudioPlugin
{
public:
    // The identity's texts are the module's name; inputs counts the main input and the
    // side chain.
    YPassThroughModule(const YPluginIdentity& request, const char* name, const char* category, int32_t inputs);

    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override;
};
