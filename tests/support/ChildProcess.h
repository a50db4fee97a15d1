#pragma once

// Runs an action in a process of its own, so that an action that may never end, or may
// take all the memory or disk there is, holds neither the test nor the machine: the child
// is killed at the deadline, as soon as its heap grows beyond the cap, and when it writes
// a file beyond the cap.

#include <cstdint>
#include <functional>
#include <string>

struct ChildOutcome
{
    bool ended = false;   // the action returned in time and within the cap
    bool overCap = false; // the child held more heap than the cap
    int64_t peak = 0;     // the most heap the child held above its start, bytes
    std::string report;   // what the action returned (its failed checks; empty when all held)
};

// The action runs in a forked copy of the test program (whatever the test set up is
// there); its heap is measured as AllocationCounter measures it. Returns once the child
// ended or was killed.
ChildOutcome RunApart(const std::function<std::string()>& action, int64_t cap, int seconds = 60);
