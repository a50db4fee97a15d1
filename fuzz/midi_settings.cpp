// Loads MIDI controller, note controller and note retrigger settings from arbitrary
// bytes, as a host's state chunk or a preset would bring them ("Retrigger" holds the
// retrigger's). Every loaded number must end within its range, and routing MIDI through
// the loaded controllers must neither crash nor leave a target outside 0..1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "generators/YMIDIRetrigger.h"
#include "plugin/YAudioPlugin.h"

namespace
{
struct Retrigger : YMIDIRetrigger
{
    void Trigger() override { ++Triggers; }
    int32_t Triggers = 0;
};

struct Plugin : YAudioPlugin
{
    Plugin() : YAudioPlugin(YPluginIdentity{nullptr, "Fuzz", "FX"})
    {
        AddParameter(Level, YString());
        MakeControllers(4);
        SetMIDIInput(true);
    }
    YPercentParameter<> Level{0.5, 0.0, 1.0};
};

void CheckRanges(Plugin& p)
{
    for (int32_t i = 0; i < p.GetControllerCount(); ++i)
    {
        const YMIDIController& c = p.GetController(i);
        const int32_t source = c.SourceList.GetValue().GetIndex();
        if (source < 0 || source >= YMIDIController::SourceCount || c.Channel < 0 || c.Channel > 16 ||
            c.RangeMode < 0 || c.RangeMode > 4)
            std::abort();
    }
    for (int32_t i = 0; i < p.GetNoteControllerCount(); ++i)
    {
        const YMIDINoteController& nc = p.GetNoteController(i);
        const double shift = nc.Shift.GetValue().GetValue();
        if (nc.NoteMode < 0 || nc.NoteMode >= YMIDINoteController::ModeCount || nc.Channel < 0 || nc.Channel > 16 ||
            nc.Note < 0 || nc.Note > 127 || nc.NoteMin < 0 || nc.NoteMin > 127 || nc.NoteMax < 0 ||
            nc.NoteMax > 127 || !(shift >= -48 && shift <= 48))
            std::abort();
    }
    const double level = p.Level.GetNormalized();
    if (!(level >= 0 && level <= 1))
        std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    static Plugin plugin;
    YStoreContext load{0, &root};
    plugin.StoreControllers(load);
    // A loaded target name resolves against the table; point the loaded ones at the row.
    for (int32_t i = 0; i < plugin.GetControllerCount(); ++i)
        if (!plugin.GetController(i).TargetName.IsEmpty())
            plugin.GetController(i).TargetIndex = 0;
    for (int32_t i = 0; i < plugin.GetNoteControllerCount(); ++i)
        if (!plugin.GetNoteController(i).TargetName.IsEmpty())
            plugin.GetNoteController(i).TargetIndex = 0;
    CheckRanges(plugin);

    Retrigger retrigger;
    if (root.HasSubItem(YString("Retrigger")))
    {
        YStoreContext nested = load.Nested(root.GetSubItem());
        retrigger.Store(nested);
    }
    plugin.GetMIDIPart().Attach(&retrigger);
    static const uint8_t events[][3] = {{0x90, 60, 100}, {0xB0, 1, 127}, {0xB3, 64, 127}, {0xD0, 90, 0},
                                        {0xE0, 0, 0x60}, {0x93, 36, 1},  {0x80, 60, 0},   {0xB0, 1, 0},
                                        {0xB3, 64, 0},   {0x83, 36, 64}, {0xB0, 123, 0}};
    for (const auto& e : events)
    {
        plugin.GetMIDIPart().ProcessMIDIEvent(0, e, 3);
        CheckRanges(plugin);
    }
    plugin.GetMIDIPart().Detach(&retrigger);
    return 0;
}
