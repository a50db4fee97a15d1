// Measures the FFT plans of the sizes VARNO plans into the wisdom file in the vendor's
// folder of the user's data, where every VARNO instance finds its plans (./run.sh runs it
// before its render, so that the render and the first session of every host start with
// measured plans). VARNO is set up at the common host rates, in both modes and at every
// oversampling factor, and plays one block each, which requests every size it plans; the
// sizes the file does not hold yet are then measured on this thread: at most
// YFFTPlanCache::MeasuringTimeLimitSeconds (4 s) a plan, and no size begun once --seconds
// (30 by default) have passed, so the whole run stays under a minute. --plan-seconds sets
// the limit of one plan (negative: none), for a machine too loaded to finish a plan in 4 s:
// a plan cut short leaves wisdom that later plans cannot take.
//
//   varno-plans [--seconds S] [--plan-seconds S]

#include "CustomPlugin.h"
#include "VARNODataRoots.h"
#include "VARNOHostedInstance.h"
#include "YStereoToneBlock.h"

#include "data/YFFTWisdomFile.h"
#include "platform/YFFTPlanCache.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr int32_t BlockSize = 1024;
constexpr double Rates[] = {44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0};
} // namespace

int main(int argc, char** argv)
{
    double seconds = 30.0;
    double planSeconds = YFFTPlanCache::MeasuringTimeLimitSeconds;
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--seconds" && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (option == "--plan-seconds" && i + 1 < argc)
            planSeconds = std::atof(argv[++i]);
        else
        {
            std::fprintf(stderr, "usage: varno-plans [--seconds S] [--plan-seconds S]\n");
            return 2;
        }
    }
    const auto start = std::chrono::steady_clock::now();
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
    std::printf("FFT plans: %d sizes measured in %.1f s into %s\n", measured, took,
                YFFTWisdomFile::GetPath().ToUtf8().c_str());
    return 0;
}
