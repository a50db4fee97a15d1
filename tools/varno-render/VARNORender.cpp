// Renders a WAV file of one or two channels through a VST 3 bundle the way a host does
// (the test host's objects, stereo, blocks of 512 samples; a mono file plays on both
// channels) and writes the result as a 32-bit float WAV file of the input's channel count
// (a mono file gets the left output).
//
// Like a Linux host it offers a run loop through its host context (to the factory and to
// the instance) and sets a component handler. Its UI thread is the rendering thread: after
// each block the run loop's clock moves on by the block's duration, as it would while the
// host plays the file, and due timers run. Half a second of silence lets a latency change
// settle before the render asks the plug-in for its latency.
//
//   varno-render <bundle.vst3> <input.wav> <output.wav> [--state <file>]
//                [--oversampling 1|2|4|8] [--set "Title=Value text"]... [--keep-latency]
//
// --state loads a preset file ("*.preset", saved by the preset browser) or a settings file
// (saved by Ctrl-click on COPY) as the editor loads them, or a state chunk as a host
// restores it; any other file stops the tool. --oversampling changes only that key
// of the plug-in's own state. --set sets the parameter of that title to the value the
// text names: one of its names, or a value its own text conversion reads inside its range;
// any other text stops the tool with the names or the range. The options apply in this
// order, whatever their order on the command line.
//
// A WAV file cut short or streamed (its data size unknown) renders the whole frames it
// holds, with a warning; one without a frame or of more channels stops the tool, as does
// an output file that cannot be written (checked before the render).
//
// As a host's export does, the output is the input's length, without the plug-in's
// latency at the start and with the end of the input carried out; --keep-latency writes
// the output as the plug-in gives it instead. Prints the settings, the input's and the
// output's peak, RMS and integrated loudness, the plug-in's latency, the processing time
// and the real-time factor, of the whole render and of the input's blocks alone (without
// the latency tail carried out after them).

#include "ParameterSetting.h"
#include "PluginState.h"
#include "ToolArguments.h"

#include "core/YException.h"
#include "data/YSampleBuffer.h"
#include "vst3host/YVST3TestHost.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int32 BlockSize = 512;
using Channels = std::vector<std::vector<float>>;

constexpr const char* Usage =
    "usage: varno-render <bundle.vst3> <input.wav> <output.wav> [--state FILE] [--oversampling 1|2|4|8]\n"
    "                    [--set \"Title=Value text\"]... [--keep-latency]\n"
    "  input: a WAV file of 1 or 2 channels; output: 32-bit float WAV of the input's channels\n"
    "  --state FILE      a preset file (*.preset), a settings file (Ctrl-click on COPY) or a state chunk\n"
    "  --oversampling N  the editor's OVERSAMPLING: 1 (OFF), 2, 4 or 8\n"
    "  --set T=V         a host parameter by its title (IN, OUT, intensity, Instrument Selector, Mode,\n"
    "                    Bypass) to one of its value texts or a value in its range\n"
    "  --keep-latency    the output as the plug-in gives it, without latency compensation\n";

// The file's channels as a stereo pair (mono doubled) and how many it has: 1 or 2.
Channels ReadWAV(const std::string& path, double& rate, size_t& fileChannels)
{
    YSampleBuffer buffer;
    try
    {
        if (buffer.LoadWAV(YString::FromUtf8(path.c_str()), true))
            std::fprintf(stderr, "varno-render: warning: %s is cut short or was streamed: rendering the %d whole "
                                 "frames it holds\n", path.c_str(), buffer.GetLength());
    }
    catch (const YException& error)
    {
        throw std::runtime_error("cannot read " + path + ": " + error.GetMessage().ToUtf8());
    }
    if (buffer.GetChannelCount() > 2)
        throw std::runtime_error(path + " has " + std::to_string(buffer.GetChannelCount()) +
                                 " channels: VARNO takes 1 or 2");
    rate = buffer.GetSampleRate();
    fileChannels = size_t(buffer.GetChannelCount());
    Channels channels(2);
    for (int32_t c = 0; c < 2; ++c)
    {
        const float* source = buffer.GetChannel(std::min(c, buffer.GetChannelCount() - 1));
        channels[size_t(c)].assign(source, source + buffer.GetLength());
    }
    return channels;
}

// The output file, opened before the render so that a path that cannot be written stops
// the tool at once.
std::ofstream OpenOutput(const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    return out;
}

void WriteWAV(std::ofstream& out, const std::string& path, const Channels& channels, double rate)
{
    const uint32_t frames = uint32_t(channels[0].size());
    const uint16_t count = uint16_t(channels.size());
    const uint32_t dataBytes = frames * count * 4;
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(3); // IEEE float
    u16(count);
    u32(uint32_t(rate));
    u32(uint32_t(rate) * count * 4);
    u16(uint16_t(count * 4));
    u16(32);
    out.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i)
        for (const auto& channel : channels)
            out.write(reinterpret_cast<const char*>(&channel[i]), 4);
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

// One second-order section, direct form I.
struct Biquad
{
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The K-weighting of loudness measurement at any rate: a high shelf of +4 dB near
// 1.68 kHz and a high pass near 38 Hz, from their analogue prototypes.
std::vector<Biquad> KWeighting(double rate)
{
    const double pi = 3.14159265358979323846;
    double K = std::tan(pi * 1681.974450955533 / rate);
    const double Vh = std::pow(10.0, 3.999843853973347 / 20.0), Vb = std::pow(Vh, 0.4996667741545416);
    const double Q = 0.7071752369554196;
    double a0 = 1.0 + K / Q + K * K;
    Biquad shelf{(Vh + Vb * K / Q + K * K) / a0, 2.0 * (K * K - Vh) / a0, (Vh - Vb * K / Q + K * K) / a0,
                 2.0 * (K * K - 1.0) / a0, (1.0 - K / Q + K * K) / a0};
    K = std::tan(pi * 38.13547087602444 / rate);
    const double Qh = 0.5003270373238773;
    a0 = 1.0 + K / Qh + K * K;
    Biquad highPass{1.0, -2.0, 1.0, 2.0 * (K * K - 1.0) / a0, (1.0 - K / Qh + K * K) / a0};
    return {shelf, highPass};
}

// Integrated loudness in LUFS: K-weighted mean squares of 400 ms blocks every 100 ms,
// gated at -70 LUFS and then 10 LU below the mean of the blocks above it.
double IntegratedLoudness(const Channels& channels, double rate)
{
    std::vector<std::vector<double>> weighted;
    for (const auto& channel : channels)
    {
        std::vector<Biquad> filters = KWeighting(rate);
        std::vector<double> squares(channel.size());
        for (size_t i = 0; i < channel.size(); ++i)
        {
            double x = channel[i];
            for (Biquad& filter : filters)
                x = filter.Run(x);
            squares[i] = x * x;
        }
        weighted.push_back(std::move(squares));
    }
    const size_t block = size_t(0.4 * rate), step = size_t(0.1 * rate);
    std::vector<double> powers;
    for (size_t start = 0; start + block <= weighted[0].size(); start += step)
    {
        double sum = 0;
        for (const auto& squares : weighted)
            for (size_t i = start; i < start + block; ++i)
                sum += squares[i];
        powers.push_back(sum / double(block));
    }
    auto loudness = [](double power) { return -0.691 + 10.0 * std::log10(power); };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double p : powers)
            if (p > 0 && loudness(p) > gate)
                sum += p, ++count;
        return count ? sum / count : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0)
        return -INFINITY;
    const double relative = gatedMean(loudness(absolute) - 10.0);
    return relative > 0 ? loudness(relative) : -INFINITY;
}

void PrintLevels(const char* label, const Channels& channels, double rate)
{
    double peak = 0, sum = 0;
    for (const auto& channel : channels)
        for (float x : channel)
            peak = std::max(peak, double(std::fabs(x))), sum += double(x) * x;
    const double rms = std::sqrt(sum / double(channels.size() * channels[0].size()));
    std::printf("%-7s peak %7.2f dBFS   RMS %7.2f dBFS   loudness %7.2f LUFS\n", label, 20 * std::log10(peak),
                20 * std::log10(rms), IntegratedLoudness(channels, rate));
}

// Hands the host context to the factory, as hosts do that know IPluginFactory3.
void SetFactoryContext(IPluginFactory* factory, FUnknown* context)
{
    IPluginFactory3* factory3 = nullptr;
    if (factory->queryInterface(IPluginFactory3::iid.Data(), reinterpret_cast<void**>(&factory3)) != kResultOk ||
        !factory3)
        return;
    factory3->setHostContext(context);
    factory3->release();
}

struct Options
{
    std::string State;
    int32_t Oversampling = 0; // 0: as the plug-in's state has it
    std::vector<std::string> Settings;
    bool KeepLatency = false;
};

Options ReadOptions(int argc, char** argv)
{
    Options options;
    ToolArguments arguments(argc, argv, 4);
    while (!arguments.AtEnd())
    {
        const std::string option = arguments.Next();
        if (option == "--state")
            options.State = arguments.Value(option, "a file");
        else if (option == "--oversampling")
        {
            const std::string factor = arguments.Value(option, "a factor: 1, 2, 4 or 8");
            if (factor != "1" && factor != "2" && factor != "4" && factor != "8")
                throw UsageError("--oversampling takes 1, 2, 4 or 8, not " + factor);
            options.Oversampling = std::atoi(factor.c_str());
        }
        else if (option == "--set")
            options.Settings.push_back(arguments.Value(option, "\"Title=Value text\""));
        else if (option == "--keep-latency")
            options.KeepLatency = true;
        else
            throw UsageError("unknown option " + option);
    }
    return options;
}

// The state first, then the oversampling in it, then the parameters; the parameters'
// values reach the processor in a call without samples, as hosts flush them.
void ApplyOptions(vst3host::Instance& plugin, const Options& options)
{
    if (!options.State.empty())
        LoadStateFile(*plugin.Component, options.State);
    if (options.Oversampling != 0)
        SetOversampling(*plugin.Component, options.Oversampling);
    if (options.Settings.empty())
        return;
    if (!plugin.Controller)
        throw std::runtime_error("the plug-in has no parameters to set");
    vst3host::ParameterChanges changes;
    for (const std::string& text : options.Settings)
    {
        const ParameterSetting setting = ReadSetting(*plugin.Controller, text);
        plugin.Controller->setParamNormalized(setting.Id, setting.Value);
        changes.Add(setting.Id, 0, setting.Value);
    }
    if (vst3host::FlushParameters(*plugin.Processor, changes) != kResultOk)
        throw std::runtime_error("the plug-in did not take the parameters");
}

// Every parameter a host automates with the text of its value, and the oversampling.
void PrintSettings(vst3host::Instance& plugin)
{
    std::string line;
    for (int32 i = 0; plugin.Controller && i < plugin.Controller->getParameterCount(); ++i)
    {
        ParameterInfo info{};
        if (plugin.Controller->getParameterInfo(i, info) == kResultOk && (info.flags & ParameterInfo::kCanAutomate))
            line += (line.empty() ? "" : "; ") + YString(info.title).ToUtf8() + " = " +
                    CurrentText(*plugin.Controller, info.id);
    }
    std::printf("settings: %s; oversampling %dx\n", line.c_str(), GetOversampling(*plugin.Component));
}

// Plays blocks as a host's audio and UI threads do: after each block the run loop's clock
// moves on by the samples played and due timers run; a restart for a latency change is
// answered by the plug-in's latency, which the render asks after the settling.
struct Player
{
    // Plays n samples of the channels from the offset (silence beyond their end, or for
    // none) and answers the block, whose outputs hold the n samples the plug-in gave.
    vst3host::Block& Play(const Channels* input, size_t from, size_t n)
    {
        const size_t frames = input ? (*input)[0].size() : 0;
        const size_t given = from < frames ? std::min(frames - from, n) : 0;
        for (size_t c = 0; c < 2; ++c)
        {
            std::fill(block.Inputs[c].begin(), block.Inputs[c].end(), 0.0f);
            if (given > 0)
                std::copy_n((*input)[c].begin() + long(from), given, block.Inputs[c].begin());
        }
        if (plugin.Processor->process(block.Data()) != kResultOk)
            throw std::runtime_error("process failed");
        played += n;
        runLoop.Advance(uint64_t(double(played) / rate * 1000.0) - runLoop.Now);
        return block;
    }

    vst3host::Instance& plugin;
    vst3host::RunLoop& runLoop;
    double rate;
    vst3host::Block block{BlockSize};
    size_t played = 0;
};

// Silence played before the input, so that the plug-in settles what the options changed: a
// latency that follows a setting is reported at the timer after the first block has run
// through the new set-up, or after a quarter of a second for a part that waits for its own
// latency to settle.
constexpr double SettleSeconds = 0.5;

int Render(int argc, char** argv)
{
    if (argc < 4)
        throw UsageError(argc < 2 ? "no bundle, input and output given" : "an input and an output file are needed");
    const Options options = ReadOptions(argc, argv);
    double rate = 0;
    size_t fileChannels = 0;
    const Channels input = ReadWAV(argv[2], rate, fileChannels);
    std::ofstream output = OpenOutput(argv[3]);
    vst3host::Module module(argv[1]);
    if (!module.IsLoaded())
        throw std::runtime_error("cannot load " + std::string(argv[1]) + ": " + module.GetError());
    PClassInfo classInfo{};
    if (module.GetFactory()->getClassInfo(0, &classInfo) != kResultOk)
        throw std::runtime_error("the bundle has no plug-in class");
    vst3host::RunLoop runLoop;
    vst3host::HostApplication application;
    application.Loop = &runLoop;
    SetFactoryContext(module.GetFactory(), &application);
    vst3host::ComponentHandler handler; // outlives the instance, which holds it
    vst3host::Instance plugin(module.GetFactory(), classInfo.cid);
    if (!plugin.Processor || vst3host::PrepareInstance(plugin, &application, rate, BlockSize) != kResultOk)
        throw std::runtime_error("the plug-in could not be prepared");
    if (plugin.Controller)
        plugin.Controller->setComponentHandler(&handler);
    ApplyOptions(plugin, options);
    PrintSettings(plugin);
    Player player{plugin, runLoop, rate};
    for (size_t at = 0, settle = size_t(SettleSeconds * rate); at < settle; at += BlockSize)
        player.Play(nullptr, 0, BlockSize);

    // Compensated, output sample i is the one the plug-in gave latency samples later, and
    // as many samples of silence follow the input to carry its end out.
    const uint32 latency = plugin.Processor->getLatencySamples();
    const size_t frames = input[0].size();
    const size_t skipped = options.KeepLatency ? 0 : latency;
    const size_t total = frames + skipped;
    Channels rendered(fileChannels, std::vector<float>(frames));
    // The input's blocks and the latency tail's are timed apart: the tail is silence carried
    // out after the input, work a host playing on would spend on the audio that follows.
    const auto start = std::chrono::steady_clock::now();
    auto inputEnd = start;
    for (size_t at = 0; at < total; at += BlockSize)
    {
        const size_t n = std::min(total - at, size_t(BlockSize));
        const vst3host::Block& block = player.Play(&input, at, n);
        for (size_t i = at < skipped ? skipped - at : 0; i < n; ++i)
            for (size_t c = 0; c < fileChannels; ++c)
                rendered[c][at + i - skipped] = block.Outputs[c][i];
        if (at < frames)
            inputEnd = std::chrono::steady_clock::now();
    }
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    const double inputSeconds = std::chrono::duration<double>(inputEnd - start).count();
    WriteWAV(output, argv[3], rendered, rate);

    const double duration = double(frames) / rate;
    std::printf("%s -> %s: %.2f s at %.0f Hz, latency %u samples %s\n", argv[2], argv[3], duration, rate, latency,
                options.KeepLatency ? "kept in the output" : "compensated");
    PrintLevels("input", Channels(input.begin(), input.begin() + long(fileChannels)), rate);
    PrintLevels("output", rendered, rate);
    std::printf("time %.3f s, real-time factor %.1fx\n", seconds, double(total) / rate / seconds);
    std::printf("input's blocks %.3f s, real-time factor %.1fx; latency tail %.3f s\n", inputSeconds,
                inputSeconds > 0 ? duration / inputSeconds : 0.0, seconds - inputSeconds);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return RunTool(argc, argv, "varno-render", Usage, [&] {
        try
        {
            return Render(argc, argv);
        }
        catch (const UsageError&)
        {
            throw;
        }
        catch (const YException& error)
        {
            std::fprintf(stderr, "varno-render: %s\n", error.GetMessage().ToUtf8().c_str());
        }
        catch (const std::exception& error)
        {
            std::fprintf(stderr, "varno-render: %s\n", error.what());
        }
        return 1;
    });
}
