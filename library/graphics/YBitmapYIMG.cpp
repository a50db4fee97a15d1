// YBitmap's reader of YIMG images.
#include "graphics/YBitmap.h"

#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "data/YSizeStream.h"
#include "data/YStreamUtilities.h"
#include "data/YZlibStream.h"
#include "graphics/YIMGHeader.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int32_t AlphaBlockSize = 4096;

[[noreturn]] void ThrowCorrupt()
{
    throw YException(YString(), "YIMG file is corrupt.", YErrorGeneral);
}

// Reads exactly count bytes, else throws the stream read error.
void ReadExactly(YStream& stream, void* buffer, int64_t count)
{
    if (count > 0 && stream.Read(buffer, count) != count)
        ThrowStreamReadError();
}

// Reads and drops what is left of a stream (JPEG data ending before its declared size).
void SkipRest(YStream& stream)
{
    uint8_t scrap[AlphaBlockSize];
    while (stream.Read(scrap, sizeof scrap) > 0)
    {
    }
}
} // namespace

void YIMGHeader::Read(YStream& stream)
{
    ReadExactly(stream, this, Size);
    // Each side is limited, and so is the pixel memory of the whole image, whose byte
    // count must not overflow before the bitmap is allocated.
    if (std::memcmp(magic, "YIMG", 4) != 0 || width < 0 || width > MaxDimension || height < 0 ||
        height > MaxDimension || !YBitmap::IsSizeAllowed(width, height))
        ThrowCorrupt();
    YBitmap::CheckImageBudget(width, height);
}

void YBitmap::ReadYIMG(YStream& stream)
{
    YIMGHeader header;
    header.Read(stream);
    switch (header.type)
    {
    case YIMGHeader::ZlibPixels:
    {
        // The pixels come whole from the compressed data: nothing fills them first. Data
        // that fails leaves them white.
        SetSizeForOverwrite(header.width, header.height);
        if (IsEmpty())
            return;
        const int64_t bytes = int64_t(width) * height * 4;
        try
        {
            YZlibStream inflater;
            inflater.Open(&stream, false, 100);
            inflater.SetOutputLimit(bytes);
            ReadExactly(inflater, pixels, bytes);
            inflater.Close();
        }
        catch (...)
        {
            Fill(YColor(0xFFFFFFFFu));
            throw;
        }
        return;
    }
    case YIMGHeader::JPEG:
        ReadJPEG(stream);
        return;
    case YIMGHeader::JPEGWithAlpha:
    {
        if (header.size1 < 0 || header.size2 < 0)
            ThrowCorrupt();
        YSizeStream jpegPart(&stream, header.size1, false, false);
        ReadJPEG(jpegPart);
        SkipRest(jpegPart);
        // The alpha plane and the film-strip rule are laid out for the header's size.
        if (width != header.width || height != header.height)
            ThrowCorrupt();
        YSizeStream alphaPart(&stream, header.size2, false, false);
        ReadAlphaPlane(alphaPart);
        RestoreFrameAlpha(header.frameHeight);
        return;
    }
    default:
        throw YException(YString(), "Unknown YIMG file type. Please update the software.", YErrorGeneral);
    }
}

void YBitmap::ReadAlphaPlane(YStream& stream)
{
    YZlibStream inflater;
    inflater.Open(&stream, false, 100);
    ReadAlphaBytes(inflater);
    inflater.Close();
}

void YBitmap::ReadAlphaBytes(YStream& stream)
{
    const int64_t count = IsEmpty() ? 0 : int64_t(width) * height;
    uint8_t block[AlphaBlockSize];
    for (int64_t done = 0; done < count;)
    {
        const int64_t piece = std::min<int64_t>(AlphaBlockSize, count - done);
        ReadExactly(stream, block, piece);
        for (int64_t i = 0; i < piece; ++i)
            pixels[done + i].SetAlpha(block[i]);
        done += piece;
    }
}

void YBitmap::ReadYIMGHeader(YStream& stream)
{
    YIMGHeader header;
    header.Read(stream);
    // Pixels kept under another size would be read past their end: only a size is left.
    if (pixels || indices)
        Clear();
    width = header.width;
    height = header.height;
}

void YBitmap::UndoFrameDeltas(int32_t frameRows)
{
    if (indexed)
        ExpandIndexed();
    if (IsEmpty() || frameRows <= 0)
        return;
    const int64_t total = int64_t(width) * height;
    const int64_t frame = int64_t(frameRows) * width;
    // Each frame is rebuilt from the already rebuilt frame above it, byte by byte.
    auto* bytes = reinterpret_cast<uint8_t*>(pixels);
    for (int64_t i = frame * 4; i < total * 4; ++i)
        bytes[i] = uint8_t(bytes[i] + bytes[i - frame * 4] - 128);
    SetChanged(true);
}

void YBitmap::ReadFrameAlphaPlane(int32_t frameRows, YStream& stream)
{
    if (indexed)
        ExpandIndexed();
    ReadAlphaBytes(stream);
    RestoreFrameAlpha(frameRows);
    SetChanged(true);
}

void YBitmap::RestoreFrameAlpha(int32_t frameHeight)
{
    const int64_t total = IsEmpty() ? 0 : int64_t(width) * height;
    const int64_t frame = int64_t(frameHeight) * width;
    if (frameHeight <= 0 || frame >= total)
        return;
    for (int64_t i = frame, j = 0; i < total; ++i)
    {
        pixels[i].SetAlpha(uint8_t(pixels[i].GetAlpha() + pixels[j].GetAlpha() - 128));
        if (++j == frame)
            j = 0;
    }
}

void YBitmap::LoadYIMGFromMemory(const void* data, int64_t size)
{
    YMemoryStream stream;
    stream.AttachBuffer(data, size);
    ReadYIMG(stream);
}
