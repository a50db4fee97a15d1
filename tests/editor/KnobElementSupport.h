#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YImage.h"
#include "graphics/YImageLibrary.h"
#include "params/YRangedValue.h"

#include <cstdint>

// The colour of frame k of the test strips: a red ramp, opaque.
inline YColor FrameColour(int32_t k)
{
    return YColor::FromRGBA(uint8_t(20 + 20 * k), 40, 60);
}

// A vertical strip of frames, each of its own colour, added to the library decoded.
inline YImage* AddStrip(YImageLibrary& library, const char* name, int32_t width, int32_t frameHeight, int32_t frames)
{
    auto* image = new YImage();
    YBitmap& bitmap = image->GetStoredBitmap();
    bitmap.SetSize(width, frameHeight * frames);
    for (int32_t y = 0; y < frameHeight * frames; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.GetPixels()[y * width + x] = FrameColour(y / frameHeight);
    image->SetLoaded();
    library.Add(YString(name), image);
    return image;
}

// A value from 0 to 1 (or over a range) at the normalised position, with its origin as a
// fraction of the range.
inline YValueParameter* MakeUnitValue(double normalized, double min = 0.0, double max = 1.0, double originFraction = 0.0)
{
    auto* value = new YValueParameter(YValueRef<double>(min), min, max);
    value->SetReference(originFraction);
    value->SetNormalized(normalized);
    return value;
}
