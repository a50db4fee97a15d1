#include "editor/elements/YCustomText.h"

#include "core/YException.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>

namespace
{
using Texts = ElementFixture;
} // namespace

TEST_F(Texts, ATextIsRewrittenOnceAndDrawnInTwoCentredLinesWithoutTakingInput)
{
    YCustomText& text =
        Make<YCustomText>({{"text", "Output^Gain"}, {"size", "120,60"}, {"font", Face}, {"color", "FFFFFFFF"}});
    EXPECT_EQ(text.GetText().ToUtf8(), "Output\nGain");
    EXPECT_EQ(text.GetWidth(), 120);
    EXPECT_EQ(text.GetHeight(), 60);
    EXPECT_TRUE(text.HasFlag(YControl::Flag::MouseTransparent));
    EXPECT_TRUE(text.HasNoBackground());

    const YBitmap painted = Painted(text);
    Reference reference(120, 60);
    YRect rect{0, 0, 119, 59};
    reference.drawer.AlignedTextOut(*MakeFont(20), rect, YString("Output\nGain"), YFontTemplate::LayoutCenter,
                                    YColor::FromRGBA(255, 255, 255), YBlendMode::AlphaBlend);
    EXPECT_TRUE(SamePixels(painted, reference.target));
    EXPECT_EQ(CountInkBands(painted), 2);
}

TEST_F(Texts, TheShiftAndTheFontFollowTheZoom)
{
    YCustomText& text = Make<YCustomText>({{"text", "Gain"},
                                           {"size", "100,30"},
                                           {"font", Face},
                                           {"color", "FFFFFFFF"},
                                           {"fontlayout", "Left"},
                                           {"fontshift", "4,0"}});
    text.GetZoom() = YZoomPair{2.0, 2.0};
    const YBitmap painted = Painted(text, 220, 60);
    Reference reference(220, 60);
    YRect rect{8, 0, 107, 29}; // the element's own extent, moved by 4 x 2
    reference.drawer.AlignedTextOut(*MakeFont(40), rect, YString("Gain"), YFontTemplate::LayoutLeft,
                                    YColor::FromRGBA(255, 255, 255), YBlendMode::AlphaBlend);
    EXPECT_TRUE(SamePixels(painted, reference.target));
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 8; ++x)
            ASSERT_EQ(painted.GetPixel(x, y), YColor::FromRGBA(0, 0, 0)) << x << "," << y;
}

TEST_F(Texts, ADisabledTextTakesTheRootsDisabledAlpha)
{
    description.root.SetAttribute("disabledalpha", YVariant(int32_t(128)));
    YCustomText& text =
        Make<YCustomText>({{"text", "Off"}, {"size", "80,30"}, {"font", Face}, {"color", "FFFFFFFF"}});
    text.SetEnabled(false);
    const YBitmap painted = Painted(text);
    Reference reference(80, 30);
    YRect rect{0, 0, 79, 29};
    reference.drawer.AlignedTextOut(*MakeFont(20), rect, YString("Off"), YFontTemplate::LayoutCenter,
                                    YColor::FromRGBA(255, 255, 255, 128), YBlendMode::AlphaBlend);
    EXPECT_TRUE(SamePixels(painted, reference.target));
    EXPECT_EQ(CountInkBands(painted), 1);
}

TEST_F(Texts, ATextWithoutSizeFailsAndAnEmptyOneDrawsNothing)
{
    auto* text = new YCustomText(&editor, YString("3"));
    try
    {
        text->Load(description.AddControl({{"text", "Gain"}}), &library);
        ADD_FAILURE() << "loaded without size";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToUtf8(), "Could not find required attribute (size).");
    }
    YCustomText& empty = Make<YCustomText>({{"size", "40,20"}});
    EXPECT_EQ(CountInkBands(Painted(empty)), 0);
}

TEST_F(Texts, APressOnATextReachesTheControlBeneath)
{
    FilledControl& knob = *new FilledControl(&editor, "knob", YRect{0, 0, 99, 29}, YColor::FromRGBA(1, 2, 3));
    Make<YCustomText>({{"text", "Gain"}, {"size", "100,30"}});
    EXPECT_EQ(editor.FindChildAt(10, 10, false), &knob);
}

TEST_F(Texts, NegativeSizesBecomeEmptyAndHugeShiftsDrawNothingOutside)
{
    YCustomText& negative = Make<YCustomText>({{"text", "Gain"}, {"size", "-20,-2147483648"}});
    EXPECT_EQ(negative.GetWidth(), 0);
    EXPECT_EQ(negative.GetHeight(), 0);
    YCustomText& far = Make<YCustomText>(
        {{"text", "Gain"}, {"size", "2147483647,40"}, {"font", Face}, {"color", "FFFFFFFF"}, {"fontshift", "2147483647,5"}});
    EXPECT_EQ(CountInkBands(Painted(far, 50, 40)), 0);
}
