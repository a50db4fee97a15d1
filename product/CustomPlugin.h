#pragma once

#include "modular/YModularProductPlugin.h"
#include "modular/YPluginCreation.h"

#include <array>
#include <cstdint>

// The automation options of a product description: the modulators and multiparameters
// each module gets inside a modular host, and switches that allow automating the
// editors of the modules and of the framework's other effects.
struct YAutomationOptions
{
    static constexpr int32_t SwitchCount = 18;
    // The switches' attribute names, in the order of Switches.
    static const std::array<const char*, SwitchCount> SwitchKeys;

    int32_t ModularModulators = 1;       // "ModularExMods"
    int32_t ModularMultiParameters = 0;  // "ModularExMPs"
    std::array<bool, SwitchCount> Switches{};

    // Every key from the description root; an absent one takes its default.
    void Read(const YDataNode& description);
};

// VARNO: the module host with the product's description (options, colours, editor
// layout) and its embedded module chain (six modules under five multiparameters). The
// host's state chunk holds only the product's own keys; the chain itself is loaded from
// the embedded document at every initialisation.
class CustomPlugin : public YModularProductPlugin
{
public:
    // The largest editor width or height a stored state may ask for.
    static constexpr int32_t MaxEditorSize = 16384;

    explicit CustomPlugin(const YPluginCreationRecord& record);
    // A plug-in with another description (any form the data tree loads, plain XML too).
    CustomPlugin(const YPluginCreationRecord& record, const void* description, int64_t size);

    // The product's factory, for RegisterPluginCreator.
    static YAudioPlugin* Create(const YPluginCreationRecord& record);

    // Base initialisation, then the embedded module chain, the unbypassed start, and the
    // description's "latencyreporting", "storemodule" and "CeilingParam" options.
    void Initialize() override;
    // The state chunk: "Bypass", "Oversampling", "AB", "EditorSize2", the preset memory,
    // the stored modules and the A/B snapshots "a" and "b". A YException ends the store
    // silently; other exceptions are logged.
    void Store(YStoreContext& context) override;
    // The whole modular settings tree.
    void StoreAll(YStoreContext& context) { YAudioPluginModular::Store(context); }
    // Hosts see the first "publicmulti" multiparameters and nothing else.
    void AdjustHostVisibility() override;
    void CreateParameters() override;
    // The multiparameters, then "ignoremultiparameters".
    void CreateControllers() override;
    // The ceiling parameter's value when the description names one, else the base result.
    double GetOutputLevelFactor() const override;
    // The product's resources for its editor: the description's colours "color0" to
    // "color3" become the style settings "MainColor0" to "MainColor3" of the product's GUI
    // module. 1; 0 after telling the user when they cannot be applied.
    int32_t PrepareEditorStyle() override;
    // Registers the product's images and makes the editor the description lays out.
    YWindowInterface* CreateEditorWindow(YControl* parent, const YString& text) override;

    const YAutomationOptions& GetAutomationOptions() const { return automationOptions; }
    YParameterBase* GetCeilingParameter() const { return ceilingParameter; }

private:
    void LoadDescription(const void* description, int64_t size);
    void LoadEmbeddedChain();
    void ReadStoreModules();
    void ReadCeilingParameter();
    void StoreEditorSize(YStoreContext& context);

    YAutomationOptions automationOptions;
    YParameterBase* ceilingParameter = nullptr;
};
