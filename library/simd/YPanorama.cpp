// The panorama and width kernels: the SSE2 bodies and the dispatched entry points.
#include "simd/YPanoramaBodies.inl"

#include "platform/YKernel.h"

namespace
{
constexpr auto kPanStereoBodies = YSIMD_BODY_TABLE(PanStereo);
constexpr auto kPanStereoRampedBodies = YSIMD_BODY_TABLE(PanStereoRamped);
constexpr auto kPanStereoWithLawBodies = YSIMD_BODY_TABLE(PanStereoWithLaw);
constexpr auto kPanStereoWithLawRampedBodies = YSIMD_BODY_TABLE(PanStereoWithLawRamped);
constexpr auto kPanStereoWidthBodies = YSIMD_BODY_TABLE(PanStereoWidth);
constexpr auto kMixStereoBodies = YSIMD_BODY_TABLE(MixStereo);
constexpr auto kApplyStereoWidthBodies = YSIMD_BODY_TABLE(ApplyStereoWidth);
constexpr auto kApplyStereoWidthRampedBodies = YSIMD_BODY_TABLE(ApplyStereoWidthRamped);
} // namespace

void PanStereo(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count, float gain,
               float pan, bool accumulate, const float* gains)
{
    YKernel<kPanStereoBodies>::Call(leftOut, rightOut, leftIn, rightIn, count, gain, pan, accumulate, gains);
}

void PanStereoRamped(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                     float gainStart, float gainStep, float panStart, float panStep, bool accumulate,
                     const float* gains)
{
    YKernel<kPanStereoRampedBodies>::Call(leftOut, rightOut, leftIn, rightIn, count, gainStart, gainStep, panStart,
                                          panStep, accumulate, gains);
}

void PanStereoWithLaw(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                      float gain, float pan, float law, bool accumulate, const float* gains)
{
    YKernel<kPanStereoWithLawBodies>::Call(leftOut, rightOut, leftIn, rightIn, count, gain, pan, law, accumulate,
                                           gains);
}

void PanStereoWithLawRamped(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                            float gainStart, float gainStep, float panStart, float panStep, float lawStart,
                            float lawStep, bool accumulate, const float* gains)
{
    YKernel<kPanStereoWithLawRampedBodies>::Call(leftOut, rightOut, leftIn, rightIn, count, gainStart, gainStep,
                                                 panStart, panStep, lawStart, lawStep, accumulate, gains);
}

void PanStereoWidth(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                    float gain, float pan, float width, bool accumulate, const float* gains)
{
    YKernel<kPanStereoWidthBodies>::Call(leftOut, rightOut, leftIn, rightIn, count, gain, pan, width, accumulate,
                                         gains);
}

void MixStereo(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count, float ll,
               float rl, float lr, float rr, float limit)
{
    YKernel<kMixStereoBodies>::Call(leftOut, rightOut, leftIn, rightIn, count, ll, rl, lr, rr, limit);
}

void ApplyStereoWidth(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                      float width, bool constantPower)
{
    YKernel<kApplyStereoWidthBodies>::Call(leftOut, rightOut, leftIn, rightIn, count, width, constantPower);
}

void ApplyStereoWidthRamped(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                            double widthStart, double widthStep, bool constantPower)
{
    YKernel<kApplyStereoWidthRampedBodies>::Call(leftOut, rightOut, leftIn, rightIn, count, widthStart, widthStep,
                                                 constantPower);
}
