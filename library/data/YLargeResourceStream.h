#pragma once

#include <memory>

#include "data/YBzip2Stream.h"
#include "data/YMappedViewStream.h"
#include "data/YSizeStream.h"
#include "data/YZlibStream.h"

// One open resource of a large resource library: a window onto the archive's bytes (or
// the archive's stream itself), the decompressor the archive's flags ask for, and on top
// a size stream that ends after the resource's uncompressed size and refuses to seek.
class YLargeResourceStream
{
public:
    enum Compression : int32_t
    {
        Plain = 0,
        Zlib = 1,
        Bzip2 = 2
    };

    YLargeResourceStream() = default;
    ~YLargeResourceStream();
    YLargeResourceStream(const YLargeResourceStream&) = delete;
    YLargeResourceStream& operator=(const YLargeResourceStream&) = delete;

    // Places the stream on the resource at fileStart: with mapped bytes through a window
    // from fileStart to mappingEnd, else by seeking the archive's stream there. The
    // archive has checked that fileStart lies inside.
    void Setup(const uint8_t* mapped, YStream* archive, int64_t fileStart, int64_t fileSize, int64_t mappingEnd,
               Compression kind, bool scrambled);

    // The stream to read the resource's content from.
    YSizeStream& GetStream() { return *content; }

private:
    void CloseDecompressors();

    YMappedViewStream window;
    YBzip2Stream bzip2;
    YZlibStream zlib;
    std::unique_ptr<YSizeStream> content;
};
