#pragma once

#include "graphics/YRect.h"

#include <cstdint>
#include <vector>

// What the geometry of a tracker reads of its style group: the axis, the switches and
// insets, and the normal-state sizes of the value button, the pointer and the track image.
struct YStyleTrackerShape
{
    bool vertical = false;
    bool enableValueButton = false;
    bool enablePointer = false;
    bool selectorOverlay = false;
    int32_t borderSize = 0;
    int32_t valueBorderSize = 0;
    int32_t resizePointerX = 1;
    int32_t resizePointerY = 1;
    int32_t valueButtonWidth = 0;
    int32_t valueButtonHeight = 0;
    int32_t pointerWidth = 0;
    int32_t pointerHeight = 0;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
};

// A tracker laid out in a rectangle: the track, the value box at its far end, the pointer
// size and the pixel positions of the value range's ends (start for 0, end for 1; a
// vertical track grows upwards, so there start lies below end). And what its paint is
// made of: the value range between two fractions, the pieces of track image and selector
// under the clip, and the pointer rectangles.
class YStyleTrackerGeometry
{
public:
    // A fraction that is not given (the tracker has fewer values).
    static constexpr double Unset = 1.7e308;

    // Lays the shape out in rect. minimumButtonHeight (the style's ScaleY(16)) is the
    // least height of a vertical tracker's value box; a horizontal one is shown only
    // where the rectangle is at least 1.3 times its width.
    YStyleTrackerGeometry(const YStyleTrackerShape& shape, YRect rect, bool valueButtonWanted,
                          int32_t minimumButtonHeight);

    const YRect& GetTrack() const { return track; }
    const YRect& GetValueButton() const { return valueButton; }
    int32_t GetPointerWidth() const { return pointerWidth; }
    int32_t GetPointerHeight() const { return pointerHeight; }
    int32_t GetStart() const { return start; }
    int32_t GetEnd() const { return end; }

    // The fraction of the value range at a coordinate along the axis, not clamped; no
    // number when the range has no span (the caller then keeps its value).
    double GetPositionValue(int32_t coordinate) const;

    // The value range of the paint between the two fractions (either Unset): its low and
    // high pixel along the axis (top and bottom on a vertical track).
    struct Range
    {
        int32_t low = 0;
        int32_t high = 0;
    };
    Range GetRange(double first, double second) const;
    // The track as it is painted: narrowed across the axis to the image's extent when the
    // pointer keeps its own size across it.
    YRect GetPaintedTrack() const;
    // One piece of the track's paint: the element (image or selector) painted over the
    // whole painted track under that clip.
    struct Piece
    {
        bool selector = false;
        YRect clip;
    };
    // The pieces under the clip in their order: with the selector overlay the whole image,
    // then the selector over the range; else the image beside the range on each side
    // where the clip reaches, then the selector over the range. Empty pieces are left out.
    std::vector<Piece> GetPieces(const Range& range, const YRect& clip) const;
    // The pointer centred across the painted track at a position along the axis.
    YRect GetPointerRect(int32_t position) const;

private:
    YStyleTrackerShape shape;
    YRect track;
    YRect valueButton;
    int32_t pointerWidth = 0;
    int32_t pointerHeight = 0;
    int32_t start = 0;
    int32_t end = 0;
};
