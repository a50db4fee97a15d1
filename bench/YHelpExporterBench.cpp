// The help export's two text passes over help texts of growing size (a paragraph with help
// tags and inline icons, repeated): both take time in proportion to the text.
#include "gui/YHelpExporter.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr const char* Paragraph = "<p><img icon=12> opens the <name>menu</name>. <img icon=3>Gain sets the "
                                  "<value>level</value> of <img icon=7> 3 <control>knobs</control>.</p>";

YString HelpText(int64_t paragraphs)
{
    YString text;
    for (int64_t i = 0; i < paragraphs; ++i)
        text += YTextView(Paragraph);
    return text;
}

void BM_StripIconTags(benchmark::State& state)
{
    const YString text = HelpText(state.range(0));
    for (auto _ : state)
    {
        YString stripped = text;
        YHelpExporter::StripIconTags(stripped);
        benchmark::DoNotOptimize(stripped);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.GetLength() * 2);
}
// 2.3 MB of text at the top.
BENCHMARK(BM_StripIconTags)->RangeMultiplier(8)->Range(64, 8192)->Unit(benchmark::kMillisecond);

void BM_TranslateMarkup(benchmark::State& state)
{
    const YString text = HelpText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(YHelpExporter::TranslateMarkup(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.GetLength() * 2);
}
BENCHMARK(BM_TranslateMarkup)->RangeMultiplier(8)->Range(64, 8192)->Unit(benchmark::kMillisecond);
} // namespace
