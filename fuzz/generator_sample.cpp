// Reads arbitrary bytes as a WAV file, takes it as a custom sample and analyses it, with
// the analysis settings taken from the input's last bytes. No crash, hang or access
// outside the buffers; the tables stay finite.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "data/YSampleBuffer.h"
#include "generators/YSignalGenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Trailing settings: position, averaging, detection mode.
    uint8_t settings[3] = {50, 10, 2};
    if (size >= 3)
    {
        std::memcpy(settings, data + size - 3, 3);
        size -= 3;
    }
    YSampleBuffer sample;
    YMemoryStream input;
    input.AttachBuffer(data, int64_t(size));
    try
    {
        sample.ReadWAV(input);
    }
    catch (const YException&)
    {
        return 0;
    }
    if (sample.GetLength() > (1 << 20))
        return 0;
    YSignalGenerator generator;
    generator.SamplePosition = settings[0] / 255.0;
    generator.SampleAveraging = settings[1] / 4.0;
    generator.DetectionMode = settings[2] % 3;
    if (sample.GetChannelCount() > 0)
    {
        generator.AnalysisSample.Setup(1, sample.GetSampleRate(), sample.GetLength(), false);
        if (sample.GetLength() > 0)
            std::memcpy(generator.AnalysisSample.GetChannel(0), sample.GetChannel(0),
                        size_t(sample.GetLength()) * sizeof(float));
    }
    generator.AnalyseSample();
    try
    {
        generator.SetCustomSample(sample);
    }
    catch (const YException&)
    {
    }
    generator.Edited.CustomSampleDepth = 0.5;
    generator.Mode = 0;
    generator.CopyEditedSettings();
    generator.UpdateWaveform();
    for (int32_t i = 0; i < YSignalGenerator::Length; ++i)
        if (!std::isfinite(generator.GetWaveform()[i]) || !std::isfinite(generator.GetCustomSampleTable()[i]))
            std::abort();
    return 0;
}
