#include "editor/elements/YCustomSetButton.h"

#include "core/YException.h"
#include "params/YParameterSetup.h"

#include "ElementTestSupport.h"
#include "controls/ButtonTestSupport.h"
#include "graphics/RecordingDrawer.h"

#include <gtest/gtest.h>

namespace
{
struct EditCounter : YEventSubscriber
{
    void Edited(YParameterEventArgs& /*args*/) { ++edits; }
    int32_t edits = 0;
};

// A gain of -60 .. 12 dB and a set element over it in a window.
struct SetButtons : ButtonFixture
{
    SetButtons()
    {
        SetupNumericParameter(gain, nullptr, YString("Gain"), YString(), YString());
        gain.ValueEdited.Subscribe(&edits, &EditCounter::Edited);
    }
    YCustomSetButton& Make(const std::vector<std::pair<const char*, const char*>>& attributes)
    {
        auto& set = Add<YCustomSetButton>(YRect{10, 10, 49, 29}, "Set", &gain);
        set.Load(description.AddControl(attributes), nullptr);
        return set;
    }
    double Gain() const { return gain.GetValue().GetValue(); }

    YDecibelParameter gain{0, -60, 12};
    DescriptionFixture description;
    EditCounter edits;
};
} // namespace

// A "ratio" of 0 is a valid ratio (the minimum); a negative one counts as absent and the
// value text is read instead. Every press sets the value again and reports it.
TEST_F(SetButtons, RatioWinsWhenNotNegativeAndEveryPressReports)
{
    struct Case
    {
        const char* ratio;
        double gain;
    };
    for (const Case& c : {Case{"0", -60.0}, Case{"-1", -6.0}, Case{"1", 12.0}})
    {
        YCustomSetButton& set = Make({{"value", "-6"}, {"ratio", c.ratio}, {"size", "40,20"}});
        Open(window);
        edits.edits = 0;
        for (int32_t press = 0; press < 2; ++press)
        {
            SendAtControl(set, YControlEventType::LeftButtonDown, 5, 5);
            SendAtControl(set, YControlEventType::LeftButtonUp, 5, 5);
        }
        EXPECT_NEAR(Gain(), c.gain, 1e-9) << c.ratio;
        EXPECT_EQ(edits.edits, 2) << c.ratio;
        delete &set;
    }
}

// The element draws nothing in any state, shows the hand and needs "value" and "size".
TEST_F(SetButtons, DrawsNothingAndNeedsValueAndSize)
{
    YCustomSetButton& set = Make({{"value", "0"}, {"size", "40;20"}});
    EXPECT_EQ(set.GetWidth(), 40);
    EXPECT_EQ(set.GetHeight(), 20);
    RecordingDrawer drawer(40, 20);
    EXPECT_FALSE(set.Paint(drawer));
    set.SetEnabled(false);
    EXPECT_FALSE(set.Paint(drawer));
    EXPECT_TRUE(drawer.Take().empty());
    const void* cursor = nullptr;
    EXPECT_EQ(set.GetCursorShape(3, 3, cursor), YCursorKind::Hand);

    YCustomSetButton broken(&window, YString("Broken"), &gain);
    try
    {
        broken.Load(description.AddControl({{"size", "4,4"}}), nullptr);
        FAIL() << "loaded";
    }
    catch (const YException& failure)
    {
        EXPECT_EQ(failure.GetMessage().ToUtf8(), "Could not find required attribute (value).");
    }
}
