#include "dialogs/YNoteEntryPlacement.h"

#include "controls/YValueTextEntry.h"
#include "dialogs/YEditDialog.h"
#include "params/YValueObject.h"

void YNoteEntryPlacement::Place(YEditDialog& dialog, const YValueTextRequest& request)
{
    YControl* const spacer = dialog.GetSpacer();
    if (request.Value && spacer && request.Value->CreateHelperControl(spacer))
        dialog.UpdateLayout();
}
