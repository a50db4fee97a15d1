#include "dsp/YBandGraph.h"

#include <algorithm>

void YBandGraph::ClampBands()
{
    for (auto& band : Bands)
    {
        band->X = std::clamp(band->X.load(), MinX, MaxX);
        band->Y = std::clamp(band->Y.load(), MinY, MaxY);
    }
}
