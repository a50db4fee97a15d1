#pragma once

#include "dsp/YDelayLine.h"

#include <cstdint>
#include <vector>

// The delay lines of a multiband plug-in's band latency compensation: per band one line
// per input bus and channel (line b x C + c). The lines and their rings are made at
// set-up for the longest delay expected, so that the per-block length changes on the
// audio thread only move within the rings. A set not in use passes nothing through.
class YBandDelaySet
{
public:
    // bands x lines lines, each ring room for capacity samples; every line at length 0.
    void Prepare(int32_t bands, int32_t lines, int32_t capacity);
    // Takes the set out of use: every line back to length 0 (memory kept).
    void Disable();
    // Puts the set in use (its lines keep their lengths).
    void Enable() { active = true; }
    // Zeroes every ring, keeping the lengths.
    void ZeroAll();
    // Frees everything.
    void Clear();

    bool IsActive() const { return active; }
    int32_t GetBandCount() const { return int32_t(lines.size()); }
    int32_t GetLineCount() const { return lineCount; }
    YDelayLine& Line(int32_t band, int32_t line) { return lines[size_t(band)][size_t(line)]; }
    // Sets every line of the band to length samples (0: pass-through).
    void SetBandLength(int32_t band, int32_t length);

private:
    std::vector<std::vector<YDelayLine>> lines;
    int32_t lineCount = 0;
    bool active = false;
};
