/*
 * Loads style elements from hand-built data nodes and checks the states, images, lengths and
 * colours that come out, then checks turning a loaded element and choosing a state for drawing. A
 * loading test first fills the fixture with bitmaps and a node, then calls Load, which makes the
 * library, runs the loader and leaves the result in the element member. The loading mode and the
 * zoom decide whether bitmaps are resampled and how lengths scale. The state-choice cases skip
 * loading and set the defined flags and alphas by hand.
 */
#include "styles/YStyleElementLoader.h"

#include "core/YException.h"
#include "data/YDataNode.h"
#include "graphics/YColorize.h"
#include "styles/YStyleElement.h"

#include <gtest/gtest.h>

#include "StyleFixture.h"

namespace
{
// A style of the fixture's images at a zoom, and an element loaded from one of its nodes.
struct LoadedElement
{
    StyleFixture fixture;
    std::unique_ptr<YResourceLibrary> library;
    YStyleElement element;

    void Load(YDataNode& node, int32_t mode, double zoom = 1.0)
    {
        // The library is made here and not at construction, after the test has added its bitmaps.
        // The member keeps it alive once Load returns.
        library = fixture.MakeLibrary();
        YStyleElementContext context = StyleFixture::MakeContext(*library, zoom);
        context.mainColours[0] = YColor::FromRGBA(0, 0, 255);
        YStyleElementLoader(context).Load(element, node, mode);
    }
};

TEST(YStyleElementLoader, AnElementWithOnlyNormalDefinesOnlyNormal)
{
    LoadedElement loaded;
    loaded.fixture.AddSolidBitmap("face", 12, 8, YColor::FromRGBA(9, 9, 9));
    YDataNode& node = loaded.fixture.Element("button");
    // The colour text has its alpha last while the value has it on top, so FF000080 loads as
    // 0x80FF0000. These settings sit on the element node, yet minw reaches the image layout, since
    // neither the normal node nor the image sets its own.
    StyleFixture::Set(node, {{"color", "FF000080"}, {"HLalpha", "99"}, {"borderx", "5"}, {"minw", "3"}});
    StyleFixture::AddImage(*node.AddSubItem(YString("normal")), "face");
    loaded.Load(node, YStyleElementState::LoadOversampledOnly);

    const YStyleElement& e = loaded.element;
    EXPECT_EQ(e.states[YStyleElement::Normal].defined, 1);
    for (int32_t i = 1; i < YStyleElement::StateCount; ++i)
        EXPECT_EQ(e.states[i].defined, 0) << i;
    const YStyleElementState& normal = e.states[YStyleElement::Normal];
    ASSERT_EQ(normal.images.size(), 1u);
    EXPECT_EQ(normal.rectangle.color.value, 0x80FF0000u);
    EXPECT_EQ(normal.images[0]->layout.minw, 3);
    EXPECT_EQ(normal.naturalWidth, 12);
    EXPECT_EQ(normal.rectangle.width, 12);
    EXPECT_EQ(normal.rectangle.height, 8);
    EXPECT_EQ(e.alphas[YStyleElement::Highlighted], 99);
    // The node sets neither this alpha nor bordery below, so 255 and 2 are the defaults.
    EXPECT_EQ(e.alphas[YStyleElement::Clicked], 255);
    EXPECT_EQ(e.borderx, 5);
    EXPECT_EQ(e.bordery, 2);
}

TEST(YStyleElementLoader, AMissingNormalChildIsAddedAndCarriesTheDefaults)
{
    LoadedElement loaded;
    YDataNode& node = loaded.fixture.Element("static");
    StyleFixture::Set(node, {{"gradient", "40"}, {"changecolortomain0", "255"}, {"colorizewithbrightness", "0"},
                             {"color", "646464"}});
    loaded.Load(node, YStyleElementState::LoadOversampledOnly);
    // Load changes the node it is given: the child found here did not exist before the call.
    EXPECT_NE(node.FindSubItem(YString("normal")), nullptr);
    const YStyleElementState& normal = loaded.element.states[YStyleElement::Normal];
    EXPECT_EQ(normal.defined, 1);
    EXPECT_EQ(normal.rectangle.gradient, 40);
    // The fill colour went through main colour 0 (blue) at full amount.
    YColor expected = YColor::FromRGBA(100, 100, 100);
    YColor blue = YColor::FromRGBA(0, 0, 255);
    ColorizePixel(expected, blue, true, false, 0);
    EXPECT_EQ(normal.rectangle.color.value, expected.value);
    // Guards the comparison above: grey 100 has lost its red, so the recolouring took place and
    // the two sides are not equal merely because both stayed grey.
    EXPECT_EQ(expected.GetRed(), 0);
}

TEST(YStyleElementLoader, OversampledImagesAreHalvedAndTheBordersFollow)
{
    LoadedElement loaded;
    loaded.fixture.AddSolidBitmap("big", 20, 12, YColor::FromRGBA(50, 60, 70));
    YDataNode& node = loaded.fixture.Element("panel");
    StyleFixture::Set(node, {{"borderx", "4"}, {"bordery", "6"}, {"contentoffsetx", "2"}, {"deflayoutborderx", "4"}});
    StyleFixture::AddImage(*node.AddSubItem(YString("normal")), "big",
                           {{"Oversampling", "2"}, {"hcorner", "4"}, {"vcorner", "2"}});
    loaded.Load(node, YStyleElementState::LoadOversampledOnly, 1.5);

    const YStyleElement& e = loaded.element;
    const YStyleImage& image = *e.states[YStyleElement::Normal].images[0];
    EXPECT_EQ(image.bitmap.GetWidth(), 15); // 1.5 * 20 / 2
    EXPECT_EQ(image.bitmap.GetHeight(), 9);
    EXPECT_EQ(image.layout.hcorner, 3);
    // The corner is halved first, 2 / 2 = 1, and zoomed afterwards. Zooming first would give 3 and
    // then 1.
    EXPECT_EQ(image.layout.vcorner, 2); // rint(1.5 * 1), halves to even
    EXPECT_EQ(e.borderx, 3);            // 6 / 2
    EXPECT_EQ(e.bordery, 4);            // 9 / 2
    // Element lengths go the other way round, zoom and then whole-number halving: 2 * 1.5 = 3,
    // then 1. Halving first would give 1.5, rounded to 2.
    EXPECT_EQ(e.contentoffsetx, 1);     // 3 / 2
    EXPECT_EQ(e.deflayoutborderx, 6);   // zoomed only
}

TEST(YStyleElementLoader, ZoomedModeScalesImagesAndLengths)
{
    LoadedElement loaded;
    loaded.fixture.AddSolidBitmap("img", 10, 10, YColor::FromRGBA(1, 1, 1));
    YDataNode& node = loaded.fixture.Element("checkbox");
    YDataNode& normal = *node.AddSubItem(YString("normal"));
    StyleFixture::Set(normal, {{"width", "8"}, {"rectangleborderx", "2"}, {"linewidth", "2"}});
    StyleFixture::AddImage(normal, "img");
    // The clicked node has no image of its own. It still counts as defined, and the image of the
    // normal node is not carried over to it.
    StyleFixture::Set(*node.AddSubItem(YString("clicked")), {{"height", "4"}});
    loaded.Load(node, YStyleElementState::LoadZoomed, 2.0);

    const YStyleElementState& n = loaded.element.states[YStyleElement::Normal];
    EXPECT_EQ(n.images[0]->bitmap.GetWidth(), 20);
    EXPECT_EQ(n.rectangle.width, 20); // 16, raised to the image
    EXPECT_EQ(n.rectangle.rectangleBorderX, 4);
    EXPECT_EQ(n.rectangle.lineWidth, 4);
    EXPECT_TRUE(n.images[0]->bitmap.IsSharp());
    const YStyleElementState& c = loaded.element.states[YStyleElement::Clicked];
    EXPECT_EQ(c.defined, 1);
    EXPECT_EQ(c.rectangle.height, 8);
    EXPECT_TRUE(c.images.empty());
}

TEST(YStyleElementLoader, MinimalSizeByCornersTakesTheLargestMinimumAndOversamplingIsNotInherited)
{
    LoadedElement loaded;
    loaded.fixture.AddSolidBitmap("wide", 60, 10, YColor::FromRGBA(1, 1, 1));
    YDataNode& node = loaded.fixture.Element("button");
    YDataNode& normal = *node.AddSubItem(YString("normal"));
    // Oversampling stands on the state node here and not on an image node. Unlike minw in the
    // first test it is not handed down, so the first image loads with 1.
    StyleFixture::Set(normal, {{"minimalsizebycorners", "1"}, {"Oversampling", "2"}});
    StyleFixture::AddImage(normal, "wide", {{"minw", "20"}, {"minh", "4"}});
    StyleFixture::AddImage(normal, "wide", {{"minw", "30"}, {"vcorner", "3"}});
    loaded.Load(node, YStyleElementState::LoadOversampledOnly);

    const YStyleElementState& n = loaded.element.states[YStyleElement::Normal];
    EXPECT_EQ(n.images[0]->layout.oversampling, 1);
    EXPECT_EQ(n.images[0]->bitmap.GetWidth(), 60); // not resampled
    // The larger of the two minimum widths, 20 and 30. The 60-pixel width of the bitmap does not
    // count when the size comes from the corners.
    EXPECT_EQ(n.rectangle.width, 30);
    EXPECT_EQ(n.rectangle.height, 7); // 2 * 3 + 1 from the corners
}

TEST(YStyleElementLoader, UnscaledModeKeepsImagesButZoomsLengths)
{
    LoadedElement loaded;
    loaded.fixture.AddSolidBitmap("strip", 10, 40, YColor::FromRGBA(1, 1, 1));
    YDataNode& node = loaded.fixture.Element("knob");
    YDataNode& normal = *node.AddSubItem(YString("normal"));
    StyleFixture::Set(normal, {{"rectangleofsy", "3"}, {"borderx", "4"}});
    StyleFixture::AddImage(normal, "strip", {{"Oversampling", "2"}});
    StyleFixture::Set(node, {{"borderx", "4"}});
    loaded.Load(node, YStyleElementState::LoadUnscaled, 2.0);

    const YStyleElementState& n = loaded.element.states[YStyleElement::Normal];
    EXPECT_EQ(n.images[0]->bitmap.GetWidth(), 10);
    EXPECT_EQ(n.images[0]->layout.oversampling, 2);
    EXPECT_EQ(n.rectangle.rectangleOfsY, 6);
    EXPECT_EQ(n.rectangle.height, 40);
    EXPECT_EQ(loaded.element.borderx, 4); // nothing was resampled
}

TEST(YStyleElementLoader, AZoomBeyondTheImageBudgetFailsClearly)
{
    LoadedElement loaded;
    loaded.fixture.AddSolidBitmap("img", 10, 10, YColor::FromRGBA(1, 1, 1));
    YDataNode& node = loaded.fixture.Element("checkbox");
    StyleFixture::AddImage(*node.AddSubItem(YString("normal")), "img");
    try
    {
        // 10 * 5000 gives the 50000 of the message, above the limit for one side. Load has to
        // throw; if it returns, FAIL ends the test with a failure.
        loaded.Load(node, YStyleElementState::LoadZoomed, 5000.0);
        FAIL() << "a 50000-pixel image was made";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToUtf8(), "Image of 50000 x 50000 pixels is too large (at most 16384 pixels on a side "
                                           "and 67108864 pixels in all).");
    }
}

TEST(YStyleElement, Rotate90TurnsImagesAndExchangesLengths)
{
    LoadedElement loaded;
    // Each pixel holds its own coordinates in red and green, so a pixel found after turning tells
    // where it came from.
    loaded.fixture.AddBitmap("h", 3, 2, [](int32_t x, int32_t y) { return YColor::FromRGBA(uint8_t(x), uint8_t(y), 0); });
    YDataNode& node = loaded.fixture.Element("tracker");
    StyleFixture::Set(node, {{"borderx", "7"}, {"bordery", "1"}});
    YDataNode& normal = *node.AddSubItem(YString("normal"));
    StyleFixture::Set(normal, {{"hfill", "Pattern"}, {"rectangleofsx", "5"}});
    StyleFixture::AddImage(normal, "h", {{"minw", "9"}, {"hcorner", "1"}});
    loaded.Load(node, YStyleElementState::LoadOversampledOnly);

    YStyleElement turned;
    turned.Assign(loaded.element);
    turned.Rotate90();
    const YStyleElementState& s = turned.states[YStyleElement::Normal];
    EXPECT_EQ(turned.borderx, 1);
    EXPECT_EQ(turned.bordery, 7);
    // Pattern loads as 3. The turn moves it from the horizontal to the vertical fill, and hfill
    // takes the 0 that vfill had.
    EXPECT_EQ(s.layout.vfill, 3);
    EXPECT_EQ(s.layout.hfill, 0);
    EXPECT_EQ(s.rectangle.rectangleOfsY, 5);
    EXPECT_EQ(s.rectangle.width, 2);
    EXPECT_EQ(s.rectangle.height, 3);
    const YStyleImage& image = *s.images[0];
    EXPECT_EQ(image.bitmap.GetWidth(), 2);
    EXPECT_EQ(image.layout.minh, 9);
    EXPECT_EQ(image.layout.vcorner, 1);
    // The copy owns its images: the source keeps its unturned bitmap.
    EXPECT_EQ(loaded.element.states[0].images[0]->bitmap.GetWidth(), 3);
    turned.Rotate90();
    EXPECT_EQ(turned.borderx, 7);
    // Two quarter turns make a half turn, so the top left pixel is the opposite corner of the 3 x
    // 2 source, at 2,1.
    EXPECT_EQ(turned.states[0].images[0]->bitmap.GetPixel(0, 0).value,
              loaded.element.states[0].images[0]->bitmap.GetPixel(2, 1).value);
}

struct ChoiceCase
{
    uint8_t drawState;
    std::vector<int32_t> definedStates;
    int32_t expectedState;
    // An index into alphas, as expectedState is into states, and not an alpha value.
    int32_t expectedAlpha;
};

class StateChoice : public testing::TestWithParam<ChoiceCase>
{
};

TEST_P(StateChoice, FollowsTheDrawStateBits)
{
    const ChoiceCase& c = GetParam();
    YStyleElement element;
    // Each state gets its own alpha, 10 plus its index, so the alpha that comes back tells which
    // state it was taken from.
    for (int32_t i = 0; i < YStyleElement::StateCount; ++i)
        element.alphas[i] = uint8_t(10 + i);
    element.states[YStyleElement::Normal].defined = 1;
    for (int32_t index : c.definedStates)
        element.states[index].defined = 1;
    uint8_t alpha = 0;
    const YStyleElementState& chosen = element.ChooseState(c.drawState, alpha);
    EXPECT_EQ(&chosen - element.states, c.expectedState);
    EXPECT_EQ(alpha, 10 + c.expectedAlpha);
}

using E = YStyleElement;
// The alpha follows the draw bits alone, while the state falls back to one that is defined. With 1
// | 8 | 4 and only Clicked defined, the clicked state is chosen with the alpha of
// ClickedHighlighted. Bit 1 stands for enabled: without it the alpha is that of Disabled, even
// with bit 8 set.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateChoice,
    testing::Values(ChoiceCase{1, {}, E::Normal, E::Normal}, ChoiceCase{1 | 2, {}, E::Normal, E::Focused},
                    ChoiceCase{1 | 4, {}, E::Normal, E::Highlighted},
                    ChoiceCase{1 | 8, {}, E::Normal, E::Clicked}, ChoiceCase{0, {}, E::Normal, E::Disabled},
                    ChoiceCase{0 | 8, {E::Disabled}, E::Disabled, E::Disabled},
                    ChoiceCase{1 | 8 | 4, {E::Clicked}, E::Clicked, E::ClickedHighlighted},
                    ChoiceCase{1 | 8 | 4, {E::Clicked, E::ClickedHighlighted}, E::ClickedHighlighted,
                               E::ClickedHighlighted},
                    ChoiceCase{1 | 8 | 2, {E::Focused}, E::Focused, E::Clicked},
                    ChoiceCase{1 | 2 | 4, {E::Focused, E::Highlighted}, E::Focused, E::FocusedHighlighted},
                    ChoiceCase{1 | 2 | 4, {E::FocusedHighlighted}, E::FocusedHighlighted, E::FocusedHighlighted},
                    ChoiceCase{1 | 4, {E::Highlighted}, E::Highlighted, E::Highlighted}));
} // namespace
