// Loads a signal generator's settings from arbitrary bytes, as a host's state chunk or a
// preset would bring them, and renders them. Counts and indices must stay within the
// generator's arrays, the table must stay finite, and a saved state must load back to
// the same tree.
#include <cmath>
#include <cstdlib>

#include "FuzzTreeInput.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "generators/YSignalGenerator.h"

namespace
{
void Check(YSignalGenerator& g)
{
    if (g.StepItemCount < 1 || g.StepItemCount > YSignalGenerator::MaxSteps)
        std::abort();
    if (g.HarmonicCount < 0 || g.HarmonicCount > YSignalGenerator::MaxHarmonics)
        std::abort();
    for (int32_t type : g.StepTypes)
        if (type < 0 || type > 36)
            std::abort();
    for (int32_t i = -1; i < YSignalGenerator::Length + 2; ++i)
        if (!std::isfinite(g.GetWaveform()[i]))
            std::abort();
    float preview[YSignalGenerator::Length];
    g.RenderEditedPreview(preview);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    YDataNode* node = root.FindSubItem(YString("Shape"));
    if (!node)
        node = &root;
    YSignalGenerator loaded;
    try
    {
        YStoreContext load{0, node};
        loaded.Store(load);
    }
    catch (const YException&)
    {
        // A failed load leaves what it read; the generator must still be sound.
        loaded.CopyEditedSettings();
        loaded.UpdateWaveform();
        Check(loaded);
        return 0;
    }
    Check(loaded);
    loaded.ConvertToHarmonics();
    Check(loaded);

    YDataNode first;
    YStoreContext save{YStoreContext::Saving, &first};
    loaded.Store(save);
    YSignalGenerator again;
    YStoreContext reload{0, &first};
    again.Store(reload);
    YDataNode second;
    YStoreContext resave{YStoreContext::Saving, &second};
    again.Store(resave);
    if (first.Compare(second) != 0)
        std::abort();
    return 0;
}
