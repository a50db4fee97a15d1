#include "editors/YGraphRange.h"

#include "data/YStoreValues.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Tolerance = 1e-10;
constexpr double HighestMinimum = 1.0 - Tolerance;

// One axis: its minimum, then its maximum, which a load holds above the minimum.
void StoreAxis(YStoreContext& context, const char* minKey, const char* maxKey, double& minimum, double& maximum)
{
    // A stored minimum that is not a number, or lies outside the axis, comes back inside it.
    const double given = YStoreDouble(context, minKey, minimum, 0.0);
    minimum = std::isfinite(given) ? std::clamp(given, 0.0, HighestMinimum) : 0.0;
    if (context.IsSaving())
    {
        YStoreDouble(context, maxKey, maximum, 1.0);
        return;
    }
    const YVariant* stored = YFindStoredValue(context, maxKey);
    const double value = stored ? stored->ToDouble() : NAN;
    maximum = std::isfinite(value) ? std::min(std::max(std::min(value, 1.0), minimum + Tolerance), 1.0) : 1.0;
}
} // namespace

void YGraphRange::Store(YStoreContext& context, const YString& name)
{
    context.StoreNested(name, [this](YStoreContext& range) {
        StoreAxis(range, "MinX", "MaxX", MinX, MaxX);
        StoreAxis(range, "MinY", "MaxY", MinY, MaxY);
        LX = YStoreBool(range, "LX", LX, false);
        LY = YStoreBool(range, "LY", LY, false);
    });
}
