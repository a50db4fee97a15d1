/*
 * Lays out, scrolls, paints and selects a row of tabs. GetContentExtent measures the captions and
 * stores their lengths; GetTabRect derives the rectangles from those lengths, the style metrics
 * and the scroll offset, and hit testing, painting and scrolling all ask it, so they agree on
 * where a tab lies. Until a measurement has run, the lengths are zero. Clicks, arrow keys, the
 * menu and LoadState go through Select, which stores the index and lets Actualise scroll to it and
 * refresh the buttons. The arrow buttons move only the offset and leave the selection alone.
 */
#include "controls/YTabSet.h"

#include "controls/YContextMenu.h"
#include "controls/YContextMenuOwner.h"
#include "controls/YMenuItem.h"
#include "controls/YRepeatButton.h"
#include "core/YEntryGuard.h"
#include "core/YEventDispatcher.h"
#include "core/YHashedString.h"
#include "core/YNameIndex.h"
#include "core/YSaturate.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"
#include "gui/YMeasuringDrawer.h"
#include "platform/YWindowMessages.h"

#include <algorithm>

namespace
{
using Flag = YControl::Flag;

constexpr YHashedString SelectedKey = YHashedString::Constant("selected");
constexpr uint8_t HotState = 0x04;

const char* const HelpLines[] = {
    "<control>Left mouse button</control> selects a tab.",
    ("<control>Ctrl + Left mouse button or Right mouse button</control> displays the whole tab in a pop-up window "
     "(this is not used for all sets of tabs). This comes handy when you want to have multiple tabs visible at the "
     "same time."),
    "<control>Left and Right arrows</control> select the neighbouring tab.",
    "Click on one of the buttons on the border to scroll the control and show tabs that are currently invisible."};

bool Contains(const YRect& rect, int32_t x, int32_t y)
{
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}
} // namespace

// The context menu of a scrolling tab set: a row per tab carrying its index.
class YTabSet::TabMenu : public YContextMenuOwner
{
public:
    explicit TabMenu(YTabSet& owner) : tabSet(owner) {}

protected:
    void FillContextMenu(YMenu& shown) override
    {
        for (int32_t index = 0; index < tabSet.GetTabCount(); ++index)
            shown.AddItem(new YMenuItem(tabSet.GetTabCaption(index), index));
    }
    void ExecuteContextMenu(YMenu& /*shown*/, int64_t chosenValue, YControl* /*control*/) override
    {
        tabSet.MenuChosen(chosenValue);
    }

private:
    YTabSet& tabSet;
};

YTabSet::YTabSet(YControl* parent, const YString& identifier, bool fitAll_)
    : YControl(parent, identifier), fitAll(fitAll_)
{
    SetControlType(ControlTypeTabSet);
    SetLayoutRatio(GetLayoutRatioX(), 0);
    SetFlag(Flag::RepaintOnMouseState, true);
    const auto makeButton = [this](const char* name, const char* icon, int32_t side,
                                   void (YTabSet::*clicked)(YControlPointArgs&)) {
        auto* button = new YRepeatButton(
            this, YString(name), YItemContentRef::MakeIcon(YNameIndex::StandardIcons().Find(YString(icon))));
        button->Layout();
        button->OnClick.Subscribe(this, clicked);
        button->SetFlag(Flag::UseParentHelp, true);
        button->SetFlag(Flag::TabStop, false);
        YLayout::Create<YSideLayout>(*this, side).Append(*button);
        return button;
    };
    // Both buttons are created in fit-all mode too: UpdateScrollButtons uses the pointers without
    // a test, and LoadProperties can still switch the mode later.
    leftButton = makeButton("Left", "lefttriangle", YSideLayout::Left, &YTabSet::LeftClicked);
    rightButton = makeButton("Right", "righttriangle", YSideLayout::Right, &YTabSet::RightClicked);
}

YTabSet::~YTabSet()
{
    // The menu holds a reference to this tab set, so it goes first, while the tabs still exist.
    menu.reset();
    for (Tab* tab : tabs)
        delete tab;
}

void YTabSet::AddTab(const YItemContentRef& content)
{
    auto* tab = new Tab;
    tab->caption = content;
    tabs.Add(tab);
}

int32_t YTabSet::GetSelection() const
{
    // The stored index is clamped on each read. The empty case must come first, since clamping to
    // 0 .. -1 is undefined.
    return tabs.IsEmpty() ? 0 : std::clamp(selection, 0, tabs.GetCount() - 1);
}

YContextMenu* YTabSet::GetContextMenu() const { return menu ? menu->GetCurrentMenu() : nullptr; }

// ---------------------------------------------------------------------------------------
// Geometry

YRect YTabSet::GetTabRect(int32_t index)
{
    const YRect hit = GetControlRect();
    if (tabs.IsEmpty() || hit.IsEmpty())
        return hit;
    if (index < 0 || index >= tabs.GetCount())
        return YRect();
    YStyleInterface& look = GetLook();
    // e is a tab's size without its caption, f the advance to the next tab without the caption.
    // With side sizes of 10 and 10 and an overlap of 4, e is 20 and f is 16.
    const int64_t e = int64_t(look.GetMetric(MetricLeftSize)) + look.GetMetric(MetricRightSize);
    const int64_t f = e - look.GetMetric(MetricOverlapSize);
    int64_t left = hit.left;
    int64_t right = 0;
    if (fitAll)
    {
        // The space left over (negative when the tabs do not fit), shared out in order.
        int64_t extra = hit.right - int64_t(hit.left);
        for (const Tab* tab : tabs)
            extra -= f + tab->measuredLength;
        const int32_t count = tabs.GetCount();
        int64_t portion = 0;
        for (int32_t j = 0; j <= index; ++j)
        {
            // Dividing what is left by the number of tabs still to come spends the rounding
            // remainder as well: 10 over three tabs gives 3, 3 and 4, and -7 gives -2, -2 and -3.
            portion = extra / (count - j);
            extra -= portion;
            if (j < index)
                left += f + portion + tabs[j]->measuredLength;
        }
        right = left + e + portion + tabs[index]->measuredLength;
    }
    else
    {
        left -= scrollOffset;
        for (int32_t j = 0; j < index; ++j)
            left += f + tabs[j]->measuredLength;
        // The right edge is inclusive, hence the - 1. With e 20, f 16, captions of 50, hit.left 0
        // and no scrolling, the first tab spans 0 to 69 and the second starts at 66, so four
        // columns overlap.
        right = left + e + tabs[index]->measuredLength - 1;
    }
    return YRect{SaturateInt32(left), hit.top, SaturateInt32(right), hit.bottom};
}

int32_t YTabSet::FindTabAt(int32_t pointX, int32_t pointY)
{
    // The lowest index wins where neighbours overlap: column 67, shared by tabs spanning 0 to 69
    // and 66 to 135, belongs to the first one, whichever is selected.
    for (int32_t index = 0; index < tabs.GetCount(); ++index)
        if (Contains(GetTabRect(index), pointX, pointY))
            return index;
    return -1;
}

void YTabSet::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    if (tabs.IsEmpty())
    {
        contentWidth = contentHeight = 0;
        return;
    }
    UpdateScrollButtons();
    // The height comes in as the space available and goes out as the height needed, so it is saved
    // before being overwritten.
    const int32_t available = contentHeight;
    YMeasuringDrawer measuring(*this);
    YDrawer& measure = measuring.Get();
    int64_t total = 0;
    int32_t widest = 0;
    int32_t tallest = available;
    for (Tab* tab : tabs)
    {
        int32_t w = 0;
        int32_t h = 0;
        tab->caption.GetSize(measure, w, h);
        tab->measuredLength = w;
        // CanWrap only reads the shared record.
        YItemContent* record = const_cast<YItemContent*>(tab->caption.Get());
        if (h < tallest && record && record->CanWrap(tab->caption))
        {
            w = std::min(w, tab->caption.GetWidth(measure, available));
            h = available;
        }
        total += w;
        widest = std::max(widest, w);
        tallest = std::max(tallest, h);
    }
    YStyleInterface& look = GetLook();
    const int64_t e = int64_t(look.GetMetric(MetricLeftSize)) + look.GetMetric(MetricRightSize);
    const int64_t count = tabs.GetCount();
    // Three captions of 50 with side sizes of 20 in total and an overlap of 4 ask for 150 + 60 - 8
    // = 202 in fit-all mode, but only 50 + 20 = 70 when scrolling.
    contentWidth = SaturateInt32(fitAll ? total + e * count - (count - 1) * look.GetMetric(MetricOverlapSize) : widest + e);
    contentHeight = tallest;
}

void YTabSet::UpdateGeometry()
{
    YControl::UpdateGeometry();
    Actualise();
    // Needed besides Actualise, which returns at once when it is already running further up the
    // stack.
    UpdateScrollButtons();
}

void YTabSet::Actualise()
{
    // A call made from inside the scroll or button updates below does nothing, so the two cannot
    // set each other off without end.
    if (actualiseDepth > 0)
        return;
    ++actualiseDepth;
    RunGuarded("YTabSet::Actualise", [this] {
        ScrollToTab(GetSelection());
        UpdateScrollButtons();
    });
    --actualiseDepth;
}

// ---------------------------------------------------------------------------------------
// Scrolling

void YTabSet::ScrollToTab(int32_t index)
{
    if (tabs.GetCount() <= 1)
    {
        scrollOffset = 0;
        return;
    }
    if (fitAll)
        return;
    const int32_t old = scrollOffset;
    const YRect hit = GetControlRect();
    // No empty space after the last tab.
    const YRect last = GetTabRect(tabs.GetCount() - 1);
    // Pulls the row to the right when the last tab ends short of the edge: with offset 100,
    // last.right 180 and hit.right 200 the offset becomes 80. It can drop below zero here when the
    // tabs are narrower than the control.
    if (last.right < hit.right)
        scrollOffset = SaturateInt32(int64_t(scrollOffset) + last.right - hit.right);
    // Fetched after that correction, because GetTabRect uses the offset just changed.
    const YRect wanted = GetTabRect(std::clamp(index, 0, tabs.GetCount() - 1));
    // A tab cut off at the left moves to the left edge: with hit.left 0, wanted.left -30 and
    // offset 50, the offset becomes 20. One cut off at the right is aligned to the right edge if
    // it is narrower than the control, otherwise to the left edge, so that its beginning shows.
    if (wanted.left < hit.left)
        scrollOffset = SaturateInt32(int64_t(scrollOffset) + wanted.left - hit.left);
    else if (hit.top > wanted.top || wanted.right > hit.right || wanted.bottom > hit.bottom)
        scrollOffset = SaturateInt32(int64_t(scrollOffset) + (hit.GetWidth() > wanted.GetWidth() ? wanted.right - hit.right
                                                                                               : wanted.left - hit.left));
    // Removes a negative offset left by the first correction: offset 0, last.right 150 and
    // hit.right 200 give -50 there.
    scrollOffset = std::max(scrollOffset, 0);
    if (scrollOffset != old)
    {
        Invalidate();
        UpdateScrollButtons();
    }
}

void YTabSet::UpdateScrollButtons()
{
    if (fitAll || tabs.IsEmpty())
    {
        leftButton->SetVisible(false);
        rightButton->SetVisible(false);
        return;
    }
    leftButton->SetVisible(true);
    rightButton->SetVisible(true);
    YStyleInterface& look = GetLook();
    const YRect hit = GetControlRect();
    // Each probe lies inside the edge by the size of a tab's side, so a first or last tab with no
    // more than that side in view does not count as shown. At the left, tab 0 or no tab disables
    // the button; at the right, the last tab or none does.
    leftButton->SetEnabled(FindTabAt(SaturateInt32(int64_t(hit.left) + look.GetMetric(MetricRightSize)), hit.top) > 0);
    const int32_t atRight = FindTabAt(SaturateInt32(int64_t(hit.right) - look.GetMetric(MetricLeftSize)), hit.bottom);
    rightButton->SetEnabled(atRight >= 0 && atRight != tabs.GetCount() - 1);
}

void YTabSet::LeftClicked(YControlPointArgs& /*args*/)
{
    if (scrollOffset <= 0)
        return;
    const YRect hit = GetControlRect();
    const int32_t first = FindTabAt(hit.left, hit.top);
    // With tab 3 at the left edge the target is tab 2. Only the offset changes, so a later
    // Actualise scrolls the selected tab back into view.
    ScrollToTab(first >= 0 ? std::max(first - 1, 0) : 0);
}

void YTabSet::RightClicked(YControlPointArgs& /*args*/)
{
    const YRect hit = GetControlRect();
    const int32_t last = FindTabAt(hit.right, hit.bottom);
    ScrollToTab(last >= 0 ? std::clamp(last + 1, 0, tabs.GetCount() - 1) : 0);
}

// ---------------------------------------------------------------------------------------
// Selection

void YTabSet::Select(int32_t index, bool notify)
{
    if (tabs.IsEmpty())
        return;
    const int32_t wanted = std::clamp(index, 0, tabs.GetCount() - 1);
    // Choosing the current tab ends here without OnChange, which is why MenuChosen posts on its
    // own.
    if (wanted == GetSelection())
        return;
    selection = wanted;
    YControl* const window = GetWindowControl();
    // The button changes inside must not lay the window out piecemeal.
    const bool laidOut = window->HasFlag(Flag::LaidOut);
    window->SetFlag(Flag::LaidOut, false);
    Actualise();
    if (window->HasFlag(Flag::AutoSize))
        window->InvalidateLayout();
    // The earlier value is put back, not simply true, so a window that was not laid out yet keeps
    // that state.
    window->SetFlag(Flag::LaidOut, laidOut);
    UpdateLayout();
    if (notify)
        PostChange();
}

void YTabSet::PostChange()
{
    YControlEventArgs changed;
    changed.Control = this;
    OnChange.Post(&GlobalEventDispatcher(), changed);
}

void YTabSet::ShowContextMenu()
{
    if (!menu)
        menu = std::make_unique<TabMenu>(*this);
    menu->ShowContextMenu(this, YString("YTabSetContextMenu"));
}

void YTabSet::MenuChosen(int64_t value)
{
    // Tested in 64 bits before the cast: a value of 4294967297 would otherwise shrink to the valid
    // index 1.
    if (value < 0 || value >= tabs.GetCount())
        return;
    // Select stays silent and the post follows separately, giving exactly one OnChange whether or
    // not the selection moved.
    Select(int32_t(value), false);
    PostChange();
}

// ---------------------------------------------------------------------------------------
// Painting

void YTabSet::PaintContents(YDrawer& drawer)
{
    if (tabs.IsEmpty())
        return;
    const YRect clip = drawer.GetClipRect();
    uint8_t state = 0;
    GetDrawState(state);
    // The hot bit would otherwise reach the captions of all tabs; PaintTab sets it again for the
    // hovered tab alone.
    state &= uint8_t(~HotState);
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    if (GetControlType() != ControlTypeTabSet)
    {
        YColor backdrop = drawer.GetStdColor(BackdropColour);
        // Scales the alpha down so that 255 becomes 30 and 128 becomes 15. PaintTab fills the
        // selected tab with the same colour at its unscaled alpha, which makes it stand out.
        backdrop.SetAlpha(uint8_t((backdrop.GetAlpha() * 30 + 30) >> 8));
        drawer.FillRectangle(clip, backdrop, YBlendMode::AlphaBlend);
    }
    const int32_t selected = GetSelection();
    for (int32_t index = 0; index < tabs.GetCount(); ++index)
        if (index != selected)
            PaintTab(drawer, index, clip, state, shownHeight, false);
    PaintTab(drawer, selected, clip, state, shownHeight, true);
}

void YTabSet::PaintTab(YDrawer& drawer, int32_t index, const YRect& clip, uint8_t state, int32_t height,
                       bool selected)
{
    const YRect rect = GetTabRect(index);
    const YRect hit = GetControlRect();
    YRect band{std::max(rect.left, hit.left), 0, std::min(rect.right, hit.right), height - 1};
    band = YDrawerClipGuard::Intersect(band, clip);
    if (band.IsEmpty())
        return;
    YDrawerClipGuard guard(drawer, band, false);
    const bool ownLook = GetControlType() == ControlTypeTabSet;
    if (ownLook)
        GetLook().PaintTabItem(*this, drawer, band, selected);
    else if (selected)
        drawer.FillRectangle(band, drawer.GetStdColor(BackdropColour), YBlendMode::AlphaBlend);
    YStyleInterface& look = GetLook();
    // Taken from the whole tab rectangle, not the band, so the caption keeps its place and is
    // merely cut by the clip guard when the tab is partly scrolled out.
    const YRect captionRect{SaturateInt32(int64_t(rect.left) + look.GetMetric(MetricLeftSize)), rect.top,
                            SaturateInt32(int64_t(rect.right) - look.GetMetric(MetricRightSize)), rect.bottom};
    const uint8_t captionState = uint8_t(state | (index == hover ? HotState : 0));
    // The backdrop setting belongs to the whole control, so it is read first and put back after
    // the caption; otherwise later painting would inherit it.
    const bool backdrop = HasBackdrop();
    if (selected && !ownLook)
        SetBackdrop(true);
    PaintTabCaption(drawer, index, captionRect, captionState);
    SetBackdrop(backdrop);
}

void YTabSet::PaintTabCaption(YDrawer& drawer, int32_t index, const YRect& rect, uint8_t state)
{
    const uint8_t saved = drawer.GetStateFlags();
    drawer.SetStateFlags(state);
    tabs[index]->caption.Paint(drawer, rect, -1, 255);
    drawer.SetStateFlags(saved);
}

// ---------------------------------------------------------------------------------------
// Input

int32_t YTabSet::PreviewEvent(YControl* /*child*/, YControlEvent& /*event*/) { return 0; }

void YTabSet::UpdateHover(int32_t pointX, int32_t pointY)
{
    const int32_t now = FindTabAt(pointX, pointY);
    if (now == hover)
        return;
    hover = now;
    Invalidate();
}

int32_t YTabSet::ProcessEvent(YControlEvent& event)
{
    const int32_t pointX = SaturateInt32(int64_t(event.X) - GetWindowX());
    const int32_t pointY = SaturateInt32(int64_t(event.Y) - GetWindowY());
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
    case YControlEventType::LeftDoubleClick:
        // The rectangle of a partly scrolled tab reaches past the control, so the point is tested
        // against the control first.
        if (Contains(GetControlRect(), pointX, pointY))
            if (const int32_t index = FindTabAt(pointX, pointY); index >= 0)
                Select(index, true);
        // Runs after Select because the selection may have scrolled another tab under the pointer.
        UpdateHover(pointX, pointY);
        return 1;
    case YControlEventType::MouseMove:
        UpdateHover(pointX, pointY);
        return 1;
    case YControlEventType::RightButtonDown:
        return 1;
    case YControlEventType::RightButtonUp:
        if (fitAll)
            return YControl::ProcessEvent(event);
        ShowContextMenu();
        return 1;
    case YControlEventType::KeyDown:
        if (event.Key == VK_RIGHT)
        {
            // The key counts as handled at the last tab too, so it is not passed on. Without tabs
            // the test is 0 < -1 and nothing is selected.
            if (GetSelection() < tabs.GetCount() - 1)
                Select(GetSelection() + 1, true);
            return 1;
        }
        if (event.Key == VK_LEFT)
        {
            if (GetSelection() > 0)
                Select(GetSelection() - 1, true);
            return 1;
        }
        return YControl::ProcessEvent(event);
    case YControlEventType::KeyUp:
        if (event.Key == VK_RIGHT || event.Key == VK_LEFT)
            return 1;
        return YControl::ProcessEvent(event);
    default:
        return YControl::ProcessEvent(event);
    }
}

int32_t YTabSet::GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor)
{
    const int32_t index = FindTabAt(pointX, pointY);
    if (index >= 0 && index != GetSelection())
        return YCursorKind::Hand;
    return YControl::GetCursorShape(pointX, pointY, cursor);
}

// ---------------------------------------------------------------------------------------
// Description, help and state

void YTabSet::LoadProperties(const YDataNode& element)
{
    YControl::LoadProperties(element);
    if (const YDataNode::Attribute* attribute = element.GetAttributes().Find(YHashedString(YString("fitallbuttons"))))
        fitAll = attribute->Value.ToBool();
    const YDataNode* items = element.FindSubItem(YString("items"));
    if (!items)
        return;
    const YString itemName("item");
    for (const YDataNode* node = items->GetFirstSubItem(); node; node = node->GetNext())
    {
        if (node->GetName() != itemName)
            continue;
        // A new record for each item keeps the loading of one tab's content from writing into
        // another's.
        YItemContentRef content = YItemContentRef::MakeNew();
        content.GetForWriting()->Load(*node);
        AddTab(content);
    }
}

void YTabSet::StoreHelpInfo(YDataNode& node)
{
    YControl::StoreHelpInfo(node);
    SetHelpName(node, "Tab-set");
    SetHelpPurpose(node, "Tab-set is typically used wherever there is too much to edit, but not enough "
                         "space to display it all. It can be also used to switch between possible "
                         "alternatives.");
    for (const char* line : HelpLines)
        AddHelpItem(node, line);
}

bool YTabSet::StoreState(YDataNode& node)
{
    YControl::StoreState(node);
    node.SetAttribute(SelectedKey, YVariant(GetSelection()));
    return true;
}

void YTabSet::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    // The current selection is the default, so a node without the attribute changes nothing.
    int32_t stored = GetSelection();
    if (const YDataNode::Attribute* attribute = node.GetAttributes().Find(SelectedKey))
        stored = attribute->Value.ToInt();
    // Restoring posts no OnChange. The index is clamped to the tabs present now, so the tabs must
    // be added before the state is loaded, or the stored choice is lost.
    Select(tabs.IsEmpty() ? 0 : std::clamp(stored, 0, tabs.GetCount() - 1), false);
}
