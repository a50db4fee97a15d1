#pragma once

#include "graphics/YBitmap.h"

#include <cstdint>
#include <vector>

class YImage;

// The frames of a film strip kept deflated one by one, the two asked for last unpacked: a
// strip shown a frame at a time (a knob's) holds a few frames' pixels instead of all of
// them. An unpacked frame is the strip's rows of that frame, pixel for pixel.
class YPackedFrames
{
public:
    // Packs count frames of equal height from the top of the strip, the picture of the
    // image (which only names it: the frames are packed from it while it is the same).
    void Pack(const YImage* image, const YBitmap& strip, int32_t count);
    // The image the frames come from; null when none are packed.
    const YImage* GetSource() const { return source; }
    // The frame (0 to count - 1) unpacked.
    const YBitmap& GetFrame(int32_t index);
    // Frees every frame.
    void Clear();

private:
    struct Unpacked
    {
        int32_t index = -1;
        YBitmap bitmap;
    };

    const YImage* source = nullptr;
    int32_t width = 0;
    int32_t frameHeight = 0;
    std::vector<std::vector<uint8_t>> packed;
    Unpacked unpacked[2];
    int32_t older = 0; // the slot the next frame unpacks into
};
