#pragma once

#include "modular/ModularTestSupport.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "params/YParameter.h"

#include <cmath>
#include <vector>

// Effect modules in a module host at 48 kHz, stereo, 512-sample blocks, and the signal
// measures of their sound checks: coherent sines on exact DFT bins of a 4096-sample
// window, measured by projection (signed amplitude) or by bin magnitude.
namespace moduletest
{
constexpr double Rate = 48000.0;
constexpr int32_t Block = 512;
constexpr int32_t Window = 4096;
constexpr double Pi = 3.141592653589793;

inline double Db(double x)
{
    return 20.0 * std::log10(x);
}
inline double Lin(double db)
{
    return std::pow(10.0, db / 20.0);
}

// A parameter set as the host sets it: the value, then the change notification.
inline void Set(YParameter& parameter, double normalized)
{
    parameter.SetNormalized(normalized);
    parameter.NotifyChanged(parameter.GetNormalized());
}
template <class P>
void SetValue(P& parameter, double value)
{
    Set(parameter, parameter.GetValue().ValueToNormalized(value));
}

// The test host with the product's module types.
struct EffectHost : TestHost
{
    explicit EffectHost(int32_t channels) : TestHost(1, 1, channels, Block) { RegisterModuleTypes(true); }
};

// A host with one module of the type in the first slot.
template <class M>
struct ModuleRig
{
    explicit ModuleRig(const char* type, int32_t channels = 2) : host(channels)
    {
        module = dynamic_cast<M*>(host.Add(type, 0, 0).GetModule());
        host.Rebuild();
    }
    // Runs the whole signal through in blocks; the channels' lengths are whole blocks.
    std::vector<std::vector<float>> Run(const std::vector<std::vector<float>>& input)
    {
        const int32_t channels = int32_t(input.size());
        const int32_t length = int32_t(input[0].size());
        std::vector<std::vector<float>> output(size_t(channels), std::vector<float>(size_t(length), 0.0f));
        TestAudio in(1, 2, channels, Block), out(1, 2, channels, Block);
        for (int32_t start = 0; start < length; start += Block)
        {
            for (int32_t c = 0; c < channels; ++c)
                std::copy(input[c].begin() + start, input[c].begin() + start + Block, in.Channel(c).begin());
            RunBlock(host, in, out, Block);
            for (int32_t c = 0; c < channels; ++c)
                std::copy(out.Channel(c).begin(), out.Channel(c).end(), output[c].begin() + start);
        }
        return output;
    }

    EffectHost host;
    M* module = nullptr;
};

// amplitude x sin(2 pi bin i / Window) over length samples.
inline std::vector<float> Sine(double amplitude, int32_t bin, int32_t length)
{
    std::vector<float> x(size_t(length), 0.0f);
    for (int32_t i = 0; i < length; ++i)
        x[i] = float(amplitude * std::sin(2.0 * Pi * bin * i / Window));
    return x;
}

// The signed amplitude of the sine of the bin in the last Window samples.
inline double Projection(const std::vector<float>& x, int32_t bin)
{
    const size_t start = x.size() - Window;
    double sum = 0;
    for (int32_t i = 0; i < Window; ++i)
        sum += x[start + i] * std::sin(2.0 * Pi * bin * i / Window);
    return 2.0 * sum / Window;
}

// The magnitude of the bin in the last Window samples (a sine of amplitude a gives a).
inline double BinMagnitude(const std::vector<float>& x, int32_t bin)
{
    const size_t start = x.size() - Window;
    double re = 0, im = 0;
    for (int32_t i = 0; i < Window; ++i)
    {
        re += x[start + i] * std::cos(2.0 * Pi * bin * i / Window);
        im += x[start + i] * std::sin(2.0 * Pi * bin * i / Window);
    }
    return 2.0 * std::sqrt(re * re + im * im) / Window;
}

inline void Save(YAudioPlugin& plugin, YDataNode& tree)
{
    YStoreContext context{YStoreContext::Saving, &tree};
    plugin.Store(context);
}

inline void Load(YAudioPlugin& plugin, YDataNode& tree)
{
    YStoreContext context{0, &tree};
    plugin.Store(context);
}
} // namespace moduletest
