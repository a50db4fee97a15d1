#include "toolwindows/YToolWindowModuleParts.h"

#include "controls/YControlModuleParts.h"
#include "data/YModule.h"
#include "dialogs/YDialogModuleParts.h"
#include "dsp/YDSPModuleParts.h"
#include "graphics/YGraphicsModuleParts.h"
#include "guidesc/YDescriptionModuleParts.h"
#include "toolwindows/YColorSettingsPanel.h"

void RegisterToolWindowModuleParts()
{
    YModulePart::Register(StylePanelPart);
    YModulePart::Register(EditorPresetBarPart);
}

void RegisterAllModuleParts()
{
    RegisterGraphicsModuleParts();
    RegisterDSPModuleParts();
    RegisterControlModuleParts();
    RegisterDescriptionModuleParts();
    RegisterDialogModuleParts();
    RegisterToolWindowModuleParts();
}
