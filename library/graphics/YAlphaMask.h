#pragma once

#include "core/YString.h"
#include "graphics/YBitmapBase.h"
#include "graphics/YTextFlags.h"

#include <cstdint>
#include <memory>
#include <vector>

class YFont;

// One run of covered cells of a mask row: both columns inclusive, in mask coordinates.
struct YMaskRun
{
    int32_t row = 0;
    int32_t first = 0;
    int32_t last = -1;
};

// An 8-bit coverage image: 0 uncovered, 255 fully covered; rows from top to bottom
// without padding. Glyphs, standard style masks and rendered texts are masks.
//
// A mask may carry a run list, in ascending order of row: drawing then visits only the
// cells inside runs. Every change of the coverage through the mask discards the list.
class YAlphaMask : public YBitmapBase
{
public:
    YAlphaMask() = default;
    ~YAlphaMask() override;

    // A mask of the size with every coverage 0 and the whole mask as clip. A width or
    // height of 0 or less leaves an empty mask. Sets the changed flag.
    void SetSize(int32_t width, int32_t height);
    void Clear();
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    uint8_t* GetCoverage() { return coverage.get(); }
    const uint8_t* GetCoverage() const { return coverage.get(); }
    uint8_t GetValue(int32_t x, int32_t y) const { return coverage[size_t(y) * size_t(width) + size_t(x)]; }

    // The run list, or null when the mask has none (an empty list is a list).
    const std::vector<YMaskRun>* GetRuns() const { return runs.get(); }
    void SetRuns(std::vector<YMaskRun> list) { runs = std::make_unique<std::vector<YMaskRun>>(std::move(list)); }
    void DiscardRuns() { runs.reset(); }

    // Adds the coverage of the source block at (sourceX, sourceY) into rect (clipped by
    // this mask's clip and by the source): d = min(255, d + (((value + 1) * s) >> 8)),
    // with s taken as 255 - s when inverted.
    void AddMask(YRect rect, const YAlphaMask& source, int32_t sourceX, int32_t sourceY, uint8_t value, bool invert);
    // Adds the coverage of a text laid out in rect with the flags (nothing for a font
    // without a face).
    void PaintText(const YRect& rect, const YString& text, YFont& font, YTextFlags flags, uint8_t value);

private:
    std::unique_ptr<uint8_t[]> coverage;
    std::unique_ptr<std::vector<YMaskRun>> runs;
};
