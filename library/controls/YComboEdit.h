#pragma once

#include "controls/YEdit.h"
#include "core/YArray.h"
#include "core/YString.h"

#include <cstdint>

class YButton;
class YComboEditMenu;
class YDataNode;

// An edit with a list of predefined texts: its "Menu" button at the right edge, or Up and
// Down, open the drop-down list at the pointer, and choosing a row puts its text into the
// edit. The text stays freely editable; choosing posts nothing (neither OnChange nor
// OnEnter), typing does as in any edit. The description element "comboedit" gives the
// texts as "item" elements of its "items" element.
class YComboEdit : public YEdit
{
public:
    // The style's standard icon the "Menu" button shows.
    static constexpr int32_t MenuIcon = 11;

    // An edit showing the text, with the keyboard button, the "Menu" button and an empty
    // list.
    YComboEdit(YControl* parent, const YString& identifier, const YString& text);
    ~YComboEdit() override;

    // Replaces the list's rows by the texts, in order.
    void SetItems(const YArray<YString>& texts);
    // The drop-down list; none once something else (the module's shutdown) has deleted it.
    YComboEditMenu* GetList() const { return list; }
    YButton* GetMenuButton() const { return menuButton; }
    // Shows the list modelessly at the pointer, owned by the edit's window and in its style.
    void ShowList();

    // The edit's attributes, then the "text" of every "item" of "items" (YException
    // "Could not find required attribute (text)." for an item without one, and no row
    // changes then).
    void LoadProperties(const YDataNode& element) override;
    void StoreHelpInfo(YDataNode& node) override;
    // Up and Down open the list; everything else is the edit's.
    int32_t ProcessEvent(YControlEvent& event) override;

private:
    void CreateMenuButton();
    void OnMenuButton(YControlPointArgs& args);
    // A chosen row's text goes into the edit.
    void OnListClosed(YControlEventArgs& args);
    void OnListDestroyed(YControlEventArgs& args);

    // A window of its own, which the module's shutdown may delete before the edit.
    YComboEditMenu* list = nullptr;
    YButton* menuButton = nullptr;
};
