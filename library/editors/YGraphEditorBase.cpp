#include "editors/YGraphEditorBase.h"

void YGraphEditorBase::ResetState()
{
    YControl::ResetState();
    YControlEventArgs args;
    args.Control = this;
    OnReset.ExecuteImmediately(args);
}

void YGraphEditorBase::ExportHelp(YHelpExporter& exporter)
{
    YHelpExportArgs args;
    args.Control = this;
    args.Exporter = &exporter;
    OnExportSubWindows.ExecuteImmediately(args);
}
