#pragma once

#include "editor/elements/YEditorElement.h"
#include "gui/YControl.h"

class YImageLibrary;
class YParameter;

// An invisible area of the editor that sets its parameter to one fixed value when it is
// pressed: the normalised "ratio" when that is 0 or more, else the "value" text read the
// way the parameter shows its values.
class YCustomSetButton : public YControl, public YEditorElement
{
public:
    YCustomSetButton(YControl* parent, const YString& identifier, YParameter* parameter);

    // "value" and "size" are required; "ratio" is optional.
    void Load(YDataNode& element, YImageLibrary* library) override;

    const YString& GetValueText() const { return valueText; }
    double GetRatio() const { return ratio; }

    // --- YControl ---
    // Draws nothing, whatever the state.
    bool Paint(YDrawer& /*drawer*/) override { return false; }
    // A left press sets the value again (even when it is set) and reports the change;
    // everything else is the plain control's.
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;

private:
    YParameter* parameter;
    YString valueText;
    double ratio = -1.0;
};
