#pragma once

#include "core/YEventSubscriber.h"
#include "core/YString.h"
#include "params/YNumericParameter.h"
#include "params/YParameterKinds.h"

#include <cstdint>
#include <memory>

class YAudioPlugin;
class YAudioPluginBase;
class YAudioPluginWithFX;
class YLimitedOutput;
class YModuleType;
struct YStoreContext;

// The peak a slot's output meter measured, with the channel pointers and length it
// measured: the next slot's input meter takes it when it reads the same buffers and
// nothing has written them since.
struct YMeteredPeak
{
    float* const* Channels = nullptr; // null: nothing to carry
    int32_t Length = 0;
    int32_t ChannelCount = 0;
    float Peak = 0.0f;
    // The meters' readings of the peak: its square root and its level in dB.
    double Linear = 0.0;
    double Decibels = 0.0;
    // The output limit record of the module that wrote the channels, while nothing else
    // has written them since (null otherwise; also without a peak).
    const YLimitedOutput* Limit = nullptr;

    // Whether the peak was measured on these channels over n samples.
    bool Covers(float* const* channels, int32_t n, int32_t channelCount) const;
};

// One cell of a plug-in's effect chain: the module plug-in it owns, its names, its
// "Enabled" switch and the six meters the owner shows for it.
class YEffectSlot : public YEventSubscriber
{
public:
    YEffectSlot();
    // Shuts the module down while the slot still exists, then deletes it.
    ~YEffectSlot() override;
    YEffectSlot(const YEffectSlot&) = delete;
    YEffectSlot& operator=(const YEffectSlot&) = delete;

    // --- Operations ---
    // Hands the owner's set-up to the module and runs the module's set-up.
    virtual void InheritSetup();
    // Adds the meters to the plug-in's parameter table under the prefix (nothing while
    // the owner's slot-meter option is off or the owner is in note-map mode).
    virtual void AddHostParameters(YAudioPluginBase& plugin, const YString& prefix);
    // False while the module is in note-map mode (it plays only in jobs).
    virtual bool IsActive() const { return !IsModuleInNoteMapMode(); }
    // The module reported a new name: marks the slot renamed and repaints the owner's editor.
    virtual void OnModuleRenamed();

    // (Re)creates the module with the type's factory, makes it a sub-plug-in of the
    // owner and, with append, appends the slot to the owner's list.
    void AttachModule(YAudioPluginWithFX& owner, const YModuleType& type, const YString& fullName, bool append);
    // "Renamed" and the module's own settings in "PluginSettings" (removed when empty),
    // there also the module's "Bypass" when the slot lists it for the module.
    void StoreModule(YStoreContext& context);

    // Peak meters of the module's input or output: the linear meter takes the square
    // root of the peak, the decibel meter the peak in dB. Audio thread; allocates nothing.
    // The input meter takes a carried peak that covers its channels instead of measuring;
    // the output meter takes the peaks of the module's output limit when they cover its
    // channels and records what it found in measured.
    void UpdateInputMeters(float* const* channels, int32_t n, int32_t channelCount,
                           const YMeteredPeak* carried = nullptr);
    void UpdateOutputMeters(float* const* channels, int32_t n, int32_t channelCount,
                            YMeteredPeak* measured = nullptr, const YLimitedOutput* limited = nullptr);
    // The owner's reports of the module's gain reduction and detector level.
    void UpdateGainReductionMeter(double gain, int32_t n);
    void UpdateLevelMeter(double level, int32_t n);

    YAudioPlugin* GetModule() const { return module.get(); }
    bool IsModuleInNoteMapMode() const;
    // Whether the owner shows the slots' meters.
    bool MetersShown() const;
    // Whether a block's meters run: the owner shows them and its editor is open (nobody
    // reads them otherwise). Meters that paused meanwhile start again from their floors,
    // so that their first readings are the block's and not what was held before the pause.
    // Audio thread, once per block before the meter updates.
    bool PrepareMeters();
    YAudioPluginWithFX* GetOwner() const { return owner; }
    const YString& GetShortName() const { return shortName; }
    void SetShortName(const YString& text) { shortName = text; }
    const YString& GetFullName() const { return fullName; }
    void SetFullName(const YString& text) { fullName = text; }
    const YString& GetName() const { return name; }
    void SetName(const YString& text) { name = text; }
    bool IsRenamed() const { return renamed; }
    YSwitchParameter& GetEnabled() { return enabled; }
    bool IsEnabled() const { return enabled.IsOn(); }

    YSmoothedGainParameter<>& GetInputMeter() { return inputMeter; }
    YSmoothedGainParameter<>& GetOutputMeter() { return outputMeter; }
    YSmoothedGainParameter<>& GetLevelMeter() { return levelMeter; }
    YDecibelParameter& GetInputMeterDb() { return inputMeterDb; }
    YDecibelParameter& GetOutputMeterDb() { return outputMeterDb; }
    YDecibelParameter& GetGainReductionMeter() { return gainReductionMeter; }

private:
    bool Metered(float* const* channels) const;
    static float PeakOf(float* const* channels, int32_t n, int32_t channelCount);
    static YMeteredPeak ReadingOf(float* const* channels, int32_t n, int32_t channelCount, float peak);
    void ShowPeak(YNumericParameter& linear, YNumericParameter& decibel, const YMeteredPeak& reading, int32_t n);
    void RestartPeakMeters();

    // Beside the module: every block reads (and while the editor is closed writes) it.
    YAudioPluginWithFX* owner = nullptr;
    std::unique_ptr<YAudioPlugin> module;
    bool metersPaused = false;
    YString shortName;
    YString fullName;
    YString name;
    bool renamed = false;
    YSwitchParameter enabled;
    YSmoothedGainParameter<> inputMeter{1.0, 0.0, 1.0};
    YSmoothedGainParameter<> outputMeter{1.0, 0.0, 1.0};
    YSmoothedGainParameter<> levelMeter{1.0, 0.0, 1.0};
    YDecibelParameter inputMeterDb{-80.0, -80.0, 0.0};
    YDecibelParameter outputMeterDb{-80.0, -80.0, 0.0};
    YDecibelParameter gainReductionMeter{0.0, -40.0, 0.0};
};
