#pragma once

#include "styles/YStyleColorization.h"

#include <cstdint>

class YDataNode;

// How a state's or image's bitmaps are chosen, cut into corners, edges and centre, and
// recoloured.
struct YStyleImageLayout
{
    YStyleColorization colorization;
    // The smallest target width and height for which an image is chosen.
    int32_t minw = 0;
    int32_t minh = 0;
    // Widths of the fixed left and right columns and heights of the top and bottom rows.
    int32_t hcorner = 0;
    int32_t vcorner = 0;
    // How many bitmap pixels make one unzoomed screen pixel; at least 1.
    int32_t oversampling = 1;
    // YBitmapLayout modes of the top and bottom edges, the left and right edges, the centre.
    uint8_t hfill = 0;
    uint8_t vfill = 0;
    uint8_t fill = 0;

    // Reads the layout keys and the colourisation (no key prefix); absent keys keep the
    // defaults' values except "Oversampling", which is 1 unless given (and held to 1 at
    // least).
    void Load(YDataNode& node, const YStyleImageLayout& defaults);
};
