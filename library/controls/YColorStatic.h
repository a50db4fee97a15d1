#pragma once

#include "controls/YTextControl.h"

// A patch of colour, optionally rounded, inset and captioned; the colour editor's
// swatches. Its owner sets the fields directly. An own colour with alpha 0 stands for the
// drawer's standard colour of the colour number.
class YColorStatic : public YTextControl
{
public:
    static constexpr int32_t LinkCursor = 4;

    YColorStatic(YControl* parent, const YString& identifier);

    // The colour the patch is filled with in the drawer, its alpha scaled by the patch's
    // alpha and the alpha of the drawer's standard colour 1.
    YColor GetFillColor(YDrawer& drawer) const;

    // 1 x 1 while the content shows nothing, else the content's extent.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    // The patch, then the content when it shows something.
    void PaintContents(YDrawer& drawer) override;
    // The link cursor over a link, else the base's.
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;

    int32_t colorNumber = 1;
    uint8_t alpha = 255;
    YColor ownColor = YColor::FromRGBA(255, 255, 255, 0);
    int32_t radius = 0;
    int32_t inset = 0;
    bool link = false;

private:
    bool ShowsContent();
};
