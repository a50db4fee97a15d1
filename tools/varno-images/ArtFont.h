#pragma once

// A DejaVu Sans face of fonts-dejavu-core at one pixel size, found through fontconfig as
// the machine names it, and the coverage of a line of text set with the library's text
// output (YBitmap::AlignedTextOut).
#include "graphics/YFont.h"

#include <cstdint>
#include <string>
#include <vector>

// The coverage of one line of text: one byte per pixel, rows from the top of the line.
struct TextCoverage
{
    int32_t width = 0, height = 0;
    std::vector<uint8_t> cover;
    int32_t inkLeft = 0, inkRight = -1; // the columns that hold ink
};

class ArtFont
{
public:
    // "DejaVu Sans" Book or Bold; tracking is added between letters, in pixels.
    ArtFont(bool bold, double pixelSize, double tracking = 0);
    ArtFont(const ArtFont&) = delete;
    ArtFont& operator=(const ArtFont&) = delete;

    TextCoverage Render(const char* utf8);
    // Rows of the rendering on which capital letters start and stand.
    int32_t CapTop() const { return capTop; }
    int32_t Baseline() const { return baseline; }

private:
    static std::string InstalledFile(const char* pattern);

    YFont font;
    int32_t capTop = 0, baseline = 0;
};
