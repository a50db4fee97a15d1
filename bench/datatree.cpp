// Loading and saving a large settings tree in the YBX and XML forms. Throughput counts
// the bytes of the plain stored form (for the compressed forms too, so that their figures
// compare with the plain ones).
#include <benchmark/benchmark.h>

#include "data/YDataNode.h"
#include "data/YMemoryStream.h"

namespace
{
// About the shape of a big state chunk: parameter sections with many typed attributes.
void MakeLargeTree(YDataNode& root)
{
    root.SetName(YString("Settings"));
    // Adds up to 10,201 nodes (the root, 200 modules and 200 * 50 parameters) and 40,400
    // attributes (200 * 2 + 10,000 * 4).
    for (int section = 0; section < 200; ++section)
    {
        YDataNode* module = root.AddSubItem(YString("Module"));
        module->SetAttribute(YHashedString("Type"), YVariant(YString("SpectralDynamics")));
        module->SetAttribute(YHashedString("Index"), YVariant(int32_t(section)));
        for (int p = 0; p < 50; ++p)
        {
            YDataNode* parameter = module->AddSubItem(YString("Parameter"));
            parameter->SetAttribute(YHashedString("Id"), YVariant(int32_t(p)));
            parameter->SetAttribute(YHashedString("Value"), YVariant(p * 0.0123456789));
            parameter->SetAttribute(YHashedString("Name"), YVariant(YString("Threshold of band")));
            parameter->SetAttribute(YHashedString("Enabled"), YVariant(p % 2 == 0));
        }
    }
}

// Builds the tree on the first call and keeps it until the process ends, so every benchmark works
// on the same data; callers get it const because a change would alter the later runs.
const YDataNode& LargeTree()
{
    static YDataNode* tree = [] {
        auto* root = new YDataNode();
        MakeLargeTree(*root);
        return root;
    }();
    return *tree;
}

void Write(YStream& stream, bool xml, bool compress)
{
    if (xml)
        LargeTree().WriteXML(stream, compress, false);
    else
        LargeTree().WriteYBX(stream, compress);
}

// Measures the size by a full uncompressed save, which is why callers ask for it only after their
// timed loop.
int64_t PlainSize(bool xml)
{
    YMemoryStream stream;
    Write(stream, xml, false);
    return stream.GetSize();
}

void Save(benchmark::State& state, bool xml, bool compress)
{
    for (auto _ : state)
    {
        // A new stream for each pass starts empty, so the growth of its buffer is part of the
        // measured time.
        YMemoryStream stream;
        Write(stream, xml, compress);
        benchmark::DoNotOptimize(stream.GetData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * PlainSize(xml));
}

void Load(benchmark::State& state, bool xml, bool compress)
{
    YMemoryStream stored;
    // Saved once ahead of the loop, so that only reading is timed.
    Write(stored, xml, compress);
    for (auto _ : state)
    {
        // The save left the position at the end, and each load moves it again, so every pass has
        // to rewind first.
        stored.Seek(0, YStream::FromStart);
        // Each pass loads into an empty node, and destroying the loaded tree counts towards its
        // time.
        YDataNode root;
        if (xml)
            root.LoadXML(stored);
        else
            root.LoadYBX(stored);
        benchmark::DoNotOptimize(root.GetSubItemCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * PlainSize(xml));
}
}

// The two flags are xml, then compress; the word before them only completes the reported name,
// here Save/YBX.
BENCHMARK_CAPTURE(Save, YBX, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, YBX, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, YBXCompressed, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, YBXCompressed, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, XML, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, XML, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Save, XMLCompressed, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, XMLCompressed, true, true)->Unit(benchmark::kMillisecond);
