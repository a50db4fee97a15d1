// The preset management window on a database of 5,000 presets in 200 folders: opening it
// (reading the unchanged database, building the folder tree and the list, the first
// layout and the first paint into the window's back buffer on the in-memory window
// layer), and the refresh after one keystroke in its search field (the whole database
// filtered, the list filled again and repainted).
// Targets: opening under 100 ms, a search keystroke's refresh under 20 ms.
#include "controls/YEdit.h"
#include "data/YDataNode.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"
#include "params/YPresetable.h"
#include "presets/YPresetManager.h"
#include "styles/YPlainStyle.h"
#include "toolwindows/YPresetListBox.h"
#include "toolwindows/YPresetWindowView.h"

#include "PaintBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
constexpr int32_t Folders = 200;
constexpr int32_t PresetsPerFolder = 25;
const char* const Words[] = {"bass", "lead", "pad", "drum", "keys"};

// The window's look: a filled background and framed controls, DejaVu Sans for texts.
class WindowStyle : public YPlainStyle
{
public:
    WindowStyle() { LoadInstalledFont(font, "DejaVu Sans:style=Book", 13.0); }
    YFont* GetStdFont(int32_t, YControl*, uint8_t) override { return &font; }
    YColor GetStdColor(int32_t, YControl*, uint8_t) override { return YColor(0xFF202020); }
    int32_t GetMetric(int32_t index) override { return index == MetricDefLayoutSpace ? 4 : index == 10 ? 16 : 2; }
    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        const YRect whole{0, 0, control.GetWidth() - 1, control.GetHeight() - 1};
        if (control.IsWindowControl())
            drawer.FillRectangle(whole, YColor(0xFFE8E8E8), YBlendMode::Copy);
        else
            drawer.Rectangle(whole, YColor(0xFF606060), YBlendMode::Copy);
        return true;
    }

    YFont font;
};

// A target whose presets carry their settings as one attribute.
struct BenchTarget : YPresetable
{
    bool SaveAsPreset(YDataNode& preset, int32_t, YControl*, bool, const YString&) override
    {
        preset.SetAttribute(YHashedString::Constant("Level"), YVariant(0.5));
        return true;
    }
};

// The database file, written once: folder i holds presets "<word> i-j" with information.
struct Database
{
    std::string folder = "/tmp/ylib-bench-presetwindow-XXXXXX";
    YString path;

    Database()
    {
        if (!::mkdtemp(folder.data()))
            std::abort();
        path = YString::FromUtf8((folder + "/bench.presets").c_str());
        YDataNode root(YString::Literal("benchpresets"));
        for (int32_t f = 0; f < Folders; ++f)
        {
            YDataNode& directory = *root.AddSubItem(YString::Literal("Directory"));
            directory.SetAttribute(YHashedString::Constant("Name"), YVariant(YString::Literal("Folder ") + YString::FromInt(f)));
            for (int32_t p = 0; p < PresetsPerFolder; ++p)
            {
                YDataNode& preset = *directory.AddSubItem(YString::Literal("preset"));
                const std::string name = std::string(Words[(f + p) % 5]) + " " + std::to_string(f) + "-" + std::to_string(p);
                preset.SetAttribute(YHashedString::Constant("name"), YVariant(YString::FromUtf8(name.c_str())));
                preset.SetAttribute(YHashedString::Constant("info"), YVariant(YString::Literal("Made for the benchmark.")));
                preset.SetAttribute(YHashedString::Constant("Level"), YVariant(double(p) / PresetsPerFolder));
            }
        }
        root.SaveToFile(path, false);
    }
    ~Database()
    {
        ::unlink((folder + "/bench.presets").c_str());
        ::rmdir(folder.c_str());
    }
};

Database& File()
{
    static Database database;
    return database;
}

// A manager of the database whose tree is current (read and packed once).
struct Session
{
    Session()
    {
        manager.SetTarget(&target, YString::Literal("bench"), nullptr, File().path);
        manager.LoadXML();
    }

    Desktop desktop;
    WindowStyle style;
    BenchTarget target;
    YPresetManager manager;
};

// The window, laid out and painted in a native window of its own.
std::unique_ptr<YPresetWindowView> OpenWindow(Session& session)
{
    auto window = std::make_unique<YPresetWindowView>(session.manager, nullptr);
    window->SetStyle(&session.style);
    window->SetFlag(YControl::Flag::AutoSaveState, false);
    session.desktop.Open(*window);
    return window;
}

void CloseWindow(Session& session, std::unique_ptr<YPresetWindowView>& window)
{
    session.desktop.system.DestroyNativeWindow(window.get());
    window.reset();
}
} // namespace

static void OpenPresetWindow(benchmark::State& state)
{
    Session session;
    int32_t folders = 0;
    for (auto _ : state)
    {
        auto window = OpenWindow(session);
        folders = int32_t(window->GetLogic().GetRootItem().Children.size());
        state.PauseTiming();
        CloseWindow(session, window);
        state.ResumeTiming();
    }
    state.counters["folders"] = folders;
    state.counters["presets"] = Folders * PresetsPerFolder;
}
BENCHMARK(OpenPresetWindow)->Unit(benchmark::kMillisecond);

// One keystroke in the search field: "bass" and "bas" alternate, each about a fifth of
// the presets matching.
static void SearchKeystroke(benchmark::State& state)
{
    Session session;
    auto window = OpenWindow(session);
    YEdit& search = *window->GetSearchEdit();
    bool full = false;
    for (auto _ : state)
    {
        full = !full;
        search.SetText(YString(full ? "bass" : "bas"));
        window->Actualise();
        window->FlushInvalidRect();
        session.desktop.PaintInvalid(*window);
    }
    state.counters["rows"] = window->GetList().GetItemCount();
    CloseWindow(session, window);
}
BENCHMARK(SearchKeystroke)->Unit(benchmark::kMillisecond);
