// Loading the default style as the window module does for its first style: the built-in
// "ystyle" item read into a library, handed to a new textured style, and its resources and
// all 25 control kinds loaded. Target: under 50 ms.
#include <benchmark/benchmark.h>

#include "PaintBenchSupport.h"
#include "data/YGlobals.h"
#include "data/YResourceLibrary.h"
#include "gui/YWindowsModule.h"
#include "styles/YBuiltInStyle.h"
#include "styles/YTexturedStyle.h"

#include <memory>

namespace
{
void BM_LoadDefaultStyle(benchmark::State& state)
{
    Desktop desktop;
    RegisterBuiltInStyle();
    YWindowsModule module;
    YResourceLibrary& globals = YGlobals::Get().GetResourceLibrary();
    for (auto _ : state)
    {
        auto library = std::make_unique<YResourceLibrary>();
        library->Load(*globals.GetResource(GetBuiltInStyleItemName()).OpenStream());
        YTexturedStyle style;
        style.SetModule(&module);
        style.AttachResourceLibrary(std::move(library));
        style.LoadResources(module);
        benchmark::DoNotOptimize(style.GetLooks().Get(YStyleLook::Knob).Element);
    }
}
BENCHMARK(BM_LoadDefaultStyle)->Unit(benchmark::kMillisecond);
} // namespace
