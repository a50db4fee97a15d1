/*
 * Gives a node in a tree of user-interface controls its base behaviour: tree links, layouts,
 * focus, hover, mouse capture, modality, drag and drop, and event routing. DispatchEvent takes an
 * event in; pointer events go down to the capturing child or the one under the pointer, key events
 * follow the focus path, and notifications stay with the receiver. At the handling control
 * PreProcess, ProcessEvent and PostProcess run in that order, and a result of 0 means unhandled,
 * so FinishDispatch and the controls above get their turn. Focus, hover and capture are chains of
 * child pointers leading down from the window, so a control has to be taken out of them before it
 * is deleted or moved.
 */
#include "gui/YControl.h"

#include "core/YException.h"
#include "core/YSaturate.h"
#include "graphics/YControlDrawer.h"
#include "gui/YCursorImage.h"
#include "gui/YLayout.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindowPainter.h"
#include "gui/YWindowObserver.h"
#include "gui/YWindows.h"
#include "platform/YWindowMessages.h"
#include "window/YWindowConfiguration.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>

namespace
{
// The flag bytes of a new or reset control; byte 10 gains the close-when-deactivated
// switch when that is on by default, byte 11 keeps its two high bits through a reset.
constexpr uint8_t DefaultFlags[YControl::FlagByteCount] = {0x0E, 0x12, 0xC0, 0xC0, 0x01, 0x23,
                                                           0x6A, 0x01, 0x03, 0xF8, 0x51, 0x0F};
constexpr uint8_t KeptThroughReset = 0xC0;

std::atomic<bool> closesWhenDeactivatedByDefault{false};

// Walks from the end so that RemoveAt does not shift entries still to be visited, and goes on
// after a hit, so duplicates go too. A control that is not listed leaves the list unchanged.
void RemoveFromList(YArray<YControl*>& list, const YControl* control)
{
    for (int32_t i = list.GetCount() - 1; i >= 0; --i)
        if (list[i] == control)
            list.RemoveAt(i);
}

// The phase tells the shortcuts when they are asked. Early comes from PreviewEvent on the way
// down, so outer controls are asked first; Late comes from FinishDispatch on the way back, so
// inner controls are asked first.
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

// The window system, when the control's window has a native window; nullptr otherwise.
YWin32WindowSystem* SystemWithWindow(const YControl& control)
{
    const YControl* window = control.GetWindowControl();
    return window && window->HasFlag(YControl::Flag::HasNativeWindow) ? control.GetWindowSystem() : nullptr;
}

// The top-left corner of the control's window on the screen; (0, 0) without native window.
YPoint WindowScreenOrigin(const YControl& control)
{
    YRect rect{0, 0, -1, -1};
    if (YWin32WindowSystem* system = SystemWithWindow(control))
        system->GetWindowScreenRect(rect, control.GetWindowControl());
    return YPoint{rect.left, rect.top};
}

// The cursor of a window resize by its borders (1 left, 2 right, 4 top, 8 bottom).
int32_t ResizeCursorKind(uint8_t borders)
{
    // Mask 0x03 covers left and right, 0x0C top and bottom. Borders 5 (left 1 + top 4) sets both
    // and gives the diagonal cursor; 8 gives the vertical one. A value of 0 would also come out as
    // vertical, so callers test for it first.
    const bool horizontal = borders & 0x03;
    const bool vertical = borders & 0x0C;
    if (horizontal && vertical)
        return YCursorKind::DiagonalResize;
    return horizontal ? YCursorKind::HorizontalResize : YCursorKind::VerticalResize;
}


// Tab and the arrow keys, which move the focus along the tab ring.
bool IsFocusKey(uint32_t key)
{
    // The four arrow codes are consecutive (left, up, right, down), so the range test covers
    // exactly these.
    return key == VK_TAB || (key >= VK_LEFT && key <= VK_DOWN);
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
    // Reset has to come first: it writes the default identifier and colour, which the lines below
    // replace with the given text and the parent's values.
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
        TearDown();
    // An ordinary control has already emptied its layout list in TearDown; this call matters for
    // the window root, which skips it.
    DeleteLayouts();
}

// Takes the control out of everything that could still reach it, closes and cancels its
// windows, and deletes its subtree, each child after its parent's OnDestroy.
void YControl::TearDown()
{
    // Nothing lays the window out while its tree is taken apart.
    YControl* const window = windowControl;
    const bool windowLaidOut = window && window->HasFlag(Flag::LaidOut);
    if (window)
        window->SetFlag(Flag::LaidOut, false);

    // Handlers of OnDestroy run at once, while parent, children and layouts are still in place,
    // and the children hear of it through OnParentDestroying before the first of them is deleted.
    YControlEventArgs destroying;
    destroying.Control = this;
    OnDestroy.ExecuteImmediately(destroying);
    if (YWindows* windows = YWindows::GetGlobal())
        windows->CancelRepaint(this);
    for (YControl* child : children)
        child->OnParentDestroying();

    // Unlink reads this control's tab links and parent to join its neighbours and clear the paths
    // through it. ClearRoutingRecords wipes those links, so in the reverse order the neighbours
    // would keep pointing at a deleted control.
    Unlink();
    ClearRoutingRecords();
    defaultControls.Free();
    captionContent = YItemContentRef();
    if (IsWindowControl() && IsWindowShown())
        CloseWindow();
    LeaveParentLayout();
    DeleteLayouts();
    ReleaseStyleData();

    // Each child takes itself out of the list.
    while (!children.IsEmpty())
        delete children[0];
    // The deletion loop of a parent takes children[0] again and again and ends because of this
    // removal.
    if (parent)
        RemoveFromList(parent->children, this);

    if (IsWindowControl())
    {
        DestroyWindow();
        // Leaving the owner's ownedWindows keeps the owner's FindModalWindow from walking into a
        // deleted window.
        SetOwnerWindow(nullptr);
        SetFlag(Flag::AutoSaveState, false);
        // The list is moved into a local, so changes to ownedWindows during the loop cannot
        // disturb the walk.
        YArray<YControl*> owned(std::move(ownedWindows));
        for (YControl* ownedWindow : owned)
        {
            // The back pointer goes before the cancel, so the owned window no longer refers to an
            // owner that is being destroyed.
            ownedWindow->ownerWindow = nullptr;
            ownedWindow->CancelWindow();
        }
    }
    // Restores the value remembered at the start rather than plain true, so a window that was not
    // laid out before does not become so by losing a control.
    if (window)
        window->SetFlag(Flag::LaidOut, windowLaidOut);
}

// Affects controls that are constructed or reset afterwards, since Reset is where the value is
// read; existing controls keep their flag.
void YControl::SetClosesWhenDeactivatedByDefault(bool on)
{
    closesWhenDeactivatedByDefault.store(on, std::memory_order_relaxed);
}

// Puts flags, sizes, appearance and the control's own routing records back to their defaults.
// Parent, window, children, layouts, style and tab links stay as they are, and records in
// ancestors that lead here are not touched.
void YControl::Reset()
{
    // Read before the table overwrites the byte. With 0xC5 stored, 0xC0 is kept and the byte ends
    // as 0x0F | 0xC0 = 0xCF.
    const uint8_t kept = flags[11] & KeptThroughReset;
    std::copy(std::begin(DefaultFlags), std::end(DefaultFlags), flags);
    flags[11] |= kept;
    SetFlag(Flag::CloseWhenDeactivated, closesWhenDeactivatedByDefault.load(std::memory_order_relaxed));
    sortOrder = 0;
    identifier = YString("IDNotDefined");

    x = y = width = height = 0;
    minWidth = minHeight = 0;
    // The largest int32_t, which in effect means no upper limit.
    maxWidth = maxHeight = 0x7FFFFFFF;
    minClientWidth = minClientHeight = 0;
    scaleFactor = 1.0f;
    ownCollapsed = false;
    // The collapsed state is read through a pointer, so it may live in a bool outside the control;
    // a reset leads it back to the control's own.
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

// Controls attached to a root become windows of their own, see Attach, and the destructor of a
// root skips TearDown.
void YControl::MakeWindowRoot(YWindowsModule& owningModule)
{
    module = &owningModule;
    SetFlag(Flag::WindowRoot, true);
}

void YControl::SetFlag(Flag flag, bool on)
{
    // The low three bits of the flag number choose the bit and the rest choose the byte. Flag 13
    // is bit 5 (mask 0x20) of byte 1.
    const uint8_t bit = uint8_t(1u << (int(flag) & 7));
    uint8_t& byte = flags[int(flag) >> 3];
    byte = on ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

// ---------------------------------------------------------------------------------------
// The tree

void YControl::Attach(YControl* newParent)
{
    // Without a parent, or directly under the root, the control is its own window; the root does
    // not list it as a child. Attach neither leaves a previous parent nor updates the descendants'
    // windowControl, so a caller that moves a control does both, as SetParent shows.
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

// The control itself is not counted: two children, one of them with three children of its own,
// make 5.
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

// The style is kept at the window, so setting it on one control changes the whole window, and the
// update starts there. Without a window the call does nothing.
void YControl::SetStyle(YStyleInterface* newStyle)
{
    if (!windowControl || windowControl->style == newStyle)
        return;
    windowControl->style = newStyle;
    windowControl->UpdateStyle();
}

// Builds the path from the control upwards, putting ancestors in front. The limit cuts single
// identifiers, not the whole path: Main, Panel and Button with a limit of 3 give "Mai_Pan_But".
// Controls with an empty identifier are left out together with their separator.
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
    // Detach has to run while ownerLayout still points to the layout. A control held by a layout
    // is not looked at for the client-layout role.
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
    // Runs while windowControl is still the old window, because ReleaseStyleData finds the painter
    // and observer to notify through it.
    UpdateStyle();
    // The old window's records may lead into the control's subtree.
    if (windowControl)
        windowControl->ClearWindowRecords();
    if (parent)
        RemoveFromList(parent->children, this);
    Attach(newParent);
    // Attach changed the window of this control alone; without this step the subtree would go on
    // using the old window's focus, style and native window.
    PropagateWindowControl();
    // The new window's focus, default controls and its own tab links start empty, as its tree has
    // changed; BuildTabOrder can link the ring again.
    windowControl->ClearWindowRecords();
    windowControl->UpdateAcceptFiles();
}

// Deletes the children from index first on and returns whether the window's focused control was in
// one of the deleted subtrees. With first above 0, children flagged Keep survive; with 0 they go
// too, and the style data is released. The layouts are deleted in either case.
bool YControl::RemoveChildren(int32_t first)
{
    YControl* const window = windowControl;
    // A captured child means that the ancestors' capture records lead through this control, so the
    // whole chain up is cleared before the children go.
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
    // Remembered now, because the first child deleted clears the window's focusedControl in
    // Unlink.
    YControl* const focused = window ? window->focusedControl : nullptr;
    // The index moves on for a kept child alone; after a delete the next child slides into the
    // same place. With children A, B (Keep), C, D and first 1, B is passed, then C and D are both
    // deleted at index 2, leaving A and B.
    for (int32_t index = std::max(first, 0); index < children.GetCount();)
    {
        YControl* child = children[index];
        if (first > 0 && child->HasFlag(Flag::Keep))
        {
            ++index;
            continue;
        }
        // Looks for the child among the focused control's ancestors, before the delete frees them.
        // Once focusedGone is true the condition ends the loop at once, so the remembered pointer,
        // which may then be stale, is not followed again.
        for (const YControl* control = focused; control && !focusedGone; control = control->parent)
            focusedGone = control == child;
        delete child; // takes itself out of the list
    }

    // The control itself stays in its window's tab ring (its children left it on their own).
    focusedControl = focusChild = hoverChild = captureChild = nullptr;
    linkedControl = nullptr;
    if (window)
    {
        // The window's focus record is cleared even if the focused control survived; the return
        // value covers the deleted ones alone.
        window->focusedControl = nullptr;
        window->defaultControls.Free();
    }
    return focusedGone;
}

// Keeps the pointer and the child's ClientLayout flag in step: the former child loses the flag
// before the new one gets it. Null ends the role without a successor.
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
    // Children with equal keys keep their order, which matters because FindChildAt gives
    // overlapping children to the first in the list.
    std::stable_sort(children.begin(), children.end(),
                     [](const YControl* a, const YControl* b) { return CompareSortKeys(*a, *b) < 0; });
}

// Lists the window's tree with each parent before its children, then links the list into a ring.
// Window W with children A (holding A1) and B gives W, A, A1, B and back to W. Controls added
// later stay outside the ring until it is built again.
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
        // Pushed in reverse, because the stack hands out the last entry first; the first child is
        // thus visited first.
        for (int32_t i = control->children.GetCount() - 1; i >= 0; --i)
            pending.Add(control->children[i]);
    }
    const int32_t count = walk.GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        // The remainder closes the ring at both ends: with four controls, index 3 gets (3 + 1) % 4
        // = 0 as next, and index 0 gets (0 + 3) % 4 = 3 as previous. The list holds at least the
        // top control, so count is not 0.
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

// Searches below the control and returns whether a descendant accepts files; the control's own
// flag does not count. The window's flag is switched on by a find but not switched off when
// nothing is found.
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

// Unlike ClearWindowRecords, this leaves the linked control and the default controls alone.
void YControl::ClearRoutingRecords()
{
    focusedControl = focusChild = hoverChild = captureChild = nullptr;
    nextInTabOrder = previousInTabOrder = nullptr;
}

void YControl::ReleaseStyleData()
{
    // With the flag off, UpdateStyle returns at once, so style data is not released a second time
    // before the geometry has been done again.
    SetFlag(Flag::GeometryDone, false);
    if (YWindowPainter* painter = GetPainterOfWindow())
        painter->OnStyleDetach(*this);
    if (windowControl && windowControl->windowObserver)
        windowControl->windowObserver->ReleaseControl(*this);
}

void YControl::Unlink()
{
    // Whichever control held the focus: the focus path may run through this one.
    if (windowControl)
    {
        windowControl->focusedControl = nullptr;
        RemoveFromList(windowControl->defaultControls, this);
    }
    // The drag source is a plain pointer shared through YWindows and would otherwise outlive the
    // control.
    if (YWindows* windows = YWindows::GetGlobal(); windows && windows->GetDragSource() == this)
        windows->SetDragSource(nullptr);
    ClearPathToHere(&YControl::focusChild);
    ClearPathToHere(&YControl::hoverChild);
    ClearPathToHere(&YControl::captureChild);
    // Joins the two neighbours; a ring of one has nothing to join. If A and B form a ring and B
    // goes, both links of A come to point at A. The control's own links stay set here, and
    // TearDown clears them next.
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
}

// Makes the chosen record of each ancestor point to its child on the way here. For a button in a
// panel in a window, the panel points to the button and the window to the panel. The control's own
// record is not changed, so the caller clears it if the path is to end here.
void YControl::SetPathToHere(YControl* YControl::*record)
{
    YControl* below = this;
    for (YControl* ancestor = parent; ancestor; ancestor = ancestor->parent)
    {
        ancestor->*record = below;
        below = ancestor;
    }
}

// Stops at the first ancestor whose record leads elsewhere, so the path to another control stays
// whole.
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
    // The list holds raw pointers, so ownership passes to the control here and ends in
    // DeleteLayouts.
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

// Stores x and y and nothing else. Hit tests use windowX and windowY, which SetWindowPosition
// sets.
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
    // Collapsing replaces the height but can only widen the width. A 200 by 150 control with a
    // collapsed size of 120 by 24 counts as 200 by 24; with a collapsed width of 260 it counts as
    // 260 by 24.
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
    return shownWidth > 0 && shownHeight > 0 && IsShown();
}

// Does not wait: one caller turns the guard from 0 to 1 and the others get false, including a
// nested attempt on the same thread. Whoever got true must call LeaveWindowUpdate, whose release
// store makes its changes visible to the next one to enter.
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
    // The owner may be a control inside a window; its window is what counts.
    YControl* const window = owner ? owner->windowControl : nullptr;
    if (window == ownerWindow)
        return;
    if (ownerWindow)
        RemoveFromList(ownerWindow->ownedWindows, this);
    ownerWindow = window;
    const YWindows* windows = YWindows::GetGlobal();
    // The owner lists this window only if it is known to YWindows or no YWindows exists, whereas
    // ownerWindow is set in either case.
    if (window && (!windows || windows->ContainsWindow(window)))
        window->ownedWindows.Add(this);
    if (window && window->style && window->style != style)
        SetStyle(window->style);
    // An existing native window is told about the new relation, also when the owner has become
    // null.
    if (HasFlag(Flag::HasNativeWindow))
        if (YWin32WindowSystem* system = GetWindowSystem())
            system->EmbedInWindow(this, window, HasFlag(Flag::EmbedInOwner));
}

// The order of adding is the order in which FinishDispatch asks the controls. A control already
// listed is not added again, so it is asked once for an event.
void YControl::AddDefaultControl(YControl* control)
{
    for (const YControl* listed : defaultControls)
        if (listed == control)
            return;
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
        // Switching EnabledSubControls off disables the children while the parent itself stays
        // enabled; a child that is a FramePart is exempt.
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
    // Without a native window the shown size is not required, so focus can be set up before the
    // window exists.
    if (IsShownWithSize() || !windowControl || !windowControl->HasFlag(Flag::HasNativeWindow))
        return true;
    // Until its window shows, a control shown inside it may take the focus it will have
    // then; the hidden window itself does not count.
    for (const YControl* control = this; control && control != windowControl; control = control->parent)
        if (!control->IsVisible())
            return false;
    YWin32WindowSystem* system = GetWindowSystem();
    // A native window already on screen gives no such credit: there a control must be shown with a
    // size.
    return !system || !system->IsVisible(windowControl);
}

void YControl::SetEnabled(bool on)
{
    if (IsEnabled() == on)
        return;
    SetFlag(Flag::Enabled, on);
    Invalidate();
    if (linkedControl)
        linkedControl->SetEnabled(on);
    // The focus moves last, when the flag is already off, so the search also passes over this
    // control's descendants.
    if (!on)
        MoveFocusAway();
}

void YControl::SetFocus()
{
    if (IsWindowControl())
        ActivateWindow();
    YControl* const window = windowControl;
    if (!window || window->focusedControl == this || !CanTakeFocus())
        return;
    YControl* const old = window->focusedControl;
    // The records change before either event goes out, so a FocusLost handler already sees the new
    // focused control. The previous control is told first, then the new one.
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

void YControl::FocusNext()
{
    if (YControl* target = FindFocusTarget(true))
        target->SetFocus();
}

void YControl::FocusPrevious()
{
    if (YControl* target = FindFocusTarget(false))
        target->SetFocus();
}

// Acts when the focus is on this control or on one of its descendants. If the ring offers no other
// target, the focus stays where it is.
void YControl::MoveFocusAway()
{
    if (!IsOnFocusPath())
        return;
    YControl* target = FindFocusTarget(true);
    if (target && target != this)
        target->SetFocus();
}

YControl* YControl::FindFocusTarget(bool forwards)
{
    // A full ring comes back after as many steps as the window has controls; a ring left
    // over from another tree may never come back.
    const int32_t steps = windowControl ? windowControl->CountDescendants() + 1 : 1;
    YControl* control = this;
    for (int32_t step = 0; step < steps; ++step)
    {
        control = forwards ? control->nextInTabOrder : control->previousInTabOrder;
        // Ends in one of three ways: null at an open end of the ring, this control after a full
        // round without a taker, or the first control that can take the focus. The control itself
        // is returned untested, as SetFocus makes the check.
        if (!control || control == this || control->CanTakeFocus())
            return control;
    }
    return nullptr;
}

// Checks the links all the way to the window, because SetFocus leaves old records in branches it
// no longer uses. A panel may still point to the button that had the focus before, but the window
// then points to another child. The window itself is on the path whenever a control is focused.
bool YControl::IsOnFocusPath() const
{
    if (!windowControl || !windowControl->focusedControl)
        return false;
    for (const YControl* control = this; control != windowControl; control = control->parent)
        if (!control->parent || control->parent->focusChild != control)
            return false;
    return true;
}

void YControl::CaptureMouse()
{
    // The capture path ends at this control, so a capture left below it must not draw events
    // further down.
    captureChild = nullptr;
    YControl* below = this;
    for (YControl* ancestor = parent; ancestor; ancestor = ancestor->parent)
    {
        ancestor->captureChild = below;
        if (ancestor->hoverChild && ancestor->hoverChild != below)
        {
            ancestor->hoverChild->EndHover();
            // Written after EndHover, which sets the parent's hoverChild to null.
            ancestor->hoverChild = below;
        }
        below = ancestor;
    }
    if (YWin32WindowSystem* system = SystemWithWindow(*this))
        system->SetMouseCapture(windowControl, true);
}

// Clears the capture records from here up to the window without checking that this control held
// the capture, so calling it twice or without a capture does no harm.
void YControl::ReleaseMouse()
{
    for (YControl* control = this; control; control = control->parent)
        control->captureChild = nullptr;
    if (YWin32WindowSystem* system = SystemWithWindow(*this))
        system->SetMouseCapture(windowControl, false);
}

// ---------------------------------------------------------------------------------------
// What the window procedure calls: hit tests, hover, cursor, activation and modality

bool YControl::IsHitAt(int32_t pointX, int32_t pointY, bool enabledOnly) const
{
    if (!IsVisible() || HasFlag(Flag::MouseTransparent) || !ContainsWindowPoint(pointX, pointY))
        return false;
    // With enabledOnly, a disabled control or one that does not receive the mouse lets the search
    // go on to the siblings behind it.
    return !enabledOnly || (IsEnabledInTree() && HasFlag(Flag::ReceivesMouse));
}

YControl* YControl::FindChildAt(int32_t pointX, int32_t pointY, bool enabledOnly) const
{
    for (YControl* child : children)
        if (child->IsHitAt(pointX, pointY, enabledOnly))
            return child;
    return nullptr;
}

// Goes down as long as a child contains the point and returns this control if none does. Whether
// this control contains the point is not tested; RefreshHover does so beforehand.
YControl* YControl::FindDeepestChildAt(int32_t pointX, int32_t pointY, bool enabledOnly)
{
    YControl* found = this;
    while (YControl* child = found->FindChildAt(pointX, pointY, enabledOnly))
        found = child;
    return found;
}

YControl* YControl::FindNextSiblingAt(int32_t pointX, int32_t pointY, bool enabledOnly) const
{
    if (!parent)
        return nullptr;
    bool after = false;
    for (YControl* sibling : parent->children)
    {
        if (after && sibling->IsHitAt(pointX, pointY, enabledOnly))
            return sibling;
        // Set after the test, so the control itself is not found, only siblings later in the list.
        after = after || sibling == this;
    }
    return nullptr;
}

void YControl::ActivateWindow()
{
    YWin32WindowSystem* system = SystemWithWindow(*this);
    if (!system)
        return;
    if (ownerWindow)
    {
        YControlEvent ownerLost;
        ownerLost.Control = ownerWindow;
        ownerLost.Type = YControlEventType::WindowActivation;
        ownerLost.OtherWindow = this;
        ownerWindow->DispatchEvent(ownerLost);
        ownerWindow->EndHover();
    }
    EndHover();
    // A modal window below takes the activation in this window's place.
    YControl* const modal = FindDeepestModalWindow();
    if (modal && modal != this)
    {
        system->BringToFront(modal);
        return;
    }
    system->BringToFront(windowControl);
    YControlEvent activated;
    activated.Control = windowControl;
    activated.Type = YControlEventType::WindowActivated;
    activated.Outcome = 1;
    ProcessEvent(activated);
    // Set by hand, because PreProcess sets it for WindowActivation and not for the WindowActivated
    // event handed to ProcessEvent here.
    SetFlag(Flag::WindowActive, true);
}

// Searches the owned windows depth first. A shown modal window is returned before its own owned
// windows are searched, and windows that are not modal are searched through.
YControl* YControl::FindModalWindow() const
{
    for (YControl* owned : ownedWindows)
    {
        if (owned->RunsModally() && owned->IsShownWithSize())
            return owned;
        if (YControl* deeper = owned->FindModalWindow())
            return deeper;
    }
    return nullptr;
}

// Climbs through the owners to the first Modal window or the outermost one, then follows modal
// windows down to the last. If Main owns modal A and A owns modal B, starting at Main or A gives
// B. Starting at B gives null, because the climb stops at B and nothing modal lies below.
YControl* YControl::FindDeepestModalWindow() const
{
    const YControl* top = windowControl ? windowControl : this;
    while (!top->HasFlag(Flag::Modal) && top->ownerWindow)
        top = top->ownerWindow;
    YControl* deepest = nullptr;
    for (YControl* modal = top->FindModalWindow(); modal; modal = modal->FindModalWindow())
        deepest = modal;
    return deepest;
}

bool YControl::IsActiveModalWindow() const
{
    const YControl* const deepest = FindDeepestModalWindow();
    // Null also counts as yes: either nothing is modal or this is the innermost modal window
    // itself.
    return !deepest || deepest == this;
}

void YControl::CaptureLost()
{
    // The capturing control below goes first, while this control still leads to it.
    if (captureChild)
        captureChild->CaptureLost();
    captureChild = nullptr;
    SetFlag(Flag::Hovered, false);
    // The chain below loses its Hovered flags without the MouseLeave notices that EndHover would
    // send.
    for (YControl* hovered = std::exchange(hoverChild, nullptr); hovered;
         hovered = std::exchange(hovered->hoverChild, nullptr))
        hovered->SetFlag(Flag::Hovered, false);
    DispatchPointerNotice(YControlEventType::MouseLeave);
    const YPoint pointer = GetWindowCursorPos();
    // For a control below, the parent's captureChild still points to it at this moment, so
    // UpdateHover returns without effect. The control where the call started is the one that finds
    // the new hover.
    UpdateHover(pointer.x, pointer.y, nullptr);
}

void YControl::UpdateHover(int32_t pointX, int32_t pointY, YControl* hit)
{
    // Hover stands still during a capture or a window drag, and also in the control that holds the
    // capture.
    if (captureChild || HasFlag(Flag::WindowDragRunning) || (parent && parent->captureChild == this))
        return;
    if (!hit)
        hit = FindChildAt(pointX, pointY, false);
    if (hoverChild && hoverChild != hit)
        hoverChild->EndHover();
    hoverChild = hit;
    // The flag makes BeginHover run once per stay, so further moves do not repeat MouseEnter.
    if (!HasFlag(Flag::Hovered))
        BeginHover();
}

void YControl::BeginHover()
{
    SetFlag(Flag::Hovered, true);
    if (parent)
        parent->hoverChild = this;
    DispatchPointerNotice(YControlEventType::MouseEnter);
    if (YWin32WindowSystem* system = IsWindowControl() ? SystemWithWindow(*this) : nullptr)
        system->TrackMouseLeave(this, true);
}

void YControl::EndHover()
{
    if (YWin32WindowSystem* system = IsWindowControl() ? SystemWithWindow(*this) : nullptr)
        system->TrackMouseLeave(this, false);
    // The record is emptied before the call, and the inner control finishes first, so MouseLeave
    // goes out from the deepest hovered control upwards.
    if (YControl* const hovered = std::exchange(hoverChild, nullptr))
        hovered->EndHover();
    SetFlag(Flag::Hovered, false);
    captureChild = nullptr;
    if (parent && parent->hoverChild == this)
        parent->hoverChild = nullptr;
    DispatchPointerNotice(YControlEventType::MouseLeave);
}

void YControl::DispatchPointerNotice(int32_t type)
{
    const YPoint pointer = GetWindowCursorPos();
    YControlEvent notice;
    notice.Control = windowControl;
    notice.Type = type;
    notice.X = pointer.x;
    notice.Y = pointer.y;
    notice.Modifiers = GetModifierKeys();
    DispatchEvent(notice);
}

void YControl::UpdateCursor(int32_t pointX, int32_t pointY)
{
    YWin32WindowSystem* system = SystemWithWindow(*this);
    if (!system)
        return;
    const YWindows* windows = YWindows::GetGlobal();
    const void* cursor = nullptr;
    int32_t kind = YCursorKind::Arrow;
    // The order is the precedence: a running drag, then the application-wide override, then the
    // controls' own wish, asked for only in an active window. Otherwise the arrow remains.
    if (YControl* source = GetDragSource())
        kind = DragOver(source, GetDragText(), pointX, pointY) ? YCursorKind::DropPossible : YCursorKind::DropRefused;
    else if (windows && windows->GetCursorOverride() != YCursorKind::Undecided)
        kind = windows->GetCursorOverride();
    else if (windowControl->HasFlag(Flag::WindowActive))
        kind = AskCursorShape(SaturateInt32(int64_t(pointX) + windowX), SaturateInt32(int64_t(pointY) + windowY), cursor);
    // The cursor a control hands out is a cursor image; the standard cursor of the kind
    // shows otherwise.
    system->SetCursorShape(windowControl, static_cast<YCursorImage*>(const_cast<void*>(cursor)), kind);
}

int32_t YControl::AskCursorShape(int32_t pointX, int32_t pointY, const void*& cursor)
{
    // A control that leaves the shape undecided passes the question to the next sibling under the
    // same point.
    for (YControl* asked = this; asked; asked = asked->FindNextSiblingAt(pointX, pointY, true))
    {
        // Cleared for each control asked, so a cursor from an earlier one cannot remain in the
        // answer.
        cursor = nullptr;
        const int32_t kind = asked->GetCursorShape(SaturateInt32(int64_t(pointX) - asked->windowX),
                                                   SaturateInt32(int64_t(pointY) - asked->windowY), cursor);
        if (kind != YCursorKind::Undecided)
            return kind;
        // An image handed out with an undecided kind also counts as an answer; the arrow is then
        // the kind that goes with it.
        if (cursor)
            return YCursorKind::Arrow;
    }
    return YCursorKind::Arrow;
}

void YControl::RefreshHover()
{
    YWin32WindowSystem* system = SystemWithWindow(*this);
    if (!system)
        return;
    const YPoint pointer = GetWindowCursorPos();
    if (ContainsWindowPoint(pointer.x, pointer.y))
    {
        YControl* const target = FindDeepestChildAt(pointer.x, pointer.y, true);
        target->UpdateCursor(SaturateInt32(int64_t(pointer.x) - target->windowX),
                             SaturateInt32(int64_t(pointer.y) - target->windowY));
    }
    else if (HasFlag(Flag::WindowDragRunning) && dragBorders != 0)
    {
        // During a border resize the pointer may run outside the window; the resize cursor is kept
        // there.
        system->SetCursorShape(windowControl, nullptr, ResizeCursorKind(dragBorders));
    }
}

void YControl::WindowSizeChanged(int32_t newWidth, int32_t newHeight)
{
    // A size without extent is replaced by the minimum size. Otherwise each direction is raised to
    // its minimum, so width 250 with a minimum of 300 becomes 300. While collapsed the stored size
    // is kept, but the layout still runs.
    if (newWidth < 1 || newHeight == 0)
        SetSize(minWidth, minHeight);
    else if (newWidth == width && newHeight == height)
        return;
    else if (!IsCollapsed())
        SetSize(std::max(newWidth, minWidth), std::max(newHeight, minHeight));
    if (HasFlag(Flag::LaidOut))
        RelayoutWindow();
}

bool YControl::HandleDroppedFiles(const YStringArray& files)
{
    if (!IsActiveModalWindow())
        return false;
    const YPoint pointer = GetWindowCursorPos();
    // The search goes from the deepest enabled control upwards, and the first one flagged
    // AcceptsFiles decides the result.
    for (YControl* control = FindDeepestChildAt(pointer.x, pointer.y, true); control; control = control->parent)
        if (control->HasFlag(Flag::AcceptsFiles))
            return control->AcceptFiles(files);
    return false;
}

YPoint YControl::GetWindowCursorPos() const
{
    YPoint pointer;
    YWin32WindowSystem* system = GetWindowSystem();
    if (system && windowControl)
        system->GetMouseWindowPos(pointer, windowControl);
    return pointer;
}

uint8_t YControl::GetModifierKeys() const
{
    uint8_t keys = YModifierKeys::Get();
    if (YWin32WindowSystem* system = SystemWithWindow(*this))
        system->GetModifierKeys(keys);
    return keys;
}

YPoint YControl::GetScreenCursorPos() const
{
    YPoint pointer;
    if (YWin32WindowSystem* system = SystemWithWindow(*this))
        system->GetMouseScreenPos(pointer);
    return pointer;
}

YPoint YControl::GetCursorPos() const
{
    if (!SystemWithWindow(*this))
        return YPoint{};
    const YPoint pointer = GetWindowCursorPos();
    return YPoint{SaturateInt32(int64_t(pointer.x) - windowX), SaturateInt32(int64_t(pointer.y) - windowY)};
}

// The point is relative to this control and becomes a window point by adding its offset. The
// return value tells where the pointer is to be taken to be: the point if the move worked, the
// fallback if it was not wanted, not possible or failed.
YPoint YControl::SetCursorPos(YPoint point, YPoint fallback, bool keep)
{
    YWin32WindowSystem* system = GetWindowSystem();
    if (keep || YWindowConfiguration::IsOn(YWindowConfiguration::TabletMode) || !system || !windowControl ||
        !windowControl->HasFlag(Flag::HasNativeWindow))
        return fallback;
    if (!system->SetMousePos(windowControl, YPoint{point.x + windowX, point.y + windowY}))
        return fallback;
    return point;
}

// ---------------------------------------------------------------------------------------
// Drag and drop between controls

YControl* YControl::GetDragSource()
{
    const YWindows* windows = YWindows::GetGlobal();
    return windows ? windows->GetDragSource() : nullptr;
}

const YString& YControl::GetDragText()
{
    // The function returns a reference, so the empty text needs an object that outlives the call.
    static const YString none;
    const YWindows* windows = YWindows::GetGlobal();
    return windows ? windows->GetDragText() : none;
}

void YControl::StartDragDrop(const YString& text)
{
    RunGuarded("YControl::StartDragDrop", [&] {
        YWindows* windows = YWindows::GetGlobal();
        if (!windows)
            return;
        windows->SetDragText(text);
        windows->SetDragSource(this);
        // Without a capture, the following moves and the release reach the control under the
        // pointer instead of the source.
        ReleaseMouse();
    });
}

void YControl::FinishDragDrop(const YControlEvent& event)
{
    RunGuarded("YControl::FinishDragDrop", [&] {
        YControl* const source = GetDragSource();
        if (source)
        {
            // The drag is over before the handlers run, so a handler that starts another one is
            // not undone here.
            YWindows::GetGlobal()->SetDragSource(nullptr);
            // Copies: a handler may start the next drag.
            const YString text = GetDragText();
            const int32_t pointX = SaturateInt32(int64_t(event.X) - windowX);
            const int32_t pointY = SaturateInt32(int64_t(event.Y) - windowY);
            const bool accepted = DropData(source, text, pointX, pointY);
            source->EndDrag(this, text, pointX, pointY, accepted);
            // The release arrived at this control, so the source would otherwise remain pressed
            // and keep its capture.
            source->SetFlag(Flag::LeftPressed, false);
            source->ReleaseMouse();
            source->Invalidate();
        }
        SetFlag(Flag::LeftPressed, false);
        ReleaseMouse();
    });
}

// With tell false the drag ends without an EndDrag call, as on a new button press; Escape passes
// true. The text is copied for the handler, which may change the shared one.
void YControl::CancelDrag(bool tell)
{
    YWindows* windows = YWindows::GetGlobal();
    if (!windows || !windows->GetDragSource())
        return;
    windows->SetDragSource(nullptr);
    if (tell)
        EndDrag(this, YString(windows->GetDragText()), 0, 0, false);
}

// ---------------------------------------------------------------------------------------
// Events

int32_t YControl::DispatchEvent(YControlEvent& event)
{
    if (event.IsPointerEvent())
        return DispatchPointerEvent(event);
    if (event.IsKeyEvent())
        return DispatchKeyEvent(event);
    // Notifications stay with the control.
    return FinishDispatch(event, HandleEvent(event, false));
}

int32_t YControl::SendEventTo(YControl* target, YControlEvent& event)
{
    if (!target)
        return 0;
    if (event.IsPointerEvent())
    {
        const YPoint from = WindowScreenOrigin(*this);
        const YPoint to = WindowScreenOrigin(*target);
        // Goes from an offset within this control to screen coordinates and back to an offset
        // within the target. With offset 20, X 5 and window origin 100 here, and offset 10 and
        // window origin 40 there, X becomes 20 + 5 + 100 - 10 - 40 = 75. The caller's event is
        // changed in place.
        event.X = SaturateInt32(int64_t(windowX) + event.X + from.x - target->windowX - to.x);
        event.Y = SaturateInt32(int64_t(windowY) + event.Y + from.y - target->windowY - to.y);
    }
    return target->DispatchEvent(event);
}

int32_t YControl::DispatchPointerEvent(YControlEvent& event)
{
    YControl* const hit = FindChildAt(event.X, event.Y, false);
    // Touch contacts do not move the hover.
    if (event.Type <= YControlEventType::MouseWheel && event.TouchContact == 0)
        UpdateHover(event.X, event.Y, hit);
    // The hook sees a left release after it was processed.
    const bool hookFirst = event.Type != YControlEventType::LeftButtonUp;
    if (hookFirst && OfferToHook(event))
        return 1;
    int32_t result = 0;
    if (!PreviewEvent(hit, event))
        result = captureChild ? captureChild->DispatchEvent(event) : RoutePointerEvent(event, hit);
    if (!hookFirst && OfferToHook(event))
        return 1;
    return FinishDispatch(event, result);
}

int32_t YControl::RoutePointerEvent(YControlEvent& event, YControl* hit)
{
    // The capturing control handles the event itself even when one of its children lies under the
    // pointer.
    const bool holdsCapture = parent && parent->captureChild == this;
    if (hit && !holdsCapture && hit->IsEnabledInTree() && hit->HasFlag(Flag::ReceivesMouse) &&
        hit->IsShownWithSize())
    {
        if (const int32_t result = hit->DispatchEvent(event))
            return result;
        // Left unhandled below, the event bubbles here; the cursor stays the child's.
        return HandlePointerEvent(event);
    }
    const int32_t result = HandlePointerEvent(event);
    // Done where the route ends, so an ancestor to which the event bubbles does not replace the
    // child's cursor.
    if (!HasFlag(Flag::MouseTransparent))
        UpdateCursor(SaturateInt32(int64_t(event.X) - windowX), SaturateInt32(int64_t(event.Y) - windowY));
    return result;
}

int32_t YControl::HandlePointerEvent(YControlEvent& event)
{
    const bool handles = !HasFlag(Flag::MouseTransparent);
    YControl* const dragSource = GetDragSource();
    switch (event.Type)
    {
    case YControlEventType::LeftButtonUp:
        if (dragSource)
        {
            FinishDragDrop(event);
            return 0;
        }
        // A release counts only if this control saw the press; one that began elsewhere is
        // ignored. The same holds for the other two buttons.
        return handles && HasFlag(Flag::LeftPressed) ? HandleEvent(event, false) : 0;
    case YControlEventType::RightButtonUp:
        return handles && HasFlag(Flag::RightPressed) ? HandleEvent(event, false) : 0;
    case YControlEventType::MiddleButtonUp:
        return handles && HasFlag(Flag::MiddlePressed) ? HandleEvent(event, false) : 0;
    case YControlEventType::MouseMove:
        // Only the cursor uses the answer.
        if (dragSource)
            DragOver(dragSource, GetDragText(), SaturateInt32(int64_t(event.X) - windowX),
                     SaturateInt32(int64_t(event.Y) - windowY));
        return handles ? HandleEvent(event, false) : 0;
    default:
        return handles ? HandleEvent(event, false) : 0;
    }
}

int32_t YControl::DispatchKeyEvent(YControlEvent& event)
{
    if (IsWindowControl() && event.Key == VK_RETURN)
    {
        // The release of an Enter pressed in another window (the menu row that opened this
        // window by Enter) is not this window's: it would click its default button.
        if (event.Type == YControlEventType::KeyDown)
            SetFlag(Flag::EnterWentDown, true);
        else if (event.Type == YControlEventType::KeyUp && !HasFlag(Flag::EnterWentDown))
            return 0;
        else if (event.Type == YControlEventType::KeyUp)
            SetFlag(Flag::EnterWentDown, false);
    }
    // The preview runs at each level before the event goes further down, so an outer control can
    // take a key away from the focused one.
    if (const int32_t previewed = PreviewEvent(focusChild, event))
        return previewed;
    // Down the focus path; the focused control, or the last one on the path, handles it.
    const bool pathGoesOn = windowControl && windowControl->focusedControl && focusChild;
    return FinishDispatch(event, pathGoesOn ? focusChild->DispatchEvent(event) : HandleEvent(event, false));
}

int32_t YControl::FinishDispatch(YControlEvent& event, int32_t result)
{
    if (result)
        return result;
    if (event.Type == YControlEventType::KeyUp)
    {
        // A release posts nothing; a matching shortcut just marks it as handled, since the press
        // already posted the shortcut's event.
        result = Shortcuts.HasMatch(MakeKeyPress(this, event, YKeyPressArgs::Late)) ? 1 : 0;
    }
    else if (event.Type == YControlEventType::KeyDown)
    {
        YKeyPressArgs keyPress = MakeKeyPress(this, event, YKeyPressArgs::Late);
        result = Shortcuts.PostIfMatching(&GlobalEventDispatcher(), keyPress) ? 1 : 0;
    }
    if (IsWindowControl() && !result)
    {
        // Default controls are asked in the order they were added until one handles the event, and
        // the window comes last.
        for (int32_t i = 0; i < defaultControls.GetCount() && !result; ++i)
            result = defaultControls[i]->ProcessWindowEvent(event);
        if (!result)
            result = ProcessWindowEvent(event);
    }
    // The help keys open the help of the control under the pointer; the answer stays.
    if (IsWindowControl() && HasFlag(Flag::HelpKeys) && event.Type == YControlEventType::KeyDown &&
        (event.Key == VK_F1 || (event.Key == 'H' && (event.Modifiers & ModifierCtrl))))
        ShowControlHelp(*FindDeepestChildAt(event.X, event.Y, false));
    if (result || HasFlag(Flag::FramePart))
        return result;
    switch (event.Type)
    {
    case YControlEventType::RightButtonDown:
    case YControlEventType::MiddleButtonDown:
        // A right or middle press counts as handled even if nobody used it, so it does not bubble
        // further.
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
    // Runs whatever ProcessEvent returned, so the release of a button clears the pressed flag and
    // the capture even when a handler took the event.
    PostProcess(event);
    if (passUnhandled && !result && windowControl)
        result = windowControl->DispatchEvent(event);
    return result;
}

// Handlers get a copy and stop the event by setting its Type to -1; other changes they make to it
// are dropped.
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
        // A touch marks the control pressed but takes neither the focus nor the capture.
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
        if (repaintOnFocusChange && !HasFlag(Flag::PartOfParent))
            Invalidate();
        break;
    case YControlEventType::WindowActivation:
        if (event.Activated)
        {
            SetFlag(Flag::WindowActive, true);
            RefreshHover();
        }
        else
        {
            // The focused control is told that it lost the focus, but the window's focusedControl
            // stays, so the record is still there when the window becomes active again.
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
        ReleaseMouse();
        RepaintOnMouseState();
        // PostClick drops the click if the pointer left the control before the release, which the
        // capture still delivers here.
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
    // With the pressed flags gone, HandlePointerEvent ignores a release that comes after the
    // pointer has left.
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
    // Posted to the dispatcher rather than executed here, in contrast to OnEvent and OnDestroy.
    clickEvent.Post(&GlobalEventDispatcher(), click);
}

bool YControl::ContainsWindowPoint(int32_t pointX, int32_t pointY) const
{
    const int64_t localX = int64_t(pointX) - windowX;
    const int64_t localY = int64_t(pointY) - windowY;
    // The right and bottom edges are outside: at offset 20 with width 100, points 20 to 119 hit
    // and 120 misses. The 64-bit differences cannot overflow.
    return localX >= 0 && localY >= 0 && localX < width && localY < height;
}

// ---------------------------------------------------------------------------------------
// Base behaviour of the virtual operations

void YControl::UpdateStyle()
{
    // A control whose geometry is not done stops the update for its whole subtree.
    if (!HasFlag(Flag::GeometryDone))
        return;
    ReleaseStyleData();
    // The style takes back the caption parts it attached. A control that dies or loses its
    // children needs no style for that: the panel goes with the children.
    GetLook().DetachCaptionPanel(*this);
    for (YControl* child : children)
        child->UpdateStyle();
}

void YControl::UpdateLayoutBorders()
{
    YStyleInterface& look = GetLook();
    // The larger of the control's own border and the style's default wins: 4 against 6 gives 6.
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
        // Both axis bits are already set, so the layouts could add nothing.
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

// A control whose size in one direction depends on the other has to override this; the base has no
// answer and throws.
int32_t YControl::ComputePlasticSize(int32_t /*length*/, int32_t /*axis*/)
{
    throw YException(YString(), YString("Service \"compute plastic control size\" is not implemented."),
                     YErrorNotImplemented);
}

bool YControl::Paint(YDrawer& drawer)
{
    YStyleInterface& look = GetLook();
    look.UpdateColorInversion(*this);
    return look.PaintControl(*this, drawer);
}

void YControl::ResetState()
{
    *collapsed = false;
    // Goes through SetEnabled rather than the bare flag, so a change also repaints and reaches the
    // linked control.
    SetEnabled(true);
    SetFlag(Flag::EnabledSubControls, true);
    SetFlag(Flag::CloseWhenDeactivated, false);
    SetFlag(Flag::AutoSaveState, false);
    for (YControl* child : children)
        child->ResetState();
}

int32_t YControl::PreviewEvent(YControl* /*child*/, YControlEvent& event)
{
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
    case YControlEventType::RightButtonDown:
    case YControlEventType::MiddleButtonDown:
        CancelDrag(false);
        return 0;
    case YControlEventType::MouseMove:
        // Asked during the preview, so a running window drag takes the move before a child sees
        // it.
        return IsWindowControl() && TrackWindowDrag(event.X, event.Y) ? 1 : 0;
    case YControlEventType::LeftButtonUp:
        return IsWindowControl() && EndWindowDrag(event.X, event.Y) ? 1 : 0;
    case YControlEventType::KeyDown:
    {
        RefreshHover();
        YKeyPressArgs keyPress = MakeKeyPress(this, event, YKeyPressArgs::Early);
        return Shortcuts.PostIfMatching(&GlobalEventDispatcher(), keyPress) ? 1 : 0;
    }
    case YControlEventType::KeyUp:
        RefreshHover();
        return Shortcuts.HasMatch(MakeKeyPress(this, event, YKeyPressArgs::Early)) ? 1 : 0;
    default:
        return 0;
    }
}

int32_t YControl::ProcessEvent(YControlEvent& event)
{
    switch (event.Type)
    {
    case YControlEventType::RightButtonUp:
        // The help popup steps back if the control has its own right-click handler.
        if (IsWindowControl() || helpText.IsEmpty() || OnRightClick.GetHandlerCount() != 0)
            return 0;
        ShowHelpPopup();
        return 1;
    case YControlEventType::KeyDown:
        return ProcessKeyDown(event);
    case YControlEventType::KeyUp:
        // Claims the release of the keys whose press ProcessKeyDown handles.
        if (event.Key == VK_ESCAPE)
            return windowControl && windowControl->HasFlag(Flag::CloseOnEscape) ? 1 : 0;
        return IsFocusKey(event.Key) ? 1 : 0;
    case YControlEventType::WindowActivation:
        ProcessActivation(event);
        return 0;
    default:
        return 0;
    }
}

int32_t YControl::ProcessKeyDown(const YControlEvent& event)
{
    switch (event.Key)
    {
    case VK_TAB:
        if (event.Modifiers & ModifierShift)
            FocusPrevious();
        else
            FocusNext();
        return 1;
    case VK_LEFT:
    case VK_UP:
        FocusPrevious();
        return 1;
    case VK_RIGHT:
    case VK_DOWN:
        FocusNext();
        return 1;
    case VK_ESCAPE:
        // Escape ends a running drag first and leaves the window open; a second press may then
        // close it.
        if (GetDragSource())
        {
            CancelDrag(true);
            return 1;
        }
        if (!windowControl || !windowControl->HasFlag(Flag::CloseOnEscape))
            return 0;
        if (windowControl->QueryClose())
            windowControl->CloseWindow();
        // Handled even if QueryClose refused, so the key does not go on to other handlers.
        return 1;
    default:
        return 0;
    }
}

void YControl::ProcessActivation(YControlEvent& event)
{
    // A window that lost the activation to a modal window of its own stays open.
    if (!event.Activated && IsWindowControl() && HasFlag(Flag::Modal) && HasFlag(Flag::CloseWhenDeactivated) &&
        !FindModalWindow())
        EndModal(2);
    // The count is read again in each round, as a handler may change the children. They get
    // ProcessEvent directly, so the activation steps of PreProcess do not run for them.
    for (int32_t i = 0; i < children.GetCount(); ++i)
        children[i]->ProcessEvent(event);
}

bool YControl::DragOver(YControl* source, const YString& text, int32_t pointX, int32_t pointY)
{
    // The base passes the question up to the parent; if no ancestor overrides it, the drop is
    // refused.
    return parent && parent->DragOver(source, text, pointX, pointY);
}

bool YControl::DropData(YControl* source, const YString& text, int32_t pointX, int32_t pointY)
{
    return parent && parent->DropData(source, text, pointX, pointY);
}

int32_t YControl::GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor)
{
    if (IsWindowControl())
    {
        const uint8_t borders = HitTestWindowBorder(pointX, pointY);
        return borders ? ResizeCursorKind(borders) : YCursorKind::Arrow;
    }
    if (HasFlag(Flag::PartOfParent) && parent)
        return parent->GetCursorShape(SaturateInt32(int64_t(pointX) + windowX - parent->windowX),
                                      SaturateInt32(int64_t(pointY) + windowY - parent->windowY), cursor);
    return 0;
}

bool YControl::AcceptFiles(const YStringArray& files)
{
    return parent && parent->AcceptFiles(files);
}

void YControl::LoadDefaultState()
{
    // A child without the flag or an identifier is passed over together with its whole subtree.
    for (YControl* child : children)
        if (child->HasFlag(Flag::EnableSaveState) && !child->identifier.IsEmpty())
            child->LoadDefaultState();
}
