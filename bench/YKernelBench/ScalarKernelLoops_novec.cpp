// The kernel loops without the vectoriser.
#include "YKernelBench/KernelLoops.inl"

const KernelLoops& ScalarKernelLoops()
{
    return kLoops;
}
