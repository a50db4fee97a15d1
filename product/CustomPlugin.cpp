#include "CustomPlugin.h"

#include "ProductImages.h"
#include "VARNOEmbeddedData.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YFormatScanner.h"
#include "data/YMemoryStream.h"
#include "core/YErrorMessages.h"
#include "editor/YPluginEditor.h"
#include "gui/YOpenGLWindow.h"
#include "gui/YWindowsModule.h"
#include "params/YMultiParameter.h"
#include "params/YNumericParameter.h"
#include "plugin/YParameterReindexGuard.h"

#include <algorithm>
#include <cstdlib>

namespace
{
YString Text(const char* text)
{
    return YString::Literal(text);
}

// An attribute of the description root as an integer; absent gives the default.
int32_t DescriptionInt(const YDataNode& description, const char* key, int32_t absent)
{
    const YString text = description.GetAttributeText(YHashedString(Text(key)), YString());
    return text.IsEmpty() ? absent : YVariant(text).ToInt();
}

bool HasDescriptionKey(const YDataNode& description, const char* key)
{
    return !description.GetAttributeText(YHashedString(Text(key)), YString()).IsEmpty();
}

// The pieces of a comma-separated list as decimal integers (an optional "-", then the
// digits up to the first non-digit; none gives 0).
std::vector<int32_t> SplitIndexes(const std::string& text)
{
    std::vector<int32_t> indexes;
    size_t start = 0;
    for (;;)
    {
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        indexes.push_back(int32_t(std::clamp(std::strtol(piece.c_str(), nullptr, 10), -2147483647L, 2147483647L)));
        if (comma == std::string::npos)
            return indexes;
        start = comma + 1;
    }
}
} // namespace

const std::array<const char*, YAutomationOptions::SwitchCount> YAutomationOptions::SwitchKeys = {
    "AutomateStepSequencer",  "AutomateCustomShape",      "AutomateTransform",        "AutomateShapeHarmonics",
    "AutomateHarmonics",      "AutomateModulatorShape",   "AutomateFreeformEqShape",  "AutomateDynamicsShape",
    "AutomateDynamicsEq",     "AutomateSpectralShapes",   "AutomateTransientShapes",  "AutomateTransformerShapes",
    "AutomateReverbTaps",     "AutomateReverbMPRanges",   "AutomateReverbModulators", "AutomateCompressorMPRanges",
    "AutomateFollowerEq",     "AutomateFollowerTransform"};

void YAutomationOptions::Read(const YDataNode& description)
{
    ModularModulators = DescriptionInt(description, "ModularExMods", 1);
    ModularMultiParameters = DescriptionInt(description, "ModularExMPs", 0);
    for (int32_t i = 0; i < SwitchCount; ++i)
        Switches[size_t(i)] = DescriptionInt(description, SwitchKeys[size_t(i)], 0) != 0;
}

CustomPlugin::CustomPlugin(const YPluginCreationRecord& record)
    : CustomPlugin(record, VARNODescriptionData, VARNODescriptionDataSize)
{
}

CustomPlugin::CustomPlugin(const YPluginCreationRecord& record, const void* description, int64_t size)
    : YModularProductPlugin(YPluginIdentity{nullptr, Text("VARNO"), YString()})
{
    SetModule(record.Module);
    SetIdentity(Text("VARNO"), YString());
    // The chain's modules inherit both: the saturator's wide gain ranges and the embedded
    // chain's parameter set.
    SetModuleOption(ModuleExtendedRange, true);
    SetModuleOption(ModuleEmbedded, true);
    CreateDocument();
    LoadDescription(description, size);
    automationOptions.Read(GetDocument()->Description);
}

YAudioPlugin* CustomPlugin::Create(const YPluginCreationRecord& record)
{
    return new CustomPlugin(record);
}

void CustomPlugin::LoadDescription(const void* description, int64_t size)
{
    YMemoryStream stream;
    stream.AttachBuffer(description, size);
    GetDocument()->Description.LoadFromStream(stream);
}

void CustomPlugin::CreateParameters()
{
    const YDataNode& description = GetDocument()->Description;
    SetChannelLimits(1, 2);
    SetContainerOption(ContainerHidesOwnParameters, true);
    SetContainerOption(ContainerMultiParametersOnly, true);
    // The multiparameters reach the modules' parameters and the slots' switches by name.
    SetContainerOption(ContainerAddsSubPluginParameters, true);
    if (GetParent())
        SetControllerCounts(automationOptions.ModularMultiParameters, automationOptions.ModularModulators, 0);
    else
        SetControllerCounts(DescriptionInt(description, "multi", 0), DescriptionInt(description, "mod", 0),
                            DescriptionInt(description, "midi", 0));
    SetResetOnPreset(DescriptionInt(description, "resetonpreset", 0) != 0);
    SetBusLayout(DescriptionInt(description, "sidechain", 0) != 0 ? 2 : 1, GetOutputBusCount());
    YModularProductPlugin::CreateParameters();
    ApplyDescriptionOptions();
    GetSharedState().ApplySmartInterpolation(DescriptionInt(description, "smartinterpolation", 32));
}

void CustomPlugin::CreateControllers()
{
    YModularProductPlugin::CreateControllers();
    YDataNode* ignored = GetDocument()->Description.FindSubItem(Text("ignoremultiparameters"));
    if (!ignored)
        return;
    const int32_t count = GetMultiParameterCount();
    for (int32_t k = 0; k < count; ++k)
        GetMultiParameter(k)->Storable = GetMultiParameter(k)->StorableInPresets = true;
    for (int32_t index : SplitIndexes(ignored->GetValue().ToText().ToUtf8()))
    {
        if (index < 1 || index > count)
            throw YException(Text("CustomPlugin::CreateControllers"), Text("Incorrect ignore multiparameters settings."),
                             YErrorGeneral);
        GetMultiParameter(index - 1)->Storable = GetMultiParameter(index - 1)->StorableInPresets = false;
    }
}

void CustomPlugin::Initialize()
{
    YModularProductPlugin::Initialize();
    YParameterReindexGuard guard(*this);
    LoadEmbeddedChain();
    SetBypass(false);
    const YDataNode& description = GetDocument()->Description;
    if (HasDescriptionKey(description, "latencyreporting"))
        SetOption(OptionEnableLatencyReporting, DescriptionInt(description, "latencyreporting", 1) != 0);
    ReadStoreModules();
    ReadCeilingParameter();
    LoadPresetSections([this](const YString& id) -> YPluginUnit* { return FindModule(id).GetModule(); });
}

void CustomPlugin::LoadEmbeddedChain()
{
    YMemoryStream stream;
    stream.AttachBuffer(VARNOChainData, VARNOChainDataSize);
    YDataNode tree;
    tree.LoadFromStream(stream);
    YStoreContext context{0, &tree};
    YAudioPluginModular::Store(context);
}

void CustomPlugin::ReadStoreModules()
{
    YDataDocument& document = *GetDocument();
    document.StoredModules.clear();
    YDataNode::NamedIterator entries;
    for (entries.Begin(&document.Description, Text("storemodule")); entries.Next();)
    {
        YDataNode& entry = *entries.GetCurrent();
        const YString id = entry.GetAttributeText(YHashedString(Text("id")), entry.GetValue().ToText());
        YPresetModuleRecord record;
        record.Name = id;
        record.Plugin = FindModule(id).GetModule();
        record.InPresets = YVariant(entry.GetAttributeText(YHashedString(Text("presets")), Text("1"))).ToBool();
        document.StoredModules.push_back(record);
    }
}

void CustomPlugin::ReadCeilingParameter()
{
    ceilingParameter = nullptr;
    const YString name = GetDocument()->Description.GetAttributeText(YHashedString(Text("CeilingParam")), YString());
    if (name.IsEmpty())
        return;
    const int32_t row = FindParameter(name);
    if (row < 0 || row >= GetHostRowCount())
        throw YException(Text("CustomPlugin::Initialize"), Text("Ceiling parameter has not been found."),
                         YErrorGeneral);
    ceilingParameter = GetHostRow(row)->GetParameter();
}

double CustomPlugin::GetOutputLevelFactor() const
{
    if (!ceilingParameter)
        return YModularProductPlugin::GetOutputLevelFactor();
    if (const auto* numeric = dynamic_cast<const YNumericParameter*>(ceilingParameter))
        return numeric->GetValue().GetValue();
    return ceilingParameter->GetNormalizedProcessing();
}

int32_t CustomPlugin::PrepareEditorStyle()
{
    try
    {
        YDataNode settings(Text("D"));
        const YDataNode& description = GetDocument()->Description;
        for (int32_t n = 0; n < 4; ++n)
        {
            const YString number = YString::FromInt(n);
            const YHashedString key(Text("color").View() + number.View());
            if (description.GetAttributes().Find(key))
                settings.SetAttribute(YHashedString(Text("MainColor").View() + number.View()),
                                      YVariant(description.GetAttributeText(key, YString())));
        }
        auto* module = dynamic_cast<YWindowsModule*>(GetModule());
        if (!module)
            throw YException(Text("The product has no GUI module."));
        module->ApplyStyleSettings(settings);
        return 1;
    }
    catch (const YException&)
    {
        ShowErrorMessage(Text("Could not load the required resources. The software hasn't been installed correctly. "
                              "Please reinstall the software and contact our support if that doesn't help."));
        return 0;
    }
}

YWindowInterface* CustomPlugin::CreateEditorWindow(YControl* parent, const YString& text)
{
    // The editor's windows draw through OpenGL while "GPU acceleration" is on ("GPU.xml");
    // a window whose context fails turns it off and draws in software.
    YOpenGLWindow::Install();
    RegisterProductImages();
    auto editor = std::make_unique<YPluginEditor>(parent, text, *this, false);
    editor->LoadGUI(nullptr);
    return editor.release();
}

void CustomPlugin::AdjustHostVisibility()
{
    YModularProductPlugin::AdjustHostVisibility();
    const int32_t visible = GetDocument()->GetPublicMultiParameterCount();
    for (int32_t k = 0; k < GetMultiParameterCount(); ++k)
        GetMultiParameter(k)->GetValue().SetFlag(Public, k < visible);
}

void CustomPlugin::Store(YStoreContext& context)
{
    try
    {
        StoreBypass(context);
        // The stored exponent is clamped to the selection's range before it becomes a factor.
        StoreOversamplingSelection(context);
        StoreABSelection(context);
        if (IsEditorResizable())
            StoreEditorSize(context);
        StorePresetState(context);
    }
    catch (const YException&)
    {
        // The store ends at the failing key; what was read before stays.
    }
    catch (...)
    {
        ReportSystemException(YString::Literal("CustomPlugin::Store").View());
    }
}

void CustomPlugin::StoreEditorSize(YStoreContext& context)
{
    const YHashedString key(Text("EditorSize2"));
    if (context.IsSaving())
    {
        context.Node->SetAttribute(key, YVariant(YFormat("{0.6},{1.6}")
                                                     .ArgInt(GetStoredEditorWidth())
                                                     .ArgInt(GetStoredEditorHeight())
                                                     .GetText()));
        return;
    }
    if (!context.Node->HasAttribute(key))
        return;
    const YString text = context.Node->GetAttribute().ToText();
    int32_t width = 0, height = 0;
    YFormatScanner comma(Text("{0},{1}"), text);
    comma.ReadInt(width).ReadInt(height);
    if (comma.GetCapturedCount() != 2)
    {
        width = height = 0;
        YFormatScanner semicolon(Text("{0};{1}"), text);
        semicolon.ReadInt(width).ReadInt(height);
    }
    // A size from a state chunk is outside input: it stays between none (0) and the maximum.
    SetStoredEditorSize(std::clamp(width, 0, MaxEditorSize), std::clamp(height, 0, MaxEditorSize));
}
