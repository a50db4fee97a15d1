#pragma once

#include "styles/YStyleElement.h"

#include <cstdint>

class YDataNode;
class YStyleElementLoader;

// One caption bar of a framed look (small, normal or large): its images, the height it
// adds, the area its buttons and text take, and how its text is painted.
struct YStyleCaption
{
    // Reads the caption from its node. With a base Oversampling below 2 the lengths are
    // zoomed (the parts the element's shape insets account for stay as they are, unless
    // the "resize...border" keys say otherwise); from 2 on the images are drawn that many
    // times larger, so the zoomed lengths are divided by it.
    void Load(YDataNode& node, const YStyleElementLoader& loader, int32_t baseOversampling);

    YStyleElement element;
    // 1: the text in opaque white (black while the content is inverted); 0: the control's
    // text colour.
    uint8_t CaptionTextColorBW = 1;
    int32_t CaptionFont = 0;
    int32_t CaptionHeight = 0;
    // Added to the caption height of controls whose borders are not the window frame's.
    int32_t TopBorder = 0;
    int32_t CaptionImageHeight = 0;
    // The caption's content area inside the caption image.
    int32_t ContentTopBorder = 0;
    int32_t ContentBottomBorder = 0;
    int32_t ContentLeftBorder = 0;
    int32_t ContentRightBorder = 0;
    // Moves the text down.
    int32_t CaptionTextOffset = 0;
    // 1: the caption image fills the caption area and the control's background only the
    // area below; 0: the background fills the control and the caption is painted over it.
    uint8_t BackgroundUnderCaption = 0;
    // 1: the caption image is painted 257 pixels high and cut off at the caption's bottom.
    uint8_t PaintHighCaption = 1;
    uint8_t CenterText = 1;

    // The height a caption takes: 0 without a definition; with the window-frame flag the
    // frame gives the top border, so it is not added.
    static int32_t GetCaptionHeight(const YStyleCaption* definition, bool windowFrame)
    {
        if (!definition)
            return 0;
        return windowFrame ? definition->CaptionHeight : definition->CaptionHeight + definition->TopBorder;
    }
};
