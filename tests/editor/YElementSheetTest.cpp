#include "editor/elements/YCustomMenu.h"
#include "editor/elements/YCustomOrderControl.h"
#include "editor/elements/YCustomSlider.h"
#include "editor/elements/YCustomXYPad.h"

#include "graphics/YFont.h"
#include "graphics/YImageLibrary.h"
#include "params/YListValue.h"
#include "params/YRangedValue.h"

#include "../graphics/FontFixture.h"
#include "ElementSheetSupport.h"
#include "ElementTestSupport.h"

#include <gtest/gtest.h>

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
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        YFont::ReScanSystemFonts();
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
    FontFolders fonts;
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
        const std::vector<std::vector<int64_t>> sums =
            PaintStateSheet("ElementSheet", zoom, Cell, [this] { return MakeRow(); },
                            [](YControl& element) { element.UpdateGeometry(); }); // as the editor does when it scales
        for (size_t e = 0; e < sums[0].size(); ++e)
        {
            EXPECT_GT(sums[0][e], 0) << "element " << e << " draws at " << zoom;
            EXPECT_EQ(sums[1][e], sums[0][e]) << "hovering changes no element's look, " << e;
            if (e != 3) // text items fade only when their own switch is off
                EXPECT_LT(sums[2][e], sums[0][e]) << "element " << e << " looks faded at " << zoom;
        }
    }
}
