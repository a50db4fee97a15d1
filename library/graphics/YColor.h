#pragma once

#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "pixel words are stored little-endian");

// One colour word: the bytes blue, green, red, alpha in memory, so 0xAARRGGBB read as a
// little-endian integer. Alpha is straight (not premultiplied): 255 opaque, 0 transparent.
// It is the pixel format of YBitmap and the entry format of its palette.
struct YColor
{
    uint32_t value = 0;

    constexpr YColor() = default;
    constexpr explicit YColor(uint32_t word) : value(word) {}
    static constexpr YColor FromRGBA(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
    {
        return YColor(uint32_t(alpha) << 24 | uint32_t(red) << 16 | uint32_t(green) << 8 | blue);
    }

    constexpr uint8_t GetBlue() const { return uint8_t(value); }
    constexpr uint8_t GetGreen() const { return uint8_t(value >> 8); }
    constexpr uint8_t GetRed() const { return uint8_t(value >> 16); }
    constexpr uint8_t GetAlpha() const { return uint8_t(value >> 24); }
    constexpr void SetAlpha(uint8_t alpha) { value = (value & 0x00FFFFFFu) | uint32_t(alpha) << 24; }

    constexpr bool operator==(const YColor&) const = default;
};

static_assert(sizeof(YColor) == 4);
