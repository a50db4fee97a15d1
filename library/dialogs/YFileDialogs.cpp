/*
 * Asks the user for a file path and, for audio, also reads the chosen file into a buffer. Both
 * dialog functions first test for a window system and a caller; if either is lacking the edit
 * script supplies the path, otherwise a file selection window is built on the stack, prepared and
 * run modally. Every route reports a cancelled choice as an empty path, so callers need no
 * separate result code. Window preparation has to come before the modal run, and the path is read
 * after it while the window still exists.
 */
#include "dialogs/YFileDialogs.h"

#include "core/YDialogHook.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "data/YDataPaths.h"
#include "data/YFile.h"
#include "data/YFileTypeGroup.h"
#include "data/YSampleBuffer.h"
#include "dialogs/YCursorOverrideGuard.h"
#include "dialogs/YFileSelectionWindow.h"
#include "dialogs/YFileSelector.h"
#include "dialogs/YStandardDialogs.h"
#include "gui/YWindows.h"

namespace
{
// Has to equal the value with which YFileSelectionWindow ends on success; RunWindow takes every
// other result as cancelled.
constexpr int32_t OkResult = 1;

// The zero becomes part of the string and counts in its size, so a caller has to pass on the data
// by size and not stop at the first zero.
void AppendZeroEnded(std::u16string& text, const YString& part)
{
    const YTextView view = part.View();
    for (int32_t i = 0; i < view.Length; ++i)
        text.push_back(view[i]);
    text.push_back(u'\0');
}

bool HasWindowSystem()
{
    const YWindows* windows = YWindows::GetGlobal();
    return windows && windows->GetWindowSystem();
}

// Without a window the edit script types the path; no script cancels.
YString AskScriptForPath(YControl* caller, bool save, const YString& title)
{
    YString path;
    YString unused;
    if (!YDialogHook::GetDefaults().editDialogWithInfo(caller, title, path, YString(), unused))
        return YString();
    // Loading needs a file that is there, so a scripted path to nothing counts as cancelled.
    // Saving takes the path as typed, and no overwrite question is asked on this route.
    if (!save && !YFile::IsFile(path))
        return YString();
    return path;
}

// The state of the window run that ShowSystemFileDialog shows, one per mode.
YString SystemDialogName(bool save) { return YString(save ? "SaveSystemFile" : "LoadSystemFile"); }

// Where the desktop's dialog opens before it has been used: the user's documents folder, or
// the home folder when there is none. The last folder used, kept in the window's state,
// takes its place from then on.
YString SystemDialogStartFolder()
{
    for (int32_t folder : {SpecialFolderDocuments, SpecialFolderUserProfile})
    {
        const YString path = GetSpecialFolderPath(folder);
        if (!path.IsEmpty() && YFile::IsDirectoryOnVolume(path))
            return path;
    }
    return YString();
}

// Runs the window; the chosen full path, or the empty text.
YString RunWindow(YFileSelectionWindow& window, YControl* caller)
{
    // The guard lives until the function returns and so covers the whole modal run.
    const YCursorOverrideGuard noBusyCursor(caller);
    if (window.ExecuteModal() != OkResult)
        return YString();
    return window.GetChosenPath();
}
} // namespace

// A filter "Data" with the extensions csv and txt gives "Data", a zero, "*.csv;*.txt", a zero and
// the closing zero: 4 + 1 + 11 + 1 + 1 = 18 characters.
std::u16string MakeSystemFilterText(const YFileTypeGroup* group)
{
    std::u16string text;
    if (!group || group->GetFilters().IsEmpty())
    {
        AppendZeroEnded(text, YString("All files"));
        AppendZeroEnded(text, YString("*.*"));
    }
    else
        for (const YFileFilter* filter : group->GetFilters())
        {
            AppendZeroEnded(text, filter->GetName());
            YString patterns;
            for (int32_t i = 0; i < filter->GetExtensions().GetCount(); ++i)
            {
                if (i > 0)
                    patterns += u';';
                patterns += YTextView("*.");
                patterns += filter->GetExtensions()[i].View();
            }
            AppendZeroEnded(text, patterns.IsEmpty() ? YString("*.*") : patterns);
        }
    text.push_back(u'\0');
    return text;
}

YString ShowSystemFileDialog(YControl* caller, bool save, const YString& title, const YFileTypeGroup* group)
{
    if (!HasWindowSystem() || !caller)
        return AskScriptForPath(caller, save, title);
    YFileSelectionWindow window(caller, SystemDialogName(save), save, title, group, YString(),
                                YFileSelector::DefaultOptions);
    // The desktop's dialogs return a typed name with the extension the user gave it.
    window.AppendExtensionOnlyWhenMissing();
    // Passing false to NavigateTo leaves the path field's state flag set. LoadState tests that
    // flag before it moves to the remembered folder, so this start folder holds only while none is
    // stored.
    const YString start = SystemDialogStartFolder();
    if (!start.IsEmpty())
        window.NavigateTo(start, false);
    return RunWindow(window, caller);
}

YString ChooseFileWithDialog(YControl* caller, bool save, const YString& title, const YString& dialogName,
                             const YFileTypeGroup* group, const YString& rootPath,
                             const std::function<void(YFileSelectionWindow&)>& prepare)
{
    if (!HasWindowSystem() || !caller)
        return AskScriptForPath(caller, save, title);
    YFileSelectionWindow window(caller, dialogName, save, title, group, rootPath, YFileSelector::DefaultOptions);
    // The parameter defaults to an empty function, and calling an empty std::function throws,
    // hence the test.
    if (prepare)
        prepare(window);
    return RunWindow(window, caller);
}

bool LoadAudioFileWithDialog(YControl* caller, YSampleBuffer& buffer, const YString& title, const YString& dialogName,
                             YString* outputPath, const YString& rootPath)
{
    const YString shownTitle = title.IsEmpty() ? YString("Load audio file") : title;
    const YString name = dialogName.IsEmpty() ? YString("LoadAudio") : dialogName;
    const YString path = ChooseFileWithDialog(caller, false, shownTitle, name, &YFileTypeGroup::AudioFiles(), rootPath);
    if (path.IsEmpty())
        return false;
    // Written before the file is read, so the caller knows the path even when loading fails. A
    // cancelled choice leaves the output untouched.
    if (outputPath)
        *outputPath = path;
    // The name is set only after LoadFile has returned. Just YException turns into a message and
    // false; any other exception passes on to the caller.
    try
    {
        buffer.LoadFile(path);
        buffer.SetName(path);
        return true;
    }
    catch (const YException&)
    {
        ShowErrorBox(caller,
                     YItemContentRef::MakeText(
                         YFormat(YTextView("Error loading file \"{0}\".")).InsertArg(path.View()).GetText()),
                     YString());
        return false;
    }
}
