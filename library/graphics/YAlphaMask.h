#pragma once

#include "core/YString.h"
#include "graphics/YBitmapBase.h"
#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "graphics/YTextFlags.h"

#include <cstdint>
#include <memory>
#include <vector>

class YBitmap;
class YFont;
class YStream;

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
    YAlphaMask();
    ~YAlphaMask() override;

    // A mask of the size with every coverage 0 and the whole mask as clip. A width or
    // height of 0 or less leaves an empty mask. Sets the changed flag.
    void SetSize(int32_t width, int32_t height);
    void Clear();
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    // Every coverage byte becomes the value; the run list and the coloured bitmap go.
    void Fill(uint8_t value);

    // Reads one "MASK" stream: the magic, int32 width and height, two reserved int32, then
    // width * height coverage bytes, rows top to bottom. A short header throws the stream
    // read error, another magic "Alphamask stream content is invalid.", a size a bitmap
    // may not have "Image is too large.", short coverage the stream read error; on every
    // failure the mask keeps what it held.
    void ReadStream(YStream& stream);
    // Reads a "MASK" stream held in memory; when compressed, it is first inflated as zlib
    // data, and when that fails in any way the block is read as a plain stream instead.
    void LoadFromMemory(const void* data, int32_t size, bool compressed);

    // Coverage of the source rectangle (float corners) scaled into dst, which is clipped
    // in place: filter 0 nearest, 1 and 2 bilinear (nearest for a 1-pixel-wide or -high
    // source), others nothing; each byte becomes (opacity * (s + 1)) >> 8.
    void StretchFrom(YRect& dst, const YAlphaMask& source, float left, float top, float right, float bottom,
                     uint8_t opacity, int32_t filter);
    // This mask becomes the source scaled to the size (an exact copy when the size is this
    // mask's own); an enlarged width never samples nearest.
    void ResizeFrom(const YAlphaMask& source, int32_t width, int32_t height, int32_t filter);
    // The mask scaled in place; nothing when it already has the size.
    void Resize(int32_t width, int32_t height, int32_t filter);

    // The mask drawn in the colour as a 32-bit bitmap: the colour's blue, green and red with
    // alpha ((A + 1) * coverage) >> 8. Kept until a call with another colour, or until the
    // coverage is rewritten or the mask cleared; null for an empty mask.
    YBitmap* GetColoredBitmap(YColor colour);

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
    // Adds an anti-aliased line: the segment is clipped to the clip rectangle (the points
    // are ordered by x and moved by the clipper, and a nearly vertical line leaves p1.y at
    // the larger y), then sampled once per unit of length, each sample spread over its
    // 2 x 2 pixels; coverage adds up to at most 255. Non-finite points add nothing.
    void AddLineF(YPointF& p0, YPointF& p1, uint8_t value);
    // A filled disc with the coverage of the software filled circle (same spans, cap rows
    // and edge coverage), cut to the clip rectangle: each covered byte becomes
    // ((value + 1) * coverage) >> 8, bytes outside stay. A radius of 0 or less writes
    // nothing.
    void FillCircle(YPoint centre, int32_t radius, uint8_t value);
    // Adds an anti-aliased filled disc of the radius around the centre at the strength
    // (0..255), cut to the clip rectangle; every byte saturates at 255. Its rows follow
    // the disc's outline, its edge pixels get the coverage of their distance from the rim.
    void AddFilledCircle(int32_t centreX, int32_t centreY, int32_t radius, uint8_t value);
    // A filled rounded rectangle whose bytes replace what was there: radius limited to
    // half the rectangle's inner extent, three bands at full value and quarter discs at
    // the corners (left and upper corner cells rad wide, right and lower ones rad + 1).
    void FillRoundRectangle(YRect rect, int32_t radius, uint8_t value);
    // Adds the coverage of a text laid out in rect with the flags (nothing for a font
    // without a face).
    void PaintText(const YRect& rect, const YString& text, YFont& font, YTextFlags flags, uint8_t value);

private:
    std::unique_ptr<uint8_t[]> coverage;
    std::unique_ptr<std::vector<YMaskRun>> runs;
    std::unique_ptr<YBitmap> coloredBitmap;
    YColor coloredKey{0xFFFFFFFFu};
};
