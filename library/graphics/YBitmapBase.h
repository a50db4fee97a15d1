#pragma once

#include "graphics/YRect.h"

#include <cstdint>

// What bitmaps and coverage masks share: the size, the clip rectangle that drawing may
// change, the state flags and the density at which the image is laid out.
class YBitmapBase
{
public:
    enum Flags : uint8_t
    {
        ChangedFlag = 1, // pixels changed since a texture was last made from them
        SharpFlag = 2,   // magnified without smoothing
        ZoomFlag = 4     // laid out at the drawer's scale divided by the density
    };

    YBitmapBase() = default;
    YBitmapBase(const YBitmapBase&) = delete;
    YBitmapBase& operator=(const YBitmapBase&) = delete;
    virtual ~YBitmapBase() = default;

    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    const YRect& GetClip() const { return clip; }
    uint8_t GetFlags() const { return flags; }
    bool IsChanged() const { return (flags & ChangedFlag) != 0; }
    void SetChanged(bool changed) { flags = changed ? flags | ChangedFlag : flags & ~ChangedFlag; }
    // Pixels per display unit: 1 for ordinary images, 2 for double-resolution ones that
    // are drawn at half their pixel size.
    int8_t GetDensity() const { return density; }
    void SetDensity(int8_t value) { density = value; }

    // The rectangle that drawing respects, each edge clamped to the image. An inverted
    // result is stored as it is and makes every drawing operation draw nothing.
    void SetClipRect(const YRect& rect)
    {
        clip.left = rect.left > 0 ? rect.left : 0;
        clip.top = rect.top > 0 ? rect.top : 0;
        clip.right = rect.right < width - 1 ? rect.right : width - 1;
        clip.bottom = rect.bottom < height - 1 ? rect.bottom : height - 1;
    }

    // Width and height 0, the empty clip rectangle.
    void ResetGeometry()
    {
        width = 0;
        height = 0;
        clip = YRect();
    }

protected:
    int32_t width = 0;
    int32_t height = 0;
    YRect clip;
    uint8_t flags = ZoomFlag;
    int8_t density = 1;
};
