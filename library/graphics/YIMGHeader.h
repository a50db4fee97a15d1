#pragma once

#include <cstdint>

class YStream;

// The 36-byte header of a YIMG image, all fields little-endian int32. The body after it
// holds, by type: 0 one zlib stream of width * height BGRA pixels; 1 a JPEG picture;
// 2 size1 bytes of JPEG, then size2 bytes of one zlib stream of width * height alpha
// bytes, later frames of a film strip storing their alpha as a difference to the first.
struct YIMGHeader
{
    static constexpr int32_t Size = 36;
    static constexpr int32_t MaxDimension = 262144;
    enum Type : int32_t
    {
        ZlibPixels = 0,
        JPEG = 1,
        JPEGWithAlpha = 2
    };

    char magic[4] = {'Y', 'I', 'M', 'G'};
    int32_t width = 0;
    int32_t height = 0;
    int32_t frameHeight = 0; // rows per frame of a film strip; 0 or less: no film strip
    int32_t type = 0;
    int32_t size1 = 0; // type 2: bytes of JPEG data
    int32_t size2 = 0; // type 2: bytes of zlib alpha data
    int32_t reserved[2] = {-1, -1};

    // Reads and checks a header: the stream's read error when fewer than 36 bytes come,
    // "YIMG file is corrupt." for a wrong magic or a size that no bitmap can hold, and the
    // readers' budget error (YBitmap::CheckImageBudget) for a larger picture than they take.
    void Read(YStream& stream);
};

static_assert(sizeof(YIMGHeader) == YIMGHeader::Size);
