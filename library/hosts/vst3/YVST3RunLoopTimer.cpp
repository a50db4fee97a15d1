#include "hosts/vst3/YVST3RunLoopTimer.h"

#include "core/YEntryGuard.h"

#include <atomic>

using namespace Steinberg;
using namespace Steinberg::Linux;

namespace
{
IRunLoop* QueryRunLoop(FUnknown* context)
{
    IRunLoop* loop = nullptr;
    if (!context || context->queryInterface(IRunLoop::iid.Data(), reinterpret_cast<void**>(&loop)) != kResultOk)
        return nullptr;
    return loop;
}

void Release(IRunLoop*& loop)
{
    if (loop)
        loop->release();
    loop = nullptr;
}
} // namespace

// The object the host's run loop holds: counted on its own, so that a host that keeps a
// reference a little longer never calls into a stopped timer; Forget cuts it off.
class YVST3RunLoopTimer::Handler final : public ITimerHandler
{
public:
    explicit Handler(std::function<void()> work) : work(std::move(work)) {}

    tresult queryInterface(const TUID iid, void** obj) override
    {
        if (!obj)
            return kInvalidArgument;
        *obj = nullptr;
        if (!FUnknown::iid.Matches(iid) && !ITimerHandler::iid.Matches(iid))
            return kNoInterface;
        addRef();
        *obj = static_cast<ITimerHandler*>(this);
        return kResultOk;
    }
    uint32 addRef() override { return ++references; }
    uint32 release() override
    {
        const uint32 left = --references;
        if (left == 0)
            delete this;
        return left;
    }
    void onTimer() override
    {
        // A copy: the work may stop this timer while it runs.
        if (const std::function<void()> run = work)
            RunGuarded("YVST3RunLoopTimer::onTimer", run);
    }
    void Forget() { work = nullptr; }

private:
    std::atomic<uint32> references{1};
    std::function<void()> work;
};

YVST3RunLoopTimer::~YVST3RunLoopTimer()
{
    Stop();
    Release(offeredLoop);
}

void YVST3RunLoopTimer::OfferContext(FUnknown* context)
{
    IRunLoop* found = QueryRunLoop(context);
    Release(offeredLoop);
    offeredLoop = found;
}

bool YVST3RunLoopTimer::Start(FUnknown* context, uint32_t periodMs, std::function<void()> work)
{
    Stop();
    loop = QueryRunLoop(context);
    if (!loop && offeredLoop)
    {
        loop = offeredLoop;
        loop->addRef();
    }
    if (!loop)
        return false;
    handler = new Handler(std::move(work));
    if (loop->registerTimer(handler, periodMs) == kResultOk)
        return true;
    handler->release();
    handler = nullptr;
    Release(loop);
    return false;
}

void YVST3RunLoopTimer::Stop()
{
    if (!handler)
        return;
    handler->Forget();
    loop->unregisterTimer(handler);
    handler->release();
    handler = nullptr;
    Release(loop);
}
