#pragma once

#include "gui/YControl.h"

#include <cstdint>

class YCornerLayout;
class YPanel;
class YScrollBar;

// Shows a content panel larger than itself through its client area: a horizontal scroll
// bar along the bottom and a vertical one along the right side (a corner layout places
// them) move the panel. Controls to be scrolled go into the content panel.
//
// While scrolling is on, the panel is a free child as large as it needs (at least the
// view) and its offset follows the bars; while it is off, the panel fills the client area
// and both bars are hidden.
class YScrollerContainer : public YControl
{
public:
    // Scroll directions.
    static constexpr uint8_t ScrollsHorizontally = 1;
    static constexpr uint8_t ScrollsVertically = 2;
    // Scroller state bits.
    static constexpr uint8_t ScrollingOn = 1;
    static constexpr uint8_t RelayoutContent = 2; // the content's geometry is updated and laid out again after sizing
    static constexpr uint8_t PlainWheelScrolls = 4; // else only the wheel with Ctrl, Alt or Shift scrolls

    YScrollerContainer(YControl* parent, const YString& identifier, uint8_t directions, int32_t controlType);

    YPanel& GetContent() const { return *content; }
    YScrollBar& GetHorizontalBar() const { return *horizontalBar; }
    YScrollBar& GetVerticalBar() const { return *verticalBar; }
    YCornerLayout& GetCornerLayout() const { return *cornerLayout; }
    uint8_t GetDirections() const { return directions; }
    uint8_t GetScrollerState() const { return scrollerState; }
    void SetScrollerState(uint8_t state) { scrollerState = state; }

    // --- YControl ---
    // The common attributes, then "hscrollbar" and "vscrollbar": whether each bar shows.
    void LoadProperties(const YDataNode& element) override;
    // The content panel's minimum size on each axis that does not scroll; an axis that
    // scrolls keeps what the caller gave.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    // Bars shown by the directions, the panel placed: with scrolling on, each visible bar
    // takes the range 0 .. the panel's need with the view as page when the panel does not
    // fit (else the bar is reset) and the panel's offset and length follow it; along an
    // axis without bar the panel is the view's length, or its need when that is more.
    void UpdateGeometry() override;
    // Lays the content panel out, then the container.
    void Actualise() override;
    // The wheel goes to the vertical bar, then the horizontal one (each while it scrolls),
    // with the plain-wheel bit or Ctrl, Alt or Shift held.
    int32_t ProcessEvent(YControlEvent& event) override;

private:
    bool Scrolls(uint8_t direction) const { return (scrollerState & ScrollingOn) && (directions & direction); }
    // The panel's length and offset on one axis from the bar (view: the client length).
    void PlaceAxis(YScrollBar& bar, int32_t view, int32_t need, int32_t& length, int32_t& offset);
    // A bar moved: the container follows and repaints at once.
    void Scrolled(YControlEventArgs& args);

    uint8_t directions;
    YScrollBar* verticalBar = nullptr;
    YScrollBar* horizontalBar = nullptr;
    YPanel* content = nullptr;
    uint8_t scrollerState = ScrollingOn;
    YCornerLayout* cornerLayout = nullptr;
};
