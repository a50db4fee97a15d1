#pragma once

#include "core/YString.h"
#include "graphics/YColor.h"
#include "graphics/YFont.h"
#include "graphics/YGeometry.h"

#include "editor/elements/YEditorElement.h"

#include <cstdint>

class YControl;
class YDataNode;
class YDrawer;

// The text description of an editor element: face, size and style, spacing and shift,
// colour and alignment, the opacity while disabled, and the rules that rewrite a value
// text for display. Read once from the element's description (its own attributes win
// over those of a named template element "font"+name beside it); the font is made for
// the element's zoom at the first paint and remade only when the zoom changes.
class YFontTemplate
{
public:
    // The alignment codes handed to the drawer.
    static constexpr uint8_t LayoutLeft = 8;
    static constexpr uint8_t LayoutCenter = 9;
    static constexpr uint8_t LayoutRight = 10;
    static constexpr uint8_t DefaultDisabledAlpha = 30;
    // The largest font size and text offsets (screen pixels) a description can ask for;
    // beyond them the glyph metrics would leave the 32-bit range.
    static constexpr double MaxFontSize = 2048.0;
    static constexpr int32_t MaxTextOffset = 16384;
    // The face of an element that names none.
    static constexpr const char* DefaultFace = "Roboto";

    YFontTemplate();
    YFontTemplate(const YFontTemplate&) = delete;
    YFontTemplate& operator=(const YFontTemplate&) = delete;
    ~YFontTemplate();

    // Reads every attribute from the element, else its template element, else keeps the
    // default.
    void Load(const YDataNode& element);
    // The element's disabled opacity: 30, replaced by the root's "disabledalpha", then a
    // GUI variant's, then the element's own.
    static int32_t ReadDisabledAlpha(const YDataNode& element);
    // The template element an element names with "fonttemplate": the first "font"+name
    // beside it (in its GUI variant, then in the root); null when there is none.
    static const YDataNode* FindTemplate(const YDataNode& element);

    // Makes the font for the zoom when it has none or the zoom moved by 1e-10 or more,
    // falling back to an installed face when the face cannot be had (no face, and no
    // text drawn, when none can); the spacing, shift and vertical space follow the zoom
    // every time. Never throws. Sizes and offsets are held to the
    // limits above. Returns the vertical space in pixels.
    int32_t UpdateFont(const YZoomPair& zoom);
    // The text with the rewriting rules applied: " # " to a space, "^" to a line break,
    // upper case, space characters to line breaks, units cut, decimals cut.
    YString FormatText(const YString& text) const;
    // Draws the text over the control's current extent moved by the shift, in the
    // template colour (faded while the control is disabled in its tree).
    void DrawText(YDrawer& drawer, const YControl& control, const YString& text, const YZoomPair& zoom);
    // The text colour for a control: faded by the disabled alpha while it is disabled.
    YColor GetColorFor(const YControl& control) const;

    YFont& GetFont() { return font; }
    YColor GetColor() const { return color; }
    uint8_t GetLayout() const { return layout; }
    YPoint GetShift() const { return shift; }
    uint8_t GetDisabledAlpha() const { return disabledAlpha; }
    const YString& GetFaceName() const { return faceName; }
    double GetHeight() const { return height; }
    double GetWidth() const { return width; }
    bool IsBold() const { return bold; }
    bool IsItalic() const { return italic; }

private:
    bool spaceIsNewLine = false;
    bool upperCase = false;
    bool removeUnits = false;
    bool removeDecimals = false;
    YString spaceChars;
    YString faceName;
    double height = 20.0;
    double width = 0.0;
    bool bold = false;
    bool italic = false;
    double letterSpacing = 0.0;
    int32_t verticalShift = 0;
    int32_t verticalSpace = 0;
    YColor color;
    uint8_t layout = LayoutCenter;
    YPoint shift;
    uint8_t disabledAlpha = DefaultDisabledAlpha;
    YZoomPair lastZoom{0.0, 0.0};
    YFont font;
};
