/*
 * Translates between stored names and the indices that the design code uses. Bad input never
 * fails: unknown names get a default and indices outside the range are clamped.
 */
#include "multiband/crossover/YCrossoverTypes.h"

#include "core/YKeywordSets.h"

#include <algorithm>

int32_t YCrossoverTypes::TypeFromName(const YString& name)
{
    return std::max(YKeywordSets::CrossoverType().IndexOf(name), 0);
}

int32_t YCrossoverTypes::SlopeFromName(const YString& name)
{
    // Index 0 is a valid slope, so an unknown name has to be told apart by its negative index
    // before the default applies.
    const int32_t slope = YKeywordSets::CrossoverMode().IndexOf(name);
    return slope < 0 ? DefaultSlope : slope;
}

const char* YCrossoverTypes::TypeName(int32_t type)
{
    const auto& names = YKeywordSets::CrossoverType();
    // Clamped to the name list and not to Serial, so a reserved type is not renamed by
    // DesignedType's mapping.
    return names.GetName(std::clamp(type, 0, names.GetCount() - 1));
}

const char* YCrossoverTypes::SlopeName(int32_t slope)
{
    const auto& names = YKeywordSets::CrossoverMode();
    return names.GetName(std::clamp(slope, 0, names.GetCount() - 1));
}

int32_t YCrossoverTypes::DesignedType(int32_t type)
{
    return std::clamp(type, 0, int32_t(Serial));
}

YCrossoverTypes::Display YCrossoverTypes::DisplayFor(int32_t designedType)
{
    // Mapping again lets callers pass a stored type too: 12 becomes Serial and shows a percentage,
    // while -1 becomes Analog and shows a frequency.
    switch (DesignedType(designedType))
    {
    case Level:
    case Spectrum:
        return Display::Gain;
    case Panorama:
        return Display::Panorama;
    case MidSide:
    case Parallel:
    case TonalTransient:
    case Serial:
        return Display::Percent;
    default:
        return Display::Frequency;
    }
}
