#include "editor/elements/YCustomSlider.h"

#include "graphics/YImageLibrary.h"
#include "params/YRangedValue.h"

#include "ElementTestSupport.h"
#include "controls/ButtonTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A slider in a window on the in-memory window layer; the test plays the mouse.
struct SliderInput : ButtonFixture
{
    YCustomSlider& Make(const std::vector<std::pair<const char*, const char*>>& attributes)
    {
        auto& slider = Add<YCustomSlider>(YRect{20, 20, 219, 59}, "Slider", &value, false);
        slider.Load(description.AddControl(attributes), &library);
        Open(window);
        return slider;
    }
    double Drag(YCustomSlider& slider, int32_t dx, int32_t dy)
    {
        const double before = value.GetNormalized();
        SendAtControl(slider, YControlEventType::LeftButtonDown, 100, 20);
        SendAtControl(slider, YControlEventType::MouseMove, 100 + dx, 20 + dy);
        SendAtControl(slider, YControlEventType::LeftButtonUp, 100 + dx, 20 + dy);
        return value.GetNormalized() - before;
    }
    YImageLibrary library;
    DescriptionFixture description;
    YValueParameter value{YValueRef<double>(0.5), 0.0, 1.0};
};
} // namespace

// "verticaldragging" 0 makes the slider follow horizontal movement; without it even a
// horizontal slider follows vertical movement (upwards increases).
TEST_F(SliderInput, DraggingFollowsTheAxisTheDescriptionNames)
{
    YCustomSlider& sideways = Make({{"size", "200,40"}, {"verticaldragging", "0"}});
    EXPECT_GT(Drag(sideways, 30, 0), 0.0);
    EXPECT_EQ(Drag(sideways, 0, -30), 0.0);
}

TEST_F(SliderInput, AHorizontalSliderStillDragsVerticallyByDefault)
{
    YCustomSlider& slider = Make({{"size", "200,40"}});
    ASSERT_FALSE(slider.IsVertical());
    EXPECT_EQ(Drag(slider, 30, 0), 0.0);
    EXPECT_GT(Drag(slider, 0, -30), 0.0);
}
