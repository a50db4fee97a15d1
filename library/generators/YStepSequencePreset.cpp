/*
 * Saves and loads a step sequence through the same array helpers, with the context's flags
 * choosing the direction; reading then limits the results to their ranges.
 */
#include "generators/YStepSequencePreset.h"

#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "generators/YStoreArrays.h"

#include <algorithm>

void YStepSequencePreset::Write(YDataNode& node, bool withTypes)
{
    YStoreContext context{YStoreContext::Saving, &node};
    YStoreIntAlways(context, "Count", Count);
    YStoreInt(context, "Quantization", Quantization, 1);
    StoreIndexedDoubles(context, Values, "Item", 0);
    if (withTypes)
        StoreIntArray(context, Types, std::clamp(Count, 0, MaxSteps), "Types", 0, 0);
}

void YStepSequencePreset::Read(YDataNode& node, bool withTypes)
{
    YStoreContext context{0, &node};
    Count = std::clamp(YStoreIntAlways(context, "Count", Count), MinSteps, MaxSteps);
    Quantization = std::clamp(YStoreInt(context, "Quantization", 1, 1), 1, MaxQuantization);
    StoreIndexedDoubles(context, Values, "Item", 0);
    for (double& value : Values)
        value = std::clamp(value, -1.0, 1.0);
    if (!withTypes)
        return;
    // Count already lies in 2..32 here, so the loop stays inside Types. Entries from Count on keep
    // their earlier type, subject to the clamp below.
    StoreIntArray(context, Types, Count, "Types", 0, 0);
    for (int32_t& type : Types)
        type = std::clamp(type, 0, TypeCount - 1);
}
