#pragma once

#include "graphics/YOpenGLTexture.h"
#include "graphics/YRect.h"

#include <cstdint>
#include <memory>
#include <utility>

// An object another subsystem keeps with an image (a cached variant, a handle); an
// owning attachment slot deletes it.
class YImageAttachment
{
public:
    virtual ~YImageAttachment() = default;
};

// One attachment slot of an image: a key of -1 marks a free slot.
struct YAttachmentSlot
{
    int32_t key = -1;
    int32_t kind = 0;
    YImageAttachment* object = nullptr;
};

// What bitmaps and coverage masks share: the size, the clip rectangle that drawing may
// change, the state flags and the density at which the image is laid out.
class YBitmapBase
{
public:
    enum Flags : uint8_t
    {
        ChangedFlag = 1, // pixels changed since a texture was last made from them
        SharpFlag = 2,   // magnified without smoothing
        ZoomFlag = 4     // laid out at the drawer's scale divided by the density
    };

    static constexpr int32_t AttachmentSlotCount = 8;
    // The slot kind whose object belongs to the slot.
    static constexpr int32_t OwnedAttachment = 2;

    YBitmapBase() = default;
    YBitmapBase(const YBitmapBase&) = delete;
    YBitmapBase& operator=(const YBitmapBase&) = delete;
    virtual ~YBitmapBase()
    {
        for (int32_t i = 0; i < AttachmentSlotCount; ++i)
            ResetAttachment(i);
    }

    // --- Attachment slots (indices 0 to 7; others are ignored) ---
    // The slot is reset first, then takes the key, kind and object.
    void SetAttachment(int32_t index, int32_t key, int32_t kind, YImageAttachment* object)
    {
        if (index < 0 || index >= AttachmentSlotCount)
            return;
        ResetAttachment(index);
        attachments[index] = YAttachmentSlot{key, kind, object};
    }
    // Key back to -1 and kind to 0; an owned object is deleted.
    void ResetAttachment(int32_t index)
    {
        if (index < 0 || index >= AttachmentSlotCount)
            return;
        YAttachmentSlot slot = std::exchange(attachments[index], YAttachmentSlot());
        if (slot.kind == OwnedAttachment)
            delete slot.object;
    }
    const YAttachmentSlot* GetAttachment(int32_t index) const
    {
        return index >= 0 && index < AttachmentSlotCount ? &attachments[index] : nullptr;
    }
    // The index of the first slot of the key, or -1.
    int32_t FindAttachment(int32_t key) const
    {
        for (int32_t i = 0; i < AttachmentSlotCount; ++i)
            if (attachments[i].key == key && key != -1)
                return i;
        return -1;
    }

    // --- The texture descriptor of the OpenGL drawer, owned; null until first drawn ---
    YOpenGLTexture* GetTexture() const { return texture.get(); }
    void SetTexture(std::unique_ptr<YOpenGLTexture> descriptor) { texture = std::move(descriptor); }
    void ReleaseTexture() { texture.reset(); }

    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    const YRect& GetClip() const { return clip; }
    uint8_t GetFlags() const { return flags; }
    bool IsSharp() const { return (flags & SharpFlag) != 0; }
    void SetSharp(bool sharp) { flags = sharp ? flags | SharpFlag : flags & ~SharpFlag; }
    bool IsChanged() const { return (flags & ChangedFlag) != 0; }
    void SetChanged(bool changed) { flags = changed ? flags | ChangedFlag : flags & ~ChangedFlag; }
    // Pixels per display unit: 1 for ordinary images, 2 for double-resolution ones that
    // are drawn at half their pixel size.
    int8_t GetDensity() const { return density; }
    void SetDensity(int8_t value) { density = value; }

    // The rectangle that drawing respects, each edge clamped to the image. An inverted
    // result is stored as it is and makes every drawing operation draw nothing.
    void SetClipRect(const YRect& rect)
    {
        clip.left = rect.left > 0 ? rect.left : 0;
        clip.top = rect.top > 0 ? rect.top : 0;
        clip.right = rect.right < width - 1 ? rect.right : width - 1;
        clip.bottom = rect.bottom < height - 1 ? rect.bottom : height - 1;
    }

    // Width and height 0, the empty clip rectangle.
    void ResetGeometry()
    {
        width = 0;
        height = 0;
        clip = YRect();
    }

protected:
    int32_t width = 0;
    int32_t height = 0;
    YRect clip;
    uint8_t flags = ZoomFlag;
    int8_t density = 1;
    YAttachmentSlot attachments[AttachmentSlotCount];
    std::unique_ptr<YOpenGLTexture> texture;
};
