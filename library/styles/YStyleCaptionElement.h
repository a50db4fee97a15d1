#pragma once

#include "graphics/YRect.h"
#include "styles/YStyleCaption.h"
#include "styles/YStyleElement.h"

#include <cstdint>

class YControl;
class YDataNode;
class YDrawer;
class YStyleElementLoader;
class YStyle;

// Empties an element before a new load: no images, no state defined, borders 0.
void ClearStyleElement(YStyleElement& element);

// The look of framed controls (windows, panels, displays, editors, edits, menus): the
// background element and a caption bar in three sizes, chosen by the control's caption
// type (1 small, 2 normal, 3 large).
class YStyleCaptionElement
{
public:
    // Deletes every image of the background and the captions before a new load.
    void Clear();
    // Reads the background from the child "image" and the captions from "smallcaption",
    // "normalcaption" and "largecaption" (each made empty when missing).
    void Load(YDataNode& node, const YStyleElementLoader& loader);

    // The caption of the caption type; none for type 0 and unknown types.
    YStyleCaption* GetDefinition(int32_t captionType);

    // Paints the control's background and caption bar into rect, then the caption text.
    // With a caption whose background lies under it, rect's top becomes the caption's
    // bottom (unless the window is collapsed and only the caption shows).
    void Paint(YControl& control, YDrawer& drawer, YStyle& style, YRect& rect, uint8_t drawState);

    YStyleElement base;
    YStyleCaption small;
    YStyleCaption normal;
    YStyleCaption large;
};
