#include "editors/YLayerColors.h"

#include "graphics/YColorHSV.h"

#include <cstdint>

namespace
{
std::array<YColor, 10> MakeLayerColors()
{
    static constexpr uint8_t Hues[10] = {192, 160, 128, 96, 64, 32, 255, 224, 192, 160};
    std::array<YColor, 10> colors;
    for (size_t i = 0; i < colors.size(); ++i)
    {
        HSVToRGB(colors[i], Hues[i], 255, i % 2 == 0 ? 120 : 60);
        colors[i].SetAlpha(255);
    }
    return colors;
}
} // namespace

const std::array<YColor, 10>& GetLayerColors()
{
    // Filled once, on the first call from any thread, and never changed.
    static const std::array<YColor, 10> colors = MakeLayerColors();
    return colors;
}
