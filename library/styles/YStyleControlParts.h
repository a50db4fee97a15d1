#pragma once

#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "graphics/YRect.h"

#include <cstdint>

class YAlphaMask;
class YControl;
class YDrawer;
class YScrollBar;
class YStyleElement;
class YStyleItemBarElement;
class YStyleKnobElement;
class YStyleResources;
class YStyleScrollBarElement;
struct YControlEvent;

// The parts of standard controls that the textured style paints or measures from its
// groups: scroll-bar arrows and cursors, check icons, list rows, tree buttons and lines,
// tabs, menu-bar entries and splitter bars. Elements are painted in the draw state given,
// filling the rectangle.
class YStyleControlParts
{
public:
    // --- Scroll bars ---
    // The arrow length and the shortest locator along the bar's axis (0 horizontal,
    // 1 vertical) from the group of the bar's look.
    static void GetScrollBarMetrics(const YStyleScrollBarElement& horizontal, const YStyleScrollBarElement& vertical,
                                    YScrollBar& bar, int32_t& arrowLength, int32_t& minimumLocatorLength);
    // Hands the mouse event to the bar's press handling with the arrow length.
    static void ScrollBarMouseEvent(const YStyleScrollBarElement& horizontal, const YStyleScrollBarElement& vertical,
                                    YScrollBar& bar, const YControlEvent& event);
    // The cursor kind over a point (control coordinates): move while dragging and over the
    // locator, the hand over an arrow, else the arrow.
    static int32_t GetScrollBarCursor(const YStyleScrollBarElement& horizontal, const YStyleScrollBarElement& vertical,
                                      YScrollBar& bar, YPoint point);

    // --- Knobs ---
    // Grows the size to a knob's or rotator's texts, under its content lock, with the
    // measuring drawer of its window: the value text in the group's units font when the
    // knob shows it (it then sets the size), the label in the label font (in upper case
    // only when the control and the group's uppercasename ask for it). Rotators take
    // the rotator group, every other control the knob group; a control that is no knob
    // keeps the size.
    static void MeasureKnobTexts(YStyleKnobElement& knob, YStyleKnobElement& rotator, YControl& control,
                                 int32_t& width, int32_t& height);

    // --- Check icons ---
    // The "controlcheckbox" icon of the check state (the two low bits: 0 unchecked, 1 and
    // 3 checked, 2 indeterminate) in the drawer's colour 1 at the icons' alpha scaled by
    // the draw state, at its size or shrunk with its proportions, centred in rect.
    static void PaintControlCheckIcon(const YStyleResources& resources, YAlphaMask& on, YAlphaMask& off,
                                      YAlphaMask& grayed, uint8_t alpha, YDrawer& drawer, int32_t checkState,
                                      const YRect& rect);

    // --- Lists ---
    // Whether a control's rows take the "menu" item elements (else the "listcontrol" ones).
    static bool UsesMenuItems(const YControl& control);
    // A row's background for its item flags (bit 2 enabled, bit 3 selected) from the item
    // elements of the control: the selected background, then with paintSelector the
    // selector; an unselected row paints only the selector when asked. After a paint the
    // control's content takes the inversion of the selected background's state for the
    // control's own draw state. True when the content's inversion is to be set back to
    // what the control's own background gave it: nothing was painted, or the state
    // inverts by the parent.
    static bool PaintListItemBackground(YStyleElement& selector, YStyleElement& selectedItem, YControl& control,
                                        YDrawer& drawer, const YRect& rect, uint8_t itemFlags, bool paintSelector);

    // --- Trees ---
    // With the "treecontrol" values: invertLineColor turns the lines black or white
    // against the shape colour; parentCrossOffset insets a closed node's cross.
    // A node's button in rect around its centre: a filled circle with a cross, or for a
    // plain (open) node an empty one, in the line colour and its black or white contrast.
    static void PaintTreeNodeButton(bool invertLineColor, int32_t parentCrossOffset, YDrawer& drawer,
                                    const YRect& rect, bool plain);
    // A connecting line in the line colour.
    static void PaintTreeLine(bool invertLineColor, YDrawer& drawer, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // The line colour: the drawer's shape colour, or black or white against it.
    static YColor GetTreeLineColor(bool invertLineColor, YDrawer& drawer);
    // Whether a colour counts as bright (luma of at least half).
    static bool IsBright(YColor colour);

    // --- Tabs, menu bars and splitters ---
    // A tab's background: the selected entry or the entry of the tab set, in the drawer's
    // draw state; the control's content takes the painted state's inversion. True when that
    // state inverts by the parent: the content's inversion is then to be set back to what
    // the control's own background gave it.
    static bool PaintTabItem(YStyleItemBarElement& tabSet, YControl& control, YDrawer& drawer, const YRect& rect,
                             bool selected);
    // A menu-bar entry, as a tab, with the enabled bit cleared for a disabled entry.
    static bool PaintMenuBarItem(YStyleItemBarElement& menuBar, YControl& control, YDrawer& drawer,
                                 const YRect& rect, bool selected, bool enabled);
    // A splitter's bar: vimage between columns (orientation 2), himage otherwise, clicked
    // while it is dragged.
    static void PaintSplitterBar(YStyleElement& vimage, YStyleElement& himage, YControl& control, YDrawer& drawer,
                                 const YRect& rect, int32_t orientation, bool dragging);
};
