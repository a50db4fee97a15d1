#include "dsp/YBandAverages.h"

#include "dsp/YLevelDetector.h"
#include "platform/YVector.h"

#include <algorithm>
#include <cmath>

int32_t YBandAverages::LengthFor(const YLevelDetector& detector)
{
    const bool windows = detector.IsAveragingOn() && detector.IsTrueRMS();
    return windows ? int32_t(std::max(1.0, std::trunc(detector.GetAveragingLength()))) : 0;
}

void YBandAverages::SetupFor(const YLevelDetector& detector, int32_t bands)
{
    SetLength(bands, LengthFor(detector));
}

bool YBandAverages::IsSetUpFor(const YLevelDetector& detector, int32_t bands) const
{
    const int32_t wanted = LengthFor(detector);
    return wanted == length && (wanted == 0 || bands == bandCount);
}

void YBandAverages::SetLength(int32_t bands, int32_t newLength)
{
    bands = std::max(bands, 0);
    newLength = bands > 0 ? std::max(newLength, 0) : 0;
    if (bands == bandCount && newLength == length)
        return;
    bandCount = bands;
    length = newLength;
    // Sized at set-up: the ring keeps no room beyond its slots (the array's growth would
    // round it up to a power of two).
    ring.Resize(bands * newLength);
    ring.SetCapacity(ring.GetCount());
    sums.Resize(newLength > 0 ? bands : 0);
    scale = newLength > 0 ? 1.0 / newLength : 1.0;
    Reset();
}

void YBandAverages::Reset()
{
    position = 0;
    YVector::Zero(ring.GetData(), ring.GetCount());
    YVector::Zero(sums.GetData(), sums.GetCount());
}

void YBandAverages::Free()
{
    bandCount = length = position = 0;
    ring.Free();
    sums.Free();
}

void YBandAverages::Admit(int32_t first, const double* __restrict x, double* __restrict means, int32_t n)
{
    if (length == 0 || first < 0 || first + n > bandCount)
    {
        for (int32_t i = 0; i < n; ++i)
            means[i] = std::max(double(float(x[i])), 0.0);
        return;
    }
    float* __restrict slots = ring.GetData() + size_t(position) * size_t(bandCount) + first;
    double* __restrict s = sums.GetData() + first;
    const double k = scale;
    for (int32_t i = 0; i < n; ++i)
    {
        const float value = float(x[i]);
        const double sum = s[i] + (double(value) - slots[i]);
        s[i] = sum;
        slots[i] = value;
        means[i] = std::max(k * sum, 0.0);
    }
}
