#include "params/YHelperControls.h"

#include <atomic>

namespace
{
std::atomic<YHelperControls::FrequencyMaker> g_frequencyMaker{nullptr};
std::atomic<YHelperControls::TimeMaker> g_timeMaker{nullptr};
std::atomic<YHelperControls::NoteMaker> g_noteMaker{nullptr};
} // namespace

void YHelperControls::SetMakers(FrequencyMaker frequency, TimeMaker time)
{
    g_frequencyMaker.store(frequency, std::memory_order_release);
    g_timeMaker.store(time, std::memory_order_release);
}

bool YHelperControls::CreateForFrequencies(YControl* parent, double lowestHertz, double highestHertz)
{
    if (!(highestHertz > 20 && lowestHertz < 20000))
        return false;
    const FrequencyMaker maker = g_frequencyMaker.load(std::memory_order_acquire);
    return maker && maker(parent, lowestHertz, highestHertz);
}

bool YHelperControls::CreateForTimes(YControl* parent)
{
    const TimeMaker maker = g_timeMaker.load(std::memory_order_acquire);
    return maker && maker(parent);
}

void YHelperControls::SetNoteMaker(NoteMaker note) { g_noteMaker.store(note, std::memory_order_release); }

bool YHelperControls::CreateForNotes(YControl* parent)
{
    const NoteMaker maker = g_noteMaker.load(std::memory_order_acquire);
    return maker && maker(parent);
}
