#include "dsp/YGraphMapping.h"

#include <cmath>

void YAxisMapping::Update(double minimum, double maximum, bool followsZoom, double start, double end, int32_t origin,
                          double extent)
{
    Minimum = minimum;
    Maximum = maximum;
    const double span = maximum - minimum;
    double viewStart = minimum, viewSpan = span;
    if (followsZoom)
    {
        viewStart = start * span + minimum;
        viewSpan = end * span + minimum - viewStart;
    }
    Offset = -viewStart;
    Origin = origin;
    Scale = Inverse = 0.0;
    if (extent != 0.0 && viewSpan != 0.0)
    {
        Scale = extent / viewSpan;
        Inverse = viewSpan / extent;
        // A span too small for a finite scale, or ranges that are not numbers.
        if (!std::isfinite(Scale) || !std::isfinite(Inverse) || !std::isfinite(Offset) || Scale == 0.0)
            Scale = Inverse = 0.0;
    }
    if (!std::isfinite(Offset))
        Offset = 0.0;
    ReciprocalRange = span != 0.0 && std::isfinite(1.0 / span) ? 1.0 / span : 0.0;
}
