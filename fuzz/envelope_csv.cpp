// CSV files of envelope points are outside input: any bytes import into an envelope
// limited to 1,000 points without crashing, and whatever is imported is finite, inside
// the envelope's ranges and sorted by x.
#include "core/YException.h"
#include "data/YEnvelope.h"
#include "editors/YEnvelopeCsv.h"
#include "editors/YEnvelopeGraph.h"

#include "FuzzChecks.h"
#include "FuzzTempFolder.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = MakeFuzzTempFolder("envelope_csv") + "/points.csv";
    FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr);
    Check(std::fwrite(data, 1, size, file) == size);
    std::fclose(file);

    YEnvelope envelope;
    envelope.MinX = -1.0;
    envelope.MaxY = 2.0;
    envelope.ResetTwoPoints(0.0, 1.0);
    YEnvelopeGraph graph;
    graph.SetEnvelope(&envelope, false);
    graph.MaxPointCount = 1000;
    const bool replace = size > 0 && (data[0] & 1);
    int32_t imported = 0;
    try
    {
        imported = YEnvelopeCsv::Import(graph, YString::FromUtf8(path.c_str()), replace);
    }
    catch (const YException&)
    {
        return 0;
    }
    Check(imported >= 0 && envelope.GetPointCount() <= 1000);
    Check(envelope.GetPointCount() == imported + (replace ? 0 : 2));
    for (int32_t i = 0; i < envelope.GetPointCount(); ++i)
    {
        const YEnvelope::Point& point = envelope.GetPoint(i);
        Check(std::isfinite(point.X) && std::isfinite(point.Y));
        // The envelope keeps free points a hair beside pinned ones of the same x.
        Check(point.X >= envelope.MinX - 1e-9 && point.X <= envelope.MaxX + 1e-9);
        Check(point.Y >= envelope.MinY && point.Y <= envelope.MaxY);
        Check(i == 0 || envelope.GetPoint(i - 1).X <= point.X + 1e-9);
    }
    return 0;
}
