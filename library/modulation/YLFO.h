#pragma once

#include <cstdint>

class YAudioPlugin;
class YParameterBase;
struct YStoreContext;

// A modulator of a plug-in: what the plug-in core drives of it. The modulator kinds
// override the operations; the base keeps the state the core reads and does nothing.
class YLFO
{
public:
    YLFO(YAudioPlugin* plugin, int32_t number) : plugin(plugin), number(number) {}
    YLFO(const YLFO&) = delete;
    YLFO& operator=(const YLFO&) = delete;
    virtual ~YLFO() = default;

    YAudioPlugin* GetPlugin() const { return plugin; }
    int32_t GetNumber() const { return number; }
    // Host identifiers of its parameters start here (90000 for the wide range).
    int32_t GetIdentifierBase() const { return identifierBase; }
    void SetIdentifierBase(int32_t base) { identifierBase = base; }
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on) { enabled = on; }
    bool IsBypassed() const { return bypassed; }
    void SetBypassed(bool on) { bypassed = on; }
    int32_t GetTargetCount() const { return targetCount; }

    // Whether it consumes the slices' audio (envelope followers and the like).
    virtual bool ReadsAudio() const { return false; }
    // Runs once after construction.
    virtual void Initialize() {}
    // Prepares for a new processing sample rate.
    virtual void Setup(double /*sampleRate*/) {}
    // One processing pass for the channel count.
    virtual void Process(int32_t /*channelCount*/) {}
    // Takes the audio of one slice (only called when ReadsAudio, enabled and not bypassed).
    virtual void ProcessAudioInput(const float* const* /*inputs*/, int32_t /*sampleCount*/, int32_t /*channelCount*/) {}
    // The display update of the editor's timer.
    virtual void ProcessUpdate() {}
    // Adds its parameters to the plug-in's host table ("Mod " and its number).
    virtual void RegisterParameters() {}
    // Creates the parameter objects it needs; true when it created any.
    virtual bool CreateParameters() { return false; }
    // Resolves its targets by name again, under its lock.
    virtual void ResolveTargets() {}
    // Drops every target (before a load), under its lock.
    virtual void ClearTargets() { targetCount = 0; }
    // Whether one of its targets is the parameter.
    virtual bool Targets(const YParameterBase* /*parameter*/) const { return false; }
    // Its settings and its parameter values in its element "LFO" + index.
    virtual void StoreSettings(YStoreContext& /*context*/) {}
    virtual void StoreParameters(YStoreContext& /*context*/) {}
    // Back to the defaults.
    virtual void Reset() {}

protected:
    int32_t targetCount = 0;

private:
    YAudioPlugin* plugin;
    int32_t number;
    int32_t identifierBase = 0;
    bool enabled = true;
    bool bypassed = false;
};
