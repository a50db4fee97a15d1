#pragma once

// VARNO instances for the product's tests, and the two ways the tests reach its banks.
#include "CustomPlugin.h"

#include "params/YMultiParameter.h"

#include <memory>
#include <stdexcept>
#include <string>

// VARNO set up for stereo blocks up to maxBlock samples at the rate, as loaded.
inline std::unique_ptr<CustomPlugin> MakeVARNO(double rate = 48000, int32_t maxBlock = 512)
{
    auto plugin = std::make_unique<CustomPlugin>(YPluginCreationRecord{nullptr, YString::Literal("VARNO"), YString()});
    plugin->SetHostSampleRate(rate);
    plugin->SetHostMaxBlockSize(maxBlock);
    plugin->SetTotalChannelCount(2);
    plugin->Initialize();
    plugin->Setup();
    return plugin;
}

// The multiparameter of the name; a test naming one VARNO lacks fails there.
inline YMultiParameter& Multi(CustomPlugin& plugin, const char* name)
{
    for (int32_t k = 0; k < plugin.GetMultiParameterCount(); ++k)
        if (plugin.GetMultiParameter(k)->Name.ToUtf8() == name)
            return *plugin.GetMultiParameter(k);
    throw std::runtime_error(std::string("no multiparameter ") + name);
}

// Moves the multiparameter to the normalised value as a host's edit would, and settles
// the bank change it makes.
inline void SelectBank(CustomPlugin& plugin, YMultiParameter& multi, double value)
{
    multi.GetValue().SetNormalized(value);
    multi.GetValue().GetProcessingRef().Set(multi.GetValue().GetValue().GetValue());
    multi.Update(true, true);
    plugin.RunPendingWork();
}
