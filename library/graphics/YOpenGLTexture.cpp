// The texture descriptors' lifecycle: the live list, the deletion queue and the
// process-wide limits. Getting and uploading textures is in raster/YOpenGLTextureUpload.cpp.
#include "graphics/YOpenGLTexture.h"

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "platform/YGLFunctions.h"
#include "platform/YLibraryObject.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <mutex>

namespace
{
// The live descriptors, the queued texture names and whether the shared context lives:
// one lock over all three, since descriptors come and go on any thread.
struct TextureRegistry
{
    std::mutex lock;
    std::vector<YOpenGLTexture*> live;
    std::vector<uint32_t> queued;
    bool sharedContextAlive = false;
};

// Freed at the library's end: at exit descriptors go with images that static destructors
// delete in any order, and each one still takes itself out of the registry.
TextureRegistry& Registry()
{
    static constinit YLibraryObject<TextureRegistry> registry;
    return registry.Get();
}

std::atomic<int32_t> g_maxTextureSize{INT32_MAX};
std::atomic<bool> g_nonPowerOfTwo{true};

void QueueLocked(TextureRegistry& registry, uint32_t name)
{
    if (name != 0 && registry.sharedContextAlive)
        registry.queued.push_back(name);
}

} // namespace

YOpenGLTexture::YOpenGLTexture(uint32_t name_) : name(name_)
{
    TextureRegistry& registry = Registry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    registry.live.push_back(this);
}

YOpenGLTexture::~YOpenGLTexture()
{
    {
        TextureRegistry& registry = Registry();
        const std::lock_guard<std::mutex> guard(registry.lock);
        const auto found = std::find(registry.live.rbegin(), registry.live.rend(), this);
        if (found != registry.live.rend())
            registry.live.erase(std::next(found).base());
        QueueLocked(registry, name);
    }
    subTextures.clear();
}

void YOpenGLTexture::QueueTextureName(uint32_t textureName)
{
    TextureRegistry& registry = Registry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    QueueLocked(registry, textureName);
}

// --- Process-wide state ------------------------------------------------------------------

int32_t YOpenGLTexture::GetMaxTextureSize()
{
    return g_maxTextureSize.load(std::memory_order_relaxed);
}

void YOpenGLTexture::SetMaxTextureSize(int32_t size)
{
    g_maxTextureSize.store(size, std::memory_order_relaxed);
}

bool YOpenGLTexture::AreNonPowerOfTwoTexturesAllowed()
{
    return g_nonPowerOfTwo.load(std::memory_order_relaxed);
}

void YOpenGLTexture::SetNonPowerOfTwoTexturesAllowed(bool allowed)
{
    g_nonPowerOfTwo.store(allowed, std::memory_order_relaxed);
}

void YOpenGLTexture::SetSharedContextAlive(bool alive)
{
    TextureRegistry& registry = Registry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    registry.sharedContextAlive = alive;
}

void YOpenGLTexture::FlushDeletedTextures()
{
    TextureRegistry& registry = Registry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    if (registry.queued.empty())
        return;
    YGL().DeleteTextures(GLsizei(registry.queued.size()), registry.queued.data());
    registry.queued.clear();
}

void YOpenGLTexture::ReleaseAll()
{
    TextureRegistry& registry = Registry();
    for (;;)
    {
        YOpenGLTexture* last = nullptr;
        {
            const std::lock_guard<std::mutex> guard(registry.lock);
            if (registry.live.empty())
                return;
            last = registry.live.back();
        }
        YBitmapBase* owner = last->ownerBitmap ? static_cast<YBitmapBase*>(last->ownerBitmap)
                                               : static_cast<YBitmapBase*>(last->ownerMask);
        if (owner && owner->GetTexture())
            owner->ReleaseTexture(); // the whole-image descriptor, with its sub-textures
        else
            delete last;
    }
}

int32_t YOpenGLTexture::GetLiveCount()
{
    TextureRegistry& registry = Registry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    return int32_t(registry.live.size());
}

int32_t YOpenGLTexture::GetQueuedCount()
{
    TextureRegistry& registry = Registry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    return int32_t(registry.queued.size());
}

