#pragma once

#include "platform/YProcessor.h"

// The staged spin of the framework's waiting loops: 64 checks in a row, 256 checks each
// after one processor pause, 256 each after 4 pauses, then either 256 each after 16 pauses
// (spin) or one yield of the processor. Ends at the first check that passes.
class YBackoff
{
public:
    static constexpr int kPlainChecks = 64;
    static constexpr int kPausedChecks = 256;

    // check() is called at every check; returns whether one passed.
    template <typename Check>
    static bool Wait(Check&& check, bool spin)
    {
        for (int i = 0; i < kPlainChecks; ++i)
            if (check())
                return true;
        if (PausedChecks(check, 1) || PausedChecks(check, 4))
            return true;
        if (spin)
            return PausedChecks(check, 16);
        YProcessor::SwitchToThread();
        return false;
    }

private:
    template <typename Check>
    static bool PausedChecks(Check& check, int pauses)
    {
        for (int i = 0; i < kPausedChecks; ++i)
        {
            for (int p = 0; p < pauses; ++p)
                YProcessor::Pause();
            if (check())
                return true;
        }
        return false;
    }
};
