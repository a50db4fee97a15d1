#pragma once

#include "graphics/YRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class YAlphaMask;
class YBitmap;
class YBitmapBase;

// The texture that the OpenGL drawer makes from a bitmap or mask the first time it draws
// it. The image owns the descriptor and deletes it with its pixels; the descriptor is
// uploaded again only after the image changed. Every window's context shares its texture
// names, so one descriptor serves all windows. A bitmap that is tiled, or larger than
// the largest texture, gets further textures for single rectangles of it, kept sorted
// in its whole-image descriptor.
//
// Descriptors are made and loaded on the GUI thread with a context current; they may be
// destroyed on any thread: the destructor makes no OpenGL call but queues the texture
// name, under the texture lock, for the next FlushDeletedTextures.
class YOpenGLTexture
{
public:
    enum Flags : uint8_t
    {
        LoadedFlag = 1, // an upload was started since the image last changed
        SharpFlag = 2,  // magnified without smoothing (the image's sharp bit at upload)
        FailedFlag = 4, // the last upload failed: the image is skipped until it changes
        RepeatFlag = 8  // uploaded to repeat (tiling); a whole texture serves only its own wrap mode
    };

    // A descriptor of the texture name (0: none, for a descriptor made without OpenGL);
    // joins the live list.
    explicit YOpenGLTexture(uint32_t name = 0);
    virtual ~YOpenGLTexture();
    YOpenGLTexture(const YOpenGLTexture&) = delete;
    YOpenGLTexture& operator=(const YOpenGLTexture&) = delete;

    YBitmap* ownerBitmap = nullptr; // the image holding it (a sub-texture: the bitmap it was cut from)
    YAlphaMask* ownerMask = nullptr;
    uint32_t name = 0;
    uint8_t flags = 0;
    int32_t imageWidth = 0; // the picture the texture holds
    int32_t imageHeight = 0;
    int32_t textureWidth = 0; // the texture, the image size or a power-of-two padding of it
    int32_t textureHeight = 0;
    // The share of the texture the image fills; column x starts at x * scaleU / imageWidth.
    double scaleU = 1.0;
    double scaleV = 1.0;
    YRect rect{0, 0, -1, -1}; // the part of the owner bitmap held
    int32_t filter = 0;       // the filter last set on the texture (0 none yet)

    bool IsSharp() const { return (flags & SharpFlag) != 0; }
    int32_t GetSubTextureCount() const { return int32_t(subTextures.size()); }

    // --- Getting the texture of an image while drawing (context current) ---------------
    // The whole bitmap, uploaded when it changed; null for an empty bitmap. An upload
    // error is logged and the descriptor returned all the same.
    static YOpenGLTexture* Get(YBitmap& bitmap, bool repeat);
    // A rectangle of the bitmap: the whole-image texture (rect addresses the part) unless
    // the bitmap is tiled, too large for one texture or its whole texture was made for the
    // other wrap mode; then a texture of the rectangle alone, and rect becomes
    // (0, 0, w - 1, h - 1) without repeat. Null when none.
    static YOpenGLTexture* Get(YBitmap& bitmap, YRect& rect, bool repeat);
    // The mask, padded to powers of two of at least 4.
    static YOpenGLTexture* Get(YAlphaMask& mask);

    // Deletes the queued texture names (context current).
    static void FlushDeletedTextures();
    // Queues a texture name made outside a descriptor (a frame-buffer texture) for the
    // next flush; dropped when the shared context is gone.
    static void QueueTextureName(uint32_t name);

    // --- Process-wide state --------------------------------------------------------------
    // The largest texture side (the largest int32 until a context reads it).
    static int32_t GetMaxTextureSize();
    static void SetMaxTextureSize(int32_t size);
    // Whether textures may have any size; a failed upload of such a texture clears it.
    static bool AreNonPowerOfTwoTexturesAllowed();
    static void SetNonPowerOfTwoTexturesAllowed(bool allowed);
    // While the shared context lives, destroyed descriptors queue their names; without it
    // they are dropped.
    static void SetSharedContextAlive(bool alive);
    // Detaches every live descriptor from its image and deletes it (shutdown).
    static void ReleaseAll();
    static int32_t GetLiveCount();
    static int32_t GetQueuedCount();

private:
    // The image's descriptor, made or reset when the image changed; false when it need
    // not be loaded. No descriptor for an empty image.
    static bool CreateDescriptor(YBitmapBase& image, YBitmap* bitmap, YAlphaMask* mask, YOpenGLTexture*& descriptor);
    static YOpenGLTexture* MakeDescriptor();
    static YOpenGLTexture* GetSubTexture(YBitmap& bitmap, const YRect& rect, bool repeat);
    void LoadBitmap(const YBitmap& bitmap, bool repeat);
    void LoadAlphaMask(const YAlphaMask& mask);
    // Checks the upload and sets filters and wrapping; throws on an OpenGL error.
    void FinishLoad(bool repeat);
    // The descriptor when its last upload worked, else null.
    YOpenGLTexture* IfLoaded() { return (flags & FailedFlag) ? nullptr : this; }
    int32_t FindSubTexture(const YRect& rect) const;
    void InsertSubTexture(std::unique_ptr<YOpenGLTexture> texture);

    std::vector<std::unique_ptr<YOpenGLTexture>> subTextures; // sorted by rectangle
};
