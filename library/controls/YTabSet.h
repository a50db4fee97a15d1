#pragma once

#include "core/YArray.h"
#include "gui/YControl.h"

#include <cstdint>
#include <memory>

class YContextMenu;
class YRepeatButton;

// A row of tabs, each showing a caption, of which one is selected. A click on a tab or
// the Left and Right arrow keys select, and the tab set posts OnChange; the owner shows
// the matching page elsewhere (the tab set holds no pages). The tabs either share the
// whole width (fit all) or keep their natural widths and scroll, with two auto-repeat
// arrow buttons at the ends and a context menu (right click) that lists every tab.
//
// The tabs lie in the hit rectangle (L, T, R, B): each is its caption's measured length
// plus the style's "TabSetLeftSize" (Ls) and "TabSetRightSize" (Rs), and neighbours overlap
// by "TabSetOverlapSize" (Ov).
class YTabSet : public YControl
{
public:
    static constexpr int32_t ControlTypeTabSet = 22;
    static constexpr int32_t MetricLeftSize = 12;
    static constexpr int32_t MetricRightSize = 13;
    static constexpr int32_t MetricOverlapSize = 14;
    // The standard colour of the backdrop when the look is not the tab set's.
    static constexpr int32_t BackdropColour = 1;

    // Fit all, or scrolling with the "Left" and "Right" buttons.
    YTabSet(YControl* parent, const YString& identifier, bool fitAll);
    ~YTabSet() override;

    // Appends a tab showing the content (shared); nothing is repainted or laid out.
    void AddTab(const YItemContentRef& content);
    int32_t GetTabCount() const { return tabs.GetCount(); }
    const YItemContentRef& GetTabCaption(int32_t index) const { return tabs[index]->caption; }
    // The caption's width as last measured (GetContentExtent), 0 before.
    int32_t GetMeasuredLength(int32_t index) const { return tabs[index]->measuredLength; }
    // The selected tab, within 0 .. count - 1 (0 without tabs).
    int32_t GetSelection() const;
    // Selects the tab (clamped; nothing without tabs or when it is selected already),
    // scrolls it into view and lays the window out again; with notify OnChange is posted.
    void Select(int32_t index, bool notify);
    bool FitsAll() const { return fitAll; }
    int32_t GetHoverTab() const { return hover; }
    int32_t GetScrollOffset() const { return scrollOffset; }
    YRepeatButton& GetLeftButton() const { return *leftButton; }
    YRepeatButton& GetRightButton() const { return *rightButton; }
    // The menu the last right click showed; none before, and once it has closed.
    YContextMenu* GetContextMenu() const;

    // The tab's rectangle in control coordinates; the hit rectangle without tabs or when
    // it is empty, an empty one for an index out of range.
    YRect GetTabRect(int32_t index);
    // The first tab whose rectangle holds the point (control coordinates), -1 for none.
    int32_t FindTabAt(int32_t pointX, int32_t pointY);
    // Scrolling: the offset that shows the tab whole, aligned to the edge it was beyond,
    // without empty space after the last tab. Fit all: nothing.
    void ScrollToTab(int32_t index);
    // Shows the buttons while scrolling, each enabled while there is something to scroll
    // to on its side; hides them with fit all or without tabs.
    void UpdateScrollButtons();

    // --- YControl ---
    // The common attributes, "fitallbuttons", then an "item" of "items" per tab (its
    // "text", "icon", "stml" and the other content keys).
    void LoadProperties(const YDataNode& element) override;
    // The captions measured (wrapped to the incoming height where they can); fit all: all
    // tabs side by side, scrolling: the widest one.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    // Scrolling tab sets stretch both ways.
    uint8_t GetPlasticAxes() override { return fitAll ? 0 : 3; }
    void UpdateGeometry() override;
    // The unselected tabs in order, then the selected one over its neighbours.
    void PaintContents(YDrawer& drawer) override;
    // Scrolls to the selected tab and updates the buttons; guarded, never re-entered.
    void Actualise() override;
    void StoreHelpInfo(YDataNode& node) override;
    bool AcceptsFocus() override { return true; }
    // Every event is left to the tab set's own handling.
    int32_t PreviewEvent(YControl* child, YControlEvent& event) override;
    int32_t ProcessEvent(YControlEvent& event) override;
    // The hand over a tab that is not selected.
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;
    // "selected".
    bool StoreState(YDataNode& node) override;
    void LoadState(YDataNode& node) override;

    // Paints the tab's caption into the rectangle with the drawer's state flags set to the
    // state byte.
    virtual void PaintTabCaption(YDrawer& drawer, int32_t index, const YRect& rect, uint8_t state);
    // A context menu at the pointer with a row per tab; choosing one selects it and posts
    // OnChange, also when it was selected.
    virtual void ShowContextMenu();

private:
    struct Tab
    {
        YItemContentRef caption;
        int32_t measuredLength = 0;
    };
    class TabMenu;

    void PaintTab(YDrawer& drawer, int32_t index, const YRect& clip, uint8_t state, int32_t height, bool selected);
    void UpdateHover(int32_t pointX, int32_t pointY);
    void PostChange();
    void MenuChosen(int64_t value);
    void LeftClicked(YControlPointArgs& args);
    void RightClicked(YControlPointArgs& args);

    YArray<Tab*> tabs;
    int32_t selection = 0;
    int32_t hover = -1;
    int32_t scrollOffset = 0;
    int32_t actualiseDepth = 0;
    YRepeatButton* leftButton = nullptr;
    YRepeatButton* rightButton = nullptr;
    std::unique_ptr<TabMenu> menu;
    bool fitAll;
};
