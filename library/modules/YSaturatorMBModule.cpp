#include "modules/YSaturatorMBModule.h"

#include "modules/YSaturatorModule.h"

YSaturatorMBModule::YSaturatorMBModule(const YPluginIdentity& creation)
    : YAudioPluginMB(creation, "Norvasque", "Distortion", 2, Counts{4, 4, 64}), request(creation)
{
    CreateBandModules(MaxBands, false);
    SetNameText(1, YString::Literal("Gildorne"));
    SetNameText(2, YString::Literal("Gildorne"));
}

void YSaturatorMBModule::CreateBandModules(int32_t count, bool)
{
    for (int32_t i = 0; i < count; ++i)
    {
        auto* band = new YSaturatorModule(request);
        band->SetModuleOption(ModuleHosted, true);
        AddBandModule(band);
    }
}
