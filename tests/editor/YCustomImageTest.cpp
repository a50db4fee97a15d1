#include "editor/elements/YCustomImage.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>

namespace
{
using Images = ElementFixture;
const YColor Black = YColor::FromRGBA(0, 0, 0);
} // namespace

TEST_F(Images, AnImageTakesItsPicturesSizeAndStretchesItToALargerElement)
{
    AddFramedPicture(library, "logo", 20, 10);
    YCustomImage& image = Make<YCustomImage>({{"image", "logo"}});
    EXPECT_EQ(image.GetWidth(), 20);
    EXPECT_EQ(image.GetHeight(), 10);
    EXPECT_EQ(image.GetControlType(), YCustomImage::StaticLook);
    EXPECT_TRUE(image.HasFlag(YControl::Flag::MouseTransparent));

    image.SetSize(40, 30);
    const YBitmap painted = Painted(image);
    Reference reference(40, 30);
    const YBitmap& picture = *library.Find(YTextView("logo"))->GetBitmap();
    reference.drawer.StretchBlt(YRect{0, 0, 39, 29}, picture, YRect{0, 0, 19, 9}, 255, YBlendMode::AlphaBlend);
    EXPECT_TRUE(SamePixels(painted, reference.target));
    EXPECT_NE(painted.GetPixel(39, 29), Black);
}

TEST_F(Images, DisabledWithoutADisabledPictureTheImageIsFadedByTheDisabledAlpha)
{
    AddPicture(library, "lamp", 16, 16, YColor::FromRGBA(255, 255, 255));
    const struct
    {
        const char* alpha;
        const char* disabledAlpha;
        uint8_t drawn;
    } cases[] = {{"255", nullptr, 30}, {"127", nullptr, 15}, {"255", "200", 200}};
    for (const auto& c : cases)
    {
        std::vector<std::pair<const char*, const char*>> attributes{{"image", "lamp"}, {"alpha", c.alpha}};
        if (c.disabledAlpha)
            attributes.push_back({"disabledalpha", c.disabledAlpha});
        YCustomImage& image = Make<YCustomImage>(attributes);
        image.SetEnabled(false);
        Reference reference(16, 16);
        reference.drawer.StretchBlt(YRect{0, 0, 15, 15}, *library.Find(YTextView("lamp"))->GetBitmap(),
                                    YRect{0, 0, 15, 15}, c.drawn, YBlendMode::AlphaBlend);
        EXPECT_TRUE(SamePixels(Painted(image), reference.target)) << c.alpha;
    }
}

TEST_F(Images, WithOnlyADisabledPictureTheElementTakesItsSizeAndDrawsNothingWhileEnabled)
{
    AddPicture(library, "off", 24, 12, YColor::FromRGBA(0, 200, 0));
    YCustomImage& image = Make<YCustomImage>({{"imagedisabled", "off"}});
    EXPECT_EQ(image.GetWidth(), 24);
    EXPECT_EQ(image.GetHeight(), 12);
    EXPECT_EQ(CountInkBands(Painted(image)), 0);
    image.SetEnabled(false);
    EXPECT_EQ(Painted(image).GetPixel(12, 6), YColor::FromRGBA(0, 200, 0)); // at full opacity

    YCustomImage& none = Make<YCustomImage>({{"image", "unknown"}});
    EXPECT_EQ(none.GetWidth(), 0);
    EXPECT_EQ(none.GetHeight(), 0);
}
