#include "dialogs/YDialogModuleParts.h"

#include "data/YModule.h"
#include "dialogs/YEditDialog.h"
#include "dialogs/YStandardDialogs.h"

void RegisterDialogModuleParts()
{
    YModulePart::Register(ValueTextEntryPart);
    YModulePart::Register(DialogsPart);
}
