/*
 * Keeps one counted FreeType library for the process. The first start initialises it; the last
 * stop drops the caches built on it, then frees it. The start lock guards the handle and the
 * count, while the face lock is only handed out to callers.
 */
#include "graphics/YFontLibrary.h"

#include "core/YException.h"
#include "data/YModule.h"
#include "graphics/YFontFace.h"
#include "graphics/YSystemFontList.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <utility>

namespace
{
struct FontLibraryState
{
    std::mutex startLock;
    std::mutex faceLock;
    FT_Library handle = nullptr;
    int32_t starts = 0;
};

FontLibraryState& State()
{
    // Constructed on the first call, so a start during static initialisation finds it ready.
    static FontLibraryState state;
    return state;
}
} // namespace

const YModulePart FontLibraryPart(&StartFontLibrary, &StopFontLibrary);

void StartFontLibrary()
{
    FontLibraryState& state = State();
    std::lock_guard<std::mutex> lock(state.startLock);
    if (state.starts++ == 0 && FT_Init_FreeType(&state.handle) != 0)
    {
        // Resets the count too, so the next start tries FreeType again instead of counting up on a
        // null handle.
        state.handle = nullptr;
        state.starts = 0;
        throw YException(YString("Could not start the font library."), 0);
    }
}

void StopFontLibrary()
{
    FontLibraryState& state = State();
    FT_Library released = nullptr;
    {
        std::lock_guard<std::mutex> lock(state.startLock);
        // A surplus stop is ignored; after two starts, the first stop leaves 1 and returns here.
        if (state.starts == 0 || --state.starts > 0)
            return;
        released = std::exchange(state.handle, nullptr);
    }
    // Outside the start lock: making a shared face takes the face cache's lock first and
    // the start lock inside it.
    YSystemFontList::Forget();
    // Must precede FT_Done_FreeType, which destroys faces that are still open.
    YFontFace::DeleteSharedFaces();
    FT_Done_FreeType(released);
}

bool IsFontLibraryStarted()
{
    FontLibraryState& state = State();
    std::lock_guard<std::mutex> lock(state.startLock);
    return state.starts > 0;
}

FT_Library YFontLibrary::GetHandle()
{
    FontLibraryState& state = State();
    {
        std::lock_guard<std::mutex> lock(state.startLock);
        if (state.handle)
            return state.handle;
    }
    StartFontLibrary();
    return state.handle;
}

std::mutex& YFontLibrary::GetFaceLock()
{
    return State().faceLock;
}
