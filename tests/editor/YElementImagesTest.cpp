#include "editor/elements/YElementImages.h"

#include "graphics/YColorize.h"
#include "graphics/YImageSet.h"
#include "raster/YDrawerToYBitmap.h"

#include "ElementTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A 60 x 40 black target and the drawer on it.
struct Canvas
{
    Canvas()
    {
        target.SetSize(60, 40);
        target.Fill(YColor::FromRGBA(0, 0, 0));
    }
    YBitmap target;
    YDrawerToYBitmap drawer{&target, nullptr, nullptr};
};

struct ImageSets : ::testing::Test
{
    void Load(YImageSet& set, const char* name)
    {
        YDataNode element(YString("control"));
        SetAttributes(element, {{"image", name}});
        LoadImageSet(set, element, "image", &library, YColorizeSettings());
    }
    YImageLibrary library;
    YImageSet normal;
    YImageSet disabled;
};
} // namespace

TEST_F(ImageSets, ADisabledElementWithoutADisabledPictureDrawsItsNormalOneAtTheDisabledAlpha)
{
    AddPicture(library, "lamp", 60, 40, YColor::FromRGBA(255, 255, 255));
    AddPicture(library, "lampoff", 60, 40, YColor::FromRGBA(0, 200, 0));
    Load(normal, "lamp");
    for (const auto& [bitmapAlpha, drawn] : {std::pair{255, 30}, std::pair{127, 15}})
    {
        Canvas painted;
        YImagePaint paint;
        paint.bitmapAlpha = uint8_t(bitmapAlpha);
        ASSERT_TRUE(PaintImageSet(painted.drawer, normal, disabled, paint, 60, 40, 1.0, false).painted);
        Canvas reference;
        reference.drawer.BitBlt(YRect{0, 0, 59, 39}, *normal.GetImage(0)->GetBitmap(), YPoint{0, 0}, uint8_t(drawn),
                                YBlendMode::AlphaBlend);
        EXPECT_TRUE(SamePixels(painted.target, reference.target)) << bitmapAlpha;
        EXPECT_NE(painted.target.GetPixel(30, 20), YColor::FromRGBA(0, 0, 0)) << bitmapAlpha;
    }

    Load(disabled, "lampoff");
    Canvas off;
    PaintImageSet(off.drawer, normal, disabled, YImagePaint{}, 60, 40, 1.0, false);
    EXPECT_EQ(off.target.GetPixel(30, 20), YColor::FromRGBA(0, 200, 0)); // not faded further
    Canvas on;
    PaintImageSet(on.drawer, normal, disabled, YImagePaint{}, 60, 40, 1.0, true);
    EXPECT_EQ(on.target.GetPixel(30, 20), YColor::FromRGBA(255, 255, 255));
}

TEST_F(ImageSets, BorderModeScalesTheCornerWithTheVariantItChoosesByReferenceWidthResizeAndZoom)
{
    AddFramedPicture(library, "pad", 100, 80);
    AddFramedPicture(library, "pad2", 50, 40);
    Load(normal, "pad");
    ASSERT_EQ(normal.GetCount(), 2);
    EXPECT_EQ(GetReferenceSize(normal), (YPoint{100, 80}));

    YImagePaint paint;
    paint.corner = YPoint{10, 8};
    Canvas painted;
    const YImagePaintResult result = PaintImageSet(painted.drawer, normal, disabled, paint, 60, 40, 0.5, true);
    EXPECT_EQ(result.bitmapWidth, 50);
    EXPECT_EQ(result.referenceWidth, 100);

    const YBitmap& variant = *normal.GetImage(0)->GetBitmap();
    ASSERT_EQ(variant.GetWidth(), 50);
    Canvas reference;
    const double scale = reference.drawer.PaintBitmapWithBorders(YRect{0, 0, 59, 39}, variant, YRect{0, 0, 49, 39}, 5,
                                                                 4, 0, 0, 0, 255, YBlendMode::AlphaBlend, 1.0);
    EXPECT_TRUE(SamePixels(painted.target, reference.target));
    EXPECT_DOUBLE_EQ(result.scale, scale);
    EXPECT_DOUBLE_EQ(result.GetGeometryScale(), scale / 2.0);
}

TEST_F(ImageSets, StretchModeAsksForTheElementsWidthAndUnknownNamesLeaveTheSetEmpty)
{
    AddFramedPicture(library, "wide", 120, 80);
    Load(normal, "wide");
    Canvas painted;
    PaintImageSet(painted.drawer, normal, disabled, YImagePaint{}, 60, 40, 1.0, true);
    // A half-size copy is made for the 60-pixel element and stretched without borders.
    ASSERT_EQ(normal.GetCount(), 2);
    Canvas reference;
    reference.drawer.BitBlt(YRect{0, 0, 59, 39}, *normal.GetImage(0)->GetBitmap(), YPoint{0, 0}, 255,
                            YBlendMode::AlphaBlend);
    EXPECT_TRUE(SamePixels(painted.target, reference.target));
    normal.DeleteOwned();
    EXPECT_EQ(normal.GetCount(), 1);
    EXPECT_EQ(GetReferenceSize(normal), (YPoint{120, 80}));

    YImageSet unknown;
    Load(unknown, "nothing");
    EXPECT_EQ(unknown.GetCount(), 0);
    EXPECT_EQ(GetReferenceSize(unknown), (YPoint{0, 0}));
    Canvas untouched;
    EXPECT_FALSE(PaintImageSet(untouched.drawer, unknown, disabled, YImagePaint{}, 60, 40, 1.0, true).painted);
    EXPECT_EQ(untouched.target.GetPixel(0, 0), YColor::FromRGBA(0, 0, 0));
}
