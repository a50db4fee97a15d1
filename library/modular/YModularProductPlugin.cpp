#include "modular/YModularProductPlugin.h"

YModularProductPlugin::YModularProductPlugin(const YPluginIdentity& identity) : YAudioPluginModular(identity)
{
    RegisterModuleTypes(false);
    SetIdentity(YString::Literal("YXXX"), YString());
    SetBusLayout(2, GetOutputBusCount());
    SetSlotMeters(true);
}

void YModularProductPlugin::CreateParameters()
{
    YAudioPluginModular::CreateParameters();
    // The main input feeds routing bus 0; a side-chain input bus feeds a routing bus too.
    SetFedBusCount(GetInputBusCount() > 1 ? 2 : 1);
}
