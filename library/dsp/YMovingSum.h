#pragma once

#include "dsp/YSmallArray.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

// A running sum over the last length samples, giving moving averages (RMS windows of the
// level detector). The sum is kept in double; every length change restarts from zero.
class YMovingSum
{
public:
    using IsTriviallyRelocatable = std::true_type; // a heap ring and plain fields
    YMovingSum() { SetLength(1.0); }

    // The window in samples (truncated, 1 at least); a new length zeroes the ring.
    void SetLength(double samples);
    void Reset();
    // Releases the ring (its heap block above eight samples); the length becomes 0.
    void Free();

    int32_t GetLength() const { return ring.GetCount(); }
    double GetSum() const { return sum; }

    // Admits n samples without output.
    void Push(const float* src, int32_t n);
    // Admits each sample and writes the average of the last length samples, never below 0.
    void Process(const float* src, float* dst, int32_t n);
    // As Process followed by YVector::SquareRoot on dst, bit for bit, in one pass; a freed
    // ring (length 0) passes the roots of src.
    void ProcessRoots(const float* src, float* dst, int32_t n);
    // Admits each sample and hands the running sum, rounded to float, to sink(i, sum); src[i]
    // is read before the call, so the sink may write it.
    template <class Sink>
    void ForEachSum(const float* src, int32_t n, Sink&& sink)
    {
        const int32_t length = ring.GetCount();
        if (length == 0)
            return;
        // Locals, so that the running sum stays in a register.
        float* data = ring.GetData();
        double running = sum;
        int32_t at = position;
        // Runs of samples up to the ring's end, each without a test for the wrap.
        for (int32_t i = 0; i < n;)
        {
            const int32_t end = i + std::min(n - i, length - at);
            for (; i < end; ++i, ++at)
            {
                const float x = src[i];
                running += double(x) - data[at]; // the difference stays off the running chain
                data[at] = x;
                sink(i, float(running));
            }
            if (at == length)
                at = 0;
        }
        sum = running;
        position = at;
    }
    // As Process, handing each average to sink(i, average) instead: one pass for a caller
    // with work of its own.
    template <class Sink>
    void ForEachAverage(const float* src, int32_t n, Sink&& sink)
    {
        const float factor = float(scale);
        ForEachSum(src, n, [&](int32_t i, float total) {
            const float average = total * factor;
            sink(i, 0.0f > average ? 0.0f : average);
        });
    }
    // Admits one sample and gives the new sum (the detector's per-sample form).
    double Admit(float x)
    {
        float& oldest = ring[position];
        sum += double(x) - oldest;
        oldest = x;
        if (++position >= ring.GetCount())
            position = 0;
        return sum;
    }
    // The window's state as a caller's locals, for a loop that admits one sample at a
    // time beside a chain of its own: taken, advanced, and given back before anything
    // else admits samples.
    struct RootCursor
    {
        float* Ring;
        int32_t Length;
        int32_t Position;
        double Sum;
        float Factor;

        // Admits x and gives the root of the new average, as ProcessRoots gives it.
        float AdmitRoot(float x)
        {
            if (Length == 0)
                return std::sqrt(x);
            Sum += double(x) - Ring[Position];
            Ring[Position] = x;
            if (++Position >= Length)
                Position = 0;
            const float average = float(Sum) * Factor;
            return std::sqrt(0.0f > average ? 0.0f : average);
        }
    };
    RootCursor TakeRootCursor() { return {ring.GetData(), ring.GetCount(), position, sum, float(scale)}; }
    void GiveBack(const RootCursor& cursor)
    {
        position = cursor.Position;
        sum = cursor.Sum;
    }
    double GetScale() const { return scale; }
    // Overrides the measurement (a plug-in without input measures against a fixed level).
    void SetSumAndScale(double newSum, double newScale)
    {
        sum = newSum;
        scale = newScale;
    }

private:
    // Process, rooted when root is set: the ring's runs up to its end, each one kernel call.
    void ProcessRuns(const float* src, float* dst, int32_t n, bool root);

    int32_t position = 0;
    double sum = 0.0;
    double scale = 1.0;
    YSmallArray<float, 0, YHeapKind::Aligned> ring;
};
