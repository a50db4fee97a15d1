#pragma once

#include "graphics/YColor.h"
#include "styles/YStyleImage.h"
#include "styles/YStyleImageList.h"
#include "styles/YStyleImageLayout.h"
#include "styles/YStyleRectangle.h"

#include <cstdint>
#include <memory>

class YControl;
class YDataNode;
struct YStyleElementContext;

// One state of a style element ("normal", "focused", ...): its layout and rectangle
// blocks, its images, and what painting needs beside them (a knob's value and arc-start
// doubles for film strips and arcs, rotation, base angle).
class YStyleElementState
{
public:
    // How YStyleElementState::Load treats the images' Oversampling.
    enum LoadMode : int32_t
    {
        // Resample only images drawn larger than shown (Oversampling 2 or more).
        LoadOversampledOnly = 0,
        // Resample every image to the zoom and scale the state's lengths.
        LoadZoomed = 1,
        // Never resample (the knob element scales its images itself).
        LoadUnscaled = -1
    };

    YStyleElementState() = default;
    // Copies every field; the images deeply.
    YStyleElementState(const YStyleElementState& source);
    YStyleElementState& operator=(const YStyleElementState& source);

    // Loads the state from its node with the defaults' blocks; returns the Oversampling
    // of the last image that was resampled, or 1.
    int32_t Load(YDataNode& node, const YStyleElementContext& style, const YStyleElementState& defaults,
                 int32_t mode);
    // Completes a loaded state: natural size, size raised to the images, defined, shape
    // colours through the main colours, minimal size by corners, unsmoothed magnification
    // of a lone cornerless image at strong zooms.
    void Finish(const YStyleElementContext& style);

    // The shape's fill and outline colours recoloured by the control's colourise colour.
    void ColorizeRectangleColors(const YControl& control, YColor& fill, YColor& border) const;

    // Sets the control's inverted-content flag by this state's inversion mode, the
    // automatic mode judging the fill colour as recoloured for the control; true when the
    // mode leaves it to the parent.
    bool ApplyInversion(YControl& control) const;

    // Deletes the images with their cached copies and frees the list.
    void ClearImages();
    // The state turned by a quarter: every image turned, the width and height values
    // exchanged (the state's own corners stay).
    void Rotate90();

    YStyleImageLayout layout;
    YStyleRectangle rectangle;
    int32_t defined = 0;
    YStyleImageList<YStyleImage> images;
    // The first image's bitmap size.
    int32_t naturalWidth = 1;
    int32_t naturalHeight = 1;
    // Borrowed from the knob element that owns the element; null otherwise.
    double* value = nullptr;
    double* arcStart = nullptr;
    uint8_t arc = 0;
    uint8_t rotation = 0;
    // Radians.
    double baseAngle = 0;
};
