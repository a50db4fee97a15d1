#pragma once
// Shared by the fuzz targets that hand a host's state chunk to an adapter: a plug-in with
// a switch and a stepped row, the smallest state that exercises the parameter stores.
#include "params/YParameterKinds.h"
#include "params/YParameterSetup.h"
#include "plugin/YAudioPlugin.h"

class FuzzStatePlugin : public YAudioPlugin
{
public:
    FuzzStatePlugin() : YAudioPlugin(YPluginIdentity{nullptr, "State", "FX"})
    {
        SetupSwitchParameter(active, this, "Active", "", "", false, 0, false);
        SetupIntParameter(steps, this, "Steps", "", "", 0);
        AddParameter(active, YString());
        AddParameter(steps, YString());
        ReindexParameters();
    }

private:
    YSwitchParameter active;
    YIntParameter steps{0, 0, 3};
};
