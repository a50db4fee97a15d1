// YBitmap's PNG reader on libpng. libpng reports errors by a long jump back into the
// reader (it is a C library, so no C++ exception may cross its frames); every object
// with a destructor lives outside the frame that arms the jump.
#include "graphics/YBitmap.h"

#include "core/YException.h"
#include "data/YFile.h"
#include "data/YFileStream.h"

#include <csetjmp>
#include <memory>
#include <png.h>

namespace
{
[[noreturn]] void ThrowPNGError()
{
    throw YException(YString(), "Error loading a PNG file.", YErrorGeneral);
}

// libpng's read callback: exactly the bytes asked for, else the library's error.
void PNGReadData(png_structp png, png_bytep data, png_size_t count)
{
    auto* stream = static_cast<YStream*>(png_get_io_ptr(png));
    bool complete = false;
    try
    {
        complete = stream->Read(data, int64_t(count)) == int64_t(count);
    }
    catch (...)
    {
    }
    if (!complete)
        png_error(png, "read error");
}

// Errors end the read through the jump armed in DecodePNG; the reader reports them.
[[noreturn]] void PNGError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Warnings are no failures; neither is printed.
void PNGWarning(png_structp, png_const_charp)
{
}

// The library's structures of one read, and the row table into the bitmap.
struct PNGReadSession
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::unique_ptr<png_bytep[]> rows;

    explicit PNGReadSession(YStream& stream)
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PNGError, PNGWarning);
        if (!png)
            throw YException(YString(), "Could not initialize libpng.", YErrorGeneral);
        info = png_create_info_struct(png);
        if (!info)
        {
            png_destroy_read_struct(&png, nullptr, nullptr);
            throw YException(YString(), "Could not initialize libpng info structure.", YErrorGeneral);
        }
        png_set_read_fn(png, &stream, PNGReadData);
        LimitResources();
    }
    ~PNGReadSession() { png_destroy_read_struct(&png, &info, nullptr); }

    // A picture from outside decides what libpng would buffer: only the chunks the reader
    // uses are kept (IHDR, PLTE, tRNS, IDAT and IEND); every other chunk is skipped as it
    // streams past, and no chunk or dimension may claim more than a bitmap can hold.
    void LimitResources()
    {
        constexpr png_uint_32 MaxSide = png_uint_32(YBitmap::MaxPixelBytes / 4);
        png_set_user_limits(png, MaxSide, MaxSide);
        png_set_chunk_cache_max(png, 16);
        png_set_chunk_malloc_max(png, 1 << 20);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    }
    PNGReadSession(const PNGReadSession&) = delete;
    PNGReadSession& operator=(const PNGReadSession&) = delete;
};

enum class PNGStep
{
    Done,
    LibraryError,
    PaletteError
};

// Asks for the conversions that give one index byte per pixel for palette and grey
// pictures and blue, green, red, alpha for all others, whatever the stored depth.
void SetTransforms(png_structp png, int colorType, int bitDepth)
{
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE && bitDepth < 8)
        png_set_packing(png);
    if (bitDepth == 16)
        png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_RGB)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if ((colorType & PNG_COLOR_MASK_COLOR) != 0 || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_bgr(png);
    png_set_interlace_handling(png);
}

// The 256 colours of a palette or grey picture: unused entries opaque white.
bool FillPalette(png_structp png, png_infop info, int colorType, YColor* palette)
{
    for (int i = 0; i < 256; ++i)
        palette[i] = colorType == PNG_COLOR_TYPE_GRAY ? YColor::FromRGBA(uint8_t(i), uint8_t(i), uint8_t(i))
                                                      : YColor(0xFFFFFFFFu);
    if (colorType == PNG_COLOR_TYPE_GRAY)
        return true;
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &entries, &count) == 0 || count > 256)
        return false;
    for (int i = 0; i < count; ++i)
        palette[i] = YColor::FromRGBA(entries[i].red, entries[i].green, entries[i].blue);
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) != 0 && alpha)
        for (int i = 0; i < alphaCount && i < 256; ++i)
            palette[i].SetAlpha(alpha[i]);
    return true;
}

// The part of the read that libpng may jump out of. The bitmap is sized and the rows are
// decoded straight into its memory.
PNGStep DecodePNG(PNGReadSession& session, YBitmap& bitmap)
{
    png_structp png = session.png;
    png_infop info = session.info;
    if (setjmp(png_jmpbuf(png)))
        return PNGStep::LibraryError;
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    YBitmap::CheckImageBudget(width, height);
    SetTransforms(png, colorType, bitDepth);
    png_read_update_info(png, info);
    const bool indexed = colorType == PNG_COLOR_TYPE_PALETTE || colorType == PNG_COLOR_TYPE_GRAY;
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != png_size_t(width) * (indexed ? 1 : 4))
        return PNGStep::LibraryError;
    uint8_t* memory = nullptr;
    if (indexed)
    {
        YColor palette[256];
        if (!FillPalette(png, info, colorType, palette))
            return PNGStep::PaletteError;
        bitmap.Clear(); // an indexed bitmap of the same size would keep its old palette
        bitmap.SetSizeIndexedWithDirectAccess(int32_t(width), int32_t(height), palette);
        memory = bitmap.GetIndices();
    }
    else
    {
        bitmap.SetSizeForOverwrite(int32_t(width), int32_t(height));
        memory = reinterpret_cast<uint8_t*>(bitmap.GetPixels());
    }
    session.rows = std::make_unique<png_bytep[]>(height);
    for (png_uint_32 y = 0; y < height; ++y)
        session.rows[y] = memory + size_t(y) * rowBytes;
    png_read_image(png, session.rows.get());
    png_read_end(png, nullptr);
    return PNGStep::Done;
}
} // namespace

// The bitmap's pixels stay until the picture's size is known, so that a picture of the
// same size is decoded into them; a read that fails leaves the bitmap empty.
void YBitmap::ReadPNG(YStream& stream)
{
    PNGStep step = PNGStep::LibraryError;
    try
    {
        PNGReadSession session(stream);
        step = DecodePNG(session, *this);
    }
    catch (...)
    {
        Clear();
        throw;
    }
    if (step != PNGStep::Done)
        Clear();
    switch (step)
    {
    case PNGStep::Done:
        return;
    case PNGStep::PaletteError:
        throw YException(YString(), "Error loading PNG palette.", YErrorGeneral);
    case PNGStep::LibraryError:
        ThrowPNGError();
    }
}

void YBitmap::LoadPNGFile(const YString& path)
{
    DecodeImageFile(path, &YBitmap::ReadPNG);
}

namespace
{
void PNGWriteData(png_structp png, png_bytep data, png_size_t count)
{
    auto* stream = static_cast<YStream*>(png_get_io_ptr(png));
    bool written = false;
    try
    {
        stream->Write(data, int64_t(count));
        written = true;
    }
    catch (...)
    {
    }
    // No exception may cross libpng's frames: a failed write ends the writer by its jump.
    if (!written)
        png_error(png, "write error");
}

void PNGFlushData(png_structp png)
{
    auto* stream = static_cast<YStream*>(png_get_io_ptr(png));
    try
    {
        stream->Flush();
    }
    catch (...)
    {
        png_error(png, "write error");
    }
}

// The library's structures of one write, and the row table out of the bitmap.
struct PNGWriteSession
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::unique_ptr<png_bytep[]> rows;

    explicit PNGWriteSession(YStream& stream)
    {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PNGError, PNGWarning);
        if (!png)
            throw YException(YString(), "Could not initialize libpng.", YErrorGeneral);
        info = png_create_info_struct(png);
        if (!info)
        {
            png_destroy_write_struct(&png, nullptr);
            throw YException(YString(), "Could not initialize libpng info structure.", YErrorGeneral);
        }
        png_set_write_fn(png, &stream, PNGWriteData, PNGFlushData);
    }
    ~PNGWriteSession() { png_destroy_write_struct(&png, &info); }
    PNGWriteSession(const PNGWriteSession&) = delete;
    PNGWriteSession& operator=(const PNGWriteSession&) = delete;
};

// Splits an indexed bitmap's palette into the PNG colour and alpha tables; true when
// every entry is opaque. Kept out of line: inlined, its loop variable would live in the
// frame that setjmp saves.
[[gnu::noinline]] bool SplitPalette(const YBitmap& bitmap, png_color* colours, png_byte* alphas)
{
    bool opaque = true;
    for (int32_t i = 0; i < 256; ++i)
    {
        const YColor entry = bitmap.GetPalette()[i];
        colours[i] = png_color{entry.GetRed(), entry.GetGreen(), entry.GetBlue()};
        alphas[i] = entry.GetAlpha();
        opaque = opaque && alphas[i] == 255;
    }
    return opaque;
}

// Returns false on a library error; the session's destructor then frees the structures.
bool EncodePNG(PNGWriteSession& session, const YBitmap& bitmap)
{
    png_structp png = session.png;
    png_infop info = session.info;
    const int32_t width = bitmap.GetWidth();
    const int32_t height = bitmap.GetHeight();
    const bool indexed = bitmap.IsIndexed();
    const uint8_t* memory =
        indexed ? bitmap.GetIndices() : reinterpret_cast<const uint8_t*>(bitmap.GetPixels());
    const size_t rowBytes = size_t(width) * (indexed ? 1 : 4);
    png_color colours[256];
    png_byte alphas[256];
    // Set once before setjmp and never after, so a longjmp cannot leave it stale.
    const bool opaque = !indexed || SplitPalette(bitmap, colours, alphas);
    for (int32_t y = 0; y < height; ++y)
        session.rows[size_t(y)] = const_cast<png_bytep>(memory + size_t(y) * rowBytes);
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed)
    {
        png_set_PLTE(png, info, colours, 256);
        if (!opaque)
            png_set_tRNS(png, info, alphas, 256, nullptr);
    }
    png_write_info(png, info);
    if (!indexed)
        png_set_bgr(png);
    png_write_image(png, session.rows.get());
    png_write_end(png, nullptr);
    return true;
}
} // namespace

void YBitmap::WritePNG(YStream& stream) const
{
    if (IsEmpty())
        throw YException(YString(), "Empty image cannot be saved to PNG.", YErrorGeneral);
    PNGWriteSession session(stream);
    session.rows = std::make_unique<png_bytep[]>(size_t(height));
    if (!EncodePNG(session, *this))
        throw YException(YString(), "Error saving a PNG file.", YErrorGeneral);
}

void YBitmap::SavePNGFile(const YString& path) const
{
    const YString folder = YFile::GetParentPath(path);
    if (!folder.IsEmpty())
        YFile::CreatePath(folder);
    YFileStream stream(path, YFileStream::WriteNew);
    WritePNG(stream);
    stream.Close();
}
