// Loads a modular settings tree from arbitrary bytes into a module host with the
// product's module types, rebuilds the graph and runs one block. Nothing may be indexed
// outside the grid, the routing buses or the feedback channels, and the tree saved after
// the load must load back to an equal tree.
#include <cstdlib>
#include <vector>

#include "FuzzChecks.h"
#include "FuzzTreeInput.h"
#include "core/YMessageHook.h"
#include "data/YStoreContext.h"
#include "dsp/YTransportInfo.h"
#include "modular/YModularProductPlugin.h"

namespace
{
struct FuzzHost : YModularProductPlugin
{
    FuzzHost() : YModularProductPlugin(YPluginIdentity{nullptr, YString::Literal("Fuzz"), YString()})
    {
        SetHostSampleRate(48000);
        SetHostMaxBlockSize(64);
        SetTotalChannelCount(2);
        Setup();
    }

    void CheckRanges() const
    {
        const int32_t buses = GetRoutingBusCount();
        for (int32_t i = 0; i < GetModuleCount(); ++i)
        {
            const YModuleSlot& slot = *GetModuleSlot(i);
            Check(slot.InputCount >= 0 && slot.InputCount <= buses);
            Check(slot.OutputCount >= 0 && slot.OutputCount <= buses);
            Check(slot.FeedbackChannel >= -1 && slot.FeedbackChannel < FeedbackChannelCount);
            Check(slot.MIDIChannel >= 0 && slot.MIDIChannel <= 16);
            Check(slot.NoteMin >= 0 && slot.NoteMax <= 127);
            Check(slot.GetBankCount() >= 1 && slot.GetBankCount() <= YModuleSlot::MaxBanks);
            Check(slot.GetCurrentBank() >= 0 && slot.GetCurrentBank() < slot.GetBankCount());
            for (int32_t k = 0; k < slot.InputCount; ++k)
                Check(slot.InputIndex[k] < buses);
        }
    }
};

void Save(YAudioPluginModular& host, YDataNode& tree)
{
    YStoreContext context{YStoreContext::Saving, &tree};
    host.Store(context);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YMessageHook::SetHandler(&Silent);
    YDataNode tree;
    if (!LoadFuzzTree(data, size, tree))
        return 0;
    FuzzHost host;
    YStoreContext load{0, &tree};
    host.Store(load);
    host.CheckRanges();

    constexpr int32_t N = 64;
    std::vector<float> samples(4 * N, 0.25f);
    float* inputs[4] = {&samples[0], &samples[N], &samples[2 * N], &samples[3 * N]};
    std::vector<float> out(2 * N, 0.0f);
    float* outputs[2] = {&out[0], &out[N]};
    host.ProcessBlock(inputs, outputs, N, YTransportInfo());

    YDataNode saved;
    Save(host, saved);
    FuzzHost second;
    YStoreContext reload{0, &saved};
    second.Store(reload);
    YDataNode again;
    Save(second, again);
    Check(saved.Compare(again) == 0);
    return 0;
}
