// The reference loops as the compiler vectorises them at -O3.
#include "YVectorBench/ReferenceLoops.inl"

const ReferenceLoops& AutoVectorisedLoops()
{
    return kLoops;
}
