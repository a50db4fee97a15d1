#pragma once

#include "core/YString.h"
#include "graphics/YBitmapBase.h"
#include "graphics/YBlendMode.h"
#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "graphics/YTextFlags.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class YGDIObject;
class YAlphaMask;
class YFont;
class YStream;
class YResourceItem;
struct YColorizeSettings;
struct YWaveformPen;

// Frees a bitmap's own block of the count's pixels as the bitmap made it.
struct YPixelRelease
{
    size_t count = 0;
    void operator()(YColor* block) const;
};

// A bitmap in memory: empty, 32-bit (one YColor per pixel) or indexed (one byte per
// pixel into a palette of 256 colours). Rows run from top to bottom without padding;
// pixel (x, y) is element y * width + x. The pixel memory of an image, width * height * 4
// bytes, must fit a signed 32-bit count; larger sizes are refused.
//
// The image readers replace the bitmap's contents and throw YException on damaged or
// unsupported data; the bitmap then keeps what was done so far and is not to be used.
class YBitmap : public YBitmapBase
{
public:
    static constexpr int64_t MaxPixelBytes = INT32_MAX;
    // A bitmap's own pixels from this size on are a mapping of their own (YPageMemory):
    // a large picture's memory goes back to the system with the picture, whatever the
    // host's allocator keeps of what it is given back.
    static constexpr int64_t MappedPixelBytes = int64_t(256) << 10;

    YBitmap();
    // An opaque white bitmap of that size.
    YBitmap(int32_t width, int32_t height);
    // A deep copy of the source's pixels with the flags and density of a new bitmap.
    YBitmap(const YBitmap& source);
    YBitmap& operator=(const YBitmap&) = delete;
    ~YBitmap() override;

    // This (empty) bitmap becomes a copy of the source's pixels, palette and indices; no
    // system bitmap is shared, and this bitmap's flags and density stay. Sets the
    // changed flag.
    virtual void Copy(const YBitmap& source);
    // Clear, then Copy.
    void Assign(const YBitmap& source);

    // Whether an image of that size may be held (sizes of 0 may, being empty).
    static bool IsSizeAllowed(int64_t width, int64_t height);

    // The largest picture the image readers decode: more than any image the system draws,
    // and a bound on what a few bytes of outside input can make a reader allocate. The
    // pixel count may be lowered process-wide (fuzz targets keep every input quick).
    static constexpr int32_t MaxImageSide = 16384;
    static inline int64_t MaxImagePixels = int64_t(64) << 20;
    // Whether a picture of the size is within that budget: no side above MaxImageSide and
    // no more than MaxImagePixels pixels; a picture with a side of 0 holds no pixels and is.
    static bool IsWithinImageBudget(int64_t width, int64_t height);
    // Every reader checks the size its header announces before allocating: a picture
    // outside the budget fails with "Image of {width} x {height} pixels is too large (at
    // most 16384 pixels on a side and 67108864 pixels in all).".
    static void CheckImageBudget(int64_t width, int64_t height);

    // Frees the pixels: empty, not indexed, clip (0, 0, -1, -1). Flags and density stay.
    void Clear();
    // A 32-bit bitmap of the size with every pixel opaque white; the pixels are kept
    // when the bitmap already has that size and form. A width or height of 0 or less
    // leaves an empty bitmap. Sets the changed flag unless the result is empty.
    void SetSize(int32_t width, int32_t height);
    // A 32-bit bitmap of the size whose every pixel the caller writes next (a reader's
    // decoded rows): the bitmap's own pixels are kept when it already has that size and
    // form, else new pixels are made and left unfilled. Palette, system bitmap and clip
    // are reset as Clear resets them.
    void SetSizeForOverwrite(int32_t width, int32_t height);
    // An indexed bitmap of the size; palette and indices are left for the caller to set.
    void SetSizeIndexed(int32_t width, int32_t height);
    // Only the other's width and height, without pixels, as ReadYIMGHeader leaves a
    // bitmap (the clip stays empty, so nothing draws into it).
    void TakeSizeOf(const YBitmap& other);
    // An indexed bitmap becomes the 32-bit bitmap of the same colours.
    void ExpandIndexed();
    // Every pixel (indexed: every palette entry) becomes the colour; sets the changed flag.
    void Fill(YColor colour);
    // Every pixel's (indexed: palette entry's) alpha becomes the value; sets the changed flag.
    void SetAlpha(uint8_t alpha);
    // Row i and row height - 1 - i change places; sets the changed flag.
    void FlipVertical();
    // A quarter turn clockwise (an indexed bitmap is expanded first): width and height
    // change places; sets the changed flag.
    void RotateClockwise();

    bool IsIndexed() const { return indexed; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The pixels of the 32-bit form; null when empty or indexed.
    YColor* GetPixels() { return pixels; }
    const YColor* GetPixels() const { return pixels; }
    // The 256 entries of the palette and the index bytes of the indexed form.
    YColor* GetPalette() { return palette.get(); }
    const YColor* GetPalette() const { return palette.get(); }
    uint8_t* GetIndices() { return indices; }
    const uint8_t* GetIndices() const { return indices; }
    // The colour of a pixel inside the bitmap, in either form.
    YColor GetPixel(int32_t x, int32_t y) const;

    // --- System bitmaps ---
    // A 32-bit bitmap whose pixels are the memory of a system bitmap section (the back
    // buffer of a window drawn in software); kept as it is when the size is unchanged.
    // Pixels are not filled. "Could not create system bitmap with direct access."
    void SetSizeWithDirectAccess(int32_t width, int32_t height);
    // A 32-bit bitmap of the size on memory its holder lends (a window's surface: width *
    // height pixels, rows without padding), not filled and never freed by the bitmap; it
    // draws there until Clear or another size.
    void SetSizeOnMemory(int32_t width, int32_t height, YColor* memory);
    // An indexed bitmap whose index bytes are an 8-bit section with the palette as its
    // colour table. The bitmap addresses the index rows with a stride of its width from
    // the start of the section's memory. The same size again only sets the changed bit.
    void SetSizeIndexedWithDirectAccess(int32_t width, int32_t height, const YColor* palette);
    // Replaces the system bitmap by a new section holding a copy of the pixels (a holder
    // without handle when the section cannot be made).
    void AttachGDIBitmap();
    // A section holding the pixels premultiplied by their alpha ("Could not create system
    // bitmap with alpha."); an indexed bitmap's colours are taken from its palette.
    void CreateGDIAlphaBitmap();
    void ReleaseGDIAlphaBitmap();
    YGDIObject* GetSystemBitmap() const { return systemBitmap.get(); }
    YGDIObject* GetAlphaSystemBitmap() const { return alphaSystemBitmap.get(); }
    // --- Clipping: every drawing routine passes through one of these ---
    // Intersects the rectangle with the clip rectangle; true when nothing is left.
    bool ClipRect(YRect& rect) const;
    // Clips a one-to-one block taken at srcPos from a source (bitmap or mask; only its
    // size counts) into dst: the clip moves the source start with it, a negative source
    // start moves the destination start. True when nothing is left.
    bool ClipBlit(YRect& dst, const YBitmapBase& source, YPoint& srcPos) const;

    // --- Sampling between pixels (32-bit form); positions are clamped to the image ---
    // Bilinear with byte weights round(255 * fraction), all four channels.
    YColor SampleBilinear(float x, float y) const;
    // Separable Catmull-Rom over the 4 x 4 pixels around the position, edges repeated.
    YColor SampleBicubic(float x, float y) const;

    // --- Drawing routines of the software drawer, one instance per blend mode M ---
    // (AlphaBlend..DarkenByContrast; library/raster/). They write only pixels inside the
    // clip rectangle of this 32-bit bitmap and read only inside their sources; rectangles
    // passed by reference are clipped in place. Blits take the paint colour
    // (opacity << 24) | 0xFFFFFF and use only its alpha. Only CopyRect sets the changed flag.
    // One pixel in the colour form: weight ((colour alpha + 1) * coverage) >> 8.
    template <YBlendMode M>
    void BlendPixel(YColor colour, int32_t x, int32_t y, uint8_t coverage);
    // One pixel in the source form: weight ((source alpha + 1) * opacity) >> 8, left in
    // the source's alpha byte.
    template <YBlendMode M>
    void BlendSourcePixel(YColor paint, int32_t x, int32_t y, YColor& source);
    // The source block copied unchanged, alpha included, whatever the opacity.
    void CopyRect(YRect& dst, const YBitmap& source, YPoint srcPos);
    // The source block at srcPos, one to one (Copy is CopyRect).
    template <YBlendMode M>
    void BitBlt(YRect& dst, const YBitmap& source, YPoint srcPos, YColor paint);
    // The tile srcRect (cut to the source) repeated over dst from the origin on.
    template <YBlendMode M>
    void PatBlt(YRect& dst, const YBitmap& source, YRect srcRect, YColor paint, int32_t originX, int32_t originY);
    // The colour through the coverage of the mask block at srcPos (or its run list).
    template <YBlendMode M>
    void AlphaMask(YRect& dst, const YAlphaMask& mask, YPoint srcPos, YColor colour);
    // The source rectangle (inclusive, corner pixel centres on dst's corners) scaled onto
    // dst; filter 0 nearest, 1 bilinear, 2 bicubic, others draw nothing.
    template <YBlendMode M>
    void StretchBlt(YRect& dst, const YBitmap& source, float left, float top, float right, float bottom, YColor paint,
                    int32_t filter);
    // Columns left..right stretched across dst, rows top..bottom repeated down it.
    template <YBlendMode M>
    void StretchBltH(YRect& dst, const YBitmap& source, float left, int32_t top, float right, int32_t bottom,
                     YColor paint);
    // Rows top..bottom stretched down dst, columns left..right repeated across it.
    template <YBlendMode M>
    void StretchBltV(YRect& dst, const YBitmap& source, int32_t left, float top, int32_t right, float bottom,
                     YColor paint);
    // The source rectangle stretched to dst and turned about the common centre by the
    // angle (radians, counter-clockwise on the screen).
    template <YBlendMode M>
    void RotatedBlt(YRect& dst, const YBitmap& source, float left, float top, float right, float bottom, float angle,
                    YColor paint);
    // StretchBlt with nearest (truncating) sampling, limited to the pixels whose
    // direction from dst's centre lies between the angles (clockwise from straight down).
    template <YBlendMode M>
    void StretchBltArc(YRect& dst, const YBitmap& source, float left, float top, float right, float bottom,
                       double angle1, double angle2, YColor paint);

    // The text laid out in rect (lines are not cut by it), every glyph's mask drawn in the
    // colour by AlphaMask<M> in layout order.
    template <YBlendMode M>
    void AlignedTextOut(const YRect& rect, const YString& text, YFont& font, YTextFlags flags, YColor colour);

    // The one-pixel line from a to b (both ends drawn, coverage across the minor axis).
    template <YBlendMode M>
    void DrawLine(YPoint a, YPoint b, YColor colour);
    // Every pixel of the rectangle (ordered, inclusive) at the colour's alpha; Copy and
    // an opaque AlphaBlend store the colour word itself through FillRectCopy.
    template <YBlendMode M>
    void FillRectangle(YRect& rect, YColor colour);
    // Every pixel of the clipped rectangle set to the colour word; sets the changed flag.
    void FillRectCopy(YRect& rect, YColor colour);
    // The column x from y0 to y1 (either order, cut to the clip) drawn with the Overlay
    // operator at the colour's alpha; the changed flag is left alone.
    void OverlayVerticalSpan(int32_t x, int32_t y0, int32_t y1, YColor colour);
    // The one-pixel outline of the ordered rectangle at the colour's alpha (no Copy path);
    // Overlay draws its sides through OverlayVerticalSpan.
    template <YBlendMode M>
    void Rectangle(const YRect& rect, YColor colour);

    // The anti-aliased line from a to b: unit-spaced samples, each spread over its 2 x 2
    // pixels by bilinear coverage. Non-finite points draw nothing.
    template <YBlendMode M>
    void DrawLineF(YPointF a, YPointF b, YColor colour);

    // The closed outline through the vertices filled by the non-zero winding rule
    // (FillTriangle and FillPolygon); a non-finite vertex draws nothing.
    template <YBlendMode M>
    void FillPolygon(const YPoint* vertices, int32_t count, YPoint offset, YColor colour);
    template <YBlendMode M>
    void FillPolygon(const YPointF* vertices, int32_t count, YPoint offset, YColor colour);

    // Round shapes, anti-aliased. The rounded rectangles take an ordered rectangle and
    // hold the radius to 0..half of each side; the outline is one pixel wide, the fill
    // visits no pixel twice. Circle draws a negative radius as its magnitude, FillCircle
    // draws nothing for a radius of 0 or less; radii above 46340 draw nothing.
    template <YBlendMode M>
    void RoundRectangle(const YRect& rect, int32_t radius, YColor colour);
    template <YBlendMode M>
    void FillRoundRectangle(const YRect& rect, int32_t radius, YColor colour);
    template <YBlendMode M>
    void Circle(YPoint centre, int32_t radius, YColor colour);
    template <YBlendMode M>
    void FillCircle(YPoint centre, int32_t radius, YColor colour);

    // The anti-aliased line of the waveform painter, both ends included, painted by the
    // Average rule at the weight ((pen alpha + 1) * coverage) >> 8; every painted pixel's
    // alpha is raised to at least (coverage * (floor + 1)) >> 8.
    void DrawWaveformLine(YPoint from, YPoint to, const YWaveformPen& pen);

    // The end of the last segment of an integer line strip (LineTo, PolyLine), and the
    // pen of an anti-aliased strip (LineToF, PolyLineF).
    YPoint linePoint;
    YPointF linePointF;

    // --- Whole-bitmap changes (colour ones on the palette of an indexed bitmap) ---
    // This bitmap becomes the source at half its size (odd last row and column dropped):
    // indexed sources by picking, 32-bit ones by alpha-weighted 2 x 2 averages.
    void Halve(const YBitmap& source);
    // Blue, green and red become 255 minus themselves.
    void Invert();
    // The largest channel m becomes 255 - m with the proportions kept; black turns white.
    void InvertValue();
    // channel = clamp((c * (channel - 127)) / 255 + b + 127) with c and b the rounded
    // contrast and brightness times 255; (1, 0) changes nothing.
    void AdjustContrastBrightness(double contrast, double brightness);
    // Hue turned by hue * 255 steps, saturation scaled by 1 + saturation, value offset by
    // value * 255, all through 8-bit HSV.
    void AdjustHSV(double hue, double saturation, double value);
    // Saturation becomes offset + trunc(saturation * factor), clamped.
    void AdjustSaturation(int32_t offset, float factor);
    // This bitmap becomes the source scaled to width x height: the exact half size through
    // Halve, other sizes through the Copy-mode stretch with the filter (0 nearest, 1
    // bilinear, 2 bicubic; a filter below 2 is bilinear when the width grows). A request of
    // this bitmap's own size copies the source unscaled. Sets the changed flag.
    void ResampleFrom(const YBitmap& source, int32_t width, int32_t height, int32_t filter);
    // The bitmap scaled in place; nothing when it already has the size, and a request of
    // 0 x 0 keeps the pixels.
    void Resample(int32_t width, int32_t height, int32_t filter);
    // Fully transparent pixels of a 32-bit bitmap take the colour of their most opaque
    // neighbour, then spread diagonally; alpha stays 0. Unreached ones hold red 255.
    void BleedIntoTransparent();

    // Recolours every pixel (or palette entry) by the settings, then applies their
    // contrast, brightness, hue and saturation; nothing when they are disabled or empty.
    void Colorize(const YColorizeSettings& settings);

    // --- YIMG, the framework's own image container ---
    // Decodes one YIMG image from the stream's position.
    void ReadYIMG(YStream& stream);
    // ReadYIMG on a block of memory that is read in place.
    void LoadYIMGFromMemory(const void* data, int64_t size);
    // Reads and checks only the header and takes its width and height, allocating no
    // pixels (the clip stays empty, so nothing draws into it); Clear before decoding.
    void ReadYIMGHeader(YStream& stream);
    // A film strip of frames frameRows high whose later frames hold byte differences to
    // the frame above (+128, all four channels) becomes the pixels again.
    void UndoFrameDeltas(int32_t frameRows);
    // Reads width * height alpha bytes into the pixels, then adds the first frame's alpha
    // to the later frames (-128); a last partial frame is corrected in its existing rows.
    void ReadFrameAlphaPlane(int32_t frameRows, YStream& stream);

    // --- PNG and JPEG through libpng and libjpeg-turbo ---
    // Truecolour and grey-with-alpha pictures become 32-bit bitmaps; palette and grey
    // pictures become indexed ones.
    void ReadPNG(YStream& stream);
    void LoadPNGFile(const YString& path);
    // Decodes a JPEG picture into a 32-bit opaque bitmap.
    void ReadJPEG(YStream& stream);
    // Encodes a 32-bit bitmap as a baseline JPEG of the quality (1..100), dropping alpha.
    void WriteJPEG(YStream& stream, int32_t quality) const;
    // Encodes the bitmap as PNG (level 9): an indexed bitmap with its palette (and a
    // transparency chunk when any entry is not opaque), otherwise 32-bit with alpha.
    void WritePNG(YStream& stream) const;
    // Writes the PNG into a new file, creating missing folders.
    void SavePNGFile(const YString& path) const;

    // --- TGA, the style's resource images ---
    // Direct pictures become 32-bit bitmaps, colour-mapped ones indexed bitmaps.
    void ReadTGA(YStream& stream);
    void ReadTGAResource(YResourceItem& item);

    // Reads the file by its extension (png, yimg, jpg or jpeg, any case); every other
    // extension, and a failed decoder, falls back to TGA. Fails with "Could not load
    // image "{0}".", or with the refusal of a file beyond MaxImageFileSize.
    void LoadImageFile(const YString& path);

    // The most bytes an image file is read for: the pixels of the image budget at 32 bits.
    static constexpr int64_t MaxImageFileSize = int64_t(256) << 20;
    // Runs the reader on the file, read no further than the bound whatever size it
    // reports: a larger file is refused with "The image file \"{path}\" is too large ..."
    // (code YErrorTooLarge, YBoundedStream). Every reader of image files reads so.
    void DecodeImageFile(const YString& path, void (YBitmap::*reader)(YStream&), int64_t bound = MaxImageFileSize);

private:
    // Applies the change to every palette entry or pixel and sets the changed flag.
    template <typename Change>
    void ChangeEveryColour(Change change)
    {
        YColor* colours = indexed ? palette.get() : pixels;
        const size_t count = indexed ? 256 : (IsEmpty() ? 0 : size_t(width) * size_t(height));
        if (colours)
            for (size_t i = 0; i < count; ++i)
                change(colours[i]);
        SetChanged(true);
    }
    // Throws unless an image of the size may be held.
    static void CheckSize(int32_t width, int32_t height);
    // Takes the size; the clip becomes the whole bitmap.
    void SetExtent(int32_t width, int32_t height);
    // Whether an indexed block of the size is to be made: not for the size it has already
    // (it is only flagged changed) nor for an empty one (it is cleared). When it is, the
    // bitmap is cleared and the size checked.
    bool ClearForIndexed(int32_t width, int32_t height);
    // This (cleared) bitmap takes the other's size, form, pixel block and system bitmaps;
    // the other is left empty. Clip = whole bitmap; sets the changed flag.
    void TakeOver(YBitmap& other);
    // Reads the alpha plane of a JPEG-with-alpha YIMG body into the pixels.
    void ReadAlphaPlane(YStream& stream);
    // Reads width * height bytes from the stream into the alpha bytes, in pixel order.
    void ReadAlphaBytes(YStream& stream);
    // Adds the first frame's alpha to the stored differences of the later frames.
    void RestoreFrameAlpha(int32_t frameHeight);

    bool indexed = false;
    // The pixels or index bytes: the bitmap's own block, a system bitmap's memory or memory
    // lent to it.
    YColor* pixels = nullptr;
    uint8_t* indices = nullptr;
    using PixelBlock = std::unique_ptr<YColor[], YPixelRelease>;
    // A block for the count's pixels, not filled; mapped from MappedPixelBytes on.
    static PixelBlock MakePixels(size_t count);

    PixelBlock ownPixels;
    std::unique_ptr<uint8_t[]> ownIndices;
    std::unique_ptr<YColor[]> palette;
    std::unique_ptr<YGDIObject> systemBitmap;
    std::unique_ptr<YGDIObject> alphaSystemBitmap;
};
