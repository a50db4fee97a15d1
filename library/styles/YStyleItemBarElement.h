#pragma once

#include "styles/YStyleElement.h"

class YDataNode;
class YStyleElementLoader;

// The style group of tab sets and menu bars: the bar's background, an entry and the
// selected entry.
class YStyleItemBarElement
{
public:
    void Clear();
    // Reads "image", "item" and "selecteditem".
    void Load(YDataNode& node, const YStyleElementLoader& loader);

    YStyleElement image;
    YStyleElement item;
    YStyleElement selecteditem;
};
