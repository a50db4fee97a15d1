#include "controls/YValueTextEntry.h"

#include <atomic>

namespace
{
std::atomic<YValueTextEntry::Maker> g_maker{nullptr};
}

void YValueTextEntry::SetMaker(Maker maker) { g_maker.store(maker, std::memory_order_release); }

std::unique_ptr<YValueTextEntry> YValueTextEntry::Make(const YValueTextRequest& request)
{
    const Maker maker = g_maker.load(std::memory_order_acquire);
    return maker ? maker(request) : nullptr;
}
