// A control's part of YParameter::AttachControl.
#include "gui/YControl.h"

#include "params/YParameter.h"

namespace
{
// Repaints the control on each posted change of its parameter, and passes its button
// presses and its left and right releases on as touches. A touch that a handler used (a
// host's or the plug-in's parameter menu) is taken from the control; so is the right
// release that follows a right press that opened a host's menu. One per attached
// control, owned by its attachment entry.
class ParameterFollower : public YEventSubscriber, public YAttachedObject
{
public:
    ParameterFollower(YControl& control, YParameter& parameter) : control(control), parameter(parameter) {}

    void OnValueChanged(YParameterEventArgs&) { control.Actualise(); }
    void OnControlEvent(YControlEventHookArgs& args)
    {
        const int32_t kind = TouchKindOf(args.Event.Type);
        if (kind == YParameterTouchArgs::Consumed)
            return;
        if (kind == YParameterTouchArgs::Clicked && rightPressUsed)
        {
            rightPressUsed = false;
            args.Event.Type = -1;
            return;
        }
        YParameterTouchArgs touch;
        touch.ControlEvent = &args.Event;
        touch.Control = &control;
        touch.Kind = kind;
        touch.Keys = uint8_t(args.Event.Modifiers & (YModifierKeys::Ctrl | YModifierKeys::Alt | YModifierKeys::Shift));
        touch.X = args.Event.X;
        touch.Y = args.Event.Y;
        parameter.OnControlEvent(touch);
        const bool used = touch.Kind == YParameterTouchArgs::Consumed;
        if (kind == YParameterTouchArgs::RightPressed)
            rightPressUsed = used;
        if (used)
            args.Event.Type = -1;
    }

    static int32_t TouchKindOf(int32_t type)
    {
        switch (type)
        {
        case YControlEventType::LeftButtonDown:
            return YParameterTouchArgs::Pressed;
        case YControlEventType::RightButtonDown:
            return YParameterTouchArgs::RightPressed;
        case YControlEventType::MiddleButtonDown:
            return YParameterTouchArgs::MiddlePressed;
        case YControlEventType::LeftButtonUp:
            return YParameterTouchArgs::Released;
        case YControlEventType::RightButtonUp:
            return YParameterTouchArgs::Clicked;
        default:
            return YParameterTouchArgs::Consumed;
        }
    }

    YControl& control;
    YParameter& parameter;
    bool rightPressUsed = false;
};

constexpr int32_t FollowerAttachmentKey = int32_t(0x574C4F46); // "FOLW"
} // namespace

void YControl::AttachParameter(YParameter& parameter)
{
    auto follower = std::make_unique<ParameterFollower>(*this, parameter);
    ParameterFollower* made = follower.get();
    attachments.Set(ParameterAttachmentKey, YAttachedValue::FromPointer(&parameter));
    // The follower goes with its entry: a second parameter replaces the first one's.
    attachments.Set(FollowerAttachmentKey, YAttachedValue::Owning(follower.release()));
    OnChange.SubscribeUnique(&parameter, &YParameter::OnControlChanged);
    OnEvent.Subscribe(made, &ParameterFollower::OnControlEvent);
    parameter.ValueChangedAsync.Subscribe(made, &ParameterFollower::OnValueChanged);
}

YParameter* YControl::GetAttachedParameter() const
{
    const YAttachedValue* value = attachments.Get(ParameterAttachmentKey);
    return value ? static_cast<YParameter*>(value->Pointer) : nullptr;
}
