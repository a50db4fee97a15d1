// YBitmap's TGA reader: direct pictures of 8, 16, 24 and 32 bits and colour-mapped
// pictures (one index byte per pixel), plain or run-length encoded.
#include "graphics/YBitmap.h"

#include "core/YException.h"
#include "data/YResourceLibrary.h"
#include "data/YStreamUtilities.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int32_t HeaderSize = 18;
constexpr int32_t MaxColorMapLength = 256;

struct TGAHeader
{
    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 0;
    // Signed, so a stored length of 0x8000 or more turns negative; ReadTGA refuses it when the
    // picture is mapped.
    int16_t colorMapLength = 0;
    uint8_t colorMapEntrySize = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pixelDepth = 0;
    uint8_t descriptor = 0;

    // Bit 3 separates the run-length types 9, 10 and 11 from the plain types 1, 2 and 3.
    bool IsRunLength() const { return (imageType & 8) != 0; }
    // When the bit is clear the rows are stored bottom-up, and ReadTGA flips the finished picture.
    bool IsTopToBottom() const { return (descriptor & 0x20) != 0; }
};

uint16_t UInt16LE(const uint8_t* bytes)
{
    return uint16_t(bytes[0] | bytes[1] << 8);
}

TGAHeader ReadHeader(YStream& stream)
{
    uint8_t bytes[HeaderSize];
    if (stream.Read(bytes, HeaderSize) != HeaderSize)
        throw YException(YString(), "Invalid file contents. No TGA header present.", YErrorStream);
    TGAHeader header;
    header.idLength = bytes[0];
    header.colorMapType = bytes[1];
    header.imageType = bytes[2];
    header.colorMapLength = int16_t(UInt16LE(bytes + 5));
    header.colorMapEntrySize = bytes[7];
    header.width = UInt16LE(bytes + 12);
    header.height = UInt16LE(bytes + 14);
    header.pixelDepth = bytes[16];
    header.descriptor = bytes[17];
    return header;
}

[[noreturn]] void ThrowCorrupt()
{
    throw YException(YString(), "TGA image file is corrupt.", YErrorGeneral);
}

void ReadOrThrow(YStream& stream, void* buffer, int64_t count)
{
    if (stream.Read(buffer, count) != count)
        ThrowStreamReadError();
}

// Skips by reading, so the stream need not seek. The count must not pass the 255 bytes of scratch,
// which the one-byte idLength ensures.
void Skip(YStream& stream, int32_t count)
{
    uint8_t scratch[255];
    ReadOrThrow(stream, scratch, count);
}

// One stored pixel of the depth (bytes per pixel = depth / 8) as a colour.
YColor ConvertPixel(int32_t depth, const uint8_t* bytes)
{
    // Callers pass only 8, 16, 24 or 32, so the default case is 8-bit grey. Colours are stored
    // blue first.
    switch (depth)
    {
    case 32:
        return YColor(uint32_t(bytes[3]) << 24 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[1]) << 8 | bytes[0]);
    case 24:
        return YColor(0xFF000000u | uint32_t(bytes[2]) << 16 | uint32_t(bytes[1]) << 8 | bytes[0]);
    case 16:
    {
        const uint32_t v = UInt16LE(bytes);
        // The top bit becomes alpha 128 or 0. Each five-bit channel moves to the top of its byte
        // with the low three bits zero, so a full 31 becomes 248.
        const uint32_t alpha = (v & 0x8000u) ? 128 : 0;
        return YColor(alpha << 24 | ((v >> 10) & 31) << 19 | ((v >> 5) & 31) << 11 | (v & 31) << 3);
    }
    default:
        // The multiplication copies the grey byte into all three colours: 0x80 becomes 0xFF808080.
        return YColor(0xFF000000u | uint32_t(bytes[0]) * 0x010101u);
    }
}

// Run-length packets until count elements of size bytes are written; a packet that would
// pass the last element is cut there. A raw packet that comes back short fails with the
// stream read error, or as a corrupt file when shortIsCorrupt.
template <typename Store>
void DecodeRunLength(YStream& stream, int64_t count, int32_t size, bool shortIsCorrupt, Store store)
{
    uint8_t value[4];
    // Room for the longest raw packet, 128 elements; value above limits size to 4 bytes.
    std::vector<uint8_t> raw(static_cast<size_t>(128 * size));
    for (int64_t done = 0; done < count;)
    {
        uint8_t packet = 0;
        ReadOrThrow(stream, &packet, 1);
        // The low seven bits hold the length minus one: 0x85 is a run of 6, cut to 2 if only two
        // elements remain. The length is at least 1, so the loop always advances.
        const int64_t length = std::min<int64_t>((packet & 127) + 1, count - done);
        if (packet & 128)
        {
            // A run stores its element once. If this read or that of the packet byte falls short,
            // the stream read error is thrown whatever shortIsCorrupt says.
            ReadOrThrow(stream, value, size);
            for (int64_t i = 0; i < length; ++i)
                store(done + i, value);
        }
        else
        {
            if (stream.Read(raw.data(), length * size) != length * size)
            {
                if (shortIsCorrupt)
                    ThrowCorrupt();
                ThrowStreamReadError();
            }
            for (int64_t i = 0; i < length; ++i)
                store(done + i, raw.data() + i * size);
        }
        done += length;
    }
}

} // namespace

void YBitmap::ReadTGA(YStream& stream)
{
    Clear();
    const TGAHeader header = ReadHeader(stream);
    // Identification, colour map and pixels follow the header in this order, so each must be
    // consumed in full before the next is read.
    Skip(stream, header.idLength);
    const bool mapped = header.colorMapType != 0;
    // Only 24- and 32-bit colour maps can be read; any other entry size would leave the
    // pixel data at the wrong offset.
    if (mapped && (header.colorMapLength < 0 || header.colorMapLength > MaxColorMapLength ||
                   (header.colorMapEntrySize != 24 && header.colorMapEntrySize != 32)))
        throw YException(YString(), "Invalid file contents. Invalid TGA header.", YErrorStream);
    // A picture without area is no error: the bitmap simply stays cleared.
    if (header.width == 0 || header.height == 0)
        return;
    // Must come before any pixel memory is allocated, since the header alone decides the size.
    CheckImageBudget(header.width, header.height);
    // Taken in 64 bits because two 16-bit sides can pass the 32-bit range: 65535 * 65535 is
    // 4294836225.
    const int64_t count = int64_t(header.width) * header.height;
    uint8_t* memory = nullptr;
    if (mapped)
    {
        YColor colours[MaxColorMapLength];
        // A map may have fewer than 256 entries; the rest stay opaque white, so every index byte
        // has a colour.
        std::fill(std::begin(colours), std::end(colours), YColor(0xFFFFFFFFu));
        const int32_t entryBytes = header.colorMapEntrySize / 8;
        for (int32_t i = 0; i < header.colorMapLength; ++i)
        {
            uint8_t entry[4];
            ReadOrThrow(stream, entry, entryBytes);
            colours[i] = ConvertPixel(header.colorMapEntrySize, entry);
        }
        // The section needs its palette at creation, so the whole map is read first.
        SetSizeIndexedWithDirectAccess(header.width, header.height, colours);
        memory = indices;
        if (!header.IsRunLength())
        {
            if (stream.Read(memory, count) != count)
                ThrowCorrupt();
        }
        else
            DecodeRunLength(stream, count, 1, true, [&](int64_t i, const uint8_t* v) { memory[i] = v[0]; });
    }
    else
    {
        SetSize(header.width, header.height);
        memory = reinterpret_cast<uint8_t*>(pixels);
        const int32_t depth = header.pixelDepth;
        if (depth == 8 || depth == 16 || depth == 24 || depth == 32)
        {
            const int32_t bytes = depth / 8;
            auto store = [&](int64_t i, const uint8_t* v) { pixels[i] = ConvertPixel(depth, v); };
            if (header.IsRunLength())
                DecodeRunLength(stream, count, bytes, false, store);
            else if (depth == 32)
            {
                // Stored 32-bit pixels already have the bitmap's byte order and go straight into
                // its memory; the other depths are converted through a row buffer.
                if (stream.Read(memory, count * 4) != count * 4)
                    ThrowCorrupt();
            }
            else
            {
                std::vector<uint8_t> row(size_t(header.width) * size_t(bytes));
                for (int64_t start = 0; start < count; start += header.width)
                {
                    ReadOrThrow(stream, row.data(), int64_t(row.size()));
                    for (int32_t x = 0; x < header.width; ++x)
                        store(start + x, row.data() + x * bytes);
                }
            }
        }
    }
    // Flipping once at the end lets every decoding path above write rows in stored order.
    if (!header.IsTopToBottom())
        FlipVertical();
    SetChanged(true);
    // The right and bottom edges are inclusive: a 100 by 50 picture gets 0, 0, 99, 49.
    clip = YRect{0, 0, width - 1, height - 1};
}

void YBitmap::ReadTGAResource(YResourceItem& item)
{
    // The temporary that OpenStream returns lives until the end of this full expression, thus
    // throughout the read.
    ReadTGA(*item.OpenStream());
}
