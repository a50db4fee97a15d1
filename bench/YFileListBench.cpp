// A file list filled from a folder of 10,000 files through a two-extension filter
// (listing, items, sorting, measuring the columns with DejaVu Sans), beside the least
// work that gives the same rows: a std::filesystem listing of the folder kept to the
// two extensions and sorted with std::sort.
// Target: the file list at most 2x the plain listing.
#include "data/YFileTypeGroup.h"
#include "dialogs/YFileList.h"
#include "graphics/YFont.h"
#include "styles/YPlainStyle.h"

#include "PaintBenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr int32_t FileCount = 10000;

// A folder of takes: wav and aiff files, and every tenth a text file that the filter drops.
class TakesFolder
{
public:
    TakesFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ylib-filelist-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
        const char* extensions[] = {".wav", ".aiff", ".wav", ".aiff", ".wav", ".aiff", ".wav", ".aiff", ".wav", ".txt"};
        for (int32_t i = 0; i < FileCount; ++i)
            std::ofstream(path + "/Take " + std::to_string((i * 7919) % FileCount) + extensions[i % 10]);
    }
    ~TakesFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TakesFolder(const TakesFolder&) = delete;
    TakesFolder& operator=(const TakesFolder&) = delete;

    std::string path;
};

const TakesFolder& Takes()
{
    static const TakesFolder folder;
    return folder;
}

class ListStyle : public YPlainStyle
{
public:
    ListStyle() { LoadInstalledFont(normal, "DejaVu Sans:style=Book", 13.0); }
    YFont* GetStdFont(int32_t, YControl*, uint8_t) override { return &normal; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }

    YFont normal;
};
} // namespace

static void FileListSetDirectory(benchmark::State& state)
{
    const YString folder = YString::FromUtf8(Takes().path.c_str());
    YFileTypeGroup audio;
    audio.AddFilter(YString("Wave files"), YString("wav"));
    audio.AddFilter(YString("AIFF files"), YString("aiff"));
    ListStyle style;
    YControl window(nullptr, YString("Files"));
    window.SetStyle(&style);
    auto* list = new YFileList(&window, YString("FileList"), false, state.range(0) != 0);
    list->SetSize(600, 400);
    for (auto _ : state)
    {
        list->SetDirectory(folder, &audio);
        benchmark::DoNotOptimize(list->GetItemCount());
    }
    state.SetItemsProcessed(state.iterations() * list->GetItemCount());
}
BENCHMARK(FileListSetDirectory)->ArgName("icons")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void FilesystemListingSorted(benchmark::State& state)
{
    const std::filesystem::path folder(Takes().path);
    size_t count = 0;
    for (auto _ : state)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            if (!entry.is_regular_file())
                continue;
            const std::string extension = entry.path().extension().string();
            if (extension == ".wav" || extension == ".aiff")
                names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        count = names.size();
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(count));
}
BENCHMARK(FilesystemListingSorted)->Unit(benchmark::kMillisecond);
