#pragma once

#include "core/YString.h"
#include "dsp/EqShapeGraph.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class YBitmap;
struct YStoreContext;

// One band of the band equaliser: its place (X = log10 of the frequency in Hz, Y = gain
// in dB), width, filter type, order, channel switches, mute and, for the peak and shelf
// types, a series of harmonics. The equaliser designs from the design values, which the
// band parameters write and TakeSnapshot copies from the live values; they are atomics
// because the editor and the parameters write them while the audio thread designs.
class YEqualizerBand
{
public:
    enum Type : int32_t
    {
        Peak = 0,
        PeakAnalog = 1,
        LowShelf = 2,
        HighShelf = 3,
        LowPass = 4,
        HighPass = 5,
        LowPass6 = 6,
        HighPass6 = 7,
        BandPass = 8,
        Notch = 9,
        AllPass = 10
    };
    static constexpr int32_t TypeCount = 10; // the stored names; AllPass is not offered
    static constexpr int32_t HarmonicCount = 16;
    // Order above this would cascade more stages than there are stage switches.
    static constexpr int32_t MaxOrder = 15;
    static constexpr double DefaultWidth = 0.8746168546108438; // Q = 1/sqrt(2)

    YEqualizerBand();
    YEqualizerBand(const YEqualizerBand&) = delete;
    YEqualizerBand& operator=(const YEqualizerBand&) = delete;
    virtual ~YEqualizerBand() = default;

    // Q = 20 - 19.95 width^(1/4): width 0 is Q 20, width 1 is Q 0.05.
    static double WidthToQ(double width);
    static const char* GetTypeName(int32_t type);
    // The type of a stored name (case and accents ignored); -1 when none matches.
    static int32_t FindType(const YString& name);

    void TakeSnapshot();
    // Saves or loads the band's keys.
    void Store(YStoreContext& context);
    void StorePoint(YStoreContext& context);
    // Saves or loads 16 switches as prefix + (first + n), attributes or subitems with a
    // "value" attribute.
    static void StoreSwitches(YStoreContext& context, bool* switches, const char* prefix, int32_t first,
                              bool defaultValue);

    // The fields that parameters and the editor write while the audio thread designs are
    // atomics.
    std::atomic<double> X{0.0};
    std::atomic<double> Y{0.0};
    std::atomic<bool> Enabled{true};
    std::atomic<double> Width{DefaultWidth};
    std::atomic<int32_t> BandType{Peak};
    int32_t Order = 0;
    bool L = true;
    bool R = true;
    YBitmap* Bitmap = nullptr;
    std::atomic<bool> Mute{false};
    // Edited in the band graph: selection and whether the dynamic gain is shown.
    bool Selected = false;
    bool DynamicEnabled = false;
    EqShapeCurveGraph ResponseLayer;
    std::atomic<double> DesignX{0.0};
    std::atomic<double> DesignY{0.0};
    std::atomic<double> DesignWidth{DefaultWidth};
    std::atomic<double> DesignDynamicGain{0.0};
    std::atomic<double> HarmonicsDepth{0.0};
    int32_t HarmonicsMaxCount = HarmonicCount;
    std::atomic<double> HarmonicsSemitones{12.0};
    bool HarmonicEnabled[HarmonicCount];
    bool HarmonicsLinear = false;
    double DynamicGain = 0.0; // dB, from the side chain's dynamic part
};

// The bands of a band graph, owned.
using YEqualizerBandList = std::vector<std::unique_ptr<YEqualizerBand>>;

// Saves every band as a subitem of that name, or loads them (replacing the list first
// when asked) and appends one band per such subitem.
void StoreBandList(YStoreContext& context, YEqualizerBandList& bands, const char* elementName, bool replace);
