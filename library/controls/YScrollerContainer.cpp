/*
 * Shows a panel through a smaller client area by giving it a negative offset taken from two scroll
 * bars. A moved bar runs Scrolled, which asks for a layout; UpdateGeometry then reads the bar
 * positions through PlaceAxis and places the panel. The directions and the ScrollingOn bit
 * together decide, through Scrolls, which axes have a bar. The horizontal axis is settled before
 * the vertical one, because the panel's width can change the height it needs.
 */
#include "controls/YScrollerContainer.h"

#include "controls/YPanel.h"
#include "controls/YScrollBar.h"
#include "core/YSaturate.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YStyleInterface.h"
#include "gui/YCornerLayout.h"
#include "gui/YLayout.h"

#include <algorithm>

namespace
{
// The range, position and page every bar starts with, and returns to when its content fits.
constexpr int32_t FirstMaximum = 100;
constexpr int32_t FirstPage = 10;

const YDataNode::Attribute* FindAttribute(const YDataNode& node, const char* key)
{
    return node.GetAttributes().Find(YHashedString(YString(key)));
}

// Changes the bar's visible switch alone: the geometry update that asks is under way.
void ShowBar(YScrollBar& bar, bool shown)
{
    if (bar.IsVisible() != shown)
        bar.SetFlag(YControl::Flag::Visible, shown);
}
} // namespace

YScrollerContainer::YScrollerContainer(YControl* parent, const YString& identifier, uint8_t directions_,
                                       int32_t controlType)
    : YControl(parent, identifier), directions(directions_)
{
    SetFlag(Flag::TabStop, false);
    SetControlType(controlType);
    cornerLayout = &YLayout::Create<YCornerLayout>(*this);

    horizontalBar = new YScrollBar(this, YString("hscrollbar"), YScrollBar::Horizontal, 0, FirstMaximum, 0, FirstPage);
    horizontalBar->OnChange.Subscribe(this, &YScrollerContainer::Scrolled);
    cornerLayout->SetTarget(*horizontalBar, YCornerLayout::BottomEdge);
    cornerLayout->SetLayoutSpace(GetLook().GetMetric(YStyleInterface::MetricScrollerLayoutSpace));

    verticalBar = new YScrollBar(this, YString("vscrollbar"), YScrollBar::Vertical, 0, FirstMaximum, 0, FirstPage);
    verticalBar->OnChange.Subscribe(this, &YScrollerContainer::Scrolled);
    cornerLayout->SetTarget(*verticalBar, YCornerLayout::RightEdge);

    content = new YPanel(this, YString("ScrollerContainer"), false);
    // The panel may be far larger than the view: its size must not raise the container's.
    SetFlag(Flag::FreeChildrenExtent, false);
}

void YScrollerContainer::LoadProperties(const YDataNode& element)
{
    YControl::LoadProperties(element);
    if (const YDataNode::Attribute* attribute = FindAttribute(element, "hscrollbar"))
        horizontalBar->SetVisible(attribute->Value.ToBool());
    if (const YDataNode::Attribute* attribute = FindAttribute(element, "vscrollbar"))
        verticalBar->SetVisible(attribute->Value.ToBool());
}

void YScrollerContainer::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    // With vertical scrolling alone the width comes from the panel and the height stays the
    // caller's. With ScrollingOn cleared both tests succeed, so the panel decides both sizes.
    if (!Scrolls(ScrollsHorizontally))
        contentWidth = content->GetMinWidth();
    if (!Scrolls(ScrollsVertically))
        contentHeight = content->GetMinHeight();
}

void YScrollerContainer::Actualise()
{
    content->Layout();
    UpdateLayout();
}

// With view 200, need 500 and the bar at 120, the range becomes 0 to 500 with page 200, the offset
// -120 and the length 500. With need 150 the bar is reset and the length is the view's 200.
void YScrollerContainer::PlaceAxis(YScrollBar& bar, int32_t view, int32_t need, int32_t& length, int32_t& offset)
{
    if (!bar.IsVisible())
    {
        // Never narrower than the content needs: a wrapped text squeezed below its
        // minimum would grow taller than the other bar's range and lose its last lines.
        length = std::max(view, need);
        offset = 0;
        return;
    }
    if (view < need)
        bar.SetRange(0, std::max(view, need), bar.position, view, false);
    else
        bar.ResetRange(false);
    // The position is read after the range call, so the panel follows whatever position that call
    // left in the bar.
    offset = -bar.position;
    length = std::max(view, need);
}

void YScrollerContainer::UpdateGeometry()
{
    const bool scrolling = (scrollerState & ScrollingOn) != 0;
    ShowBar(*horizontalBar, Scrolls(ScrollsHorizontally));
    ShowBar(*verticalBar, Scrolls(ScrollsVertically));
    // While scrolling, the panel must not be fitted to the client area, since its size and offset
    // are set by hand further down.
    SetClientLayoutControl(scrolling ? nullptr : content);

    // The panel's minimum size, without the relayouts a laid-out window would start.
    YControl* const window = GetWindowControl();
    const bool laidOut = window && window->HasFlag(Flag::LaidOut);
    if (window)
        window->SetFlag(Flag::LaidOut, false);
    content->Layout();
    // Puts back the earlier state instead of simply setting the flag, so a window that was not
    // laid out yet does not become so here.
    if (window)
        window->SetFlag(Flag::LaidOut, laidOut);
    // The bars' visibility is settled before this call, and the client rectangle is read only
    // after it.
    YControl::UpdateGeometry();

    if (!scrolling)
    {
        // Drops an offset left from the time scrolling was on.
        content->SetOffset(0, 0, false);
        return;
    }
    const YRect& client = GetClientRect();
    content->SetPosition(client.left, client.top);
    int32_t width = 0;
    int32_t offsetX = 0;
    // Rectangle edges are inclusive, hence the + 1: left 0 and right 199 give a view of 200. The
    // subtraction is done in 64 bits so that extreme edges cannot overflow.
    PlaceAxis(*horizontalBar, SaturateInt32(int64_t(client.right) - client.left + 1), content->GetMinWidth(),
              width, offsetX);
    // The width has to be in place before the minimum height is asked for below, because wrapped
    // content grows taller as it gets narrower.
    content->SetSize(width, content->GetHeight());
    if (scrollerState & RelayoutContent)
    {
        content->UpdateGeometryTree();
        content->Layout();
    }
    int32_t height = 0;
    int32_t offsetY = 0;
    PlaceAxis(*verticalBar, SaturateInt32(int64_t(client.bottom) - client.top + 1), content->GetMinHeight(),
              height, offsetY);
    content->SetSize(content->GetWidth(), height);
    content->SetOffset(offsetX, offsetY, false);
}

int32_t YScrollerContainer::ProcessEvent(YControlEvent& event)
{
    constexpr uint8_t WheelKeys = ModifierCtrl | ModifierAlt | ModifierShift;
    if (event.Type == YControlEventType::MouseWheel &&
        ((scrollerState & PlainWheelScrolls) || (event.Modifiers & WheelKeys)))
    {
        // A bar that answers 0 leaves the event to the next bar and at last to the base class.
        if (Scrolls(ScrollsVertically) && verticalBar->ProcessEvent(event))
            return 1;
        if (Scrolls(ScrollsHorizontally) && horizontalBar->ProcessEvent(event))
            return 1;
    }
    return YControl::ProcessEvent(event);
}

void YScrollerContainer::Scrolled(YControlEventArgs& /*args*/)
{
    // The layout is asked for before the repaint, since only UpdateGeometry turns the bar
    // positions into the panel's offset.
    UpdateLayout();
    RepaintNow();
}
