/*
 * Chains a byte source, an optional decompressor and a size limit into the one stream a resource
 * is read through. Setup can be repeated: it takes the old chain down from the top, then builds
 * the new one from the bottom up.
 */
#include "data/YLargeResourceStream.h"

YLargeResourceStream::~YLargeResourceStream()
{
    content.reset();
    CloseDecompressors();
}

void YLargeResourceStream::CloseDecompressors()
{
    // Decompressing streams close without a pending finish, so this never throws.
    zlib.Close();
    bzip2.Close();
}

void YLargeResourceStream::Setup(const uint8_t* mapped, YStream* archive, int64_t fileStart, int64_t fileSize,
                                 int64_t mappingEnd, Compression kind, bool scrambled)
{
    content.reset();
    CloseDecompressors();
    window.Detach();
    YStream* source = archive;
    if (mapped)
    {
        // The window runs to mappingEnd because fileSize counts uncompressed bytes, not stored
        // ones.
        window.Attach(mapped + fileStart, mappingEnd - fileStart);
        source = &window;
    }
    else
        archive->Seek(fileStart, YStream::FromStart);
    if (kind == Zlib)
    {
        zlib.SetScrambled(scrambled);
        zlib.Open(source, false, 100);
        source = &zlib;
    }
    else if (kind == Bzip2)
    {
        bzip2.Open(source, false, 100);
        source = &bzip2;
    }
    content = std::make_unique<YSizeStream>(source, fileSize, false, false);
}
