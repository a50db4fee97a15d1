#pragma once

// Built-in image streams made in test code for the resource tests.

#include "graphics/YColor.h"

#include <cstdint>
#include <string>

#include "support/ImageFixtures.h"

// A "MASK" stream of one coverage value.
inline std::string MaskStream(int32_t width, int32_t height, uint8_t value)
{
    std::string bytes = "MASK";
    for (int32_t field : {width, height, 0, 0})
        bytes.append(reinterpret_cast<const char*>(&field), 4);
    bytes.append(size_t(width) * size_t(height), char(value));
    return bytes;
}

// A 32-bit top-down TGA of one colour.
inline std::string SolidTGA(int32_t width, int32_t height, YColor colour)
{
    std::string body;
    for (int32_t i = 0; i < width * height; ++i)
        body.append(reinterpret_cast<const char*>(&colour.value), 4);
    TGAShape shape;
    shape.width = uint16_t(width);
    shape.height = uint16_t(height);
    return MakeTGA(shape, body);
}
