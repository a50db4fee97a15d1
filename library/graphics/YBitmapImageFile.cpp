// YBitmap::LoadImageFile: picks the decoder by the file's extension, with TGA as the
// reader of every other extension and the last resort for a failed decoder; every image
// file is read within its bound.
#include "graphics/YBitmap.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "data/YBoundedStream.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
// The text after the last "." of the file name (the part after the last backslash, or
// after the last slash when there is none), in lower case; empty without a ".".
std::string LowerExtension(const std::string& path)
{
    size_t separator = path.rfind('\\');
    if (separator == std::string::npos)
        separator = path.rfind('/');
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

using Decoder = void (YBitmap::*)(YStream&);

Decoder DecoderFor(const std::string& extension)
{
    if (extension == "png")
        return &YBitmap::ReadPNG;
    if (extension == "yimg")
        return &YBitmap::ReadYIMG;
    if (extension == "jpg" || extension == "jpeg")
        return &YBitmap::ReadJPEG;
    return nullptr;
}

bool TryDecode(YBitmap& bitmap, const YString& path, Decoder decoder)
{
    try
    {
        bitmap.DecodeImageFile(path, decoder);
        return true;
    }
    catch (const YException& failure)
    {
        // A file beyond the bound is refused as it is: no other decoder reads it again.
        if (failure.GetCode() == YErrorTooLarge)
            throw;
        return false;
    }
}
} // namespace

void YBitmap::DecodeImageFile(const YString& path, void (YBitmap::*reader)(YStream&), int64_t bound)
{
    YBoundedStream file(path, bound, "image file");
    file.Decode([&](YStream& stream) { (this->*reader)(stream); });
}

void YBitmap::LoadImageFile(const YString& path)
{
    SetChanged(true);
    const Decoder decoder = DecoderFor(LowerExtension(path.ToUtf8()));
    if (decoder && TryDecode(*this, path, decoder))
        return;
    if (TryDecode(*this, path, &YBitmap::ReadTGA))
        return;
    throw YException(YString(), YFormat("Could not load image \"{0}\".").InsertArg(path), YErrorGeneral);
}
