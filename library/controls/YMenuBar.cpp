#include "controls/YMenuBar.h"

#include "controls/YContextMenu.h"
#include "core/YSaturate.h"
#include "data/YDataNode.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "gui/YMeasuringDrawer.h"
#include "gui/YWin32WindowSystem.h"
#include "platform/YWindowMessages.h"

#include <algorithm>
#include <memory>

namespace
{
using Flag = YControl::Flag;

constexpr int32_t Cancelled = 2;
} // namespace

YMenuBar::YMenuBar(YControl* parent, const YString& identifier) : YControl(parent, identifier)
{
    SetControlType(ControlTypeMenuBar);
}

YMenuBar::~YMenuBar()
{
    for (YMenuBarItem* item : items)
    {
        // A menu the caption does not own outlives the bar.
        if (item->GetMenu() && !item->OwnsMenu())
            item->GetMenu()->ForgetNotificationControl(*this);
        delete item;
    }
}

void YMenuBar::AddItem(YMenuBarItem* item) { items.Add(item); }

// ---------------------------------------------------------------------------------------
// Geometry

void YMenuBar::MeasureItems(int32_t height)
{
    YMeasuringDrawer measuring(*this);
    YDrawer& measure = measuring.Get();
    for (YMenuBarItem* item : items)
    {
        YItemContent* caption = item->GetCaptionForWriting();
        caption->alignment = 0;
        int32_t w = 0;
        int32_t h = 0;
        item->GetCaption().GetSize(measure, w, h);
        if (h < height && caption->CanWrap(item->GetCaption()))
        {
            w = std::max(w, item->GetCaption().GetWidth(measure, height));
            h = height;
        }
        item->SetSize(w, h);
    }
}

int32_t YMenuBar::GetItemLeft(int32_t index)
{
    YStyleInterface& look = GetLook();
    const int64_t margins = int64_t(look.GetMetric(MetricLeftMargin)) + look.GetMetric(MetricRightMargin);
    const int64_t overlap = look.GetMetric(MetricOverlap);
    int64_t left = GetClientRect().left;
    for (int32_t i = 0; i < index; ++i)
        left += margins + items[i]->GetWidth() - overlap;
    return SaturateInt32(left);
}

int32_t YMenuBar::GetItemRight(int32_t index)
{
    YStyleInterface& look = GetLook();
    return SaturateInt32(int64_t(GetItemLeft(index)) + look.GetMetric(MetricLeftMargin) +
                    look.GetMetric(MetricRightMargin) + items[index]->GetWidth() - 1);
}

int32_t YMenuBar::HitTestItem(int32_t pointX, int32_t pointY)
{
    const YRect& client = GetClientRect();
    if (pointY < client.top || pointY > client.bottom)
        return -1;
    for (int32_t i = 0; i < items.GetCount(); ++i)
        if (pointX >= GetItemLeft(i) && pointX <= GetItemRight(i))
            return i;
    return -1;
}

void YMenuBar::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    if (items.IsEmpty())
    {
        contentWidth = 0;
        contentHeight = 0;
        return;
    }
    MeasureItems(contentHeight);
    YStyleInterface& look = GetLook();
    const int64_t margins = int64_t(look.GetMetric(MetricLeftMargin)) + look.GetMetric(MetricRightMargin);
    int64_t width = -int64_t(items.GetCount() - 1) * look.GetMetric(MetricOverlap);
    int32_t height = 0;
    for (YMenuBarItem* item : items)
    {
        width += margins + item->GetWidth();
        height = std::max(height, item->GetHeight());
    }
    contentWidth = SaturateInt32(std::max<int64_t>(width, 0));
    contentHeight = height;
}

void YMenuBar::UpdateGeometry()
{
    YControl::UpdateGeometry();
    MeasureItems(GetClientRect().GetHeight());
}

// ---------------------------------------------------------------------------------------
// Painting

void YMenuBar::PaintContents(YDrawer& drawer)
{
    if (items.IsEmpty())
        return;
    for (int32_t i = 0; i < items.GetCount(); ++i)
        if (i != hotIndex)
            PaintCaption(drawer, i);
    if (hotIndex >= 0 && hotIndex < items.GetCount())
        PaintCaption(drawer, hotIndex);
}

void YMenuBar::PaintCaption(YDrawer& drawer, int32_t index)
{
    const YRect& client = GetClientRect();
    const int32_t left = GetItemLeft(index);
    const int32_t right = GetItemRight(index);
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    const YRect caption{std::max(left, client.left), 0, std::min(right, client.right), shownHeight - 1};
    YDrawerClipGuard clip(drawer, caption, true);
    if (clip.IsEmpty())
        return;
    YMenuBarItem* item = items[index];
    YStyleInterface& look = GetLook();
    look.PaintMenuBarItem(*this, drawer, caption, index == hotIndex, item->IsEnabled());
    uint8_t state = 0;
    GetDrawState(state);
    PaintItem(drawer, index,
              YRect{SaturateInt32(int64_t(left) + look.GetMetric(MetricLeftMargin)), client.top,
                    SaturateInt32(int64_t(right) - look.GetMetric(MetricRightMargin)), client.bottom},
              state);
}

void YMenuBar::PaintItem(YDrawer& drawer, int32_t index, const YRect& rect, uint8_t state)
{
    const uint8_t saved = drawer.GetStateFlags();
    drawer.SetStateFlags(state);
    items[index]->GetCaption().Paint(drawer, rect, -1, 255);
    drawer.SetStateFlags(saved);
}

int32_t YMenuBar::GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor)
{
    const int32_t index = HitTestItem(pointX, pointY);
    if (index >= 0 && items[index]->IsEnabled())
        return YCursorKind::Hand;
    return YControl::GetCursorShape(pointX, pointY, cursor);
}

// ---------------------------------------------------------------------------------------
// Menus

void YMenuBar::CloseItemMenu(int32_t index)
{
    if (index < 0 || index >= items.GetCount())
        return;
    YMenuBarItem* item = items[index];
    if (item->IsEnabled() && item->GetMenu())
    {
        item->GetMenu()->CloseChain();
        SetFlag(Flag::ClicksWhileInactive, false);
    }
}

void YMenuBar::SetHotItem(int32_t index)
{
    if (index != hotIndex || !menuMode)
    {
        CloseItemMenu(hotIndex);
        if (index != hotIndex)
        {
            hotIndex = index;
            Invalidate();
            YControlEventArgs changed;
            changed.Control = this;
            OnChange.Post(&GlobalEventDispatcher(), changed);
        }
    }
    OpenItemMenu(index);
}

void YMenuBar::OpenItemMenu(int32_t index)
{
    if (!menuMode || index < 0 || index >= items.GetCount())
        return;
    YMenuBarItem* item = items[index];
    YMenu* menu = item->GetMenu();
    if (!item->IsEnabled() || !menu)
        return;
    menu->Layout();
    YRect window{0, 0, -1, -1};
    if (YWin32WindowSystem* system = GetWindowControl() && GetWindowControl()->HasFlag(Flag::HasNativeWindow)
                                         ? GetWindowSystem()
                                         : nullptr)
        system->GetWindowScreenRect(window, GetWindowControl());
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    menu->MoveWindowTo(YPoint{SaturateInt32(int64_t(window.left) + GetWindowX() + GetItemLeft(index)),
                              SaturateInt32(int64_t(window.top) + GetWindowY() + shownHeight)});
    menu->PrepareRun(this);
    menu->ShowWindow();
    menu->FlushInvalidRect();
    SetFlag(Flag::ClicksWhileInactive, true);
}

void YMenuBar::PostCommand(YMenu* menu, YMenuItem* menuItem, YMenuBarItem* barItem)
{
    YMenuBarCommandArgs command;
    command.Bar = this;
    command.Menu = menu;
    command.MenuItem = menuItem;
    command.BarItem = barItem;
    OnCommand.Post(&GlobalEventDispatcher(), command);
}

int32_t YMenuBar::MenuChainEnded(YMenu& menu, int32_t outcome)
{
    menuMode = false;
    int32_t index = hotIndex;
    if (outcome != Cancelled)
    {
        PostCommand(&menu, menu.GetChosenItem(), nullptr);
        index = -1;
    }
    SetHotItem(index);
    ActivateWindow();
    return 1;
}

// ---------------------------------------------------------------------------------------
// Input

int32_t YMenuBar::ProcessEvent(YControlEvent& event)
{
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
    case YControlEventType::MouseMove:
    {
        const YRect& client = GetClientRect();
        const int32_t hit = HitTestItem(SaturateInt32(int64_t(event.X) - GetWindowX()), (client.top + client.bottom) / 2);
        if (event.Type == YControlEventType::LeftButtonDown)
        {
            menuMode = !menuMode;
            if (hit >= 0 && !items[hit]->GetMenu())
            {
                // A disabled command caption runs nothing.
                YMenuBarItem* item = items[hit];
                if (item->IsEnabled())
                {
                    YMenuBarItemArgs clicked;
                    clicked.Item = item;
                    item->OnSelect.Post(&GlobalEventDispatcher(), clicked);
                    PostCommand(nullptr, nullptr, item);
                }
                SetHotItem(-1);
                menuMode = false;
                return 1;
            }
        }
        SetHotItem(hit);
        return 1;
    }
    case YControlEventType::MouseLeave:
        if (!IsFocusedControl() && !menuMode)
            SetHotItem(-1);
        return YControl::ProcessEvent(event);
    case YControlEventType::FocusLost:
        // The focus going to the bar's own open menu leaves the menu open.
        if (!menuMode)
            SetHotItem(-1);
        return YControl::ProcessEvent(event);
    case YControlEventType::FocusGained:
        if (hotIndex < 0)
            SetHotItem(0);
        return YControl::ProcessEvent(event);
    case YControlEventType::KeyDown:
    case YControlEventType::KeyUp:
        if (event.Key == VK_RETURN || event.Key == VK_LEFT || event.Key == VK_RIGHT)
        {
            if (event.Type == YControlEventType::KeyUp)
                return 1;
            if (event.Key == VK_RETURN)
            {
                menuMode = true;
                OpenItemMenu(hotIndex);
            }
            else if (!items.IsEmpty())
            {
                SetHotItem(std::clamp(hotIndex + (event.Key == VK_RIGHT ? 1 : -1), 0, items.GetCount() - 1));
            }
            return 1;
        }
        if (hotIndex < 0 && !items.IsEmpty())
            SetHotItem(0);
        return YControl::ProcessEvent(event);
    case YControlEventType::WindowActivated:
        if (auto* menu = dynamic_cast<YMenu*>(event.Control))
            return MenuChainEnded(*menu, event.Outcome);
        return YControl::ProcessEvent(event);
    default:
        return YControl::ProcessEvent(event);
    }
}

// ---------------------------------------------------------------------------------------
// Description

void YMenuBar::LoadProperties(const YDataNode& element)
{
    YControl::LoadProperties(element);
    const YString itemName("item");
    for (const YDataNode* node = element.GetFirstSubItem(); node; node = node->GetNext())
    {
        if (node->GetName() != itemName)
            continue;
        // The menu and then the item are held here until the bar has the item, so that a
        // refusal on the way (a bad caption, a full attachment table) leaks neither.
        std::unique_ptr<YContextMenu> menu;
        if (node->FindSubItem(itemName))
        {
            menu = std::make_unique<YContextMenu>(this, YString());
            menu->LoadProperties(*node);
        }
        YItemContentRef caption = YItemContentRef::MakeNew();
        caption.GetForWriting()->Load(*node);
        auto item = std::make_unique<YMenuBarItem>(caption, menu.get(), true, true);
        menu.release(); // the item owns it now
        AddItem(item.get());
        item.release();
    }
}
