// A control's part of YParameter::AttachControl.
#include "gui/YControl.h"

#include "params/YParameter.h"

namespace
{
// Repaints the control on each posted change of its parameter, and passes its left
// presses and releases on as touches. One per attached control, owned by its
// attachment entry.
class ParameterFollower : public YEventSubscriber, public YAttachedObject
{
public:
    ParameterFollower(YControl& control, YParameter& parameter) : control(control), parameter(parameter) {}

    void OnValueChanged(YParameterEventArgs&) { control.Actualise(); }
    void OnControlEvent(YControlEventHookArgs& args)
    {
        const int32_t type = args.Event.Type;
        if (type != YControlEventType::LeftButtonDown && type != YControlEventType::LeftButtonUp)
            return;
        YParameterTouchArgs touch;
        touch.ControlEvent = &args.Event;
        touch.Control = &control;
        touch.Kind = type == YControlEventType::LeftButtonDown ? YParameterTouchArgs::Pressed : YParameterTouchArgs::Released;
        touch.Keys = uint8_t(args.Event.Modifiers & (YModifierKeys::Ctrl | YModifierKeys::Alt | YModifierKeys::Shift));
        parameter.OnControlEvent(touch);
    }

    YControl& control;
    YParameter& parameter;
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
