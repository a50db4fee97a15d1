#pragma once

#include "graphics/YColor.h"

#include <cstdint>
#include <string>
#include <vector>

// Image files made in memory for the tests of the image readers.

// zlib (RFC 1950) data of the bytes.
std::string ZlibCompress(const std::string& bytes);

// A YIMG header with the given fields, followed by the body.
std::string MakeYIMG(int32_t width, int32_t height, int32_t type, const std::string& body, int32_t frameHeight = 0,
                     int32_t size1 = 0, int32_t size2 = 0);
// A type 0 YIMG image of the pixels (rows top to bottom).
std::string MakeYIMGPixels(int32_t width, int32_t height, const std::vector<YColor>& pixels);

struct PNGPicture
{
    int32_t width = 0;
    int32_t height = 0;
    int colorType = 6;   // a PNG colour type
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> samples; // rows top to bottom, packed as the PNG stores them
    std::vector<YColor> palette;  // colour type 3: red, green, blue of each entry
    std::vector<uint8_t> alphas;  // colour type 3: the transparency chunk, when not empty
};
// The picture encoded by libpng.
std::string EncodePNG(const PNGPicture& picture);
// An 8-bit truecolour-with-alpha PNG of the pixels.
std::string EncodePNGPixels(int32_t width, int32_t height, const std::vector<YColor>& pixels);

// A PNG whose header announces the size, with a valid checksum and no image data.
std::string HeaderOnlyPNG(uint32_t width, uint32_t height, char colourType = 6);

// The fields of a TGA picture: 32-bit direct unless a colour map entry size is given.
struct TGAShape
{
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t depth = 32;
    bool runLength = false;
    bool topToBottom = true;
    uint8_t idLength = 0;
    uint8_t mapEntrySize = 0; // 0: no colour map
    int16_t mapLength = 0;
};
// The TGA file: header, identification field ('i' bytes) and the body.
std::string MakeTGA(const TGAShape& shape, const std::string& body);

// A baseline JPEG of 8-bit samples (components 3: red, green, blue; 1: grey) at quality 100.
std::string EncodeJPEG(int32_t width, int32_t height, int components, const std::vector<uint8_t>& samples);
// A small grey JPEG whose frame header announces another size; its data covers 8 x 8.
std::string JPEGAnnouncing(uint16_t width, uint16_t height);
