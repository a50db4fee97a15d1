// Elements loaded for a real style: its zoom, inverted main colours and images.
#include "styles/YStyleElement.h"
#include "styles/YStyleElementLoader.h"

#include "graphics/YColorHSV.h"
#include "graphics/YColorize.h"
#include "gui/YControl.h"
#include "gui/YWindowsModule.h"

#include <gtest/gtest.h>

#include "StyleBaseTestStyle.h"
#include "StyleFixture.h"

namespace
{
// The library is made only after the bitmap and nodes are in the fixture, and the style needs that
// library attached before LoadResources reads the zoom and colours from it.
TEST(YStyleElementStyle, LoadingTakesTheStylesZoomColoursAndImages)
{
    StyleFixture fixture;
    fixture.AddFonts();
    StyleFixture::Set(fixture.Document(), {{"InvertColors", "1"}, {"MainColor1", "FF0000"}, {"Resize", "2"}});
    fixture.AddSolidBitmap("face", 3, 2, YColor::FromRGBA(47, 57, 64));
    YDataNode& normal = *fixture.Element("button").AddSubItem(YString("normal"));
    StyleFixture::Set(normal, {{"color", "646464"}, {"changecolortomain1", "255"}, {"colorizewithbrightness", "0"}});
    // The image's own 0 overrides the 255 of its state, so its pixels show the inversion alone,
    // while the fill colour goes through main colour 1 as well.
    StyleFixture::AddImage(normal, "face", {{"changecolortomain1", "0"}});

    StyleFonts fonts;
    YWindowsModule module;
    BaseTestStyle style;
    style.AttachResourceLibrary(fixture.MakeLibrary());
    style.LoadResources(module);
    ASSERT_DOUBLE_EQ(style.GetZoom(), 2.0);

    YStyleElement element;
    YStyleElementLoader(style).Load(element, *style.GetResourceLibrary()->FindSubItem(YString("button")),
                                    YStyleElementState::LoadZoomed);
    const YStyleElementState& state = element.states[YStyleElement::Normal];
    ASSERT_EQ(state.images.size(), 1u);
    const YBitmap& bitmap = state.images[0]->bitmap;
    // Zoom 2 enlarges the 3 x 2 bitmap itself at load.
    EXPECT_EQ(bitmap.GetWidth(), 6);
    EXPECT_EQ(bitmap.GetHeight(), 4);
    // Inversion turns the brightest channel v into 255 - v and scales the others with it: 64
    // becomes 191, 47 becomes 47 * 191 / 64 = 140 and 57 becomes 170.
    EXPECT_EQ(bitmap.GetPixel(2, 1).value, YColor::FromRGBA(140, 170, 191).value);

    // The fill colour: inverted when read, then through the inverted main colour 1.
    YColor expected = InvertColorValue(YColor::FromRGBA(100, 100, 100));
    YColor main = InvertColorValue(YColor::FromRGBA(255, 0, 0));
    ColorizePixel(expected, main, true, false, 0);
    EXPECT_EQ(state.rectangle.color.value, expected.value);
}

TEST(YStyleElementStyle, ApplyInversionFollowsTheStatesMode)
{
    YControl parent;
    YControl* child = new YControl(&parent, YString("child"));
    parent.SetContentInverted(true);
    YStyleElementState state;
    state.rectangle.inversion = 1;
    // Modes 1 and 0 set and clear the flag themselves and return false; true reports that the
    // parent's flag was taken over.
    EXPECT_FALSE(state.ApplyInversion(*child));
    EXPECT_TRUE(child->IsContentInverted());
    state.rectangle.inversion = 0;
    EXPECT_FALSE(state.ApplyInversion(*child));
    EXPECT_FALSE(child->IsContentInverted());
    // The flag is clear from the step before, so finding it set shows that mode 2 copied it from
    // the inverted parent.
    state.rectangle.inversion = 2;
    EXPECT_TRUE(state.ApplyInversion(*child));
    EXPECT_TRUE(child->IsContentInverted());
}
} // namespace
