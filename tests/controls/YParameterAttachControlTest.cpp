// YParameter::AttachControl: a knob that shows a parameter edits it as the user, opens and
// closes the parameter's touch around a drag, and repaints when the parameter changes.
#include "controls/YKnob.h"
#include "params/YNumericParameter.h"
#include "params/YParameterSetup.h"

#include "DragValueTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Type = YControlEventType;

// Writes down the parameter's touches ("P" press, "R" release) and edits ("E").
struct ParameterLog : YEventSubscriber
{
    explicit ParameterLog(YParameter& parameter)
    {
        parameter.Touched.Subscribe(this, &ParameterLog::Touched);
        parameter.ValueEdited.Subscribe(this, &ParameterLog::Edited);
    }
    void Touched(YParameterTouchArgs& args)
    {
        log += args.Kind == YParameterTouchArgs::Pressed ? "P" : args.Kind == YParameterTouchArgs::Released ? "R" : "?";
        control = args.Control;
    }
    void Edited(YParameterEventArgs&) { log += "E"; }

    std::string log;
    YControl* control = nullptr;
};

struct AttachControlTest : DragFixture
{
    void SetUp() override
    {
        DragFixture::SetUp();
        SetupNumericParameter(gain, nullptr, YString("Gain"), YString(), YString());
        knob = &AddControl<YKnob>(YRect{10, 10, 109, 39}, "Gain", gain.GetValueObject());
        gain.AttachControl(*knob);
        Show();
    }
    void TearDown() override
    {
        knob->SetValueObject(nullptr, false);
        DragFixture::TearDown();
    }

    YDoubleParameter<> gain{0.5, 0.0, 1.0};
    YKnob* knob = nullptr;
    ParameterLog log{gain};
};
} // namespace

TEST_F(AttachControlTest, ADragIsOneTouchAroundTheUsersEdits)
{
    SendAtControl(*knob, Type::LeftButtonDown, 15, 15);
    SendAtControl(*knob, Type::MouseMove, 15, 12);
    SendAtControl(*knob, Type::MouseMove, 15, 8);
    SendAtControl(*knob, Type::LeftButtonUp, 15, 15);
    EXPECT_EQ(log.log, "PEER");
    EXPECT_EQ(log.control, knob);
    EXPECT_GT(gain.GetNormalized(), 0.5) << "the parameter took the knob's value";
    EXPECT_EQ(knob->GetAttachedParameter(), &gain);
}

TEST_F(AttachControlTest, AttachingTheSameParameterAgainEditsOnce)
{
    gain.AttachControl(*knob);
    SendAtControl(*knob, Type::LeftButtonDown, 15, 15);
    SendAtControl(*knob, Type::MouseMove, 15, 10);
    SendAtControl(*knob, Type::LeftButtonUp, 15, 15);
    EXPECT_EQ(log.log, "PER");
}

TEST_F(AttachControlTest, TheKnobRepaintsOnThePostedChange)
{
    window.FlushInvalidRect();
    PaintPending(window);
    ASSERT_FALSE(PaintPending(window));
    gain.SetNormalized(0.9);
    YParameterEventArgs posted; // as the GUI thread's dispatcher delivers it
    posted.Parameter = &gain;
    gain.ValueChangedAsync.ExecuteImmediately(posted);
    window.FlushInvalidRect();
    EXPECT_TRUE(PaintPending(window)) << "the knob follows the parameter";
}
