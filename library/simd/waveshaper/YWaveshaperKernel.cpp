/*
 * Forwards the choice of a waveshaper kernel to the selector built for the running processor; the
 * caller gets a plain function pointer to use for its blocks.
 */
#include "simd/waveshaper/YWaveshaperKernel.h"

#include "platform/YKernel.h"
#include "simd/waveshaper/YWaveshaperCopies.h"

namespace
{
inline constexpr YKernelBodies<WaveshaperKernel(uint8_t, uint8_t, uint8_t, int32_t)> kSelectorBodies{
    SelectWaveshaperSse2, SelectWaveshaperAvx2, SelectWaveshaperAvx512};
} // namespace

WaveshaperKernel SelectWaveshaper(uint8_t antialiased, uint8_t threshold, uint8_t fold, int32_t shapeType)
{
    return YKernel<kSelectorBodies>::Call(antialiased, threshold, fold, shapeType);
}
