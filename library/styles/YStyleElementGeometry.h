#pragma once

#include "graphics/YGeometry.h"
#include "graphics/YRect.h"

#include <cstdint>
#include <functional>

class YStyleElement;
class YStyleElementState;

// The control geometry that style elements give: borders, content rectangles of knobs and
// trackers, outer sizes of knobs, scroll bars and progress bars, caption insets and content
// inversion on click. The style passes its base computations and scaling in, so these
// need no style class. (Caption panels are attached by YCaptionButtons.)
class YStyleElementGeometry
{
public:
    using Scale = std::function<int32_t(int32_t)>;

    // Bit of a value control's option flags that asks a tracker for its value button.
    static constexpr uint32_t ValueButtonOption = 32;

    // The look's (borderx, bordery), for both border kinds.
    static YPoint GetElementBorders(const YStyleElement& element);

    // Both rectangles moved by the element's content offset.
    static void ApplyContentOffset(const YStyleElement& element, YRect& body, YRect& content);

    // A tracker's content rectangles: the value-button rectangle when the element enables
    // one, the control asks for it and it is not empty; false leaves the base computation.
    static bool GetTrackerContentRects(bool elementEnablesValueButton, uint32_t controlOptions,
                                       const YRect& valueButton, YRect& body, YRect& content);

    // The side of a knob's image: the main normal state's natural width (height without
    // a value pointer) by its first image's Oversampling, zoomed; 0 without images.
    static int32_t GetKnobImageSide(const YStyleElementState& mainNormal, const Scale& scaleY);
    // A knob's rectangles in a control of width x height: the knob square's rows, from
    // the value button's side on when the knob has one, inside the zoomed borders.
    static YRect GetKnobContentRect(const YStyleElementState& mainNormal, bool enableValueButton, YPoint borders,
                                    int32_t width, int32_t height, const Scale& scaleX, const Scale& scaleY);
    // A knob's outer size for a content size.
    static YPoint KnobContentSizeToControlSize(const YStyleElementState& mainNormal, bool enableValueButton,
                                               YPoint borders, YPoint content, const Scale& scaleX,
                                               const Scale& scaleY);
    // A scroll bar's outer size: at least its image's size (its width both ways for a
    // film strip) and its scroll-bar size.
    static YPoint ScrollBarContentSizeToControlSize(const YStyleElementState& imageNormal, int32_t scrollBarSize,
                                                    YPoint content);
    // A progress bar's size raised to its image's size.
    static YPoint RaiseToProgressBarImage(const YStyleElementState& imageNormal, YPoint size);

    // The caption's vertical inset: twice the border without caption definition, else the
    // caption height plus the border unless the background runs under the caption.
    static int32_t GetCaptionInsetY(bool hasCaption, int32_t captionHeight, bool backgroundUnderCaption,
                                    int32_t borderY);

    // The base inversion toggled while clicked when the element inverts on click.
    static bool IsContentInverted(bool baseInverted, uint8_t drawState, const YStyleElement& element);
};
