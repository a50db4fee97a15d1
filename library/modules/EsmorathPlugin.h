#pragma once

#include "modules/YPassThroughModule.h"

// The spectral dynamics module ("SpectralDyn", extended "SpectralDynEx"); input 1 is the side chain.
class EsmorathPlugin : public YPassThroughModule
{
public:
    explicit EsmorathPlugin(const YPluginIdentity& request, bool extended = false)
        : YPassThroughModule(request, "Esmorath", "Dynamics", 2), extended(extended)
    {
    }

    static YAudioPlugin* Create(const YPluginIdentity& request) { return new EsmorathPlugin(request); }
    static YAudioPlugin* CreateExtended(const YPluginIdentity& request) { return new EsmorathPlugin(request, true); }
    bool IsExtended() const { return extended; }

private:
    bool extended;
};
