#pragma once

#include "platform/YVST3Interfaces.h"

#include <functional>

class YVST3TimerHandler;

// Work that must run periodically on the host's UI thread, driven by the Linux run loop
// that the host offers: the one of the instance's host context (initialize), else the one
// of the factory's host context (IPluginFactory3::setHostContext). The host calls the
// work on its UI thread, where VST 3 allows the controller to call the component handler,
// also while no editor is open.
class YVST3RunLoopTimer
{
public:
    YVST3RunLoopTimer() = default;
    // Stops the timer.
    ~YVST3RunLoopTimer();
    YVST3RunLoopTimer(const YVST3RunLoopTimer&) = delete;
    YVST3RunLoopTimer& operator=(const YVST3RunLoopTimer&) = delete;

    // Keeps the run loop that the context offers, if any, for a later Start without one.
    void OfferContext(Steinberg::FUnknown* context);
    // Registers the work every period with the run loop of the context, else the offered
    // one. False when neither offers a run loop or the host refuses the timer.
    bool Start(Steinberg::FUnknown* context, uint32_t periodMs, std::function<void()> work);
    // The same with the given run loop.
    bool StartOn(Steinberg::Linux::IRunLoop& runLoop, uint32_t periodMs, std::function<void()> work);
    // Unregisters the timer; the work is never called again.
    void Stop();
    bool IsRunning() const { return handler != nullptr; }

    // The run loop the context offers, counted (the caller releases it); null when none.
    static Steinberg::Linux::IRunLoop* QueryRunLoop(Steinberg::FUnknown* context);

private:
    Steinberg::Linux::IRunLoop* offeredLoop = nullptr;
    Steinberg::Linux::IRunLoop* loop = nullptr;
    YVST3TimerHandler* handler = nullptr;
};
