/*
 * Sets up a plug-in in a silent host for offline processing; the host owns the plug-in, so a
 * reference from VARNOOf lasts only as long as that host.
 */
#include "VARNOHostedInstance.h"

#include "CustomPlugin.h"

#include "params/YMultiParameter.h"

std::unique_ptr<YSilentHost> MakeHostedVARNO(double rate, int32_t exponent, bool mixing, int32_t maxBlock)
{
    auto host = std::make_unique<YSilentHost>();
    auto* plugin = new CustomPlugin(YPluginCreationRecord{nullptr, YString::Literal("VARNO"), YString()});
    host->AttachPlugin(plugin, YString::Literal("VST3"));
    host->SetSampleRate(rate);
    host->SetChannelCounts(2, 2);
    plugin->SetHostMaxBlockSize(maxBlock);
    plugin->GetDocument()->OversamplingSelection.Value = exponent;
    plugin->ApplyOversamplingSelection(false);
    YMultiParameter& mode = *plugin->GetMultiParameter(4);
    mode.GetValue().SetNormalized(mixing ? 1.0 : 0.0);
    mode.GetValue().GetProcessingRef().Set(mode.GetValue().GetValue().GetValue());
    mode.Update(true, true);
    plugin->RunPendingWork();
    host->UpdateSetup(false);
    return host;
}

CustomPlugin& VARNOOf(YSilentHost& host)
{
    // The cast is unchecked: it holds for hosts from MakeHostedVARNO, which attaches a
    // CustomPlugin, and must not be used on a host holding another type.
    return static_cast<CustomPlugin&>(*host.GetPlugin());
}
