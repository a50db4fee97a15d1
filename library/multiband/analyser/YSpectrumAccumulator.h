#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Turns the stream of magnitude frames (K = fftSize / 2 bins each) of one analyser level
// into the spectrum a curve shows. Values are natural logarithms of magnitudes when the
// feed averages logarithms, plain magnitudes otherwise; the constants suit the logarithms.
// Setup allocates; Reset, Add and Output allocate nothing (the audio thread adds).
class YSpectrumAccumulator
{
public:
    // ln(1e-10): what the averages give before their first frame.
    static constexpr float EmptyValue = -23.0258509f;
    // What the peak kinds start from.
    static constexpr float ResetValue = -400.0f;
    // ln(1e-4): frames whose largest value lies below it leave the long-term average alone.
    static constexpr float SilenceGate = -9.210340372f;

    enum Kind : int32_t
    {
        MovingAverage = 0,
        InfiniteAverage = 1,
        FallingPeak = 2,
        PeakHold = 3
    };
    static constexpr int32_t KindCount = 4;

    static std::unique_ptr<YSpectrumAccumulator> Create(int32_t kind);

    virtual ~YSpectrumAccumulator() = default;
    virtual void Setup(int32_t frameCount, int32_t fftSize, double framesPerSecond) = 0;
    virtual void Reset() = 0;
    virtual void Add(const float* frame) = 0;
    virtual void Output(float* out) const = 0;

    int32_t GetBinCount() const { return binCount; }

protected:
    int32_t binCount = 0;
};

// The mean of the last F frames: a ring of frames and their running sum.
class YMovingAverageAccumulator final : public YSpectrumAccumulator
{
public:
    void Setup(int32_t frameCount, int32_t fftSize, double framesPerSecond) override;
    void Reset() override;
    void Add(const float* frame) override;
    void Output(float* out) const override;

    int32_t GetFrameCount() const { return ringSize; }

private:
    std::vector<float> sum;
    std::vector<float> ring; // ringSize frames of binCount values, one after the other
    int32_t ringSize = 0;
    int32_t filled = 0;
    int32_t position = 0;
};

// The mean of every frame since the last reset that is not below the silence gate.
class YInfiniteAverageAccumulator final : public YSpectrumAccumulator
{
public:
    void Setup(int32_t frameCount, int32_t fftSize, double framesPerSecond) override;
    void Reset() override;
    void Add(const float* frame) override;
    void Output(float* out) const override;

private:
    std::vector<float> sum;
    int32_t count = 0;
};

// The element-wise maximum, held (PeakHold) or falling by 1 per second (FallingPeak).
class YPeakAccumulator final : public YSpectrumAccumulator
{
public:
    explicit YPeakAccumulator(bool falling) : falling(falling) {}
    void Setup(int32_t frameCount, int32_t fftSize, double framesPerSecond) override;
    void Reset() override;
    void Add(const float* frame) override;
    void Output(float* out) const override;

private:
    std::vector<float> peak;
    float fallPerFrame = 0.0f;
    bool falling;
};
