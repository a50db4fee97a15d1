#pragma once

#include "core/YCriticalSection.h"
#include "data/YEnvelope.h"
#include "data/YEnvelopeSegments.h"
#include "dsp/YSpectrumSmoother.h"

#include <cstdint>
#include <memory>
#include <vector>

// A graded set of smoothers from a narrowest to a widest width; the width envelope
// (x 0..1 along the display points, y 0..1) picks, per point, where between them the
// result lies, blending the two nearest. Range changes and application hold the bank's
// lock, so a settings change never frees a smoother that a paint is running.
class YSpectrumSmootherBank
{
public:
    YSpectrumSmootherBank();

    // Smoothers for widths lo .. hi (lo at least 1), widths growing quadratically; none
    // when both are at most 1. Nothing when both are unchanged within 1e-10.
    void SetRange(double lo, double hi);
    // Smoothers of width 1 added at the end, or surplus ones deleted.
    void Resize(int32_t count);

    // Weighted-sum and weighted-maximum smoothing of count values (src may be dst).
    void Apply(const float* src, float* dst, int32_t count, bool allowFastConvolution);
    void ApplyMaximum(const float* src, float* dst, int32_t count);

    int32_t GetCount() const { return int32_t(smoothers.size()); }
    const YSpectrumSmoother& GetSmoother(int32_t index) const { return *smoothers[size_t(index)]; }
    double GetMinWidth() const { return minWidth; }
    double GetMaxWidth() const { return maxWidth; }
    YEnvelope& GetWidthEnvelope() { return widthEnvelope; }

private:
    template <typename Run>
    void Blend(const float* src, float* dst, int32_t count, Run run);
    void UpdatePointIndex(int32_t count);

    std::vector<std::unique_ptr<YSpectrumSmoother>> smoothers;
    double minWidth = -1.0;
    double maxWidth = -1.0;
    YEnvelope widthEnvelope;
    YEnvelopeSegments segments;
    std::vector<float> pointIndex;
    int32_t pointIndexCount = 0;
    std::vector<float> scratch;
    YCriticalSection lock;
};
