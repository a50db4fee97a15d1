#pragma once

#include "editor/elements/YCustomKnob.h"

#include <cstdint>

// A picture element that does not drag: it shows its strip like the knob (the second frame
// while it is held down when it binds no value) and reports a click when the left button
// is released over it.
class YCustomButton : public YCustomKnob
{
public:
    YCustomButton(YControl* parent, const YString& identifier, YValueObject* value = nullptr, bool owned = false);

    // The knob's attributes; with a main image, "height" (default: half the height of its
    // largest picture) becomes the frame height and the element's height.
    void Load(YDataNode& element, YImageLibrary* library) override;
    // Posts Clicked with the point relative to the element.
    virtual void Click(YPoint position);

    // --- YControl ---
    // A left press is taken and does nothing; a left release clicks; everything else is
    // the plain control's (help popup, focus keys): no drag, wheel or value keys.
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;

    // Posted on every click: the element and the point relative to its top-left corner.
    YEvent<YControlPointArgs> Clicked;
};
