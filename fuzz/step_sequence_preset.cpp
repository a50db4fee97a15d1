// Reads a step sequence preset (or clipboard entry) from arbitrary bytes, as the step
// sequence editor takes them. Count, quantization, values and types must end in their
// ranges whatever the tree holds, and a written record must read back unchanged.
#include <cmath>
#include <cstdlib>

#include "FuzzTreeInput.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "generators/YStepSequencePreset.h"

namespace
{
void Check(const YStepSequencePreset& p)
{
    if (p.Count < YStepSequencePreset::MinSteps || p.Count > YStepSequencePreset::MaxSteps)
        std::abort();
    if (p.Quantization < 1 || p.Quantization > YStepSequencePreset::MaxQuantization)
        std::abort();
    for (double value : p.Values)
        if (!(value >= -1.0 && value <= 1.0))
            std::abort();
    for (int32_t type : p.Types)
        if (type < 0 || type >= YStepSequencePreset::TypeCount)
            std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    YStepSequencePreset loaded;
    try
    {
        loaded.Read(root, true);
    }
    catch (const YException&)
    {
        return 0;
    }
    Check(loaded);
    YDataNode written;
    loaded.Write(written, true);
    YStepSequencePreset again;
    again.Read(written, true);
    Check(again);
    if (again.Count != loaded.Count || again.Quantization != loaded.Quantization)
        std::abort();
    for (int32_t i = 0; i < YStepSequencePreset::MaxSteps; ++i)
        if (again.Values[i] != loaded.Values[i] || (i < loaded.Count && again.Types[i] != loaded.Types[i]))
            std::abort();
    return 0;
}
