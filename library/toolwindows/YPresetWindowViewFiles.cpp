// The preset window's operations on files: a folder exported to and imported from a
// ".ypresets" file, and every preset file of the user backed up into and restored from
// one ".presetbackup" file. The files are chosen in file selection windows.
#include "toolwindows/YPresetWindowView.h"

#include "controls/YEdit.h"
#include "controls/YPanel.h"
#include "core/YException.h"
#include "data/YFileTypeGroup.h"
#include "core/YStringArray.h"
#include "dialogs/YDirectorySelectionWindow.h"
#include "dialogs/YEditDialog.h"
#include "dialogs/YFileSelectionWindow.h"
#include "dialogs/YFileSelector.h"
#include "dialogs/YStandardDialogs.h"
#include "presets/YPresetImport.h"

namespace
{
constexpr int32_t SmallCaption = 1;
constexpr int32_t ChosenResult = 1;

YString Text(const char* text) { return YString(text); }

void AddFilter(YFileTypeGroup& group, const char* name, const char* extension)
{
    group.AddFilter(YString(name), YString(extension));
}
} // namespace

void YPresetWindowView::ExportFolder()
{
    if (!logic.GetSelectedItem())
        return;
    YFileTypeGroup presetFiles;
    AddFilter(presetFiles, "Preset files", "ypresets");
    YFileSelectionWindow chooser(this, Text("ExportPresets"), true, Text("Export a preset directory"), &presetFiles,
                                 fileRoot, YFileSelector::DefaultOptions);
    if (chooser.ExecuteModal() != ChosenResult)
        return;
    logic.ExportFolder(chooser.GetChosenPath());
}

void YPresetWindowView::ImportFolder()
{
    if (!logic.GetSelectedItem())
        return;
    YFileTypeGroup presetFiles;
    AddFilter(presetFiles, "Preset files", "ypresets");
    YFileSelectionWindow chooser(this, Text("ExportPresets"), false, Text("Import a preset directory"), &presetFiles,
                                 fileRoot, YFileSelector::DefaultOptions);
    YPanel& custom = chooser.GetCustomPanel();
    auto* info = new YEdit(&custom, Text("Info"), YString(), false);
    info->SetMultiLine(true);
    info->SetLayoutRatio(info->GetLayoutRatioX(), 100);
    info->SetCaption(Text("Add text to information"), SmallCaption);
    info->SetFlag(Flag::Collapsable, true);
    info->SetMinClientSize(info->GetMinClientWidth(), 100);
    custom.SetClientLayoutControl(info);
    if (chooser.ExecuteModal() != ChosenResult)
        return;
    const YString path = chooser.GetChosenPath();
    const YString addedInfo = info->GetText();
    const int32_t answer = ShowChoiceBox(
        this,
        YItemContentRef::MakeText(Text("Do you want to replace the contents of the selected folder or add the "
                                       "imported presets next to existing presets?")),
        YItemContentRef::MakeText(Text("Add")), YItemContentRef::MakeText(Text("Replace")),
        YItemContentRef::MakeText(Text("Cancel")), 2, Text("Question"));
    if (answer != int32_t(YPresetImportChoice::Add) && answer != int32_t(YPresetImportChoice::Replace))
        return;
    YString report;
    try
    {
        // The logic reads the file back itself when the import fails.
        report = logic.ImportFolder(path, addedInfo, YPresetImportChoice(answer));
    }
    catch (const YException& failure)
    {
        ShowFolders();
        ReportFailure(failure.GetMessage());
        return;
    }
    ShowFolders();
    if (!report.IsEmpty())
        ShowInformationBox(this, YItemContentRef::MakeText(report), Text("Information"));
}

void YPresetWindowView::ImportAll()
{
    if (!logic.GetSelectedItem())
        return;
    YDirectorySelectionWindow chooser(this, Text("ImportAllFiles"), Text("Import all files from a directory"), fileRoot,
                                      true);
    if (chooser.ExecuteModal() != ChosenResult)
        return;
    const YString folder = chooser.GetChosenFolder();
    YStringArray failures;
    YString report;
    try
    {
        report = logic.ImportAll(folder, failures);
    }
    catch (const YException& failure)
    {
        ShowFolders();
        ReportFailure(failure.GetMessage());
        return;
    }
    ShowFolders();
    for (const YString& failure : failures)
        ReportFailure(failure);
    ShowInformationBox(this, YItemContentRef::MakeText(report), Text("Information"));
}

void YPresetWindowView::ShowAuthors()
{
    const YString report = logic.ShowAuthors();
    if (!report.IsEmpty())
        ShowInformationBox(this, YItemContentRef::MakeText(report), Text("Information"));
}

void YPresetWindowView::Backup()
{
    YFileTypeGroup backupFiles;
    AddFilter(backupFiles, "Preset backup files", "presetbackup");
    YFileSelectionWindow chooser(this, Text("BackupPresets"), true, Text("Backup presets for all Brisendal software"),
                                 &backupFiles, fileRoot, YFileSelector::DefaultOptions);
    if (chooser.ExecuteModal() != ChosenResult)
        return;
    YString report = logic.Backup(chooser.GetChosenPath());
    ShowEditDialogMultiLine(this, Text("Backup"), report);
}

void YPresetWindowView::RestoreFromBackup()
{
    YFileTypeGroup backupFiles;
    AddFilter(backupFiles, "Preset backup files", "presetbackup");
    YFileSelectionWindow chooser(this, Text("BackupPresets"), false,
                                 Text("Restore presets from backup for all Brisendal software"), &backupFiles, fileRoot,
                                 YFileSelector::DefaultOptions);
    if (chooser.ExecuteModal() != ChosenResult)
        return;
    const YString path = chooser.GetChosenPath();
    if (!ShowQuestionBox(this,
                         YItemContentRef::MakeText(Text("Are you sure you want to replace all preset files for every "
                                                        "Brisendal software with the contents of the backup?")),
                         false, YString()))
        return;
    YString report;
    try
    {
        // The logic reads the database again and rebuilds its folders, also after a failure.
        report = logic.RestoreFromBackup(path);
    }
    catch (const YException& failure)
    {
        ShowFolders();
        ReportFailure(failure.GetMessage());
        return;
    }
    ShowFolders();
    ShowEditDialogMultiLine(this, Text("Restore from backup"), report);
}
