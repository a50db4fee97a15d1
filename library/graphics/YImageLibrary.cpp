/*
 * Maps names to owned images, with one global table beside the separately created ones.
 * AddEmbeddedImage reads the size from the header before the image enters the table, so pictures
 * can be chosen by size while no pixels exist.
 */
#include "graphics/YImageLibrary.h"

#include "data/YMemoryStream.h"
#include "graphics/YImage.h"
#include "platform/YLibraryObject.h"

#include <memory>

YImageLibrary& YImageLibrary::GetGlobal()
{
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<YImageLibrary> global;
    return global.Get();
}

void YImageLibrary::Add(const YString& name, YImage* image)
{
    // Deletes the image if the table throws while adding it; after a successful add, release
    // leaves the table as owner.
    std::unique_ptr<YImage> owned(image);
    images.Add(name, image);
    owned.release();
}

YImage* YImageLibrary::Find(const YTextView& name) const
{
    YImage* const* image = images.Find(name);
    return image ? *image : nullptr;
}

int64_t YImageLibrary::GetHeldBytes() const
{
    int64_t bytes = 0;
    // An image under a repeated name is a separate entry and adds its own bytes.
    for (int32_t b = 0; b < images.GetBucketCount(); ++b)
        for (const auto& entry : images.GetBucket(b))
            bytes += entry.Value->GetHeldBytes();
    return bytes;
}

YImage* YImageLibrary::AddEmbeddedImage(const YString& name, const void* data, int32_t size)
{
    auto image = std::make_unique<YImage>();
    image->SetData(data, size);
    YMemoryStream stream;
    stream.AttachBuffer(data, size);
    image->GetStoredBitmap().ReadYIMGHeader(stream);
    Add(name, image.get());
    return image.release();
}
