#include "toolwindows/YToolWindowModuleParts.h"

#include "data/YModule.h"
#include "dialogs/YDialogModuleParts.h"
#include "toolwindows/YColorSettingsPanel.h"

void RegisterToolWindowModuleParts()
{
    RegisterDialogModuleParts();
    YModulePart::Register(StylePanelPart);
    YModulePart::Register(EditorPresetBarPart);
}
