#include "controls/YMenu.h"

#include "controls/YButton.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YDrawer.h"
#include "gui/YBorderLayout.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"
#include "gui/YMeasuringDrawer.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindowsModule.h"
#include "platform/YNativeLayer.h"
#include "platform/YWindowMessages.h"
#include "window/YWorkArea.h"

#include <algorithm>

namespace
{
using Flag = YControl::Flag;

constexpr int32_t Chosen = 1;
constexpr int32_t Cancelled = 2;
// Room below the items for the close button's row.
constexpr int32_t BottomMargin = 8;

YControl* DesktopOf(YControl* owner)
{
    YWindowsModule* module = owner ? owner->GetModule() : nullptr;
    return module ? module->GetDesktopControl() : nullptr;
}

bool IsMenuKey(uint32_t key)
{
    return key == VK_RETURN || key == VK_ESCAPE || key == VK_SPACE || key == VK_LEFT || key == VK_RIGHT;
}
} // namespace

YMenu::YMenu(YControl* owner, const YString& identifier) : YListBox(DesktopOf(owner), identifier)
{
    SetItemSource(new YMenuItemSource(), true);
    SetListBoxFlag(OwnsSourceFlag, true);
    SetListBoxFlag(SkipDisabledFlag, true);
    // No row is marked until the pointer or a key chooses one.
    SetListBoxFlag(MayHaveNoCurrentFlag, true);
    // Its window is made as a popup menu's.
    SetControlType(ControlTypeMenu);
    CreateWindow(owner, YString(), false, YPoint{0, 0}, 1, 1, false);
    OnSelect.Subscribe(this, &YMenu::OpenSelectedSubMenu);
    deactivationCheck.Subscribe(this, &YMenu::CheckDeactivation);
    SetListBoxFlag(SelectOnMoveFlag, true);
    GetScrollBar().SetVisible(false);

    SetFlag(Flag::MoveToScreenCenter, false);
    SetFlag(Flag::AutoSaveState, false);
    SetFlag(Flag::ResizableX, false);
    SetFlag(Flag::ResizableY, false);
    SetFlag(Flag::PlasticAxesDecideResizing, false);
    SetFlag(Flag::HelpKeys, false);
    // No help of its own and never maximised.
    SetDisplayFlags(1);
    SetFlag(Flag::CloseWhenDeactivated, true);
    SetFlag(Flag::TracksMouseWhileInactive, true);
    SetMinClientSize(100, GetMinClientHeight());
    SetCaptionType(0);

    auto* close = new YButton(this, YString("Close"), YButton::Kind::Close);
    close->SetShowBackground(false);
    // The keys stay with the menu.
    close->SetFlag(Flag::TabStop, false);
    YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom)).Append(*close);
    YLayout::Create<YBorderLayout>(*this, 0, 0, 0, BottomMargin);
}

YMenu::~YMenu()
{
    if (parentMenu && parentMenu->childMenu == this)
        parentMenu->childMenu = nullptr;
    if (childMenu && childMenu->parentMenu == this)
        childMenu->parentMenu = nullptr;
}

// ---------------------------------------------------------------------------------------
// Items

YMenuItemSource* YMenu::GetMenuItemSource() const { return dynamic_cast<YMenuItemSource*>(GetItemSource()); }

YMenuItem* YMenu::GetMenuItem(int32_t index) const
{
    YMenuItemSource* source = GetMenuItemSource();
    return source && index >= 0 && index < source->GetCount() ? source->GetMenuItem(index) : nullptr;
}

void YMenu::AddItem(YMenuItem* item)
{
    if (YMenuItemSource* source = GetMenuItemSource())
        source->Add(item);
    else
        delete item;
}

void YMenu::AddMenuItem(const YString& caption, const YString& help, int32_t icon, int64_t command)
{
    AddItem(new YMenuItem(caption, help, icon, command));
}

void YMenu::AddCommandItem(const YString& caption, int32_t icon, int64_t command)
{
    AddItem(new YMenuItem(caption, icon, command, false));
}

bool YMenu::AddSeparator()
{
    YMenuItemSource* source = GetMenuItemSource();
    if (!source || source->GetCount() == 0)
        return false;
    YItemContentRef line = YItemContentRef::MakeNew();
    YItemContent* record = line.GetForWriting();
    record->SetMarkup(YString("<hline>"), false);
    // Left, centred vertically.
    record->alignment = 1;
    auto* item = new YMenuItem(line, 0);
    item->SetEnabled(false);
    source->Add(item);
    return true;
}

// ---------------------------------------------------------------------------------------
// The chain

YMenu* YMenu::GetRootMenu()
{
    YMenu* root = this;
    while (root->parentMenu)
        root = root->parentMenu;
    return root;
}

void YMenu::PrepareRun(YControl* notified)
{
    ClearSelection();
    chosenItem = nullptr;
    chosenValue = -1;
    childMenu = nullptr;
    parentMenu = nullptr;
    notificationControl = notified;
}

void YMenu::ForgetNotificationControl(const YControl& control)
{
    if (notificationControl == &control)
        notificationControl = nullptr;
}

void YMenu::CloseChildMenus()
{
    YMenu* menu = childMenu;
    childMenu = nullptr;
    while (menu)
    {
        YMenu* const next = menu->childMenu;
        menu->CloseWindowTree();
        menu->childMenu = nullptr;
        menu->parentMenu = nullptr;
        menu = next;
    }
}

void YMenu::CloseChain()
{
    CloseChildMenus();
    CloseWindowTree();
}

bool YMenu::IsInChain(const YControl* control) const
{
    for (const YMenu* menu = childMenu; menu; menu = menu->childMenu)
        if (menu == control)
            return true;
    for (const YMenu* menu = parentMenu; menu; menu = menu->parentMenu)
        if (menu == control)
            return true;
    return false;
}

YPoint YMenu::GetScreenOrigin() const
{
    YRect rect{GetX(), GetY(), GetX() - 1, GetY() - 1};
    if (YWin32WindowSystem* system = HasFlag(Flag::HasNativeWindow) ? GetWindowSystem() : nullptr)
        system->GetWindowScreenRect(rect, const_cast<YMenu*>(this));
    return YPoint{rect.left, rect.top};
}

void YMenu::ShowSubMenu(YMenu* subMenu, int32_t index)
{
    if (subMenu == childMenu)
        return;
    CloseChildMenus();
    childMenu = subMenu;
    if (!subMenu)
        return;
    if (YStyleInterface* style = GetStyle())
        subMenu->SetStyle(style);
    subMenu->Layout();
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    const YPoint origin = GetScreenOrigin();
    subMenu->MoveWindowTo(YPoint{origin.x + shownWidth, origin.y + GetItemRect(index).top});
    subMenu->ClearSelection();
    subMenu->chosenItem = nullptr;
    subMenu->childMenu = nullptr;
    subMenu->parentMenu = this;
    subMenu->ShowWindow();
    ActivateWindow();
}

void YMenu::OpenItemSubMenu(int32_t index)
{
    YMenuItem* item = GetMenuItem(index);
    if (item)
        ShowSubMenu(item->IsEnabled() ? item->GetSubMenu() : nullptr, index);
}

void YMenu::OpenSelectedSubMenu(YControlEventArgs&) { OpenItemSubMenu(GetSelection()); }

void YMenu::EndChain(int32_t outcome)
{
    YMenu* root = GetRootMenu();
    root->CloseChildMenus();
    if (YControl* notified = root->notificationControl)
    {
        YControlEvent notice;
        notice.Control = root;
        notice.Type = YControlEventType::WindowActivated;
        notice.Outcome = outcome;
        notified->SendEvent(notice);
    }
    else
    {
        root->EndModal(outcome);
    }
}

void YMenu::ExecuteSelected()
{
    const int32_t index = GetSelection();
    YMenuItem* item = GetMenuItem(index);
    if (!item)
        return;
    if (item->GetSubMenu())
    {
        OpenItemSubMenu(index);
        return;
    }
    if (!item->IsEnabled())
        return;
    YMenu* root = GetRootMenu();
    root->chosenItem = item;
    YMenuItemArgs chosen;
    chosen.Item = item;
    item->OnSelect.Post(&GlobalEventDispatcher(), chosen);
    root->chosenValue = item->GetValue();
    EndChain(Chosen);
}

void YMenu::OnDeactivate(YControl* activated)
{
    YMenu* root = GetRootMenu();
    if (root->notificationControl || (activated && (activated == this || IsInChain(activated))))
        return;
    if (!activated)
    {
        // The system does not always name the window that takes the activation (X11):
        // where it went is looked at once the events of the change have arrived.
        YControlEventArgs check;
        check.Control = this;
        deactivationCheck.Post(&GlobalEventDispatcher(), check);
        return;
    }
    CancelChain();
}

void YMenu::CheckDeactivation(YControlEventArgs&)
{
    const YNativeLayer& layer = YNativeLayer::Get();
    const YNativeWindowHandle focus = layer.GetFocus();
    const auto* focused = focus != 0 ? static_cast<const YControl*>(layer.GetUserData(focus)) : nullptr;
    YMenu* root = GetRootMenu();
    if (root->notificationControl || !IsWindowShown() || GetModalResult() != 0 || focused == this ||
        (focused && IsInChain(focused)))
        return;
    CancelChain();
}

void YMenu::CancelChain()
{
    chosenValue = -1;
    GetRootMenu()->chosenValue = -1;
    EndChain(Cancelled);
}

// ---------------------------------------------------------------------------------------
// Runs

void YMenu::PlaceAtPointer()
{
    const YPoint pointer = GetScreenCursorPos();
    MoveWindowTo(pointer);
    Layout();
    MoveWindowTo(pointer);
}

int32_t YMenu::ExecuteModal()
{
    PlaceAtPointer();
    PrepareRun(nullptr);
    YListBox::ExecuteModal();
    return chosenValue == -1 ? Cancelled : Chosen;
}

void YMenu::ShowModeless()
{
    PlaceAtPointer();
    PrepareRun(nullptr);
    YListBox::ShowModeless();
}

// ---------------------------------------------------------------------------------------
// Input

int32_t YMenu::ProcessEvent(YControlEvent& event)
{
    switch (event.Type)
    {
    case YControlEventType::KeyDown:
        switch (event.Key)
        {
        case VK_RETURN:
        case VK_SPACE:
            ExecuteSelected();
            return 1;
        case VK_ESCAPE:
            CancelChain();
            return 1;
        case VK_LEFT:
            if (YMenu* parent = parentMenu)
            {
                parent->ActivateWindow();
                parent->childMenu = nullptr;
                parentMenu = nullptr;
                CloseChain();
            }
            else if (notificationControl)
            {
                SendEventTo(notificationControl, event);
            }
            return 1;
        case VK_RIGHT:
        {
            YMenuItem* item = GetMenuItem(GetSelection());
            if (item && item->GetSubMenu())
            {
                OpenItemSubMenu(GetSelection());
                if (childMenu)
                    childMenu->ActivateWindow();
            }
            else if (notificationControl)
            {
                SendEventTo(notificationControl, event);
            }
            return 1;
        }
        default:
            return YListBox::ProcessEvent(event);
        }
    case YControlEventType::KeyUp:
        return IsMenuKey(event.Key) ? 1 : YListBox::ProcessEvent(event);
    case YControlEventType::WindowActivation:
        if (!event.Activated && GetModalResult() == 0 && HasFlag(Flag::CloseWhenDeactivated))
        {
            OnDeactivate(event.OtherWindow);
            return 0;
        }
        return YListBox::ProcessEvent(event);
    case YControlEventType::LeftButtonUp:
    {
        const int32_t handled = YListBox::ProcessEvent(event);
        if (HitTestItem(event.X - GetWindowX(), event.Y - GetWindowY()) >= 0)
            ExecuteSelected();
        return handled;
    }
    default:
        return YListBox::ProcessEvent(event);
    }
}

int32_t YMenu::GetCursorShape(int32_t pointX, int32_t pointY, const void*& /*cursor*/)
{
    return HitTestItem(pointX, pointY) >= 0 ? YCursorKind::Hand : YCursorKind::Forbidden;
}

// ---------------------------------------------------------------------------------------
// Measuring and painting

void YMenu::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    YListBox::GetContentExtent(contentWidth, contentHeight);
    YItemSource* source = GetItemSource();
    if (!source)
        return;
    const YRect area = GetMenuWorkArea();
    const int64_t screenWidth = std::max<int64_t>(int64_t(area.right) - area.left + 1, 1);
    const int64_t screenHeight = std::max<int64_t>(int64_t(area.bottom) - area.top + 1, 1);

    YMeasuringDrawer measuring(*this);
    YDrawer& measure = measuring.Get();
    const int32_t count = source->GetCount();
    const int64_t extra = MeasureItemExtra(measure, count);
    MeasureItems();
    int64_t width = 0;
    int64_t height = 0;
    if (menuFlags & SingleColumnFlag)
        height = MeasureSingleColumn(measure, count, extra, width);
    else
    {
        const int64_t row = MeasureWrappedItems(measure, count, extra, screenWidth, width);
        height = WrapIntoColumns(count, row, screenWidth, screenHeight, width);
    }
    contentWidth = int32_t(std::clamp<int64_t>(std::max<int64_t>(contentWidth, width), 0, INT32_MAX));
    contentHeight = int32_t(std::clamp<int64_t>(std::max<int64_t>(contentHeight, height), 0, INT32_MAX));
}

YRect YMenu::GetMenuWorkArea()
{
    YRect area;
    if (YWin32WindowSystem* system = GetWindowSystem())
        system->GetWorkArea(area, HasFlag(Flag::HasNativeWindow) ? this : nullptr);
    else
        GetWorkArea(area);
    return area;
}

int64_t YMenu::MeasureItemExtra(YDrawer& measure, int32_t count)
{
    hasSubMenus = false;
    for (int32_t i = 0; i < count && !hasSubMenus; ++i)
        hasSubMenus = GetMenuItem(i) && GetMenuItem(i)->GetSubMenu();
    int64_t extra = 0;
    if (hasSubMenus)
    {
        const YAlphaMask* arrow = measure.GetStdBitmap(SubMenuArrowBitmap);
        extra = subMenuColumnWidth + (arrow ? arrow->GetWidth() : 0);
    }
    if (HasItemChecks())
        extra += GetCheckBoxSize() + 2 * GetCheckBoxGap();
    return extra;
}

YItemContentRef YMenu::GetContentAt(int32_t index)
{
    int32_t state = 0;
    YListItem* item = GetItem(index);
    return item ? item->GetContent(this, state) : YItemContentRef();
}

int64_t YMenu::MeasureSingleColumn(YDrawer& measure, int32_t count, int64_t extra, int64_t& width)
{
    int64_t rowHeight = GetRowHeight();
    int64_t widest = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t w = 0;
        int32_t h = 0;
        GetContentAt(i).GetSize(measure, w, h);
        widest = std::max<int64_t>(widest, w);
        rowHeight = std::max<int64_t>(rowHeight, h);
    }
    width = widest + extra;
    SetItemHeight(0, false);
    SetColumnCount(1);
    return count * rowHeight;
}

int64_t YMenu::MeasureWrappedItems(YDrawer& measure, int32_t count, int64_t extra, int64_t screenWidth,
                                   int64_t& width)
{
    const int64_t rowHeight = GetRowHeight();
    const int64_t minimumRowHeight = measure.ScaleY(measure.GetMetric(MetricMinimumItemHeight));
    const int32_t textHeight = int32_t(std::clamp<int64_t>(rowHeight - 2, 0, INT32_MAX));
    width = extra + 1;
    int64_t heightStart = textHeight;
    for (int32_t i = 0; i < count; ++i)
    {
        const int64_t w = GetContentAt(i).GetWidth(measure, textHeight) + extra;
        if (w > screenWidth)
        {
            width = 1;
            heightStart = 1;
            break;
        }
        width = std::max(width, w);
    }
    const int32_t wrapWidth = int32_t(std::clamp<int64_t>(screenWidth - extra, 1, INT32_MAX));
    int64_t tallest = heightStart;
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t used = 0;
        const int64_t h = GetContentAt(i).GetHeight(measure, wrapWidth, &used);
        width = std::max(width, used + extra);
        tallest = std::max(tallest, h);
    }
    const int64_t row = std::max({tallest + 2, minimumRowHeight, rowHeight, int64_t(1)});
    SetItemHeight(int32_t(std::min<int64_t>(row, INT32_MAX)), true);
    width += 4;
    return row;
}

int64_t YMenu::WrapIntoColumns(int32_t count, int64_t row, int64_t screenWidth, int64_t screenHeight, int64_t& width)
{
    // A row taller than the screen still counts as one row per screen.
    const int64_t rowsPerScreen = std::max<int64_t>(screenHeight / row, 1);
    const int64_t columnsNeeded = count > 0 ? (count - 1 + rowsPerScreen) / rowsPerScreen : 1;
    int64_t columns = std::max<int64_t>(GetColumnCount(), columnsNeeded);
    columns = std::max<int64_t>(std::min<int64_t>(columns, screenWidth / width), 1);
    SetColumnCount(int32_t(columns));
    width *= columns;
    return row * ((count + columns - 1) / columns);
}

void YMenu::PaintItemContent(YDrawer& drawer, const YItemContentRef& content, const YRect& rect, uint8_t drawState,
                             int32_t index)
{
    YRect rest = rect;
    if (hasSubMenus)
    {
        YAlphaMask* arrow = drawer.GetStdBitmap(SubMenuArrowBitmap);
        const int32_t arrowWidth = arrow ? arrow->GetWidth() : 0;
        YMenuItem* item = GetMenuItem(index);
        if (arrow && item && item->GetSubMenu())
        {
            const YRect target{rect.right - subMenuColumnWidth - arrowWidth + 1, rect.top, rect.right, rect.bottom};
            drawer.StretchBltAspect(target, *arrow, YRect{0, 0, arrowWidth - 1, arrow->GetHeight() - 1}, 0,
                                    drawer.GetStdColor(SubMenuArrowColour), YBlendMode::AlphaBlend);
        }
        rest.right -= subMenuColumnWidth + arrowWidth;
    }
    YListBox::PaintItemContent(drawer, content, rest, drawState, index);
}

void YMenu::CopySettingsTo(YMenu& subMenu) const
{
    subMenu.SetItemChecks(HasItemChecks());
    subMenu.SetCheckBoxGap(GetCheckBoxGap());
    subMenu.SetItemHeight(GetItemHeight(), (GetListFlags() & ItemHeightInPixelsFlag) != 0);
    subMenu.SetMinVisibleRows(GetMinVisibleRows());
    for (uint8_t bit = 1; bit != 0; bit = uint8_t(bit << 1))
        subMenu.SetListBoxFlag(bit, HasListBoxFlag(bit));
    subMenu.SetColumnCount(GetColumnCount());
    subMenu.menuFlags = menuFlags;
    subMenu.subMenuColumnWidth = subMenuColumnWidth;
}
