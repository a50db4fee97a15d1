#include "modules/YSaturatorState.h"

#include "dsp/YDynamicsEngine.h"

YSaturatorState::YSaturatorState()
{
    shaper.SetShape(0, 0.0, false);
}

void YSaturatorState::Resize(YDynamicsEngine& engine, int32_t channels, int32_t block)
{
    histories.assign(size_t(channels), WaveshaperHistory{});
    detectors.Clear(false, false);
    detectors.Resize(channels);
    for (int32_t c = 0; c < channels; ++c)
        engine.ClearBuffers(detectors[c]);
    maxBlock = block;
    gains.resize(size_t(channels));
    dry.resize(size_t(channels));
    for (auto* blocks : {&gains, &dry})
        for (YAlignedBuffer& buffer : *blocks)
            buffer.Resize(block);
}
