#include "params/YParameter.h"

#include "core/YCriticalSection.h"
#include "core/YEventDispatcher.h"
#include "core/YGlobalLock.h"
#include "core/YScopedLock.h"
#include "core/YTextConversions.h"
#include "graphics/YControlInterface.h"
#include "params/YParameterOwner.h"

namespace
{
constexpr uint32_t ConstructionFlags = Public | MarksOwner | Enabled | Stored | KeptInPartialTrees | PanelSwitchable |
                                       Automatable | Visible | KeyTrimming | Registered | SectionStart;

bool IsTrimmedFromKey(char16_t c)
{
    return c <= 32 || (c >= u'0' && c <= u'9');
}
}

YParameterBase::YParameterBase() : flags(ConstructionFlags)
{
    // Value changes made on the audio thread post through the global dispatcher: make it
    // here, off that thread, so that its first post allocates nothing.
    GlobalEventDispatcher();
}

YParameterBase::~YParameterBase()
{
    RemoveFromAllEvents();
}

void YParameterBase::SetFlag(uint32_t flag, bool on)
{
    if (on)
        flags.fetch_or(flag, std::memory_order_relaxed);
    else
        flags.fetch_and(~flag, std::memory_order_relaxed);
}

double YParameterBase::TextToNormalized(const YString& text) const
{
    return TextToDouble(text);
}

void YParameterBase::NotifyChanged(double /*normalized*/)
{
    RunValueChanged();
}

bool YParameterBase::SetNormalized(double /*normalized*/)
{
    PostValueChanged();
    return true;
}

void YParameterBase::RunValueChanged()
{
    if (HasFlag(MarksOwner) && owner)
        owner->MarkChanged();
    YParameterEventArgs argument;
    argument.Parameter = this;
    ValueChanged.ExecuteImmediately(argument);
}

void YParameterBase::PostValueChanged()
{
    valueChangedPost.Request(GlobalEventDispatcher());
}

void YParameterBase::DeliverValueChanged(void* context)
{
    auto* parameter = static_cast<YParameterBase*>(context);
    YEvent<YParameterEventArgs>& event = parameter->ValueChangedAsync;
    // The event lock makes the test and the posting one step.
    YScopedLock lock(YGlobalLock::GetEventLock());
    if (event.GetHandlerCount() == 0 || event.GetPendingCount() != 0)
        return;
    YParameterEventArgs argument;
    argument.Parameter = parameter;
    event.Post(&GlobalEventDispatcher(), argument);
}

void YParameter::SetNames(YParameterOwner* newOwner, const YString& display, const YString& shortName,
                          const YString& helpText)
{
    if (shortName == "~")
    {
        displayName = display;
        SetFlag(Stored, false);
    }
    else if (!display.IsEmpty())
    {
        displayName = display;
        SetIdentifier(shortName.IsEmpty() ? display : shortName);
    }
    SetHelp(helpText);
    if (newOwner)
    {
        SetOwner(newOwner);
        newOwner->AddParameter(this);
    }
}

YString YParameter::GetDisplayName(bool shortForm) const
{
    if (shortForm && HasFlag(AlternativeShortName))
        return alternativeName;
    return displayName;
}

void YParameter::SetChanged(bool edited, bool force, bool post)
{
    if (!force && HasFlag(Hosted) && !HasFlag(Immediate))
    {
        YParameterEventArgs argument;
        argument.Parameter = this;
        ApplyRequested.ExecuteImmediately(argument);
    }
    else
    {
        NotifyChanged(GetNormalized());
    }
    if (edited)
    {
        YParameterEventArgs argument;
        argument.Parameter = this;
        ValueEdited.ExecuteImmediately(argument);
    }
    if (post)
        PostValueChanged();
}

void YParameter::AttachControl(YControlInterface& control)
{
    control.AttachParameter(*this);
}

void YParameter::OnControlChanged(YControlEventArgs&)
{
    SetChanged(true, false, true);
}

void YParameter::OnControlEvent(YParameterTouchArgs& args)
{
    args.Parameter = this;
    Touched.ExecuteImmediately(args);
}

void YParameter::UpdateControl()
{
    if (!linkedControl)
        return;
    linkedControl->SetEnabled(HasFlag(Enabled));
    linkedControl->SetVisible(HasFlag(Visible));
}

YString YParameter::GetStoreName(bool compact, bool forced) const
{
    YString key(YTextView(compact ? "#" : "parameter"));
    key.Append(GetIdentifier());
    if (!forced || !HasFlag(KeyTrimming) || key.IsEmpty())
        return key;
    const int32_t length = key.GetLength();
    const bool keepLast = HasFlag(KeyKeepsLast);
    const bool keepSecondLast = HasFlag(KeyKeepsSecondLast) && length >= 2;
    const char16_t last = key[length - 1];
    const char16_t secondLast = length >= 2 ? key[length - 2] : u'\0';
    int32_t start = 0;
    while (start < length && IsTrimmedFromKey(key[start]))
        ++start;
    int32_t end = length;
    while (end > start && IsTrimmedFromKey(key[end - 1]))
        --end;
    YString trimmed = key.Mid(start, end - start);
    if (keepSecondLast)
        trimmed.Append(secondLast);
    if (keepLast)
        trimmed.Append(last);
    return trimmed;
}
