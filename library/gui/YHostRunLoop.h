#pragma once

#include <cstdint>
#include <functional>

// The loop of a host's UI thread as an editor window embedded in the host's window sees
// it. There is no process-wide event loop on Linux: the host calls us from its own loop
// when the window layer's descriptor has data and at a timer, on its UI thread. The host
// adapters fill it from what their host offers (VST 3: the frame's Linux run loop).
class YHostRunLoop
{
public:
    virtual ~YHostRunLoop() = default;

    // Calls onReadable on the host's UI thread whenever the descriptor has data to read;
    // false when the host refuses.
    virtual bool WatchDescriptor(int descriptor, std::function<void()> onReadable) = 0;
    // Calls onTimer on the host's UI thread every period; false when the host refuses.
    virtual bool StartTimer(uint32_t periodMs, std::function<void()> onTimer) = 0;
    // Unregisters the descriptor and the timer; neither call comes once it has returned.
    virtual void Stop() = 0;
    // Objects that answer the same stand for one loop of the host (a host may hand each of
    // its editor views another object of one loop): the window layer registers with that
    // loop once. By default each object is a loop of its own.
    virtual const void* GetIdentity() const { return this; }
};
