#include "hosts/vst3/YVST3RunLoopHandler.h"

#include "platform/YLibraryObject.h"

#include <mutex>
#include <vector>

namespace
{
// The retired handlers, released at the library's end.
struct RetiredHandlers
{
    ~RetiredHandlers()
    {
        for (Steinberg::FUnknown* handler : handlers)
            handler->release();
    }
    std::mutex lock;
    std::vector<Steinberg::FUnknown*> handlers;
};

constinit YLibraryObject<RetiredHandlers> g_Retired;
} // namespace

void YVST3RetireRunLoopHandler(Steinberg::FUnknown* handler)
{
    RetiredHandlers& retired = g_Retired.Get();
    std::lock_guard<std::mutex> hold(retired.lock);
    retired.handlers.push_back(handler);
}
