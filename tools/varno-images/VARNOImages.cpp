// Draws VARNO's fifteen editor images and writes them as YIMG blocks into a C++ source
// (the product's build runs it); it prints nothing unless it fails.
// The labels on the background stand where the product description places the controls
// they name. Type 0 images are zlib-compressed BGRA pixels, type 1 a JPEG, type 2 a JPEG
// followed by a zlib alpha plane whose later film-strip frames hold their difference to
// the first frame (+128), as YBitmap::ReadYIMG expects.
//
//   varno-images <description.xml> <output.cpp>
#include "VARNOArtwork.h"

#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "data/YZlibStream.h"
#include "graphics/YBitmap.h"
#include "graphics/YIMGHeader.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int32_t JPEGQuality = 90;

std::vector<uint8_t> Deflate(const void* data, int64_t size)
{
    YMemoryStream packed;
    YZlibStream zlib;
    zlib.Open(&packed, true, 100);
    zlib.Write(data, size);
    zlib.Finish();
    zlib.Close();
    return std::vector<uint8_t>(packed.GetData(), packed.GetData() + packed.GetSize());
}

// The alpha bytes in pixel order, later frames as differences to the first (+128).
std::vector<uint8_t> AlphaPlane(const YBitmap& bitmap, int32_t frameHeight)
{
    const int64_t total = int64_t(bitmap.GetWidth()) * bitmap.GetHeight();
    const int64_t frame = int64_t(frameHeight) * bitmap.GetWidth();
    std::vector<uint8_t> alpha(static_cast<size_t>(total));
    for (int64_t i = 0; i < total; ++i)
    {
        alpha[size_t(i)] = bitmap.GetPixels()[i].GetAlpha();
        if (frameHeight > 0 && i >= frame)
            alpha[size_t(i)] = uint8_t(alpha[size_t(i)] - bitmap.GetPixels()[i % frame].GetAlpha() + 128);
    }
    return alpha;
}

std::vector<uint8_t> EncodeYIMG(const ImageLayout& image, const YBitmap& bitmap)
{
    YIMGHeader header;
    header.width = image.width;
    header.height = image.height;
    header.frameHeight = image.frameHeight;
    header.type = image.type;
    std::vector<uint8_t> body;
    if (image.type == YIMGHeader::ZlibPixels)
        body = Deflate(bitmap.GetPixels(), int64_t(image.width) * image.height * 4);
    else
    {
        YMemoryStream jpeg;
        bitmap.WriteJPEG(jpeg, JPEGQuality);
        body.assign(jpeg.GetData(), jpeg.GetData() + jpeg.GetSize());
        if (image.type == YIMGHeader::JPEGWithAlpha)
        {
            const std::vector<uint8_t> alpha = AlphaPlane(bitmap, image.frameHeight);
            const std::vector<uint8_t> packedAlpha = Deflate(alpha.data(), int64_t(alpha.size()));
            header.size1 = int32_t(body.size());
            header.size2 = int32_t(packedAlpha.size());
            body.insert(body.end(), packedAlpha.begin(), packedAlpha.end());
        }
    }
    std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(&header),
                               reinterpret_cast<const uint8_t*>(&header) + YIMGHeader::Size);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

YBitmap Draw(const ImageLayout& image, ArtContext& art)
{
    YBitmap bitmap(image.width, image.height);
    bitmap.Fill(YColor::FromRGBA(0, 0, 0, 0));
    const int32_t frameHeight = image.FrameHeight();
    for (int32_t state = 0; state < image.states; ++state)
    {
        ArtFrame frame(bitmap, state * frameHeight, frameHeight);
        image.painter(frame, state, image.states, art);
    }
    return bitmap;
}

std::string ArrayName(const ImageLayout& image)
{
    return std::string("VARNOImage_") + image.name;
}

void WriteArray(std::ostream& out, const std::string& name, const std::vector<uint8_t>& bytes)
{
    out << "const unsigned char " << name << "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i)
        out << (i % 20 == 0 ? "\n    " : " ") << int(bytes[i]) << ",";
    out << "\n};\n\n";
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: varno-images <description.xml> <output.cpp>\n");
        return 2;
    }
    try
    {
        const EditorLayout layout(argv[1], [](const std::string& name, int32_t& width, int32_t& height) {
            const ImageLayout& image = FindArtwork(name);
            width = image.width;
            height = image.FrameHeight();
        });
        ArtFonts fonts;
        ArtContext art{layout, fonts};
        std::ofstream out(argv[2], std::ios::binary);
        out << "// Generated at build time by tools/varno-images; do not edit.\n\n"
               "#include \"VARNOEmbeddedData.h\"\n\nnamespace\n{\n";
        std::vector<size_t> sizes;
        for (const ImageLayout& image : VARNOArtwork)
        {
            const std::vector<uint8_t> bytes = EncodeYIMG(image, Draw(image, art));
            WriteArray(out, ArrayName(image), bytes);
            sizes.push_back(bytes.size());
        }
        out << "} // namespace\n\nextern const VARNOEmbeddedImage VARNOImages[] = {\n";
        for (size_t i = 0; i < std::size(VARNOArtwork); ++i)
        {
            const ImageLayout& image = VARNOArtwork[i];
            out << "    {\"" << image.name << "\", " << ArrayName(image) << ", " << sizes[i] << "},\n";
        }
        out << "};\nextern const int VARNOImageCount = " << std::size(VARNOArtwork) << ";\n";
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        return 0;
    }
    catch (const YException& error)
    {
        std::fprintf(stderr, "varno-images: %s\n", error.GetMessage().ToUtf8().c_str());
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "varno-images: %s\n", error.what());
    }
    return 1;
}
