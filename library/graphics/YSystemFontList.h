#pragma once

#include "core/YString.h"

#include <string>

class YFontEntry;

// Which font file holds which face: built once per font-library start by scanning the
// font folders for ttf and otf files, with the cache file "SystemFonts11all.cache" in the
// user's data folder so that only files it does not know are opened with FreeType.
//
// Folders: the framework's "Fonts" folder under the global data path; when that holds no
// font file that can be used, the folders that fontconfig is configured with
// (FONTCONFIG_FILE chooses the configuration). Font files and the cache file are outside
// input. A cached font counts only while its file keeps the size and modification time it
// had when it was read; any other is read again. A file FreeType cannot open is skipped; a
// file that is no regular file, reports no bytes or more than a font file may hold is
// skipped with the reason on standard error, and so is a listed file that fails to load
// later. A damaged cache, or one beyond its bounds, only costs a full scan, after which it
// is written anew.
namespace YSystemFontList
{
// Lists the folders, reconciles the cache, opens new files, saves the cache when files
// were added and sorts the list by face name (no case), upright before italic, regular
// before bold. Never throws.
void ReScan();
// Scans unless the list was built since the font library started.
void EnsureScanned();
// The installed file for a face name and styles; with anyStyle the family's first entry
// stands in for missing styles. Throws "Font {0} was not found in the system." or
// "Font {0} was not found in the system with correct styles.".
void FindSystemFont(const YString& faceName, bool bold, bool italic, bool anyStyle, YFontEntry& out);
// The face that stands in for one the list lacks: the first of Roboto, DejaVu Sans,
// Liberation Sans, Noto Sans and Arial that the list holds, else the first face of the
// requested styles, else the list's first. So a description or style asking for a face
// that is not installed still gets one of the faces there are: the framework's folder's,
// or fontconfig's when that folder holds none. False only when the list is empty.
bool FindFallbackFont(bool bold, bool italic, YFontEntry& out);
// The file of the installed face that the machine's fontconfig configuration matches to a
// pattern ("DejaVu Sans:style=Book"), and that face's family (fontconfig offers some other
// face when the pattern's is missing); false when nothing matches.
bool MatchInstalledFont(const char* pattern, std::string& file, std::string& family);
// The entries in list order (tests, font choosers).
int32_t GetCount();
const YFontEntry& GetEntry(int32_t index);
// Frees the list and clears the scanned flag (the font library's stop).
void Forget();
// Takes the entries of a file that could not be used off the list, so that fonts asking
// for its face get a stand-in, and says why on standard error.
void Refuse(const YString& path, const YString& reason);
} // namespace YSystemFontList

void EnsureSystemFontsScanned();
