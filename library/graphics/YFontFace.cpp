/*
 * Opens font files through FreeType, sizes them and renders their glyphs on demand. A face is
 * loaded into memory first, then given its emulated styles, then its size, and only after that
 * asked for glyphs, because rendered glyphs are kept and not redone. Shared faces sit in one
 * process-wide list with reference counts. Three locks are involved: the list's, each face's own
 * for glyphs, and the font library's around opening and closing. The list's lock is held while a
 * face is opened, so code holding the library's lock must not ask for the list's.
 */
#include "graphics/YFontFace.h"

#include "core/YException.h"
#include "core/YPointerArray.h"
#include "data/YBoundedStream.h"
#include "data/YStreamUtilities.h"
#include "graphics/YFontLibrary.h"
#include "graphics/YSystemFontList.h"
#include "platform/YLibraryObject.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
// The lock covers the list and the counting in AcquireSharedFace and Release, so a face losing its
// last reference cannot be handed out at the same moment.
struct FaceCache
{
    std::mutex lock;
    YOwnedPtrArray<YFontFace> faces;
};

FaceCache& SharedFaces()
{
    // Made before the first font and freed at the library's end, after every font.
    static constinit YLibraryObject<FaceCache> cache;
    return cache.Get();
}

// Style names that stand for the plain face of a family; DejaVu calls it "Book".
bool NamesPlainStyle(const YString& style)
{
    // The whole style name must match: "Book" is left out of the face name, but "Bold Italic" is
    // not in the list and gets appended.
    for (const char* name : {"regular", "italic", "bold", "book", "roman", "normal"})
        if (CompareNoCase(style, YTextView(name), 0x7FFFFFFF) == 0)
            return true;
    return false;
}

// A 26.6 size, or -1 for a value FreeType cannot be given.
FT_F26Dot6 ToFixedSize(double value)
{
    const double scaled = value * 64.0;
    // 12 becomes 768. NaN fails both comparisons and gives -1, and the upper bound keeps the
    // result within 32 bits.
    return scaled >= 0 && scaled < 2147483647.0 ? FT_F26Dot6(scaled) : -1;
}

FT_UInt ToPixels(double value)
{
    // Fractions are cut, so 12.9 gives 12. A value out of range gives 0, which FreeType takes as
    // "same as the other dimension".
    return value >= 0 && value < 65536.0 ? FT_UInt(value) : 0;
}

void CopyCoverage(const FT_Bitmap& bitmap, YAlphaMask& mask)
{
    const int32_t rows = int32_t(bitmap.rows), columns = int32_t(bitmap.width);
    for (int32_t y = 0; y < rows; ++y)
    {
        // Source rows lie pitch bytes apart, which may be more than the width, while the mask's
        // rows follow each other directly. The mask must already have the bitmap's size.
        const uint8_t* from = bitmap.buffer + int64_t(y) * bitmap.pitch;
        uint8_t* to = mask.GetCoverage() + int64_t(y) * columns;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
            for (int32_t x = 0; x < columns; ++x)
                to[x] = (from[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        else
            std::copy_n(from, columns, to);
    }
}
} // namespace

YFontFace::YFontFace() = default;

YFontFace::~YFontFace()
{
    // Only the glyphs in the buckets are separate allocations; those of the table are part of the
    // face.
    for (Bucket& bucket : buckets)
        for (const MapEntry& entry : bucket)
            delete entry.glyph;
    // Done here, before the members are destroyed, because FreeType still needs fileBytes while it
    // closes the face.
    CloseFace();
}

void YFontFace::CloseFace()
{
    if (!face)
        return;
    // FreeType keeps its open faces in the library object, so opening and closing must not run at
    // the same time in two threads.
    std::lock_guard<std::mutex> libraryLock(YFontLibrary::GetFaceLock());
    FT_Done_Face(face);
    face = nullptr;
}

void YFontFace::LoadFile(const YString& filePath)
{
    YBoundedStream file(filePath, MaxFileSize, "font file");
    ReadAndOpen(file);
    path = filePath;
}

void YFontFace::LoadStream(YStream& stream)
{
    YBoundedStream bounded(stream, MaxFileSize, YString::Literal("The font data"));
    ReadAndOpen(bounded);
}

void YFontFace::ReadAndOpen(YStream& stream)
{
    try
    {
        // No limit is needed here, since both callers pass a stream already bounded to
        // MaxFileSize.
        CopyStream(stream, fileBytes, INT64_MAX);
        OpenFromMemory(fileBytes.GetData(), fileBytes.GetSize());
    }
    catch (...)
    {
        fileBytes.Clear();
        throw;
    }
}

void YFontFace::OpenFromMemory(const void* bytes, int64_t size)
{
    CloseFace();
    FT_Error error;
    {
        std::lock_guard<std::mutex> libraryLock(YFontLibrary::GetFaceLock());
        error = FT_New_Memory_Face(YFontLibrary::GetHandle(), static_cast<const FT_Byte*>(bytes), FT_Long(size), 0,
                                   &face);
    }
    if (error)
    {
        face = nullptr;
        throw YException(YString(error == FT_Err_Unknown_File_Format ? "Invalid file contents. Unknown font file format."
                                                                      : "Invalid file contents. Invalid font file format."),
                         256);
    }
    SetNamesFromFace(face, *this);
    // Line metrics mean nothing until SetSize has chosen a size.
    descent = 0;
    lineHeight = 0;
}

void YFontFace::SetNamesFromFace(FT_Face ftFace, YFontEntry& entry)
{
    if (!ftFace->family_name)
        throw YException(YString("Invalid font family name."), 0);
    entry.faceName = YString::FromUtf8(ftFace->family_name);
    const YString style = ftFace->style_name ? YString::FromUtf8(ftFace->style_name) : YString();
    if (!style.IsEmpty() && !NamesPlainStyle(style))
    {
        entry.faceName += YTextView(" ");
        entry.faceName += style;
    }
    // Overwrites the entry's styles with the file's own, which EmulateStyles then compares with
    // the requested ones.
    entry.italic = (ftFace->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    entry.bold = (ftFace->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

void YFontFace::EmulateStyles(bool wantItalic, bool wantBold)
{
    // The matrix is 16.16 fixed point, starting as identity. The shear 0x4000 is 0.25, moving a
    // point 16 pixels up by 4 to the right; the stretch 0x14000 is 1.25, making 8 pixels 10.
    // FreeType applies it to advances too, so measured widths grow with emulated bold.
    FT_Matrix matrix{0x10000, 0, 0, 0x10000};
    bool changed = false;
    if (wantItalic && !italic)
    {
        italic = true;
        matrix.xy = 0x4000;
        changed = true;
    }
    if (wantBold && !bold)
    {
        bold = true;
        matrix.xx = 0x14000;
        changed = true;
    }
    if (changed && face)
        FT_Set_Transform(face, &matrix, nullptr);
}

void YFontFace::SetSize(double h, double w)
{
    for (;;)
    {
        bool accepted = false;
        if (face && std::isfinite(h) && std::isfinite(w))
        {
            FT_Error error;
            if (w >= 0 && h >= 0)
            {
                const FT_F26Dot6 fixedWidth = ToFixedSize(w), fixedHeight = ToFixedSize(h);
                // A resolution of 0 means 72 dpi, so points equal pixels, and a width of 0 follows
                // the height.
                error = fixedWidth < 0 || fixedHeight < 0 ? 1 : FT_Set_Char_Size(face, fixedWidth, fixedHeight, 0, 0);
            }
            else
                error = FT_Set_Pixel_Sizes(face, ToPixels(-w), ToPixels(-h));
            // A size that yields no line height counts as refused.
            accepted = error == 0 && face->size->metrics.height > 0;
        }
        if (accepted)
            break;
        h = h * double(0.9f);
        // A height of 10 is retried as 9, 8.1 and so on, with the width unchanged. Negative pixel
        // heights get a single try, and the negated test also ends the loop for NaN.
        if (!(h > 1.0))
            throw YException(YString("Unable to accept required font size."), 0);
    }
    const FT_Size_Metrics& metrics = face->size->metrics;
    ascent = int32_t(metrics.ascender / 64);
    // FreeType's descender is negative below the baseline: -320 becomes 5. With an ascent of 15
    // and a font height of 18, the line height is raised to 20 so that both parts fit.
    descent = -int32_t(metrics.descender / 64);
    lineHeight = std::max(int32_t(metrics.height / 64), ascent + descent);
    height = h;
    width = w;
}

void YFontFace::LoadGlyph(YGlyph& glyph, char16_t code)
{
    RenderGlyph(glyph, code);
    // The release store comes last, so a thread that sees the flag in GetGlyph without the lock
    // also sees the finished glyph. Glyphs that failed are marked too and not tried again.
    glyph.loaded.store(true, std::memory_order_release);
}

void YFontFace::RenderGlyph(YGlyph& glyph, char16_t code)
{
    if (!face)
        return;
    glyph.index = int32_t(FT_Get_Char_Index(face, FT_ULong(code)));
    if (glyph.index == 0 || FT_Load_Glyph(face, FT_UInt(glyph.index), FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT) != 0)
        return;
    // The slot belongs to the face and is overwritten by the next load, so everything is copied
    // out while the caller holds the lock.
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A space has an empty bitmap: it gets no mask but keeps its advance.
    const bool coverage = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (coverage && bitmap.width > 0 && bitmap.rows > 0)
    {
        glyph.mask = std::make_unique<YAlphaMask>();
        glyph.mask->SetSize(int32_t(bitmap.width), int32_t(bitmap.rows));
        CopyCoverage(bitmap, *glyph.mask);
    }
    else
        glyph.mask.reset();
    // Stays in 26.6 units, because YFont adds the letter spacing before dividing by 64; advanceY
    // is already whole pixels.
    glyph.advanceX = int32_t(slot->advance.x);
    glyph.advanceY = int32_t(slot->advance.y / 64);
    glyph.leftBearing = slot->bitmap_left;
    glyph.topBearing = slot->bitmap_top;
}

const YGlyph* YFontFace::GetGlyph(char16_t code)
{
    // The first 256 codes are read without the lock once loaded: text measuring asks
    // for one glyph per character.
    if (code < 256 && table[code].loaded.load(std::memory_order_acquire))
        return &table[code];
    std::lock_guard<std::mutex> guard(lock);
    if (code < 256)
    {
        YGlyph& glyph = table[code];
        // Another thread may have rendered the glyph while this one waited. The mutex gives the
        // ordering, so a relaxed read is enough.
        if (!glyph.loaded.load(std::memory_order_relaxed))
            LoadGlyph(glyph, code);
        return &glyph;
    }
    // The low five bits choose the bucket: 0x0416 goes to bucket 22. Each bucket stays sorted by
    // code for the binary search.
    Bucket& bucket = buckets[code & (GlyphBuckets - 1)];
    const MapEntry* place = std::lower_bound(bucket.begin(), bucket.end(), code,
                                             [](const MapEntry& entry, char16_t c) { return entry.code < c; });
    if (place != bucket.end() && place->code == code)
        return place->glyph;
    auto glyph = std::make_unique<YGlyph>();
    LoadGlyph(*glyph, code);
    // Inserted before ownership is released, so a failed insertion frees the glyph. Entries hold
    // pointers, so glyphs already handed out stay put when a bucket moves its entries.
    bucket.InsertAt(int32_t(place - bucket.begin()), MapEntry{uint16_t(code), glyph.get()});
    return glyph.release();
}

YFontFace* YFontFace::AcquireSharedFace(const YFontEntry& description, double h, double w)
{
    FaceCache& cache = SharedFaces();
    // Held through loading as well, so two threads asking for the same new face do not both read
    // the file.
    std::lock_guard<std::mutex> guard(cache.lock);
    for (YFontFace* face : cache.faces)
    {
        if (CompareNoCase(face->faceName, description.faceName, 0x7FFFFFFF) == 0 && face->italic == description.italic &&
            face->bold == description.bold && std::fabs(face->height - h) < 1e-4 && std::fabs(face->width - w) < 1e-4)
        {
            face->references.fetch_add(1);
            return face;
        }
    }
    auto face = std::make_unique<YFontFace>();
    try
    {
        face->LoadFile(description.path);
    }
    catch (const YException& failure)
    {
        // It would fail again at every font that asks for it.
        YSystemFontList::Refuse(description.path, failure.GetMessage());
        throw;
    }
    face->EmulateStyles(description.italic, description.bold);
    // Outside the try block: a size that is not accepted does not get the file refused.
    face->SetSize(h, w);
    face->references.store(1);
    face->shared = true;
    cache.faces.Add(face.get());
    return face.release();
}

void YFontFace::Release()
{
    if (!shared)
    {
        delete this;
        return;
    }
    FaceCache& cache = SharedFaces();
    std::lock_guard<std::mutex> guard(cache.lock);
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    if (references.fetch_sub(1) > 1)
        return;
    for (int32_t i = 0; i < cache.faces.GetCount(); ++i)
        if (cache.faces[i] == this)
        {
            cache.faces.RemoveAt(i);
            return;
        }
}

void YFontFace::DeleteSharedFaces()
{
    FaceCache& cache = SharedFaces();
    std::lock_guard<std::mutex> guard(cache.lock);
    // Deletes faces whatever their counts, so no YFont may still hold one: its later Release would
    // reach a deleted object.
    cache.faces.DeleteAll();
}

int32_t YFontFace::GetSharedFaceCount()
{
    FaceCache& cache = SharedFaces();
    std::lock_guard<std::mutex> guard(cache.lock);
    return cache.faces.GetCount();
}
