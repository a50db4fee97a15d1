#pragma once

#include "editor/elements/YEditorElement.h"
#include "editor/elements/YFontTemplate.h"
#include "gui/YControl.h"

// The "text" element: a fixed label drawn with its font template, rewritten once when
// it is loaded. It takes no input: presses reach the element beneath it.
class YCustomText : public YControl, public YEditorElement
{
public:
    YCustomText(YControl* parent, const YString& identifier);

    // The template, "text" and the required "size".
    void Load(YDataNode& element, YImageLibrary* library) override;
    bool Paint(YDrawer& drawer) override;

    const YString& GetText() const { return text; }
    YFontTemplate& GetFontTemplate() { return font; }

private:
    YFontTemplate font;
    YString text;
};
