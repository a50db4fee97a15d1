#include "editor/elements/YCustomKnob.h"

#include "graphics/YImageLibrary.h"
#include "raster/YDrawerToYBitmap.h"

#include "ElementTestSupport.h"
#include "KnobElementSupport.h"
#include "graphics/RecordingDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// A knob under a plain window, loaded from a description element with the product's
// images in a library of the test.
struct Knobs : ::testing::Test
{
    YCustomKnob& Make(const std::vector<std::pair<const char*, const char*>>& attributes, YValueObject* value)
    {
        knob = new YCustomKnob(&window, YString("Knob"), value, value != nullptr);
        knob->Load(description.AddControl(attributes), &library);
        return *knob;
    }
    // The message Load fails with, empty when it loads.
    std::string LoadError(const std::vector<std::pair<const char*, const char*>>& attributes)
    {
        return ThrownMessage([&] { Make(attributes, nullptr); });
    }
    std::vector<std::string> Paint(bool* contents = nullptr)
    {
        RecordingDrawer drawer(knob->GetWidth(), knob->GetHeight());
        const bool asked = knob->Paint(drawer);
        if (contents)
            *contents = asked;
        return drawer.Take();
    }

    YImageLibrary library; // outlives the window's elements
    YControl window{nullptr, YString("Editor")};
    DescriptionFixture description;
    YCustomKnob* knob = nullptr;
};
} // namespace

// A strip ten times as high as wide and no "count": ten square frames; at 0.5 the frame
// shown is rint(4.5) = 4, in the pixels too.
TEST_F(Knobs, ASquareStripShowsTheFrameOfTheRoundedPosition)
{
    AddStrip(library, "dial", 20, 20, 10);
    Make({{"image", "dial"}}, MakeUnitValue(0.5));
    EXPECT_EQ(knob->GetFrameCount(), 10);
    EXPECT_EQ(knob->GetFrameHeight(), 20);
    EXPECT_TRUE(knob->HasFramesFromSquare());
    EXPECT_EQ(knob->GetWidth(), 20);
    EXPECT_EQ(knob->GetHeight(), 20);
    EXPECT_EQ(Paint(), (std::vector<std::string>{"BitBlt 0,0,19,19 0,80 255 1"}));

    YBitmap target(20, 20);
    target.Fill(YColor::FromRGBA(0, 0, 0));
    YDrawerToYBitmap drawer(&target, knob, nullptr);
    EXPECT_FALSE(knob->Paint(drawer));
    EXPECT_EQ(target.GetPixel(10, 10), FrameColour(4));
}

// The frame follows the value quantised to its snap positions: 0.4 on five positions is
// shown as 0.5.
TEST_F(Knobs, TheFrameFollowsTheQuantisedValue)
{
    AddStrip(library, "dial", 20, 20, 9);
    YValueParameter* value = MakeUnitValue(0.4);
    value->SetSnapCount(5);
    Make({{"image", "dial"}}, value);
    EXPECT_EQ(Paint(), (std::vector<std::string>{"BitBlt 0,0,19,19 0,80 255 1"}));
}

// Fillers uncover the picture up to the value: "autofillery" 1 with "count" 4 on a
// 100-pixel image gives the positions 100, 75, 50, 25, 0 and one frame.
TEST_F(Knobs, AutomaticVerticalFillersUncoverThePictureUpToTheValue)
{
    AddStrip(library, "bar", 40, 100, 1);
    Make({{"image", "bar"}, {"count", "4"}, {"autofillery", "1"}}, MakeUnitValue(0.0));
    const YIntegerList& fillers = knob->GetFillersY();
    ASSERT_EQ(fillers.GetCount(), 5);
    const int32_t expected[] = {100, 75, 50, 25, 0};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(fillers[i], expected[i]) << i;
    EXPECT_EQ(knob->GetFrameCount(), 1);
    EXPECT_EQ(knob->GetHeight(), 100);

    EXPECT_TRUE(Paint().empty()) << "at 0 nothing is uncovered";
    knob->GetValueObject()->SetNormalized(0.5);
    EXPECT_EQ(Paint(), (std::vector<std::string>{"SetClipRect 0,50,39,99", "BitBlt 0,0,39,99 0,0 255 1",
                                                 "SetClipRect 0,0,39,99"}));
    knob->GetValueObject()->SetNormalized(1.0);
    EXPECT_EQ(Paint().at(0), "SetClipRect 0,0,39,99");
}

// A single horizontal filler is the right edge (w - 1) x (1 - v), or the left edge when
// inverted; positions of a list are scaled by the zoom.
TEST_F(Knobs, HorizontalFillersCutFromTheRightOrInverted)
{
    AddStrip(library, "bar", 40, 10, 1);
    Make({{"image", "bar"}, {"count", "1"}, {"fillerx", "5"}}, MakeUnitValue(0.25));
    EXPECT_EQ(Paint().at(0), "SetClipRect 0,0,29,9");
    knob->SetFillerInverted(true);
    EXPECT_EQ(Paint().at(0), "SetClipRect 29,0,39,9");

    Make({{"image", "bar"}, {"count", "1"}, {"fillerx", "0,10,20"}}, MakeUnitValue(0.5));
    knob->GetZoom() = YZoomPair{1.5, 1.5};
    EXPECT_EQ(Paint().at(0), "SetClipRect 0,0,15,9");
}

// "height" must divide the strip; one of 0 or below is refused the same way instead of
// dividing by it.
TEST_F(Knobs, AFrameHeightThatDoesNotDivideTheStripIsRefused)
{
    AddStrip(library, "tall", 64, 100, 10);
    struct Case
    {
        const char* height;
        std::string message;
    };
    for (const Case& c : {Case{"64", "Incorrect image size 64,1000 not vertically divisible by ImageHeight 64."},
                          Case{"0", "Incorrect image size 64,1000 not vertically divisible by ImageHeight 0."},
                          Case{"-5", "Incorrect image size 64,1000 not vertically divisible by ImageHeight -5."},
                          Case{"100", ""}})
        EXPECT_EQ(LoadError({{"image", "tall"}, {"height", c.height}}), c.message) << c.height;
    EXPECT_EQ(knob->GetFrameCount(), 10);
    EXPECT_EQ(knob->GetHeight(), 100);
}

// More frames than a strip can hold are refused before anything is made per frame.
TEST_F(Knobs, AnUnusableFrameCountIsRefused)
{
    EXPECT_EQ(LoadError({{"size", "10,10"}, {"count", "5000"}, {"autofillery", "1"}}), "Unusable frame count 5000.");
    EXPECT_EQ(LoadError({{"size", "10,10"}, {"count", "4096"}, {"autofillery", "1"}}), "");
    EXPECT_EQ(knob->GetFillersY().GetCount(), 4097);
}

// Without a picture the height comes from "size"; without either there is none. A knob
// with "size" only paints nothing of its own and asks for the standard contents.
TEST_F(Knobs, AKnobWithoutPictureTakesItsSizeOrFails)
{
    EXPECT_EQ(LoadError({{"count", "3"}}), "Height not available.");
    EXPECT_EQ(LoadError({{"size", "50;24"}}), "");
    EXPECT_EQ(knob->GetWidth(), 50);
    EXPECT_EQ(knob->GetHeight(), 24);
    bool contents = false;
    EXPECT_TRUE(Paint(&contents).empty());
    EXPECT_TRUE(contents);
}

// "count" below 1 counts as 1; "blend" cross-fades two neighbouring frames by the rest of
// the position, and a single frame is drawn alone at full alpha.
TEST_F(Knobs, BlendCrossFadesNeighbouringFrames)
{
    AddStrip(library, "dial", 20, 20, 3);
    Make({{"image", "dial"}, {"count", "3"}, {"blend", "1"}}, MakeUnitValue(0.25));
    // p = 0.5: frame 0, then frame 1 with weight rint(127.5) = 128.
    EXPECT_EQ(Paint(), (std::vector<std::string>{"BitBlt 0,0,19,19 0,0 255 1", "BitBlt 0,0,19,19 0,20 128 1"}));

    Make({{"image", "dial"}, {"count", "0"}, {"blend", "1"}}, MakeUnitValue(0.75));
    EXPECT_EQ(knob->GetFrameCount(), 1);
    EXPECT_EQ(Paint(), (std::vector<std::string>{"BitBlt 0,0,19,59 0,0 255 1"}));
}

// In software a large strip (4 MB of pixels) copied one to one is drawn from frames packed
// apart, a small one from the strip: every pixel is what drawing the strip's frames
// themselves gives, blended or not, value after value and after the pictures were let go.
TEST_F(Knobs, InSoftwareTheFramesDrawnApartAreThePixelsOfTheStrip)
{
    for (const int32_t side : {12, 256})
    {
        const std::string name = "varied" + std::to_string(side);
        YImage* image = AddStrip(library, name.c_str(), side, side, 16);
        YBitmap& strip = image->GetStoredBitmap();
        for (int32_t y = 0; y < strip.GetHeight(); ++y)
            for (int32_t x = 0; x < side; ++x)
                strip.GetPixels()[y * side + x] = YColor(uint32_t((x * 29 + y * 13) & 0xFF) << 24 |
                                                         uint32_t(y * 4 & 0xFF) << 16 | uint32_t(x * 20 & 0xFF) << 8 |
                                                         uint32_t(x * y & 0xFF));
        const YRect whole{0, 0, side - 1, side - 1};
        for (const char* blend : {"0", "1"})
        {
            YValueParameter* value = MakeUnitValue(0.0);
            Make({{"image", name.c_str()}, {"count", "16"}, {"blend", blend}}, value);
            for (const double position : {0.0, 0.3, 0.55, 0.3, 1.0, 0.8})
            {
                SCOPED_TRACE(name + " blend " + blend + " at " + std::to_string(position));
                value->SetNormalized(position);
                if (position == 1.0)
                    knob->ReleasePictures();
                YBitmap shown(side, side);
                shown.Fill(YColor::FromRGBA(10, 200, 30));
                YDrawerToYBitmap drawer(&shown, knob, nullptr);
                knob->Paint(drawer);
                YBitmap expected(side, side);
                expected.Fill(YColor::FromRGBA(10, 200, 30));
                YDrawerToYBitmap expectedDrawer(&expected, nullptr, nullptr);
                // The calls the knob makes on the strip, as the recording drawer sees them.
                RecordingDrawer recording(side, side);
                knob->Paint(recording);
                for (const std::string& call : recording.Take())
                {
                    int32_t right = 0;
                    int32_t bottom = 0;
                    int32_t top = 0;
                    int32_t alpha = 0;
                    ASSERT_EQ(std::sscanf(call.c_str(), "BitBlt 0,0,%d,%d 0,%d %d 1", &right, &bottom, &top, &alpha), 4)
                        << call;
                    ASSERT_EQ(right, side - 1);
                    expectedDrawer.BitBlt(whole, strip, YPoint{0, top}, uint8_t(alpha), YBlendMode::AlphaBlend);
                }
                for (int32_t y = 0; y < side; ++y)
                    for (int32_t x = 0; x < side; ++x)
                        ASSERT_EQ(shown.GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
            }
        }
    }
}

// Disabled without a disabled picture: the normal one at ((b + 1) x 30) >> 8, so 30 for a
// bitmap alpha of 255 and 15 for 127; with "disabledalpha" on the root that value; a
// disabled picture is drawn at the bitmap alpha alone.
TEST_F(Knobs, ADisabledKnobFadesItsPictureOrShowsItsDisabledOne)
{
    AddStrip(library, "dial", 20, 20, 2);
    AddStrip(library, "dialoff", 20, 20, 2);
    window.SetEnabled(false);
    for (const auto& [bitmapAlpha, drawn] : {std::pair{"255", "30"}, std::pair{"127", "15"}})
    {
        Make({{"image", "dial"}, {"bitmapalpha", bitmapAlpha}}, MakeUnitValue(1.0));
        EXPECT_EQ(Paint(), (std::vector<std::string>{std::string("BitBlt 0,0,19,19 0,20 ") + drawn + " 1"}));
    }
    description.root.SetAttribute(YHashedString(YString("disabledalpha")), YVariant(int32_t(100)));
    Make({{"image", "dial"}}, MakeUnitValue(0.0));
    EXPECT_EQ(Paint(), (std::vector<std::string>{"BitBlt 0,0,19,19 0,0 100 1"}));
    Make({{"image", "dial"}, {"imagedisabled", "dialoff"}, {"bitmapalpha", "127"}}, MakeUnitValue(0.0));
    EXPECT_EQ(Paint(), (std::vector<std::string>{"BitBlt 0,0,19,19 0,0 127 1"}));
}

// The arc runs from the origin's angle to the value's; with "alwaysshowarc" both ends are
// widened from the original angles, also when the value lies below its origin. The knob
// paints the pixels the arc blit of those angles paints, after a value change too.
TEST_F(Knobs, TheArcSpansOriginToValueAndWidensBothEnds)
{
    AddStrip(library, "ring", 40, 40, 1);
    Make({{"imagearc", "ring"}, {"alwaysshowarc", "1"}}, MakeUnitValue(0.25, -12, 12, 0.5));
    EXPECT_EQ(knob->GetFrameCount(), 1);
    const double base = 40.0 * std::numbers::pi / 180.0;
    const double sweep = 2 * std::numbers::pi - 2 * base;
    const double widening = (std::numbers::pi / 2) / 40;
    const YBitmap& ring = *library.Find(YString("ring"))->GetBitmap();
    auto painted = [&] {
        YBitmap target(40, 40);
        target.Fill(YColor::FromRGBA(0, 0, 0));
        YDrawerToYBitmap drawer(&target, knob, nullptr);
        knob->Paint(drawer);
        return target;
    };
    auto arc = [&](double from, double to) {
        YBitmap target(40, 40);
        target.Fill(YColor::FromRGBA(0, 0, 0));
        YDrawerToYBitmap drawer(&target, nullptr, nullptr);
        drawer.StretchBltArc(YRect{0, 0, 39, 39}, ring, YRect{0, 0, 39, 39}, from, to, 255, YBlendMode::AlphaBlend);
        return target;
    };
    const double origin = sweep * 0.5 + base;
    const double value = sweep * 0.25 + base;
    EXPECT_TRUE(SamePixels(painted(), arc(value - widening, origin + widening)));
    EXPECT_FALSE(SamePixels(painted(), arc(value - widening, value + widening))) << "not a sliver at the value";
    knob->GetValueObject()->SetNormalized(0.875);
    EXPECT_TRUE(SamePixels(painted(), arc(origin - widening, sweep * 0.875 + base + widening)));
    // Clipped to its right half, the knob paints that half of the same arc.
    YBitmap half(40, 40), expectedHalf(40, 40);
    half.Fill(YColor::FromRGBA(0, 0, 0));
    expectedHalf.Fill(YColor::FromRGBA(0, 0, 0));
    YDrawerToYBitmap halfDrawer(&half, knob, nullptr);
    halfDrawer.SetClipRect(YRect{20, 0, 39, 39});
    knob->Paint(halfDrawer);
    YDrawerToYBitmap expectedDrawer(&expectedHalf, nullptr, nullptr);
    expectedDrawer.SetClipRect(YRect{20, 0, 39, 39});
    expectedDrawer.StretchBltArc(YRect{0, 0, 39, 39}, ring, YRect{0, 0, 39, 39}, origin - widening,
                                 sweep * 0.875 + base + widening, 255, YBlendMode::AlphaBlend);
    EXPECT_TRUE(SamePixels(half, expectedHalf));

    // Translucent pixels under a bitmap alpha blend as the arc blit blends them.
    YColor* pixels = library.Find(YString("ring"))->GetBitmap()->GetPixels();
    for (int32_t i = 0; i < 40 * 40; ++i)
        pixels[i].SetAlpha(uint8_t(i * 7));
    Make({{"imagearc", "ring"}, {"bitmapalpha", "100"}}, MakeUnitValue(0.6));
    YBitmap expected(40, 40);
    expected.Fill(YColor::FromRGBA(0, 0, 0));
    YDrawerToYBitmap reference(&expected, nullptr, nullptr);
    reference.StretchBltArc(YRect{0, 0, 39, 39}, ring, YRect{0, 0, 39, 39}, base, sweep * 0.6 + base, 100,
                            YBlendMode::AlphaBlend);
    EXPECT_TRUE(SamePixels(painted(), expected));
}

// The rotated picture turns by (2 b - 2 pi) x v.
TEST_F(Knobs, TheRotatedPictureTurnsWithTheValue)
{
    AddStrip(library, "pointer", 30, 30, 1);
    Make({{"imagerotated", "pointer"}, {"baseangle", "45"}}, MakeUnitValue(0.5));
    EXPECT_EQ(Paint(), (std::vector<std::string>{RecordingDrawer::Text(
                           "RotatedBlt 0,0,29,29 0,0,29,29 %g 255 1", double(float(-0.75 * std::numbers::pi)))}));
}

// The highlight band runs from the origin to the value (upwards on a tall picture); it is
// not drawn closer than 0.001 to the origin.
TEST_F(Knobs, TheHighlightBandRunsFromTheOriginToTheValue)
{
    AddStrip(library, "band", 10, 100, 1);
    Make({{"imagehighlight", "band"}, {"count", "1"}}, MakeUnitValue(0.75));
    EXPECT_EQ(Paint(), (std::vector<std::string>{"BitBlt 0,25,9,99 0,25 255 1"}));
    knob->GetValueObject()->SetNormalized(0.0005);
    EXPECT_TRUE(Paint().empty());

    AddStrip(library, "wide", 100, 10, 1);
    Make({{"imagehighlight", "wide"}, {"count", "1"}}, MakeUnitValue(0.25, -1, 1, 0.5));
    EXPECT_EQ(Paint(), (std::vector<std::string>{"BitBlt 25,0,50,9 25,0 255 1"}));
}

// Without a value the knob shows its pressed state: frame 1 while the left button is held.
TEST_F(Knobs, WithoutAValueThePressedStateIsShown)
{
    AddStrip(library, "lamp", 20, 10, 2);
    Make({{"image", "lamp"}, {"count", "2"}}, nullptr);
    EXPECT_EQ(Paint(), (std::vector<std::string>{"BitBlt 0,0,19,9 0,0 255 1"}));
    knob->SetFlag(YControl::Flag::LeftPressed, true);
    EXPECT_EQ(Paint(), (std::vector<std::string>{"BitBlt 0,0,19,9 0,10 255 1"}));
}

// Invalidating a knob repaints its follower; a follower that goes is forgotten. The end
// of a drag that ran repaints the whole window.
TEST_F(Knobs, FollowersRepaintWithTheirLeaderAndDragsRepaintTheWindow)
{
    AddStrip(library, "dial", 20, 20, 4);
    Make({{"image", "dial"}}, MakeUnitValue(0.5));
    YCustomKnob& leader = *knob;
    auto* follower = &Make({{"image", "dial"}}, MakeUnitValue(0.5));
    leader.SetFollower(follower);
    follower->SetLeader(&leader);
    const int32_t before = follower->GetInvalidationCount();
    leader.Invalidate();
    EXPECT_EQ(follower->GetInvalidationCount(), before + 1);
    follower->SetFollower(&leader); // a closed chain ends where it began
    leader.Invalidate();
    EXPECT_EQ(follower->GetInvalidationCount(), before + 2);
    delete follower;
    EXPECT_EQ(leader.GetFollower(), nullptr);
    leader.Invalidate();

    const int32_t windowBefore = window.GetInvalidationCount();
    leader.EndDrag();
    EXPECT_EQ(window.GetInvalidationCount(), windowBefore) << "no drag ran";
    leader.SetDragState(YDragValueControl::Dragging);
    leader.EndDrag();
    EXPECT_EQ(window.GetInvalidationCount(), windowBefore + 1);
    EXPECT_FALSE(leader.IsDragging());
}

// "verticaldragging" 0 turns the drag horizontal.
TEST_F(Knobs, VerticalDraggingZeroDragsHorizontally)
{
    AddStrip(library, "dial", 20, 20, 4);
    Make({{"image", "dial"}}, MakeUnitValue(0.5));
    EXPECT_EQ(knob->GetDragState() & YDragValueControl::HorizontalDrag, 0);
    Make({{"image", "dial"}, {"verticaldragging", "0"}}, MakeUnitValue(0.5));
    EXPECT_NE(knob->GetDragState() & YDragValueControl::HorizontalDrag, 0);
}
