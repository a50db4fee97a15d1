#include "multiband/YCrossoverDesigner.h"

#include "core/YEntryGuard.h"
#include "multiband/crossover/YCrossoverTypes.h"

#include <algorithm>

using Types = YCrossoverTypes;

bool YCrossoverDesignInput::IsSpectral() const
{
    return Mode == Types::Spectrum || Mode == Types::TonalTransient;
}

bool YCrossoverDesignInput::FitsInPlaceOf(const YCrossoverDesignInput& running) const
{
    return Generation == running.Generation && Mode == running.Mode && Bands == running.Bands &&
           SampleRate == running.SampleRate && MaxBlock == running.MaxBlock && Length == running.Length &&
           Buses == running.Buses && Channels == running.Channels && Stride == running.Stride;
}

void YCrossoverDesign::Make(const YCrossoverDesignInput& input, YCrossoverNetwork& model)
{
    Input = input;
    if (!input.IsSpectral())
    {
        Spectral.clear();
        if (input.Mode == Types::AnalogLP)
        {
            model.Design(input.Bands, input.Frequencies, input.SampleRate, input.Slope);
            FIR.DesignFromAnalog(input.Bands, model, input.Length);
        }
        else
            FIR.DesignLinearPhase(input.Bands, input.Frequencies, input.SampleRate, input.Length,
                                  input.Mode == Types::Hybrid);
        Latency = FIR.GetLatency();
        return;
    }
    YSpectralSplitterSettings settings;
    settings.Mode = input.Mode - Types::Spectrum;
    settings.Channels = input.Channels;
    settings.Stride = input.Stride;
    settings.FrameSize = input.FrameSize;
    settings.Bands = input.Bands;
    settings.SampleRate = input.SampleRate;
    settings.Overlap = input.Overlap;
    settings.EdgeLevels.Resize(input.Bands - 1);
    for (int32_t j = 0; j + 1 < input.Bands; ++j)
        settings.EdgeLevels[j] = input.EdgeLevels[j];
    settings.EdgeWidth = input.EdgeWidth;
    settings.Tilt = input.Tilt;
    settings.SmoothingWidth = input.SmoothingWidth;
    settings.DetectorTime = input.DetectorTime;
    settings.ReleaseTime = input.ReleaseTime;
    const size_t buses = size_t(std::max(input.Buses, 1));
    while (Spectral.size() < buses)
        Spectral.push_back(std::make_unique<YSpectralSplitter>());
    Spectral.resize(buses);
    for (auto& splitter : Spectral)
    {
        YSpectralSplitterSettings copy = settings;
        splitter->Configure(copy);
        splitter->PrepareBlockSize(input.MaxBlock);
    }
    Latency = input.FrameSize;
}

void YCrossoverDesign::Swap(YCrossoverDesign& other) noexcept
{
    std::swap(Input, other.Input);
    std::swap(FIR, other.FIR);
    Spectral.swap(other.Spectral);
    std::swap(Latency, other.Latency);
}

YCrossoverDesigner::~YCrossoverDesigner()
{
    if (!worker.joinable())
        return;
    stage.store(Stopping, std::memory_order_release);
    stage.notify_all();
    worker.join();
}

void YCrossoverDesigner::Start()
{
    if (started.load(std::memory_order_acquire))
        return;
    worker = std::thread([this] { Run(); });
    started.store(true, std::memory_order_release);
}

bool YCrossoverDesigner::Request(const YCrossoverDesignInput& input)
{
    if (!started.load(std::memory_order_acquire) || stage.load(std::memory_order_acquire) != Idle || input == failed)
        return false;
    requested = input;
    stage.store(Requested, std::memory_order_release);
    stage.notify_one();
    return true;
}

const YCrossoverDesign* YCrossoverDesigner::GetFinished() const
{
    return stage.load(std::memory_order_acquire) == Finished ? &spare : nullptr;
}

void YCrossoverDesigner::Take(YCrossoverDesign& inForce)
{
    inForce.Swap(spare);
    stage.store(Idle, std::memory_order_release);
}

void YCrossoverDesigner::Drop()
{
    stage.store(Idle, std::memory_order_release);
}

void YCrossoverDesigner::Run()
{
    for (;;)
    {
        int32_t now = stage.load(std::memory_order_acquire);
        while (now == Idle || now == Finished)
        {
            stage.wait(now, std::memory_order_acquire);
            now = stage.load(std::memory_order_acquire);
        }
        if (now == Stopping)
            return;
        const YCrossoverDesignInput input = requested;
        const bool made = RunGuarded("YCrossoverDesigner::Run", [&] {
            spare.Make(input, model);
            return true;
        });
        if (!made)
            failed = input;
        int32_t expected = Requested;
        stage.compare_exchange_strong(expected, made ? Finished : Idle, std::memory_order_acq_rel);
    }
}
