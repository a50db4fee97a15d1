#pragma once

// Reading the editor's context menu from its picture: its light pixels (the style's light
// text colour: letters and icons) and the rows they stand in.

#include "BundleEditorSession.h"

#include <cstdint>
#include <vector>

namespace menupicture
{
using Picture = BundleEditorSession::Picture;

// The window's border, lit at its edges, is no row's.
constexpr int Border = 3;

inline bool IsLight(uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) > 0xC0 && (pixel & 0xFF) > 0xC0;
}

inline size_t CountLightPixels(const Picture& picture)
{
    size_t count = 0;
    for (uint32_t pixel : picture.Pixels)
        count += IsLight(pixel) ? 1 : 0;
    return count;
}

// A run of picture rows.
struct Band
{
    int Top = 0, Bottom = 0;
    double Centre() const { return (Top + Bottom) / 2.0; }
};

// The runs of rows that hold light pixels between the columns left and right (exclusive);
// a gap of a few rows (the dot over an "i", a question mark's) stays inside a run.
inline std::vector<Band> LightBands(const Picture& picture, int left, int right)
{
    constexpr int InnerGap = 3;
    std::vector<Band> bands;
    for (int y = Border; y < picture.Height - Border; ++y)
    {
        bool light = false;
        for (int x = left; x < right && !light; ++x)
            light = IsLight(picture.At(x, y));
        if (!light)
            continue;
        if (bands.empty() || y - bands.back().Bottom > InnerGap + 1)
            bands.push_back({y, y});
        bands.back().Bottom = y;
    }
    return bands;
}

// The column after the icons: the first run of columns with light pixels (the icons) ends
// at a gap of a few columns without any, before the texts begin; 0 without icons.
inline int IconColumnEnd(const Picture& picture)
{
    constexpr int Gap = 4;
    int empty = 0;
    bool started = false;
    for (int x = Border; x < picture.Width - Border; ++x)
    {
        bool light = false;
        for (int y = Border; y < picture.Height - Border && !light; ++y)
            light = IsLight(picture.At(x, y));
        started = started || light;
        empty = light ? 0 : empty + 1;
        if (started && empty == Gap)
            return x - Gap + 1;
    }
    return 0;
}

// The items' icons, one band per item row from the top.
inline std::vector<Band> ItemIcons(const Picture& picture)
{
    return LightBands(picture, Border, IconColumnEnd(picture));
}
} // namespace menupicture
