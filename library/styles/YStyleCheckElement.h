#pragma once

#include "styles/YStyleElement.h"

#include <cstdint>

class YDataNode;
class YStyleElementLoader;

// The style group of check boxes and radio buttons: the control's background and the box
// in its three check states, with the space between the box and the caption.
class YStyleCheckElement
{
public:
    void Clear();
    // Reads "image" and, zoomed, "on", "off" and "grayed", and "contentspace" (absent: 2).
    void Load(YDataNode& node, const YStyleElementLoader& loader);
    // The box of a check state: 0 unchecked, 1 checked, 2 indeterminate (the two low bits
    // count; 3 is checked).
    YStyleElement& GetBox(int32_t checkState);

    YStyleElement image;
    YStyleElement on;
    YStyleElement off;
    YStyleElement grayed;
    int32_t contentspace = 2;
};
