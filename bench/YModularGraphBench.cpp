// The module host's cost per block: VARNO's layout of six modules on routing bus 0
// (positions 0 to 4 and 7) run through the graph, beside the same six modules' own block
// calls in a plain loop over two buffers. The product's modules show what the chain costs;
// six empty modules show what the host itself adds. Stereo at 48 kHz; "realtime" is how
// many times faster than real time the call runs. PairedGraph times the graph and the
// plain loop in turn on one host, the form the bench table judges.
#include "RealTimeCounter.h"
#include "TimedInTurn.h"
#include "dsp/YAlignedBuffer.h"
#include "dsp/YTransportInfo.h"
#include "modular/YModularProductPlugin.h"
#include "modules/YPassThroughModule.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr double SampleRate = 48000.0;

YAudioPlugin* CreateEmptyModule(const YPluginIdentity& request)
{
    return new YPassThroughModule(request, "Empty", "Bench", 1);
}

std::unique_ptr<YModularProductPlugin> MakeChain(int32_t n, bool emptyModules)
{
    auto host = std::make_unique<YModularProductPlugin>(YPluginIdentity{nullptr, YString::Literal("Bench"), YString()});
    host->SetBusLayout(1, 1);
    host->SetHostSampleRate(SampleRate);
    host->SetHostMaxBlockSize(n);
    host->SetTotalChannelCount(2);
    const char* types[] = {"VolPan", "SpectralDyn", "SpectralDyn", "Dynamics", "Saturator", "VolPan"};
    const int32_t positions[] = {0, 1, 2, 3, 4, 7};
    const YModuleType& empty = host->AddModuleType(YString::Literal("Empty"), YString(), YString(),
                                                   YString::Literal("Bench"), CreateEmptyModule, 1, 1, false);
    for (int32_t i = 0; i < 6; ++i)
    {
        const YModuleType* type = emptyModules ? &empty : host->FindModuleType(YString::Literal(types[i]).View());
        host->InsertModule({0, positions[i]}, *type, false);
    }
    host->Setup();
    return host;
}

struct StereoBuffers
{
    explicit StereoBuffers(int32_t n)
    {
        for (YAlignedBuffer& buffer : samples)
        {
            buffer.Resize(n);
            for (float& sample : buffer)
                sample = 0.25f;
        }
        // Two buses each: a module's side-chain bus reads its main input, as in the graph.
        for (int32_t c = 0; c < 4; ++c)
        {
            a[c] = samples[c % 2].GetData();
            b[c] = samples[2 + c % 2].GetData();
        }
    }
    YAlignedBuffer samples[4];
    float* a[4] = {};
    float* b[4] = {};
};

void RunGraph(benchmark::State& state, bool slotMeters, bool emptyModules)
{
    const int32_t n = int32_t(state.range(0));
    std::unique_ptr<YModularProductPlugin> host = MakeChain(n, emptyModules);
    host->SetSlotMeters(slotMeters);
    if (host->GetProcessorCount() != 6)
        state.SkipWithError("the graph does not hold six processors");
    StereoBuffers buffers(n);
    for (auto _ : state)
    {
        host->ProcessBasicPlugin(buffers.a, buffers.b, n);
        benchmark::DoNotOptimize(buffers.b[0][n - 1]);
    }
    SetRealTime(state, n, SampleRate);
}

// The product's layout shows every slot's input and output meters.
void GraphOfSixModules(benchmark::State& state)
{
    RunGraph(state, true, false);
}

void GraphWithoutSlotMeters(benchmark::State& state)
{
    RunGraph(state, false, false);
}

// The six modules' own block calls in turn over the two buffers, without the graph.
void LoopBlock(YModularProductPlugin& host, StereoBuffers& buffers, int32_t n, const YTransportInfo& transport)
{
    for (int32_t i = 0; i < host.GetModuleCount(); ++i)
    {
        float** from = i % 2 == 0 ? buffers.a : buffers.b;
        float** to = i % 2 == 0 ? buffers.b : buffers.a;
        host.GetModuleSlot(i)->GetModule()->ProcessBlock(from, to, n, transport);
    }
    benchmark::DoNotOptimize(buffers.a[0][n - 1]);
}

void RunLoop(benchmark::State& state, bool emptyModules)
{
    const int32_t n = int32_t(state.range(0));
    std::unique_ptr<YModularProductPlugin> host = MakeChain(n, emptyModules);
    StereoBuffers buffers(n);
    const YTransportInfo transport;
    for (auto _ : state)
        LoopBlock(*host, buffers, n, transport);
    SetRealTime(state, n, SampleRate);
}
}

void SixModulesInALoop(benchmark::State& state)
{
    RunLoop(state, false);
}

void GraphOfSixEmptyModules(benchmark::State& state)
{
    RunGraph(state, true, true);
}

// The host's own work apart from the slot meters' peaks and displays.
void GraphOfSixEmptyModulesWithoutSlotMeters(benchmark::State& state)
{
    RunGraph(state, false, true);
}

void SixEmptyModulesInALoop(benchmark::State& state)
{
    RunLoop(state, true);
}

// The graph with its slot meters and the plain loop timed in turn on one host (the same
// modules and buffers), each first in turn: ns per block of each (counters "graph",
// "loop"). Arguments: six empty modules (1) or VARNO's (0), and the block size.
void PairedGraph(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(1));
    std::unique_ptr<YModularProductPlugin> host = MakeChain(n, state.range(0) != 0);
    host->SetSlotMeters(true);
    StereoBuffers buffers(n);
    const YTransportInfo transport;
    const auto fastest = FastestInTurn<2>(state,
                                          {[&] {
                                               host->ProcessBasicPlugin(buffers.a, buffers.b, n);
                                               benchmark::DoNotOptimize(buffers.b[0][n - 1]);
                                           },
                                           [&] { LoopBlock(*host, buffers, n, transport); }},
                                          8);
    state.counters["graph"] = fastest[0];
    state.counters["loop"] = fastest[1];
}

BENCHMARK(PairedGraph)->ArgsProduct({{0, 1}, {512}})->ArgNames({"empty", "block"});
BENCHMARK(GraphOfSixModules)->Arg(64)->Arg(512);
BENCHMARK(GraphWithoutSlotMeters)->Arg(64)->Arg(512);
BENCHMARK(SixModulesInALoop)->Arg(64)->Arg(512);
BENCHMARK(GraphOfSixEmptyModules)->Arg(64)->Arg(512);
BENCHMARK(GraphOfSixEmptyModulesWithoutSlotMeters)->Arg(64)->Arg(512);
BENCHMARK(SixEmptyModulesInALoop)->Arg(64)->Arg(512);
