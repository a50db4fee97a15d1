#include "graphics/YImage.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "data/YFile.h"
#include "data/YMemoryStream.h"

#include <memory>

void YImage::SetFile(const YString& path_, const YColorizeSettings& settings, bool bleed_)
{
    const YString extension = YFile::GetExtension(path_);
    const bool isYIMG = extension.GetLength() == 4 && CompareNoCase(extension.View(), YTextView("yimg"), 4) == 0;
    if (!extension.IsEmpty() && !isYIMG)
    {
        bitmap.LoadImageFile(path_);
        bitmap.Colorize(settings);
        loaded = true;
        return;
    }
    loaded = false;
    colorize = settings;
    bleed = bleed_;
    path = path_;
    if (extension.IsEmpty())
        path += YString(".yimg");
    if (YFile::Exists(path))
    {
        bitmap.DecodeImageFile(path, &YBitmap::ReadYIMGHeader);
        return;
    }
    path = YFile::ReplaceExtension(path, YString("png"));
    bitmap.LoadImageFile(path);
    bitmap.Colorize(settings);
    loaded = true;
}

void YImage::SetData(const void* data_, int32_t size)
{
    data = data_;
    dataSize = size;
}

YBitmap* YImage::GetBitmap()
{
    if (loaded)
        return &bitmap;
    loaded = true;
    try
    {
        ProducePixels();
    }
    catch (const YException& failure)
    {
        if (failure.GetCode() == YErrorTooLarge)
            throw; // the refusal of a file beyond its bound says why
        if (copySource)
            throw YException(YString("Error loading image from a copy."));
        if (data)
            throw YException(YString("Error loading image from a data storage."));
        throw YException(YString(), YFormat("Error loading image {0}.").InsertArg(path), 0);
    }
    bitmap.Colorize(colorize);
    return &bitmap;
}

YImage* YImage::GetHalf()
{
    if (half)
        return half.get();
    auto made = std::make_unique<YImage>();
    made->bitmap.Halve(*GetBitmap());
    made->loaded = true;
    half = std::move(made);
    if (data && !copySource)
    {
        YBitmap size;
        size.TakeSizeOf(bitmap);
        bitmap.Clear();
        bitmap.TakeSizeOf(size);
        loaded = false;
    }
    return half.get();
}

void YImage::ProducePixels()
{
    // A size from a header must not keep the decoder from allocating the pixels.
    bitmap.Clear();
    if (copySource)
        bitmap.Assign(*copySource->GetBitmap());
    else if (data)
        bitmap.LoadYIMGFromMemory(data, dataSize);
    else
        bitmap.DecodeImageFile(path, &YBitmap::ReadYIMG);
    if (bleed)
        bitmap.BleedIntoTransparent();
}
