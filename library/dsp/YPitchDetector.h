#pragma once

#include <cstdint>
#include <vector>

// Fundamental-frequency estimation of a mono signal. This form analyses one block as a
// whole: the difference function of the block with itself (through an FFT
// autocorrelation), normalised by its running mean, gives the period as its first deep
// minimum between the highest and lowest frequency, refined by a parabola through its
// neighbours. The output frequency is -1 until a pitch is found and keeps its value when a
// later analysis finds none.
class YPitchDetector
{
public:
    YPitchDetector() = default;

    // The analysis frame size in samples; the block must hold at least two frames' worth
    // of periods of the lowest frequency to find it.
    void SetFrameSize(int32_t size) { frameSize = size; }
    int32_t GetFrameSize() const { return frameSize; }
    void SetFrequencyRange(double lowest, double highest);
    void Setup(double sampleRate);
    void Reset() { outputFrequency = -1.0; }

    // Analyses count samples and updates the output frequency when it finds a pitch.
    void Analyze(const float* samples, int32_t count);
    double GetOutputFrequency() const { return outputFrequency; }

private:
    double DifferenceMinimum(const std::vector<double>& normalized, int32_t minLag, int32_t maxLag) const;

    double rate = 0.0;
    double lowestFrequency = 20.0;
    double highestFrequency = 5000.0;
    int32_t frameSize = 4096;
    double outputFrequency = -1.0;
};
