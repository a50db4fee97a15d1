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
    // The picture's width and height. Pixels produced only to learn them go again when no
    // set shows the picture and they can be produced again (see AddUser).
    YPoint GetSize();
    // A half-size copy of the picture (YBitmap::Halve), made on the first call and kept
    // with the image, so that every set showing the picture small shares one.
    YImage* GetHalf();
    // The image sets that show the picture now count themselves here. Once none does, the
    // pixels that GetBitmap produced from memory (embedded data, a copy or a half) go (the
    // size stays) and are produced afresh when they are asked for again; pixels loaded at
    // once or read from a file stay. A picture that a copy or a half is made from gives up
    // its pixels the same way once that is done, when no set shows it.
    void AddUser() { ++users; }
    void RemoveUser();
    bool IsLoaded() const { return loaded; }
    // The bytes of the pixels it holds now, its half-size copy's included; a size alone
    // holds none.
    int64_t GetHeldBytes() const;
    // Marks the stored bitmap as the finished picture.
    void SetLoaded() { loaded = true; }
    const YString& GetPath() const { return path; }

private:
    void ProducePixels();
    bool CanProduceAgain() const;
    // ForgetPixels while no set shows the picture and it can produce them again.
    void ForgetUnlessShown();
    // Frees the pixels and keeps the size; the next GetBitmap produces them.
    void ForgetPixels();

    bool loaded = false;
    bool produced = false; // the pixels are GetBitmap's and can be made again
    int32_t users = 0;
    YImage* copySource = nullptr;
    YImage* halfOf = nullptr; // this is its half-size copy
    YString path;
    const void* data = nullptr;
    int32_t dataSize = 0;
    YColorizeSettings colorize;
    bool bleed = false;
    YBitmap bitmap;
    std::unique_ptr<YImage> half;
};
