#include "hosts/vst3/YVST3HostRunLoop.h"

#include "hosts/vst3/YVST3RunLoopHandler.h"

using namespace Steinberg;

std::unique_ptr<YVST3HostRunLoop> YVST3HostRunLoop::Find(FUnknown* context)
{
    Linux::IRunLoop* found = YVST3RunLoopTimer::QueryRunLoop(context);
    return found ? std::unique_ptr<YVST3HostRunLoop>(new YVST3HostRunLoop(found)) : nullptr;
}

YVST3HostRunLoop::~YVST3HostRunLoop()
{
    Stop();
    loop->release();
}

bool YVST3HostRunLoop::WatchDescriptor(int descriptor, std::function<void()> onReadable)
{
    StopWatching();
    eventHandler = new YVST3EventHandler(std::move(onReadable));
    if (loop->registerEventHandler(eventHandler, descriptor) == kResultOk)
        return true;
    eventHandler->release();
    eventHandler = nullptr;
    return false;
}

bool YVST3HostRunLoop::StartTimer(uint32_t periodMs, std::function<void()> onTimer)
{
    return timer.StartOn(*loop, periodMs, std::move(onTimer));
}

void YVST3HostRunLoop::Stop()
{
    StopWatching();
    timer.Stop();
}

void YVST3HostRunLoop::StopWatching()
{
    if (!eventHandler)
        return;
    eventHandler->Forget();
    loop->unregisterEventHandler(eventHandler);
    YVST3RetireRunLoopHandler(eventHandler);
    eventHandler = nullptr;
}
