#pragma once

#include "graphics/YBitmap.h"
#include "gui/YAttachmentTable.h"

#include <cstdint>
#include <memory>

// A cursor drawn as an image, as a style hands it out with a cursor shape: the picture,
// its hot spot and the alpha below which a pixel is transparent. Other code keeps objects
// made from it in its attachment table (the window system its system cursor under
// "W3CD"), so that each is made once per image. Every key probes the table from its fourth
// entry on.
class YCursorImage
{
public:
    static constexpr int32_t AttachmentCount = 8;
    using AttachmentTable = YAttachmentTable<AttachmentCount, 3>;

    YCursorImage() = default;
    virtual ~YCursorImage() = default;
    YCursorImage(const YCursorImage&) = delete;
    YCursorImage& operator=(const YCursorImage&) = delete;

    AttachmentTable& GetAttachments() { return attachments; }

    // Null until the image is loaded.
    std::unique_ptr<YBitmap> image;
    int16_t hotX = 0;
    int16_t hotY = 0;
    uint8_t alphaThreshold = 50;

private:
    AttachmentTable attachments;
};
