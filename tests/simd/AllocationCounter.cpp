// The params tests' allocation counter, linked into this program too: the kernels run on the
// audio thread and must allocate nothing.
#include "../params/AllocationCounter.cpp"
