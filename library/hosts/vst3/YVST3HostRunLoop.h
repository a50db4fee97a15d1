#pragma once

#include "gui/YHostRunLoop.h"
#include "hosts/vst3/YVST3RunLoopTimer.h"
#include "platform/YVST3Interfaces.h"

#include <memory>

class YVST3EventHandler;

// The Linux run loop that a VST 3 host offers an editor (through the view's frame) as the
// loop an embedded editor window is driven by.
class YVST3HostRunLoop final : public YHostRunLoop
{
public:
    // The run loop the context offers; null when it offers none (and so no editor can
    // live in it).
    static std::unique_ptr<YVST3HostRunLoop> Find(Steinberg::FUnknown* context);
    // Stops, then lets go of the host's loop.
    ~YVST3HostRunLoop() override;

    bool WatchDescriptor(int descriptor, std::function<void()> onReadable) override;
    bool StartTimer(uint32_t periodMs, std::function<void()> onTimer) override;
    void Stop() override;
    // The host's loop object: views that are handed the same one share its registrations.
    const void* GetIdentity() const override { return loop; }

private:
    explicit YVST3HostRunLoop(Steinberg::Linux::IRunLoop* loop) : loop(loop) {}
    void StopWatching();

    Steinberg::Linux::IRunLoop* loop; // counted
    YVST3EventHandler* eventHandler = nullptr;
    YVST3RunLoopTimer timer;
};
