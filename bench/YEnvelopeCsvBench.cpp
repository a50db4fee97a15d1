#include "core/YException.h"
#include "data/YEnvelope.h"
#include "editors/YEnvelopeCsv.h"
#include "editors/YEnvelopeGraph.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Importing a CSV file of 100,000 points into an envelope (reading, parsing, holding to
// the ranges, sorting, swapping in) and parsing its bytes alone, beside a plain loop that
// splits the same lines at ';' and reads both numbers with std::from_chars.
namespace
{
constexpr int32_t LineCount = 100000;

const std::string& CsvText()
{
    static const std::string text = [] {
        std::string lines;
        for (int32_t i = 0; i < LineCount; ++i)
            YEnvelopeCsv::AppendLine(lines, double(i) / LineCount, double((i * 7919) % 1000) / 1000.0), lines += "\r\n";
        return lines;
    }();
    return text;
}

const std::string& CsvFile()
{
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "ylib-bench-envelope.csv").string();
        std::ofstream(file, std::ios::binary) << CsvText();
        return file;
    }();
    return path;
}
} // namespace

static void EnvelopeCsvImport(benchmark::State& state)
{
    const YString path = YString::FromUtf8(CsvFile().c_str());
    YEnvelope envelope;
    YEnvelopeGraph graph;
    graph.SetEnvelope(&envelope, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(YEnvelopeCsv::Import(graph, path, true));
    state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(EnvelopeCsvImport)->Unit(benchmark::kMillisecond);

static void EnvelopeCsvParseText(benchmark::State& state)
{
    const std::string& text = CsvText();
    const YEnvelopeGraph::Range ranges{0, 0, 1, 1};
    std::vector<YEnvelopeCsv::Position> points;
    for (auto _ : state)
    {
        points.clear();
        YEnvelopeCsv::ParseText(text.data(), text.size(), ranges, size_t(LineCount), points);
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(EnvelopeCsvParseText)->Unit(benchmark::kMillisecond);

static void FromCharsLines(benchmark::State& state)
{
    const std::string& text = CsvText();
    std::vector<YEnvelopeCsv::Position> points;
    for (auto _ : state)
    {
        points.clear();
        const char* p = text.data();
        const char* const end = p + text.size();
        while (p < end)
        {
            YEnvelopeCsv::Position point;
            const auto x = std::from_chars(p, end, point.X);
            const auto y = std::from_chars(x.ptr + 1, end, point.Y);
            points.push_back(point);
            p = y.ptr;
            while (p < end && (*p == '\r' || *p == '\n'))
                ++p;
        }
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(FromCharsLines)->Unit(benchmark::kMillisecond);

// A file as large as the import reads, of zero bytes only: every byte ends an empty line,
// and the import refuses the file as holding no point.
static void EnvelopeCsvImportOfZeroBytesAtTheBound(benchmark::State& state)
{
    const std::string file = (std::filesystem::temp_directory_path() / "ylib-bench-zeros.csv").string();
    std::ofstream(file, std::ios::binary) << std::string(size_t(YEnvelopeCsv::MaxFileSize), '\0');
    const YString path = YString::FromUtf8(file.c_str());
    YEnvelope envelope;
    YEnvelopeGraph graph;
    graph.SetEnvelope(&envelope, false);
    for (auto _ : state)
    {
        try
        {
            YEnvelopeCsv::Import(graph, path, true);
        }
        catch (const YException&)
        {
        }
    }
    state.SetBytesProcessed(state.iterations() * YEnvelopeCsv::MaxFileSize);
    std::remove(file.c_str());
}
BENCHMARK(EnvelopeCsvImportOfZeroBytesAtTheBound)->Unit(benchmark::kMillisecond);
