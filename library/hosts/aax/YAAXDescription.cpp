/*
 * Describes a plug-in to an AAX host, with YAAXPluginInformation as the link between the two
 * halves. The query creates a temporary plug-in, reads its bus counts, channel limits and MIDI
 * options into that record and lets the plug-in go. The description takes such a record, registers
 * the name and the creation functions, and turns the channel limits into components, one for each
 * pair of input and output layouts. Each component lists the context fields the processing
 * callback works with and carries IDs derived from its configuration number.
 */
#include "hosts/aax/YAAXDescription.h"

#include "core/YEntryGuard.h"
#include "hosts/YHostPluginAccess.h"
#include "hosts/aax/YAudioPluginAAXAdapter.h"
#include "plugin/YAudioPlugin.h"

#include <climits>
#include <memory>
#include <string>

namespace
{
constexpr AAX_CTypeID ManufacturerID = AAX_FourCC("Tlwk");
constexpr AAX_CTypeID ProductID = AAX_FourCC("VARn");
// Flips bits in every byte of the manufacturer ID, so that the AudioSuite IDs start from another
// base than the native ones.
constexpr AAX_CTypeID AudioSuiteMask = 0x78787878;

// One input and output layout. Number is added to the ID bases, so renumbering a configuration
// changes the IDs the host knows it by.
struct ChannelConfiguration
{
    int32_t Inputs;
    int32_t Outputs;
    int32_t Number;
    bool Ambisonic;
};

void AddChannelConfiguration(AAX_IEffectDescriptor& descriptor, const YAAXPluginInformation& info,
                             const ChannelConfiguration& configuration)
{
    AAX_IComponentDescriptor* component = descriptor.NewComponentDescriptor();
    if (!component)
        return;
    // The first argument of these calls is a field index in YAAXAlgorithmContext, so the calls
    // must agree with the layout the processing callback reads.
    component->AddAudioIn(YAAXAlgorithmContext::AudioIn);
    if (info.InputBusCount >= 2)
        component->AddSideChainIn(YAAXAlgorithmContext::SideChainIn);
    component->AddAudioOut(YAAXAlgorithmContext::AudioOut);
    // Counting starts at 2 because the first output bus is the main output added above. Three
    // output buses give the stereo stems "Output 2" and "Output 3".
    for (int32_t k = 2; k <= info.OutputBusCount; ++k)
        component->AddAuxOutputStem(0, AAX_eStemFormat_Stereo, ("Output " + std::to_string(k)).c_str());
    component->AddAudioBufferLength(YAAXAlgorithmContext::BufferLength);
    component->AddDataInPort(YAAXAlgorithmContext::BypassPort, 4, AAX_eDataInPortType_Unbuffered);
    component->AddPrivateData(YAAXAlgorithmContext::PrivateData, 8, 0);
    // The mask 0xFFFF has a bit set for each of the sixteen MIDI channels.
    if (info.MIDIInput)
        component->AddMIDINode(YAAXAlgorithmContext::MIDIIn, AAX_eMIDINodeType_LocalInput, "VARNO", 0xFFFF);
    if (info.MIDIOutput)
        component->AddMIDINode(YAAXAlgorithmContext::MIDIOut, AAX_eMIDINodeType_LocalOutput, "VARNO Out", 0xFFFF);

    AAX_IPropertyMap* properties = component->NewPropertyMap();
    if (properties)
    {
        const auto number = uint32_t(configuration.Number);
        properties->AddProperty(AAX_eProperty_ManufacturerID, AAX_CPropertyValue(ManufacturerID));
        properties->AddProperty(AAX_eProperty_ProductID, AAX_CPropertyValue(ProductID));
        properties->AddProperty(AAX_eProperty_CanBypass, 1);
        properties->AddProperty(AAX_eProperty_InputStemFormat,
                                AAX_CPropertyValue(YAAXStemFormat(configuration.Inputs, configuration.Ambisonic)));
        properties->AddProperty(AAX_eProperty_OutputStemFormat,
                                AAX_CPropertyValue(YAAXStemFormat(configuration.Outputs, configuration.Ambisonic)));
        properties->AddProperty(AAX_eProperty_PlugInID_Native, AAX_CPropertyValue(ManufacturerID + number));
        // The mask is applied before the number is added, so both ID families count up in the same
        // steps: configuration 5 is 5 above either base.
        properties->AddProperty(AAX_eProperty_PlugInID_AudioSuite,
                                AAX_CPropertyValue((ManufacturerID ^ AudioSuiteMask) + number));
        properties->AddProperty(AAX_eProperty_Code304, 1);
        properties->AddProperty(AAX_eProperty_Code308, 1);
    }
    component->AddProcessProc_Native(YAAXProcessCallback, properties);
    descriptor.AddComponent(component);
}
} // namespace

// Ambisonic layouts exist here for orders 1 to 3, which need (order + 1) squared channels: 4, 9
// and 16. A count without a layout gives AAX_eStemFormat_None.
AAX_EStemFormat YAAXStemFormat(int32_t channels, bool ambisonic)
{
    if (ambisonic)
    {
        switch (channels)
        {
        case 4:
            return AAX_eStemFormat_Ambi_1_ACN;
        case 9:
            return AAX_eStemFormat_Ambi_2_ACN;
        case 16:
            return AAX_eStemFormat_Ambi_3_ACN;
        default:
            return AAX_eStemFormat_None;
        }
    }
    static constexpr AAX_EStemFormat formats[] = {AAX_eStemFormat_Mono,    AAX_eStemFormat_Stereo,
                                                  AAX_eStemFormat_LCR,     AAX_eStemFormat_Quad,
                                                  AAX_eStemFormat_5_0,     AAX_eStemFormat_5_1,
                                                  AAX_eStemFormat_7_0_DTS, AAX_eStemFormat_7_1_DTS};
    // The range test guards the index: 6 channels read formats[5], which is 5.1, while 0 or 9
    // never reach the array.
    return channels >= 1 && channels <= 8 ? formats[channels - 1] : AAX_eStemFormat_None;
}

void YAAXDescribeEffect(AAX_IEffectDescriptor& descriptor, const YAAXPluginInformation& info, const char* name,
                        void* createEffectParameters, void* createEffectGUI)
{
    descriptor.AddName(name);
    descriptor.AddProcPtr(createEffectParameters, AAX_eProcPtrID_Create_EffectParameters);
    // The GUI function is optional; with null, no GUI creation entry is registered.
    if (createEffectGUI)
        descriptor.AddProcPtr(createEffectGUI, AAX_eProcPtrID_Create_EffectGUI);

    // The ladder: rows are entered at the minimum and end at the first row that needs
    // more channels than the maximum; n -> n is configuration n(n+1)/2 - 1.
    const int32_t lo = info.MinChannels;
    const int32_t hi = info.MaxChannels;
    // Brings the minimum into rows 1 to 9: 0 becomes 1, 5 stays 5 and 12 becomes 9.
    const int32_t firstRow = lo <= 1 ? 1 : lo > 8 ? 9 : lo;
    for (int32_t row = firstRow; row <= 9; ++row)
    {
        // With limits 1 and 2, row 1 adds 1 -> 1, row 2 adds 1 -> 2 and 2 -> 2, and row 3 ends the
        // ladder here.
        if (hi < row)
            return;
        // Row 9 stands for the ambisonic layouts rather than for nine plain channels, and is
        // reached only when the maximum is 9 or more.
        if (row == 9)
        {
            for (const int32_t channels : {4, 9, 16})
                AddChannelConfiguration(descriptor, info, {channels, channels, 36, true});
            return;
        }
        // Mono to stereo is the one layout with unequal sides. It takes number 1, between 0 for 1
        // -> 1 and 2 for 2 -> 2; the last plain row, 8 -> 8, gets 35.
        if (row == 2)
            AddChannelConfiguration(descriptor, info, {1, 2, 1, false});
        AddChannelConfiguration(descriptor, info, {row, row, row * (row + 1) / 2 - 1, false});
    }
}

bool YAAXDispatchGetPluginInformation(const char* productName, const char* extra, YAAXPluginInformation* info)
{
    return RunGuarded("AAX Plugin main", [&] {
        if (!info)
            return false;
        // This instance exists only to be asked; the unique_ptr deletes it on every way out.
        std::unique_ptr<YAudioPlugin> plugin(CreatePluginForHost(productName, extra));
        if (!plugin)
            return false;
        plugin->Initialize();
        // Filled locally and copied out after Shutdown, so the caller's record stays untouched if
        // a step before that fails.
        YAAXPluginInformation read{};
        read.InputBusCount = plugin->GetInputBusCount();
        read.OutputBusCount = plugin->GetOutputBusCount();
        read.MinChannels = plugin->GetMinChannels();
        read.MaxChannels = plugin->GetMaxChannels();
        const uint32_t options = plugin->GetParameterOptions();
        read.MIDIInput = (options & YAudioPluginBase::OptionMIDIInput) ? 1 : 0;
        read.MIDIOutput = (options & YAudioPluginBase::OptionMIDIOutput) ? 1 : 0;
        plugin->Shutdown();
        *info = read;
        return true;
    });
}
