#pragma once

#include "editor/elements/YEditorElement.h"
#include "graphics/YBitmap.h"
#include "gui/YControl.h"
#include "raster/YDrawerToYBitmap.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Sizes the element for the zoom, as the editor does when it scales.
inline void ZoomElement(YControl& element, double zoom)
{
    dynamic_cast<YEditorElement&>(element).GetZoom() = YZoomPair{zoom, zoom};
    element.SetSize(int32_t(std::nearbyint(element.GetWidth() * zoom)),
                    int32_t(std::nearbyint(element.GetHeight() * zoom)));
}

// How much brighter than the sheet's background (grey 32) the picture is, summed over its
// pixels.
inline int64_t InkSum(const YBitmap& painted)
{
    int64_t sum = 0;
    for (int32_t y = 0; y < painted.GetHeight(); ++y)
        for (int32_t x = 0; x < painted.GetWidth(); ++x)
        {
            const YColor c = painted.GetPixel(x, y);
            sum += std::abs(c.GetRed() - 32) + std::abs(c.GetGreen() - 32) + std::abs(c.GetBlue() - 32);
        }
    return sum;
}

// The elements of a row (made afresh for each state, deleted once painted) drawn normal,
// hovered and disabled, one sheet row a state, each alone on the background at the zoom
// in a cell of `cell` description pixels; `placed` runs on each after it is sized. The
// sheet goes to "screenshots/<name><display scale>x.png". Gives the ink of each element
// per state: [state][element].
inline std::vector<std::vector<int64_t>> PaintStateSheet(const std::string& name, double zoom, int32_t cell,
                                                         const std::function<std::vector<YControl*>()>& makeRow,
                                                         const std::function<void(YControl&)>& placed = {})
{
    const int32_t shown = int32_t(cell * zoom);
    const std::vector<const char*> states = {"normal", "hovered", "disabled"};
    YBitmap sheet;
    std::vector<std::vector<int64_t>> sums(states.size());
    for (size_t s = 0; s < states.size(); ++s)
    {
        const std::vector<YControl*> row = makeRow();
        if (sheet.IsEmpty())
        {
            sheet.SetSize(shown * int32_t(row.size()), shown * int32_t(states.size()));
            sheet.Fill(YColor::FromRGBA(32, 32, 32));
        }
        YDrawerToYBitmap onSheet(&sheet, nullptr, nullptr);
        for (size_t e = 0; e < row.size(); ++e)
        {
            std::unique_ptr<YControl> element(row[e]);
            ZoomElement(*element, zoom);
            if (placed)
                placed(*element);
            element->SetFlag(YControl::Flag::Hovered, states[s] == std::string("hovered"));
            element->SetEnabled(states[s] != std::string("disabled"));
            YBitmap painted;
            painted.SetSize(element->GetWidth(), element->GetHeight());
            painted.Fill(YColor::FromRGBA(32, 32, 32));
            YDrawerToYBitmap drawer(&painted, element.get(), nullptr);
            if (element->Paint(drawer))
                element->PaintContents(drawer);
            sums[s].push_back(InkSum(painted));
            const YRect place{int32_t(e) * shown, int32_t(s) * shown, int32_t(e) * shown + painted.GetWidth() - 1,
                              int32_t(s) * shown + painted.GetHeight() - 1};
            onSheet.BitBlt(place, painted, YPoint{0, 0}, 255, YBlendMode::Copy);
        }
    }
    std::filesystem::create_directories("screenshots");
    sheet.SavePNGFile(YString::FromUtf8(("screenshots/" + name + std::to_string(int(zoom * 2)) + "x.png").c_str()));
    return sums;
}
