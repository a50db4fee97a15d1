#pragma once

#include "controls/YOrderControl.h"
#include "editor/elements/YEditorElement.h"
#include "editor/elements/YFontTemplate.h"
#include "graphics/YImageSet.h"

#include <cstdint>

// The "order" element: the order control in the product's look. Each item is a frame of
// an image strip, or a rounded coloured box with a text; the items, their colours and
// the geometry come from the description.
class YCustomOrderControl : public YOrderControl, public YEditorElement
{
public:
    // The look of controls that paint no backdrop of their own.
    static constexpr int32_t NoBackgroundLook = 1;
    // The order control holds 2 to 12 items.
    static constexpr int32_t MinItems = 2;
    static constexpr int32_t MaxItems = 12;

    YCustomOrderControl(YControl* parent, const YString& identifier, YValueObject* orderValue);
    ~YCustomOrderControl() override;

    void Load(YDataNode& element, YImageLibrary* library) override;
    void ReleasePictures() override;
    bool UsesPictures() const { return image.GetCount() > 0; }

    // --- YOrderControl ---
    void PaintItem(YDrawer& drawer, int32_t position, int32_t itemIndex, const YRect& rect, bool current) override;

    // --- YControl ---
    bool Paint(YDrawer& drawer) override;

private:
    // The text items of "items" with their colours.
    void AddTextItems(const YDataNode& element);
    void PaintPictureItem(YDrawer& drawer, int32_t position, int32_t itemIndex, const YRect& rect);
    void PaintTextItem(YDrawer& drawer, int32_t position, int32_t itemIndex, const YRect& rect, bool current);

    YFontTemplate font;
    YImageSet image;
    YImageSet disabledImage;
    uint8_t disabledAlpha = 30;
    uint8_t otherAlpha = 160;
    uint8_t currentAlpha = 160;
    int32_t cornerRadius = 0;
};
