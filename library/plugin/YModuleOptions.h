#pragma once

#include <cstdint>

class YModulationSources;

// The options that an effect module inherits from the plug-in it is attached to (a module
// host or a module owning band modules), and the modulation sources that its parameters'
// modulation settings read. A module reads them from its parent in CreateParameters, so
// a parent sets them before it attaches its modules.
class YModuleOptions
{
public:
    enum ModuleOption : uint32_t
    {
        ModuleHosted = 1,        // made by a plain factory: a module of a host's chain
        ModuleExtendedRange = 2, // the gain ranges widen (set when not hosted, or inherited)
        ModuleEmbedded = 4,      // part of a product's fixed chain (inherited)
        ModuleModulated = 8      // parameters follow per-sample modulation (inherited)
    };
    static constexpr uint32_t InheritedModuleOptions = ModuleExtendedRange | ModuleEmbedded | ModuleModulated;

    bool HasModuleOption(uint32_t option) const { return (moduleOptions & option) != 0; }
    void SetModuleOption(uint32_t option, bool on)
    {
        moduleOptions = on ? moduleOptions | option : moduleOptions & ~option;
    }
    void SetModulationSources(YModulationSources* sources) { modulationSources = sources; }
    YModulationSources* GetModulationSources() const { return modulationSources; }

protected:
    // Takes the parent's inherited options and, when it has none of its own, its sources.
    void InheritModuleOptions(const YModuleOptions& parent)
    {
        moduleOptions |= parent.moduleOptions & InheritedModuleOptions;
        if (!modulationSources)
            modulationSources = parent.modulationSources;
    }

private:
    YModulationSources* modulationSources = nullptr;
    uint32_t moduleOptions = 0;
};
