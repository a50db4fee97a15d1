#pragma once

#include "core/YEntryGuard.h"
#include "platform/YVST3Interfaces.h"

#include <atomic>
#include <functional>

// Keeps our reference to handlers the host was told to unregister until the library's end:
// a host that still calls one it holds without a reference (one it had taken into the round
// of its loop that unregistered it) then finds it there, doing nothing.
void YVST3RetireRunLoopHandler(Steinberg::FUnknown* handler);

// What a host's Linux run loop holds of ours: a handler, counted on its own, so that a
// host that keeps a reference a little longer never calls into work that was stopped;
// Forget cuts it off.
template <class Interface>
class YVST3RunLoopHandler : public Interface
{
public:
    YVST3RunLoopHandler(const char* name, std::function<void()> work) : name(name), work(std::move(work)) {}
    // Virtual for release's delete; its slots follow the interface's, which stay as the
    // host expects them.
    virtual ~YVST3RunLoopHandler() = default;

    Steinberg::tresult queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        if (!obj)
            return Steinberg::kInvalidArgument;
        *obj = nullptr;
        if (!Steinberg::FUnknown::iid.Matches(iid) && !Interface::iid.Matches(iid))
            return Steinberg::kNoInterface;
        addRef();
        *obj = static_cast<Interface*>(this);
        return Steinberg::kResultOk;
    }
    Steinberg::uint32 addRef() override { return ++references; }
    Steinberg::uint32 release() override
    {
        const Steinberg::uint32 left = --references;
        if (left == 0)
            delete this;
        return left;
    }
    void Forget() { work = nullptr; }

protected:
    void Run()
    {
        // A copy: the work may stop its registration while it runs.
        if (const std::function<void()> run = work)
            RunGuarded(name, run);
    }

private:
    const char* name;
    std::atomic<Steinberg::uint32> references{1};
    std::function<void()> work;
};

class YVST3TimerHandler final : public YVST3RunLoopHandler<Steinberg::Linux::ITimerHandler>
{
public:
    explicit YVST3TimerHandler(std::function<void()> work)
        : YVST3RunLoopHandler("ITimerHandler::onTimer", std::move(work))
    {
    }
    void onTimer() override { Run(); }
};

class YVST3EventHandler final : public YVST3RunLoopHandler<Steinberg::Linux::IEventHandler>
{
public:
    explicit YVST3EventHandler(std::function<void()> work)
        : YVST3RunLoopHandler("IEventHandler::onFDIsSet", std::move(work))
    {
    }
    void onFDIsSet(Steinberg::Linux::FileDescriptor) override { Run(); }
};
