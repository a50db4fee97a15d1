#pragma once

#include <future>

// Runs f on another thread, waits for it and returns its result (exceptions pass through).
template <typename F>
auto OnOtherThread(F f)
{
    return std::async(std::launch::async, f).get();
}
