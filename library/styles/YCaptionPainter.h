#pragma once

#include "graphics/YRect.h"

#include <cstdint>

class YControl;
class YDrawer;
class YStyle;
struct YStyleCaption;

// Paints a captioned control's caption text into the text area of its caption panel, in
// the caption's font and colour, faded by the control's draw state; the caption's state
// for the draw state decides whether the panel's content is inverted.
class YCaptionPainter
{
public:
    // Nothing without a caption panel or definition, or when the text area is empty or
    // clipped away. Never throws: failures are logged under "PaintCaption".
    static void Paint(YControl& control, YDrawer& drawer, YStyle& style, const YStyleCaption* definition);

    // A text of the width centred in the area: the free width's halves (rounded down) taken
    // off both sides; the area as it is when the text does not fit.
    static YRect CentreText(const YRect& area, int32_t textWidth);
};
