#pragma once

#include <cstdint>

// The host's transport as one block sees it. A negative tempo, song position, bar start
// or sample position means that the host gave none. Adapters reset the record and copy
// in what the host provides before every block.
struct YTransportInfo
{
    enum : uint8_t
    {
        Playing = 1,
        PositionJumped = 2,
        PlayStateChanged = 4
    };

    double Tempo = -1.0;        // quarter notes per minute
    double SongPosition = -1.0; // quarter notes
    double BarStart = -1.0;     // song position at which the current bar starts
    int64_t SamplePosition = -1;
    int32_t Numerator = 4;
    int32_t Denominator = 4;
    double CycleStart = -1.0;
    double CycleEnd = -1.0;
    uint8_t Flags = 0;

    void Reset() { *this = YTransportInfo(); }

    // The start of the bar holding the position: floor(p / L) x L with the bar length
    // L = numerator x 4 / denominator quarter notes (a numerator or denominator below 1
    // counts as 4), so 6/8 bars start every 3 quarter notes.
    static double BarStartOf(double position, int32_t numerator, int32_t denominator);
    // A host's bar start snapped to the grid its time signature's denominator gives:
    // whole quarter notes up to x/4, halves under x/8, quarters under x/16.
    static double SnapBarStart(double barStart, int32_t denominator);
};
