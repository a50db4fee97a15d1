#pragma once

#include "simd/biquad/YBiquad.h"

#include <cstdint>
#include <memory>
#include <vector>

class YBandEqualizer;
class YEqualizerBand;

// One designed filter section of an equaliser: its biquad, the channels it acts on
// (shown in the graph of channel 0 and 1) and the band it came from (none for the
// audition band-pass).
struct YBandSection
{
    YBiquad Filter;
    bool ShownInGraph[2] = {false, false};
    YEqualizerBand* Band = nullptr;
};

// The equaliser's list of sections. Records beyond the count are kept as spares for
// reuse, so that a rebuild on the audio thread neither allocates (within the reserve)
// nor frees.
class YBandSectionList
{
public:
    // Makes spare records up to n in all (not on the audio thread).
    void Reserve(int32_t n);
    // Grows to n records (spares first, then new zeroed ones); shrinks to n when asked.
    void SetSectionCount(int32_t n, bool shrink);
    // Drops the records from n on: kept as spares with keepSpares, released otherwise.
    void TruncateSections(int32_t n, bool keepSpares);

    int32_t GetCount() const { return count; }
    int32_t GetReserved() const { return int32_t(records.size()); }
    YBandSection& operator[](int32_t i) { return *records[size_t(i)]; }
    const YBandSection& operator[](int32_t i) const { return *records[size_t(i)]; }

private:
    std::vector<std::unique_ptr<YBandSection>> records;
    int32_t count = 0;
};

// Appends the sections of one band at the used count and advances it: a cascade of
// Order + 1 stages for the cut, pass, notch and all-pass types, the fundamental and its
// harmonic partials for the peak and shelf types, and while the equaliser listens to a
// band the part of the signal that the band changes.
void BuildBandSections(const YBandEqualizer& equalizer, YEqualizerBand& band, YBandSectionList& list,
                       int32_t& usedCount);
