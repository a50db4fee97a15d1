#include "editors/YTunerSettings.h"

#include "data/YStoreValues.h"

#include <algorithm>

namespace
{
constexpr const char* ModeNames[] = {"Robust", "Spectrum", "Loudest frequency"};
constinit const YKeywordSet<3> g_Modes(ModeNames);
constexpr const char* NoteKeys[YTunerSettings::NoteCount] = {"Note0", "Note1", "Note2", "Note3",
                                                              "Note4", "Note5", "Note6", "Note7"};

void StoreDouble(YStoreContext& context, const char* key, std::atomic<double>& field, double defaultValue)
{
    field = YStoreDouble(context, key, field, defaultValue);
}

void StoreMode(YStoreContext& context, std::atomic<int32_t>& mode)
{
    if (context.IsSaving())
    {
        context.Node->SetAttribute(YHashedString("PitchDetectionMode"),
                                   YVariant(YString(ModeNames[std::clamp(int32_t(mode), 0, 2)])));
        return;
    }
    const YVariant* stored = YFindStoredValue(context, "PitchDetectionMode");
    const int32_t found = stored ? g_Modes.IndexOf(stored->ToText()) : 0;
    mode = std::max(found, 0);
}

// Holds the field to low..high (a value that is not a number to low); true when it moved.
template <typename T>
bool Hold(std::atomic<T>& field, T low, T high)
{
    const T value = field;
    const T held = !(value >= low) ? low : std::min(value, high);
    field = held;
    return !(held == value);
}
} // namespace

YTunerSettings::YTunerSettings()
{
    for (int32_t i = 0; i < NoteCount; ++i)
        Notes[i] = DefaultNotes[i];
}

void YTunerSettings::Store(YStoreContext& context)
{
    const YTunerSettings d;
    StoreDouble(context, "BaseFrequency", BaseFrequency, d.BaseFrequency);
    HighAccuracy = YStoreBool(context, "HighAccuracy", HighAccuracy, false);
    StoreDouble(context, "MinFrequency", MinFrequency, d.MinFrequency);
    StoreDouble(context, "MaxFrequency", MaxFrequency, d.MaxFrequency);
    StoreDouble(context, "Stabilization", Stabilization, d.Stabilization);
    StoreMode(context, PitchDetectionMode);
    for (int32_t i = 0; i < NoteCount; ++i)
        Notes[i] = YStoreInt(context, NoteKeys[i], Notes[i], DefaultNotes[i]);
    StoreDouble(context, "LevelThreshold", LevelThreshold, d.LevelThreshold);
    StoreDouble(context, "MinAverageLevel", MinAverageLevel, d.MinAverageLevel);
    HarmonicCount = YStoreInt(context, "HarmonicCount", HarmonicCount, d.HarmonicCount);
    StoreDouble(context, "MaxHarmonicDeviation", MaxHarmonicDeviation, d.MaxHarmonicDeviation);
    TunerEnabled = YStoreBool(context, "TunerEnabled", TunerEnabled, true);
    PolyTunerEnabled = YStoreBool(context, "PolyTunerEnabled", PolyTunerEnabled, true);
    if (context.IsLoading())
        HoldToRanges();
}

bool YTunerSettings::HoldToRanges()
{
    bool moved = Hold(BaseFrequency, MinBaseFrequency, MaxBaseFrequency);
    moved |= Hold(MinFrequency, 0.0, MaxBandFrequency);
    moved |= Hold(MaxFrequency, 0.0, MaxBandFrequency);
    moved |= Hold(Stabilization, 0.0, MaxStabilization);
    moved |= Hold(PitchDetectionMode, 0, 2);
    for (std::atomic<int32_t>& note : Notes)
        moved |= Hold(note, -1, MaxNote);
    moved |= Hold(LevelThreshold, 0.0, 1.0);
    moved |= Hold(MinAverageLevel, 0.0, 1.0);
    moved |= Hold(HarmonicCount, 1, MaxHarmonics);
    moved |= Hold(MaxHarmonicDeviation, 0.0, 1.0);
    return moved;
}

bool YTunerSettings::SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                                  const YString& proposedName)
{
    return SaveStoredPreset(preset, index, parent, quiet, proposedName,
                            [&](YStoreContext& context) { Store(context); });
}

bool YTunerSettings::LoadPreset(YDataNode& settings, YControl* /*parent*/)
{
    YStoreContext context{0, &settings};
    Store(context);
    return true;
}
