#include "editor/elements/YCustomXYPad.h"

#include "graphics/YImageLibrary.h"
#include "params/YRangedValue.h"

#include "ElementCanvas.h"
#include "ElementTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
struct Pad : ::testing::Test
{
    YCustomXYPad& Make(const std::vector<std::pair<const char*, const char*>>& attributes)
    {
        pad = std::make_unique<YCustomXYPad>(nullptr, YString("pad"), &x, &y);
        pad->Load(description.AddControl(attributes), &library);
        pad->UpdateGeometry(); // as the editor does when it places the element
        return *pad;
    }
    std::string LoadError(const std::vector<std::pair<const char*, const char*>>& attributes)
    {
        return ThrownMessage([&] { Make(attributes); }, "loaded");
    }
    YImageLibrary library;
    DescriptionFixture description;
    YValueParameter x{YValueRef<double>(0.5), 0.0, 1.0};
    YValueParameter y{YValueRef<double>(0.5), 0.0, 1.0};
    std::unique_ptr<YCustomXYPad> pad;
};
} // namespace

TEST_F(Pad, TheHandleTravelsInsideTheBorderAndHalfTheHandle)
{
    AddPicture(library, "dot", 30, 30, YColor::FromRGBA(255, 255, 255));
    struct Case
    {
        const char* handleSize;
        YRect area;
    } cases[] = {{nullptr, {25, 25, 174, 174}}, {"20", {20, 20, 179, 179}}};
    for (const Case& c : cases)
    {
        std::vector<std::pair<const char*, const char*>> attributes{{"size", "200,200"}, {"image", "dot"}, {"border", "10,10"}};
        if (c.handleSize)
            attributes.push_back({"handlesize", c.handleSize});
        YCustomXYPad& p = Make(attributes);
        EXPECT_EQ(p.GetHandleInset(), (YPoint{0, 0}));
        ElementCanvas canvas(200, 200);
        p.PaintContents(canvas.drawer);
        const YRect area = p.GetPadRect();
        EXPECT_EQ(area.left, c.area.left);
        EXPECT_EQ(area.top, c.area.top);
        EXPECT_EQ(area.right, c.area.right);
        EXPECT_EQ(area.bottom, c.area.bottom);
        // The handle is drawn at its picture's size around its position.
        double hx = 0;
        double hy = 0;
        p.GetHandlePosition(hx, hy);
        const int32_t cx = int32_t(hx);
        const int32_t cy = int32_t(hy);
        EXPECT_EQ(canvas.target.GetPixel(cx - 15, cy), YColor::FromRGBA(255, 255, 255));
        EXPECT_EQ(canvas.target.GetPixel(cx + 14, cy), YColor::FromRGBA(255, 255, 255));
        EXPECT_EQ(canvas.target.GetPixel(cx - 16, cy), YColor::FromRGBA(0, 0, 0));
        EXPECT_EQ(canvas.target.GetPixel(cx + 15, cy), YColor::FromRGBA(0, 0, 0));
    }
}

TEST_F(Pad, ZoomAndResizeSizeTheHandle)
{
    AddPicture(library, "dot", 40, 40, YColor::FromRGBA(255, 255, 255));
    YCustomXYPad& p = Make({{"size", "100,100"}, {"image", "dot"}, {"resize", "0.5"}});
    p.GetZoom() = YZoomPair{1.5, 1.5};
    p.SetSize(150, 150);
    p.UpdateGeometry();
    ElementCanvas canvas(150, 150);
    p.PaintContents(canvas.drawer);
    int32_t lit = 0;
    for (int32_t column = 0; column < 150; ++column)
        lit += canvas.target.GetPixel(column, 74).GetRed() > 0 ? 1 : 0;
    EXPECT_EQ(lit, 30); // round(round(40 x 1.5) x 0.5)
    EXPECT_EQ(p.ScaleMetric(7), 10); // 10.5 to even
}

TEST_F(Pad, DisabledBackgroundColourAlpha)
{
    AddPicture(library, "dot", 10, 10, YColor::FromRGBA(255, 255, 255));
    YCustomXYPad& p = Make({{"size", "100,100"}, {"image", "dot"}, {"colorbg", "FFFFFF80"}});
    p.SetEnabled(false);
    ElementCanvas canvas(100, 100);
    p.PaintContents(canvas.drawer);
    // ((128 + 1) x 30) / 256 = 15 of white over black.
    EXPECT_NEAR(canvas.target.GetPixel(5, 5).GetRed(), 15, 1);
}

TEST_F(Pad, LoadErrorsAndLayout)
{
    EXPECT_EQ(LoadError({{"size", "100,100"}}), "No images are available for an XY pad.");
    AddPicture(library, "dot", 10, 10, YColor::FromRGBA(255, 255, 255));
    EXPECT_EQ(LoadError({{"image", "dot"}}), "Could not find required attribute (size).");
    YCustomXYPad& square = Make({{"size", "100,100"}, {"image", "dot"}, {"circle", "2"}});
    EXPECT_FALSE(square.GetOptions() & YXYPad::CircleMode);
    square.SetPointCount(4);
    EXPECT_FALSE(square.GetOptions() & YXYPad::CircleMode);
    EXPECT_EQ(square.GetPointCount(), 4);
    square.SetPointCount(3);
    EXPECT_TRUE(square.GetOptions() & YXYPad::CircleMode);
    EXPECT_EQ(square.GetPointCount(), 3);
    EXPECT_TRUE(Make({{"size", "100,100"}, {"image", "dot"}, {"circle", "1"}}).GetOptions() & YXYPad::CircleMode);
}

// "paintlines" draws the circular layout's lines in the line colour; without the circular
// layout nothing but the handle is drawn.
TEST_F(Pad, LinesOnlyInTheCircularLayout)
{
    AddPicture(library, "dot", 4, 4, YColor::FromRGBA(0, 0, 255));
    const auto redPixels = [](const YBitmap& bitmap) {
        int32_t count = 0;
        for (int32_t row = 0; row < bitmap.GetHeight(); ++row)
            for (int32_t column = 0; column < bitmap.GetWidth(); ++column)
                count += bitmap.GetPixel(column, row).GetRed() > 0 ? 1 : 0;
        return count;
    };
    YCustomXYPad& square = Make({{"size", "100,100"}, {"image", "dot"}, {"paintlines", "1"}, {"colorlines", "FF0000"}});
    ElementCanvas plain(100, 100);
    square.PaintContents(plain.drawer);
    EXPECT_EQ(redPixels(plain.target), 0);

    YCustomXYPad& circle = Make({{"size", "100,100"}, {"image", "dot"}, {"paintlines", "1"}, {"colorlines", "FF0000"},
                                 {"coloredlines", "0"}});
    circle.SetPointCount(3);
    ElementCanvas lines(100, 100);
    circle.PaintContents(lines.drawer);
    EXPECT_GT(redPixels(lines.target), 50);
}

TEST_F(Pad, TheHandleStandsAtTheValuesYUpwards)
{
    AddPicture(library, "dot", 10, 10, YColor::FromRGBA(255, 255, 255));
    x.SetNormalized(0.75);
    y.SetNormalized(0.25);
    YCustomXYPad& p = Make({{"size", "110,110"}, {"image", "dot"}});
    ElementCanvas canvas(110, 110);
    p.PaintContents(canvas.drawer);
    double hx = 0;
    double hy = 0;
    p.GetHandlePosition(hx, hy);
    // The pad area is 5 .. 104 (half the handle inside each edge).
    EXPECT_NEAR(hx, 5 + 0.75 * 99, 1.0);
    EXPECT_NEAR(hy, 5 + 0.75 * 99, 1.0);
}
