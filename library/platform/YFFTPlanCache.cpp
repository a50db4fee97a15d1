#include "platform/YFFTPlanCache.h"

#include "platform/YLibraryObject.h"
#include "platform/YSystemServices.h"
#include "platform/YThreadPriority.h"

#include <fftw3.h>

#include <algorithm>
#include <cstdlib>

#include <unistd.h>

namespace
{
// Every planner call of this copy of the library (plans made, destroyed, wisdom read and
// written), so that its own settings (the time limit) and wisdom steps go together.
std::mutex& PlannerLock()
{
    static std::mutex lock;
    // FFTW has one planner for the whole process, shared with everyone else who uses the same
    // FFTW (the host, other plug-ins, another copy of this library): a lock of ours cannot
    // keep them out. FFTW's own thread-safe planner serialises every plan made and destroyed
    // in the process; it is switched on before this copy's first plan (each copy does, once is
    // enough and more do no harm). FFTW's planner and wisdom live as long as the process, and
    // its cleanup would undo everyone else's plans: FFTW and its planner lock stay loaded when
    // this library is unloaded.
    [[maybe_unused]] static const bool threadSafe = [] {
        fftwf_make_planner_thread_safe();
        YSystemServices::KeepLibraryLoaded(reinterpret_cast<const void*>(&fftwf_make_planner_thread_safe));
        return YSystemServices::KeepLibraryLoaded(reinterpret_cast<const void*>(&fftwf_plan_dft_r2c_1d));
    }();
    return lock;
}

// FFTW's thread-safe mode cannot cover a plan already under way in the process when it is
// switched on: it is switched on as the library loads, before a host that loaded it plans
// beside it.
[[maybe_unused]] const bool g_PlannerSafeFromTheStart = (PlannerLock(), true);

// Work arrays of the library's own alignment for the planner, which measures on them.
struct PlanningArrays
{
    explicit PlanningArrays(int n)
        : samples(static_cast<float*>(fftwf_malloc(sizeof(float) * size_t(n)))),
          spectrum(static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * size_t(n / 2 + 1))))
    {
    }
    ~PlanningArrays()
    {
        fftwf_free(samples);
        fftwf_free(spectrum);
    }
    PlanningArrays(const PlanningArrays&) = delete;
    PlanningArrays& operator=(const PlanningArrays&) = delete;

    bool IsValid() const { return samples && spectrum; }

    float* samples;
    fftwf_complex* spectrum;
};

// Under the planner lock.
void DestroyLocked(const YFFTPlans* plans)
{
    if (!plans)
        return;
    if (plans->Forward)
        fftwf_destroy_plan(plans->Forward);
    if (plans->Inverse)
        fftwf_destroy_plan(plans->Inverse);
    delete plans;
}

// Under the planner lock: both plans of n points, or null.
YFFTPlans* MakePlansLocked(int n, unsigned flags, PlanningArrays& arrays, bool measured)
{
    if (!arrays.IsValid())
        return nullptr;
    auto* plans = new YFFTPlans;
    plans->Measured = measured;
    plans->Forward = fftwf_plan_dft_r2c_1d(n, arrays.samples, arrays.spectrum, flags);
    plans->Inverse = plans->Forward ? fftwf_plan_dft_c2r_1d(n, arrays.spectrum, arrays.samples, flags) : nullptr;
    if (!plans->Inverse)
    {
        DestroyLocked(plans);
        return nullptr;
    }
    return plans;
}

// Under the planner lock: makes the plans the slot's, unless it holds some already
// (then they are kept and these destroyed).
const YFFTPlans* PublishLocked(std::atomic<const YFFTPlans*>& slot, const YFFTPlans* plans)
{
    const YFFTPlans* expected = nullptr;
    if (slot.compare_exchange_strong(expected, plans, std::memory_order_acq_rel))
        return plans;
    DestroyLocked(plans);
    return expected;
}

// Freed at the library's end (its destructor ends the measuring thread).
constinit YLibraryObject<YFFTPlanCache> g_Shared;

// The measuring thread ends with the library's static objects already: it must not go on
// while they are destroyed at exit.
struct SharedCacheStop
{
    ~SharedCacheStop()
    {
        if (YFFTPlanCache* cache = g_Shared.Find())
            cache->StopMeasuring();
    }
} g_SharedCacheStop;
} // namespace

YFFTPlanCache& YFFTPlanCache::Shared()
{
    return g_Shared.Get();
}

YFFTPlanCache::~YFFTPlanCache()
{
    StopMeasuring();
    std::lock_guard<std::mutex> planner(PlannerLock());
    for (Entry& entry : entries)
    {
        DestroyLocked(entry.estimated.load());
        DestroyLocked(entry.measured.load());
    }
}

const YFFTPlans* YFFTPlanCache::Get(int order, Planning planning)
{
    if (order < 1 || order > MaxOrder)
        return nullptr;
    Entry& entry = entries[order];
    if (planning == Planning::Best)
    {
        if (const YFFTPlans* measured = entry.measured.load(std::memory_order_acquire))
            return measured;
        LoadWisdomOnce();
        if (const YFFTPlans* fromWisdom = GetFromWisdom(order))
            return fromWisdom;
    }
    const YFFTPlans* estimated = GetEstimated(order);
    if (estimated && planning == Planning::Best)
        Queue(order);
    return estimated;
}

const YFFTPlans* YFFTPlanCache::GetEstimated(int order)
{
    std::atomic<const YFFTPlans*>& slot = entries[order].estimated;
    if (const YFFTPlans* estimated = slot.load(std::memory_order_acquire))
        return estimated;
    PlanningArrays arrays(1 << order);
    std::lock_guard<std::mutex> planner(PlannerLock());
    if (const YFFTPlans* estimated = slot.load(std::memory_order_acquire))
        return estimated;
    YFFTPlans* plans = MakePlansLocked(1 << order, FFTW_ESTIMATE, arrays, false);
    return plans ? PublishLocked(slot, plans) : nullptr;
}

const YFFTPlans* YFFTPlanCache::GetFromWisdom(int order)
{
    Entry& entry = entries[order];
    if (!wisdomImported.load() || entry.wisdomTried.exchange(true))
        return nullptr;
    PlanningArrays arrays(1 << order);
    // A measurement holds the planner for seconds: then the size is measured in its turn.
    std::unique_lock<std::mutex> planner(PlannerLock(), std::try_to_lock);
    if (!planner.owns_lock())
    {
        entry.wisdomTried.store(false);
        return nullptr;
    }
    YFFTPlans* plans = MakePlansLocked(1 << order, FFTW_MEASURE | FFTW_WISDOM_ONLY, arrays, true);
    return plans ? PublishLocked(entry.measured, plans) : nullptr;
}

void YFFTPlanCache::LoadWisdomOnce()
{
    if (wisdomLoaded.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> loading(wisdomLock);
    if (wisdomLoaded.load())
        return;
    YFFTWisdomStore* source = nullptr;
    {
        std::lock_guard<std::mutex> state(stateLock);
        source = store;
    }
    const std::string wisdom = source ? source->Load() : std::string();
    if (!wisdom.empty())
    {
        // Wisdom that does not parse leaves the library's wisdom as it was.
        std::lock_guard<std::mutex> planner(PlannerLock());
        if (fftwf_import_wisdom_from_string(wisdom.c_str()) != 0)
            wisdomImported.store(true);
    }
    wisdomLoaded.store(true, std::memory_order_release);
}

void YFFTPlanCache::Queue(int order)
{
    if (order > MaxMeasuredOrder || entries[order].queued.exchange(true))
        return;
    std::lock_guard<std::mutex> state(stateLock);
    pending |= 1u << order;
    queuedAt[order] = std::chrono::steady_clock::now();
    if (store && !stopping && !thread.joinable())
        StartThreadLocked();
    changed.notify_all();
}

int YFFTPlanCache::TakeQueuedLocked(bool dueOnly)
{
    const auto now = std::chrono::steady_clock::now();
    for (int order = 1; order <= MaxMeasuredOrder; ++order)
        if ((pending & (1u << order)) && (!dueOnly || queuedAt[order] + measuringDelay <= now))
        {
            pending &= ~(1u << order);
            return order;
        }
    return -1;
}

std::chrono::steady_clock::time_point YFFTPlanCache::NextDueLocked() const
{
    auto due = std::chrono::steady_clock::time_point::max();
    for (int order = 1; order <= MaxMeasuredOrder; ++order)
        if (pending & (1u << order))
            due = std::min(due, queuedAt[order] + measuringDelay);
    return due;
}

void YFFTPlanCache::EstimateMeasurableSizes()
{
    if (measurableEstimated.exchange(true))
        return;
    for (int order = 1; order <= MaxMeasuredOrder; ++order)
        GetEstimated(order);
}

bool YFFTPlanCache::IsStopping()
{
    std::lock_guard<std::mutex> state(stateLock);
    return stopping;
}

bool YFFTPlanCache::Measure(int order, bool stoppable)
{
    Entry& entry = entries[order];
    if (entry.measured.load(std::memory_order_acquire) || (stoppable && IsStopping()))
        return false;
    const int n = 1 << order;
    PlanningArrays arrays(n);
    if (!arrays.IsValid())
        return false;
    double timeLimit = 0.0;
    {
        std::lock_guard<std::mutex> state(stateLock);
        timeLimit = measuringTimeLimit;
    }
    // One plan per hold of the planner, so that others plan in between.
    fftwf_plan forward = nullptr;
    {
        std::lock_guard<std::mutex> planner(PlannerLock());
        fftwf_set_timelimit(timeLimit);
        forward = fftwf_plan_dft_r2c_1d(n, arrays.samples, arrays.spectrum, FFTW_MEASURE);
        fftwf_set_timelimit(FFTW_NO_TIMELIMIT);
    }
    const bool stopped = stoppable && IsStopping();
    std::lock_guard<std::mutex> planner(PlannerLock());
    fftwf_plan inverse = nullptr;
    if (forward && !stopped)
    {
        fftwf_set_timelimit(timeLimit);
        inverse = fftwf_plan_dft_c2r_1d(n, arrays.spectrum, arrays.samples, FFTW_MEASURE);
        fftwf_set_timelimit(FFTW_NO_TIMELIMIT);
    }
    auto* plans = new YFFTPlans{forward, inverse, true};
    if (!inverse)
    {
        DestroyLocked(plans);
        return false;
    }
    return PublishLocked(entry.measured, plans) == plans;
}

void YFFTPlanCache::SaveWisdom()
{
    YFFTWisdomStore* target = nullptr;
    {
        std::lock_guard<std::mutex> state(stateLock);
        target = store;
    }
    if (!target)
        return;
    // What another process saved meanwhile is kept too.
    const std::string saved = target->Load();
    std::string wisdom;
    {
        std::lock_guard<std::mutex> planner(PlannerLock());
        if (!saved.empty())
            fftwf_import_wisdom_from_string(saved.c_str());
        if (char* text = fftwf_export_wisdom_to_string())
        {
            wisdom = text;
            std::free(text);
        }
    }
    if (!wisdom.empty())
        target->Save(wisdom);
}

void YFFTPlanCache::SetWisdomStore(YFFTWisdomStore* newStore)
{
    StopMeasuring();
    for (Entry& entry : entries)
        entry.wisdomTried.store(false);
    {
        std::lock_guard<std::mutex> loading(wisdomLock);
        wisdomLoaded.store(false);
    }
    std::lock_guard<std::mutex> state(stateLock);
    store = newStore;
    stopping = false;
    if (store && pending != 0)
        StartThreadLocked();
}

void YFFTPlanCache::SetMeasuringDelay(std::chrono::milliseconds delay)
{
    std::lock_guard<std::mutex> state(stateLock);
    measuringDelay = delay;
    changed.notify_all();
}

void YFFTPlanCache::SetMeasuringPriority(int level)
{
    std::lock_guard<std::mutex> state(stateLock);
    measuringPriority = level;
}

void YFFTPlanCache::SetMeasuringTimeLimit(double seconds)
{
    std::lock_guard<std::mutex> state(stateLock);
    measuringTimeLimit = seconds < 0.0 ? FFTW_NO_TIMELIMIT : seconds;
}

int YFFTPlanCache::MeasureQueuedNow(std::chrono::steady_clock::time_point deadline)
{
    EstimateMeasurableSizes();
    int count = 0;
    for (;;)
    {
        int order = -1;
        {
            std::unique_lock<std::mutex> state(stateLock);
            order = std::chrono::steady_clock::now() < deadline ? TakeQueuedLocked(false) : -1;
            if (order < 0)
            {
                changed.wait(state, [&] { return measuringNow == 0; });
                break;
            }
            ++measuringNow;
        }
        if (Measure(order, false))
            ++count;
        std::lock_guard<std::mutex> state(stateLock);
        --measuringNow;
        changed.notify_all();
    }
    if (count > 0)
        SaveWisdom();
    return count;
}

void YFFTPlanCache::StopMeasuring()
{
    std::thread ending;
    {
        std::lock_guard<std::mutex> state(stateLock);
        stopping = true;
        ending = std::move(thread);
        changed.notify_all();
    }
    if (ending.joinable())
        ending.join();
}

void YFFTPlanCache::StartThreadLocked()
{
    thread = std::thread([this, priority = measuringPriority] { ThreadMain(priority); });
}

void YFFTPlanCache::ThreadMain(int priority)
{
    YThreadPriority::Apply(gettid(), priority);
    std::unique_lock<std::mutex> state(stateLock);
    while (!stopping)
    {
        if (pending == 0)
        {
            changed.wait(state);
            continue;
        }
        const int order = TakeQueuedLocked(true);
        if (order < 0)
        {
            changed.wait_until(state, NextDueLocked());
            continue;
        }
        ++measuringNow;
        state.unlock();
        EstimateMeasurableSizes();
        const bool measured = Measure(order, true);
        if (measured)
            SaveWisdom();
        state.lock();
        if (!measured && stopping)
            pending |= 1u << order; // for the next thread
        --measuringNow;
        changed.notify_all();
    }
}
