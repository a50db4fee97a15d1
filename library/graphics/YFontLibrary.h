#pragma once

#include <mutex>

typedef struct FT_LibraryRec_* FT_Library;
class YModulePart;

// The FreeType library of the process, started by module set-up and stopped by the
// module's end; counted, so nested starts are fine. The last stop frees the system font
// list, the shared faces and FreeType.
void StartFontLibrary();
void StopFontLibrary();
bool IsFontLibraryStarted();
// Keeps the font library started while any module lives (RegisterGraphicsModuleParts).
extern const YModulePart FontLibraryPart;

namespace YFontLibrary
{
// The library handle (starts the library when it is not started). Faces are opened and
// closed under GetFaceLock, since FreeType's library is not safe for that from two
// threads.
FT_Library GetHandle();
std::mutex& GetFaceLock();
} // namespace YFontLibrary
