#pragma once

#include "core/YEvent.h"
#include "gui/YControl.h"
#include "gui/YHelpExporter.h"

// The control under the graph editor: it tells its owner about resets and lets the owner
// export the windows that belong to the graph when its help is exported.
class YGraphEditorBase : public YControl
{
public:
    using YControl::YControl;

    // The control's reset, then OnReset.
    void ResetState() override;
    // OnExportSubWindows with this control and the exporter.
    void ExportHelp(YHelpExporter& exporter) override;

    YEvent<YControlEventArgs> OnReset;
    YEvent<YHelpExportArgs> OnExportSubWindows;
};
