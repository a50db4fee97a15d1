#include "gui/YControl.h"

#include "core/YException.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YLayout.h"
#include "gui/YPaintTarget.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindowObserver.h"
#include "gui/YWindows.h"
#include "window/YWindowConfiguration.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace
{
// The flag bytes of a new or reset control; byte 10 gains the close-when-deactivated
// switch when that is on by default, byte 11 keeps its two high bits through a reset.
constexpr uint8_t DefaultFlags[YControl::FlagByteCount] = {0x0E, 0x12, 0xC0, 0xC0, 0x01, 0x23,
                                                           0x6A, 0x01, 0x03, 0xF8, 0x51, 0x0F};
constexpr uint8_t KeptThroughReset = 0xC0;

constexpr YHashedString InfoKey = YHashedString::Constant("info");

std::atomic<bool> closesWhenDeactivatedByDefault{false};

void RemoveFromList(YArray<YControl*>& list, const YControl* control)
{
    for (int32_t i = list.GetCount() - 1; i >= 0; --i)
        if (list[i] == control)
            list.RemoveAt(i);
}

YKeyPressArgs MakeKeyPress(YControl* sender, const YControlEvent& event, uint8_t phase)
{
    YKeyPressArgs keyPress;
    keyPress.Sender = sender;
    keyPress.Key = int32_t(event.Key);
    keyPress.Qualifiers = event.Modifiers;
    keyPress.X = event.X;
    keyPress.Y = event.Y;
    keyPress.Phase = phase;
    return keyPress;
}

YWin32WindowSystem* FindWindowSystem()
{
    YWindows* windows = YWindows::GetGlobal();
    return windows ? windows->GetWindowSystem() : nullptr;
}

// The description attributes that switch a flag.
struct FlagProperty
{
    const char* key;
    YControl::Flag flag;
};
constexpr FlagProperty FlagProperties[] = {
    {"enabled", YControl::Flag::Enabled},
    {"visible", YControl::Flag::Visible},
    {"tabstop", YControl::Flag::TabStop},
    {"closeonescape", YControl::Flag::CloseOnEscape},
    {"collapsable", YControl::Flag::Collapsable},
    {"clientlayout", YControl::Flag::ClientLayout},
    {"layoutsaveratiox", YControl::Flag::LayoutSaveRatioX},
    {"layoutsaveratioy", YControl::Flag::LayoutSaveRatioY},
    {"autodetectminimalsize", YControl::Flag::AutoMinimalSizeX},
    {"autodetectminimalsize", YControl::Flag::AutoMinimalSizeY},
    {"overlaycontrol", YControl::Flag::OverlayControl},
    {"plastic", YControl::Flag::Plastic},
    {"plasticadaptsize", YControl::Flag::PlasticAdaptSize},
    {"useparenthelp", YControl::Flag::UseParentHelp},
    {"movetoscreencenter", YControl::Flag::MoveToScreenCenter},
    {"autosavestate", YControl::Flag::AutoSaveState},
    {"savewindowpos", YControl::Flag::SaveWindowPos},
    {"savewindowsize", YControl::Flag::SaveWindowSize},
    {"enablesavestate", YControl::Flag::EnableSaveState},
    {"savesubcontrolstate", YControl::Flag::SaveSubControlState},
};

const YDataNode::Attribute* FindAttribute(const YDataNode& element, const char* key)
{
    return element.GetAttributes().Find(YHashedString(YString(key)));
}

void ReadInt(const YDataNode& element, const char* key, int32_t& target)
{
    if (const YDataNode::Attribute* attribute = FindAttribute(element, key))
        target = attribute->Value.ToInt();
}
} // namespace

// ---------------------------------------------------------------------------------------
// Construction, reset and destruction

YControl::YControl()
{
    Reset();
}

YControl::YControl(YControl* parentControl, const YString& identifierText)
{
    Reset();
    identifier = identifierText;
    if (parentControl)
    {
        module = parentControl->module;
        colorize = parentControl->colorize;
    }
    Attach(parentControl);
}

YControl::~YControl()
{
    // The desktop control only releases its members.
    if (!HasFlag(Flag::WindowRoot))
    {
        // Nothing lays the window out while its tree is taken apart.
        YControl* const window = windowControl;
        const bool windowLaidOut = window && window->HasFlag(Flag::LaidOut);
        if (window)
            window->SetFlag(Flag::LaidOut, false);

        YControlEventArgs destroying;
        destroying.Control = this;
        OnDestroy.ExecuteImmediately(destroying);
        for (YControl* child : children)
            child->RestoreMovedControls();

        Unlink();
        ClearRoutingRecords();
        defaultControls.Free();
        captionContent = YItemContentRef();
        LeaveParentLayout();
        DeleteLayouts();
        SetFlag(Flag::GeometryDone, false);

        // Each child takes itself out of the list.
        while (!children.IsEmpty())
            delete children[0];
        if (parent)
            RemoveFromList(parent->children, this);

        if (IsWindowControl())
        {
            SetFlag(Flag::AutoSaveState, false);
            for (YControl* owned : ownedWindows)
                owned->ownerWindow = nullptr;
            ownedWindows.Free();
        }
        if (window && window != this)
            window->SetFlag(Flag::LaidOut, windowLaidOut);
    }
    DeleteLayouts();
}

void YControl::SetClosesWhenDeactivatedByDefault(bool on)
{
    closesWhenDeactivatedByDefault.store(on, std::memory_order_relaxed);
}

void YControl::Reset()
{
    const uint8_t kept = flags[11] & KeptThroughReset;
    std::copy(std::begin(DefaultFlags), std::end(DefaultFlags), flags);
    flags[11] |= kept;
    SetFlag(Flag::CloseWhenDeactivated, closesWhenDeactivatedByDefault.load(std::memory_order_relaxed));
    sortOrder = 0;
    identifier = YString("IDNotDefined");

    x = y = width = height = 0;
    minWidth = minHeight = 0;
    maxWidth = maxHeight = 0x7FFFFFFF;
    minClientWidth = minClientHeight = 0;
    scaleFactor = 1.0f;
    ownCollapsed = false;
    collapsed = &ownCollapsed;

    layoutRatioX = layoutRatioY = 100;
    layoutBorderX = layoutBorderY = 0;

    captionType = 0;
    controlType = 4;
    font = 0;
    displayFlags = 0x1F;
    colorize = YColor(0x00808080);

    focusedControl = focusChild = linkedControl = hoverChild = captureChild = nullptr;
    modalResult = 0;
    resizingBorderSize = 24;
    dragBorders = 0;
    dragGrabX = dragGrabY = 0;
}

void YControl::MakeWindowRoot(YWindowsModule& owningModule)
{
    module = &owningModule;
    SetFlag(Flag::WindowRoot, true);
}

void YControl::SetFlag(Flag flag, bool on)
{
    const uint8_t bit = uint8_t(1u << (int(flag) & 7));
    uint8_t& byte = flags[int(flag) >> 3];
    byte = on ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

// ---------------------------------------------------------------------------------------
// The tree

void YControl::Attach(YControl* newParent)
{
    if (!newParent || newParent->HasFlag(Flag::WindowRoot))
    {
        parent = nullptr;
        windowControl = this;
        return;
    }
    parent = newParent;
    windowControl = newParent->windowControl;
    newParent->children.Add(this);
}

bool YControl::IsFocusedControl() const
{
    return windowControl && windowControl->focusedControl == this;
}

int32_t YControl::CountDescendants() const
{
    int32_t count = children.GetCount();
    for (const YControl* child : children)
        count += child->CountDescendants();
    return count;
}

YStyleInterface* YControl::GetStyle() const
{
    return windowControl ? windowControl->style : nullptr;
}

void YControl::SetStyle(YStyleInterface* newStyle)
{
    if (!windowControl || windowControl->style == newStyle)
        return;
    windowControl->style = newStyle;
    windowControl->UpdateStyle();
}

YString YControl::GetIdentifierPath(int32_t maxLength) const
{
    YString path;
    for (const YControl* control = this; control; control = control->parent)
    {
        if (control->identifier.IsEmpty())
            continue;
        YString head = control->identifier.GetLength() > maxLength ? control->identifier.Mid(0, maxLength)
                                                                     : control->identifier;
        if (!path.IsEmpty())
        {
            head += YTextView("_");
            head += path;
        }
        path = head;
    }
    return path;
}

// Takes the control out of the layout of its parent that holds it, or out of its
// parent's client-layout role.
void YControl::LeaveParentLayout()
{
    if (ownerLayout)
    {
        ownerLayout->Detach(*this);
        ownerLayout = nullptr;
    }
    else if (parent && parent->clientLayoutControl == this)
    {
        parent->clientLayoutControl = nullptr;
        SetFlag(Flag::ClientLayout, false);
    }
}

void YControl::SetParent(YControl* newParent)
{
    if (newParent == parent)
        return;
    LeaveParentLayout();
    UpdateStyle();
    // The old window's records may lead into the control's subtree.
    if (windowControl)
        windowControl->ClearWindowRecords();
    if (parent)
        RemoveFromList(parent->children, this);
    Attach(newParent);
    PropagateWindowControl();
    windowControl->ClearWindowRecords();
    windowControl->UpdateAcceptFiles();
}

bool YControl::RemoveChildren(int32_t first)
{
    YControl* const window = windowControl;
    if (!IsWindowControl() && captureChild)
        for (YControl* control = this; control; control = control->parent)
            control->captureChild = nullptr;
    if (clientLayoutControl)
    {
        clientLayoutControl->SetFlag(Flag::ClientLayout, false);
        clientLayoutControl = nullptr;
    }
    DeleteLayouts();
    if (first == 0)
        ReleaseStyleData();

    bool focusedGone = false;
    YControl* const focused = window ? window->focusedControl : nullptr;
    for (int32_t index = std::max(first, 0); index < children.GetCount();)
    {
        YControl* child = children[index];
        if (first > 0 && child->HasFlag(Flag::Keep))
        {
            ++index;
            continue;
        }
        for (const YControl* control = focused; control && !focusedGone; control = control->parent)
            focusedGone = control == child;
        delete child; // takes itself out of the list
    }

    ClearRoutingRecords();
    linkedControl = nullptr;
    if (window)
    {
        window->focusedControl = nullptr;
        window->defaultControls.Free();
    }
    return focusedGone;
}

void YControl::SetClientLayoutControl(YControl* child)
{
    if (clientLayoutControl == child)
        return;
    if (clientLayoutControl)
        clientLayoutControl->SetFlag(Flag::ClientLayout, false);
    clientLayoutControl = child;
    if (child)
        child->SetFlag(Flag::ClientLayout, true);
}

void YControl::SortChildren()
{
    std::stable_sort(children.begin(), children.end(),
                     [](const YControl* a, const YControl* b) { return CompareSortKeys(*a, *b) < 0; });
}

void YControl::BuildTabOrder()
{
    YControl* const top = windowControl ? windowControl : this;
    YArray<YControl*> walk;
    YArray<YControl*> pending;
    pending.Add(top);
    while (!pending.IsEmpty())
    {
        YControl* control = pending[pending.GetCount() - 1];
        pending.RemoveAt(pending.GetCount() - 1);
        walk.Add(control);
        for (int32_t i = control->children.GetCount() - 1; i >= 0; --i)
            pending.Add(control->children[i]);
    }
    const int32_t count = walk.GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        walk[i]->nextInTabOrder = walk[(i + 1) % count];
        walk[i]->previousInTabOrder = walk[(i + count - 1) % count];
    }
}

void YControl::PropagateWindowControl()
{
    for (YControl* child : children)
    {
        child->windowControl = windowControl;
        child->PropagateWindowControl();
    }
}

bool YControl::UpdateAcceptFiles()
{
    bool found = false;
    for (YControl* child : children)
        if (child->HasFlag(Flag::AcceptsFiles) || child->UpdateAcceptFiles())
            found = true;
    if (found && windowControl)
        windowControl->SetFlag(Flag::AcceptsFiles, true);
    return found;
}

void YControl::ClearWindowRecords()
{
    defaultControls.Free();
    nextInTabOrder = previousInTabOrder = nullptr;
    focusedControl = focusChild = linkedControl = hoverChild = captureChild = nullptr;
}

void YControl::ClearRoutingRecords()
{
    focusedControl = focusChild = hoverChild = captureChild = nullptr;
    nextInTabOrder = previousInTabOrder = nullptr;
}

void YControl::ReleaseStyleData()
{
    SetFlag(Flag::GeometryDone, false);
    if (windowControl && windowControl->windowObserver)
        windowControl->windowObserver->ReleaseControl(*this);
}

void YControl::Unlink()
{
    if (windowControl)
    {
        windowControl->focusedControl = nullptr;
        RemoveFromList(windowControl->defaultControls, this);
    }
    ClearPathToHere(&YControl::focusChild);
    ClearPathToHere(&YControl::hoverChild);
    ClearPathToHere(&YControl::captureChild);
    if (nextInTabOrder && nextInTabOrder != this)
    {
        nextInTabOrder->previousInTabOrder = previousInTabOrder;
        if (previousInTabOrder)
            previousInTabOrder->nextInTabOrder = nextInTabOrder;
    }
    else if (previousInTabOrder && previousInTabOrder != this)
    {
        previousInTabOrder->nextInTabOrder = nullptr;
    }
    SetOwnerWindow(nullptr);
}

void YControl::SetPathToHere(YControl* YControl::*record)
{
    YControl* below = this;
    for (YControl* ancestor = parent; ancestor; ancestor = ancestor->parent)
    {
        ancestor->*record = below;
        below = ancestor;
    }
}

void YControl::ClearPathToHere(YControl* YControl::*record)
{
    YControl* below = this;
    for (YControl* ancestor = parent; ancestor && ancestor->*record == below; ancestor = ancestor->parent)
    {
        ancestor->*record = nullptr;
        below = ancestor;
    }
}

// ---------------------------------------------------------------------------------------
// Layouts, geometry and window relations

void YControl::AddLayout(std::unique_ptr<YLayout> layout)
{
    layouts.Add(layout.release());
}

void YControl::DeleteLayouts()
{
    for (YLayout* layout : layouts)
        delete layout;
    layouts.Free();
    // The children's owner layouts were this control's.
    for (YControl* child : children)
        child->ownerLayout = nullptr;
}

void YControl::SetWindowObserver(std::unique_ptr<YWindowObserver> observer)
{
    windowObserver = std::move(observer);
}

void YControl::SetPosition(int32_t newX, int32_t newY)
{
    x = newX;
    y = newY;
}

void YControl::SetCollapsedSize(int32_t newWidth, int32_t newHeight)
{
    collapsedWidth = newWidth;
    collapsedHeight = newHeight;
}

void YControl::GetCollapseAwareSize(int32_t& shownWidth, int32_t& shownHeight) const
{
    shownWidth = IsCollapsed() ? std::max(width, collapsedWidth) : width;
    shownHeight = IsCollapsed() ? collapsedHeight : height;
}

void YControl::SetWindowPosition(int32_t newX, int32_t newY)
{
    windowX = newX;
    windowY = newY;
}

bool YControl::IsShownWithSize() const
{
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    if (shownWidth <= 0 || shownHeight <= 0)
        return false;
    for (const YControl* control = this; control; control = control->parent)
        if (!control->IsVisible())
            return false;
    return true;
}

bool YControl::TryEnterWindowUpdate()
{
    int32_t expected = 0;
    return windowUpdateGuard.compare_exchange_strong(expected, 1, std::memory_order_acquire);
}

void YControl::LeaveWindowUpdate()
{
    windowUpdateGuard.store(0, std::memory_order_release);
}

void YControl::SetOwnerWindow(YControl* owner)
{
    if (ownerWindow)
        RemoveFromList(ownerWindow->ownedWindows, this);
    ownerWindow = owner;
    if (owner)
        owner->ownedWindows.Add(this);
}

void YControl::AddDefaultControl(YControl* control)
{
    defaultControls.Add(control);
}

// ---------------------------------------------------------------------------------------
// Focus and capture

bool YControl::IsEnabledInTree() const
{
    for (const YControl* control = this; control; control = control->parent)
    {
        if (!control->IsEnabled())
            return false;
        if (control->parent && !control->HasFlag(Flag::FramePart) &&
            !control->parent->HasFlag(Flag::EnabledSubControls))
            return false;
    }
    return true;
}

bool YControl::CanTakeFocus() const
{
    if (!HasFlag(Flag::TabStop) || !HasFlag(Flag::ReceivesMouse) || !IsEnabledInTree())
        return false;
    return IsShownWithSize() || !windowControl || !windowControl->HasFlag(Flag::HasNativeWindow);
}

void YControl::SetFocus()
{
    YControl* const window = windowControl;
    if (!window || window->focusedControl == this || !CanTakeFocus())
        return;
    YControl* const old = window->focusedControl;
    window->focusedControl = this;
    focusChild = nullptr;
    SetPathToHere(&YControl::focusChild);
    if (old)
    {
        YControlEvent lost;
        lost.Control = old;
        lost.Type = YControlEventType::FocusLost;
        old->DispatchEvent(lost);
    }
    YControlEvent gained;
    gained.Control = this;
    gained.Type = YControlEventType::FocusGained;
    DispatchEvent(gained);
}

void YControl::CaptureMouse()
{
    captureChild = nullptr;
    SetPathToHere(&YControl::captureChild);
}

// ---------------------------------------------------------------------------------------
// What the window procedure calls

YControl* YControl::FindChildAt(int32_t pointX, int32_t pointY, bool enabledOnly) const
{
    for (YControl* child : children)
    {
        if (!child->IsVisible() || child->HasFlag(Flag::MouseTransparent) ||
            !child->ContainsWindowPoint(pointX, pointY))
            continue;
        if (enabledOnly && (!child->IsEnabledInTree() || !child->HasFlag(Flag::ReceivesMouse)))
            continue;
        return child;
    }
    return nullptr;
}

YControl* YControl::FindDeepestChildAt(int32_t pointX, int32_t pointY, bool enabledOnly)
{
    YControl* found = this;
    while (YControl* child = found->FindChildAt(pointX, pointY, enabledOnly))
        found = child;
    return found;
}

void YControl::ActivateWindow()
{
    YControl* const window = windowControl;
    if (!window || !window->HasFlag(Flag::HasNativeWindow))
        return;
    YControlEvent activated;
    activated.Control = window;
    activated.Type = YControlEventType::WindowActivated;
    activated.Outcome = 1;
    ProcessEvent(activated);
    SetFlag(Flag::WindowActive, true);
}

bool YControl::IsActiveModalWindow() const
{
    const YControl* const window = windowControl ? windowControl : this;
    for (const YControl* owned : window->ownedWindows)
        if (owned->HasFlag(Flag::Modal) || !owned->IsActiveModalWindow())
            return false;
    return true;
}

void YControl::CaptureLost()
{
    if (YControl* const captured = std::exchange(captureChild, nullptr))
        captured->CaptureLost();
    SetFlag(Flag::Hovered, false);
    for (YControl* hovered = std::exchange(hoverChild, nullptr); hovered;
         hovered = std::exchange(hovered->hoverChild, nullptr))
        hovered->SetFlag(Flag::Hovered, false);
    DispatchMouseLeave();
}

void YControl::EndHover()
{
    if (YControl* const hovered = std::exchange(hoverChild, nullptr))
        hovered->EndHover();
    SetFlag(Flag::Hovered, false);
    captureChild = nullptr;
    if (parent && parent->hoverChild == this)
        parent->hoverChild = nullptr;
    DispatchMouseLeave();
}

void YControl::DispatchMouseLeave()
{
    const YPoint pointer = GetWindowCursorPos();
    YControlEvent leave;
    leave.Control = windowControl;
    leave.Type = YControlEventType::MouseLeave;
    leave.X = pointer.x;
    leave.Y = pointer.y;
    leave.Modifiers = GetModifierKeys();
    DispatchEvent(leave);
}

void YControl::WindowSizeChanged(int32_t newWidth, int32_t newHeight)
{
    if (newWidth < 1 || newHeight == 0)
        SetSize(minWidth, minHeight);
    else if (newWidth == width && newHeight == height)
        return;
    else if (!IsCollapsed())
        SetSize(std::max(newWidth, minWidth), std::max(newHeight, minHeight));
    if (HasFlag(Flag::LaidOut))
        RelayoutWindow();
}

void YControl::CloseWindow()
{
    YArray<YControl*> owned(ownedWindows);
    for (YControl* window : owned)
        window->CloseWindow();
    if (!HasFlag(Flag::Modal))
    {
        HideWindowTree();
        return;
    }
    if (!HasFlag(Flag::HasNativeWindow))
        return;
    if (HasFlag(Flag::DirectClose))
    {
        modalResult = 2;
        HideWindowTree();
    }
    else if (YWin32WindowSystem* system = FindWindowSystem())
    {
        system->EndModal(this, 2);
    }
}

void YControl::HideWindowTree()
{
    YArray<YControl*> owned(ownedWindows);
    for (YControl* window : owned)
        window->HideWindowTree();
    if (!IsVisible())
        return;
    CloseWindowTree();
    SetFlag(Flag::ShowPending, false);
    if (ownerWindow)
        ownerWindow->ActivateWindow();
    NotifyClosed();
}

bool YControl::HandleDroppedFiles(const YStringArray& files)
{
    if (!IsActiveModalWindow())
        return false;
    const YPoint pointer = GetWindowCursorPos();
    for (YControl* control = FindDeepestChildAt(pointer.x, pointer.y, true); control; control = control->parent)
        if (control->HasFlag(Flag::AcceptsFiles))
            return control->AcceptFiles(files);
    return false;
}

YPoint YControl::GetWindowCursorPos() const
{
    YPoint pointer;
    YWin32WindowSystem* system = FindWindowSystem();
    if (system && windowControl)
        system->GetMouseWindowPos(pointer, windowControl);
    return pointer;
}

YPoint YControl::SetCursorPos(YPoint point, YPoint fallback, bool keep)
{
    YWin32WindowSystem* system = FindWindowSystem();
    if (keep || YWindowConfiguration::IsOn(YWindowConfiguration::TabletMode) || !system || !windowControl ||
        !windowControl->HasFlag(Flag::HasNativeWindow))
        return fallback;
    if (!system->SetMousePos(windowControl, YPoint{point.x + windowX, point.y + windowY}))
        return fallback;
    return point;
}

// ---------------------------------------------------------------------------------------
// Events

int32_t YControl::DispatchEvent(YControlEvent& event)
{
    int32_t result = 0;
    if (event.IsPointerEvent())
    {
        // The hook sees a release after it was processed.
        const bool hookFirst = event.Type != YControlEventType::LeftButtonUp;
        if (hookFirst && OfferToHook(event))
            return 1;
        if (!PreviewEvent(nullptr, event))
            result = captureChild ? captureChild->DispatchEvent(event) : DispatchPointerEvent(event);
        if (!hookFirst && OfferToHook(event))
            return 1;
    }
    else if (event.IsKeyEvent())
    {
        if (const int32_t previewed = PreviewEvent(focusChild, event))
            return previewed;
        if (windowControl && windowControl->focusedControl && focusChild)
            result = focusChild->DispatchEvent(event);
        else
            result = HandleEvent(event, false);
    }
    else
    {
        result = HandleEvent(event, false);
    }
    return FinishDispatch(event, result);
}

int32_t YControl::DispatchPointerEvent(YControlEvent& event)
{
    if (HasFlag(Flag::MouseTransparent))
        return 0;
    switch (event.Type)
    {
    case YControlEventType::LeftButtonUp:
        return HasFlag(Flag::LeftPressed) ? HandleEvent(event, false) : 0;
    case YControlEventType::RightButtonUp:
        return HasFlag(Flag::RightPressed) ? HandleEvent(event, false) : 0;
    case YControlEventType::MiddleButtonUp:
        return HasFlag(Flag::MiddlePressed) ? HandleEvent(event, false) : 0;
    default:
        return HandleEvent(event, false);
    }
}

int32_t YControl::FinishDispatch(YControlEvent& event, int32_t result)
{
    if (result)
        return result;
    if (event.Type == YControlEventType::KeyUp)
    {
        result = Shortcuts.HasMatch(MakeKeyPress(this, event, YKeyPressArgs::Late)) ? 1 : 0;
    }
    else if (event.Type == YControlEventType::KeyDown)
    {
        YKeyPressArgs keyPress = MakeKeyPress(this, event, YKeyPressArgs::Late);
        result = Shortcuts.PostIfMatching(&GlobalEventDispatcher(), keyPress) ? 1 : 0;
    }
    if (IsWindowControl() && !result)
    {
        for (int32_t i = 0; i < defaultControls.GetCount() && !result; ++i)
            result = defaultControls[i]->ProcessWindowEvent(event);
        if (!result)
            result = ProcessWindowEvent(event);
    }
    if (result || HasFlag(Flag::FramePart))
        return result;
    switch (event.Type)
    {
    case YControlEventType::RightButtonDown:
    case YControlEventType::MiddleButtonDown:
        return 1;
    case YControlEventType::LeftButtonDown:
        return windowControl && windowControl->HasFlag(Flag::StyleDecidesDragArea) ? 1 : 0;
    default:
        return 0;
    }
}

int32_t YControl::HandleEvent(YControlEvent& event, bool passUnhandled)
{
    PreProcess(event);
    int32_t result = ProcessEvent(event);
    PostProcess(event);
    if (passUnhandled && !result && windowControl)
        result = windowControl->DispatchEvent(event);
    return result;
}

bool YControl::OfferToHook(const YControlEvent& event)
{
    YControlEventHookArgs copy;
    copy.Event = event;
    OnEvent.ExecuteImmediately(copy);
    return copy.Event.Type == -1;
}

void YControl::PreProcess(YControlEvent& event)
{
    const bool fromMouse = event.TouchContact == 0;
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        if (fromMouse)
        {
            SetFocus();
            CaptureMouse();
        }
        SetFlag(Flag::LeftPressed, true);
        RepaintOnMouseState();
        break;
    case YControlEventType::RightButtonDown:
    case YControlEventType::MiddleButtonDown:
        SetFocus();
        CaptureMouse();
        SetFlag(event.Type == YControlEventType::RightButtonDown ? Flag::RightPressed : Flag::MiddlePressed, true);
        RepaintOnMouseState();
        break;
    case YControlEventType::LeftDoubleClick:
        if (fromMouse)
            CaptureMouse();
        SetFlag(Flag::LeftPressed, true);
        RepaintOnMouseState();
        break;
    case YControlEventType::RightDoubleClick:
    case YControlEventType::MiddleDoubleClick:
        CaptureMouse();
        SetFlag(event.Type == YControlEventType::RightDoubleClick ? Flag::RightPressed : Flag::MiddlePressed, true);
        RepaintOnMouseState();
        break;
    case YControlEventType::MouseEnter:
        RepaintOnMouseState();
        break;
    case YControlEventType::FocusGained:
    case YControlEventType::FocusLost:
        if (!HasFlag(Flag::PartOfParent))
            Invalidate();
        break;
    case YControlEventType::WindowActivation:
        if (event.Activated)
        {
            SetFlag(Flag::WindowActive, true);
        }
        else
        {
            if (YControl* focused = windowControl ? windowControl->focusedControl : nullptr)
            {
                YControlEvent lost;
                lost.Control = focused;
                lost.Type = YControlEventType::FocusLost;
                focused->ProcessEvent(lost);
            }
            SetFlag(Flag::WindowActive, false);
        }
        Invalidate();
        break;
    default:
        break;
    }
}

void YControl::PostProcess(YControlEvent& event)
{
    switch (event.Type)
    {
    case YControlEventType::LeftButtonUp:
    case YControlEventType::RightButtonUp:
    case YControlEventType::MiddleButtonUp:
    {
        const bool left = event.Type == YControlEventType::LeftButtonUp;
        const bool right = event.Type == YControlEventType::RightButtonUp;
        SetFlag(left ? Flag::LeftPressed : right ? Flag::RightPressed : Flag::MiddlePressed, false);
        for (YControl* ancestor = parent; ancestor; ancestor = ancestor->parent)
            ancestor->captureChild = nullptr;
        RepaintOnMouseState();
        PostClick(left ? OnClick : right ? OnRightClick : OnMiddleClick, event);
        break;
    }
    case YControlEventType::LeftDoubleClick:
        PostClick(OnDoubleClick, event);
        break;
    case YControlEventType::RightDoubleClick:
        PostClick(OnRightDoubleClick, event);
        break;
    case YControlEventType::MiddleDoubleClick:
        PostClick(OnMiddleDoubleClick, event);
        break;
    case YControlEventType::MouseLeave:
        SetFlag(Flag::LeftPressed, false);
        SetFlag(Flag::MiddlePressed, false);
        SetFlag(Flag::RightPressed, false);
        RepaintOnMouseState();
        break;
    default:
        break;
    }
}

void YControl::RepaintOnMouseState()
{
    if (HasFlag(Flag::RepaintOnMouseState) && !HasFlag(Flag::PartOfParent))
        Invalidate();
}

void YControl::PostClick(YEvent<YControlPointArgs>& clickEvent, const YControlEvent& event)
{
    if (!ContainsWindowPoint(event.X, event.Y))
        return;
    YControlPointArgs click;
    click.Control = this;
    click.X = event.X;
    click.Y = event.Y;
    clickEvent.Post(&GlobalEventDispatcher(), click);
}

bool YControl::ContainsWindowPoint(int32_t pointX, int32_t pointY) const
{
    const int32_t localX = pointX - windowX;
    const int32_t localY = pointY - windowY;
    return localX >= 0 && localY >= 0 && localX < width && localY < height;
}

// ---------------------------------------------------------------------------------------
// Base behaviour of the virtual operations

void YControl::LoadProperties(const YDataNode& element)
{
    for (const FlagProperty& property : FlagProperties)
        if (const YDataNode::Attribute* attribute = FindAttribute(element, property.key))
            SetFlag(property.flag, attribute->Value.ToBool());
    if (const YDataNode::Attribute* attribute = FindAttribute(element, "showhelp"))
        displayFlags = attribute->Value.ToBool() ? uint8_t(displayFlags | 0x08) : uint8_t(displayFlags & ~0x08);
    ReadInt(element, "layoutratiox", layoutRatioX);
    ReadInt(element, "layoutratioy", layoutRatioY);
    ReadInt(element, "layoutborderx", layoutBorderX);
    ReadInt(element, "layoutbordery", layoutBorderY);
    ReadInt(element, "minclientsizex", minClientWidth);
    ReadInt(element, "minclientsizey", minClientHeight);
    ReadInt(element, "captiontype", captionType);
    int32_t borderSize = resizingBorderSize;
    ReadInt(element, "ResizingBorderSize", borderSize);
    resizingBorderSize = int8_t(std::clamp(borderSize, -128, 127));
}

void YControl::UpdateStyle()
{
    if (!HasFlag(Flag::GeometryDone))
        return;
    ReleaseStyleData();
    for (YControl* child : children)
        child->UpdateStyle();
}

void YControl::UpdateLayoutBorders()
{
    YStyleInterface& look = GetLook();
    effectiveBorderX = std::max(layoutBorderX, look.GetDefaultLayoutBorder(*this, 0));
    effectiveBorderY = std::max(layoutBorderY, look.GetDefaultLayoutBorder(*this, 1));
}

uint8_t YControl::GetPlasticAxes()
{
    UpdateLayoutBorders();
    uint8_t axes = 0;
    if (clientLayoutControl && clientLayoutControl->IsVisible())
    {
        axes = clientLayoutControl->GetPlasticAxes();
        if (axes == 3)
            return axes;
    }
    for (YLayout* layout : layouts)
        axes |= layout->GetPlasticAxes();
    return axes;
}

void YControl::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    contentWidth = 0;
    contentHeight = 0;
}

int32_t YControl::ComputePlasticSize(int32_t /*length*/, int32_t /*axis*/)
{
    throw YException(YString(), YString("Service \"compute plastic control size\" is not implemented."),
                     YErrorNotImplemented);
}

bool YControl::Paint(YDrawer& drawer)
{
    return GetLook().PaintControl(*this, drawer);
}

void YControl::StoreHelpInfo(YDataNode& node)
{
    if (!helpText.IsEmpty())
        node.SetAttribute(InfoKey, YVariant(helpText));
}

void YControl::ResetState()
{
    *collapsed = false;
    SetEnabled(true);
    SetFlag(Flag::EnabledSubControls, true);
    SetFlag(Flag::CloseWhenDeactivated, false);
    SetFlag(Flag::AutoSaveState, false);
    for (YControl* child : children)
        child->ResetState();
}

int32_t YControl::PreviewEvent(YControl* /*child*/, YControlEvent& event)
{
    if (event.Type == YControlEventType::KeyDown)
    {
        YKeyPressArgs keyPress = MakeKeyPress(this, event, YKeyPressArgs::Early);
        return Shortcuts.PostIfMatching(&GlobalEventDispatcher(), keyPress) ? 1 : 0;
    }
    if (event.Type == YControlEventType::KeyUp)
        return Shortcuts.HasMatch(MakeKeyPress(this, event, YKeyPressArgs::Early)) ? 1 : 0;
    return 0;
}

bool YControl::DragOver(YControl* source, const YString& text, int32_t pointX, int32_t pointY)
{
    return parent && parent->DragOver(source, text, pointX, pointY);
}

bool YControl::DropData(YControl* source, const YString& text, int32_t pointX, int32_t pointY)
{
    return parent && parent->DropData(source, text, pointX, pointY);
}

int32_t YControl::GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor)
{
    if (!IsWindowControl() && HasFlag(Flag::PartOfParent) && parent)
        return parent->GetCursorShape(pointX + windowX - parent->windowX, pointY + windowY - parent->windowY, cursor);
    return 0;
}

void YControl::CloseWindowTree()
{
    // Owned windows leave the list as they close.
    YArray<YControl*> owned(ownedWindows);
    for (YControl* window : owned)
        window->CloseWindowTree();
    SetVisible(false);
}

void YControl::NotifyClosed()
{
    YControlEventArgs closed;
    closed.Control = this;
    OnClose.Post(&GlobalEventDispatcher(), closed);
}

int32_t YControl::ExecuteModal()
{
    return modalResult;
}

void YControl::ShowModeless()
{
    SetVisible(true);
}

void YControl::BeginWindowDrag(int32_t pointX, int32_t pointY, uint8_t borders)
{
    dragBorders = borders;
    dragGrabX = pointX;
    dragGrabY = pointY;
    SetFlag(Flag::WindowDragRunning, true);
}

bool YControl::AcceptFiles(const YStringArray& files)
{
    return parent && parent->AcceptFiles(files);
}

void YControl::LoadDefaultState()
{
    for (YControl* child : children)
        if (child->HasFlag(Flag::EnableSaveState) && !child->identifier.IsEmpty())
            child->LoadDefaultState();
}
