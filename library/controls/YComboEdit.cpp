#include "controls/YComboEdit.h"

#include "controls/YButton.h"
#include "controls/YComboEditItem.h"
#include "controls/YComboEditMenu.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YStyleInterface.h"
#include "gui/YLinearLayout.h"
#include "platform/YWindowMessages.h"

namespace
{
bool IsListKey(uint32_t key) { return key == VK_UP || key == VK_DOWN; }
} // namespace

YComboEdit::YComboEdit(YControl* parent, const YString& identifier, const YString& text)
    : YEdit(parent, identifier, text, true)
{
    // Owned by the edit's window (its parent's) when that has its native window already.
    list = new YComboEditMenu(this, YString());
    list->OnDestroy.Subscribe(this, &YComboEdit::OnListDestroyed);
    CreateMenuButton();
}

YComboEdit::~YComboEdit()
{
    delete list;
}

void YComboEdit::CreateMenuButton()
{
    menuButton = new YButton(this, YString("Menu"), YItemContentRef::MakeIcon(MenuIcon));
    menuButton->OnClick.Subscribe(this, &YComboEdit::OnMenuButton);
    menuButton->SetFlag(Flag::UseParentHelp, true);
    list->OnClose.Subscribe(this, &YComboEdit::OnListClosed);
    YLayout::Create<YSideLayout>(*this, YSideLayout::Right).Append(*menuButton);
}

void YComboEdit::SetItems(const YArray<YString>& texts)
{
    if (list)
        list->SetItems(texts);
}

void YComboEdit::ShowList()
{
    if (!list)
        return;
    // An edit made before its window opened made a list of no window: the list belongs to
    // the edit's window and looks like it, as a submenu looks like its menu.
    if (YControl* window = GetWindowControl(); window && window->HasFlag(Flag::HasNativeWindow))
        list->SetOwnerWindow(window);
    if (YStyleInterface* style = GetStyle())
        list->SetStyle(style);
    list->ShowModeless();
}

void YComboEdit::OnMenuButton(YControlPointArgs&) { ShowList(); }

void YComboEdit::OnListClosed(YControlEventArgs& args)
{
    if (!list || args.Control != list)
        return;
    if (const YComboEditItem* chosen = list->GetChosenComboItem())
        SetText(chosen->GetItemText());
}

void YComboEdit::OnListDestroyed(YControlEventArgs& args)
{
    if (args.Control == list)
        list = nullptr;
}

void YComboEdit::LoadProperties(const YDataNode& element)
{
    YEdit::LoadProperties(element);
    // The rows change only once every item has its text.
    YArray<YString> texts;
    const YString itemName("item");
    constexpr YHashedString TextKey = YHashedString::Constant("text");
    if (const YDataNode* items = element.FindSubItem(YString("items")))
        for (const YDataNode* node = items->GetFirstSubItem(); node; node = node->GetNext())
            if (node->GetName() == itemName)
                texts.Add(node->GetRequiredAttribute(TextKey).ToText());
    SetItems(texts);
}

void YComboEdit::StoreHelpInfo(YDataNode& node)
{
    YEdit::StoreHelpInfo(node);
    SetHelpName(node, "Combo-edit");
    SetHelpPurpose(node, "Combo-edit control is editable like a normal editor, however you can use button located "
                         "on the right-hand side to show a menu containing the predefined values.");
    AddHelpItem(node, "<control>Up, Down or Space key</control> or a click on the button shows the menu.");
}

int32_t YComboEdit::ProcessEvent(YControlEvent& event)
{
    if (IsListKey(event.Key))
    {
        if (event.Type == YControlEventType::KeyDown)
        {
            ShowList();
            return 1;
        }
        if (event.Type == YControlEventType::KeyUp)
            return 1;
    }
    return YEdit::ProcessEvent(event);
}
