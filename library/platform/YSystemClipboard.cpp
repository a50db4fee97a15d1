#include "platform/YSystemClipboard.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <new>

namespace
{
struct Clipboard
{
    std::mutex lock;
    std::map<uint32_t, std::vector<uint8_t>> blocks;
    YSystemClipboard::Result nextFailure = YSystemClipboard::Done;
    int nextErrorNumber = 0;

    // Takes a failure asked for by a test: true, with errno set, when there was one.
    bool TakeFailure(YSystemClipboard::Result& failure)
    {
        if (nextFailure == YSystemClipboard::Done)
            return false;
        failure = nextFailure;
        errno = nextErrorNumber;
        nextFailure = YSystemClipboard::Done;
        return true;
    }
};

Clipboard& TheClipboard()
{
    static Clipboard* const clipboard = new Clipboard;
    return *clipboard;
}
} // namespace

YSystemClipboard::Result YSystemClipboard::SetData(uint32_t format, const uint8_t* bytes, size_t size)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard held(clipboard.lock);
    Result failure = Done;
    if (clipboard.TakeFailure(failure))
        return failure;
    try
    {
        std::map<uint32_t, std::vector<uint8_t>> replaced;
        replaced.emplace(format, std::vector<uint8_t>(bytes, bytes + size));
        clipboard.blocks.swap(replaced);
    }
    catch (const std::bad_alloc&)
    {
        errno = ENOMEM;
        return MemoryFailed;
    }
    return Done;
}

YSystemClipboard::Result YSystemClipboard::GetData(uint32_t format, std::vector<uint8_t>& bytes)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard held(clipboard.lock);
    Result failure = Done;
    if (clipboard.TakeFailure(failure))
        return failure;
    const auto found = clipboard.blocks.find(format);
    if (found == clipboard.blocks.end())
    {
        errno = ENODATA;
        return NoData;
    }
    try
    {
        bytes = found->second;
    }
    catch (const std::bad_alloc&)
    {
        errno = ENOMEM;
        return MemoryFailed;
    }
    return Done;
}

void YSystemClipboard::FailNextCall(Result failure, int errorNumber)
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard held(clipboard.lock);
    clipboard.nextFailure = failure;
    clipboard.nextErrorNumber = errorNumber;
}

void YSystemClipboard::Empty()
{
    Clipboard& clipboard = TheClipboard();
    std::lock_guard held(clipboard.lock);
    clipboard.blocks.clear();
}
