// A preset operation starts by making the folder file's tree current. While the file is
// unchanged that costs one file-status query; a full load parses, unpacks nothing and
// packs nothing, but reads every preset. Both on the same file of 1,000 presets.
#include "data/YDataNode.h"
#include "params/YPresetable.h"
#include "presets/YPresetManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
struct SettingsTarget : YPresetable
{
    int32_t value = 0;
    bool SaveAsPreset(YDataNode& preset, int32_t, YControl*, bool, const YString&) override
    {
        preset.SetAttribute(YHashedString::Constant("Level"), YVariant(double(value) * 0.001));
        YDataNode* state = preset.AddSubItem(YString::Literal("state"));
        for (int32_t i = 0; i < 8; ++i)
            state->SetAttribute(YHashedString(YString::Literal("Item") + YString::FromInt(i)), YVariant(value + i));
        return true;
    }
};

// A folder file of 1,000 presets in ten folders, saved by a manager.
struct PresetFile
{
    std::string folder;
    YString path;
    SettingsTarget target;

    PresetFile()
    {
        folder = "/tmp/ylib-bench-presets-XXXXXX";
        if (!::mkdtemp(folder.data()))
            std::abort();
        path = YString::FromUtf8((folder + "/bench.presets").c_str());
        YPresetManager writer;
        writer.SetTarget(&target, YString::Literal("bench"), nullptr, path);
        for (int32_t i = 0; i < 1000; ++i)
        {
            target.value = i;
            const YString name = YString::Literal("Folder ") + YString::FromInt(i % 10) + YString::Literal("/Preset ") +
                                 YString::FromInt(i);
            writer.CreatePreset(nullptr, name, true, false);
        }
        writer.SaveXML();
    }
    ~PresetFile()
    {
        ::unlink((folder + "/bench.presets").c_str());
        ::rmdir(folder.c_str());
    }
};

PresetFile& File()
{
    static PresetFile file;
    return file;
}
}

static void PresetLoadCached(benchmark::State& state)
{
    PresetFile& file = File();
    YPresetManager manager;
    manager.SetTarget(&file.target, YString::Literal("bench"), nullptr, file.path);
    manager.LoadXML();
    for (auto _ : state)
    {
        manager.LoadXML();
        benchmark::DoNotOptimize(manager.GetPresets().GetSubItemCount());
    }
}
BENCHMARK(PresetLoadCached);

static void PresetLoadFull(benchmark::State& state)
{
    PresetFile& file = File();
    YPresetManager manager;
    manager.SetTarget(&file.target, YString::Literal("bench"), nullptr, file.path);
    for (auto _ : state)
    {
        manager.ReloadXML();
        benchmark::DoNotOptimize(manager.GetPresets().GetSubItemCount());
    }
}
BENCHMARK(PresetLoadFull);
