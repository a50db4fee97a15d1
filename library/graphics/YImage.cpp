/*
 * Binds a picture to a source and makes its pixels when GetBitmap needs them. SetFile decodes
 * other formats at once, but for a YIMG file it takes only the header; GetBitmap later runs
 * ProducePixels, then Colorize. The user count decides when pixels go again: ForgetUnlessShown
 * runs when a user leaves, after a size query that had to produce them, and after a copy or half
 * was taken.
 */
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
        // The picture's own failure, or a file's refusal beyond its bound, says why.
        if (halfOf || failure.GetCode() == YErrorTooLarge)
            throw;
        if (copySource)
            throw YException(YString("Error loading image from a copy."));
        if (data)
            throw YException(YString("Error loading image from a data storage."));
        throw YException(YString(), YFormat("Error loading image {0}.").InsertArg(path), 0);
    }
    bitmap.Colorize(colorize);
    // Reached only on success, so a failed picture does not count as reproducible and is not tried
    // again.
    produced = true;
    return &bitmap;
}

YImage* YImage::GetHalf()
{
    if (!half)
    {
        half = std::make_unique<YImage>();
        half->halfOf = this;
    }
    // Asked on each call, since the half may have dropped its pixels since; making them again
    // pulls in this image's own bitmap.
    half->GetBitmap();
    return half.get();
}

YPoint YImage::GetSize()
{
    if (!loaded && bitmap.IsEmpty())
    {
        GetBitmap();
        ForgetUnlessShown();
    }
    return YPoint{bitmap.GetWidth(), bitmap.GetHeight()};
}

int64_t YImage::GetHeldBytes() const
{
    // Widened before multiplying, as two sides of 262144 would overflow 32 bits. Indexed pixels
    // take one byte each, so 100 by 50 counts 5000.
    const int64_t area = bitmap.IsEmpty() ? 0 : int64_t(bitmap.GetWidth()) * bitmap.GetHeight();
    const int64_t own = bitmap.GetPixels() ? area * int64_t(sizeof(YColor)) : bitmap.GetIndices() ? area : 0;
    return own + (half ? half->GetHeldBytes() : 0);
}

void YImage::RemoveUser()
{
    --users;
    ForgetUnlessShown();
}

void YImage::ForgetUnlessShown()
{
    if (users == 0 && CanProduceAgain())
        ForgetPixels();
}

bool YImage::CanProduceAgain() const
{
    // A file may be gone by the time the pixels are asked for again.
    return produced && (data || copySource || halfOf);
}

void YImage::ForgetPixels()
{
    // Parks the size in a bitmap without pixels while Clear empties the real one.
    YBitmap size;
    size.TakeSizeOf(bitmap);
    bitmap.Clear();
    bitmap.TakeSizeOf(size);
    loaded = false;
    produced = false;
}

void YImage::ProducePixels()
{
    // A size from a header must not keep the decoder from allocating the pixels.
    bitmap.Clear();
    // The first source set wins: copy source, then half, then data, then the file. A source
    // picture may drop its pixels only after they were taken.
    if (copySource)
    {
        bitmap.Assign(*copySource->GetBitmap());
        copySource->ForgetUnlessShown();
    }
    else if (halfOf)
    {
        bitmap.Halve(*halfOf->GetBitmap());
        halfOf->ForgetUnlessShown();
    }
    else if (data)
        bitmap.LoadYIMGFromMemory(data, dataSize);
    else
        bitmap.DecodeImageFile(path, &YBitmap::ReadYIMG);
    if (bleed)
        bitmap.BleedIntoTransparent();
}
