#include "modules/YDynamicsMBModule.h"

#include "modules/YDynamicsModule.h"

#include <algorithm>

YDynamicsMBModule::YDynamicsMBModule(const YPluginIdentity& creation)
    : YAudioPluginMB(creation, "Pastrevo", "Dynamics", 2, Counts{4, 4, 64}), request(creation)
{
    SetNameText(1, YString::Literal("Thaskerin"));
    CreateBandModules(MaxBands, false);
    SetOptionA(HasTempGain, true);
    SetOptionA(UnreadA2, true);
    SetOptionA(UnreadA1, false);
    SetOptionB(BandLatencyCompensation, true);
}

void YDynamicsMBModule::CreateBandModules(int32_t count, bool)
{
    for (int32_t i = 0; i < count; ++i)
    {
        auto* band = new YDynamicsModule(request);
        band->SetModuleOption(ModuleHosted, true);
        AddBandModule(band);
    }
}

void YDynamicsMBModule::PrepareBlock(int32_t n)
{
    YAudioPluginMB::PrepareBlock(n);
    double k = 1.0;
    if (TempGain.GetProcessing() >= 0)
    {
        double sum = 0;
        int32_t count = 0;
        for (int32_t b = 0; b < GetBandCount(); ++b)
        {
            auto& band = static_cast<YDynamicsModule&>(GetBandModule(b));
            if (band.Processors[0].Switch.IsOn())
            {
                sum += band.Processors[0].Ratio.GetProcessing();
                ++count;
            }
        }
        if (count > 0)
            k = 1.0 / std::max(sum / count, 1.0);
    }
    TempGainCompensation = k;
}
