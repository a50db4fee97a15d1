#pragma once

#include "core/YString.h"
#include "data/YDataNodeBounds.h"

#include <atomic>
#include <cstdint>

struct YStoreContext;

// The GPU settings: process-wide switches of the GUI and the engine, the same for every
// product on the machine, kept in "GPU.xml" in the user data folder. Each holds its initial
// value from the start of the process; the window manager reads the file once when it is
// made and rewrites it whenever the editor flips a switch. Readers use the values directly;
// the audio thread reads PluginSleepOnSilence and the saturators SaturationAntialiasing
// while the GUI thread may change them, so every value is an atomic.
class YWindowConfiguration
{
public:
    // The numeric settings, in the order the file holds them (SampleRoot, a text, comes
    // before TabletMode there). Switches hold 0 (off) or any other number (on).
    enum Setting : int32_t
    {
        Enable,                     // OpenGL drawing: 0 off, 1 on, 2 on without frame-buffer objects
        HDPI,                       // windows scale by their monitor's DPI
        FPS,                        // frames per second of the GUI timer, held to 1..1000
        EnablePluginKeyboardInput,  // plug-in windows take the keyboard focus
        ForwardPluginKeyboardInput, // keys that no control handled go on to the host
        PluginSleepOnSilence,
        CheckForUpdates,            // kept only
        SaturationAntialiasing,     // saturators may use their anti-aliased curves
        SamplePreloadingLength,     // kept only
        SampleMaxMemory,            // kept only
        SampleMinimizeSize,         // kept only
        DisableYBX,                 // data trees are written as XML (YDataNode::DisableYBX itself)
        ParallelLoadingThreads,     // kept only
        TabletMode,                 // the program never moves the pointer
        SettingCount
    };

    static int32_t Get(Setting setting);
    static bool IsOn(Setting setting) { return Get(setting) != 0; }
    // Sets a value as it is, except FPS, which is held to 1..1000 (a period of 1000 / FPS
    // must exist).
    static void Set(Setting setting, int32_t value);

    // The GUI timer's period in milliseconds: 1000 / FPS, integer division (25 at 40 FPS).
    static uint32_t GetFramePeriod() { return uint32_t(1000 / Get(FPS)); }

    // Every setting back to its initial value (a process that has read no file; tests).
    static void ResetToInitialValues();

    // --- "GPU.xml" ---------------------------------------------------------------------
    // The most the file may hold: a score of settings need a few hundred bytes, the
    // root's attributes (other products' subitems stay in it). A larger file is refused
    // unread, like a damaged one.
    static constexpr int64_t MaxFileSize = 64 * 1024;
    static constexpr YDataNodeBounds FileBounds{
        .bytes = MaxFileSize, .elements = 256, .attributes = 1024, .depth = 8};
    // The file's path in the user data folder; empty when that folder is unknown.
    static YString GetGPUSettingsPath();
    // Reads the file into the settings. A missing file, or one that cannot be opened or
    // that no data-tree reader accepts, leaves every setting as it is (the refusal is
    // logged); a key missing from a file that was read takes its default.
    static void LoadGPUSettings();
    // Rewrites the file as plain XML: the existing file's root, its other attributes and
    // subitems stay, every setting at its default is removed, the others are set (new
    // ones appended in the settings' order). Throws YException when the file cannot be
    // written; the values in memory are unchanged by that.
    static void SaveGPUSettings();

    // --- Shorthands of the readers outside the GUI ---------------------------------------
    static bool IsPluginSleepOnSilence() { return IsOn(PluginSleepOnSilence); }
    static void SetPluginSleepOnSilence(bool on) { Set(PluginSleepOnSilence, on); }
    static bool IsSaturationAntialiasing() { return IsOn(SaturationAntialiasing); }
    static void SetSaturationAntialiasing(bool on) { Set(SaturationAntialiasing, on); }

    // Set while the host is Bitwig (not a file setting): key messages that no control
    // handled are then not forwarded to the host's top-level window.
    static bool IsBitwigHost() { return bitwigHost.load(std::memory_order_relaxed); }
    static void SetBitwigHost(bool on) { bitwigHost.store(on, std::memory_order_relaxed); }

private:
    static inline std::atomic<bool> bitwigHost{false};
};

// Saves the settings into the attributes of the context's node, or loads them from it,
// key by key in the file's order. Saving removes an attribute whose value is the key's
// default and sets the others; loading gives a missing key its default. Keys match in any
// letter case. "SampleRoot" is the samples root of the audio files (GetSamplesRoot):
// afterwards it is made absolute, and a loaded one that is no existing folder becomes the
// default samples folder (GetDefaultSamplesFolder).
void StoreGPUSettings(YStoreContext& context);
