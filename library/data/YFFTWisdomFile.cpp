/*
 * Registers one process-wide store with the shared FFT plan cache; its Load and Save each look up
 * the path and run guarded, so a failure yields empty wisdom or no save.
 */
#include "data/YFFTWisdomFile.h"

#include "core/YEntryGuard.h"
#include "data/YFile.h"
#include "data/YFileStream.h"
#include "data/YModule.h"
#include "platform/YLibraryObject.h"

#include <utility>

void YFFTWisdomFile::UseForSharedPlans()
{
    // Made before the cache, so that it goes after the cache (and its thread, which may
    // save through it) at the library's end.
    static constinit YLibraryObject<YFFTWisdomFile> file;
    YFFTWisdomFile& store = file.Get();
    YFFTPlanCache::Shared().SetWisdomStore(&store);
}

YString YFFTWisdomFile::GetPath()
{
    return YModule::GetDataPath_File_User(YString::Literal(FileName), false);
}

std::string YFFTWisdomFile::Load()
{
    std::string wisdom;
    RunGuarded("YFFTWisdomFile::Load", [&] {
        const YString path = GetPath();
        if (path.IsEmpty() || !YFile::Exists(path))
            return;
        YFileStream file(path, YFileStream::ReadExisting);
        const int64_t size = file.GetSize();
        // Checked before the allocation, which thus stays within 1,048,576 bytes; a file of
        // exactly that size is still read.
        if (size <= 0 || size > MaxSize)
            return;
        std::string text(size_t(size), '\0');
        // Cuts the text to the bytes really read, so a short read leaves no trailing zeros.
        text.resize(size_t(file.Read(text.data(), size)));
        // Assigned last: an exception further up leaves the result empty, never partial.
        wisdom = std::move(text);
    });
    return wisdom;
}

void YFFTWisdomFile::Save(const std::string& wisdom)
{
    RunGuarded("YFFTWisdomFile::Save", [&] {
        const YString path = GetPath();
        if (path.IsEmpty())
            return;
        YFileStream file(path, YFileStream::WriteNew);
        file.Write(wisdom.data(), int64_t(wisdom.size()));
        file.Close();
    });
}
