#pragma once

#include "gui/YControl.h"

#include <cstdint>

// The integer scroll bar: shows which part (the page) of a range of units (rows, pixels,
// steps) is in view and lets the user move it with the mouse, the wheel and the keys.
// Owners set the range whenever their content or view changes, subscribe to OnChange and
// read the position back. The style paints the bar (track, arrows, thumb) and gives the
// lengths of its arrows and shortest thumb; the bar keeps the model, the thumb geometry
// and the input logic. It never takes the focus: owners hand it their wheel and keys.
//
// After every operation that clamps, 1 <= page <= maximum - minimum + 1 and
// minimum <= position <= maximum - page + 1; an empty range (maximum < minimum) has page 1
// and the position at its minimum. Values from a description or a stored state may be
// anything until the owner's next SetRange: the arithmetic runs in 64 bits and double,
// so none of them overflows.
class YScrollBar : public YControl
{
public:
    static constexpr int32_t HorizontalLook = 15;
    static constexpr int32_t VerticalLook = 16;
    static constexpr int32_t Horizontal = 1;
    static constexpr int32_t Vertical = 2;

    // Orientation Horizontal, anything else vertical. The range and page are stored as
    // given (the caller keeps the page within the range), the position is clamped.
    YScrollBar(YControl* parent, const YString& identifier, int32_t orientation, int32_t min, int32_t max,
               int32_t startPosition, int32_t startPage);

    bool IsVertical() const { return GetControlType() != HorizontalLook; }
    // How far an arrow, an arrow key or a wheel notch moves: a sixteenth of the page, at
    // least 1.
    int32_t GetLineStep() const;
    // The length along the axis that the thumb and the pointer are measured in: the
    // collapse-aware width or height.
    int32_t GetLength() const;

    // --- The model ---
    // Takes the range, fits the page into it (at least 1) and the position into the range;
    // the bar is enabled while some of the range lies outside the page, and repaints.
    // With notify OnChange runs, changed or not.
    void SetRange(int32_t min, int32_t max, int32_t wantedPosition, int32_t wantedPage, bool notify);
    // Range 0 .. 100 with a page of 100 at 0, repainted; OnChange runs with notify while
    // the bar is still enabled, then the bar is disabled. Owners call it when their
    // content fits the view.
    void ResetRange(bool notify);
    // Moves the view the least that shows the units from .. to (inclusive): an interval
    // before the view or longer than a page starts the view, else it ends it.
    void EnsureVisible(int32_t from, int32_t to, bool notify);
    // Moves to the position, clamped; false when it did not change. (The control's
    // SetPosition(x, y) stays reachable: it takes two numbers.)
    using YControl::SetPosition;
    bool SetPosition(int32_t wanted, bool notify);
    // A page back or forward, to the start or the end of the range.
    void PageUp(bool notify);
    void PageDown(bool notify);
    void ScrollHome(bool notify);
    void ScrollEnd(bool notify);

    // --- What the style asks ---
    // Recomputes the thumb's first and last pixel along the axis for the style's arrow
    // and shortest thumb lengths: its share of the track, widened about its centre to the
    // shortest length and kept inside the track. Called before the thumb is painted.
    void UpdateThumb(int32_t arrowLength, int32_t minimumThumbLength);
    int32_t GetThumbStart() const { return thumbStart; }
    int32_t GetThumbEnd() const { return thumbEnd; }
    // The thumb across the bar's full thickness, in control coordinates.
    YRect GetThumbRect() const;
    // A left press, left release or move (window coordinates): arrows step by a line, the
    // track pages once per press, the thumb drags.
    void ProcessMouse(int32_t arrowLength, const YControlEvent& event);
    // The cursor at the point (control coordinates): move while dragging or over the
    // thumb, the hand over an arrow, else the arrow cursor.
    int32_t GetCursorKind(int32_t arrowLength, YPoint point) const;
    bool IsDragging() const { return dragging; }

    // --- Virtual operations ---
    // The common attributes, then "vertical" (true or absent: vertical), "mmin", "mmax",
    // "pagesize" and "position", stored as they come; the owner's SetRange fits them.
    void LoadProperties(const YDataNode& element) override;
    // The bar keeps its enabled state and position when its window resets its controls.
    void ResetState() override {}
    // Left presses, releases and moves while the left button is held go to the mouse
    // logic with the style's arrow length; the wheel and the eight navigation keys move
    // the bar (handled even when nothing moved); everything else goes to the base.
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;
    // "mmin", "mmax", "pos" and "pagesize" after the base's state.
    bool StoreState(YDataNode& node) override;
    // Reads them back (each absent one keeps its value) and fits them as SetRange does,
    // without notifying.
    void LoadState(YDataNode& node) override;

    int32_t position = 0;
    int32_t page = 1;
    int32_t minimum = 0;
    int32_t maximum = 0;

private:
    void SetOrientation(bool vertical);
    // The style's arrow and shortest thumb lengths for the bar's axis.
    void GetMetrics(int32_t& arrowLength, int32_t& minimumThumbLength);
    // The page as the clamp sees it: within 1 .. the range's unit count.
    int64_t GetFittedPage() const;
    int32_t ClampPosition(int64_t wanted) const;
    // Takes the range, page and position and fits them; enabled and repainted.
    void ApplyRange(int32_t min, int32_t max, int32_t wantedPosition, int32_t wantedPage);
    // Moves to the clamped position; a change repaints and, with notify, runs OnChange.
    bool MoveTo(int64_t wanted, bool notify);
    // The pointer along the axis (window coordinates in), not clamped.
    int64_t GetAlongAxis(int64_t windowX, int64_t windowY) const;
    // A press, release or move on the thumb or while dragging, at p along the axis.
    void Drag(int32_t arrowLength, int32_t type, int64_t p);
    int32_t ProcessWheel(int32_t delta);
    int32_t ProcessKey(const YControlEvent& event);

    int32_t thumbStart = 0;
    int32_t thumbEnd = 0;
    // The pointer's distance from the thumb's start when the drag began; -1 when none.
    int64_t dragOffset = -1;
    bool dragging = false;
};
