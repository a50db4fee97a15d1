#pragma once

#include "core/YString.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorize.h"

#include <cstdint>
#include <memory>

// One named picture whose pixels are produced on first use: from embedded YIMG data, from
// a file, or as a colourised copy of another image. Its size may be known before its
// pixels are, from a YIMG header or from the image it copies.
class YImage
{
public:
    YImage() = default;
    YImage(const YImage&) = delete;
    YImage& operator=(const YImage&) = delete;

    // Binds the image to a file. Any extension but "yimg" (any case) is loaded at once
    // and colourised (bleed is not applied). A YIMG file, or a path without extension
    // (".yimg" is appended), is read on first use; only its header is read now. When it
    // does not exist, the ".png" file of that name is loaded at once instead. Loader
    // failures pass on.
    void SetFile(const YString& path, const YColorizeSettings& settings, bool bleed);
    // Embedded YIMG data, not owned; it must outlive the image.
    void SetData(const void* data, int32_t size);
    // The image becomes a copy of the source's picture (not owned).
    void SetCopySource(YImage* source) { copySource = source; }
    void SetColorize(const YColorizeSettings& settings) { colorize = settings; }
    void SetBleed(bool value) { bleed = value; }

    // The picture, produced on the first call from the copy source, the data or the file,
    // then bled (when asked) and colourised. A failure throws "Error loading image from a
    // copy.", "Error loading image from a data storage." or "Error loading image {0}."
    // once (a file beyond its bound: the refusal, YBitmap::DecodeImageFile); later calls
    // return the bitmap as the failure left it.
    YBitmap* GetBitmap();
    // The bitmap as it stands, maybe only a size (for choosing among images).
    YBitmap& GetStoredBitmap() { return bitmap; }
    const YBitmap& GetStoredBitmap() const { return bitmap; }
    // A half-size copy of the picture (YBitmap::Halve), made on the first call and kept
    // with the image, so that every set showing the picture small shares one. A picture
    // from embedded data then gives up its own pixels (its size stays); GetBitmap
    // produces them afresh when they are asked for again.
    YImage* GetHalf();
    bool IsLoaded() const { return loaded; }
    // Marks the stored bitmap as the finished picture.
    void SetLoaded() { loaded = true; }
    const YString& GetPath() const { return path; }

private:
    void ProducePixels();

    bool loaded = false;
    YImage* copySource = nullptr;
    YString path;
    const void* data = nullptr;
    int32_t dataSize = 0;
    YColorizeSettings colorize;
    bool bleed = false;
    YBitmap bitmap;
    std::unique_ptr<YImage> half;
};
