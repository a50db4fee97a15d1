#pragma once

#include "params/YModulatorParameterKinds.h"
#include "params/YParameterKinds.h"

#include <cstdint>

struct YStoreContext;
struct YTransportInfo;

// A modulator's tempo synchronisation: while switched on, the rate follows the host tempo
// as a note length (Length x Type / Count) instead of the free frequency, and while the
// host reports a song position the phase is locked to it. Saved in the "Sync" element.
class YModulatorSync
{
public:
    // Which optional parameters the group has, and which Length names it shows.
    enum Flags : uint8_t
    {
        HasPhase = 1,
        HasCount = 2,       // Count with the version mark 110300
        HasLateCount = 4,   // Count with the version mark 160900 (without HasCount)
        HasModify = 8,
        AlternativeNames = 16
    };
    static constexpr int32_t LengthCount = 15;
    static constexpr int32_t UnitLength = 7; // "1": one cycle per whole note
    static constexpr int32_t TypeCount = 4;
    static constexpr int32_t MaxCount = 64;

    // A modulator's group: Phase and Count, the standard names.
    explicit YModulatorSync(uint8_t flags = HasPhase | HasCount | HasLateCount);
    virtual ~YModulatorSync() = default;

    // Names, ranges, defaults and help texts of the switch and the parameters the flags
    // call for; then the rate factor from them.
    void CreateParameters();
    // The rate factor in cycles per whole note from Length, Type, Count and Modify.
    virtual void Update();
    // The phase offset in cycles: Phase when the group has it, else 0.
    virtual double GetPhaseOffset() const;
    // While switched on and the tempo is known (0 or more): the increment per sample from
    // the tempo; and, when position is not null and the song position is valid (not
    // negative), the phase locked to it. Nothing changes otherwise.
    void Apply(const YTransportInfo& transport, double* phase, double& increment, double sampleRate) const;
    // Saves or loads the group in the node of the context; loaded indices are held to
    // their tables and Count to 1..64.
    void Store(YStoreContext& context);

    bool IsEnabled() const { return Enabled.IsOn(); }
    double GetRateFactor() const { return rateFactor; }
    uint8_t GetFlags() const { return flags; }
    bool HasCountParameter() const { return (flags & (HasCount | HasLateCount)) != 0; }
    // The display name of Length entry i (the alternative names with that flag).
    const char* GetLengthName(int32_t index) const;
    static double GetTypeMultiplier(int32_t type);

    YSwitchParameter Enabled;
    YListParameter Length;
    YListParameter Type;
    YPhaseParameter Phase{0.25, 0, 1};
    YIntParameter Count{1, 1, MaxCount};
    YDoubleParameter<> Modify{1, 0.5, 1.5};

private:
    uint8_t flags;
    double rateFactor = -1.0;
};
