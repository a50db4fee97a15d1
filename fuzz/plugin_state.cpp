// Loads a host's state chunk from arbitrary bytes into a plug-in with multiparameters, a
// surround channel mode, every option-gated global key and an attached sub-plug-in stored
// nested. Loaded numbers must stay in range, and
// the state saved after the load must load back to an equal tree.
#include <cstdlib>

#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "core/YMessageHook.h"
#include "data/YMemoryStream.h"
#include "data/YStoreContext.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginInterface.h"

namespace
{
class FuzzPlugin : public YAudioPlugin
{
public:
    explicit FuzzPlugin(bool withChild) : YAudioPlugin(YPluginIdentity{nullptr, "Fuzz", "FX"})
    {
        SetChannelLimits(1, 8);
        SetControllerCounts(2, 0, 2);
        SetChannelMode(11);
        SetRegistrationOption(RegisterBypass | RegisterMPE | OfferAGC | OfferLimiter | OfferAuditionDifference |
                                  OfferSinc | OfferPhaseSync | OfferParallelization,
                              true);
        SetRegistrationOption(RegisterOwnGlobals, false);
        if (withChild)
        {
            child = std::make_unique<FuzzPlugin>(false);
            AttachSubPlugin(*this, *child, false);
        }
    }
    void Store(YStoreContext& context) override
    {
        YAudioPlugin::Store(context);
        if (child)
            context.StoreNested(YString::Literal("Child"),
                                [&](YStoreContext& nested) { YAudioPlugin::StoreNested(*child, nested); });
    }
    void CheckRanges() const
    {
        Check(GetChannelMode() >= 0 && GetChannelMode() <= 12);
        Check(ambisonicsChannels >= 1 && ambisonicsChannels <= MaxSurroundChannels);
        Check(const_cast<FuzzPlugin*>(this)->GetSharedState().MaxLFOBlockSize >= 1);
        Check(const_cast<FuzzPlugin*>(this)->GetSharedState().MaxLFOBlockSizeOffline >= 1);
        for (int32_t c = 0; c < MaxSurroundChannels; ++c)
            Check(surroundGains[c] == surroundGains[c]);
        if (child)
            child->CheckRanges();
    }

private:
    std::unique_ptr<FuzzPlugin> child;
};

// A host that ignores what the plug-in reports.
struct QuietHost : YAudioPluginInterface
{
    void BeginAutomation(int32_t) override {}
    void SendAutomationValue(int32_t, double) override {}
    void EndAutomation(int32_t) override {}
    void GenerateMIDIEvent(int32_t, const uint8_t*) override {}
};

// The plug-in's state as a tree.
void SaveTree(YAudioPluginInterface& host, YDataNode& tree)
{
    YMemoryStream stream;
    host.SaveSettings(stream);
    stream.Seek(0, 0);
    tree.LoadFromStream(stream);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YMessageHook::SetHandler(&Silent);
    YDataNode::MaxDataSize = 16 << 20;
    auto* plugin = new FuzzPlugin(true);
    QuietHost host;
    host.AttachPlugin(plugin, "VST3");
    host.LoadSettings(data, int64_t(size));
    plugin->CheckRanges();

    YDataNode saved;
    SaveTree(host, saved);
    QuietHost second;
    second.AttachPlugin(new FuzzPlugin(true), "VST3");
    YMemoryStream chunk;
    host.SaveSettings(chunk);
    Check(second.LoadSettings(chunk.GetData(), chunk.GetSize()));
    YDataNode again;
    SaveTree(second, again);
    Check(saved.Compare(again) == 0);
    return 0;
}
