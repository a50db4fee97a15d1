#pragma once

#include "controls/YMenuBarItem.h"
#include "core/YArray.h"
#include "core/YEvent.h"
#include "gui/YControl.h"

#include <cstdint>

class YMenu;
class YMenuBar;
class YMenuItem;

// The argument of a menu bar's OnCommand: the bar, and either the menu with the item
// chosen in it or, for a caption without menu, no menu and that caption's item.
struct YMenuBarCommandArgs : YEventArgs
{
    YMenuBar* Bar = nullptr;
    YMenu* Menu = nullptr;
    YMenuItem* MenuItem = nullptr;
    YMenuBarItem* BarItem = nullptr;
};

// A row of captions at the top of a window, each dropping down its menu below it or
// acting as a command itself. Neighbouring captions overlap by the style's metric; a
// point in the overlap belongs to the left caption, and the hot caption (under the
// pointer or chosen by the keys) is painted over its neighbours. A click on a caption
// starts the menu mode, in which moving over the captions (or Left and Right in an open
// menu) opens their menus one after the other; a second click on the open caption ends
// it. A chosen command is posted as OnCommand.
class YMenuBar : public YControl
{
public:
    static constexpr int32_t ControlTypeMenuBar = 24;
    // The style metrics of a caption's left and right margins and of the overlap of
    // neighbouring captions.
    static constexpr int32_t MetricLeftMargin = 15;
    static constexpr int32_t MetricRightMargin = 16;
    static constexpr int32_t MetricOverlap = 17;

    YMenuBar(YControl* parent, const YString& identifier);
    ~YMenuBar() override;

    // Appends the caption item; the bar takes it over.
    void AddItem(YMenuBarItem* item);
    int32_t GetItemCount() const { return items.GetCount(); }
    YMenuBarItem* GetItem(int32_t index) const { return items[index]; }
    int32_t GetHotIndex() const { return hotIndex; }
    bool IsInMenuMode() const { return menuMode; }

    // Measures every caption (its alignment made central) at its natural size; a caption
    // lower than the height that can trade width for height takes the height.
    void MeasureItems(int32_t height);
    // The caption's left and right edges (control coordinates).
    int32_t GetItemLeft(int32_t index);
    int32_t GetItemRight(int32_t index);
    // The first caption whose span holds x while y lies in the client rectangle; -1 for
    // none.
    int32_t HitTestItem(int32_t pointX, int32_t pointY);
    // Moves the highlight: the open menu of the previous caption closes (unless it stays
    // the hot one in menu mode), and in menu mode the new caption's menu opens.
    void SetHotItem(int32_t index);
    // In menu mode, drops the menu of an enabled caption down below it.
    void OpenItemMenu(int32_t index);

    // Reads the common attributes and a caption per "item" element; an element with
    // "item" elements of its own gets a menu of them.
    void LoadProperties(const YDataNode& element) override;
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    void UpdateGeometry() override;
    void PaintContents(YDrawer& drawer) override;
    int32_t ProcessEvent(YControlEvent& event) override;
    // The hand over an enabled caption.
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;
    // Paints the caption into the rectangle in the draw state.
    virtual void PaintItem(YDrawer& drawer, int32_t index, const YRect& rect, uint8_t state);

    // Posted when a command was chosen.
    YEvent<YMenuBarCommandArgs> OnCommand;

private:
    void PaintCaption(YDrawer& drawer, int32_t index);
    void PostCommand(YMenu* menu, YMenuItem* menuItem, YMenuBarItem* barItem);
    // The menu notification of a chain the bar opened.
    int32_t MenuChainEnded(YMenu& menu, int32_t outcome);
    void CloseItemMenu(int32_t index);

    YArray<YMenuBarItem*> items;
    int32_t hotIndex = -1;
    bool menuMode = false;
};
