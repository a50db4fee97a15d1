#pragma once

#include "core/YArray.h"
#include "data/YMemoryStream.h"
#include "graphics/YFontEntry.h"
#include "graphics/YGlyph.h"

#include <atomic>
#include <cstdint>
#include <mutex>

typedef struct FT_FaceRec_* FT_Face;

// A FreeType face at one size and style: the font file's bytes (FreeType reads the face
// from them), the metrics of the chosen size and the glyphs rendered so far. Faces of
// installed fonts are shared by every YFont of the process and counted; a face read from
// a stream belongs to one font. Glyph lookups take the face's lock, so several threads
// may measure and draw with one face.
class YFontFace : public YFontEntry
{
public:
    YFontFace();
    ~YFontFace() override;
    YFontFace(const YFontFace&) = delete;
    YFontFace& operator=(const YFontFace&) = delete;

    // The largest font file read: large script fonts take some tens of megabytes.
    static constexpr int64_t MaxFileSize = int64_t(64) << 20;

    // Reads the whole file into the face's memory and opens it; the path is stored. No
    // more than MaxFileSize bytes are read, whatever size the file reports (a file of the
    // proc file system reports none and may never end): a larger one is refused with
    // "The font file \"{0}\" is too large ...".
    void LoadFile(const YString& path);
    // Copies the rest of the stream into the face's memory and opens it; a stream of more
    // than MaxFileSize bytes is refused.
    void LoadStream(YStream& stream);
    // Opens face 0 of bytes that stay alive as long as the face, then takes names and
    // styles from it. Damaged data throws YException (code 256).
    void OpenFromMemory(const void* bytes, int64_t size);
    // Face name and styles of a FreeType face: the family name, with the style name after
    // a space unless that names the plain, italic or bold style ("Invalid font family
    // name." without a family name).
    static void SetNamesFromFace(FT_Face face, YFontEntry& entry);
    // Makes the face deliver the requested styles it lacks: italic by a shear, bold by a
    // horizontal stretch.
    void EmulateStyles(bool italic, bool bold);
    // Selects the size (points at 72 dpi, or pixels when negative), shrinking the height
    // by 0.9 until FreeType accepts it; "Unable to accept required font size." when none
    // down to 1 is.
    void SetSize(double height, double width);

    // The glyph of a code (never null); rendered on first use.
    const YGlyph* GetGlyph(char16_t code);

    // A shared face for the file and styles of the description at that size, with one
    // more reference; made and cached when none matches.
    static YFontFace* AcquireSharedFace(const YFontEntry& description, double height, double width);
    // Drops one reference; a face that is not shared is deleted at once.
    void Release();
    // Deletes every shared face (the font library's stop).
    static void DeleteSharedFaces();
    static int32_t GetSharedFaceCount();

    bool IsShared() const { return shared; }
    int32_t GetReferenceCount() const { return references.load(); }
    bool IsOpen() const { return face != nullptr; }
    int32_t GetAscent() const { return ascent; }
    int32_t GetDescent() const { return descent; }
    int32_t GetLineHeight() const { return lineHeight; }
    double GetHeight() const { return height; }
    double GetWidth() const { return width; }

    static constexpr int32_t GlyphBuckets = 32;

private:
    struct MapEntry
    {
        uint16_t code;
        YGlyph* glyph;
    };
    using Bucket = YArray<MapEntry, 4, YHeapKind::Plain>;

    void CloseFace();
    // Reads the rest of a stream bounded to MaxFileSize into memory and opens it.
    void ReadAndOpen(YStream& stream);
    // Renders the glyph, then marks it loaded.
    void LoadGlyph(YGlyph& glyph, char16_t code);
    void RenderGlyph(YGlyph& glyph, char16_t code);

    std::atomic<int32_t> references{0};
    bool shared = false;
    FT_Face face = nullptr;
    std::mutex lock;
    YMemoryStream fileBytes;
    double height = 0;
    double width = 0;
    YGlyph table[256];
    Bucket buckets[GlyphBuckets];
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t lineHeight = 0;
};
