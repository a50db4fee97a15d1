#include "gui/YHelpExporter.h"

#include "core/YStringCompare.h"

bool YHelpExporter::MarkExported(const YString& name)
{
    // The first index whose name does not sort before the new one.
    int32_t low = 0;
    int32_t high = exported.GetCount();
    while (low < high)
    {
        const int32_t middle = low + (high - low) / 2;
        if (CompareNoCase(exported[middle].View(), name.View()) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < exported.GetCount() && CompareNoCase(exported[low].View(), name.View()) == 0)
        return true;
    exported.InsertAt(low, name);
    return false;
}

void YHelpExporter::ExportWindow(YControl& window, const YString& name)
{
    if (!MarkExported(name))
        ExportPage(window, name);
}
