#pragma once

#include "dsp/YLevelBarColors.h"
#include "editor/elements/YEditorElement.h"
#include "editors/YBarMeter.h"

class YParameter;
struct YParameterEventArgs;

// The "meter" element: a bar meter that shows a parameter's normalised value as a level
// bar from 0, in "color1" up to the bar's threshold and "color2" above it, segmented by
// "linesize" (0: the style's). It follows the parameter's changes; "size" is required.
class YCustomMeter : public YBarMeter, public YEditorElement
{
public:
    // The parameter is not owned and must outlive the element.
    YCustomMeter(YControl* parent, const YString& identifier, YParameter& source);
    ~YCustomMeter() override;

    void Load(YDataNode& element, YImageLibrary* library) override;
    // Takes the parameter's value and repaints.
    void Actualise() override;

    YLevelBarColors& GetBar() { return bar; }

private:
    int32_t OnValueChanged(YParameterEventArgs& args);

    YParameter& source;
    YLevelBarColors bar;
};

// The loader's "meter" branch: the element under the editor, loaded from its description
// element (the loader then places it and attaches it to the multiparameter's parameter).
YCustomMeter* CreateMeterElement(YControl& editor, const YString& identifier, YParameter& source,
                                 YDataNode& element, YImageLibrary* library);
