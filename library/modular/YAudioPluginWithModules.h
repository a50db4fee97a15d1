#pragma once

#include "core/YStringMap.h"
#include "modular/YAudioPluginWithFX.h"
#include "modular/YModuleType.h"

#include <atomic>
#include <memory>
#include <vector>

// A plug-in that creates its effect modules by name: the registry of module types and
// two maps of alternative names (the first consulted by every lookup, the second only
// when a single-module product's settings are imported).
class YAudioPluginWithModules : public YAudioPluginWithFX
{
public:
    explicit YAudioPluginWithModules(const YPluginIdentity& identity);
    ~YAudioPluginWithModules() override;

    YModuleType& AddModuleType(const YString& shortName, const YString& name, const YString& fullName,
                               const YString& category, YModuleFactory factory, int32_t inputCount,
                               int32_t outputCount, bool midiInput);
    int32_t GetModuleTypeCount() const { return int32_t(types.size()); }
    const YModuleType& GetModuleType(int32_t index) const { return *types[size_t(index)]; }
    // A type whose name equals the text (without regard to case and accents); else one
    // whose short or full name does; null when none.
    const YModuleType* FindModuleType(const YTextView& name) const;
    // FindModuleType, then along the first alias map (at most as many steps as there are
    // types, stopping where the chain leads back to the name asked for).
    const YModuleType* FindModuleTypeByAlias(const YTextView& name) const;
    void AddAlias(const YString& alias, const YString& name) { aliases.Add(alias, name); }
    void AddImportAlias(const YString& alias, const YString& name) { importAliases.Add(alias, name); }
    // The target of an alias of the import map; null when none.
    const YString* FindImportAlias(const YTextView& alias) const { return importAliases.Find(alias); }

    // +1 after every graph rebuild.
    int32_t GetGraphGeneration() const { return graphGeneration.load(std::memory_order_acquire); }

    // --- Processors, in processing order: here every slot ---
    virtual int32_t GetProcessorCount() const { return GetSlotCount(); }
    virtual YEffectSlot* GetProcessorSlot(int32_t index) const { return GetSlot(index); }
    // Whether processor i plays a job's note; here every one does.
    virtual bool AcceptsNote(int32_t /*index*/, const YMIDINote& /*note*/) { return true; }

    // --- Jobs, forwarded to the modules (state: a YModuleJobState of the current graph) ---
    // Marks the part of every module that accepts the note active (unless the module's
    // own JobNoteOn declines) and every other part inactive. False for an outdated state
    // or when a module is busy; the parts before the busy one keep their new marks.
    bool JobNoteOn(const YMIDINote& note, YJob* job) override;
    // The hook reaches every active part whose module is not busy.
    void JobHookA(const void* event, YJob* job) override;
    void JobHookB(const void* event, YJob* job) override;
    void JobHookC(const void* event, YJob* job) override;
    void JobHookD(const void* event, YJob* job) override;
    // The job's block preparation: the plug-in's pending settings and PrepareBlock, then
    // every module's, in processing order.
    void ApplyPendingSettings(int32_t n) override;

protected:
    // The plug-in whose processing lock guards the processor list.
    virtual YAudioPlugin& GetGraphLockOwner() { return *this; }
    std::atomic<int32_t> graphGeneration{0};

private:
    using JobHook = void (YAudioPlugin::*)(const void*, YJob*);
    void ForwardJobHook(JobHook hook, const void* event, YJob* job);

    std::vector<std::unique_ptr<YModuleType>> types;
    // A few entries each: no entries inline in the buckets.
    YStringMap<YString, YMapValues::Plain, 0> aliases;
    YStringMap<YString, YMapValues::Plain, 0> importAliases;
};
