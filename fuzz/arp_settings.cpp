// Loads arpeggiator settings from arbitrary bytes, as a host's state chunk or a preset
// would bring them ("Arp" holds them), then plays held notes through it. Every loaded
// count must end within its range, and every generated note must carry a channel
// 0..15, a key 0..127 and a velocity 0..1; a note-on must get its note-off.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "generators/YArp.h"
#include "plugin/YAudioPlugin.h"

namespace
{
struct Plugin : YAudioPlugin
{
    Plugin() : YAudioPlugin(YPluginIdentity{nullptr, "Fuzz", "FX"}) {}
    void ProcessBasicPlugin(float**, float**, int32_t) override {}
};

struct CheckedArp : YArp
{
    using YArp::YArp;
    void Emit(const YMIDINote& note) override
    {
        if (note.Channel < 0 || note.Channel > 15 || note.Key > 127 || !(note.Velocity >= 0 && note.Velocity <= 1))
            std::abort();
        Sounding += note.Kind == YMIDINote::On ? 1 : -1;
        YArp::Emit(note);
    }
    int64_t Sounding = 0;
};

void CheckRanges(YArp& arp)
{
    const int32_t steps = arp.Steps.GetValue().GetValue();
    const int32_t octaves = arp.Octaves.GetValue().GetValue();
    const int32_t length = arp.SequenceLength.GetValue().GetValue();
    const int32_t bank = arp.Bank.GetValue().GetValue();
    const int32_t rate = arp.Rate.GetValue().GetIndex();
    if (steps < 1 || steps > 32 || octaves < 1 || octaves > 5 || length < 1 || length > 32 || bank < 1 ||
        bank > 64 || arp.GetChannel() < 0 || arp.GetChannel() > 16 || rate < 0 || rate > 9)
        std::abort();
    for (double x : {arp.NoteLength.GetValue().GetValue(), arp.Shuffle.GetValue().GetValue(),
                     arp.Tempo.GetValue().GetValue()})
        if (!std::isfinite(x))
            std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    YDataNode* node = root.FindSubItem(YString("Arp"));
    if (!node)
        node = &root;
    Plugin plugin;
    CheckedArp arp(&plugin);
    try
    {
        YStoreContext load{0, node};
        arp.Store(load, true);
    }
    catch (const YException&)
    {
    }
    CheckRanges(arp);
    arp.SetEnabled(true);
    // Held notes and the transport from the input's last bytes.
    for (size_t i = 0; i < size && i < 6; ++i)
    {
        YMIDINote note;
        note.Key = data[size - 1 - i] & 127;
        note.Kind = YMIDINote::On;
        note.Velocity = (data[i] & 127) / 127.0;
        arp.GetMIDIPart().ProcessNotePerformCore(note, true);
    }
    YTransportInfo& transport = plugin.GetTransport();
    transport.Tempo = 30.0 + (size % 7) * 40.0;
    transport.SongPosition = double(size % 13) - 1.0;
    transport.Flags = size % 2 ? YTransportInfo::Playing : 0;
    for (int32_t slice = 0; slice < 24; ++slice)
    {
        const int32_t n = 1 + (slice * 613) % 2048;
        arp.Process(n);
        transport.SongPosition += n * transport.Tempo / 60.0 / 48000.0;
    }
    arp.SetEnabled(false);
    arp.Process(1);
    if (arp.Sounding != 0 || arp.GetPendingCount() != 0)
        std::abort();
    return 0;
}
