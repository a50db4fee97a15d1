#pragma once

#include "styles/YStyleElement.h"

#include <cstdint>

class YDataNode;
class YStyleElementLoader;

// The style group of buttons and caption buttons: the image and how far a pressed
// button's content moves.
class YStyleButtonElement
{
public:
    void Clear();
    // Reads "image", "contentmovex" and "contentmovey" (absent: 0).
    void Load(YDataNode& node, const YStyleElementLoader& loader);

    YStyleElement image;
    int32_t contentmovex = 0;
    int32_t contentmovey = 0;
};
