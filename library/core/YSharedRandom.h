#pragma once

#include <atomic>
#include <cstdint>

// The one random sequence of the process: a 48-bit linear congruential generator with
// the drand48 multiplier and increment. Envelopes, modulators, random presets and the
// data tree all draw from it, from the audio thread as well as the GUI thread, so the
// state is an atomic word that every draw advances without a lock.
class YSharedRandom
{
public:
    static constexpr uint64_t Multiplier = 0x5DEECE66Dull;
    static constexpr uint64_t Increment = 11;
    static constexpr uint64_t StateMask = (1ull << 48) - 1;

    // Advances the state by one step and returns bits 16 to 47 of the new state.
    static uint32_t Draw();

    // lo + draw mod (hi - lo + 1). An empty range (hi below lo) gives lo; the draw is
    // still taken so that the sequence advances as for any other call.
    static int32_t DrawInRange(int32_t lo, int32_t hi);

    // Replaces the state (the load-time seed is the millisecond clock).
    static void Seed(uint64_t seed);
    static uint64_t GetState();

    // One step of the generator, for callers that keep a sequence of their own.
    static constexpr uint64_t Step(uint64_t state) { return (state * Multiplier + Increment) & StateMask; }
    static constexpr uint32_t Output(uint64_t state) { return static_cast<uint32_t>(state >> 16); }

private:
    static std::atomic<uint64_t> s_state;
};

// The ends of the audible frequency range on logarithmic axes: log10(20) and log10(20000).
inline constexpr double YLog10Of20 = 1.3010299956639813;
inline constexpr double YLog10Of20000 = 4.301029995663981;
