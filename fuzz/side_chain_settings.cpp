// Loads side-chain settings from arbitrary bytes, as a dynamics module's state would
// bring them: the equaliser's points, areas and cut-filter slope names. Then the filter is
// set up, its equaliser updated and one block run. No band may cascade more stages than
// it has switches, and the sections must fit the reserve made at set-up.
#include <cstdlib>
#include <vector>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "dsp/YSideChainFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    YSideChainFilter filter(nullptr);
    YStoreContext load{0, &root};
    try
    {
        filter.Store(load, true);
        if (YDataNode* eq = root.FindSubItem(YString("SideChainEq")))
        {
            YStoreContext nested = load.Nested(eq);
            filter.StoreEqualizer(nested);
        }
    }
    catch (const YException&)
    {
        // A switch element without its value: the load stops, the filter stays usable.
    }
    filter.EqEnabled = true;
    filter.Setup(48000.0);
    YSideChainFilter::ChannelState state;
    filter.PrepareChannel(state);
    filter.UpdateEqualizer();
    YBandEqualizer& eq = filter.GetEqualizer();
    for (auto& band : eq.GetBands())
        if (band->Order > YEqualizerBand::MaxOrder)
            std::abort();
    if (eq.GetSectionCount() > eq.BandCount * YBandEqualizer::MaxSectionsPerBand)
        std::abort();
    std::vector<float> block(300);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = float(i % 23) / 23.0f - 0.5f;
    filter.Process(state, block.data(), block.data(), int32_t(block.size()), true);
    return 0;
}
