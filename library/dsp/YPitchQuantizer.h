#pragma once

#include <cstdint>

// Pulls a detected pitch (a fractional note number) toward the nearest allowed note, with
// a smoothed deviation and a correction that fades in after every note change.
class YPitchQuantizer
{
public:
    YPitchQuantizer() { Init(); }

    void Init();
    // After setting the rate or changing either speed.
    void UpdateCoefficients();
    // The nearest allowed note to x (near side first on ties of distance), or -1.
    int32_t NearestNote(double x) const;
    // Takes the note x, n samples after the previous one, and sets the output note.
    void Process(double x, double n);

    double CorrectionSpeed = 0.5; // 0 .. 1
    double SmoothingSpeed = 0.5;  // 0 .. 1
    double Rate = 0.0;
    int32_t CurrentNote = -1;
    double LastInput = -1.0;
    double Output = -1.0;
    double Correction = 0.0; // 0 .. 1
    double RampStep = 0.0;
    double Deviation = 0.0;
    double SmoothingTime = 0.0; // samples
    bool Allowed[12];
};
