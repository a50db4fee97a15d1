#include "gui/YControl.h"

#include "core/YCriticalSection.h"
#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YHashedString.h"
#include "core/YFormat.h"
#include "core/YFormatScanner.h"
#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "data/YModule.h"
#include "data/YVariant.h"
#include "gui/YLayout.h"
#include "gui/YNativeWindow.h"
#include "gui/YPaintTarget.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindowObserver.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"
#include "window/YWindowConfiguration.h"
#include "window/YWorkArea.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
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

// Guards the dirty areas of all windows: any thread may invalidate.
YCriticalSection& GetPaintLock()
{
    static YCriticalSection lock;
    return lock;
}

void RemoveFromList(YArray<YControl*>& list, const YControl* control)
{
    for (int32_t i = list.GetCount() - 1; i >= 0; --i)
        if (list[i] == control)
            list.RemoveAt(i);
}

// A window rectangle with right and bottom exclusive is empty when it has no pixel.
bool IsEmptyArea(const YRect& area)
{
    return area.right <= area.left || area.bottom <= area.top;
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

// The service that made the control's native window, else the process-wide one.
YWin32WindowSystem* SystemOf(const YControl* control)
{
    const YNativeWindow* record = control ? YWin32WindowSystem::FindNativeWindow(control) : nullptr;
    return record && record->GetSystem() ? record->GetSystem() : FindWindowSystem();
}

// The look of controls whose window has no style: the style queries answer nothing and
// the look operations are the interface's neutral ones.
class NeutralStyle : public YStyleInterface
{
public:
    YAlphaMask* GetStdBitmap(int32_t, YControl*, uint8_t) override { return nullptr; }
    YBitmap* GetStyleBitmap(int32_t, YControl*, uint8_t) override { return nullptr; }
    YFont* GetStdFont(int32_t, YControl*, uint8_t) override { return nullptr; }
    YColor GetStdColor(int32_t, YControl*, uint8_t) override { return YColor(); }
    YColor AdjustColor(YColor colour, YControl*, uint8_t) override { return colour; }
    int32_t GetMetric(int32_t) override { return 0; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
    uint8_t GetTextShadowAlpha(YControl*) override { return 0; }
};

// The window's paint target; a shared one (it keeps no state) for a window that has
// none of its own yet.
YPaintTarget& TargetOf(const YControl& window)
{
    static YPaintTarget shared;
    YPaintTarget* own = window.GetPaintTarget();
    return own ? *own : shared;
}

constexpr int32_t Unlimited = 0x7FFFFFFF;
std::atomic<int32_t> windowSizeGrid{1};

constexpr YHashedString CollapsedKey = YHashedString::Constant("collapsed");
constexpr YHashedString WindowPosKey = YHashedString::Constant("WindowPos");
constexpr YHashedString WindowSizeKey = YHashedString::Constant("WindowSize");
constexpr YHashedString MaximizedKey = YHashedString::Constant("maximized");

int32_t ClampToInt(double value)
{
    if (!(value == value))
        return 0;
    return int32_t(std::clamp(value, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

// The style's zoom, 1 when it gives none that can divide.
double ZoomOf(YStyleInterface& look)
{
    const double zoom = look.GetZoomFactor();
    return zoom > 0 && std::isfinite(zoom) ? zoom : 1.0;
}

YString FormatPair(int32_t first, int32_t second)
{
    return YFormat(YTextView("{0.6},{1.6}")).ArgInt(first).ArgInt(second).GetText();
}

// Reads "a,b" (or "a;b") from the attribute; false when the node has no such attribute.
// A text without two numbers leaves both values unchanged.
bool ReadPair(const YDataNode& node, const YHashedString& key, int32_t& first, int32_t& second)
{
    const YDataNode::Attribute* attribute = node.GetAttributes().Find(key);
    if (!attribute)
        return false;
    const YString text = attribute->Value.ToText();
    for (const char* format : {"{0},{1}", "{0};{1}"})
    {
        int32_t a = first;
        int32_t b = second;
        YFormatScanner scanner(YString(format), text);
        scanner.ReadInt(a).ReadInt(b);
        if (scanner.GetCapturedCount() == 2)
        {
            first = a;
            second = b;
            break;
        }
    }
    return true;
}

// The rectangle of the given corner and size moved into the area: back from its right
// and bottom edges, then right of and below its left and top edges, and no larger.
YRect FitIntoArea(int64_t left, int64_t top, int64_t fitWidth, int64_t fitHeight, const YRect& area)
{
    fitWidth = std::clamp<int64_t>(fitWidth, 1, std::max(area.GetWidth(), 1));
    fitHeight = std::clamp<int64_t>(fitHeight, 1, std::max(area.GetHeight(), 1));
    if (left + fitWidth - 1 > area.right)
        left = int64_t(area.right) - fitWidth + 1;
    if (top + fitHeight - 1 > area.bottom)
        top = int64_t(area.bottom) - fitHeight + 1;
    left = std::max<int64_t>(left, area.left);
    top = std::max<int64_t>(top, area.top);
    return YRect{int32_t(left), int32_t(top), int32_t(left + fitWidth - 1), int32_t(top + fitHeight - 1)};
}

// Whether the identifier can name a file of its own: no folder separator, no "..".
bool IsPlainFileName(const YString& name)
{
    const YTextView text = name.View();
    for (int32_t i = 0; i < text.Length; ++i)
    {
        const char16_t unit = text[i];
        if (unit == u'/' || unit == u'\\' || unit == 0 || (unit == u'.' && i + 1 < text.Length && text[i + 1] == u'.'))
            return false;
    }
    return true;
}

// Holds a control's switch at a value for its lifetime, then puts the old value back.
class FlagOverride
{
public:
    FlagOverride(YControl& control_, YControl::Flag flag_, bool on)
        : control(control_), flag(flag_), before(control_.HasFlag(flag_))
    {
        control.SetFlag(flag, on);
    }
    ~FlagOverride() { control.SetFlag(flag, before); }
    FlagOverride(const FlagOverride&) = delete;
    FlagOverride& operator=(const FlagOverride&) = delete;

private:
    YControl& control;
    YControl::Flag flag;
    bool before;
};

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
// Invalidation and the paint pass

YStyleInterface& YControl::GetLook() const
{
    if (YStyleInterface* own = GetStyle())
        return *own;
    if (YStyleInterface* moduleStyle = module ? module->GetStyle() : nullptr)
        return *moduleStyle;
    static NeutralStyle neutral;
    return neutral;
}

void YControl::SetPaintTarget(std::unique_ptr<YPaintTarget> target)
{
    paintTarget = std::move(target);
}

void YControl::AttachOpenGLWindow()
{
    SetPaintTarget(std::make_unique<YPaintTarget>());
    fullRepaintMode = true;
}

void YControl::Invalidate()
{
    ++invalidations;
    InvalidateRect(GetVisibleRect());
}

void YControl::InvalidateRect(YRect rect)
{
    YControl* const window = windowControl;
    if (!window || !window->HasFlag(Flag::HasNativeWindow) || !window->HasFlag(Flag::LaidOut) || !IsShownWithSize())
        return;
    if (window->fullRepaintMode)
    {
        YScopedLock lock(GetPaintLock());
        window->windowDirty = true;
        return;
    }
    rect = YRectIntersection(rect, GetVisibleRect());
    if (!AddDirtyRect(rect))
        return;
    window->MarkWindowDirty(YRect{rect.left + windowX, rect.top + windowY, rect.right + windowX + 1,
                                  rect.bottom + windowY + 1});
}

bool YControl::AddDirtyRect(const YRect& rect)
{
    YControl* const window = windowControl;
    if (rect.IsEmpty() || !window || window->fullRepaintMode)
        return false;
    YScopedLock lock(GetPaintLock());
    return TargetOf(*window).AddDirtyRect(*this, rect);
}

bool YControl::MarkWholeDirty()
{
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    return AddDirtyRect(YRect{0, 0, shownWidth - 1, shownHeight - 1});
}

YRect YControl::GetDirtyRect() const
{
    YScopedLock lock(GetPaintLock());
    return dirtyRect;
}

void YControl::MarkWindowDirty(const YRect& area)
{
    YScopedLock lock(GetPaintLock());
    if (!windowDirty || IsEmptyArea(windowDirtyRect))
    {
        windowDirty = true;
        windowDirtyRect = area;
    }
    else if (!IsEmptyArea(area))
    {
        windowDirtyRect.left = std::min(windowDirtyRect.left, area.left);
        windowDirtyRect.top = std::min(windowDirtyRect.top, area.top);
        windowDirtyRect.right = std::max(windowDirtyRect.right, area.right);
        windowDirtyRect.bottom = std::max(windowDirtyRect.bottom, area.bottom);
    }
}

void YControl::FlushInvalidRect()
{
    YControl* const window = windowControl;
    if (!window)
        return;
    YRect area;
    {
        YScopedLock lock(GetPaintLock());
        if (!window->windowDirty)
            return;
        window->windowDirty = false;
        area = window->windowDirtyRect;
        window->windowDirtyRect = YRect();
    }
    YWin32WindowSystem* const system = SystemOf(window);
    if (!system)
        return;
    if (window->fullRepaintMode)
    {
        system->InvalidateWindowRect(window, nullptr);
    }
    else if (!IsEmptyArea(area))
    {
        const YRect inclusive{area.left, area.top, area.right - 1, area.bottom - 1};
        system->InvalidateWindowRect(window, &inclusive);
    }
}

void YControl::RepaintNow()
{
    YControl* const window = windowControl;
    if (!window || !window->HasFlag(Flag::LaidOut))
        return;
    Invalidate();
    if (!window->HasFlag(Flag::HasNativeWindow))
        return;
    window->FlushInvalidRect();
    if (YWin32WindowSystem* system = SystemOf(window))
        system->UpdateNativeWindow(window);
}

void YControl::PerformPaintDispatch(YDrawer& drawer)
{
    PerformPaintDispatch(drawer, GetVisibleRect());
}

void YControl::PerformPaintDispatch(YDrawer& drawer, const YRect& exposed)
{
    RunGuarded("YControl::PerformPaintDispatch", [&] {
        if (!fullRepaintMode)
        {
            YScopedLock lock(GetPaintLock());
            CollectPaintRects(&exposed);
        }
        PaintTree(drawer);
    });
}

void YControl::CollectPaintRects(const YRect* given)
{
    paintClip = dirty;
    paintRect = dirtyRect;
    if (given)
    {
        paintClip = true;
        paintRect = YRectUnion(paintRect, *given);
    }
    for (YControl* child : children)
    {
        if (!child->IsShownWithSize())
        {
            child->dirty = false;
            child->paintClip = false;
            child->dirtyRect = YRect();
            continue;
        }
        const YRect inParent = child->GetRectInParent();
        const YRect shared = YRectIntersection(inParent, paintRect);
        if (shared.IsEmpty())
        {
            child->CollectPaintRects(nullptr);
            continue;
        }
        const YRect local = YRectOffset(shared, -inParent.left, -inParent.top);
        child->CollectPaintRects(&local);
    }
    dirty = false;
    dirtyRect = YRect();
}

void YControl::PaintTree(YDrawer& windowDrawer)
{
    if (!IsShownWithSize())
        return;
    YRect area;
    if (windowControl->fullRepaintMode)
        area = GetVisibleRect();
    else if (paintClip)
        area = YRectIntersection(GetVisibleRect(), paintRect);
    if (!area.IsEmpty())
        TargetOf(*windowControl).PaintControl(*this, area, windowDrawer);
    for (YControl* child : children)
        child->PaintTree(windowDrawer);
}

void YControl::GetDrawState(uint8_t& state) const
{
    state = 0;
    bool enabled = true;
    for (const YControl* control = this; control; control = control->parent)
    {
        if (!control->IsEnabled())
        {
            enabled = false;
            break;
        }
        if (control->parent && !control->noBackground && !control->parent->HasFlag(Flag::EnabledSubControls) &&
            !control->ignoresParentSwitch)
        {
            enabled = false;
            break;
        }
    }
    if (enabled)
        state |= 0x01;
    if (IsFocusedControl())
        state |= 0x02;
    if (HasFlag(Flag::RepaintOnMouseState) && HasFlag(Flag::Hovered))
        state |= 0x04;
    if (downLook && HasFlag(Flag::LeftPressed))
        state |= 0x08;
}

int32_t YControl::GetBackgroundKind() const
{
    for (const YControl* ancestor = parent; ancestor; ancestor = ancestor->parent)
        switch (ancestor->controlType)
        {
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 17:
        case 23:
            return ancestor->controlType;
        default:
            break;
        }
    return 2;
}

// ---------------------------------------------------------------------------------------
// Layout pass

void YControl::Layout()
{
    UpdateLayoutBorders();
    for (YControl* child : children)
        child->Layout();

    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int32_t contentWidth = 0;
    int32_t contentHeight = 0;
    int32_t gapLeft = 0;
    int32_t gapTop = 0;
    int32_t gapRight = 0;
    int32_t gapBottom = 0;
    if (HasFlag(Flag::UsesLayouts))
        for (YLayout* layout : layouts)
            layout->ComputeMinimumExtent(*this, frameWidth, frameHeight, contentWidth, contentHeight, gapLeft, gapTop,
                                         gapRight, gapBottom);
    YStyleInterface& look = GetLook();
    if (minClientWidth != 0)
        contentWidth = std::max({0, contentWidth, look.ScaleX(minClientWidth) - frameWidth});
    if (minClientHeight != 0)
        contentHeight = std::max({0, contentHeight, look.ScaleY(minClientHeight) - frameHeight});

    // What the client area needs: the client-layout child, else the free children, else
    // the control's own content.
    bool keepsMargins = false;
    if (HasFlag(Flag::UsesLayouts) && clientLayoutControl && clientLayoutControl->IsVisible())
    {
        MeasureClientLayoutChild(contentWidth, contentHeight);
        keepsMargins = true;
    }
    const YControl* passesMinimum = nullptr;
    if (HasFlag(Flag::FreeChildrenExtent))
        for (const YControl* child : children)
        {
            if (!child->IsVisible() || child == clientLayoutControl || child->ownerLayout ||
                child->HasFlag(Flag::OverlayControl))
                continue;
            int32_t childWidth = 0;
            int32_t childHeight = 0;
            child->GetCollapseAwareSize(childWidth, childHeight);
            contentWidth = std::max(contentWidth, child->x + childWidth);
            contentHeight = std::max(contentHeight, child->y + childHeight);
            keepsMargins = true;
            if (child->noBackground)
                passesMinimum = child;
        }
    if (HasFlag(Flag::PlasticAdaptSize))
    {
        AdaptPlasticSize(contentWidth, contentHeight);
    }
    else
    {
        int32_t extentWidth = 0;
        int32_t extentHeight = 0;
        GetContentExtent(extentWidth, extentHeight);
        contentWidth = std::max(contentWidth, extentWidth);
        contentHeight = std::max(contentHeight, extentHeight);
        keepsMargins = keepsMargins || (extentWidth != 0 && extentHeight != 0);
    }
    if (!keepsMargins)
    {
        frameWidth -= gapLeft + gapRight;
        frameHeight -= gapTop + gapBottom;
    }

    int32_t newMinWidth = frameWidth + contentWidth;
    int32_t newMinHeight = frameHeight + contentHeight;
    look.ApplyDecorationMinimum(*this, newMinWidth, newMinHeight);
    if (IsCollapsed())
    {
        look.GetCollapsedSize(*this, collapsedWidth, collapsedHeight);
        newMinWidth = std::max(newMinWidth, collapsedWidth);
        newMinHeight = std::max(newMinHeight, collapsedHeight);
    }
    if (passesMinimum)
    {
        newMinWidth = std::max(newMinWidth, passesMinimum->minWidth);
        newMinHeight = std::max(newMinHeight, passesMinimum->minHeight);
    }
    AdjustMinimumSize(newMinWidth, newMinHeight);
    if (maxWidth != Unlimited)
        newMinWidth = std::min(newMinWidth, look.ScaleX(maxWidth));
    if (maxHeight != Unlimited)
        newMinHeight = std::min(newMinHeight, look.ScaleY(maxHeight));

    if (!HasFlag(Flag::FixedMinimum))
    {
        if (HasFlag(Flag::AutoMinimalSizeX))
            minWidth = newMinWidth;
        if (HasFlag(Flag::AutoMinimalSizeY))
            minHeight = newMinHeight;
    }
    if (HasFlag(Flag::RatioFromMinimum))
    {
        layoutRatioX = minWidth;
        layoutRatioY = minHeight;
    }
    if (!HasFlag(Flag::AutoSize))
        return;
    int32_t newWidth = HasFlag(Flag::WidthFromMinimum) ? minWidth : std::max(width, minWidth);
    int32_t newHeight = HasFlag(Flag::HeightFromMinimum) ? minHeight : std::max(height, minHeight);
    if (IsWindowControl() && !HasFlag(Flag::PlasticExempt) && HasFlag(Flag::PlasticAxesDecideResizing))
    {
        const uint8_t axes = GetPlasticAxes();
        if (!(axes & 1))
            newWidth = minWidth;
        if (!(axes & 2))
            newHeight = minHeight;
    }
    SetSize(newWidth, newHeight);
}

void YControl::MeasureClientLayoutChild(int32_t& contentWidth, int32_t& contentHeight)
{
    YControl& child = *clientLayoutControl;
    int32_t childWidth = 0;
    int32_t childHeight = 0;
    if (child.HasFlag(Flag::Plastic))
    {
        // Measured from the height and from the width; the smaller growth wins, the
        // width-based one on a tie.
        const int32_t fromHeight = std::max(contentHeight, child.minHeight);
        const int32_t widthA = PlasticLength(child, fromHeight, 1);
        const int32_t fromWidth = std::max(contentWidth, child.minWidth);
        const int32_t heightB = PlasticLength(child, fromWidth, 0);
        const int64_t growthA = int64_t(std::max(0, widthA - contentWidth)) + std::max(0, fromHeight - contentHeight);
        const int64_t growthB = int64_t(std::max(0, fromWidth - contentWidth)) + std::max(0, heightB - contentHeight);
        if (growthA < growthB)
        {
            childWidth = widthA;
            childHeight = fromHeight;
        }
        else
        {
            childWidth = fromWidth;
            childHeight = heightB;
        }
    }
    else
    {
        childWidth = std::max(contentWidth, child.IsCollapsed() ? child.collapsedWidth : child.minWidth);
        childHeight = std::max(contentHeight, child.IsCollapsed() ? child.collapsedHeight : child.minHeight);
    }
    contentWidth = childWidth + 2 * child.effectiveBorderX;
    contentHeight = childHeight + 2 * child.effectiveBorderY;
}

// The plastic control's outer length along the other axis for an outer length along
// axis (0: x, 1: y).
int32_t YControl::PlasticLength(YControl& control, int32_t length, int32_t axis)
{
    YStyleInterface& look = control.GetLook();
    const int32_t content = look.OuterToContent(control, axis, length);
    return look.ContentToOuter(control, 1 - axis, control.ComputePlasticSize(content, axis));
}

void YControl::UpdateLayout()
{
    YControl* const window = windowControl;
    if (!window || !window->HasFlag(Flag::LaidOut))
        return;
    if (IsWindowControl())
    {
        RelayoutWindow();
    }
    else if (IsVisible())
    {
        Invalidate();
        UpdateGeometryTree();
    }
}

void YControl::InvalidateLayout()
{
    if (HasFlag(Flag::AutoSize))
        width = height = 0;
    if (!windowControl || !windowControl->HasFlag(Flag::LaidOut))
    {
        Layout();
        return;
    }
    SetFlag(Flag::LayoutValid, false);
    UpdateLayout();
}

void YControl::ClearClientLayoutSizes()
{
    if (HasFlag(Flag::ClientLayout) && HasFlag(Flag::AutoSize))
        width = height = 0;
    for (YControl* child : children)
        child->ClearClientLayoutSizes();
}

void YControl::Rescale(double oldScale, double newScale)
{
    EndHover();
    if (windowControl)
        windowControl->focusChild = nullptr;
    ReleaseStyleData();
    int32_t oldWidth = 0;
    int32_t oldHeight = 0;
    GetCollapseAwareSize(oldWidth, oldHeight);
    const double factor = newScale / oldScale;
    const int32_t newWidth = int32_t(oldWidth * factor);
    const int32_t newHeight = int32_t(oldHeight * factor);
    if (HasFlag(Flag::HasNativeWindow))
        if (YWin32WindowSystem* system = SystemOf(this))
        {
            YRect screen;
            system->GetWindowScreenRect(screen, this);
            if (!screen.IsEmpty())
                SetPosition(screen.left, screen.top);
        }
    width = newWidth;
    height = newHeight;
    SetFlag(Flag::LayoutValid, false);
    UpdateLayout();
    SizeChanged(oldWidth, oldHeight, newWidth, newHeight);
}

// ---------------------------------------------------------------------------------------
// Geometry

YRect YControl::GetVisibleRect() const
{
    if (!IsWindowControl())
        return visibleRect;
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    return YRect{0, 0, shownWidth - 1, shownHeight - 1};
}

void YControl::SetOffset(int32_t newX, int32_t newY, bool ignore)
{
    offsetX = newX;
    offsetY = newY;
    ignoreOffset = ignore;
}

void YControl::SetLayoutRatio(int32_t ratioX, int32_t ratioY)
{
    layoutRatioX = ratioX;
    layoutRatioY = ratioY;
}

void YControl::SetLayoutBorder(int32_t borderX, int32_t borderY)
{
    layoutBorderX = borderX;
    layoutBorderY = borderY;
}

YRect YControl::GetRectInParent() const
{
    int32_t left = x;
    int32_t top = y;
    const bool withOffset = !HasFlag(Flag::OverlayControl) && !(HasFlag(Flag::ClientLayout) && ignoreOffset);
    if (withOffset)
    {
        left += offsetX;
        top += offsetY;
    }
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    return YRect{left, top, left + shownWidth - 1, top + shownHeight - 1};
}

void YControl::UpdateGeometry()
{
    UpdateLayoutBorders();
    SetFlag(Flag::GeometryDone, true);
    UpdatePlacement();
    ComputeVisibleRect();
}

void YControl::UpdatePlacement()
{
    if (!IsVisible())
        return;
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    YStyleInterface& look = GetLook();
    look.GetControlRects(*this, shownWidth, shownHeight, controlRect, clientRect);
    outerClientRect = clientRect;
    if (IsWindowControl())
    {
        windowX = windowY = 0;
    }
    else if (parent)
    {
        const YRect inParent = GetRectInParent();
        windowX = parent->windowX + inParent.left;
        windowY = parent->windowY + inParent.top;
    }
    for (YControl* child : children)
        if (child->IsCollapsed())
            look.GetCollapsedSize(*child, child->collapsedWidth, child->collapsedHeight);
    for (YLayout* layout : layouts)
        clientRect = layout->Arrange(*this, clientRect);
    controlRect.left = std::max(controlRect.left, clientRect.left);
    controlRect.top = std::max(controlRect.top, clientRect.top);
    controlRect.right = std::min(controlRect.right, clientRect.right);
    controlRect.bottom = std::min(controlRect.bottom, clientRect.bottom);
    if (clientLayoutControl)
        clientLayoutControl->PlaceInRect(clientRect);
}

void YControl::ComputeVisibleRect()
{
    if (IsWindowControl() || !parent)
    {
        visibleRect = GetVisibleRect();
        return;
    }
    const YRect inParent = GetRectInParent();
    YRect shown = inParent;
    if (!HasFlag(Flag::OverlayControl))
        shown = YRectIntersection(shown, HasFlag(Flag::ClientLayout) ? parent->clientRect : parent->outerClientRect);
    shown = YRectIntersection(shown, parent->GetVisibleRect());
    visibleRect = shown.IsEmpty() ? YRect() : YRectOffset(shown, -inParent.left, -inParent.top);
}

void YControl::PlaceAxis(int32_t first, int32_t last, int32_t border, bool stretches, uint8_t placement,
                         int32_t& position, int32_t& length) const
{
    const int32_t cell = last - first + 1;
    if (stretches)
    {
        position = first + border;
        length = cell - 2 * border;
    }
    else if (placement & 1)
    {
        position = first + border;
    }
    else if (placement & 2)
    {
        position = last + 1 - border - length;
    }
    else
    {
        position = first + (cell - length) / 2;
    }
}

void YControl::PlaceInRect(const YRect& rect)
{
    const int32_t bx = effectiveBorderX;
    const int32_t by = effectiveBorderY;
    const bool saveX = HasFlag(Flag::LayoutSaveRatioX);
    const bool saveY = HasFlag(Flag::LayoutSaveRatioY);
    const auto fill = [&] {
        x = rect.left + bx;
        y = rect.top + by;
        width = rect.right - x - bx + 1;
        height = rect.bottom - y - by + 1;
    };
    if (saveX && saveY)
    {
        if (minWidth <= 0 || minHeight <= 0)
        {
            fill();
        }
        else
        {
            // The aspect ratio of the minimum size, centred.
            const int64_t areaWidth = int64_t(rect.GetWidth()) - 2 * bx;
            const int64_t areaHeight = int64_t(rect.GetHeight()) - 2 * by;
            const int64_t k = std::max<int64_t>(0, std::min(areaWidth * minHeight, areaHeight * minWidth));
            width = int32_t(k / minHeight);
            height = int32_t(k / minWidth);
            x = std::max((rect.left + rect.right) / 2 - (width + 1) / 2, rect.left + bx);
            y = std::max((rect.top + rect.bottom) / 2 - (height + 1) / 2, rect.top + by);
        }
    }
    else if (!saveX && !saveY && layoutPlacement != 0x10)
    {
        const bool plastic = HasFlag(Flag::Plastic);
        int32_t placedWidth = IsCollapsed() ? std::max(width, collapsedWidth) : width;
        int32_t placedHeight = IsCollapsed() ? collapsedHeight : height;
        PlaceAxis(rect.left, rect.right, bx, layoutRatioX != 0 || plastic, layoutPlacement, x, placedWidth);
        PlaceAxis(rect.top, rect.bottom, by, layoutRatioY != 0 || plastic, uint8_t(layoutPlacement >> 2), y,
                  placedHeight);
        width = placedWidth;
        // A collapsed control's height stays its own: the collapsed one is not stored.
        if (!IsCollapsed() || layoutRatioY != 0 || plastic)
            height = placedHeight;
    }
    else
    {
        fill();
    }
    if (parent)
    {
        const YRect inParent = GetRectInParent();
        windowX = parent->windowX + inParent.left;
        windowY = parent->windowY + inParent.top;
    }
}

void YControl::UpdateGeometryTree()
{
    if (!windowControl || !windowControl->HasFlag(Flag::LaidOut))
        return;
    UpdateGeometry();
    for (YControl* child : children)
        if (child->IsVisible())
            child->UpdateGeometryTree();
}

void YControl::RelayoutWindow()
{
    if (HasFlag(Flag::RelayoutRunning))
        return;
    SetFlag(Flag::LaidOut, false);
    SetFlag(Flag::RelayoutRunning, true);
    YWin32WindowSystem* const system = HasFlag(Flag::HasNativeWindow) ? SystemOf(this) : nullptr;
    if (system)
        system->UpdateDpiScale(this);
    if (controlType != 1 && controlType != 2 && controlType != 23)
        controlType = 2;
    bool stateFileReadNow = false;
    if (HasFlag(Flag::AutoSaveState) && !stateFileRead)
    {
        LoadStateFile();
        stateFileRead = true;
        stateFileReadNow = true;
    }
    YStyleInterface* const styleTaken = GetStyle();
    if (IsCollapsed())
        GetLook().GetCollapsedSize(*this, collapsedWidth, collapsedHeight);
    BuildTabOrder();
    if (!HasFlag(Flag::LayoutValid) && (HasFlag(Flag::AutoMinimalSizeX) || HasFlag(Flag::AutoMinimalSizeY)))
    {
        ClearClientLayoutSizes();
        Layout();
        SetFlag(Flag::LayoutValid, true);
        if (HasFlag(Flag::PlasticAxesDecideResizing))
        {
            const uint8_t axes = GetPlasticAxes();
            SetFlag(Flag::ResizableX, axes & 1);
            SetFlag(Flag::ResizableY, axes & 2);
        }
    }
    SetFlag(Flag::LaidOut, true);
    if (system && system->IsMaximized(this) &&
        !((displayFlags & 0x02) && !IsCollapsed() && HasFlag(Flag::ResizableX) && HasFlag(Flag::ResizableY)))
    {
        system->SetMouseCapture(this, false);
        system->Restore(this);
        dragBorders = 0;
        SetFlag(Flag::WindowDragActive, false);
    }
    if (HasFlag(Flag::MoveToScreenCenter))
    {
        if (!(stateFileReadNow && HasFlag(Flag::StateLoaded)))
            CentreInWorkArea();
        SetFlag(Flag::MoveToScreenCenter, false);
    }
    SetFlag(Flag::RelayoutRunning, false);
    if (GetStyle() != styleTaken)
    {
        RelayoutWindow();
        return;
    }
    UpdateGeometryTree();
    Invalidate();
    if (system)
        UpdateNativeWindowRect();
    RefreshHover();
}

void YControl::CentreInWorkArea()
{
    YRect area;
    YWin32WindowSystem* const system = SystemOf(this);
    if (system)
        system->GetWorkArea(area, ownerWindow);
    else
        GetWorkArea(area);
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    SetPosition(std::max(0, (area.left + area.right) / 2 - shownWidth / 2),
                std::max(0, (area.top + area.bottom) / 2 - shownHeight / 2));
    if (system && HasFlag(Flag::HasNativeWindow))
        system->SetPosition(this, YPoint{x, y});
}

void YControl::ShowWindow()
{
    YWin32WindowSystem* const system = SystemOf(this);
    if (!system || !HasFlag(Flag::HasNativeWindow))
        return;
    SetFlag(Flag::ShowPending, true);
    SetFlag(Flag::Visible, true);
    YControl* const window = windowControl;
    {
        const bool laidOut = window->HasFlag(Flag::LaidOut);
        window->SetFlag(Flag::LaidOut, false);
        YRect screen;
        system->GetWindowScreenRect(screen, this);
        if (!screen.IsEmpty())
            SetPosition(screen.left, screen.top);
        window->SetFlag(Flag::LaidOut, laidOut);
    }
    if (!window->HasFlag(Flag::LaidOut) || IsWindowControl())
    {
        RelayoutWindow();
    }
    else if (IsVisible())
    {
        Invalidate();
        UpdateGeometryTree();
    }
    if (!window->focusedControl)
    {
        YControl* candidate = this;
        do
        {
            if (candidate->CanTakeFocus())
            {
                candidate->SetFocus();
                break;
            }
            candidate = candidate->nextInTabOrder;
        } while (candidate && candidate != this);
    }
    system->Show(this);
    YArray<YControl*> owned(ownedWindows);
    for (YControl* ownedWindow : owned)
        if (ownedWindow->HasFlag(Flag::ShowPending))
            ownedWindow->ShowWindow();
    ActivateWindow();
}

void YControl::SetCollapsed(bool value)
{
    if (*collapsed == value)
        return;
    *collapsed = value;
    NotifyChange();
    YControl* const window = windowControl;
    if (!window || !window->HasFlag(Flag::LaidOut))
        return;
    if (IsWindowControl())
    {
        SetFlag(Flag::LayoutValid, false);
        RelayoutWindow();
        if (HasFlag(Flag::HasNativeWindow))
            UpdateNativeWindowRect();
        return;
    }
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    window->GetCollapseAwareSize(windowWidth, windowHeight);
    if (value)
    {
        // Collapsing gives back what expanding this control had added to the window.
        int32_t shrunkWidth = windowWidth;
        int32_t shrunkHeight = windowHeight;
        if (grewWindowX)
            shrunkWidth -= std::max(0, width - collapsedWidth);
        if (grewWindowY)
            shrunkHeight -= std::max(0, height - collapsedHeight);
        window->width = shrunkWidth;
        window->height = shrunkHeight;
    }
    window->SetFlag(Flag::LayoutValid, false);
    window->RelayoutWindow();
    if (window->HasFlag(Flag::HasNativeWindow))
        window->UpdateNativeWindowRect();
    if (!value)
    {
        int32_t grownWidth = 0;
        int32_t grownHeight = 0;
        window->GetCollapseAwareSize(grownWidth, grownHeight);
        grewWindowX = grownWidth > windowWidth;
        grewWindowY = grownHeight > windowHeight;
    }
}

void YControl::RelayoutKeepSize(bool grow)
{
    int32_t keptWidth = 0;
    int32_t keptHeight = 0;
    GetCollapseAwareSize(keptWidth, keptHeight);
    if (HasFlag(Flag::AutoSize))
        width = height = 0;
    SetFlag(Flag::LayoutValid, false);
    YControl* const window = windowControl ? windowControl : this;
    const bool laidOut = window->HasFlag(Flag::LaidOut);
    window->SetFlag(Flag::LaidOut, false);
    Layout();
    if (grow)
        SetSize(std::max(width, keptWidth), std::max(height, keptHeight));
    window->SetFlag(Flag::LaidOut, laidOut);
}

void YControl::SetWindowSizeGrid(int32_t grid)
{
    windowSizeGrid.store(grid, std::memory_order_relaxed);
}

void YControl::UpdateNativeWindowRect()
{
    if (!TryEnterWindowUpdate())
        return;
    YWin32WindowSystem* const system = HasFlag(Flag::HasNativeWindow) ? SystemOf(this) : nullptr;
    if (system)
    {
        int32_t oldWidth = 0;
        int32_t oldHeight = 0;
        GetCollapseAwareSize(oldWidth, oldHeight);
        YRect rect{x, y, x + oldWidth - 1, y + oldHeight - 1};
        YRect area;
        system->GetWorkArea(area, this);
        if (area.GetWidth() < rect.GetWidth() || area.GetHeight() < rect.GetHeight())
            rect = FitIntoArea(rect.left, rect.top, rect.GetWidth(), rect.GetHeight(), area);
        const int32_t grid = windowSizeGrid.load(std::memory_order_relaxed);
        int32_t newWidth = rect.GetWidth();
        int32_t newHeight = rect.GetHeight();
        if (grid >= 2)
        {
            newWidth = (newWidth + grid - 1) / grid * grid;
            newHeight = (newHeight + grid - 1) / grid * grid;
        }
        if (newWidth != oldWidth || newHeight != oldHeight)
        {
            width = newWidth;
            height = newHeight;
        }
        x = rect.left;
        y = rect.top;
        system->SetRect(this, YRect{x, y, x + newWidth - 1, y + newHeight - 1});
        SizeChanged(oldWidth, oldHeight, newWidth, newHeight);
        if ((newWidth != oldWidth || newHeight != oldHeight) && HasFlag(Flag::LaidOut))
            RelayoutWindow();
    }
    LeaveWindowUpdate();
}

// ---------------------------------------------------------------------------------------
// Visibility, captions and sizes

bool YControl::IsShown() const
{
    for (const YControl* control = this; control; control = control->parent)
        if (!control->IsVisible())
            return false;
    return true;
}

bool YControl::SetVisible(bool on)
{
    if (IsVisible() == on)
        return false;
    const bool wasShown = IsShownWithSize();
    SetFlag(Flag::Visible, on);
    if (linkedControl)
        linkedControl->SetFlag(Flag::Visible, on);
    if (!on && wasShown)
        NotifyHidden();
    YControl* const window = windowControl;
    if (!window || !window->HasFlag(Flag::LaidOut))
        return true;
    if (!on)
        MoveFocusOutOf();
    if (!parent)
    {
        Invalidate();
        return true;
    }
    if (!parent->IsShownWithSize())
        return true;
    if (parent->clientLayoutControl == this)
        parent->UpdateLayout();
    else
        parent->RelayoutAfterChange();
    return true;
}

void YControl::NotifyHidden()
{
    YControlEvent hidden;
    hidden.Control = windowControl;
    hidden.Type = YControlEventType::Hidden;
    DispatchEvent(hidden);
    for (YControl* child : children)
        if (child->IsVisible())
            child->NotifyHidden();
}

// When the focus lies in this control's subtree, it moves on along the tab ring.
void YControl::MoveFocusOutOf()
{
    YControl* const window = windowControl;
    if (!window->focusedControl)
        return;
    for (const YControl* step = this; step != window; step = step->parent)
        if (!step->parent || step->parent->focusChild != step)
            return;
    YControl* candidate = nextInTabOrder;
    while (candidate && candidate != this && !candidate->CanTakeFocus())
        candidate = candidate->nextInTabOrder;
    (candidate ? candidate : this)->SetFocus();
}

void YControl::RelayoutAfterChange()
{
    YControl* const window = windowControl;
    if (!window || !window->HasFlag(Flag::LaidOut))
        return;
    if (IsWindowControl())
    {
        RelayoutWindow();
    }
    else if (IsVisible())
    {
        Invalidate();
        UpdateGeometryTree();
    }
}

void YControl::SetCaption(const YString& text, int32_t type)
{
    captionContent = YItemContentRef();
    if (type == captionType && text.GetLength() == caption.GetLength() &&
        text.CompareNoCase(0, caption.View(), 0, text.GetLength()) == 0)
        return;
    caption = text;
    captionType = type;
    if (IsWindowControl() && HasFlag(Flag::HasNativeWindow))
        if (YWin32WindowSystem* system = SystemOf(this))
            system->UpdateTitle(this);
    RelayoutAfterChange();
}

void YControl::SetCaptionType(int32_t type)
{
    captionType = type;
    RelayoutAfterChange();
}

void YControl::SetSize(int32_t newWidth, int32_t newHeight)
{
    if (newWidth == width && newHeight == height)
        return;
    width = newWidth;
    height = newHeight;
    YControl* const window = windowControl;
    if (IsWindowControl())
    {
        if (HasFlag(Flag::LaidOut))
            RelayoutWindow();
        YWin32WindowSystem* const system = HasFlag(Flag::HasNativeWindow) ? SystemOf(this) : nullptr;
        if (!system)
            return;
        YRect area;
        system->GetWorkArea(area, this);
        width = std::min(width, area.GetWidth());
        height = std::min(height, area.GetHeight());
        if (HasFlag(Flag::LaidOut))
            UpdateNativeWindowRect();
    }
    else if (window && window->HasFlag(Flag::LaidOut))
    {
        if (parent && parent->clientLayoutControl == this)
        {
            parent->UpdateGeometryTree();
            parent->Invalidate();
        }
        else
        {
            Invalidate();
        }
    }
}

void YControl::SetFixedSize(int32_t newWidth, int32_t newHeight)
{
    SetFlag(Flag::AutoMinimalSizeX, false);
    SetFlag(Flag::AutoMinimalSizeY, false);
    SetFlag(Flag::FixedMinimum, true);
    SetFlag(Flag::ResizableX, false);
    SetFlag(Flag::ResizableY, false);
    SetFlag(Flag::PlasticAxesDecideResizing, false);
    SetSize(newWidth, newHeight);
    minWidth = newWidth;
    minHeight = newHeight;
}

void YControl::Resize(int32_t newWidth, int32_t newHeight)
{
    if (newWidth <= 0 || newHeight <= 0)
    {
        width = minWidth;
        height = minHeight;
    }
    else
    {
        if (newWidth == width && newHeight == height)
            return;
        if (!IsCollapsed())
        {
            width = std::max(newWidth, minWidth);
            height = std::max(newHeight, minHeight);
        }
    }
    RelayoutAfterChange();
}

void YControl::GetScreenSize(int32_t& screenWidth, int32_t& screenHeight) const
{
    YRect area;
    double scale = 1.0;
    YWin32WindowSystem* const system = windowControl ? SystemOf(windowControl) : nullptr;
    if (system)
    {
        system->GetWorkArea(area, windowControl);
        scale = system->GetScale(windowControl);
    }
    else
    {
        GetWorkArea(area);
    }
    if (!(scale > 0))
        scale = 1.0;
    screenWidth = int32_t(std::lround(area.GetWidth() / scale));
    screenHeight = int32_t(std::lround(area.GetHeight() / scale));
}

void YControl::AdaptPlasticSize(int32_t& minimumWidth, int32_t& minimumHeight)
{
    struct Size
    {
        int32_t w = 0;
        int32_t h = 0;
    };
    SetFlag(Flag::Plastic, true);
    const auto heightFor = [this](int32_t w) { return ComputePlasticSize(w, 0); };
    const auto widthFor = [this](int32_t h) { return ComputePlasticSize(h, 1); };
    Size a;
    int32_t ignored = 0;
    a.w = minimumWidth;
    GetContentExtent(a.w, ignored);
    a.h = heightFor(a.w);

    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    GetScreenSize(screenWidth, screenHeight);
    screenHeight = std::max(screenHeight, 1);
    const int32_t m = std::max(1, std::min(screenWidth, screenHeight));
    const double ratio = double(m) / screenHeight;
    Size b;
    b.h = heightFor(GetLook().OuterToContent(*this, 0, m));
    b.w = widthFor(b.h);
    for (int32_t step = 0; step < 4; ++step)
    {
        Size middle;
        middle.h = heightFor(int32_t(std::lround((a.h + b.h) * ratio) / 2));
        middle.w = widthFor(middle.h);
        if (middle.w == a.w || middle.w == b.w)
        {
            middle.h = heightFor((a.w + b.w) / 2);
            middle.w = widthFor(middle.h);
        }
        const auto deviation = [ratio](const Size& size) {
            const double d = size.h * ratio / std::max(size.w, 1);
            return d > 0 && d < 1 ? 1 / d : d;
        };
        if (deviation(a) > deviation(b))
            a = middle;
        else
            b = middle;
    }
    SetFlag(Flag::Plastic, false);
    minimumWidth = std::max(minimumWidth, b.w);
    minimumHeight = std::max(minimumHeight, b.h);
}

// ---------------------------------------------------------------------------------------
// Window state

YString YControl::GetStateFileName() const
{
    if (!IsPlainFileName(identifier))
        throw YException(YString("The identifier of the window names no state file: ") + identifier);
    return YModule::GetDataPath_File_User(YFormat(YTextView("Window_{0}.winstate")).InsertArg(identifier.View()).GetText(), false);
}

bool YControl::SaveControlState()
{
    try
    {
        YDataNode root(YString("ControlState"));
        StoreState(root);
        root.SaveToFile(GetStateFileName(), true);
        return false;
    }
    catch (const YException& error)
    {
        ReportSwallowedException(YTextView("YControl::SaveControlState"), error);
        return true;
    }
}

void YControl::LoadStateFile()
{
    try
    {
        const YString path = GetStateFileName();
        if (!YFile::IsFile(path))
            return;
        YDataNode root;
        root.LoadFromFile(path);
        LoadState(root);
    }
    catch (const YException& error)
    {
        ReportSwallowedException(YTextView("YControl::LoadStateFile"), error);
    }
}

// ---------------------------------------------------------------------------------------
// Base behaviour of the virtual operations

bool YControl::SaveAsPreset(YDataNode& preset, int32_t index, YControl* dialogParent, bool quiet,
                            const YString& proposedName)
{
    if (!YPresetable::SaveAsPreset(preset, index, dialogParent, quiet, proposedName))
        return false;
    // The whole subtree, without where the window stands.
    const FlagOverride subControls(*this, Flag::SaveSubControlState, true);
    const FlagOverride position(*this, Flag::SaveWindowPos, false);
    const FlagOverride size(*this, Flag::SaveWindowSize, false);
    StoreState(*preset.GetOrAddSubItem(YString("state")));
    return true;
}

bool YControl::LoadPreset(YDataNode& settings, YControl* /*dialogParent*/)
{
    YDataNode* state = settings.FindSubItem(YString("state"));
    if (!state)
        return false;
    YControl& window = windowControl ? *windowControl : *this;
    const bool collapsedBefore = IsCollapsed();
    {
        // Nothing relayouts while the state comes in, and a preset neither moves, resizes,
        // collapses nor expands a window.
        const FlagOverride laidOut(window, Flag::LaidOut, false);
        const FlagOverride subControls(*this, Flag::SaveSubControlState, true);
        const FlagOverride position(*this, Flag::SaveWindowPos, false);
        const FlagOverride size(*this, Flag::SaveWindowSize, false);
        LoadState(*state);
        *collapsed = collapsedBefore;
        Actualise();
    }
    RelayoutAfterChange();
    return true;
}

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

bool YControl::StoreState(YDataNode& node)
{
    bool stored = false;
    if (HasFlag(Flag::Collapsable))
    {
        node.SetAttribute(CollapsedKey, YVariant(IsCollapsed()));
        stored = true;
    }
    if (IsWindowControl() && HasFlag(Flag::SaveWindowPos))
    {
        node.SetAttribute(WindowPosKey, YVariant(FormatPair(x, y)));
        stored = true;
    }
    if (IsWindowControl() && HasFlag(Flag::SaveWindowSize))
    {
        int32_t shownWidth = 0;
        int32_t shownHeight = 0;
        GetCollapseAwareSize(shownWidth, shownHeight);
        const double zoom = ZoomOf(GetLook());
        node.SetAttribute(WindowSizeKey, YVariant(FormatPair(ClampToInt(std::round(shownWidth / zoom)),
                                                             ClampToInt(std::round(shownHeight / zoom)))));
        YWin32WindowSystem* const system = HasFlag(Flag::HasNativeWindow) ? SystemOf(this) : nullptr;
        if (system && system->IsMaximized(this))
            node.SetAttribute(MaximizedKey, YVariant(int32_t(1)));
        else
            node.RemoveAttribute(MaximizedKey);
    }
    if (!HasFlag(Flag::SaveSubControlState))
        return stored;
    for (int32_t i = 0; i < children.GetCount(); ++i)
    {
        YControl* const child = children[i];
        if (!child->HasFlag(Flag::EnableSaveState) || child->identifier.IsEmpty())
            continue;
        if (HasEarlierNamesake(i))
        {
            // Two children under one name would share (and overwrite) one subitem.
            ReportSwallowedException(YTextView("YControl::StoreState"),
                                     YException(YString("A second child with the same identifier stores no state: ") +
                                                child->identifier));
            continue;
        }
        YDataNode* existing = node.FindSubItem(child->identifier);
        YDataNode* item = existing ? existing : node.AddSubItem(child->identifier);
        if (child->StoreState(*item))
            stored = true;
        else if (!existing)
            node.RemoveSubItem(item);
    }
    return stored;
}

bool YControl::HasEarlierNamesake(int32_t index) const
{
    const YControl* const child = children[index];
    for (int32_t i = 0; i < index; ++i)
        if (children[i]->HasFlag(Flag::EnableSaveState) && children[i]->identifier == child->identifier)
            return true;
    return false;
}

void YControl::LoadState(YDataNode& node)
{
    if (HasFlag(Flag::Collapsable))
    {
        const YDataNode::Attribute* attribute = node.GetAttributes().Find(CollapsedKey);
        SetCollapsed(attribute && attribute->Value.ToBool());
    }
    if (IsWindowControl() && (HasFlag(Flag::SaveWindowPos) || HasFlag(Flag::SaveWindowSize)) &&
        ApplyWindowState(node))
        SetFlag(Flag::StateLoaded, true);
    if (!HasFlag(Flag::SaveSubControlState))
        return;
    for (YControl* child : children)
    {
        if (!child->HasFlag(Flag::EnableSaveState) || child->identifier.IsEmpty())
            continue;
        if (YDataNode* item = node.FindSubItem(child->identifier))
            child->LoadState(*item);
        else
            child->LoadDefaultState();
    }
}

// The maximised state, or the position with the size, of a window's state node; false
// when the node has neither.
bool YControl::ApplyWindowState(YDataNode& node)
{
    YWin32WindowSystem* const system = HasFlag(Flag::HasNativeWindow) ? SystemOf(this) : nullptr;
    const bool mayMaximize =
        (displayFlags & 0x02) && !IsCollapsed() && HasFlag(Flag::ResizableX) && HasFlag(Flag::ResizableY);
    if (mayMaximize)
    {
        const YDataNode::Attribute* maximized = node.GetAttributes().Find(MaximizedKey);
        if (maximized && maximized->Value.ToInt() != 0)
        {
            if (system)
            {
                system->SetMouseCapture(this, false);
                system->Maximize(this);
            }
            dragBorders = 0;
            SetFlag(Flag::WindowDragActive, false);
            return true;
        }
    }
    int32_t left = x;
    int32_t top = y;
    if (!ReadPair(node, WindowPosKey, left, top))
        return false;
    if (!HasFlag(Flag::LayoutValid))
        Layout();
    int64_t newWidth = width;
    int64_t newHeight = height;
    const double zoom = ZoomOf(GetLook());
    int32_t storedWidth = ClampToInt(std::round(width / zoom));
    int32_t storedHeight = ClampToInt(std::round(height / zoom));
    if (ReadPair(node, WindowSizeKey, storedWidth, storedHeight))
    {
        newWidth = ClampToInt(std::round(storedWidth * zoom));
        newHeight = ClampToInt(std::round(storedHeight * zoom));
    }
    if (newWidth <= 0 || newHeight <= 0)
    {
        newWidth = minWidth;
        newHeight = minHeight;
    }
    YRect area;
    if (system)
    {
        const YPoint corner{left, top};
        system->GetWorkAreaAt(area, &corner);
    }
    else
    {
        GetWorkArea(area);
    }
    const YRect fitted = FitIntoArea(left, top, newWidth, newHeight, area);
    SetPosition(fitted.left, fitted.top);
    if (IsCollapsed())
    {
        GetLook().GetCollapsedSize(*this, collapsedWidth, collapsedHeight);
        Resize(std::max(fitted.GetWidth(), collapsedWidth), collapsedHeight);
    }
    else
    {
        Resize(fitted.GetWidth(), fitted.GetHeight());
    }
    UpdateNativeWindowRect();
    return true;
}

void YControl::LoadDefaultState()
{
    for (YControl* child : children)
        if (child->HasFlag(Flag::EnableSaveState) && !child->identifier.IsEmpty())
            child->LoadDefaultState();
}
