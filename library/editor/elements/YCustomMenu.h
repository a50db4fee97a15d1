#pragma once

#include "controls/YValueControl.h"
#include "editor/elements/YEditorElement.h"
#include "editor/elements/YFontTemplate.h"
#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "graphics/YImageSet.h"

#include <cstdint>

// The "menu" element: a box that shows the current choice of a list value over a
// stretchable picture or a plain colour, optionally between two arrows. A press in the
// middle opens the list of choices; presses on the arrow zones, the wheel and the Up and
// Down keys step through them; with click switching every left press takes the next one.
class YCustomMenu : public YValueControl, public YEditorElement
{
public:
    YCustomMenu(YControl* parent, const YString& identifier, YValueObject* value, bool owned);
    ~YCustomMenu() override;

    void Load(YDataNode& element, YImageLibrary* library) override;
    void ReleasePictures() override;

    // The text shown for the current choice, before the template's rules.
    YString GetShownText() const;
    bool IsClickSwitching() const { return clickSwitch; }

    // --- YControl ---
    bool Paint(YDrawer& drawer) override;
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;
    bool AcceptsFocus() override { return false; }

protected:
    // Opens the value's list of choices.
    virtual void OpenChoices() { ShowValueMenu(); }

private:
    // Sets the choice n places after the current one, cyclically.
    void SwitchBy(int32_t offset);
    // Steps the value by one; true when it changed.
    bool Step(int32_t direction);
    // Which zone a point (control coordinates) falls in: -1 the lower or left one, +1 the
    // upper or right one, 0 the middle (also without zones).
    int32_t ZoneAt(YPoint point) const;
    bool CanListChoices() const;
    void PaintArrows(YDrawer& drawer, int32_t width, int32_t height, uint8_t s);

    YFontTemplate font;
    YImageSet image;
    YImageSet disabledImage;
    YColor backgroundColor{0u};
    YPoint corner;
    YPoint contentInset;
    int32_t arrowZoneWidth = 0;
    int32_t arrowZoneHeight = 0;
    uint8_t disabledAlpha = 30;
    uint8_t bitmapAlpha = 255;
    bool showArrows = false;
    bool clickSwitch = false;
    bool hideCategory = false;
    YColor arrowColor{0u};
    YColor arrowFillColor{0u};
    int32_t arrowX = 0;
    int32_t arrowWidth = 0;
    int32_t arrowHeight = 0;
    double resize = 1.0;
};
