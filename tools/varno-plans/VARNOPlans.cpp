// Measures the FFT plans of the sizes VARNO plans into the wisdom file in the vendor's
// folder of the user's data, where every VARNO instance finds its plans (./run.sh runs it
// before its render, so that the render and the first session of every host start with
// measured plans). VARNO is set up at the common host rates, in both modes and at every
// oversampling factor, and plays one block each, which requests every size it plans; the
// sizes the file does not hold yet are then measured on this thread: at most
// YFFTPlanCache::MeasuringTimeLimitSeconds (4 s) a plan, and no size begun once --seconds
// (30 by default) have passed, so the whole run stays under a minute. --plan-seconds sets
// the limit of one plan (negative: none), for a machine too loaded to finish a plan in 4 s:
// a plan cut short leaves wisdom that later plans cannot take. Measured plans that cannot be
// written into the file (a folder without write access) end the tool with exit code 1.
//
//   varno-plans [--seconds S] [--plan-seconds S]

#include "CustomPlugin.h"
#include "ToolArguments.h"
#include "VARNODataRoots.h"
#include "VARNOHostedInstance.h"
#include "YStereoToneBlock.h"

#include "data/YFFTWisdomFile.h"
#include "platform/YFFTPlanCache.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
constexpr int32_t BlockSize = 1024;
constexpr double Rates[] = {44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0};
constexpr const char* Usage = "usage: varno-plans [--seconds S] [--plan-seconds P]\n"
                              "  --seconds S       no size begun after S seconds (30)\n"
                              "  --plan-seconds P  at most P seconds a plan (4; negative: no limit)\n";

// Whether the file was written since the time (the wisdom file's save never throws: a
// host's session goes on with plans in memory).
bool WrittenSince(const std::string& path, std::filesystem::file_time_type since)
{
    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
    return !error && written >= since;
}

// Why the folder of the file cannot be written; empty when it can.
std::string WhyNotWritable(const std::string& path)
{
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    return ::access(folder.c_str(), W_OK) == 0 ? std::string() : ": " + std::string(std::strerror(errno));
}

int Run(int argc, char** argv)
{
    double seconds = 30.0;
    double planSeconds = YFFTPlanCache::MeasuringTimeLimitSeconds;
    ToolArguments arguments(argc, argv, 1);
    while (!arguments.AtEnd())
    {
        const std::string option = arguments.Next();
        if (option == "--seconds")
            seconds = arguments.Number(option);
        else if (option == "--plan-seconds")
            planSeconds = arguments.Number(option);
        else
            throw UsageError("unknown option " + option);
    }
    const auto start = std::chrono::steady_clock::now();
    const auto fileClockStart = std::filesystem::file_time_type::clock::now();
    UseVARNODataRoots();
    YFFTPlanCache& plans = YFFTPlanCache::Shared();
    // This thread measures; the cache's own thread stays out of the way.
    plans.SetMeasuringDelay(std::chrono::hours(1));
    plans.SetMeasuringTimeLimit(planSeconds);
    for (double rate : Rates)
        for (int32_t exponent = 0; exponent <= 3; ++exponent)
            for (bool mixing : {false, true})
            {
                std::unique_ptr<YSilentHost> host = MakeHostedVARNO(rate, exponent, mixing, BlockSize);
                YStereoToneBlock block(rate, BlockSize);
                host->ProcessAudio(block.in, block.out, BlockSize);
                VARNOOf(*host).RunPendingWork();
            }
    const auto deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(seconds));
    const int measured = plans.MeasureQueuedNow(deadline);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string path = YFFTWisdomFile::GetPath().ToUtf8();
    if (measured > 0 && !WrittenSince(path, fileClockStart))
    {
        std::fprintf(stderr, "varno-plans: %d sizes measured in %.1f s, but they could not be written into %s%s\n",
                     measured, took, path.c_str(), WhyNotWritable(path).c_str());
        return 1;
    }
    std::printf("FFT plans: %d sizes measured in %.1f s into %s\n", measured, took, path.c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (AsksForHelp(argc, argv))
    {
        std::fputs(Usage, stdout);
        return 0;
    }
    try
    {
        return Run(argc, argv);
    }
    catch (const UsageError& error)
    {
        std::fprintf(stderr, "varno-plans: %s\n%s", error.what(), Usage);
        return 2;
    }
}
