#pragma once

#include <cstddef>
#include <vector>

// The sums a direct correlation forms as one plain loop does: y[k] = c[0] w[k], then
// c[j] w[k + j] added tap by tap in float, so that kernels which keep this order keep
// its bits. w holds count + c.size() - 1 inputs.
inline std::vector<float> PlainCorrelation(const std::vector<float>& w, const std::vector<float>& c, int count)
{
    std::vector<float> y(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
    {
        float sum = w[size_t(k)] * c[0];
        for (size_t j = 1; j < c.size(); ++j)
            sum = sum + c[j] * w[size_t(k) + j];
        y[size_t(k)] = sum;
    }
    return y;
}
