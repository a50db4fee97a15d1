#pragma once

#include "editor/elements/YEditorElement.h"
#include "graphics/YImageSet.h"
#include "gui/YControl.h"

#include <cstdint>

// The "image" element: a static picture, with a second picture while it is disabled (or
// the first one faded by the disabled alpha), stretched to the element's size.
class YCustomImage : public YControl, public YEditorElement
{
public:
    // The look of static controls.
    static constexpr int32_t StaticLook = 7;

    YCustomImage(YControl* parent, const YString& identifier);

    // "image", "imagedisabled", "alpha" and "disabledalpha"; the size of the last picture.
    void Load(YDataNode& element, YImageLibrary* library) override;
    void ReleasePictures() override;
    bool Paint(YDrawer& drawer) override;

    uint8_t GetAlpha() const { return alpha; }
    uint8_t GetDisabledAlpha() const { return disabledAlpha; }

private:
    YImageSet image;
    YImageSet disabledImage;
    uint8_t alpha = 255;
    uint8_t disabledAlpha = 30;
};
