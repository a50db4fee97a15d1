/*
 * Works out from a graph's view how densely the bands fall on its pixel columns, and reduces the
 * bands around a column to one value to match.
 */
#include "editors/YBandValuesLayer.h"

#include <algorithm>
#include <iterator>
#include <cmath>

YBandValuesLayer::YBandValuesLayer()
{
    std::fill(std::begin(values), std::end(values), -200.0f);
}

void YBandValuesLayer::Paint(const YGraphView& view, YDrawer& /*drawer*/)
{
    decimationStep = ComputeDecimationStep(view.StartX, view.EndX, view.Plot.left, view.Plot.right);
}

int32_t YBandValuesLayer::ComputeDecimationStep(double viewMin, double viewMax, int32_t left, int32_t right)
{
    const double s = (viewMax - viewMin) * BandCount / double(right - left + 1);
    if (s <= 1.0)
        return -1;
    if (s <= 3.0)
        return 0;
    return int32_t(s) / 2;
}

float YBandValuesLayer::ColumnValue(const float* v, double p, int32_t step)
{
    // Stopping at BandCount - 2 keeps v[i + 1] inside the array; at p = 1023 the interpolation
    // weight is then 1, which yields the last band.
    const int32_t i = std::clamp(int32_t(p), 0, BandCount - 2);
    if (step == 0)
        return std::max(v[i], v[i + 1]);
    if (step < 0)
        return float(v[i] + (p - i) * (v[i + 1] - v[i]));
    const int32_t from = std::max(0, i - step), to = std::min(BandCount - 1, i + step);
    return *std::max_element(v + from, v + to + 1);
}
