#pragma once

#include "core/YEventSubscriber.h"
#include "core/YReadWriteLock.h"
#include "data/YEnvelope.h"
#include "data/YEnvelopeSegments.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

// The envelope's points as (x, y) pairs, in order.
inline std::vector<std::pair<double, double>> PointsOf(const YEnvelope& envelope)
{
    std::vector<std::pair<double, double>> points;
    for (int32_t i = 0; i < envelope.GetPointCount(); ++i)
        points.emplace_back(envelope.GetPoint(i).X, envelope.GetPoint(i).Y);
    return points;
}

// The point indices of the change events an envelope sends, in order.
struct ChangeLog : YEventSubscriber
{
    void OnChange(YEnvelopeEventArgs& args) { Indices.push_back(args.PointIndex); }
    std::vector<int32_t> Indices;
};

// The audio side reading an envelope on a thread of its own while the test edits it: it
// takes the lock only when it is free at once, builds the segments from the points and
// evaluates a ramp over 0..1, and counts the values that are not finite or lie outside
// 0..1 (a read that saw a half-made edit).
class AudioSideEnvelopeReader
{
public:
    AudioSideEnvelopeReader(YEnvelope& envelope, YReadWriteLock& lock)
        : thread([this, &envelope, &lock] {
              YEnvelopeSegments compiled;
              float values[64];
              while (!done.load())
              {
                  if (!lock.Lock(false, false))
                      continue;
                  compiled.Build(envelope, true, true);
                  compiled.EvalRamp(values, 0.0, 1.0 / 64, 64);
                  lock.Unlock(false);
                  for (float v : values)
                      if (!std::isfinite(v) || v < -0.001f || v > 1.001f)
                          ++badValues;
                  ++reads;
              }
          })
    {
    }
    ~AudioSideEnvelopeReader() { Stop(); }
    AudioSideEnvelopeReader(const AudioSideEnvelopeReader&) = delete;
    AudioSideEnvelopeReader& operator=(const AudioSideEnvelopeReader&) = delete;

    // Lets the reader finish one read at least, stops it and gives the bad values it saw.
    int32_t Stop()
    {
        if (thread.joinable())
        {
            while (reads.load() < 1)
                std::this_thread::yield();
            done = true;
            thread.join();
        }
        return badValues.load();
    }

private:
    std::atomic<bool> done{false};
    std::atomic<int32_t> reads{0}, badValues{0};
    std::thread thread;
};
