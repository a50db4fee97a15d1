#include "hosts/vst3/YVST3RunLoopTimer.h"

#include "hosts/vst3/YVST3RunLoopHandler.h"

using namespace Steinberg;
using namespace Steinberg::Linux;

IRunLoop* YVST3RunLoopTimer::QueryRunLoop(FUnknown* context)
{
    IRunLoop* loop = nullptr;
    if (!context || context->queryInterface(IRunLoop::iid.Data(), reinterpret_cast<void**>(&loop)) != kResultOk)
        return nullptr;
    return loop;
}

namespace
{
void Release(IRunLoop*& loop)
{
    if (loop)
        loop->release();
    loop = nullptr;
}
} // namespace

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
    IRunLoop* found = QueryRunLoop(context);
    if (!found && offeredLoop)
    {
        found = offeredLoop;
        found->addRef();
    }
    if (!found)
    {
        Stop();
        return false;
    }
    const bool started = StartOn(*found, periodMs, std::move(work));
    Release(found);
    return started;
}

bool YVST3RunLoopTimer::StartOn(IRunLoop& runLoop, uint32_t periodMs, std::function<void()> work)
{
    Stop();
    handler = new YVST3TimerHandler(std::move(work));
    if (runLoop.registerTimer(handler, periodMs) != kResultOk)
    {
        handler->release();
        handler = nullptr;
        return false;
    }
    runLoop.addRef();
    loop = &runLoop;
    return true;
}

void YVST3RunLoopTimer::Stop()
{
    if (!handler)
        return;
    handler->Forget();
    loop->unregisterTimer(handler);
    YVST3RetireRunLoopHandler(handler);
    handler = nullptr;
    Release(loop);
}
