#include "dialogs/YDialogModuleParts.h"

#include "data/YModule.h"
#include "dialogs/YEditDialog.h"
#include "dialogs/YStandardDialogs.h"
#include "guidesc/YDescriptionModuleParts.h"

void RegisterDialogModuleParts()
{
    RegisterDescriptionModuleParts();
    YModulePart::Register(ValueTextEntryPart);
    YModulePart::Register(DialogsPart);
}
