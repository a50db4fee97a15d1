#include "editor/elements/YCustomMenu.h"
#include "editor/elements/YCustomOrderControl.h"
#include "editor/elements/YCustomSlider.h"
#include "editor/elements/YCustomXYPad.h"

#include "graphics/YImageLibrary.h"
#include "params/YListValue.h"
#include "params/YRangedValue.h"

#include "ElementCanvas.h"
#include "ElementTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* const Modes[] = {"Clean", "Amp # Warm", "Amp # Hot", "Fuzz"};
const char* const* ModeTable = Modes;

// The slider, menu, XY pad and order elements drawn the way the editor draws them:
// descriptions for display scale 2, shown at zoom 0.5 (scale 1) and 1 (scale 2).
struct ElementSheet : ::testing::Test
{
    static constexpr int32_t Cell = 240; // description pixels per element and row

    ElementSheet()
    {
        AddFramedPicture(library, "track", 40, 220);
        AddPicture(library, "cap", 40, 24, YColor::FromRGBA(230, 230, 230));
        AddPicture(library, "lit", 40, 220, YColor::FromRGBA(255, 150, 0));
        AddFramedPicture(library, "box", 220, 60);
        AddPicture(library, "dot", 40, 40, YColor::FromRGBA(255, 200, 60));
        AddFramedPicture(library, "pad", 220, 220);
    }
    std::vector<YControl*> MakeRow()
    {
        std::vector<YControl*> row;
        auto* slider = new YCustomSlider(nullptr, YString("slider"), &level, false);
        slider->Load(description.AddControl({{"imagebg", "track"}, {"image", "cap"}, {"imagehighlight", "lit"},
                                             {"color", "FF960060"}, {"bgcorner", "0,20"}, {"border", "8"}}),
                     &library);
        row.push_back(slider);
        auto* menu = new YCustomMenu(nullptr, YString("menu"), &mode, false);
        menu->Load(description.AddControl({{"image", "box"}, {"corner", "20,20"}, {"font", "DejaVu Sans"},
                                           {"fontheight", "28"}, {"color", "FFFFFFFF"}, {"showarrows", "1"},
                                           {"arrowx", "8"}, {"arroww", "14"}, {"arrowh", "12"},
                                           {"arrowfillcolor", "FFAA00FF"}, {"hidecategory", "1"}}),
                   &library);
        row.push_back(menu);
        auto* pad = new YCustomXYPad(nullptr, YString("pad"), &level, &width);
        pad->Load(description.AddControl({{"size", "220,220"}, {"image", "dot"}, {"imagebg", "pad"},
                                          {"border", "10,10"}, {"colorbg", "30406080"}}),
                  &library);
        row.push_back(pad);
        auto* order = new YCustomOrderControl(nullptr, YString("order"), &level);
        order->Load(description.AddControl({{"size", "220,60"}, {"items", "Low^Cut;Mid;High"}, {"round", "10"},
                                            {"font", "DejaVu Sans"}, {"fontheight", "22"}, {"color", "FFFFFFFF"},
                                            {"bgalpha", "220"}}),
                    &library);
        row.push_back(order);
        return row;
    }
    // Sizes the element for the zoom, as the editor does when it scales.
    static void Zoom(YControl& element, double zoom)
    {
        dynamic_cast<YEditorElement&>(element).GetZoom() = YZoomPair{zoom, zoom};
        element.SetSize(int32_t(std::nearbyint(element.GetWidth() * zoom)),
                        int32_t(std::nearbyint(element.GetHeight() * zoom)));
        element.UpdateGeometry();
    }
    static int64_t InkSum(const YBitmap& painted)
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

    YImageLibrary library;
    DescriptionFixture description;
    YValueParameter level{YValueRef<double>(0.7), 0.0, 1.0};
    YValueParameter width{YValueRef<double>(0.3), 0.0, 1.0};
    YListValue mode{YValueRef<int32_t>(1)};
};
} // namespace

// Every element normal, hovered and disabled at display scales 1 and 2, into one sheet
// each ("screenshots/ElementSheet1x.png", "...2x.png").
TEST_F(ElementSheet, EveryElementNormalHoveredAndDisabledAtBothScales)
{
    mode.SetItems(&ModeTable, 4);
    for (const double zoom : {0.5, 1.0})
    {
        const int32_t cell = int32_t(Cell * zoom);
        const std::vector<const char*> states = {"normal", "hovered", "disabled"};
        YBitmap sheet;
        std::vector<std::vector<int64_t>> sums(states.size());
        for (size_t s = 0; s < states.size(); ++s)
        {
            const std::vector<YControl*> row = MakeRow();
            if (sheet.IsEmpty())
            {
                sheet.SetSize(cell * int32_t(row.size()), cell * int32_t(states.size()));
                sheet.Fill(YColor::FromRGBA(32, 32, 32));
            }
            YDrawerToYBitmap onSheet(&sheet, nullptr, nullptr);
            for (size_t e = 0; e < row.size(); ++e)
            {
                std::unique_ptr<YControl> element(row[e]);
                Zoom(*element, zoom);
                element->SetFlag(YControl::Flag::Hovered, states[s] == std::string("hovered"));
                element->SetEnabled(states[s] != std::string("disabled"));
                YBitmap painted;
                painted.SetSize(element->GetWidth(), element->GetHeight());
                painted.Fill(YColor::FromRGBA(32, 32, 32));
                YDrawerToYBitmap drawer(&painted, element.get(), nullptr);
                if (element->Paint(drawer))
                    element->PaintContents(drawer);
                sums[s].push_back(InkSum(painted));
                const YRect place{int32_t(e) * cell, int32_t(s) * cell, int32_t(e) * cell + painted.GetWidth() - 1,
                                  int32_t(s) * cell + painted.GetHeight() - 1};
                onSheet.BitBlt(place, painted, YPoint{0, 0}, 255, YBlendMode::Copy);
            }
        }
        std::filesystem::create_directories("screenshots");
        sheet.SavePNGFile(YString::FromUtf8(("screenshots/ElementSheet" + std::to_string(int(zoom * 2)) + "x.png").c_str()));
        for (size_t e = 0; e < sums[0].size(); ++e)
        {
            EXPECT_GT(sums[0][e], 0) << "element " << e << " draws at " << zoom;
            EXPECT_EQ(sums[1][e], sums[0][e]) << "hovering changes no element's look, " << e;
            if (e != 3) // text items fade only when their own switch is off
                EXPECT_LT(sums[2][e], sums[0][e]) << "element " << e << " looks faded at " << zoom;
        }
    }
}
