#include "controls/YCheckBox.h"

#include "controls/YCheckBoxGroup.h"
#include "core/YException.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "platform/YWindowMessages.h"

namespace
{
constexpr YHashedString CheckKey = YHashedString::Constant("check");

const YDataNode::Attribute* FindAttribute(const YDataNode& node, const char* key)
{
    return node.GetAttributes().Find(YHashedString(YString(key)));
}

int32_t ImageIndex(int32_t state, const char* message)
{
    if (state < 0 || state > YCheckBox::Indeterminate)
        throw YException(YString(message));
    return state;
}
} // namespace

YCheckBox::YCheckBox(YControl* parent, const YString& identifier, const YItemContentRef& caption,
                     const YValueBinding<uint8_t>& binding)
    : YTextControl(parent, identifier, caption), state(binding)
{
    state.Set(GetState());
    defaultState = state.Get();
    for (YItemContentRef& image : images)
        image = YItemContentRef::MakeNew();
    SetControlType(ControlTypeCheckBox);
    SetLayoutRatio(GetLayoutRatioX(), 0);
    SetFlag(Flag::RepaintOnMouseState, true);
    SetTextAlpha(TextAlpha);
}

YCheckBox::~YCheckBox()
{
    if (group)
        group->Remove(*this);
}

uint8_t YCheckBox::NormaliseState(uint8_t raw)
{
    if (raw >= 128)
        return Checked;
    return raw <= Checked ? raw : uint8_t(Indeterminate);
}

// ---------------------------------------------------------------------------------------
// State

void YCheckBox::SetBinding(const YValueBinding<uint8_t>& binding)
{
    const bool changed = state.Assign(binding);
    state.Set(GetState());
    if (!changed)
        return;
    Invalidate();
    UpdateGroup(GetState() != Unchecked);
}

void YCheckBox::SetOption(uint8_t flag, bool on)
{
    flags = on ? uint8_t(flags | flag) : uint8_t(flags & ~flag);
    Invalidate();
}

bool YCheckBox::ChangeState(uint8_t newState, bool takeGroupCheck)
{
    const bool differs = newState != GetState();
    state.Set(newState);
    if (!differs)
        return false;
    Invalidate();
    UpdateGroup(takeGroupCheck || newState != Unchecked);
    return true;
}

void YCheckBox::UpdateGroup(bool checked)
{
    if (!group)
        return;
    if (checked)
        group->Check(*this);
    else
        group->ForgetCurrent(*this);
}

void YCheckBox::Toggle()
{
    const uint8_t now = GetState();
    const uint8_t next = IsThreeState() ? uint8_t((now + 1) % StateCount) : uint8_t(now == Unchecked ? 1 : 0);
    ChangeState(next, true);
    ExecuteOnChange();
}

bool YCheckBox::ResetOrMenu(const YControlEvent* event)
{
    if (event && (event->Modifiers & (ModifierCtrl | ModifierAlt | ModifierShift)) != ModifierCtrl)
        return ShowContextMenu();
    return ResetToDefault();
}

bool YCheckBox::ResetToDefault()
{
    if (GetState() == defaultState)
        return false;
    ChangeState(defaultState, false);
    ExecuteOnChange();
    Actualise();
    return true;
}

bool YCheckBox::ShowContextMenu()
{
    YPopupMenuEntry rows[2];
    rows[0].Caption = YString::Literal("Default value");
    rows[0].Help = YString::Literal("Resets the parameter to its default value.");
    rows[0].Icon = DefaultValueIcon;
    rows[0].Command = DefaultValueCommand;
    rows[1].Caption = YString::Literal("Help");
    rows[1].Help = YString::Literal("Displays information about the parameter.");
    rows[1].Icon = HelpIcon;
    rows[1].Command = HelpCommand;
    const int32_t count = GetHelpText().IsEmpty() ? 1 : 2;
    switch (RunPopupMenu(*this, rows, count))
    {
    case DefaultValueCommand:
        ResetToDefault();
        return true;
    case HelpCommand:
        ShowControlHelp(*this);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Images

const YItemContentRef* YCheckBox::GetStateImage(int32_t forState) const
{
    const int32_t index = ImageIndex(forState, "Invalid checkbox state to get image to.");
    return hasImage[index] ? &images[index] : nullptr;
}

void YCheckBox::SetStateImage(int32_t forState, const YItemContentRef& image)
{
    const int32_t index = ImageIndex(forState, "Invalid checkbox state to set image to.");
    hasImage[index] = !image.IsEmpty();
    images[index] = hasImage[index] ? image : YItemContentRef::MakeNew();
    Invalidate();
}

// ---------------------------------------------------------------------------------------
// Events

int32_t YCheckBox::ProcessEvent(YControlEvent& event)
{
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
    {
        const YRect visible = GetVisibleRect();
        const int64_t localX = int64_t(event.X) - GetWindowX();
        const int64_t localY = int64_t(event.Y) - GetWindowY();
        if (localX >= visible.left && localX <= visible.right && localY >= visible.top && localY <= visible.bottom)
            Toggle();
        return 1;
    }
    case YControlEventType::RightButtonUp:
        ResetOrMenu(&event);
        return 1;
    case YControlEventType::KeyDown:
        if (event.Key != VK_RETURN)
            break;
        Toggle();
        return 1;
    case YControlEventType::KeyUp:
        if (event.Key != VK_RETURN)
            break;
        return 1;
    default:
        break;
    }
    return YTextControl::ProcessEvent(event);
}

int32_t YCheckBox::GetCursorShape(int32_t /*pointX*/, int32_t /*pointY*/, const void*& /*cursor*/)
{
    return YCursorKind::Hand;
}

// ---------------------------------------------------------------------------------------
// Description and state

void YCheckBox::LoadProperties(const YDataNode& element)
{
    YTextControl::LoadProperties(element);
    if (const YDataNode::Attribute* attribute = FindAttribute(element, "threestate"))
        SetThreeState(attribute->Value.ToBool());
    if (const YDataNode::Attribute* attribute = FindAttribute(element, "default"))
        defaultState = attribute->Value.ToBool() ? Checked : Unchecked;
    if (const YDataNode::Attribute* attribute = FindAttribute(element, "check"))
        ChangeState(attribute->Value.ToBool() ? Checked : Unchecked, false);
    if (const YDataNode::Attribute* attribute = FindAttribute(element, "radiobutton"))
        SetRadioButton(attribute->Value.ToBool());
}

bool YCheckBox::StoreState(YDataNode& node)
{
    YTextControl::StoreState(node);
    node.SetAttribute(CheckKey, YVariant(int32_t(GetState())));
    return true;
}

void YCheckBox::LoadState(YDataNode& node)
{
    YTextControl::LoadState(node);
    // Outside input: only the low byte counts, read as the constructor reads a byte.
    const YDataNode::Attribute* attribute = node.GetAttributes().Find(CheckKey);
    state.Set(attribute ? NormaliseState(uint8_t(attribute->Value.ToInt() & 0xFF)) : defaultState);
}

void YCheckBox::LoadDefaultState()
{
    YTextControl::LoadDefaultState();
    state.Set(defaultState);
}
