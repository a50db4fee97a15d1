#pragma once

#include "graphics/YColor.h"
#include "graphics/YRect.h"
#include "graphics/YShape.h"

#include <cstdint>

class YControl;
class YDrawer;
class YStyleElement;
class YStyleElementState;
class YStyleImage;

// Paints style elements for controls: the state chosen by the draw state, its image
// (chosen by size, recoloured by the control's colourise colour, drawn as a nine-slice,
// film-strip frame, arc or rotated picture) and its shape.
class YStyleElementPainter
{
public:
    // Image mode 0 draws the image at its own size (shrunk to fit); others fill the rect.
    static void PaintElementState(YStyleElement& element, const YControl& control, YDrawer& drawer, YRect rect,
                                  uint8_t drawState, uint8_t imageMode);
    static void PaintElement(YStyleElementState& state, const YControl& control, YDrawer& drawer, YRect rect,
                             uint8_t stateAlpha, uint8_t imageMode);

    // The image painted into a rectangle of that size: the only one, else the first whose
    // minw and minh fit; null for none.
    static YStyleImage* ChooseImage(YStyleElementState& state, int32_t width, int32_t height);
    // The film-strip frame for the value: square frames stacked downwards, the index
    // rounded half to even and held to the frames the bitmap has.
    static YRect GetFilmStripFrame(int32_t bitmapWidth, int32_t bitmapHeight, double value);
    // The second gradient colour of a fill colour: its brightest channel moved by the
    // gradient's low byte away from the nearer end.
    static YColor GetGradientColor(YColor fill, int32_t gradient);
    // The shape of the state over the rectangle, its colours already recoloured.
    static YShape MakeShape(const YStyleElementState& state, YRect rect, YColor fill, YColor border,
                            uint8_t stateAlpha);
};
