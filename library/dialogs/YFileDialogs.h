#pragma once

#include "core/YString.h"

#include <functional>
#include <string>

class YControl;
class YFileSelectionWindow;
class YFileTypeGroup;
class YSampleBuffer;

// The entry points that ask the user for a file. Here the desktop's own open and save
// dialog is the framework's file selection window; without a window system the edit
// script answers with a path (tests), and without a script the dialog counts as cancelled.

// The filters of the group in the desktop dialogs' filter format: per filter its name,
// a zero, its patterns ("*.csv;*.txt"), a zero; one more zero at the end. Without group
// "All files" with "*.*"; a filter without extensions takes "*.*" as well.
std::u16string MakeSystemFilterText(const YFileTypeGroup* group);

// The chosen full path, or the empty text when the user cancelled. Save mode asks before
// an existing file is overwritten; load mode takes only an existing file. The dialog opens
// in the last folder used, at first in the user's documents folder; a typed name keeps
// its own extension and gets the filter's single one only when it has none, and a full
// path typed as the name is taken as folder and name.
YString ShowSystemFileDialog(YControl* caller, bool save, const YString& title, const YFileTypeGroup* group);

// The full path the user chooses in the file selection window "File_<dialogName>" with
// the group's filters (root path: where the window starts without a remembered folder),
// or the empty text when the user cancelled. Without a window system the edit script
// answers as for ShowSystemFileDialog. The preparation, when given, adds the caller's
// options to the window (its custom panel) before it runs.
YString ChooseFileWithDialog(YControl* caller, bool save, const YString& title, const YString& dialogName,
                             const YFileTypeGroup* group, const YString& rootPath,
                             const std::function<void(YFileSelectionWindow&)>& prepare = {});

// Lets the user choose an audio file in the file selection window "File_<dialogName>"
// and reads it into the buffer, whose name becomes the file's path. An empty title is
// "Load audio file", an empty dialog name "LoadAudio". The output path, when given, gets
// the chosen path as soon as a file is chosen. A file the readers refuse is reported as
// "Error loading file "<path>"."; false then and when nothing was chosen.
bool LoadAudioFileWithDialog(YControl* caller, YSampleBuffer& buffer, const YString& title, const YString& dialogName,
                             YString* outputPath, const YString& rootPath);
