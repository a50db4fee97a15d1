#pragma once

#include <cstddef>
#include <functional>

// Runs the body on a new thread whose stack has the given size (a host's worker or
// audio thread may have one of 256 KB or less) and waits for it. Code that puts large
// scratch blocks on the stack overflows it and crashes the test.
void RunOnSmallStack(size_t stackBytes, const std::function<void()>& body);
