#include "styles/YStyleElementGeometry.h"

#include "styles/YStyleElement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/RecordingDrawer.h"

namespace
{
const YStyleElementGeometry::Scale Identity = [](int32_t v) { return v; };
const YStyleElementGeometry::Scale OneAndAHalf = [](int32_t v) { return int32_t(std::lrint(v * 1.5)); };

// A knob's main normal state: a film strip of 40-pixel frames drawn at twice their size.
YStyleElementState KnobState(double* value)
{
    YStyleElementState state;
    state.images.Add(std::make_unique<YStyleImage>());
    state.images[0]->layout.oversampling = 2;
    state.naturalWidth = 40;
    state.naturalHeight = 440;
    state.value = value;
    return state;
}

TEST(YStyleElementGeometry, KnobSquareAndSize)
{
    double value = 0;
    const YStyleElementState state = KnobState(&value);
    EXPECT_EQ(YStyleElementGeometry::GetKnobImageSide(state, OneAndAHalf), 30);
    EXPECT_EQ(RecordingDrawer::R(YStyleElementGeometry::GetKnobContentRect(state, false, {2, 3}, 50, 41, Identity,
                                                                           OneAndAHalf)),
              // s 30, top (41 - 30) / 2 = 5, bottom 34; borders 2 and rint(4.5) = 4.
              "2,9,47,30");
    EXPECT_EQ(RecordingDrawer::R(YStyleElementGeometry::GetKnobContentRect(state, true, {0, 0}, 90, 30, Identity,
                                                                           OneAndAHalf)),
              "29,0,89,29");
    const YPoint plain = YStyleElementGeometry::KnobContentSizeToControlSize(state, false, {2, 2}, {10, 5}, Identity,
                                                                             Identity);
    EXPECT_EQ(plain.x, 20); // s = 40 / 2
    EXPECT_EQ(plain.y, 20);
    const YPoint withButton = YStyleElementGeometry::KnobContentSizeToControlSize(state, true, {2, 2}, {10, 50},
                                                                                  Identity, Identity);
    EXPECT_EQ(withButton.x, 20 + 10 + 4);
    EXPECT_EQ(withButton.y, 54);

    // Without a value pointer the natural height counts; without images nothing.
    YStyleElementState still = KnobState(nullptr);
    EXPECT_EQ(YStyleElementGeometry::GetKnobImageSide(still, Identity), 220);
    still.images.Clear();
    EXPECT_EQ(YStyleElementGeometry::GetKnobImageSide(still, Identity), 0);
}

TEST(YStyleElementGeometry, TrackerValueButtonOnlyWhenAskedAndNotEmpty)
{
    YRect body{0, 0, 99, 19};
    YRect content{2, 2, 97, 17};
    const YRect button{70, 0, 99, 19};
    EXPECT_FALSE(YStyleElementGeometry::GetTrackerContentRects(true, 0, button, body, content));
    EXPECT_FALSE(YStyleElementGeometry::GetTrackerContentRects(false, 32, button, body, content));
    EXPECT_FALSE(YStyleElementGeometry::GetTrackerContentRects(true, 32, YRect{5, 0, 4, 9}, body, content));
    EXPECT_EQ(RecordingDrawer::R(content), "2,2,97,17");
    EXPECT_TRUE(YStyleElementGeometry::GetTrackerContentRects(true, 32 | 1, button, body, content));
    EXPECT_EQ(RecordingDrawer::R(body), "70,0,99,19");
    EXPECT_EQ(RecordingDrawer::R(content), "70,0,99,19");
}

TEST(YStyleElementGeometry, ScrollBarsAndProgressBarsTakeTheirImageSizes)
{
    YStyleElementState image;
    image.rectangle.width = 12;
    image.rectangle.height = 30;
    YPoint size = YStyleElementGeometry::ScrollBarContentSizeToControlSize(image, 16, {5, 5});
    EXPECT_EQ(size.x, 16);
    EXPECT_EQ(size.y, 30);
    double value = 0;
    image.value = &value;
    size = YStyleElementGeometry::ScrollBarContentSizeToControlSize(image, 0, {5, 40});
    EXPECT_EQ(size.x, 12);
    EXPECT_EQ(size.y, 40);
    size = YStyleElementGeometry::RaiseToProgressBarImage(image, {100, 3});
    EXPECT_EQ(size.x, 100);
    EXPECT_EQ(size.y, 12);
}

TEST(YStyleElementGeometry, CaptionInsetsOffsetsBordersAndInversion)
{
    EXPECT_EQ(YStyleElementGeometry::GetCaptionInsetY(false, 20, false, 3), 6);
    EXPECT_EQ(YStyleElementGeometry::GetCaptionInsetY(true, 20, false, 3), 23);
    EXPECT_EQ(YStyleElementGeometry::GetCaptionInsetY(true, 20, true, 3), 20);

    YStyleElement element;
    element.borderx = 4;
    element.bordery = 1;
    element.contentoffsetx = 2;
    element.contentoffsety = -1;
    EXPECT_EQ(YStyleElementGeometry::GetElementBorders(element).x, 4);
    EXPECT_EQ(YStyleElementGeometry::GetElementBorders(element).y, 1);
    YRect body{0, 0, 9, 9};
    YRect content{1, 1, 8, 8};
    YStyleElementGeometry::ApplyContentOffset(element, body, content);
    EXPECT_EQ(RecordingDrawer::R(body), "2,-1,11,8");
    EXPECT_EQ(RecordingDrawer::R(content), "3,0,10,7");

    EXPECT_FALSE(YStyleElementGeometry::IsContentInverted(false, 1 | 8, element));
    element.invertclicked = 1;
    EXPECT_TRUE(YStyleElementGeometry::IsContentInverted(false, 1 | 8, element));
    EXPECT_FALSE(YStyleElementGeometry::IsContentInverted(true, 1 | 8, element));
    EXPECT_TRUE(YStyleElementGeometry::IsContentInverted(true, 1, element));
}
} // namespace
