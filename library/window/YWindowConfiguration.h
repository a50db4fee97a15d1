#pragma once

#include <atomic>

// Process-wide switches of the window system that the plug-in core reads.
class YWindowConfiguration
{
public:
    // "PluginSleepOnSilence": whether plug-ins may sleep on silence (on when absent);
    // switched from the editor, read by every block.
    static bool IsPluginSleepOnSilence() { return pluginSleepOnSilence.load(std::memory_order_relaxed); }
    static void SetPluginSleepOnSilence(bool on) { pluginSleepOnSilence.store(on, std::memory_order_relaxed); }

    // Set while the host is Bitwig: key messages that no control handled are then not
    // forwarded to the host's top-level window.
    static bool IsBitwigHost() { return bitwigHost.load(std::memory_order_relaxed); }
    static void SetBitwigHost(bool on) { bitwigHost.store(on, std::memory_order_relaxed); }

    // "SaturationAntialiasing": whether saturators may use their anti-aliased curves (on
    // when absent); read by every waveshaper when it prepares a shape.
    static bool IsSaturationAntialiasing() { return saturationAntialiasing.load(std::memory_order_relaxed); }
    static void SetSaturationAntialiasing(bool on) { saturationAntialiasing.store(on, std::memory_order_relaxed); }

private:
    static inline std::atomic<bool> pluginSleepOnSilence{true};
    static inline std::atomic<bool> saturationAntialiasing{true};
    static inline std::atomic<bool> bitwigHost{false};
};
