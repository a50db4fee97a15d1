/*
 * Builds and refreshes the caption bar of a control: a panel holding a text area, the control's
 * own caption items and the standard window buttons. A record attached to the control under
 * AttachmentKey keeps the panel, the row and the button pointers between layouts. Attach creates
 * what is missing and then runs Layout, which empties the row and appends what is shown again,
 * reusing existing buttons. Clicks find the control through the panel's parent. When the panel is
 * destroyed, the record forgets its pointers, so a later Attach can build a new panel.
 */
#include "styles/YCaptionButtons.h"

#include "gui/YCaptionButton.h"
#include "gui/YLinearLayout.h"
#include "styles/YCaptionItems.h"
#include "styles/YCaptionPanel.h"
#include "styles/YCaptionPanelButton.h"
#include "styles/YCaptionTextArea.h"
#include "styles/YStyleCaption.h"

#include <algorithm>

YCaptionButtons* YCaptionButtons::Find(const YControl& control)
{
    const YAttachedValue* attached = control.GetAttachments().Get(AttachmentKey);
    return attached ? static_cast<YCaptionButtons*>(attached->Object) : nullptr;
}

// Without a record and without a definition there is nothing to show or hide, so nothing is
// allocated. With a record, a null definition still reaches Layout, which hides the panel.
bool YCaptionButtons::Attach(YControl& control, const YStyleCaption* definition)
{
    YCaptionButtons* record = Find(control);
    if (!record)
    {
        if (!definition)
            return true;
        record = new YCaptionButtons;
        control.GetAttachments().Set(AttachmentKey, YAttachedValue::Owning(record));
    }
    // Also true for an old record whose panel was destroyed, since OnPanelDestroyed resets the
    // pointer.
    if (!record->panel && definition)
        record->MakePanel(control, definition);
    return record->Layout(control, definition);
}

void YCaptionButtons::MakePanel(YControl& control, const YStyleCaption* definition)
{
    panel = new YCaptionPanel(&control, definition);
    panel->CaptionDoubleClick.Subscribe(panel, &YCaptionPanel::OnCaptionDoubleClick);
    // The panel is a child of the control and may be destroyed without Detach; this subscription
    // keeps the record from holding a dangling pointer.
    panel->OnDestroy.Subscribe(this, &YCaptionButtons::OnPanelDestroyed);
}

void YCaptionButtons::Detach(YControl& control)
{
    YCaptionButtons* record = Find(control);
    if (!record)
        return;
    // The panel goes before the record, because its OnDestroy handler writes to the record. The
    // pointer may be null, which delete accepts.
    delete record->panel;
    control.GetAttachments().Remove(AttachmentKey);
}

// Null both when the item has no holder yet and when its holder has no button because the item was
// never shown.
YCaptionPanelButton* YCaptionButtons::GetItemButton(YControl& /*control*/, YCaptionButton& item)
{
    const YAttachedValue* attached = item.UserData.Get(YCaptionPanelButton::HolderKey);
    return attached ? static_cast<YCaptionButtonHolder*>(attached->Object)->Button : nullptr;
}

bool YCaptionButtons::Layout(YControl& control, const YStyleCaption* definition)
{
    if (!panel)
        return false;
    panel->SetDefinition(definition);
    // Hiding keeps the panel and its buttons, so a later layout with a caption reuses them.
    if (control.GetCaptionType() == 0 || !definition)
    {
        panel->SetVisible(false);
        return false;
    }
    int32_t width = control.GetWidth();
    // A collapsed control may be narrower than its collapsed width: width 80 with collapsed width
    // 120 lays the caption out at 120, less the two content borders.
    if (control.IsCollapsed())
        width = std::max(width, control.GetCollapsedWidth());
    panel->SetPosition(definition->ContentLeftBorder, definition->ContentTopBorder);
    panel->SetColorize(control.GetColorize());
    panel->SetSize(width - definition->ContentLeftBorder - definition->ContentRightBorder,
                   definition->CaptionImageHeight - definition->ContentTopBorder - definition->ContentBottomBorder);

    if (!row)
    {
        // Placed from the right end, so that the text area, first in the row, takes what
        // the buttons leave.
        row = &YLayout::Create<YStackLayout>(*panel, YStackLayout::Horizontal);
        row->SetReversed(true);
    }
    // Emptying the row lets the order and visibility of the items change between layouts. The
    // removed buttons live on, held by the record and the item holders, and are appended again
    // below.
    while (!row->GetChildren().IsEmpty())
        row->Remove(*row->GetChildren()[0]);
    row->Append(panel->GetTextArea());
    // Counts the buttons appended in this pass; it must be 0 before LayoutItems, which uses it to
    // decide on gaps.
    count = 0;

    LayoutItems(control);
    if (help)
        help->SetVisible(false);
    LayoutStandardButtons(control);
    return panel->SetVisible(true);
}

void YCaptionButtons::LayoutItems(YControl& control)
{
    YCaptionItems* items = YCaptionItems::Find(control);
    if (!items)
        return;
    items->SortByOrder();
    for (YCaptionButton* entry : items->GetItems())
    {
        YCaptionButton& item = *entry;
        const YAttachedValue* attached = item.UserData.Get(YCaptionPanelButton::HolderKey);
        if (!attached)
        {
            item.UserData.Set(YCaptionPanelButton::HolderKey, YAttachedValue::Owning(new YCaptionButtonHolder));
            attached = item.UserData.Get(YCaptionPanelButton::HolderKey);
        }
        // A reference into the holder, so a button that UpdateButton creates is stored there and
        // found again at the next layout.
        YCaptionPanelButton*& button = static_cast<YCaptionButtonHolder*>(attached->Object)->Button;
        // count does not include this item yet, so the first button shown gets no gap even with
        // the flag set.
        const bool spacer = count > 0 && (item.Flags2 & YCaptionButton::GapAfter);
        UpdateButton(button, (item.Flags1 & YCaptionButton::Visible) != 0, item.Identifier, item.Caption,
                     ClickHandler::Make(this, &YCaptionButtons::OnItemClick), ClickHandler(), spacer, &item);
        // Null only for an item that is hidden and never had a button. A hidden item with a button
        // continues, so its button keeps following the item.
        if (!button)
            continue;
        button->SetItem(&item);
        item.CreatedButton = button;
        button->SetHelpText(item.HelpText);
        // While the description's flag is set its alternate content shows (a preset's name
        // beside the icon).
        button->SetAlternateContent(item.AlternateContent);
        button->AlternateFlag().Set(item.AlternateFlag.Get());
        // A wide content replaces the caption where the panel leaves it room.
        const bool wide = (item.Flags2 & YCaptionButton::ShowWideContent) != 0;
        if (wide)
            button->SetWideContent(item.WideContent);
        button->SetUseWideContent(wide);
        button->SetFlag(YControl::Flag::InlineHelp, (item.Flags1 & YCaptionButton::NestedHelp) != 0);
        // An item without FollowsPanelEnabling stays enabled while the control is disabled.
        const bool enabled = (item.Flags1 & YCaptionButton::Enabled) &&
                             (!(item.Flags1 & YCaptionButton::FollowsPanelEnabling) || control.IsEnabled());
        button->SetEnabled(enabled);
        // Comes after UpdateButton, which gives the button the panel's colour; the item's own
        // colour must win.
        button->SetColorize(item.Colour);
        if (item.Flags1 & YCaptionButton::Switchable)
        {
            button->SetSwitchable(true);
            button->SetSwitchOnClick((item.Flags1 & YCaptionButton::SwitchOnClick) != 0);
            button->SetUnswitchable((item.Flags2 & YCaptionButton::Unswitchable) != 0);
            // Binds the button to the item's variable, so both share one switched state.
            button->SwitchedState().Assign(YValueBinding<uint8_t>::Bind(item.SwitchedState.GetVariable()));
            if (item.Flags2 & YCaptionButton::ShowSwitchedContent)
                button->SetSwitchedContent(item.SwitchedContent);
            else
                button->ClearSwitchedContent();
        }
    }
}

void YCaptionButtons::LayoutStandardButtons(YControl& control)
{
    const ClickHandler rightClick = ClickHandler::Make(this, &YCaptionButtons::OnButtonRightClick);
    const bool window = control.IsWindowControl();
    // Collapse is open to any control that can collapse; the other three also need a window
    // control.
    UpdateButton(collapse, control.CanCollapse() && YCaptionItems::Offers(control, YCaptionItems::CollapseButton),
                 YString("Collapse"), YItemContentRef::MakeIcon(CollapseIcon),
                 ClickHandler::Make(this, &YCaptionButtons::OnCollapseClick), rightClick, false, nullptr);
    UpdateButton(minimize,
                 window && YCaptionItems::Offers(control, YCaptionItems::MinimizeButton) && control.CanMinimize(),
                 YString("Minimize"), YItemContentRef::MakeIcon(MinimizeIcon),
                 ClickHandler::Make(this, &YCaptionButtons::OnMinimizeClick), rightClick, false, nullptr);
    UpdateButton(maximize,
                 window && YCaptionItems::Offers(control, YCaptionItems::MaximizeButton) && control.IsResizable(false),
                 YString("Maximize"), YItemContentRef::MakeIcon(MaximizeIcon),
                 ClickHandler::Make(this, &YCaptionButtons::OnMaximizeClick), rightClick, false, nullptr);
    // The slot stays null until the button is first shown. Afterwards each layout sets the switch
    // from the window's actual state.
    if (maximize)
    {
        maximize->SetSwitchable(true);
        maximize->SwitchedState().Set(control.IsWindowMaximized() ? 1 : 0);
    }
    UpdateButton(close, window && YCaptionItems::Offers(control, YCaptionItems::CloseButton), YString("Close"),
                 YItemContentRef::MakeIcon(CloseIcon), ClickHandler::Make(this, &YCaptionButtons::OnCloseClick),
                 rightClick, false, nullptr);
}

// Brings one button in line with its wanted state and returns true only when it had to create it.
// The name, the item's sizes and the click handlers are applied at creation only, so a repeated
// layout does not subscribe a handler twice.
bool YCaptionButtons::UpdateButton(YCaptionPanelButton*& slot, bool shown, const YString& name,
                                   const YItemContentRef& content, const ClickHandler& click,
                                   const ClickHandler& secondClick, bool spacer, YCaptionButton* item)
{
    if (!shown)
    {
        // A hidden button is kept for reuse and is not appended, so it takes no room in the row.
        if (slot)
        {
            slot->SetVisible(false);
            if (YControl* gap = slot->FindSpacer())
                gap->SetVisible(false);
        }
        return false;
    }
    bool made = false;
    if (slot)
    {
        slot->SetContent(content);
        slot->SetVisible(true);
    }
    else
    {
        slot = new YCaptionPanelButton(panel, name, content, item);
        if (item)
        {
            slot->SetTextAlpha((item->Flags2 & YCaptionButton::OpaqueText) ? OpaqueItemAlpha : ItemAlpha);
            slot->SetMinClientSize(item->MinWidth, 0);
            // Only the width limit comes from the item; the current height limit is passed back
            // unchanged, as is the vertical ratio below.
            slot->SetMaximumSize(item->MaxWidth, slot->GetMaxHeight());
            slot->SetLayoutRatio(item->LayoutRatio, slot->GetLayoutRatioY());
            if (!(item->Flags2 & YCaptionButton::AutomaticMinimumSize))
            {
                slot->SetFlag(YControl::Flag::AutoMinimalSizeX, false);
                slot->SetFlag(YControl::Flag::AutoMinimalSizeY, false);
            }
        }
        slot->Layout();
        if (click.Invoke)
            slot->OnClick.Subscribe(click);
        if (secondClick.Invoke)
            slot->YControl::OnRightClick.Subscribe(secondClick);
        made = true;
    }
    row->Append(*slot);
    slot->SetColorize(panel->GetColorize());
    ++count;
    if (spacer)
    {
        YControl& gap = slot->GetSpacer();
        gap.SetVisible(true);
        row->Append(gap);
    }
    else if (YControl* gap = slot->FindSpacer())
        gap->SetVisible(false);
    return made;
}

// Null once the panel is gone, which turns the click handlers below into no-ops.
YControl* YCaptionButtons::GetCaptioned() const
{
    return panel ? panel->GetParent() : nullptr;
}

void YCaptionButtons::OnItemClick(YControlPointArgs& args)
{
    auto* button = dynamic_cast<YCaptionPanelButton*>(args.Control);
    YCaptionButton* item = button ? button->GetItem() : nullptr;
    if (!item)
        return;
    // Stores the button's state in the item before its OnClick runs, so that handlers read the new
    // value.
    if (item->Flags1 & YCaptionButton::Switchable)
        item->SwitchedState.Set(button->IsOn() ? 1 : 0);
    YControlEventArgs clicked;
    clicked.Control = button;
    item->OnClick.ExecuteImmediately(clicked, "CaptionButtonClick");
}

void YCaptionButtons::OnCollapseClick(YControlPointArgs& /*args*/)
{
    if (YControl* captioned = GetCaptioned())
        captioned->SetCollapsed(!captioned->IsCollapsed());
}

void YCaptionButtons::OnMinimizeClick(YControlPointArgs& /*args*/)
{
    if (YControl* captioned = GetCaptioned())
        captioned->MinimizeWindow();
}

void YCaptionButtons::OnMaximizeClick(YControlPointArgs& /*args*/)
{
    if (YControl* captioned = GetCaptioned())
        captioned->ToggleMaximized();
}

void YCaptionButtons::OnCloseClick(YControlPointArgs& /*args*/)
{
    if (YControl* captioned = GetCaptioned())
        captioned->CloseFromCaption();
}

void YCaptionButtons::OnButtonRightClick(YControlPointArgs& /*args*/)
{
    if (YControl* captioned = GetCaptioned())
        captioned->OnCaptionDeveloperClick();
}

// Runs while the panel pointer is still set, because GetCaptioned needs it to reach the items; the
// pointer is cleared only after the loop.
void YCaptionButtons::OnPanelDestroyed(YControlEventArgs& /*args*/)
{
    if (YControl* captioned = GetCaptioned())
        if (YCaptionItems* items = YCaptionItems::Find(*captioned))
            for (YCaptionButton* item : items->GetItems())
            {
                // Dropping the holder makes the next layout create one with no button, instead of
                // reusing a pointer to a destroyed one.
                item->UserData.Remove(YCaptionPanelButton::HolderKey);
                item->CreatedButton = nullptr;
            }
    panel = nullptr;
    row = nullptr;
    // These buttons were created in the panel and go with it; null slots make UpdateButton build
    // new ones.
    close = minimize = maximize = help = collapse = nullptr;
    count = 0;
}
