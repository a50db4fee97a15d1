/*
 * Implements a button that is a push button, an on/off switch or a member of a radio group. Mouse
 * and Enter events set the pressed flags and call the press hooks; an accepted release ends in
 * Click, which changes the switch or the group first and raises OnChange and OnClick afterwards.
 * IsOn reads the state from the group's shared integer if there is one, else from the button's own
 * switch byte, and painting and saving go through it. Group members also form a ring through
 * nextGroupMember, used to find the member to repaint when the selection moves.
 */
#include "controls/YButton.h"

#include "core/YEventDispatcher.h"
#include "core/YKeywordSet.h"
#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "graphics/YDrawer.h"
#include "platform/YWindowMessages.h"

#include <algorithm>

namespace
{
constexpr YColor SwitchedOnColour{0xFF00FF00};
constexpr YColor SwitchedOffColour{0xFFFF0000};
// The alphas of the flat highlight: the hot look, and the down look in the contrast colour.
constexpr uint32_t HotAlpha = 30;
constexpr uint32_t DownAlpha = 230;
constexpr int32_t BoldFont = 1;

// A name's index here is the modal value it stands for, so the order must match the numbers in
// DescribeKind: "cancel" is 2, as for the Cancel and Close kinds.
const char* const ModalValueNames[] = {"none", "ok", "cancel", "yes", "no"};
const YKeywordSet<5> ModalValues(ModalValueNames);

const YHashedString SwitchedKey = YHashedString::Constant("switched");

const YDataNode::Attribute* FindAttribute(const YDataNode& node, const char* key)
{
    return node.GetAttributes().Find(YHashedString(YString(key)));
}

// Reads a boolean attribute; absent leaves the target alone.
void ReadBool(const YDataNode& node, const char* key, bool& target)
{
    if (const YDataNode::Attribute* attribute = FindAttribute(node, key))
        target = attribute->Value.ToBool();
}

// The caption and modal value of a dialog button.
struct DialogKind
{
    const char* caption;
    int32_t modalValue;
};

// Cancel and Close share the value 2, so a dialog's caller sees the same result for both. Process
// has 0, which makes Click leave the dialog open.
DialogKind DescribeKind(YButton::Kind kind)
{
    switch (kind)
    {
    case YButton::Kind::Ok:
        return {"Ok", 1};
    case YButton::Kind::Cancel:
        return {"Cancel", 2};
    case YButton::Kind::Close:
        return {"Close", 2};
    case YButton::Kind::Yes:
        return {"Yes", 3};
    case YButton::Kind::No:
        return {"No", 4};
    case YButton::Kind::Process:
        return {"Process", 0};
    }
    return {"", 0};
}

YItemContentRef MakeKindCaption(YButton::Kind kind)
{
    const YString text(DescribeKind(kind).caption);
    return kind == YButton::Kind::Process ? YItemContentRef::MakeTextWithIcon(text, YButton::ProcessIcon)
                                          : YItemContentRef::MakeText(text);
}
} // namespace

// ---------------------------------------------------------------------------------------
// YButtonBase

YButtonBase::YButtonBase(YControl* parent, const YString& identifier)
    : YTextControl(parent, identifier, YItemContentRef::MakeNew())
{
}

void YButtonBase::ResetState()
{
    YTextControl::ResetState();
    YControlEventArgs reset;
    reset.Control = this;
    OnReset.ExecuteImmediately(reset);
}

void YButtonBase::ExportHelp(YHelpExporter& exporter)
{
    YHelpExportArgs asked;
    asked.Control = this;
    asked.Exporter = &exporter;
    helpExportAnswered = OnHelpExport.ExecuteImmediately(asked);
}

// ---------------------------------------------------------------------------------------
// Construction

YButton::YButton(YControl* parent, const YString& identifier, const YItemContentRef& caption,
                 const YEventHandler<YControlPointArgs>& clickSubscriber)
    : YButtonBase(parent, identifier)
{
    switchedContent = YItemContentRef::MakeNew();
    alternateContent = YItemContentRef::MakeNew();
    wideContent = YItemContentRef::MakeNew();
    ReplaceContent(caption);
    InitDefaults();
    if (clickSubscriber.Invoke)
        OnClick.Subscribe(clickSubscriber);
}

YButton::YButton(YControl* parent, const YString& identifier, Kind kind)
    : YButton(parent, identifier, YItemContentRef::MakeNew())
{
    SetContent(MakeKindCaption(kind));
    modalValue = DescribeKind(kind).modalValue;
    // Raises the minimum height to that of a dialog button; a content that already needs more
    // height keeps it.
    SetMinClientSize(GetMinClientWidth(), std::max(GetMinClientHeight(), DialogMinHeight));
}

YButton::YButton(YControl* parent, const YString& identifier, const YItemContentRef& caption, bool* switched)
    : YButton(parent, identifier, caption)
{
    switchable = true;
    // With a null pointer the button still switches, on a byte of its own that starts at 0.
    BindSwitch(switched);
}

YButton::~YButton()
{
    // The remaining members would otherwise keep a pointer to a destroyed button in their ring.
    LeaveGroupRing();
}

void YButton::InitDefaults()
{
    switchedState = YValueBinding<uint8_t>(0);
    alternateFlag = YValueBinding<uint8_t>(0);
    groupVariable = nullptr;
    nextGroupMember = nullptr;
    // The two values differ from the start, so a group button that is switched off does not read
    // as on again: off writes -1, on needs 0.
    switchedValue = 0;
    unswitchedValue = -1;
    pressedHighlightAlpha = 255;
    highlightAlpha = 255;
    // A negative mode means no override; from 0 up, its lowest bit sets the backdrop in
    // PaintFlatHighlight.
    backdropMode = -1;
    showSwitchedContent = pressedByMouse = pressedByKey = false;
    switchable = unswitchable = useWideContent = false;
    switchOnClick = true;
    colouredBySwitchState = isDefault = false;
    modalValue = 0;
    SetControlType(ControlTypeButton);
    SetFlag(Flag::RepaintOnMouseState, true);
}

// ---------------------------------------------------------------------------------------
// Switch and radio group

bool YButton::IsOn() const
{
    return groupVariable ? *groupVariable == switchedValue : switchedState.Get() != 0;
}

// Sets the state from code, without raising OnChange or OnClick. In a group, switching off writes
// the unswitched value only if this button is the selected one, so it can't clear another member's
// selection.
void YButton::SetSwitched(bool on)
{
    if (groupVariable)
    {
        if (on && *groupVariable != switchedValue)
            SelectInGroup();
        else if (!on && *groupVariable == switchedValue)
        {
            *groupVariable = unswitchedValue;
            Invalidate();
        }
        return;
    }
    if (switchedState.Get() == uint8_t(on))
        return;
    switchedState.Set(uint8_t(on));
    Invalidate();
}

// The group variable is left as it is, so the button may turn on or off at once if the variable
// equals the new or the old value.
void YButton::SetSwitchedValue(int32_t value)
{
    switchedValue = value;
    Invalidate();
}

void YButton::SetUnswitchedValue(int32_t value)
{
    unswitchedValue = value;
    Invalidate();
}

void YButton::SetGroupVariable(int32_t* variable)
{
    groupVariable = variable;
    Invalidate();
}

// Joins the buttons into a ring on one shared variable: three members are linked 0 to 1, 1 to 2
// and 2 to 0. The variable is kept by address, so it must outlive its use by the members, and its
// present value decides which of them is on.
void YButton::LinkGroup(YButton* const* members, int32_t count, int32_t* variable)
{
    // All members leave their old rings before any new link is made; done in one loop, a later
    // member's leaving could cut into the ring being built.
    for (int32_t i = 0; i < count; ++i)
    {
        members[i]->LeaveGroupRing();
        members[i]->SetGroupVariable(variable);
    }
    // A single member gets no link, since a ring of one would have nobody else to repaint.
    for (int32_t i = 0; i < count && count > 1; ++i)
        members[i]->nextGroupMember = members[(i + 1) % count];
}

// The ring is linked one way, so the predecessor is found by walking round it. The group variable
// stays set; only the link goes.
void YButton::LeaveGroupRing()
{
    if (!nextGroupMember)
        return;
    YButton* previous = nextGroupMember;
    while (previous->nextGroupMember && previous->nextGroupMember != this)
        previous = previous->nextGroupMember;
    // In a ring of A, B and C, A leaving makes C point to B. In a ring of two, the other button
    // would point to itself, so its link becomes null instead.
    if (previous->nextGroupMember == this)
        previous->nextGroupMember = nextGroupMember == previous ? nullptr : nextGroupMember;
    nextGroupMember = nullptr;
}

void YButton::BindSwitch(bool* switched)
{
    // A bool is one byte holding 0 or 1, and the button writes only those.
    static_assert(sizeof(bool) == sizeof(uint8_t));
    switchedState = switched ? YValueBinding<uint8_t>::Bind(reinterpret_cast<uint8_t*>(switched))
                             : YValueBinding<uint8_t>(0);
    Invalidate();
}

// Needs a group variable, which Click has checked. Clicking the selected member changes nothing
// unless the button is unswitchable.
void YButton::ClickInGroup()
{
    if (*groupVariable != switchedValue)
        SelectInGroup();
    else if (unswitchable)
    {
        *groupVariable = unswitchedValue;
        Invalidate();
    }
}

void YButton::SelectInGroup()
{
    // This must run before the variable is written, because the old value tells which member loses
    // the selection. With values 0, 1, 2 and the variable at 0, a click on the last repaints the
    // first, then stores 2.
    for (YButton* member = nextGroupMember; member && member != this; member = member->nextGroupMember)
        if (member->switchedValue == *groupVariable)
            member->Invalidate();
    *groupVariable = switchedValue;
    Invalidate();
}

// ---------------------------------------------------------------------------------------
// Look and contents

void YButton::SetShowBackground(bool on)
{
    SetControlType(on ? ControlTypeButton : ControlTypeNoBackground);
}

void YButton::ReplaceExtraContent(YItemContentRef& member, const YItemContentRef& content)
{
    {
        // GetPaintContent takes the same lock, so painting never picks a content that is half
        // replaced. The repaint is requested after the lock is released.
        YScopedLock lock(GetContentLock());
        member = content;
        OnContentChanged(member);
    }
    Invalidate();
}

void YButton::SetSwitchedContent(const YItemContentRef& content)
{
    showSwitchedContent = true;
    ReplaceExtraContent(switchedContent, content);
}

void YButton::ClearSwitchedContent()
{
    // The content itself is kept; it is just no longer chosen for painting.
    showSwitchedContent = false;
    Invalidate();
}

void YButton::SetAlternateContent(const YItemContentRef& content)
{
    ReplaceExtraContent(alternateContent, content);
}

void YButton::SetWideContent(const YItemContentRef& content)
{
    ReplaceExtraContent(wideContent, content);
}

void YButton::SetHighlightAlphas(uint8_t pressed, uint8_t overall)
{
    pressedHighlightAlpha = pressed;
    highlightAlpha = overall;
    Invalidate();
}

void YButton::OnContentChanged(YItemContentRef& content)
{
    // Every content a button shows is centred both ways.
    content.GetForWriting()->alignment = 0;
}

// Picks the content in order of priority: the wide one if enabled and it fits, the alternate one,
// the switched one, then the normal one. Without a drawer or a width the wide content can't be
// measured and is passed over.
YItemContentRef YButton::GetPaintContent(YDrawer* drawer, int32_t width, int32_t height)
{
    YScopedLock lock(GetContentLock());
    if (drawer && width > 0 && useWideContent)
    {
        int32_t wideWidth = 0;
        int32_t wideHeight = 0;
        wideContent.GetSize(*drawer, wideWidth, wideHeight);
        if (wideWidth <= width && wideHeight <= height)
            return wideContent;
    }
    if (alternateFlag.Get() != 0)
        return alternateContent;
    if (showSwitchedContent && switchedState.Get() != 0)
        return switchedContent;
    return YTextControl::GetPaintContent(drawer, width, height);
}

// Builds the bit set that describes the look: 0x01 enabled, 0x02 focused, 0x04 hot, 0x08 down. A
// switch that is on looks the same as a button being held.
void YButton::GetDrawState(uint8_t& state) const
{
    state = 0;
    if (IsEnabledInTree())
        state |= 0x01;
    if (IsFocusedControl())
        state |= 0x02;
    if (HasFlag(Flag::RepaintOnMouseState) && HasFlag(Flag::Hovered))
        state |= 0x04;
    if (IsOn() || pressedByMouse || pressedByKey)
        state |= 0x08;
}

bool YButton::Paint(YDrawer& drawer)
{
    if (GetControlType() != ControlTypeNoBackground)
    {
        if (switchable && colouredBySwitchState)
            SetColorize(IsOn() ? SwitchedOnColour : SwitchedOffColour);
        return YTextControl::Paint(drawer);
    }
    PaintFlatHighlight(drawer);
    return true;
}

// Paints the look of a button without background as one translucent rectangle. Products of alphas
// are formed as (a + 1) * b >> 8, so that 255 times b gives exactly b.
void YButton::PaintFlatHighlight(YDrawer& drawer)
{
    if (highlightAlpha == 0)
        return;
    uint8_t state = 0;
    GetDrawState(state);
    const bool down = (state & 0x08) != 0;
    if (pressedHighlightAlpha == 255)
        SetBackdrop(down);
    // Comes after the pressed-state choice on purpose: a mode that is set overrides it.
    if (backdropMode >= 0)
        SetBackdrop((backdropMode & 1) != 0);

    YColor colour = drawer.GetStdColor(1);
    uint32_t alpha = colour.GetAlpha();
    if (down)
    {
        // A pressed alpha of 0 means that the down look draws nothing, not even the hot highlight.
        if (pressedHighlightAlpha == 0)
            return;
        alpha = ((alpha + 1) * pressedHighlightAlpha) >> 8;
        colour = ContrastColor(colour);
        // With a standard colour of alpha 255 and both highlight alphas at 255, the down look ends
        // at 230 and the hot look at 30.
        alpha = (alpha * DownAlpha + DownAlpha) >> 8;
    }
    else if (state & 0x04)
        alpha = ((alpha + 1) * HotAlpha) >> 8;
    else
        alpha = 0;
    // An alpha of 0 gives (0 + 1) * 255 >> 8 = 0, so an idle button returns here without drawing.
    const uint32_t weighted = ((alpha + 1) * highlightAlpha) >> 8;
    if (weighted == 0)
        return;
    int32_t width = 0;
    int32_t height = 0;
    GetCollapseAwareSize(width, height);
    colour.SetAlpha(uint8_t(weighted));
    // The rectangle's right and bottom edges are inclusive, hence the subtraction of 1.
    drawer.FillRectangle(YRect{0, 0, width - 1, height - 1}, colour, YBlendMode::AlphaBlend);
}

// ---------------------------------------------------------------------------------------
// Dialog roles

void YButton::SetDefault()
{
    isDefault = true;
    SetFont(BoldFont);
    if (YControl* window = GetWindowControl())
        window->AddDefaultControl(this);
}

// ---------------------------------------------------------------------------------------
// Clicks and events

void YButton::Click(int32_t pointX, int32_t pointY)
{
    // The state changes before any event is raised, so handlers see the new one. With
    // switchOnClick off, a click raises the events but leaves the state alone.
    if (switchable && switchOnClick)
    {
        if (groupVariable)
            ClickInGroup();
        else
        {
            switchedState.Set(switchedState.Get() == 0 ? 1 : 0);
            Invalidate();
        }
    }
    YControlEventArgs changed;
    changed.Control = this;
    // Posted on every click, also for a button that doesn't switch.
    OnChange.Post(&GlobalEventDispatcher(), changed);

    YControlPointArgs click;
    click.Control = this;
    click.X = pointX;
    click.Y = pointY;
    if (modalValue == 0)
    {
        OnClick.Post(&GlobalEventDispatcher(), click);
        return;
    }
    YControl* window = GetWindowControl();
    // A button with a modal value runs its click handlers at once instead of posting them, so they
    // are done before the dialog is ended with that value.
    OnClick.ExecuteImmediately(click);
    if (window && window->HasFlag(Flag::HasNativeWindow))
        window->EndModal(modalValue);
}

bool YButton::BeginPress(int32_t /*pointX*/, int32_t /*pointY*/)
{
    return true;
}

// Releasing outside the visible part cancels the click. With the button at window x 100 and
// visible columns 0 to 79, a release at 179 clicks and one at 180 doesn't. The 64-bit differences
// can't overflow for extreme coordinates.
void YButton::EndPress(int32_t pointX, int32_t pointY)
{
    const YRect visible = GetVisibleRect();
    const int64_t localX = int64_t(pointX) - GetWindowX();
    const int64_t localY = int64_t(pointY) - GetWindowY();
    if (localX >= visible.left && localX <= visible.right && localY >= visible.top && localY <= visible.bottom)
        Click(pointX, pointY);
}

void YButton::BeginKeyPress(int32_t /*pointX*/, int32_t /*pointY*/) {}

// A key has no meaningful position, so unlike EndPress this clicks without testing the point.
void YButton::EndKeyPress(int32_t pointX, int32_t pointY)
{
    Click(pointX, pointY);
}

int32_t YButton::ProcessEvent(YControlEvent& event)
{
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
    // The second press of a double click counts as a press of its own, so quick clicking loses no
    // clicks.
    case YControlEventType::LeftDoubleClick:
    {
        // Ctrl+Alt presses belong to the developer tools.
        const uint8_t keys = event.Modifiers & (ModifierCtrl | ModifierAlt | ModifierShift);
        // The comparison is exact: with Shift held as well, the press is an ordinary one.
        if (keys == (ModifierCtrl | ModifierAlt))
            return 1;
        pressedByMouse = true;
        // A refused press clears the flag again, and the release that follows then does not click.
        if (!BeginPress(event.X, event.Y))
            pressedByMouse = false;
        Invalidate();
        return 1;
    }
    case YControlEventType::LeftButtonUp:
        if (pressedByMouse)
        {
            // Cleared before the refresh and the click, so the button is already drawn as released
            // when handlers run.
            pressedByMouse = false;
            Refresh();
            EndPress(event.X, event.Y);
        }
        return 1;
    case YControlEventType::KeyDown:
        if (event.Key != VK_RETURN)
            break;
        // The down look lasts until Enter is released: a repaint, no geometry update.
        pressedByKey = true;
        Invalidate();
        BeginKeyPress(event.X, event.Y);
        return 1;
    case YControlEventType::KeyUp:
        if (event.Key != VK_RETURN)
            break;
        if (pressedByKey)
        {
            pressedByKey = false;
            Refresh();
        }
        EndKeyPress(event.X, event.Y);
        return 1;
    default:
        break;
    }
    return YButtonBase::ProcessEvent(event);
}

// Handles Enter arriving at window level, as for a default button without the focus. Key down just
// shows the down look, so a repeating key doesn't click; the release does.
int32_t YButton::ProcessWindowEvent(YControlEvent& event)
{
    // A disabled default button leaves Enter to the others.
    const bool enter = event.Key == VK_RETURN && IsEnabledInTree();
    if (enter && event.Type == YControlEventType::KeyDown)
    {
        BeginKeyPress(event.X, event.Y);
        pressedByKey = true;
        Invalidate();
        return 1;
    }
    if (enter && event.Type == YControlEventType::KeyUp)
    {
        pressedByKey = false;
        Refresh();
        EndKeyPress(event.X, event.Y);
        return 1;
    }
    return YButtonBase::ProcessWindowEvent(event);
}

void YButton::Refresh()
{
    YControl* window = GetWindowControl();
    if (!window || !window->HasFlag(Flag::LaidOut))
        return;
    // A button that is itself the window needs a whole relayout; any other one updates its own
    // part of the tree, if visible.
    if (window == this)
        RelayoutWindow();
    else if (IsVisible())
    {
        Invalidate();
        UpdateGeometryTree();
    }
}

void YButton::UpdateGeometry()
{
    YButtonBase::UpdateGeometry();
    // A geometry update ends the pressed look and drops a mouse press in progress: the later
    // release finds the flag cleared and doesn't click.
    pressedByMouse = pressedByKey = false;
}

int32_t YButton::GetCursorShape(int32_t /*pointX*/, int32_t /*pointY*/, const void*& /*cursor*/)
{
    return YCursorKind::Hand;
}

// ---------------------------------------------------------------------------------------
// Description and state

void YButton::LoadProperties(const YDataNode& element)
{
    // Attributes that are absent keep the values the button already has.
    YButtonBase::LoadProperties(element);
    if (const YDataNode::Attribute* attribute = FindAttribute(element, "default");
        attribute && attribute->Value.ToInt() != 0)
        SetDefault();
    ReadBool(element, "switchable", switchable);
    ReadBool(element, "unswitchable", unswitchable);
    ReadBool(element, "buttoncolored", colouredBySwitchState);
    if (const YDataNode::Attribute* attribute = FindAttribute(element, "switched"))
        SetSwitched(attribute->Value.ToBool());
    if (const YDataNode::Attribute* attribute = FindAttribute(element, "switchedvalue"))
        SetSwitchedValue(attribute->Value.ToInt());
    if (const YDataNode::Attribute* attribute = FindAttribute(element, "unswitchedvalue"))
        SetUnswitchedValue(attribute->Value.ToInt());
    if (const YDataNode::Attribute* attribute = FindAttribute(element, "modalvalue"))
    {
        const YString name = attribute->Value.ToText();
        // An unknown name counts as "none", since a negative index is raised to 0.
        modalValue = name.IsEmpty() ? 0 : std::max(0, ModalValues.IndexOf(name));
    }
    if (const YDataNode::Attribute* attribute = FindAttribute(element, "showbackground"))
        SetShowBackground(attribute->Value.ToBool());
}

// Reports whether anything was stored. A plain push button adds nothing of its own and passes on
// the base's answer.
bool YButton::StoreState(YDataNode& node)
{
    const bool stored = YButtonBase::StoreState(node);
    if (!groupVariable && !switchable)
        return stored;
    node.SetAttribute(SwitchedKey, YVariant(IsOn()));
    return true;
}

void YButton::LoadState(YDataNode& node)
{
    YButtonBase::LoadState(node);
    const YDataNode::Attribute* attribute = node.GetAttributes().Find(SwitchedKey);
    if (groupVariable)
    {
        // A stored "off" is ignored in a group: the selection moves when the member stored as on
        // is loaded, and if none was, the current one stays.
        if (attribute && attribute->Value.ToInt() != 0)
            SetSwitched(true);
        return;
    }
    if (!switchable)
        return;
    // Outside input: only the low byte counts, and the switch holds 0 or 1.
    const uint8_t stored = attribute ? uint8_t((attribute->Value.ToInt() & 0xFF) != 0) : uint8_t(switchedState.Get() != 0);
    if (stored == switchedState.Get())
        return;
    switchedState.Set(stored);
    Invalidate();
}
