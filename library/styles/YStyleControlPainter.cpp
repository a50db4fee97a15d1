#include "styles/YStyleControlPainter.h"

#include "styles/YStyleLook.h"

#include <algorithm>

YStyleControlPainter::Triangle YStyleControlPainter::GetSizeGrip(int32_t width, int32_t height, int32_t lineWidth,
                                                                 int32_t borderX, int32_t borderY)
{
    const int32_t d = std::max(lineWidth, 1);
    const int32_t edge = std::max(d + 5, std::min(borderX, borderY) * 15 / 10);
    const int32_t right = width - 1;
    const int32_t bottom = height - 1;
    return Triangle{YPoint{right - edge, bottom - d - 1}, YPoint{right - d - 1, bottom - d - 1},
                    YPoint{right - d - 1, bottom - edge}};
}

YRect YStyleControlPainter::GetCheckMarkRect(int32_t columnLeft, int32_t columnWidth, int32_t markWidth,
                                             int32_t markHeight, int32_t height)
{
    const int32_t left = (2 * columnLeft + columnWidth - markWidth + 1) / 2;
    const int32_t top = (height - markHeight) / 2;
    return YRect{left, top, left + markWidth - 1, top + markHeight - 1};
}

bool YStyleControlPainter::IsDarkParentColor(YColor colour)
{
    return colour.GetRed() < 128 && colour.GetGreen() < 128 && colour.GetBlue() < 128;
}

YStyleControlPainter::KnobPlace YStyleControlPainter::GetKnobPlace(int32_t backgroundKind)
{
    switch (backgroundKind)
    {
    case YStyleLook::Control:
        return KnobInControl;
    case YStyleLook::Display:
        return KnobInDisplay;
    case YStyleLook::Editor:
        return KnobInEditor;
    default:
        return KnobOnItsOwn;
    }
}
