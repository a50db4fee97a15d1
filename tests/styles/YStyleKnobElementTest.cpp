/*
 * Checks a knob drawn from a film strip: loading its description into an element, choosing the
 * frame and pointer position for a value, and painting. The tests complete the fixture's node
 * first; Load then builds the library and fills the element from it. Paint reads the knob's
 * parameter and stores the value and arc start in the element, where the main states see them
 * through pointers to those fields. Painting is verified either as a list of recorded drawing
 * calls or as pixels in a bitmap.
 */
#include "styles/YStyleKnobElement.h"

#include "controls/YKnob.h"
#include "params/YRangedValue.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YStyleElementLoader.h"
#include "styles/YStyleLength.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../controls/ControlTestStyle.h"
#include "styles/YPlainStyle.h"
#include "StyleFixture.h"
#include "graphics/RecordingDrawer.h"

namespace
{
// A normalised value and the pointer's expected distance from the knob's centre, with y growing
// downwards.
struct PointerCase
{
    double value;
    int32_t dx;
    int32_t dy;
};

class KnobPointer : public testing::TestWithParam<PointerCase>
{
};

TEST_P(KnobPointer, SitsOnTheSweepRoundedHalvesToEven)
{
    const PointerCase& c = GetParam();
    // Ratio 0.5 of a 100-pixel knob is a radius of 25. The sweep runs from lower left over the top
    // to lower right, so 0.5 gives (0, -25), and both ends lie on the diagonal, 25 * 0.707 = 17.7,
    // rounded to 18. Values above 1 stop at the end, and one that is no number counts as 0.
    const YPoint offset = YStyleKnobElement::GetPointerOffset(c.value, YStyleKnobElement::DefaultBaseAngle, 0.5, 100, 100);
    EXPECT_EQ(offset.x, c.dx);
    EXPECT_EQ(offset.y, c.dy);
}

INSTANTIATE_TEST_SUITE_P(Cases, KnobPointer,
                         testing::Values(PointerCase{0.0, -18, 18}, PointerCase{0.5, 0, -25},
                                         PointerCase{1.0, 18, 18}, PointerCase{7.0, 18, 18},
                                         PointerCase{std::nan(""), -18, 18}));

// The colour of film-strip frame i.
YColor FrameColour(int32_t frame)
{
    // Frames 0 to 10 each get their own colour, so a pixel tells which frame was drawn.
    return YColor::FromRGBA(uint8_t(20 * frame), uint8_t(200 - 10 * frame), 90);
}

// A knob description: an 11-frame strip of size x size frames, a pointer dot of dotSize
// and whatever attributes the test adds.
struct KnobFixture : testing::Test
{
    KnobFixture()
    {
        StyleFixture::Set(node, {{"enablepointer", "1"}});
        // The nodes name bitmaps that are added only in Load, where their sizes are decided.
        StyleFixture::AddImage(*node.AddSubItem(YString("image"))->GetOrAddSubItem(YString("normal")), "strip");
        StyleFixture::AddImage(*node.AddSubItem(YString("selector"))->GetOrAddSubItem(YString("normal")), "dot");
    }

    // Attributes, and bitmaps besides the strip and the dot, have to be in place before this call,
    // because the library is built and the node read here.
    void Load(int32_t size, int32_t dotSize, double zoom = 1.0, bool rotator = false)
    {
        fixture.AddBitmap("strip", size, size * 11, [size](int32_t, int32_t y) { return FrameColour(y / size); });
        fixture.AddSolidBitmap("dot", dotSize, dotSize, YColor(0xFFFF0000u));
        library = fixture.MakeLibrary();
        element.Load(node, YStyleElementLoader(StyleFixture::MakeContext(*library, zoom)), rotator);
    }

    StyleFixture fixture;
    // Initialised from the fixture, so it has to be declared after it.
    YDataNode& node = fixture.Element("knob");
    std::unique_ptr<YResourceLibrary> library;
    YStyleKnobElement element;
    YValueParameter gain{YValueRef<double>(0.5), 0.0, 1.0};
};
} // namespace

TEST_F(KnobFixture, LoadingWiresTheStatesAndReadsTheDefaults)
{
    Load(20, 4);
    for (const YStyleElementState& state : element.main.states)
    {
        // The states point into this very element, so a value stored by Paint reaches them without
        // reloading; the element has to stay in place for as long as they are used.
        EXPECT_EQ(state.value, &element.value);
        EXPECT_EQ(state.arcStart, &element.arcStart);
        EXPECT_EQ(state.arc, 0);
        EXPECT_DOUBLE_EQ(state.baseAngle, YStyleKnobElement::DefaultBaseAngle);
    }
    // The pointer image is moved to show the value instead of changing its frame, so its state
    // gets no value.
    EXPECT_EQ(element.selector.states[0].value, nullptr);
    EXPECT_EQ(element.enablePointer, 1);
    EXPECT_EQ(element.hasCenterImage, 0);
    EXPECT_EQ(element.fontLabel, 1);
    EXPECT_EQ(element.fontUnits, 0);
    EXPECT_EQ(element.valueAlpha, 255);
    EXPECT_DOUBLE_EQ(element.selectorRatio, 0.5);
    EXPECT_EQ(element.main.states[0].images[0]->bitmap.GetHeight(), 220);
}

TEST_F(KnobFixture, AnglesAndRatiosThatAreNoNumbersKeepTheirDefaults)
{
    StyleFixture::Set(node, {{"baseangle", "nan"}, {"selectorratio", "inf"}});
    Load(20, 4);
    EXPECT_DOUBLE_EQ(element.baseAngle, YStyleKnobElement::DefaultBaseAngle);
    EXPECT_DOUBLE_EQ(element.selectorRatio, 0.5);
    // An enormous ratio gives offsets beyond the integer range; each axis is held to 2^30, with
    // the signs of the sweep's lower-left start.
    const YPoint far = YStyleKnobElement::GetPointerOffset(0.0, YStyleKnobElement::DefaultBaseAngle, 1e300, 100, 100);
    EXPECT_EQ(far.x, -(1 << 30));
    EXPECT_EQ(far.y, 1 << 30);
}

TEST_F(KnobFixture, OffsetsAndLightnessAreHeldToStyleLengths)
{
    StyleFixture::Set(node, {{"valuebuttonoffsetx", "2147483647"}, {"valuebuttonoffsety", "-2147483648"},
                             {"valuelightness", "2147483647"}});
    Load(20, 4);
    EXPECT_EQ(element.valueButtonOffsetX, MaxStyleLength);
    EXPECT_EQ(element.valueButtonOffsetY, -MaxStyleLength);
    EXPECT_EQ(element.valueLightness, MaxStyleLength);
}

TEST_F(KnobFixture, FontsByNameAndTheRotatorsLabelFont)
{
    StyleFixture::Set(node, {{"fontunits", "large2"}, {"hascenterimage", "1"}});
    Load(20, 4, 1.0, true);
    // A rotator gets label font 4 where a plain knob gets 1.
    EXPECT_EQ(element.fontLabel, 4);
    EXPECT_EQ(element.fontUnits, 5);
    // A centre image needs its child as well as the flag.
    EXPECT_EQ(element.hasCenterImage, 0);
}

TEST_F(KnobFixture, ValueButtonIsAtLeastSixtyWide)
{
    StyleFixture::Set(node, {{"enablevaluebutton", "1"}});
    YDataNode& button = *node.AddSubItem(YString("valuebutton"));
    YDataNode& buttonNormal = *button.GetOrAddSubItem(YString("normal"));
    StyleFixture::Set(buttonNormal, {{"minw", "40"}, {"width", "50"}});
    StyleFixture::AddImage(buttonNormal, "button");
    fixture.AddSolidBitmap("button", 20, 10, YColor(0xFF202020u));
    Load(20, 4);
    const YStyleElementState& normal = element.valueButton.states[YStyleElement::Normal];
    ASSERT_EQ(normal.images.size(), 1u);
    // The floor of 60 applies in two places: the image's smallest width rises from 40 and the
    // state's width from 50.
    EXPECT_EQ(normal.images[0]->layout.minw, 60);
    EXPECT_EQ(normal.rectangle.width, 60);
}

TEST_F(KnobFixture, MultiImageStripsDrawnLargerAreHalvedOnceBelowFullZoom)
{
    StyleFixture::Set(node, {{"enablemultiimage", "1"}});
    StyleFixture::Set(*node.FindSubItem(YString("image"))->FindSubItem(YString("normal"))->FindSubItem(YString("image")),
                      {{"Oversampling", "2"}, {"minw", "20"}, {"hcorner", "6"}});
    // The zoom of 0.75 only triggers the halving and is no factor: 20 becomes 10, not 15.
    // Oversampling drops from 2 to 1 to match the smaller bitmap, and corner and smallest width
    // shrink with it.
    Load(20, 4, 0.75);
    const YStyleElementState& normal = element.main.states[YStyleElement::Normal];
    EXPECT_EQ(normal.images[0]->bitmap.GetWidth(), 10);
    EXPECT_EQ(normal.images[0]->bitmap.GetHeight(), 110);
    EXPECT_EQ(normal.images[0]->layout.oversampling, 1);
    EXPECT_EQ(normal.images[0]->layout.minw, 10);
    EXPECT_EQ(normal.images[0]->layout.hcorner, 3);
    EXPECT_EQ(normal.naturalWidth, 10);
    EXPECT_EQ(normal.naturalHeight, 110);
}

TEST_F(KnobFixture, PaintPutsFrameAndPointerIntoTheKnobSquare)
{
    Load(100, 10);
    YKnob knob(nullptr, YString("Knob"), &gain, false);
    knob.SetSize(100, 100);
    RecordingDrawer drawer(100, 100);
    element.Paint(StyleFixture::MakeContext(*library), drawer, knob, 1);
    // Destination edges come first, then the source position. Value 0.5 is frame 0.5 * 10 = 5,
    // hence source row 5 * 100 = 500; the 10-pixel dot starts at 49 - 5 = 44 across and 44 - 25 =
    // 19 down.
    EXPECT_EQ(drawer.Take(), (std::vector<std::string>{"BitBlt 0,0,99,99 0,500 255 1", "BitBlt 44,19,53,28 0,0 255 1"}));
    EXPECT_DOUBLE_EQ(element.value, 0.5);

    gain.SetNormalized(0.0);
    element.Paint(StyleFixture::MakeContext(*library), drawer, knob, 1);
    // Frame 0, and the dot moves by (-18, 18) from 44 to 26 and 62; Take handed over the earlier
    // calls, so only this painting is listed.
    EXPECT_EQ(drawer.Take(), (std::vector<std::string>{"BitBlt 0,0,99,99 0,0 255 1", "BitBlt 26,62,35,71 0,0 255 1"}));
}

TEST_F(KnobFixture, AValueWithSnapPositionsShowsItsNearestOne)
{
    Load(100, 10);
    YKnob knob(nullptr, YString("Knob"), &gain, false);
    knob.SetSize(100, 100);
    RecordingDrawer drawer(100, 100);
    gain.SetSnapCount(3); // 0, 0.5 and 1
    // 0.3 is 0.2 away from 0.5 and 0.3 from 0, so 0.5 is shown.
    gain.SetNormalized(0.3);
    element.Paint(StyleFixture::MakeContext(*library), drawer, knob, 1);
    EXPECT_EQ(drawer.Take(), (std::vector<std::string>{"BitBlt 0,0,99,99 0,500 255 1", "BitBlt 44,19,53,28 0,0 255 1"}))
        << "the frame and the pointer of 0.5";
    EXPECT_DOUBLE_EQ(element.value, 0.5);
    EXPECT_DOUBLE_EQ(gain.GetNormalized(), 0.3) << "the value itself stays";
}

TEST_F(KnobFixture, PaintedPixelsShowTheValuesFrame)
{
    Load(40, 4);
    YKnob knob(nullptr, YString("Knob"), &gain, false);
    knob.SetSize(60, 40);
    YBitmap target;
    target.SetSize(60, 40);
    target.Fill(YColor(0xFF000000u));
    YPlainStyle style;
    YDrawerToYBitmap drawer(&target, &knob, &style);
    gain.SetNormalized(0.3);
    element.Paint(StyleFixture::MakeContext(*library), drawer, knob, 1);
    // The 40-pixel square sits centred: columns 10 to 49; frame 3 for 0.3.
    EXPECT_EQ(target.GetPixel(12, 2).value, FrameColour(3).value);
    EXPECT_EQ(target.GetPixel(47, 37).value, FrameColour(3).value);
    EXPECT_EQ(target.GetPixel(9, 20).value, 0xFF000000u);
    EXPECT_EQ(target.GetPixel(50, 20).value, 0xFF000000u);
    // The pointer dot: centre (29, 19) moved by (-12, -3) for 0.3 on a 40-pixel knob.
    const YPoint offset = YStyleKnobElement::GetPointerOffset(0.3, YStyleKnobElement::DefaultBaseAngle, 0.5, 40, 40);
    // The probes are opposite corners of the 4-pixel dot, which reaches from 2 before its centre
    // to 1 after.
    EXPECT_EQ(target.GetPixel(29 - 2 + offset.x, 19 - 2 + offset.y).value, 0xFFFF0000u);
    EXPECT_EQ(target.GetPixel(29 + 1 + offset.x, 19 + 1 + offset.y).value, 0xFFFF0000u);
}

TEST_F(KnobFixture, AKnobWithoutImagesOrValuePaintsNothingAndDividesNothing)
{
    YDataNode empty;
    element.Load(empty, YStyleElementLoader(YStyleElementContext()), false);
    // Set after loading, so the pointer is switched on although the selector has no image to draw.
    element.enablePointer = 1;
    YKnob knob(nullptr, YString("Knob"));
    knob.SetSize(30, 30);
    RecordingDrawer drawer(30, 30);
    element.Paint(YStyleElementContext(), drawer, knob, 1);
    EXPECT_TRUE(drawer.Take().empty());
    EXPECT_DOUBLE_EQ(element.value, 0.0);
}

TEST_F(KnobFixture, LabelAndValueTextsShareTheContentRectangle)
{
    StyleFixture::Set(node, {{"valuealpha", "128"}, {"valuelightness", "50"}, {"centertext", "0"}});
    Load(20, 4);
    // Supplies the drawer's font, so it is declared first and outlives the drawer.
    ControlTestStyle fonts;
    YKnob knob(nullptr, YString("Knob"), &gain, false);
    knob.SetCaptionContent(YItemContentRef::MakeText(YString("Gain")));
    knob.SetSize(100, 40);
    knob.UpdateGeometry();
    RecordingDrawer drawer(100, 40);
    drawer.font = fonts.GetStdFont(0, &knob, 1);
    // This metric is the inset at the left and right of both texts.
    drawer.metrics[2] = 3;
    drawer.colours[1] = YColor::FromRGBA(100, 100, 100);
    // Without the pointer three calls remain: the knob image, the label and the value.
    element.enablePointer = 0;
    knob.SetUpperCaseText(true);
    element.Paint(StyleFixture::MakeContext(*library), drawer, knob, 1);
    // Paint leaves the knob's upper-case setting as it found it, although the label is passed on
    // as Gain.
    EXPECT_TRUE(knob.HasUpperCaseText());
    const std::vector<std::string> calls = drawer.Take();
    ASSERT_EQ(calls.size(), 3u);
    const YRect content = knob.GetClientRect();
    const int32_t middle = (content.top + content.bottom) / 2;
    // Label: the base colour; value: alpha (256 * 128) >> 8 = 128, value 100 + 50, then
    // (128 * 180 + 180) >> 8 = 90.
    EXPECT_EQ(calls[1], "AlignedTextOut " + RecordingDrawer::R(YRect{content.left + 3, content.top, content.right - 3, middle}) +
                            " Gain 24 FF646464 1");
    EXPECT_EQ(calls[2], "AlignedTextOut " + RecordingDrawer::R(YRect{content.left + 3, middle, content.right - 3, content.bottom}) +
                            " " + gain.GetDisplayText().ToUtf8() + " 24 5A969696 1");
}

TEST_F(KnobFixture, ClearingLeavesNoImagesAndNoStateDefined)
{
    Load(20, 4);
    ASSERT_EQ(element.main.states[0].defined, 1);
    element.Clear();
    for (const YStyleElement* cleared : {&element.main, &element.selector})
        for (const YStyleElementState& state : cleared->states)
        {
            EXPECT_TRUE(state.images.empty());
            EXPECT_EQ(state.defined, 0);
        }
}

TEST_F(KnobFixture, AnArcFromTheMiddleShowsTheCentreImage)
{
    StyleFixture::Set(node, {{"hascenterimage", "1"}, {"enablepointer", "0"}});
    StyleFixture::AddImage(*node.AddSubItem(YString("imagecenter"))->GetOrAddSubItem(YString("normal")), "centre");
    fixture.AddSolidBitmap("centre", 20, 220, YColor(0xFF00FF00u));
    Load(20, 4);
    ASSERT_EQ(element.hasCenterImage, 1);
    EXPECT_EQ(element.centre.states[0].value, &element.value);

    // 0.25 on a range of -1 to 1 is 0.625 of the sweep, which is frame 6 once the strip is shown
    // again.
    YValueParameter centred{YValueRef<double>(0.25), -1.0, 1.0};
    centred.SetReference(0.5);
    YKnob knob(nullptr, YString("Knob"), &centred, false);
    knob.SetSize(20, 20);
    YBitmap target;
    target.SetSize(20, 20);
    target.Fill(YColor(0xFF000000u));
    YPlainStyle style;
    YDrawerToYBitmap drawer(&target, &knob, &style);
    element.Paint(StyleFixture::MakeContext(*library), drawer, knob, 1);
    // Paint takes the parameter's reference into arcStart, and a start of 0.5 selects the centre
    // image, whose bitmap is green all over.
    EXPECT_DOUBLE_EQ(element.arcStart, 0.5);
    EXPECT_EQ(target.GetPixel(10, 10).value, 0xFF00FF00u);

    // An arc from the bottom end shows the film strip.
    centred.SetReference(0.0);
    element.Paint(StyleFixture::MakeContext(*library), drawer, knob, 1);
    EXPECT_EQ(target.GetPixel(10, 10).value, FrameColour(6).value);
}

TEST_F(KnobFixture, AValueButtonPutsTheKnobAtTheLeft)
{
    StyleFixture::Set(node, {{"enablevaluebutton", "1"}, {"enablepointer", "0"}, {"valuebuttonoffsetx", "2"}});
    YDataNode& buttonNormal = *node.AddSubItem(YString("valuebutton"))->GetOrAddSubItem(YString("normal"));
    StyleFixture::Set(buttonNormal, {{"height", "16"}});
    StyleFixture::AddImage(buttonNormal, "button");
    fixture.AddSolidBitmap("button", 8, 8, YColor(0xFF202020u));
    Load(40, 4);
    YKnob knob(nullptr, YString("Knob"), &gain, false);
    knob.SetSize(100, 40);
    RecordingDrawer drawer(100, 40);
    element.Paint(StyleFixture::MakeContext(*library), drawer, knob, 1);
    const std::vector<std::string> calls = drawer.Take();
    ASSERT_EQ(calls.size(), 2u);
    // Value button from the knob's right edge (s - 1 + 2) to the control's, 16 high about
    // the knob's centre row 19; the knob square at the left.
    EXPECT_EQ(calls[0].rfind("StretchBlt 41,11,99,26 ", 0), 0u) << calls[0];
    // The button is painted first. Without it a 40-pixel square would be centred at column 30;
    // here it starts at 0, showing frame 5 from source row 5 * 40 = 200.
    EXPECT_EQ(calls[1], "BitBlt 0,0,39,39 0,200 255 1");
}
