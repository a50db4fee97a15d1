#include "gui/YDrawerCPUEmulated.h"

YDrawerCPUEmulated::YDrawerCPUEmulated(YBitmap* backBuffer) : YDrawerToYBitmap(backBuffer, nullptr, nullptr)
{
}

YAlphaMask* YDrawerCPUEmulated::GetStdBitmap(int32_t index)
{
    return parent ? parent->GetStdBitmap(index) : nullptr;
}

YBitmap* YDrawerCPUEmulated::GetStyleBitmap(int32_t index)
{
    return parent ? parent->GetStyleBitmap(index) : nullptr;
}

YFont* YDrawerCPUEmulated::GetStdFont(int32_t index)
{
    return parent ? parent->GetStdFont(index) : nullptr;
}

YColor YDrawerCPUEmulated::GetStdColor(int32_t index)
{
    return parent ? parent->GetStdColor(index) : YColor();
}

YColor YDrawerCPUEmulated::AdjustColor(YColor colour)
{
    return parent ? parent->AdjustColor(colour) : colour;
}

int32_t YDrawerCPUEmulated::GetMetric(int32_t index)
{
    return parent ? parent->GetMetric(index) : 0;
}

int32_t YDrawerCPUEmulated::ScaleX(int32_t value)
{
    return parent ? parent->ScaleX(value) : value;
}

int32_t YDrawerCPUEmulated::ScaleY(int32_t value)
{
    return parent ? parent->ScaleY(value) : value;
}

uint8_t YDrawerCPUEmulated::GetStateFlags()
{
    return parent ? parent->GetStateFlags() : YDrawerToYBitmap::GetStateFlags();
}

void YDrawerCPUEmulated::SetStateFlags(uint8_t state)
{
    if (parent)
        parent->SetStateFlags(state);
    else
        YDrawerToYBitmap::SetStateFlags(state);
}
