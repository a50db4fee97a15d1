/*
 * Passes three module parts one after another to YModulePart::Register and keeps no state of its
 * own.
 */
#include "controls/YControlModuleParts.h"

#include "controls/YContextMenu.h"
#include "controls/YNoteToFrequencyControl.h"
#include "controls/YNoteToNumberControl.h"
#include "data/YModule.h"

void RegisterControlModuleParts()
{
    YModulePart::Register(PopupMenuRunnerPart);
    YModulePart::Register(NoteMakerPart);
    YModulePart::Register(HelperControlsPart);
}
