#include "params/YPanoramaValue.h"

#include "core/YNumberTexts.h"
#include "core/YTextConversions.h"

YString YPanoramaValue::ValueText(double x) const
{
    return FormatPanorama(x);
}

bool YPanoramaValue::ParseValue(const YString& text, double& x) const
{
    if (text.FindNoCase(YString("center"), 0) >= 0)
    {
        x = 0.0;
        return true;
    }
    const double percent = TextToDouble(text);
    x = (text.FindNoCase(YString("left"), 0) >= 0 ? -percent : percent) / 100.0;
    return true;
}
