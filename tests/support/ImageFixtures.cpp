/*
 * Builds YIMG, PNG, TGA and JPEG files as byte strings, partly by writing header bytes by hand and
 * partly through zlib, libpng and libjpeg. The pixel helpers turn YColor values into bytes and
 * pass them to the general builder of their format. The hand-written headers take their fields as
 * given and are not checked against the body, so a file can announce a size its data does not
 * have. A failure in zlib or libpng aborts the process instead of returning a broken file.
 */
#include "support/ImageFixtures.h"

#include "graphics/YIMGHeader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

std::string ZlibCompress(const std::string& bytes)
{
    // compressBound gives the worst-case size, so the buffer cannot be too small. compress2 then
    // overwrites size with the bytes really written, and the string is cut to that.
    uLongf size = compressBound(uLong(bytes.size()));
    std::string result(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(result.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  uLong(bytes.size()), 9) != Z_OK)
        std::abort();
    result.resize(size);
    return result;
}

std::string MakeYIMG(int32_t width, int32_t height, int32_t type, const std::string& body, int32_t frameHeight,
                     int32_t size1, int32_t size2)
{
    YIMGHeader header;
    header.width = width;
    header.height = height;
    header.frameHeight = frameHeight;
    header.type = type;
    header.size1 = size1;
    header.size2 = size2;
    // The header is copied as it lies in memory, so the layout of YIMGHeader and the host's byte
    // order decide the file's bytes.
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) + body;
}

std::string MakeYIMGPixels(int32_t width, int32_t height, const std::vector<YColor>& pixels)
{
    const std::string raw(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(YColor));
    const std::string body = ZlibCompress(raw);
    return MakeYIMG(width, height, YIMGHeader::ZlibPixels, body, 0, int32_t(body.size()));
}

std::string HeaderOnlyPNG(uint32_t width, uint32_t height, char colourType)
{
    const auto big = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    // The braces make a string of five bytes: bit depth 8, the colour type, then compression,
    // filter and interlace methods 0. With the two 4-byte sizes that is the 13 announced as the
    // chunk length.
    const std::string chunk = "IHDR" + big(width) + big(height) + std::string{8, colourType, 0, 0, 0};
    // A PNG checksum covers the chunk's type and data but not its length, so the length is added
    // afterwards.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), uInt(chunk.size()));
    return std::string("\x89PNG\r\n\x1a\n", 8) + big(13) + chunk + big(uint32_t(crc));
}

std::string MakeTGA(const TGAShape& s, const std::string& body)
{
    std::string h(18, '\0');
    h[0] = char(s.idLength);
    h[1] = char(s.mapEntrySize ? 1 : 0);
    // 1 is colour-mapped and 2 truecolour; adding 8 makes them run-length coded, so a run-length
    // truecolour picture gets 10.
    h[2] = char((s.mapEntrySize ? 1 : 2) | (s.runLength ? 8 : 0));
    h[5] = char(s.mapLength);
    h[6] = char(uint16_t(s.mapLength) >> 8);
    h[7] = char(s.mapEntrySize);
    // TGA numbers are little-endian: a width of 300 is stored as 0x2C, 0x01.
    h[12] = char(s.width);
    h[13] = char(s.width >> 8);
    h[14] = char(s.height);
    h[15] = char(s.height >> 8);
    h[16] = char(s.depth);
    h[17] = char(s.topToBottom ? 0x20 : 0);
    return h + std::string(s.idLength, 'i') + body;
}

namespace
{
void AppendPNGData(png_structp png, png_bytep data, png_size_t count)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), count);
}
} // namespace

std::string EncodePNG(const PNGPicture& picture)
{
    std::string result;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so this must precede the writing calls.
    if (setjmp(png_jmpbuf(png)))
        std::abort();
    png_set_write_fn(png, &result, AppendPNGData, nullptr);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), picture.bitDepth,
                 picture.colorType, picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> entries;
    for (YColor colour : picture.palette)
        entries.push_back(png_color{colour.GetRed(), colour.GetGreen(), colour.GetBlue()});
    if (!entries.empty())
        png_set_PLTE(png, info, entries.data(), int(entries.size()));
    if (!picture.alphas.empty())
        png_set_tRNS(png, info, picture.alphas.data(), int(picture.alphas.size()), nullptr);
    png_write_info(png, info);
    // The row size comes from the samples, whatever the depth and colour type: 32 bytes over 2
    // rows give 16 each. The height must not be 0, and every row must be complete.
    const size_t rowBytes = picture.samples.size() / size_t(picture.height);
    std::vector<png_bytep> rows;
    for (int32_t y = 0; y < picture.height; ++y)
        rows.push_back(const_cast<png_bytep>(picture.samples.data() + size_t(y) * rowBytes));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return result;
}

std::string EncodePNGPixels(int32_t width, int32_t height, const std::vector<YColor>& pixels)
{
    PNGPicture picture;
    picture.width = width;
    picture.height = height;
    for (YColor colour : pixels)
        picture.samples.insert(picture.samples.end(),
                               {colour.GetRed(), colour.GetGreen(), colour.GetBlue(), colour.GetAlpha()});
    return EncodePNG(picture);
}

std::string EncodeJPEG(int32_t width, int32_t height, int components, const std::vector<uint8_t>& samples)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory itself, and it is freed here with std::free
    // after the copy.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, and would overwrite a quality set earlier.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + size_t(info.next_scanline) * size_t(width) * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string result(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return result;
}

std::string JPEGAnnouncing(uint16_t width, uint16_t height)
{
    std::string bytes = EncodeJPEG(8, 8, 1, std::vector<uint8_t>(64, 0x80));
    // FF C0 starts the baseline frame header: marker (2 bytes), length (2), precision (1), then
    // height at offset 5 and width at 7, both big-endian.
    const size_t frame = bytes.find("\xFF\xC0");
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width);
    return bytes;
}
