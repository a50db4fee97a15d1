// The kernel loops as the compiler vectorises them at -O3.
#include "YKernelBench/KernelLoops.inl"

const KernelLoops& AutoVectorisedKernelLoops()
{
    return kLoops;
}
