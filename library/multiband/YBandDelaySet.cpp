#include "multiband/YBandDelaySet.h"

#include <algorithm>

void YBandDelaySet::Prepare(int32_t bands, int32_t count, int32_t capacity)
{
    lineCount = std::max(count, 0);
    lines.resize(size_t(std::max(bands, 0)));
    for (std::vector<YDelayLine>& band : lines)
    {
        band.resize(size_t(lineCount));
        for (YDelayLine& line : band)
        {
            line.Reset(std::max(capacity, 1));
            line.SetLength(0);
        }
    }
    active = false;
}

void YBandDelaySet::Disable()
{
    for (std::vector<YDelayLine>& band : lines)
        for (YDelayLine& line : band)
            line.SetLength(0);
    active = false;
}

void YBandDelaySet::ZeroAll()
{
    for (std::vector<YDelayLine>& band : lines)
        for (YDelayLine& line : band)
            line.Clear();
}

void YBandDelaySet::Clear()
{
    lines.clear();
    lineCount = 0;
    active = false;
}

void YBandDelaySet::SetBandLength(int32_t band, int32_t length)
{
    if (band < 0 || band >= GetBandCount())
        return;
    for (YDelayLine& line : lines[size_t(band)])
        line.SetLength(length);
}
