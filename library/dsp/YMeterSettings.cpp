#include "dsp/YMeterSettings.h"

#include "core/YNameIndex.h"
#include "data/YStoreValues.h"
#include "dsp/YLevelSource.h"
#include "window/YMenuInterface.h"

void YMeterSettings::Store(YStoreContext& context)
{
    if (Source && Source->HasSettings())
    {
        YStoreContext nested = context.Nested(context.Node->GetOrAddSubItem(YString::Literal("Source")));
        Source->Store(nested);
    }
    DisplayMaximum = YStoreBool(context, "DisplayMaximum", DisplayMaximum, DisplayMaximumDefault);
}

void YMeterSettings::Reset()
{
    if (Source)
        Source->Reset();
}

void YMeterSettings::AddMenuItems(YMenuInterface& menu)
{
    if (!Source || !Source->AddMenuItems(menu))
        return;
    const YNameIndex& icons = YNameIndex::StandardIcons();
    const int32_t icon = icons.Find(YString::Literal(DisplayMaximum ? "checkboxon" : "checkboxoff"));
    menu.AddMenuItem(YString::Literal("Maximum value"),
                     YString::Literal("Displays maximum value instead of current temporary maximum"), icon,
                     CommandDisplayMaximum);
}

bool YMeterSettings::ExecuteMenuCommand(YMenuInterface&, int64_t command)
{
    if (command != CommandDisplayMaximum)
        return false;
    DisplayMaximum = !DisplayMaximum;
    return true;
}
