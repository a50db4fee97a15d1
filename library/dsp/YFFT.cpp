#include "dsp/YFFT.h"

#include "core/YException.h"

#include <bit>

void YFFT::SetSize(int32_t n)
{
    if (IsReadyFor(n))
        return;
    if (n <= 0)
    {
        fft.Free();
        size = order = 0;
        return;
    }
    if (!std::has_single_bit(uint32_t(n)))
        throw YException(YString("YFFT::SetSize"), YString("The FFT size must be a power of two."), 0);
    size = order = 0;
    const int32_t newOrder = std::countr_zero(uint32_t(n));
    if (!fft.Init(newOrder, DivideInverse ? YRealFFT::Scaling::DivideInverseByN : YRealFFT::Scaling::None))
        throw YException(YString("YFFT::SetSize"), YString("Could not prepare the FFT."), 0);
    order = newOrder;
    size = n;
    plannedDivide = DivideInverse;
}
