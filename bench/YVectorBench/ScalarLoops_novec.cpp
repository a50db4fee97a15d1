// The reference loops without the vectoriser.
#include "YVectorBench/ReferenceLoops.inl"

const ReferenceLoops& ScalarLoops()
{
    return kLoops;
}
