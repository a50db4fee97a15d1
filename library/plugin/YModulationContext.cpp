#include "plugin/YModulationContext.h"

#include <cmath>

const YModulationContext& YModulationContext::GetDefault()
{
    static const YModulationContext context = [] {
        YModulationContext made;
        for (int32_t n = 0; n < 128; ++n)
            made.NoteFrequencies[n] = 440.0 * std::pow(2.0, (n - 69) / 12.0);
        return made;
    }();
    return context;
}
