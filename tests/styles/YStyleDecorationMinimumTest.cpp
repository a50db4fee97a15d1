#include "StyleBaseTestStyle.h"

#include "gui/YControl.h"
#include "gui/YLinearLayout.h"

#include <gtest/gtest.h>

// A control's minimum size is its inner size with the look's inner borders around it and,
// with a caption, the caption above: what the layouts and the content need stays inside
// the content rectangle the style gives the control.
TEST(StyleDecorationMinimum, BordersAndCaptionComeAroundTheInnerSize)
{
    // The test style's inner borders are 5 and 6, its caption 20 high plus the top border 4.
    const struct
    {
        int32_t captionType;
        int32_t aroundHeight; // what the panel adds to the inner control's height
    } cases[] = {{0, 2 * 6}, {2, 6 + 20 + 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.captionType);
        BaseTestStyle style;
        YControl window(nullptr, YString("Window"));
        window.SetStyle(&style);
        auto* panel = new YControl(&window, YString("Panel"));
        panel->SetCaptionType(c.captionType);
        auto* inner = new YControl(panel, YString("Inner"));
        inner->SetMinClientSize(100, 50);
        YLayout::Create<YStackLayout>(*panel, int32_t(YStackLayout::Vertical)).Append(*inner);
        YLayout::Create<YStackLayout>(window, int32_t(YStackLayout::Vertical)).Append(*panel);
        window.Layout();
        EXPECT_EQ(inner->GetMinWidth(), 100 + 2 * 5);
        EXPECT_EQ(inner->GetMinHeight(), 50 + 2 * 6);
        EXPECT_EQ(panel->GetMinWidth(), inner->GetMinWidth() + 2 * 5);
        EXPECT_EQ(panel->GetMinHeight(), inner->GetMinHeight() + c.aroundHeight);

        YRect body, content;
        style.GetContentRects(*panel, panel->GetMinWidth(), panel->GetMinHeight(), body, content);
        EXPECT_GE(content.GetWidth(), inner->GetMinWidth()) << "the inner control fits the content rectangle";
        EXPECT_GE(content.GetHeight(), inner->GetMinHeight());
    }
}
