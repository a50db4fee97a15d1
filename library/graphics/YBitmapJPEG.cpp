// YBitmap's JPEG reader and writer on libjpeg-turbo. The library's error exit long-jumps
// back into the reader or writer (no C++ exception may cross the C library's frames),
// which then destroys the library's structure and throws.
#include "graphics/YBitmap.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "data/YStream.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace
{
constexpr size_t InputBufferSize = 4096;
// Working memory the library may take for one picture (progressive pictures keep all
// their coefficients); a larger need fails as a library error.
constexpr long MaxLibraryMemory = 512L << 20;

struct JPEGErrorManager
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// The library's source over a YStream. Exceptions of the stream are kept here and
// thrown again once the library has been left.
struct JPEGSource
{
    jpeg_source_mgr manager;
    YStream* stream;
    JOCTET* buffer;
    bool startOfFile;
    std::exception_ptr* failure;
};

void JPEGErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JPEGErrorManager*>(info->err)->jump, 1);
}

void JPEGOutputMessage(j_common_ptr)
{
}

void JPEGInitSource(j_decompress_ptr info)
{
    reinterpret_cast<JPEGSource*>(info->src)->startOfFile = true;
}

// Refills the buffer; past the end a truncated picture gets an end-of-image marker so
// that it decodes as far as its data goes.
boolean JPEGFillInputBuffer(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<JPEGSource*>(info->src);
    int64_t count = 0;
    bool failed = false;
    try
    {
        count = source->stream->Read(source->buffer, InputBufferSize);
    }
    catch (...)
    {
        *source->failure = std::current_exception();
        failed = true;
    }
    if (failed)
        ERREXIT(info, JERR_FILE_READ);
    if (count <= 0)
    {
        if (source->startOfFile)
            ERREXIT(info, JERR_INPUT_EMPTY);
        WARNMS(info, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        count = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = size_t(count);
    source->startOfFile = false;
    return TRUE;
}

void JPEGSkipInputData(j_decompress_ptr info, long count)
{
    auto* source = reinterpret_cast<JPEGSource*>(info->src);
    while (count > long(source->manager.bytes_in_buffer))
    {
        count -= long(source->manager.bytes_in_buffer);
        JPEGFillInputBuffer(info);
    }
    if (count > 0)
    {
        source->manager.next_input_byte += count;
        source->manager.bytes_in_buffer -= size_t(count);
    }
}

void JPEGTermSource(j_decompress_ptr)
{
}

// One decompression; the library's structures are released by the destructor on every
// road out.
struct JPEGSession
{
    jpeg_decompress_struct info{};
    JPEGErrorManager error{};
    std::exception_ptr failure;

    ~JPEGSession() { jpeg_destroy_decompress(&info); }

    // The part of the read that the library may jump out of; false after a library error.
    // A picture above the readers' budget is refused before the library or the bitmap
    // allocates for it.
    bool Decode(YStream& stream, YBitmap& bitmap)
    {
        info.err = jpeg_std_error(&error.manager);
        error.manager.error_exit = JPEGErrorExit;
        error.manager.output_message = JPEGOutputMessage;
        if (setjmp(error.jump))
            return false;
        jpeg_create_decompress(&info);
        info.mem->max_memory_to_use = MaxLibraryMemory;
        AttachSource(stream);
        jpeg_read_header(&info, TRUE);
        YBitmap::CheckImageBudget(info.image_width, info.image_height);
        // Grey and colour pictures alike come out as blue, green, red and an opaque alpha,
        // the bitmap's own pixel layout; the library refuses what it cannot convert (CMYK).
        info.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress(&info);
        if (info.output_components != 4)
            ERREXIT(&info, JERR_CONVERSION_NOTIMPL);
        bitmap.SetSize(int32_t(info.output_width), int32_t(info.output_height));
        while (info.output_scanline < info.output_height)
        {
            JSAMPROW row = reinterpret_cast<JSAMPROW>(bitmap.GetPixels() + size_t(info.output_scanline) * info.output_width);
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        return true;
    }

    void AttachSource(YStream& stream)
    {
        auto* source = static_cast<JPEGSource*>(
            (*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_PERMANENT, sizeof(JPEGSource)));
        source->buffer = static_cast<JOCTET*>(
            (*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_PERMANENT, InputBufferSize));
        source->stream = &stream;
        source->startOfFile = true;
        source->failure = &failure;
        source->manager.init_source = JPEGInitSource;
        source->manager.fill_input_buffer = JPEGFillInputBuffer;
        source->manager.skip_input_data = JPEGSkipInputData;
        source->manager.resync_to_restart = jpeg_resync_to_restart;
        source->manager.term_source = JPEGTermSource;
        source->manager.bytes_in_buffer = 0;
        source->manager.next_input_byte = nullptr;
        info.src = &source->manager;
    }

    [[noreturn]] void ThrowFailure()
    {
        if (failure)
            std::rethrow_exception(failure);
        char message[JMSG_LENGTH_MAX] = {};
        (*error.manager.format_message)(reinterpret_cast<j_common_ptr>(&info), message);
        throw YException(YString(), YFormat("Error loading JPEG file - {0}").InsertArg(YString(message)),
                         YErrorGeneral);
    }
};

// One compression into a block of memory that the library grows; released by the
// destructor on every road out.
struct JPEGEncoder
{
    jpeg_compress_struct info{};
    JPEGErrorManager error{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;

    ~JPEGEncoder()
    {
        jpeg_destroy_compress(&info);
        std::free(buffer);
    }

    // The part of the write that the library may jump out of; false after a library error.
    bool Encode(const YBitmap& bitmap, int quality)
    {
        info.err = jpeg_std_error(&error.manager);
        error.manager.error_exit = JPEGErrorExit;
        error.manager.output_message = JPEGOutputMessage;
        if (setjmp(error.jump))
            return false;
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &buffer, &size);
        info.image_width = JDIMENSION(bitmap.GetWidth());
        info.image_height = JDIMENSION(bitmap.GetHeight());
        // The bitmap's own pixel layout; alpha is dropped.
        info.input_components = 4;
        info.in_color_space = JCS_EXT_BGRA;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height)
        {
            auto* row = reinterpret_cast<JSAMPROW>(const_cast<YColor*>(bitmap.GetPixels()) +
                                                   size_t(info.next_scanline) * info.image_width);
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        return true;
    }

    [[noreturn]] void ThrowFailure()
    {
        char message[JMSG_LENGTH_MAX] = {};
        (*error.manager.format_message)(reinterpret_cast<j_common_ptr>(&info), message);
        throw YException(YString(), YFormat("Error saving JPEG file - {0}").InsertArg(YString(message)),
                         YErrorGeneral);
    }
};
} // namespace

void YBitmap::ReadJPEG(YStream& stream)
{
    JPEGSession session;
    if (!session.Decode(stream, *this))
        session.ThrowFailure();
}

void YBitmap::WriteJPEG(YStream& stream, int32_t quality) const
{
    if (indexed || IsEmpty())
        throw YException(YString(), "Error saving JPEG file - no 32-bit pixels", YErrorGeneral);
    JPEGEncoder encoder;
    if (!encoder.Encode(*this, quality))
        encoder.ThrowFailure();
    stream.Write(encoder.buffer, int64_t(encoder.size));
}
