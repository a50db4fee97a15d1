#pragma once

#include "core/YStringMap.h"

#include <cstdint>

class YImage;

// A table from image names (any case) to images. The library owns its images and keeps
// them for its whole life; a name added twice is held twice. One global library holds the
// product's embedded pictures; every style has one of its own.
class YImageLibrary
{
public:
    YImageLibrary() = default;
    YImageLibrary(const YImageLibrary&) = delete;
    YImageLibrary& operator=(const YImageLibrary&) = delete;

    // The process-wide library, filled at start-up.
    static YImageLibrary& GetGlobal();

    // Takes the image over.
    void Add(const YString& name, YImage* image);
    YImage* Find(const YTextView& name) const;
    int32_t GetCount() const { return images.GetCount(); }
    // The bytes of the pixels its images hold now (YImage::GetHeldBytes).
    int64_t GetHeldBytes() const;

    // An image over embedded YIMG data (not copied, not owned), its size read from the
    // header now, added under the name. A damaged header throws and adds nothing.
    YImage* AddEmbeddedImage(const YString& name, const void* data, int32_t size);

private:
    YStringMap<YImage*, YMapValues::Owned> images;
};
