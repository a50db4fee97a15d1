// Loads envelope generator settings from arbitrary bytes, as a modulator's state or a
// preset would bring them ("ADSR" holds them), then plays a note through a voice.
// Building the curve must end whatever the tempo, and every level must be a number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "generators/YADSR.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    YDataNode* node = root.FindSubItem(YString("ADSR"));
    if (!node)
        node = &root;
    YADSR adsr;
    adsr.SetSampleRate(48000.0);
    try
    {
        YStoreContext load{0, node};
        adsr.Store(load);
    }
    catch (const YException&)
    {
        adsr.RebuildCurve();
    }
    double tempo = 120.0;
    if (size >= sizeof(double))
        std::memcpy(&tempo, data, sizeof(double)); // any tempo, including 0, NaN and negative
    YADSRVoice voice;
    adsr.UpdateTempo(voice, tempo);
    adsr.StartNote(voice, double(size % 64));
    for (int32_t i = 0; i < 64; ++i)
    {
        if (i == 40)
            adsr.ReleaseNote(voice, 3.0, true);
        if (i == 20)
            adsr.StartNote(voice, 1.0);
        const double level = adsr.AdvanceVoice(voice, double(1 + (i * 37) % 500));
        if (!std::isfinite(level))
            std::abort();
    }
    return 0;
}
