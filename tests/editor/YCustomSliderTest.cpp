#include "editor/elements/YCustomSlider.h"

#include "graphics/YImageLibrary.h"
#include "params/YRangedValue.h"

#include "ElementCanvas.h"
#include "ElementTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
struct Slider : ::testing::Test
{
    YCustomSlider& Make(const std::vector<std::pair<const char*, const char*>>& attributes, double v = 0.0)
    {
        value = new YValueParameter(YValueRef<double>(v), 0.0, 1.0);
        slider = std::make_unique<YCustomSlider>(nullptr, YString("slider"), value, true);
        slider->Load(description.AddControl(attributes), &library);
        return *slider;
    }
    std::string LoadError(const std::vector<std::pair<const char*, const char*>>& attributes)
    {
        return ThrownMessage([&] { Make(attributes); }, "loaded");
    }
    YImageLibrary library;
    DescriptionFixture description;
    YValueParameter* value = nullptr;
    std::unique_ptr<YCustomSlider> slider;
};
} // namespace

TEST_F(Slider, TheSizeChoosesTheDirectionUnlessGiven)
{
    struct Case
    {
        const char* size;
        const char* vertical;
        bool expected;
    } cases[] = {{"40,200", nullptr, true}, {"200;40", nullptr, false}, {"50,50", nullptr, true},
                 {"40,200", "0", false}};
    for (const Case& c : cases)
    {
        std::vector<std::pair<const char*, const char*>> attributes{{"size", c.size}};
        if (c.vertical)
            attributes.push_back({"vertical", c.vertical});
        EXPECT_EQ(Make(attributes).IsVertical(), c.expected) << c.size;
    }
}

TEST_F(Slider, HorizontalHandleTravelsTheWidthLessItsOwn)
{
    AddPicture(library, "handle", 20, 40, YColor::FromRGBA(255, 255, 255));
    for (const auto& [v, left] : {std::pair{0.0, 0.0}, std::pair{1.0, 180.0}, std::pair{0.5, 90.0}})
    {
        YCustomSlider& s = Make({{"size", "200,40"}, {"image", "handle"}}, v);
        const YRectF rect = s.GetHandleRect();
        EXPECT_DOUBLE_EQ(rect.left, left) << v;
        EXPECT_DOUBLE_EQ(rect.right, left + 19) << v;
        EXPECT_DOUBLE_EQ(rect.top, 0);
        EXPECT_DOUBLE_EQ(rect.bottom, 39);
    }
}

TEST_F(Slider, VerticalHandleAndBorder)
{
    AddPicture(library, "handle", 40, 20, YColor::FromRGBA(255, 255, 255));
    YCustomSlider& s = Make({{"size", "40,200"}, {"image", "handle"}, {"imagebg", "handle"}, {"border", "5"}}, 0.0);
    const YRectF bottom = s.GetHandleRect();
    EXPECT_DOUBLE_EQ(bottom.bottom, 194); // 199 - border
    EXPECT_DOUBLE_EQ(bottom.top, 175);
    value->SetNormalized(1.0);
    EXPECT_DOUBLE_EQ(s.GetHandleRect().top, 5);
}

TEST_F(Slider, PathModeCentresTheHandleOnTheMiddlePointAtHalf)
{
    AddPicture(library, "handle", 21, 11, YColor::FromRGBA(255, 255, 255));
    YCustomSlider& s =
        Make({{"size", "200,100"}, {"image", "handle"}, {"pos0", "10,90"}, {"pos1", "100,20"}, {"pos2", "190,90"}}, 0.5);
    ASSERT_TRUE(s.IsPathMode());
    const YRectF rect = s.GetHandleRect();
    EXPECT_DOUBLE_EQ(rect.left, 100 - 10);
    EXPECT_DOUBLE_EQ(rect.top, 20 - 5);
    EXPECT_DOUBLE_EQ(rect.right, 90 + 21);
    s.GetZoom() = YZoomPair{2.0, 2.0};
    EXPECT_DOUBLE_EQ(s.GetHandleRect().left, 180);
}

TEST_F(Slider, LoadErrorsAndSizesWithoutSize)
{
    EXPECT_EQ(LoadError({}), "Slider requires size if there are no images.");
    AddPicture(library, "handle", 30, 12, YColor::FromRGBA(255, 255, 255));
    AddPicture(library, "track", 30, 150, YColor::FromRGBA(90, 90, 90));
    EXPECT_EQ(LoadError({{"image", "handle"}}), "Could not find required attribute (height).");
    EXPECT_EQ(LoadError({{"image", "handle"}, {"height", "120"}}), "loaded");
    EXPECT_EQ(slider->GetWidth(), 30);
    EXPECT_EQ(slider->GetHeight(), 120);
    Make({{"image", "handle"}, {"imagebg", "track"}});
    EXPECT_EQ(slider->GetHeight(), 150);
    Make({{"image", "handle"}, {"vertical", "0"}, {"width", "90"}});
    EXPECT_EQ(slider->GetWidth(), 90);
    EXPECT_EQ(slider->GetHeight(), 12);
}

TEST_F(Slider, DraggingDirection)
{
    EXPECT_FALSE(Make({{"size", "200,40"}}).GetDragState() & YDragValueControl::HorizontalDrag);
    EXPECT_TRUE(Make({{"size", "200,40"}, {"verticaldragging", "0"}}).GetDragState() & YDragValueControl::HorizontalDrag);
    EXPECT_FALSE(Make({{"size", "200,40"}, {"verticaldragging", "2"}}).GetDragState() &
                 YDragValueControl::HorizontalDrag);
}

// The "color" bar runs from the origin to the value; at the origin it is one column.
TEST_F(Slider, BarFromOriginToValue)
{
    Make({{"size", "101,10"}, {"color", "FF0000FF"}}, 0.75);
    value->SetReference(0.25);
    ElementCanvas canvas(101, 10);
    slider->Paint(canvas.drawer);
    // Track 0..100: the bar spans round(0.25 * 100) .. round(0.75 * 100).
    for (int32_t x = 0; x <= 100; ++x)
    {
        const bool inside = x >= 25 && x <= 75;
        EXPECT_EQ(canvas.target.GetPixel(x, 5).GetRed() > 0, inside) << x;
    }
    value->SetNormalized(0.25);
    ElementCanvas single(101, 10);
    slider->Paint(single.drawer);
    int32_t columns = 0;
    for (int32_t x = 0; x <= 100; ++x)
        columns += single.target.GetPixel(x, 5).GetRed() > 0 ? 1 : 0;
    EXPECT_EQ(columns, 1);
}

// A value with snap positions shows its nearest one: the bar ends there and the handle
// sits there (0.3 on three positions is 0.5).
TEST_F(Slider, BarAndHandleShowTheValuesSnapPosition)
{
    // Track 0..100: the bar to round(0.5 x 100) = 50.
    Make({{"size", "101,10"}, {"color", "FF0000FF"}}, 0.3);
    value->SetSnapCount(3);
    ElementCanvas bar(101, 10);
    slider->Paint(bar.drawer);
    for (int32_t x = 0; x <= 100; ++x)
        EXPECT_EQ(bar.target.GetPixel(x, 5).GetRed() > 0, x <= 50) << x;
    EXPECT_DOUBLE_EQ(value->GetNormalized(), 0.3) << "the value itself stays";

    // The handle from 0.5 x (101 - 10) = 45.5 to 55.5.
    AddPicture(library, "knob", 10, 10, YColor::FromRGBA(0, 0, 255));
    Make({{"size", "101,10"}, {"image", "knob"}}, 0.3);
    value->SetSnapCount(3);
    ElementCanvas handle(101, 10);
    slider->Paint(handle.drawer);
    for (int32_t x = 0; x <= 100; ++x)
    {
        const int32_t blue = handle.target.GetPixel(x, 5).GetBlue();
        if (x >= 46 && x <= 54)
            EXPECT_GT(blue, 200) << x; // a sub-pixel stretch leaves a trace of blending
        else if (x < 45 || x > 56)
            EXPECT_EQ(blue, 0) << x;
    }
}

// A highlight picture shows only over the bar; disabled without a disabled handle, the
// handle is drawn at the disabled alpha.
TEST_F(Slider, HighlightClippedToTheBarAndDisabledHandle)
{
    AddPicture(library, "lit", 100, 10, YColor::FromRGBA(0, 255, 0));
    AddPicture(library, "knob", 10, 10, YColor::FromRGBA(255, 255, 255));
    Make({{"size", "100,10"}, {"imagehighlight", "lit"}, {"image", "knob"}}, 0.5);
    ElementCanvas canvas(100, 10);
    slider->Paint(canvas.drawer);
    EXPECT_EQ(canvas.target.GetPixel(20, 5).GetGreen(), 255); // bar 0 .. round(0.5 * 99)
    EXPECT_EQ(canvas.target.GetPixel(52, 5), YColor::FromRGBA(255, 255, 255)); // handle at 45 .. 54
    EXPECT_EQ(canvas.target.GetPixel(70, 5), YColor::FromRGBA(0, 0, 0));

    slider->SetEnabled(false);
    ElementCanvas off(100, 10);
    slider->Paint(off.drawer);
    EXPECT_EQ(off.target.GetPixel(70, 5), YColor::FromRGBA(0, 0, 0));
    EXPECT_NEAR(off.target.GetPixel(52, 5).GetRed(), 30, 1); // white at ((255 + 1) * 30) / 256 over black
}
