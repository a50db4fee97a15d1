#include "controls/YValueControl.h"

#include "controls/YButton.h"
#include "controls/YContextMenu.h"
#include "controls/YMenu.h"
#include "controls/YMenuItem.h"
#include "controls/YPanel.h"
#include "controls/YStatic.h"
#include "controls/YValueTextEntry.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"
#include "params/YRangedValue.h"
#include "params/YValueObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace
{
const YString GroupMarker(" # ");
constexpr int32_t GroupRun = 5;
constexpr int32_t GroupedPanelLeastItems = 20;
constexpr int32_t SpacerSize = 8;
constexpr int32_t EmptyLook = 0; // a look that is never painted
constexpr int32_t GroupButtonHeight = 20;

bool EqualNames(const YString& a, const YString& b)
{
    return CompareNoCase(a.View(), b.View(), std::numeric_limits<int32_t>::max()) == 0;
}

YString Trimmed(YString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// The implicit group of an item: its text up to the first blank (the whole text without
// one, or when the text begins with it).
YString FirstWord(const YString& text)
{
    const int32_t blank = text.FindNoCase(YString(" "), 0);
    return blank <= 0 ? text : text.Mid(0, blank);
}

// Whether some five items in a row share a group name that is not empty.
bool HasGroupRun(const std::vector<YString>& groups)
{
    int32_t run = 0;
    for (size_t k = 0; k < groups.size(); ++k)
    {
        run = k > 0 && !groups[k].IsEmpty() && EqualNames(groups[k], groups[k - 1]) ? run + 1 : 1;
        if (!groups[k].IsEmpty() && run >= GroupRun)
            return true;
    }
    return false;
}

// Whether the caption may drop its group: the character after the group name and one
// blank is an uppercase letter or a digit ("Hall Large" in "Hall" shows "Large").
bool StartsWithGroupWord(const YString& text, const YString& group)
{
    const int32_t next = group.GetLength() + 1;
    if (text.GetLength() <= next || text[group.GetLength()] != u' ')
        return false;
    const char16_t c = text[next];
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool ShowsTextOnly(const YItemContentRef& content)
{
    const YItemContent* record = content.Get();
    return record && !(record->contentFlags & (YItemContent::HasImage | YItemContent::HasMarkup));
}

YControl* DesktopOf(YControl& control)
{
    YWindowsModule* module = control.GetModule();
    return module ? module->GetDesktopControl() : nullptr;
}

// A control of at least 8 x 8 pixels that keeps its size.
void AddSpacer(YControl& panel, YLayout& layout)
{
    auto* spacer = new YControl(&panel, YString());
    spacer->SetControlType(EmptyLook); // only space: nothing of it is painted
    spacer->SetMinClientSize(SpacerSize, SpacerSize);
    spacer->SetLayoutRatio(0, 0);
    layout.Append(*spacer);
}

// The wait cursor is taken off while the text entry opens, and put back afterwards.
class WaitCursorPause
{
public:
    explicit WaitCursorPause(YControl& control)
    {
        windows = YWindows::GetGlobal();
        paused = windows && windows->GetCursorOverride() == 1;
        if (paused)
        {
            windows->EndWaitCursor();
            control.RefreshHover();
        }
    }
    ~WaitCursorPause()
    {
        if (paused)
            windows->BeginWaitCursor();
    }
    WaitCursorPause(const WaitCursorPause&) = delete;
    WaitCursorPause& operator=(const WaitCursorPause&) = delete;

private:
    YWindows* windows = nullptr;
    bool paused = false;
};
} // namespace

bool YValueControl::ShowValueContextMenu()
{
    auto menu = std::make_unique<YContextMenu>(this, YString());
    menu->AddMenuItem(YString("Default value"), YString("Resets the parameter to its default value."),
                      DefaultValueIcon, DefaultValueCommand);
    if (!GetHelpText().IsEmpty())
        menu->AddMenuItem(YString("Help"), YString("Displays information about the parameter."), HelpValueIcon,
                          HelpValueCommand);
    const int64_t command = menu->ExecuteModal() == 1 ? menu->GetChosenValue() : -1;
    menu.reset();
    if (command == DefaultValueCommand)
    {
        ResetToDefaults();
        return true;
    }
    if (command == HelpValueCommand)
    {
        ShowControlHelp(*this);
        return true;
    }
    return false;
}

int32_t YValueControl::GetCurrentItem() const
{
    const int32_t count = value ? value->GetStepCount() : 0;
    if (count < 2)
        return 0;
    const double normalized = value->GetNormalized();
    return std::isnan(normalized) ? 0 : std::clamp(SaturateToInt32(std::rint((count - 1) * normalized)), 0, count - 1);
}

void YValueControl::ShowValueMenu()
{
    if (!value || !HasValueFlag(ValueListEntry))
        return;
    const int32_t count = std::max(0, value->GetStepCount());
    if (const int32_t columns = value->GetMenuColumns(); columns > 0)
    {
        ShowValueGrid(count, columns);
        return;
    }
    const int32_t current = GetCurrentItem();
    std::vector<ValueItem> items;
    bool explicitGroups = false;
    for (int32_t index = 0; index < count; ++index)
    {
        YItemContentRef content = value->GetStepContent(index);
        if (!content.ShowsSomething())
            continue;
        if (index == current)
        {
            YItemContent* marked = content.GetForWriting();
            marked->fontNumber = 1;
            marked->colourIndex = 2;
        }
        explicitGroups = explicitGroups || content.GetText().FindNoCase(GroupMarker, 0) >= 0;
        items.push_back(ValueItem{content, index});
    }
    if (explicitGroups)
    {
        // Every item takes part, as the value shows it (without the current item's mark).
        items.clear();
        for (int32_t index = 0; index < count; ++index)
            items.push_back(ValueItem{value->GetStepContent(index), index});
    }
    std::vector<YString> groups;
    for (const ValueItem& item : items)
        groups.push_back(explicitGroups ? YString() : FirstWord(item.content.GetText()));
    const bool grouped = HasValueFlag(GroupedValueMenu) &&
                         (explicitGroups || (int32_t(items.size()) >= GroupedPanelLeastItems && HasGroupRun(groups)));
    if (grouped)
        ShowGroupedValuePanel(items, groups, explicitGroups);
    else
        ShowPlainValueMenu(items);
}

std::unique_ptr<YControl> YValueControl::MakeValuePanel()
{
    auto panel = std::make_unique<YPanel>(DesktopOf(*this), GetIdentifier() + YString("Menu"), true);
    panel->SetControlType(YMenu::ControlTypeMenu); // a popup list: the menu's look and window
    panel->CreateWindow(this, YString(), false, YPoint{0, 0}, 1, 1, false);
    panel->SetFlag(Flag::AutoSaveState, false);
    panel->SetFlag(Flag::CloseWhenDeactivated, true);
    panel->SetCaptionType(0);
    return panel;
}

void YValueControl::ShowValueGrid(int32_t count, int32_t columns)
{
    std::unique_ptr<YControl> panel = MakeValuePanel();
    YLayout* row = nullptr;
    int32_t inRow = 0;
    for (int32_t index = 0; index < count; ++index)
    {
        YItemContentRef content = value->GetStepContent(index);
        if (!content.ShowsSomething())
            continue;
        if (!row || inRow == columns)
        {
            row = &YLayout::Create<YSideLayout>(*panel, YSideLayout::Top);
            inRow = 0;
        }
        auto* button = new YButton(panel.get(), YString::FromInt(index), content);
        button->SetControlType(YButton::ControlTypeNoBackground);
        button->SetModalValue(ValueMenuResultBase + index);
        button->Layout();
        row->Append(*button);
        ++inRow;
    }
    RunValuePanel(*panel);
}

void YValueControl::ShowGroupedValuePanel(const std::vector<ValueItem>& items, const std::vector<YString>& groups,
                                          bool explicitGroups)
{
    std::unique_ptr<YControl> panel = MakeValuePanel();
    YLayout* column = nullptr;
    YString columnGroup;
    int32_t inColumn = 0;
    for (size_t k = 0; k < items.size(); ++k)
    {
        YItemContentRef content = items[k].content;
        YString group = groups[k];
        if (explicitGroups)
        {
            const YString text = content.GetText();
            const int32_t marker = text.FindNoCase(GroupMarker, 0);
            group = marker >= 0 ? Trimmed(text.Mid(0, marker)) : YString();
            const YString caption =
                Trimmed(marker >= 0 ? text.Mid(marker + GroupMarker.GetLength(), text.GetLength()) : text);
            if (caption.IsEmpty())
                continue;
            content.SetText(caption);
        }
        const bool last = k + 1 == items.size();
        const bool nextInGroup = !explicitGroups && !last && !group.IsEmpty() && EqualNames(groups[k + 1], group);
        const bool differs = !EqualNames(group, columnGroup);
        if (!column || (differs && (explicitGroups || inColumn >= 2 || nextInGroup)))
        {
            if (column)
                AddSpacer(*panel, YLayout::Create<YSideLayout>(*panel, YSideLayout::Left));
            column = &YLayout::Create<YSideLayout>(*panel, YSideLayout::Left);
            // A column of one item (implicit groups) has no header.
            if (!explicitGroups && (last || !EqualNames(groups[k + 1], group)))
                group = YString();
            auto* header = new YStatic(panel.get(), YString(), YItemContentRef::MakeText(group), false);
            header->GetContentRef()->GetForWriting()->SetTextFlags(ValueContentFlags);
            header->SetFont(5);
            header->SetLayoutBorder(10, header->GetLayoutBorderY());
            header->SetLayoutPlacement(0);
            header->SetLayoutRatio(0, 0);
            column->Append(*header);
            AddSpacer(*panel, *column);
            columnGroup = group;
            inColumn = 0;
        }
        else if (differs)
        {
            columnGroup = YString();
            group = YString();
        }
        if (!explicitGroups && !group.IsEmpty() && ShowsTextOnly(content) &&
            StartsWithGroupWord(content.GetText(), group))
        {
            const YString text = content.GetText();
            content.SetText(text.Mid(group.GetLength() + 1, text.GetLength()));
        }
        auto* button = new YButton(panel.get(), YString::FromInt(int64_t(k)), content);
        button->SetControlType(YButton::ControlTypeNoBackground);
        button->SetMinClientSize(button->GetMinClientWidth(), GroupButtonHeight);
        button->SetModalValue(ValueMenuResultBase + items[k].index);
        column->Append(*button);
        ++inColumn;
    }
    RunValuePanel(*panel);
}

void YValueControl::RunValuePanel(YControl& panel)
{
    const int32_t result = panel.ExecuteModalAtCursor();
    if (result >= ValueMenuResultBase)
        ChooseItem(result - ValueMenuResultBase);
}

void YValueControl::ShowPlainValueMenu(const std::vector<ValueItem>& items)
{
    valueMenu.Reset(new YContextMenu(this, YString()));
    for (const ValueItem& item : items)
    {
        auto* menuItem = new YMenuItem(item.content, item.index);
        menuItem->OnSelect.Subscribe(this, &YValueControl::OnValueMenuSelect);
        valueMenu->AddItem(menuItem);
    }
    if (int32_t(items.size()) > ValueMenuItemsPerColumn)
        valueMenu->SetColumnCount(int32_t(items.size()) / ValueMenuItemsPerColumn);
    valueMenu->ShowModeless();
}

void YValueControl::OnValueMenuSelect(YMenuItemArgs& args)
{
    if (args.Item && args.Item->GetValue() >= 0)
        ChooseItem(int32_t(args.Item->GetValue()));
}

void YValueControl::ChooseItem(int32_t index)
{
    if (!value)
        return;
    value->SetStep(index);
    ExecuteOnChange();
    UpdateLayout();
}

void YValueControl::EditValueAsText(bool max)
{
    YValueObject* target = GetTarget(max);
    if (!target)
        return;
    WaitCursorPause pause(*this);
    const YString name = GetCaptionText();
    const YString suffix = name.IsEmpty() ? YString() : YString(" : ") + name;
    YValueTextRequest request;
    request.Owner = GetWindowControl();
    request.Anchor = max ? nullptr : this;
    request.WindowIdentifier = YString(max ? "EditDialog" : "ValueByText");
    request.Title = YString(max ? "Enter new maximum value" : "Enter new value") + suffix;
    request.Text = target->GetDisplayText();
    request.Filter = &target->GetInputFilter();
    request.Value = target;
    textEntry = YValueTextEntry::Make(request);
    if (!textEntry)
        return;
    textEntryForMax = max;
    textEntry->OnOk.Subscribe(this, &YValueControl::OnTextEntered);
    textEntry->ShowModeless();
}

void YValueControl::OnTextEntered(YValueTextArgs& args)
{
    if (YValueObject* target = GetTarget(textEntryForMax))
    {
        target->ParseText(args.Text);
        target->Clamp();
    }
    ExecuteOnChange();
    Actualise();
}
