#include "editor/elements/YCustomOrderControl.h"

#include "graphics/YColorHSV.h"
#include "graphics/YImageLibrary.h"
#include "params/YParameterKinds.h"

#include "ElementCanvas.h"
#include "ElementTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
struct Order : ::testing::Test
{
    YCustomOrderControl& Make(const std::vector<std::pair<const char*, const char*>>& attributes)
    {
        order = std::make_unique<YCustomOrderControl>(nullptr, YString("order"), nullptr);
        order->Load(description.AddControl(attributes), &library);
        return *order;
    }
    std::string LoadError(const std::vector<std::pair<const char*, const char*>>& attributes)
    {
        return ThrownMessage([&] { Make(attributes); }, "loaded");
    }
    YImageLibrary library;
    DescriptionFixture description;
    std::unique_ptr<YCustomOrderControl> order;
};
} // namespace

TEST_F(Order, TextItemsSplitAtSemicolonsWithLineBreaks)
{
    YCustomOrderControl& o = Make({{"size", "300,30"}, {"items", "Low^Cut;High;Mid"}});
    ASSERT_EQ(o.GetItemCount(), 3);
    EXPECT_EQ(o.GetItemContent(0).GetText(), YString("Low\nCut"));
    EXPECT_EQ(o.GetItemContent(2).GetText(), YString("Mid"));
    EXPECT_EQ(o.GetOrderRecord().GetCount(), 3);
    EXPECT_EQ(Make({{"size", "300,30"}, {"items", "Low Cut;High"}, {"spaceisnewline", "1"}}).GetItemContent(0).GetText(),
              YString("Low\nCut"));
}

TEST_F(Order, ItemCountsOutsideTwoToTwelveAreRefused)
{
    AddPicture(library, "strip", 40, 160, YColor::FromRGBA(255, 255, 255));
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> attributes;
        const char* result;
    } cases[] = {
        {{{"size", "100,20"}, {"items", "One"}}, "Unusable number of items for order control."},
        {{{"size", "100,20"}, {"items", "1;2;3;4;5;6;7;8;9;10;11;12;13"}}, "Unusable number of items for order control."},
        {{{"size", "100,20"}, {"items", "1;2;3;4;5;6;7;8;9;10;11;12"}}, "loaded"},
        {{{"size", "100,20"}, {"items", "A;B;C"}, {"itemcolors", "FF0000;00FF00"}},
         "Incorrect number of item colors for order control."},
        {{{"size", "100,20"}, {"image", "strip"}, {"count", "13"}}, "Unusable number of items for order control."},
        {{{"size", "100,20"}, {"image", "strip"}, {"count", "-4"}}, "Unusable number of items for order control."},
        {{{"size", "100,20"}, {"image", "strip"}}, "Could not find required attribute (count)."},
        {{{"items", "A;B"}}, "Could not find required attribute (size)."},
        {{{"size", "100,20"}, {"image", "strip"}, {"count", "4"}}, "loaded"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadError(c.attributes), c.result) << c.attributes.back().second;
}

TEST_F(Order, ColoursAndDirection)
{
    YCustomOrderControl& o = Make({{"size", "300,30"}, {"items", "A;B;C;D;E"}, {"vertical", "0"}});
    const uint8_t hues[] = {255, 208, 161, 114, 67};
    for (int32_t i = 0; i < 5; ++i)
    {
        YColor expected(0xFF000000u);
        HSVToRGB(expected, hues[i], 128, 128);
        EXPECT_EQ(o.GetItemColour(i).value, expected.value) << i;
    }
    EXPECT_FALSE(o.IsVertical());
    EXPECT_FALSE(Make({{"size", "30,300"}, {"items", "A;B"}}).IsVertical());
    EXPECT_TRUE(Make({{"size", "30,300"}, {"items", "A;B"}, {"vertical", "yes"}}).IsVertical());
    EXPECT_EQ(Make({{"size", "30,300"}, {"items", "A;B"}, {"itemcolors", "FF000080;00FF00"}}).GetItemColour(0).value,
              0x80FF0000u);
}

// With a strip of four frames, item 2 draws the third quarter wherever it stands.
TEST_F(Order, PictureItemsDrawTheirFrameOfTheStrip)
{
    YImage* strip = AddPicture(library, "strip", 40, 160, YColor::FromRGBA(0, 0, 0));
    const YColor bands[] = {YColor::FromRGBA(255, 0, 0), YColor::FromRGBA(0, 255, 0), YColor::FromRGBA(0, 0, 255),
                            YColor::FromRGBA(255, 255, 0)};
    YColor* pixels = strip->GetStoredBitmap().GetPixels();
    for (int32_t y = 0; y < 160; ++y)
        for (int32_t x = 0; x < 40; ++x)
            pixels[y * 40 + x] = bands[y / 40];
    YCustomOrderControl& o = Make({{"size", "160,40"}, {"image", "strip"}, {"count", "4"}});
    EXPECT_EQ(o.GetSpacing(), 0);
    ElementCanvas canvas(160, 40);
    o.PaintItem(canvas.drawer, 0, 2, YRect{0, 0, 39, 39}, false);
    EXPECT_EQ(canvas.target.GetPixel(20, 20), bands[2]);
    EXPECT_EQ(canvas.target.GetPixel(20, 0), bands[2]);
    EXPECT_EQ(canvas.target.GetPixel(20, 39), bands[2]);
    o.SetEnabled(false);
    o.PaintItem(canvas.drawer, 1, 1, YRect{40, 0, 79, 39}, false);
    EXPECT_NEAR(canvas.target.GetPixel(60, 20).GetGreen(), 30, 1); // the disabled alpha
}

// A switched-off item draws its box at (A x 80 + 80) / 256.
TEST_F(Order, SwitchedOffItemsAreDimmed)
{
    YCustomOrderControl& o = Make({{"size", "200,40"}, {"items", "A;B"}, {"itemcolors", "FFFFFF;FFFFFF"},
                                   {"bgalpha", "255"}, {"bgalphaselected", "255"}});
    YSwitchParameter on(YValueRef<bool>(true));
    YSwitchParameter off(YValueRef<bool>(false));
    o.AddItemSwitch(&on);
    o.AddItemSwitch(&off);
    ElementCanvas canvas(200, 40);
    o.PaintItem(canvas.drawer, 0, 0, YRect{0, 0, 99, 39}, false);
    o.PaintItem(canvas.drawer, 1, 1, YRect{100, 0, 199, 39}, false);
    EXPECT_EQ(canvas.target.GetPixel(2, 2).GetRed(), 255);
    EXPECT_NEAR(canvas.target.GetPixel(102, 2).GetRed(), 80, 1); // ((80 + 1) x 255) / 256 of white
}
