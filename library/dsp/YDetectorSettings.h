#pragma once

#include <cstdint>

struct YStoreContext;
class YLevelDetector;
class YDynamicsEngine;
struct YDetectorChannel;

// How the release time follows the programme.
enum YReleaseTimeMode : int32_t
{
    YReleaseManual = 0,
    YReleaseAutomatic = 1,
    YReleaseAutomaticFast = 2,
    YReleaseLinear1 = 3,
    YReleaseLinear2 = 4,
    YReleaseOpto = 5
};

// The law by which the envelope moves towards its target, for attack and release alike
// (the same name selects different laws for each, see YLevelDetector).
enum YDetectorShape : int32_t
{
    YShapeSlowest = 0,
    YShapeSlow = 1,
    YShapeMedium = 2,
    YShapeFast = 3,
    YShapeFastest = 4,
    YShapeExtreme = 5,
    YShapeCustom = 6,
    YShapeCustomLogarithmic = 7
};

// The user's settings of a level detector. Times are in seconds, levels linear.
struct YDetectorSettings
{
    // The longest averaging and hold windows a setting may ask for, in seconds.
    static constexpr double MaxWindowSeconds = 10.0;

    double SampleRate = 0.0;
    double Attack = 0.001;
    double LevelFloor = 0.0;
    double Release = 0.01;
    double ReleaseMin = 0.0;
    double AutoReleaseSpeed = 0.1;
    double Threshold = 0.3;
    double RMSLength = 0.0;
    double PeakHold = 0.0;
    bool TrueRMS = true;
    bool TrueHold = true;
    bool LimitLevel = false;
    int32_t ReleaseTimeMode = YReleaseManual;
    int32_t AttackMode = YShapeFast;
    int32_t ReleaseMode = YShapeFast;

    // Back to the defaults; the sample rate stays.
    void Reset();
    // Saves the settings that differ from their defaults, or loads them (absent keys give
    // their defaults, TrueHold off; window lengths limited to MaxWindowSeconds).
    void Store(YStoreContext& context);
    // Hands the prepared detector to a channel: coefficients, window lengths and the
    // release state its mode starts from. Returns the release-time mode.
    int32_t ApplyTo(YLevelDetector& detector, YDetectorChannel& channel) const;
    // ApplyTo plus the dynamics engine's slice buffers and look-ahead delay.
    void ApplyToDynamics(YDynamicsEngine& engine, YDetectorChannel& channel) const;

    static const char* GetReleaseTimeModeName(int32_t mode);
    static const char* GetShapeName(int32_t shape);
};
