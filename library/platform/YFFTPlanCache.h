#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct fftwf_plan_s;

// Where the transform library's wisdom (its record of measured plans) is kept between
// sessions. A higher layer supplies one; without it plans are measured only on request.
class YFFTWisdomStore
{
public:
    virtual ~YFFTWisdomStore() = default;
    // The stored wisdom; empty when there is none or it cannot be read. Never waits for
    // anything but the disk.
    virtual std::string Load() = 0;
    // Replaces the stored wisdom; a failure is the store's to report.
    virtual void Save(const std::string& wisdom) = 0;
};

// The forward and inverse plans of one real FFT size, made for out-of-place transforms
// between arrays of the transform library's own alignment (fftwf_malloc's). Executing
// them with the new-array calls is thread-safe, so every transform of the size shares
// them.
struct YFFTPlans
{
    fftwf_plan_s* Forward = nullptr;
    fftwf_plan_s* Inverse = nullptr;
    bool Measured = false;
};

// The plans of every size, made once and kept as long as the cache: a size is first
// planned by estimate, at once, and queued for measuring. Once a store is set, a thread
// of low priority measures each queued size a short delay after its first request (so
// that a host that only makes and drops an instance while it scans plug-ins is gone
// before any measuring starts), adds it to the wisdom and saves it; later requests, in
// this session or the next one, get the measured plans. Plans handed out never change or
// go while the cache lives.
//
// The transform library's planner is one per process and not re-entrant: its own
// thread-safe mode serialises every plan made and destroyed in the process, also those of
// the host, of other plug-ins and of other copies of this library, and the caches of this
// copy run their planner calls under one lock of their own besides (FFTW's mode leaves
// reading and writing wisdom out: only these caches' own wisdom steps are kept apart). The
// measuring holds the planner for one plan at a time. A size already planned is handed out without it,
// and the estimated plans of all measurable sizes are made before the first measurement,
// so a request during a measurement never waits for it (sizes above MaxMeasuredOrder
// planned for the first time then do).
class YFFTPlanCache
{
public:
    enum class Planning
    {
        Best,     // the measured plans when known, else the estimated ones
        Estimated // the estimated plans (from wisdom where it holds the size)
    };

    static constexpr int MaxOrder = 24;
    // Larger sizes are only estimated: measuring them takes several seconds each.
    static constexpr int MaxMeasuredOrder = 17;
    // A measurement that runs longer (a loaded machine) keeps the best plan found so far;
    // the wisdom of such a plan serves no later request for measured plans.
    static constexpr double MeasuringTimeLimitSeconds = 4.0;
    static constexpr std::chrono::milliseconds DefaultMeasuringDelay{2000};
    // The measuring thread's priority level (YThreadPriority): idle, so that a host's
    // audio and user interface never wait for it.
    static constexpr int DefaultMeasuringPriority = 0;

    // The process's cache, which every YRealFFT uses unless told otherwise. It is never
    // destroyed; its measuring thread is stopped when the library unloads.
    static YFFTPlanCache& Shared();

    YFFTPlanCache() = default;
    // Stops the measuring and destroys the plans; nothing may use them any more.
    ~YFFTPlanCache();
    YFFTPlanCache(const YFFTPlanCache&) = delete;
    YFFTPlanCache& operator=(const YFFTPlanCache&) = delete;

    // The plans of 2^order points (order 1 to MaxOrder), or null when the library
    // cannot plan them. Never on the audio thread: a size's first request plans.
    const YFFTPlans* Get(int order, Planning planning);

    // Sets where wisdom is loaded from (on the next request) and saved to; null keeps it
    // in memory only. A measurement under way ends first. Not while another thread calls
    // MeasureQueuedNow.
    void SetWisdomStore(YFFTWisdomStore* store);
    // How long after its first request the thread measures a size (tests, hosts).
    void SetMeasuringDelay(std::chrono::milliseconds delay);
    // The priority level of measuring threads started from now on (tests on a loaded
    // machine, where an idle thread may never run).
    void SetMeasuringPriority(int level);
    // How long each plan's measurement may run from now on, in seconds; negative for no
    // limit (tests that read the saved wisdom back, on a loaded machine).
    void SetMeasuringTimeLimit(double seconds);
    // Measures the queued sizes on the calling thread, also those the thread is at, and
    // saves the wisdom when a store is set; returns how many sizes this call measured.
    // No size is begun once the deadline has passed (the others stay queued). For
    // benchmarks and tools that want measured plans now.
    int MeasureQueuedNow(std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());
    // Ends the measuring thread (after the plan it is measuring); sizes stay queued, and
    // measuring goes on after the next SetWisdomStore.
    void StopMeasuring();

private:
    struct Entry
    {
        std::atomic<const YFFTPlans*> estimated{nullptr};
        std::atomic<const YFFTPlans*> measured{nullptr};
        std::atomic<bool> queued{false};
        std::atomic<bool> wisdomTried{false};
    };

    const YFFTPlans* GetEstimated(int order);
    const YFFTPlans* GetFromWisdom(int order);
    void LoadWisdomOnce();
    void Queue(int order);
    // Takes the lowest queued order (due by now, unless any will do) under the state lock;
    // -1 when none.
    int TakeQueuedLocked(bool dueOnly);
    // Under the state lock: when the earliest queued size is due.
    std::chrono::steady_clock::time_point NextDueLocked() const;
    void EstimateMeasurableSizes();
    // Measures one size and publishes its plans; false when it was measured already, or
    // when stopped (stoppable only) or failed.
    bool Measure(int order, bool stoppable);
    bool IsStopping();
    void SaveWisdom();
    void StartThreadLocked();
    void ThreadMain(int priority);

    Entry entries[MaxOrder + 1];

    std::mutex wisdomLock; // the loading of the store's wisdom
    std::atomic<bool> wisdomLoaded{false};
    std::atomic<bool> wisdomImported{false};
    std::atomic<bool> measurableEstimated{false};

    std::mutex stateLock; // the queue, the store, the thread
    std::condition_variable changed;
    YFFTWisdomStore* store = nullptr;
    std::chrono::milliseconds measuringDelay = DefaultMeasuringDelay;
    int measuringPriority = DefaultMeasuringPriority;
    double measuringTimeLimit = MeasuringTimeLimitSeconds;
    std::chrono::steady_clock::time_point queuedAt[MaxMeasuredOrder + 1];
    uint32_t pending = 0;  // bit k: order k waits for its measurement
    int measuringNow = 0;  // sizes being measured by any thread
    bool stopping = false; // from StopMeasuring to the next SetWisdomStore
    std::thread thread;
};
