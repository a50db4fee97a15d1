/*
 * Keeps an image of one coverage byte per pixel, stored row by row, and fills it from streams,
 * other masks, text and circles. The clip rectangle has inclusive edges and bounds what
 * stretching, adding masks and drawing circles may touch. The runs and the coloured bitmap are
 * derived from the coverage, so methods that change it drop them first. Text goes through the
 * layout glyph by glyph and ends in AddMask, while resizing goes through StretchFrom. Scaling by
 * an 8-bit weight adds 1 to one factor and shifts right by 8, so that 255 keeps the other factor
 * unchanged.
 */
#include "graphics/YAlphaMask.h"

#include "core/YException.h"
#include "core/YTextReader.h"
#include "data/YMemoryStream.h"
#include "data/YStreamUtilities.h"
#include "data/YZlibStream.h"
#include "graphics/YBitmap.h"
#include "graphics/YFont.h"
#include "graphics/YTextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint8_t MaskMagic[4] = {'M', 'A', 'S', 'K'};
constexpr int32_t MaskHeaderSize = 20;

int32_t ReadInt32LE(const uint8_t* bytes)
{
    // The bytes are widened to unsigned before shifting, so a top byte of 128 or more does not
    // overflow a signed int. The bytes 0, 1, 0, 0 give 256.
    return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
}

// Truncation to int that holds huge steps (tiny scales) inside the int range.
int32_t TruncHeld(float value)
{
    // The limits come before the cast because converting a float outside the int range is
    // undefined.
    return int32_t(std::clamp(value, -1e9f, 1e9f));
}

void ReadExactly(YStream& stream, void* buffer, int64_t count)
{
    if (stream.Read(buffer, count) != count)
        ThrowStreamReadError();
}
// Reads the coverage in pieces, so that a header claiming a huge size over a short
// stream fails before the whole block is allocated.
std::unique_ptr<uint8_t[]> ReadCoverage(YStream& stream, int64_t count)
{
    constexpr int64_t Piece = 1 << 20;
    if (count <= Piece)
    {
        auto block = std::make_unique<uint8_t[]>(size_t(count));
        ReadExactly(stream, block.get(), count);
        return block;
    }
    std::vector<uint8_t> bytes;
    for (int64_t done = 0; done < count;)
    {
        const int64_t piece = std::min(Piece, count - done);
        // The buffer grows by one piece at a time, after the previous piece has really arrived. A
        // claimed 3 MiB over a 10-byte stream fails with 1 MiB allocated.
        bytes.resize(size_t(done + piece));
        ReadExactly(stream, bytes.data() + done, piece);
        done += piece;
    }
    auto block = std::make_unique<uint8_t[]>(size_t(count));
    std::memcpy(block.get(), bytes.data(), size_t(count));
    return block;
}
} // namespace

YAlphaMask::YAlphaMask() = default;
YAlphaMask::~YAlphaMask() = default;

void YAlphaMask::Clear()
{
    coverage.reset();
    runs.reset();
    coloredBitmap.reset();
    ReleaseTexture();
    ResetGeometry();
}

void YAlphaMask::SetSize(int32_t width_, int32_t height_)
{
    Clear();
    if (width_ <= 0 || height_ <= 0)
        return;
    // The product is formed in 64 bits, since 65536 by 65536 would overflow an int. Clear has
    // already run, so the mask is empty when this throws.
    if (int64_t(width_) * height_ > INT32_MAX)
        throw YException(YString("Image is too large."), YErrorInvalidArgument);
    // make_unique zeroes the array, so a new mask starts with no coverage.
    coverage = std::make_unique<uint8_t[]>(size_t(width_) * size_t(height_));
    width = width_;
    height = height_;
    clip = YRect{0, 0, width - 1, height - 1};
    SetChanged(true);
}

void YAlphaMask::Fill(uint8_t value)
{
    // The fill covers the entire mask and takes no notice of the clip rectangle.
    runs.reset();
    coloredBitmap.reset();
    if (!IsEmpty())
        std::memset(coverage.get(), value, size_t(width) * size_t(height));
}

void YAlphaMask::ReadStream(YStream& stream)
{
    uint8_t header[MaskHeaderSize];
    // The four magic bytes are checked on their own, so a foreign stream is rejected before more
    // is read from it.
    ReadExactly(stream, header, 4);
    if (std::memcmp(header, MaskMagic, 4) != 0)
        throw YException(YString("Alphamask stream content is invalid."), YErrorGeneral);
    // The header is consumed to its full 20 bytes although just width and height are taken from
    // it, because the coverage follows directly.
    ReadExactly(stream, header + 4, MaskHeaderSize - 4);
    const int32_t newWidth = ReadInt32LE(header + 4);
    const int32_t newHeight = ReadInt32LE(header + 8);
    // The size comes from outside: check it before allocating, and fill a block of our own
    // so that a failure leaves the mask as it was.
    if (!YBitmap::IsSizeAllowed(newWidth, newHeight))
        throw YException(YString("Image is too large."), YErrorInvalidArgument);
    const int64_t count = int64_t(newWidth) * newHeight;
    std::unique_ptr<uint8_t[]> block;
    if (count > 0)
        block = ReadCoverage(stream, count);
    // Nothing in the mask changes before this line. A size of zero is accepted and leaves the mask
    // empty.
    Clear();
    if (count == 0)
        return;
    coverage = std::move(block);
    width = newWidth;
    height = newHeight;
    clip = YRect{0, 0, width - 1, height - 1};
}

void YAlphaMask::LoadFromMemory(const void* data, int32_t size, bool compressed)
{
    if (compressed)
    {
        try
        {
            YMemoryStream source;
            source.AttachBuffer(data, size);
            YZlibStream inflater;
            inflater.Open(&source, false, 100);
            ReadStream(inflater);
            return;
        }
        catch (const YException&)
        {
            // Not zlib data after all: read the block as it is.
        }
    }
    // The second attempt opens the data anew from its first byte. ReadStream leaves the mask as it
    // was when it throws, so nothing of the failed attempt remains.
    YMemoryStream source;
    source.AttachBuffer(data, size);
    ReadStream(source);
}

void YAlphaMask::StretchFrom(YRect& dst, const YAlphaMask& source, float sl, float st, float sr, float sb,
                             uint8_t opacity, int32_t filter)
{
    // Returning here leaves dst as it came in. Past these checks, dst is narrowed to the area that
    // is really written.
    if (dst.IsEmpty() || IsEmpty() || source.IsEmpty() || filter < 0 || filter > 2)
        return;
    if (!std::isfinite(sl) || !std::isfinite(st) || !std::isfinite(sr) || !std::isfinite(sb) || sl > sr || st > sb)
        return;
    int32_t l = dst.left, t = dst.top, r = dst.right, b = dst.bottom;
    // The source coordinates name the centres of the first and last pixels, so the step divides by
    // r - l: source 0..3 over target 0..6 gives 0.5 per pixel. A single column or row has no step,
    // and 0 avoids the division.
    const float dx = r == l ? 0.0f : (sr - sl) / float(r - l);
    const float dy = b == t ? 0.0f : (sb - st) / float(b - t);
    const float ix = dx == 0.0f ? 0.0f : 1.0f / dx;
    const float iy = dy == 0.0f ? 0.0f : 1.0f / dy;
    // Cutting target pixels must move the source start along, or the picture would shift. With a
    // step of 0.5, two columns cut off move sl by 1.
    if (l < clip.left)
    {
        sl += float(clip.left - l) * dx;
        l = clip.left;
    }
    if (t < clip.top)
    {
        st += float(clip.top - t) * dy;
        t = clip.top;
    }
    // A source start before pixel 0 moves the target start instead. With sl = -2 and a step of
    // 0.5, ix is 2 and l moves right by 4.
    if (sl < 0)
    {
        l -= TruncHeld(sl * ix);
        sl = 0;
    }
    if (st < 0)
    {
        t -= TruncHeld(st * iy);
        st = 0;
    }
    if (r > clip.right)
    {
        sr -= float(r - clip.right) * dx;
        r = clip.right;
    }
    if (b > clip.bottom)
    {
        sb -= float(b - clip.bottom) * dy;
        b = clip.bottom;
    }
    // The target ends where the source runs out. A source 4 pixels wide from sl = 0 at a step of
    // 0.5 allows (3 - 0) * 2 = 6 pixels after l.
    if (sr >= float(source.width))
        r = std::min(r, l + TruncHeld((float(source.width - 1) - sl) * ix));
    if (sb >= float(source.height))
        b = std::min(b, t + TruncHeld((float(source.height - 1) - st) * iy));
    // The clip can leave the start outside the target when the source starts far left.
    l = std::max(l, clip.left);
    t = std::max(t, clip.top);
    dst = YRect{l, t, r, b};
    if (dst.IsEmpty())
        return;
    runs.reset();
    coloredBitmap.reset();
    const int32_t sw = source.width;
    const int32_t sh = source.height;
    // Interpolation reads a pixel and its neighbour in both directions, so a source one pixel wide
    // or high has to use the nearest pixel.
    const bool nearest = filter == 0 || sw == 1 || sh == 1;
    for (int32_t y = t; y <= b; ++y)
    {
        const float v = float(y - t) * dy + st;
        uint8_t* target = coverage.get() + size_t(y) * size_t(width);
        for (int32_t x = l; x <= r; ++x)
        {
            const float u = float(x - l) * dx + sl;
            int32_t s = 0;
            if (nearest)
            {
                const int32_t cx = std::clamp(int32_t(std::lrint(u)), 0, sw - 1);
                const int32_t cy = std::clamp(int32_t(std::lrint(v)), 0, sh - 1);
                s = source.GetValue(cx, cy);
            }
            else
            {
                // The base pixel is held one short of the edge so that ux + 1 exists. At u = 3 in
                // a row of 4, ux is 2 and fx is 1, which yields pixel 3 exactly.
                const int32_t ux = std::clamp(int32_t(u), 0, sw - 2);
                const int32_t uy = std::clamp(int32_t(v), 0, sh - 2);
                const float fx = u - float(ux);
                const float fy = v - float(uy);
                const auto row = [&](int32_t ry) {
                    return int32_t(float(source.GetValue(ux, ry)) * (1.0f - fx) + float(source.GetValue(ux + 1, ry)) * fx);
                };
                const int32_t upper = row(uy);
                const int32_t lower = row(uy + 1);
                s = int32_t(float(upper) + float(lower - upper) * fy);
            }
            // This replaces the target byte and does not add to it. Opacity 255 keeps s as it is,
            // and opacity 128 turns 255 into 128.
            target[x] = uint8_t((opacity * (s + 1)) >> 8);
        }
    }
}

void YAlphaMask::ResizeFrom(const YAlphaMask& source, int32_t newWidth, int32_t newHeight, int32_t filter)
{
    if (newWidth == width && newHeight == height)
    {
        SetSize(source.width, source.height);
        if (!IsEmpty())
            std::memcpy(coverage.get(), source.coverage.get(), size_t(width) * size_t(height));
        SetChanged(true);
        return;
    }
    SetSize(newWidth, newHeight);
    // When the width grows, filter 0 becomes 1, so StretchFrom interpolates where it would
    // otherwise repeat pixels.
    if (filter < 2 && newWidth > source.width)
        filter = 1;
    YRect whole{0, 0, width - 1, height - 1};
    StretchFrom(whole, source, 0, 0, float(source.width - 1), float(source.height - 1), 255, filter);
    SetChanged(true);
}

void YAlphaMask::Resize(int32_t newWidth, int32_t newHeight, int32_t filter)
{
    if (newWidth == width && newHeight == height)
        return;
    // Scaling needs the old coverage as its source, so the result is built in a second mask. Its
    // block, size and clip then move over together, because they have to describe the same image.
    YAlphaMask scaled;
    scaled.ResizeFrom(*this, newWidth, newHeight, filter);
    Clear();
    coverage = std::move(scaled.coverage);
    width = scaled.width;
    height = scaled.height;
    clip = scaled.clip;
    SetChanged(true);
}

YBitmap* YAlphaMask::GetColoredBitmap(YColor colour)
{
    // The bitmap stays owned by the mask. The returned pointer lasts until the coverage changes or
    // a different colour is asked for.
    if (coloredBitmap && coloredKey == colour)
        return coloredBitmap.get();
    if (IsEmpty())
        return nullptr;
    auto bitmap = std::make_unique<YBitmap>();
    bitmap->SetSize(width, height);
    YColor* target = bitmap->GetPixels();
    // With alpha 127 the weight is 128, and coverage 200 gives 128 * 200 >> 8 = 100.
    const uint32_t weight = uint32_t(colour.GetAlpha()) + 1;
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i)
    {
        target[i] = colour;
        target[i].SetAlpha(uint8_t((weight * coverage[i]) >> 8));
    }
    coloredBitmap = std::move(bitmap);
    coloredKey = colour;
    return coloredBitmap.get();
}

void YAlphaMask::AddMask(YRect rect, const YAlphaMask& source, int32_t sourceX, int32_t sourceY, uint8_t value,
                         bool invert)
{
    runs.reset();
    coloredBitmap.reset();
    if (rect.IsEmpty() || IsEmpty() || source.IsEmpty())
        return;
    // A negative source offset moves the destination instead.
    if (sourceX < 0)
    {
        rect.left -= sourceX;
        sourceX = 0;
    }
    if (sourceY < 0)
    {
        rect.top -= sourceY;
        sourceY = 0;
    }
    // Clipping the left or top edge advances the source by the same amount, which keeps the two
    // images aligned.
    if (rect.left < clip.left)
    {
        sourceX += clip.left - rect.left;
        rect.left = clip.left;
    }
    if (rect.top < clip.top)
    {
        sourceY += clip.top - rect.top;
        rect.top = clip.top;
    }
    // Edges are inclusive, hence the - 1. A source offset beyond the source's width puts right
    // before left, and the test below ends the call.
    rect.right = std::min({rect.right, clip.right, rect.left + (source.width - sourceX) - 1});
    rect.bottom = std::min({rect.bottom, clip.bottom, rect.top + (source.height - sourceY) - 1});
    if (rect.IsEmpty())
        return;
    const int32_t weight = value + 1;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
    {
        uint8_t* target = coverage.get() + size_t(y) * size_t(width) + size_t(rect.left);
        const uint8_t* from =
            source.coverage.get() + size_t(sourceY + y - rect.top) * size_t(source.width) + size_t(sourceX);
        for (int32_t x = 0; x <= rect.right - rect.left; ++x)
        {
            const int32_t s = invert ? 255 - from[x] : from[x];
            // Coverage adds up and stops at 255: a target of 200 plus a source of 200 at value
            // 127, which contributes 100, gives 255 and does not wrap to 44.
            target[x] = uint8_t(std::min(255, target[x] + ((weight * s) >> 8)));
        }
    }
    SetChanged(true);
}

void YAlphaMask::PaintText(const YRect& rect, const YString& text, YFont& font, YTextFlags flags, uint8_t value)
{
    if (!font.HasFace())
        return;
    YTextReader reader(text, &font);
    YTextLayout layout(rect, &reader, flags);
    YLayoutGlyph glyph;
    while (layout.NextGlyph(glyph))
    {
        // Glyphs without a mask draw nothing. Overlapping glyphs add up, as AddMask does for any
        // two masks.
        if (glyph.mask)
            AddMask(YRect{glyph.maskX, glyph.maskY, glyph.maskX + glyph.mask->GetWidth() - 1,
                          glyph.maskY + glyph.mask->GetHeight() - 1},
                    *glyph.mask, 0, 0, value, false);
    }
}

void YAlphaMask::AddFilledCircle(int32_t cx, int32_t cy, int32_t r, uint8_t value)
{
    if (IsEmpty() || cx + r < clip.left || cx - r > clip.right || cy + r < clip.top || cy - r > clip.bottom)
        return;
    runs.reset();
    coloredBitmap.reset();
    SetChanged(true);
    const int32_t weight = value + 1;
    const int32_t full = (weight * 255) >> 8;
    const float radius = float(r);
    const auto edge = [&](int32_t dx, int32_t dy) {
        // Coverage falls from full at distance r to zero at r + 1. For r = 5, the pixel at 3, 4
        // lies at distance 5 and gets 255; the one at 4, 4 lies at about 5.66 and gets 88 before
        // weighting.
        const float e = std::clamp(radius + 1.0f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
        return (int32_t(std::nearbyint(e * 255.0f)) * weight) >> 8;
    };
    // The loop runs over offsets from the centre, so the clip edges are made relative to it as
    // well.
    const int32_t top = std::max(-r, clip.top - cy);
    const int32_t bottom = std::min(r, clip.bottom - cy);
    for (int32_t dy = top; dy <= bottom; ++dy)
    {
        // The half-width is measured at the row's edge nearer the centre, where the circle is
        // wider. For r = 5 and dy = 4 that is the root of 25 - 12.25, about 3.57, which rounds to
        // 4.
        const float offset = float(std::abs(dy)) - 0.5f;
        const int32_t w = int32_t(std::sqrt(radius * radius - offset * offset) + 0.5f);
        const int32_t first = std::max(-w, clip.left - cx);
        const int32_t last = std::min(w, clip.right - cx);
        if (first > last)
            continue;
        // The disc's own top row (when it is not cut off) and its last row are rims
        // throughout; the rows between are full inside their two end pixels.
        const bool rim = (dy == top && top < 0) || dy == bottom;
        uint8_t* row = coverage.get() + size_t(cy + dy) * size_t(width);
        for (int32_t dx = first; dx <= last; ++dx)
        {
            const int32_t add = (rim || dx == first || dx == last) ? edge(dx, dy) : full;
            uint8_t& byte = row[cx + dx];
            byte = uint8_t(std::min(255, byte + add));
        }
    }
}
