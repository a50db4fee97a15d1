/*
 * Names, resets, stores and applies a level detector's settings. Store runs the same calls for
 * saving and loading, then limits what was loaded. ApplyTo primes a channel from a detector that
 * must already be set up, because it reads the detector's derived values and none of this record's
 * own fields.
 */
#include "dsp/YDetectorSettings.h"

#include "data/YStoreValues.h"
#include "dsp/YDetectorChannel.h"
#include "dsp/YLevelDetector.h"

#include <algorithm>
#include <cmath>

namespace
{
// The order matches YReleaseTimeMode, since a mode is used as the index; the same table supplies
// the keywords Store uses.
constexpr const char* ReleaseTimeModeNames[] = {"Manual",   "Automatic", "Automatic fast",
                                                "Linear 1", "Linear 2",  "Opto"};
constinit const YKeywordSet<6> g_ReleaseTimeModes(ReleaseTimeModeNames);

constexpr const char* ShapeNames[] = {"Slowest", "Slow",    "Medium", "Fast",
                                      "Fastest", "Extreme", "Custom", "Custom (logarithmic)"};
constinit const YKeywordSet<8> g_Shapes(ShapeNames);
}

const char* YDetectorSettings::GetReleaseTimeModeName(int32_t mode)
{
    // An out-of-range mode gets the nearest end's name: 9 gives "Opto", -1 gives "Manual".
    return ReleaseTimeModeNames[std::clamp(mode, 0, 5)];
}

const char* YDetectorSettings::GetShapeName(int32_t shape)
{
    return ShapeNames[std::clamp(shape, 0, 7)];
}

void YDetectorSettings::Reset()
{
    // The assignment below would set the rate back to 0, so it is carried across.
    const double rate = SampleRate;
    *this = YDetectorSettings();
    SampleRate = rate;
}

void YDetectorSettings::Store(YStoreContext& context)
{
    // A fresh record supplies the defaults, so they are written down only in the header.
    // SampleRate and LevelFloor are not stored.
    const YDetectorSettings d;
    Attack = YStoreDouble(context, "Attack", Attack, d.Attack, d.Attack);
    Release = YStoreDouble(context, "Release", Release, d.Release, d.Release);
    ReleaseMin = YStoreDouble(context, "ReleaseMin", ReleaseMin, d.ReleaseMin, d.ReleaseMin);
    AutoReleaseSpeed = YStoreDouble(context, "AutoReleaseSpeed", AutoReleaseSpeed, d.AutoReleaseSpeed, d.AutoReleaseSpeed);
    Threshold = YStoreDouble(context, "Threshold", Threshold, d.Threshold, d.Threshold);
    RMSLength = YStoreDouble(context, "RMSLength", RMSLength, d.RMSLength, d.RMSLength);
    PeakHold = YStoreDouble(context, "PeakHold", PeakHold, d.PeakHold, d.PeakHold);
    TrueRMS = YStoreBool(context, "TrueRMS", TrueRMS, d.TrueRMS, true);
    // An absent key loads true hold off, so it is written whenever it is on: a saved and
    // reloaded record keeps it.
    TrueHold = YStoreBool(context, "TrueHold", TrueHold, false, false);
    LimitLevel = YStoreBool(context, "LimitLevel", LimitLevel, d.LimitLevel, false);
    ReleaseTimeMode = YStoreName(context, "ReleaseTimeMode", ReleaseTimeMode, YReleaseManual, YReleaseManual,
                                 g_ReleaseTimeModes);
    AttackMode = YStoreName(context, "AttackMode", AttackMode, YShapeFast, YShapeFast, g_Shapes);
    ReleaseMode = YStoreName(context, "ReleaseMode", ReleaseMode, YShapeFast, YShapeFast, g_Shapes);
    // Only loaded values are limited: an RMSLength of 60 becomes 10, an Attack of -0.5 becomes 0.
    if (context.IsLoading())
    {
        // Window lengths become allocations: a stored value must not ask for gigabytes.
        RMSLength = std::clamp(RMSLength, 0.0, MaxWindowSeconds);
        PeakHold = std::clamp(PeakHold, 0.0, MaxWindowSeconds);
        // A negative time would make a smoothing coefficient above 1, a diverging envelope.
        Attack = std::max(Attack, 0.0);
        Release = std::max(Release, 0.0);
        ReleaseMin = std::max(ReleaseMin, 0.0);
        AutoReleaseSpeed = std::max(AutoReleaseSpeed, 0.0);
    }
}

int32_t YDetectorSettings::ApplyTo(YLevelDetector& detector, YDetectorChannel& channel) const
{
    channel.UpdateCounter = 0;
    channel.AttackCoefficient = detector.GetAttackCoefficient();
    // The averaging window is a whole length of at least 1: 441.7 gives 441, 0.4 gives 1. With
    // BankWindow set, the channel's own window is left alone.
    if (detector.IsAveragingOn() && detector.IsTrueRMS() && !channel.BankWindow)
        channel.Average.SetLength(std::max(1.0, std::trunc(detector.GetAveragingLength())));
    // The extra 1 keeps the window from being empty: a hold length of 0 still gives 1.
    if (detector.IsTrueHold())
        channel.Hold.SetLength(detector.GetHoldLength() + 1, false);
    const int32_t mode = detector.GetReleaseTimeMode();
    // The automatic modes restart their adaptive time from 0 and the manual mode takes its fixed
    // coefficient; the linear and opto modes leave both fields as they were.
    if (mode == YReleaseAutomatic || mode == YReleaseAutomaticFast)
        channel.AdaptiveRelease = 0.0;
    else if (mode == YReleaseManual)
        channel.ReleaseCoefficient = detector.GetManualReleaseCoefficient();
    return mode;
}
