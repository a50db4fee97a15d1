#include "editor/elements/YCustomUnits.h"

#include "params/YNumericParameter.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>

namespace
{
const YColor Black = YColor::FromRGBA(0, 0, 0);
const YColor Red = YColor::FromRGBA(255, 0, 0);

// A parameter whose value text is empty.
struct SilentParameter : YDoubleParameter<>
{
    using YDoubleParameter<>::YDoubleParameter;
    YString GetValueText() const override { return YString(); }
};

struct Units : ElementFixture
{
    Units()
    {
        level.GetValue().SetFormat(YString(YValueParameter::DecibelFormat));
        level.GetValue().SetReference(0.5); // the origin 0 dB, as a fraction of the range
        amount.GetValue().SetReference(0.0);
    }
    // A units element of 101 x 20 whose bar is opaque red and whose text is invisible.
    YCustomUnits& MakeBar(YParameter& source, std::vector<std::pair<const char*, const char*>> more = {})
    {
        more.insert(more.end(), {{"size", "101,20"}, {"font", Face}, {"color", "00000000"}, {"hl", "1"},
                                 {"hlcolor", "FF0000FF"}});
        return Make<YCustomUnits>(more, source);
    }
    // The columns of the middle row that the bar coloured.
    static std::pair<int32_t, int32_t> BarColumns(const YBitmap& painted)
    {
        int32_t first = -1;
        int32_t last = -1;
        for (int32_t x = 0; x < painted.GetWidth(); ++x)
            if (painted.GetPixel(x, 10) == Red)
            {
                first = first < 0 ? x : first;
                last = x;
            }
        return {first, last};
    }

    YDoubleParameter<> level{-6.0, -12.0, 12.0};
    YDoubleParameter<> amount{25.0, 0.0, 100.0};
};
} // namespace

TEST_F(Units, TheBarRunsFromTheValuesOriginToTheValue)
{
    YCustomUnits& bipolar = MakeBar(level);
    EXPECT_EQ(BarColumns(Painted(bipolar)), (std::pair<int32_t, int32_t>{25, 50}));
    YCustomUnits& fromMinimum = MakeBar(amount);
    EXPECT_EQ(BarColumns(Painted(fromMinimum)), (std::pair<int32_t, int32_t>{0, 25}));
    level.GetValue().SetValue(0.0);
    EXPECT_EQ(BarColumns(Painted(bipolar)), (std::pair<int32_t, int32_t>{50, 50})); // one column at the origin

    // Borders and offsets (description pixels times the zoom) narrow and shift the track.
    YCustomUnits& inset = MakeBar(amount, {{"hlborder", "5,2"}, {"hloffset", "1,0"}});
    const YRect track = inset.GetHighlightTrack(1.0);
    EXPECT_EQ(track, (YRect{6, 2, 96, 17}));
    amount.GetValue().SetValue(100.0);
    EXPECT_EQ(BarColumns(Painted(inset)), (std::pair<int32_t, int32_t>{6, 96}));
}

TEST_F(Units, TheBarEndsAtTheValuesSnapPosition)
{
    amount.GetValue().SetSnapCount(5); // every 25 %
    amount.GetValue().SetValue(30.0);
    YCustomUnits& bar = MakeBar(amount);
    EXPECT_EQ(BarColumns(Painted(bar)), (std::pair<int32_t, int32_t>{0, 25})) << "25 %, not 30 %";
}

TEST_F(Units, TheHighlightColourComesFromHlcolorOrTheTemplateAtHlalphaAndOnlyWithHl)
{
    YCustomUnits& fromTemplate = Make<YCustomUnits>({{"hl", "1"}, {"color", "EEEEEEFF"}, {"size", "10,10"}}, level);
    EXPECT_EQ(fromTemplate.GetHighlightColor(), YColor::FromRGBA(0xEE, 0xEE, 0xEE, 52));
    YCustomUnits& weaker =
        Make<YCustomUnits>({{"hl", "1"}, {"color", "EEEEEEFF"}, {"hlalpha", "128"}, {"size", "10,10"}}, level);
    EXPECT_EQ(weaker.GetHighlightColor().GetAlpha(), 128);
    YCustomUnits& withoutHl = Make<YCustomUnits>({{"hlcolor", "FF0000FF"}, {"size", "101,20"}}, level);
    EXPECT_EQ(withoutHl.GetHighlightColor().GetAlpha(), 0);
}

TEST_F(Units, ARoundedBarIsCutStraightAtItsMovingEnd)
{
    amount.GetValue().SetValue(50.0);
    YCustomUnits& rounded = MakeBar(amount, {{"hlround", "4"}});
    const YBitmap painted = Painted(rounded);
    Reference reference(101, 20);
    reference.drawer.SetClipRect(YRect{0, 0, 50, 19});
    reference.drawer.FillRoundRectangle(YRect{0, 0, 100, 19}, 4, Red, YBlendMode::AlphaBlend);
    EXPECT_TRUE(SamePixels(painted, reference.target));
    EXPECT_NE(painted.GetPixel(0, 0), Red); // the rounded left end
    EXPECT_EQ(painted.GetPixel(50, 0), Red); // the straight moving end
    EXPECT_EQ(painted.GetPixel(51, 0), Black);
}

TEST_F(Units, ADisabledElementShowsItsDisabledPictureUnfadedAndItsBarFaded)
{
    AddPicture(library, "plate", 101, 20, YColor::FromRGBA(0, 0, 200));
    AddPicture(library, "plateoff", 101, 20, YColor::FromRGBA(0, 90, 0));
    YCustomUnits& units = MakeBar(amount, {{"image", "plate"}, {"imagedisabled", "plateoff"}});
    units.SetEnabled(false);
    const YBitmap painted = Painted(units);
    EXPECT_EQ(painted.GetPixel(80, 10), YColor::FromRGBA(0, 90, 0));
    Reference reference(101, 20);
    reference.target.Fill(YColor::FromRGBA(0, 90, 0));
    reference.drawer.FillRectangle(YRect{0, 0, 25, 19}, YColor::FromRGBA(255, 0, 0, 30), YBlendMode::AlphaBlend);
    EXPECT_TRUE(SamePixels(painted, reference.target));
}

TEST_F(Units, TheSizeComesFromSizeElseThePictureAndAnEmptyValueTextDrawsNothing)
{
    AddPicture(library, "plate", 64, 18, YColor::FromRGBA(0, 0, 200));
    EXPECT_EQ(Make<YCustomUnits>({{"image", "plate"}}, level).GetWidth(), 64);
    YCustomUnits& sized = Make<YCustomUnits>({{"image", "plate"}, {"size", "80,20"}}, level);
    EXPECT_EQ(sized.GetWidth(), 80);
    EXPECT_EQ(sized.GetHeight(), 20);
    YCustomUnits& bare = Make<YCustomUnits>({}, level);
    EXPECT_EQ(bare.GetWidth(), 0);
    EXPECT_EQ(bare.GetHeight(), 0);

    SilentParameter silent{0.5, 0.0, 1.0};
    YCustomUnits& quiet = Make<YCustomUnits>({{"image", "plate"}, {"hl", "1"}, {"hlcolor", "FF0000FF"}}, silent);
    EXPECT_EQ(CountInkBands(Painted(quiet)), 0);
}

TEST_F(Units, TheValueTextIsDrawnWithTheTemplatesRules)
{
    YCustomUnits& units =
        Make<YCustomUnits>({{"size", "100,30"}, {"font", Face}, {"color", "FFFFFFFF"}, {"removeunits", "1"}}, level);
    EXPECT_EQ(level.GetValueText().ToUtf8(), "-6.00 dB");
    const YBitmap painted = Painted(units);
    Reference reference(100, 30);
    YRect rect{0, 0, 99, 29};
    reference.drawer.AlignedTextOut(*MakeFont(20), rect, YString("-6.00"), YFontTemplate::LayoutCenter,
                                    YColor::FromRGBA(255, 255, 255), YBlendMode::AlphaBlend);
    EXPECT_TRUE(SamePixels(painted, reference.target));
    EXPECT_EQ(CountInkBands(painted), 1);
}
