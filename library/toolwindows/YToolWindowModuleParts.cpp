#include "toolwindows/YToolWindowModuleParts.h"

#include "data/YModule.h"
#include "toolwindows/YColorSettingsPanel.h"

void RegisterToolWindowModuleParts()
{
    YModulePart::Register(StylePanelPart);
    YModulePart::Register(EditorPresetBarPart);
}
