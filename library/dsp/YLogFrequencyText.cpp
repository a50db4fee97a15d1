#include "dsp/YLogFrequencyText.h"

#include "core/YNumberTexts.h"

#include <cmath>

YString& FormatLogFrequency(YString& text, double x)
{
    text = FormatFrequency(std::exp(x * 2.302585092994046));
    return text;
}
