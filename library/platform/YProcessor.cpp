/*
 * Gives spinning code a CPU pause, empty on processors other than x86, and a scheduler yield.
 */
#include "platform/YProcessor.h"

#include <sched.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

void YProcessor::Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

void YProcessor::SwitchToThread()
{
    sched_yield();
}
