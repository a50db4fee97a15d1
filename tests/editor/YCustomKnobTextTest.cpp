#include "editor/elements/YCustomKnob.h"

#include "params/YNumericParameter.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>

namespace
{
// Knobs with the value text inside, shown through a level parameter (-6.00 dB) on a box
// inset by "unitsinsideborder" and moved by the template's "fontshift".
struct KnobTexts : ElementFixture
{
    KnobTexts() { level.GetValue().SetFormat(YString(YValueParameter::DecibelFormat)); }
    YCustomKnob& MakeKnob(std::vector<std::pair<const char*, const char*>> more = {})
    {
        more.insert(more.end(), {{"size", "100,30"},
                                 {"unitsinside", "1"},
                                 {"unitsinsidecolor", "FFFFFFFF"},
                                 {"unitsinsidebgcolor", "0000FF80"},
                                 {"unitsinsideborder", "4,3"},
                                 {"fontshift", "2,1"},
                                 {"font", Face},
                                 {"removeunits", "1"}});
        YCustomKnob& knob = Make<YCustomKnob>(more, nullptr, false);
        knob.SetDisplayParameter(&level);
        return knob;
    }
    // The box and text the knob should draw at the strength (text and background alike).
    static YBitmap Expected(uint8_t textAlpha, uint8_t backgroundAlpha)
    {
        Reference reference(100, 30);
        YRect box{6, 4, 97, 27};
        reference.drawer.FillRectangle(box, YColor::FromRGBA(0, 0, 255, backgroundAlpha), YBlendMode::AlphaBlend);
        reference.drawer.AlignedTextOut(*MakeFont(20), box, YString("-6.00"), YFontTemplate::LayoutCenter,
                                        YColor::FromRGBA(255, 255, 255, textAlpha), YBlendMode::AlphaBlend);
        return std::move(reference.target);
    }

    YDoubleParameter<> level{-6.0, -12.0, 12.0};
};
} // namespace

// The text and its background fill the inset, shifted box; while not dragging they take
// the depth (here 128 of 255), dragging brings them to full strength.
TEST_F(KnobTexts, TheValueTextFillsTheInsetBoxAtItsDepth)
{
    YCustomKnob& knob = MakeKnob({{"unitsinsidedepthwhennotdragging", "128"}});
    // Not dragging: 128 x (255 + 1) / 256 = 128 and 128 x (128 + 1) / 256 = 64.
    EXPECT_TRUE(SamePixels(Painted(knob), Expected(128, 64)));
    knob.SetDragState(YDragValueControl::Dragging);
    EXPECT_TRUE(SamePixels(Painted(knob), Expected(255, 128)));
}

// "unitsinsidewhendragging" shows the text only while the knob, or its leader, drags.
TEST_F(KnobTexts, TheTextCanShowOnlyWhileTheKnobOrItsLeaderDrags)
{
    YCustomKnob& leader = MakeKnob();
    YCustomKnob& knob = MakeKnob({{"unitsinsidewhendragging", "1"}});
    knob.SetLeader(&leader);
    EXPECT_EQ(CountInkBands(Painted(knob)), 0);
    leader.SetDragState(YDragValueControl::Dragging);
    EXPECT_TRUE(SamePixels(Painted(knob), Expected(255, 128)));
}

// While disabled both fade by the disabled alpha: ((a + 1) x 30) >> 8.
TEST_F(KnobTexts, ADisabledKnobFadesItsText)
{
    YCustomKnob& knob = MakeKnob();
    editor.SetEnabled(false);
    EXPECT_TRUE(SamePixels(Painted(knob), Expected(30, 15)));
}
