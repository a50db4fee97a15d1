#include "VARNOTestInstance.h"

#include "core/YException.h"
#include "data/YStoreContext.h"
#include "dsp/YTransportInfo.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterTarget.h"
#include "graphics/YImageLibrary.h"
#include "hosts/vst2/YAudioPluginVSTAdapter.h"
#include "modules/EsmorathPlugin.h"
#include "params/YNumericParameter.h"
#include "plugin/YModuleOptions.h"
#include "core/YMessageHook.h"
#include "gui/YNativeWindow.h"
#include "gui/YWindowsModule.h"
#include "editor/YPluginEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
std::string Utf8(const YString& text)
{
    return text.ToUtf8();
}
} // namespace

TEST(CustomPlugin, LoadsTheEmbeddedChainIntoSixSlots)
{
    auto plugin = MakeVARNO();
    struct Row
    {
        int32_t Position;
        const char* FullName;
        bool Enabled;
    };
    const Row rows[] = {{0, "Volume & Panorama 1", true}, {1, "SpectralDynamics 1", false},
                        {2, "SpectralDynamics 2", false}, {3, "Dynamics 1", true},
                        {4, "Saturator 1", true},         {7, "Volume & Panorama 2", true}};
    ASSERT_EQ(plugin->GetModuleCount(), 6);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.FullName);
        YAudioPluginModular::ModuleSlot* slot = plugin->GetCell(0, row.Position);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(Utf8(slot->GetFullName()), row.FullName);
        EXPECT_EQ(slot->IsEnabled(), row.Enabled);
        EXPECT_NE(slot->GetModule(), nullptr);
    }
}

TEST(CustomPlugin, ChainModulesInheritTheProductsWideRangesAndEmbeddedSet)
{
    auto plugin = MakeVARNO();
    for (int32_t position : {0, 1, 2, 3, 4, 7})
    {
        SCOPED_TRACE(position);
        const auto* options = dynamic_cast<const YModuleOptions*>(plugin->GetCell(0, position)->GetModule());
        ASSERT_NE(options, nullptr);
        EXPECT_TRUE(options->HasModuleOption(YModuleOptions::ModuleExtendedRange));
        EXPECT_TRUE(options->HasModuleOption(YModuleOptions::ModuleEmbedded));
        EXPECT_FALSE(options->HasModuleOption(YModuleOptions::ModuleModulated));
    }
}

TEST(CustomPlugin, HasFiveMultiParametersWithTheirTargetsAndBanks)
{
    auto plugin = MakeVARNO();
    struct Row
    {
        const char* Name;
        int32_t Mode;
        int32_t Targets;
        int32_t Banks;
    };
    const Row rows[] = {{"IN", YMultiParameter::Normal, 1, 0},
                        {"OUT", YMultiParameter::Normal, 1, 0},
                        {"intensity", YMultiParameter::Normal, 4, 0},
                        {"Instrument Selector", YMultiParameter::Banks, 2, 2},
                        {"Mode", YMultiParameter::Banks, 2, 2}};
    ASSERT_EQ(plugin->GetMultiParameterCount(), 5);
    for (int32_t k = 0; k < 5; ++k)
    {
        const Row& row = rows[k];
        SCOPED_TRACE(row.Name);
        YMultiParameter& multi = *plugin->GetMultiParameter(k);
        EXPECT_EQ(Utf8(multi.Name), row.Name);
        EXPECT_EQ(multi.Mode, row.Mode);
        EXPECT_EQ(multi.GetTargetCount(), row.Targets);
        if (row.Banks > 0)
        {
            EXPECT_EQ(multi.GetBankCount(), row.Banks);
        }
    }
    YMultiParameter& selector = Multi(*plugin, "Instrument Selector");
    EXPECT_EQ(Utf8(selector.GetBankName(0)), "Bass Di repair");
    EXPECT_EQ(Utf8(selector.GetBankName(1)), "Guitar DI repair");
    EXPECT_DOUBLE_EQ(selector.GetBankTarget(1).BankValues[0], 1.0);
    EXPECT_DOUBLE_EQ(selector.GetBankTarget(1).BankValues[1], 0.024);
    EXPECT_EQ(Utf8(Multi(*plugin, "Mode").GetBankName(1)), "Mixing mode (Adds latency)");
}

// The targets whose modules are complete resolve to parameters of the chain: the
// volume-and-panorama gains, the dynamics, spectral dynamics and saturator mixes and the
// slots' switches.
TEST(CustomPlugin, TargetsReachTheModulesParameters)
{
    auto plugin = MakeVARNO();
    const char* names[] = {"Volume & Panorama 1 - Gain", "Volume & Panorama 2 - Gain", "SpectralDynamics 1 - Bypass",
                           "SpectralDynamics 2 - Bypass",
                           "Dynamics 1 - General parameters - Dry/Wet", "Saturator 1 - Dry/Wet",
                           "SpectralDynamics 1 - General parameters - Dry/Wet",
                           "SpectralDynamics 2 - General parameters - Dry/Wet",
                           "SpectralDynamics 1 - Enabled", "SpectralDynamics 2 - Enabled"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        bool found = false;
        for (int32_t k = 0; k < plugin->GetMultiParameterCount(); ++k)
        {
            YMultiParameter& multi = *plugin->GetMultiParameter(k);
            for (int32_t t = 0; t < multi.GetTargetCount(); ++t)
                if (Utf8(multi.GetBankTarget(t).GetParameterName()) == name)
                    found = multi.GetBankTarget(t).GetTargetParameter() != nullptr;
        }
        EXPECT_TRUE(found);
    }
}

TEST(CustomPlugin, ModeBankOneEnablesBothSpectralSlots)
{
    auto plugin = MakeVARNO();
    YMultiParameter& mode = Multi(*plugin, "Mode");
    const int32_t recordingLatency = plugin->GetLatency();
    // As the block path applies a host's change: the value, its processing value, the update.
    auto select = [&](double bank) {
        mode.GetValue().SetNormalized(bank);
        mode.GetValue().GetProcessingRef().Set(mode.GetValue().GetValue().GetValue());
        mode.Update(true, true);
    };
    select(1.0);
    plugin->RunPendingWork();
    EXPECT_TRUE(plugin->GetCell(0, 1)->IsEnabled());
    EXPECT_TRUE(plugin->GetCell(0, 2)->IsEnabled());
    // The two slots run one after the other on bus 0, so their latencies add.
    int32_t spectral = 0;
    for (int32_t position : {1, 2})
        spectral += plugin->GetCell(0, position)->GetModule()->GetLatency();
    EXPECT_GT(spectral, 0);
    EXPECT_EQ(plugin->GetLatency(), recordingLatency + spectral);
    select(0.0);
    plugin->RunPendingWork();
    EXPECT_FALSE(plugin->GetCell(0, 1)->IsEnabled());
    EXPECT_FALSE(plugin->GetCell(0, 2)->IsEnabled());
    EXPECT_EQ(plugin->GetLatency(), recordingLatency);
}

// As the block path applies a host's change: the value, its processing value, the update.
TEST(CustomPlugin, InstrumentSelectorSwapsTheBypassedSpectralSlot)
{
    auto plugin = MakeVARNO();
    YMultiParameter& selector = Multi(*plugin, "Instrument Selector");
    auto bypassed = [&](int32_t position) { return plugin->GetCell(0, position)->GetModule()->GetBypass().IsOn(); };
    // Loaded with the guitar bank: spectral dynamics 1 bypassed, 2 active (0.024 is below the switch's half).
    EXPECT_DOUBLE_EQ(selector.GetValue().GetValue().GetValue(), 1.0);
    SelectBank(*plugin, selector, 1.0);
    EXPECT_TRUE(bypassed(1));
    EXPECT_FALSE(bypassed(2));
    SelectBank(*plugin, selector, 0.0);
    EXPECT_FALSE(bypassed(1));
    EXPECT_TRUE(bypassed(2));
    EXPECT_TRUE(plugin->GetCell(0, 3)->IsEnabled());
    EXPECT_FALSE(plugin->GetCell(0, 3)->GetModule()->GetBypass().IsOn());
}

namespace
{
bool Bypassed(CustomPlugin& plugin, int32_t position)
{
    return plugin.GetCell(0, position)->GetModule()->GetBypass().IsOn();
}

constexpr double Pi = 3.141592653589793;

// Block b of 512 samples of a 110 Hz sine of amplitude 0.5 on both channels through the
// plug-in at 48 kHz; the left output.
std::vector<float> PlaySineBlock(CustomPlugin& plugin, int32_t b)
{
    constexpr int32_t Block = 512;
    std::vector<float> input(Block), left(Block), right(Block);
    for (int32_t i = 0; i < Block; ++i)
        input[size_t(i)] = float(0.5 * std::sin(2.0 * Pi * 110.0 * (b * Block + i) / 48000.0));
    float* inputs[2] = {input.data(), input.data()};
    float* outputs[2] = {left.data(), right.data()};
    plugin.ProcessBlock(inputs, outputs, Block, YTransportInfo());
    return left;
}

// The amplitude in dB of that sine after two seconds through the plug-in, over the 55
// whole periods of the last half second.
double SineLevelDb(CustomPlugin& plugin)
{
    constexpr int32_t Blocks = 188, Measured = 24000;
    constexpr double Rate = 48000.0, Frequency = 110.0;
    std::vector<float> output;
    for (int32_t b = 0; b < Blocks; ++b)
    {
        const std::vector<float> block = PlaySineBlock(plugin, b);
        output.insert(output.end(), block.begin(), block.end());
    }
    double re = 0, im = 0;
    const size_t start = output.size() - Measured;
    for (int32_t i = 0; i < Measured; ++i)
    {
        re += output[start + size_t(i)] * std::cos(2.0 * Pi * Frequency * i / Rate);
        im += output[start + size_t(i)] * std::sin(2.0 * Pi * Frequency * i / Rate);
    }
    return 20.0 * std::log10(2.0 * std::hypot(re, im) / Measured);
}
} // namespace

// A fresh instance applies the instrument bank it was loaded with (the guitar's: spectral
// dynamics 1 bypassed, 2 active) before anyone touches the selector, in both modes, as it
// applies either bank chosen later; the mode enables both spectral slots or neither.
TEST(CustomPlugin, AFreshInstanceAppliesItsBanksInBothModes)
{
    struct Case
    {
        const char* Name;
        double Bank; // negative: as loaded
        double Mode;
        bool Guitar;
    };
    const Case cases[] = {
        {"as loaded, recording", -1.0, 0.0, true}, {"as loaded, mixing", -1.0, 1.0, true},
        {"bass, recording", 0.0, 0.0, false},      {"bass, mixing", 0.0, 1.0, false},
        {"guitar, recording", 1.0, 0.0, true},     {"guitar, mixing", 1.0, 1.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        auto plugin = MakeVARNO();
        if (c.Bank >= 0)
            SelectBank(*plugin, Multi(*plugin, "Instrument Selector"), c.Bank);
        SelectBank(*plugin, Multi(*plugin, "Mode"), c.Mode);
        EXPECT_EQ(Bypassed(*plugin, 1), c.Guitar);
        EXPECT_EQ(Bypassed(*plugin, 2), !c.Guitar);
        EXPECT_EQ(plugin->GetCell(0, 1)->IsEnabled(), c.Mode == 1.0);
        EXPECT_EQ(plugin->GetCell(0, 2)->IsEnabled(), c.Mode == 1.0);
    }
}

// What a fresh instance sounds like in mixing mode is what the guitar bank chosen by hand
// sounds like: one spectral processor, not both.
TEST(CustomPlugin, AFreshInstanceInMixingModeSoundsAsTheGuitarBank)
{
    auto fresh = MakeVARNO();
    SelectBank(*fresh, Multi(*fresh, "Mode"), 1.0);
    auto chosen = MakeVARNO();
    SelectBank(*chosen, Multi(*chosen, "Instrument Selector"), 1.0);
    SelectBank(*chosen, Multi(*chosen, "Mode"), 1.0);
    EXPECT_NEAR(SineLevelDb(*fresh), SineLevelDb(*chosen), 0.01);
}

// In mixing mode the bypassed spectral slot rests once its crossfade to the dry signal is
// done: with the bass bank the second, with the guitar bank the first. The switch from the
// bass to the guitar is click-free: no step beyond 1.15 times the largest of the steady
// output on either side (1.04 to 1.09 measured; 1.04 when the slots never rest: the returning slot
// fades in a little louder, as its detectors, which did not follow the input meanwhile,
// settle). Half a second on, the tone is within 1 dB of a chain that played the guitar
// bank all along: the guitar slot's detectors, slow near their level, keep some history
// (+0.50 dB measured, +0.34 dB when the slots never rest). So at 48 kHz, and where the
// slots' frames are band-limited: oversampled 2x and 8x, and at 96 kHz.
TEST(CustomPlugin, MixingModeRestsTheBypassedSpectralSlotAndSwitchesWithoutAClick)
{
    constexpr int32_t Block = 512;
    constexpr double Amplitude = 0.25, Frequency = 110.0;
    struct Case
    {
        double Rate;
        int32_t Exponent;
    };
    for (const Case c : {Case{48000.0, 0}, Case{48000.0, 1}, Case{48000.0, 3}, Case{96000.0, 0}})
    {
        SCOPED_TRACE(std::to_string(int32_t(c.Rate)) + " Hz, oversampling x" + std::to_string(1 << c.Exponent));
        // Block counts at 48 kHz, scaled to the rate.
        const int32_t scale = int32_t(c.Rate / 48000.0);
        const int32_t bass = 60 * scale, guitar = 110 * scale, settledBlocks = 60 * scale, steadyBlocks = 20 * scale;
        auto switched = MakeVARNO(c.Rate);
        auto guitarBank = MakeVARNO(c.Rate);
        for (CustomPlugin* plugin : {switched.get(), guitarBank.get()})
        {
            SelectBank(*plugin, Multi(*plugin, "Instrument Selector"), plugin == switched.get() ? 0.0 : 1.0);
            SelectBank(*plugin, Multi(*plugin, "Mode"), 1.0);
            plugin->GetDocument()->OversamplingSelection.Value = c.Exponent;
            plugin->ApplyOversamplingSelection(false);
            plugin->Setup();
        }
        auto module = [&](int32_t position) -> EsmorathPlugin& {
            return dynamic_cast<EsmorathPlugin&>(*switched->GetCell(0, position)->GetModule());
        };
        ASSERT_EQ(module(1).GetSpectrumDecimation() > 1, c.Rate * (1 << c.Exponent) > 48000.0);
        auto frames = [&](int32_t position) { return module(position).GetFrameCount(); };
        std::vector<float> y, reference;
        auto play = [&](int32_t blocks) {
            for (int32_t k = 0; k < blocks; ++k)
            {
                std::vector<float> input(Block), left(Block), right(Block);
                const size_t start = y.size();
                for (int32_t i = 0; i < Block; ++i)
                    input[size_t(i)] =
                        float(Amplitude * std::sin(2.0 * Pi * Frequency * double(start + size_t(i)) / c.Rate));
                float* inputs[2] = {input.data(), input.data()};
                float* outputs[2] = {left.data(), right.data()};
                switched->ProcessBlock(inputs, outputs, Block, YTransportInfo());
                y.insert(y.end(), left.begin(), left.end());
                guitarBank->ProcessBlock(inputs, outputs, Block, YTransportInfo());
                reference.insert(reference.end(), left.begin(), left.end());
            }
        };
        auto largestStep = [](const std::vector<float>& x, size_t from, size_t to) {
            double step = 0.0;
            for (size_t i = from + 1; i < to; ++i)
                step = std::max(step, double(std::fabs(x[i] - x[i - 1])));
            return step;
        };
        // The tone's amplitude over whole periods from sample from on.
        auto toneDb = [&](const std::vector<float>& x, size_t from) {
            const size_t length = size_t(c.Rate / Frequency * 22); // 22 periods: 0.2 s
            double re = 0, im = 0;
            for (size_t i = 0; i < length; ++i)
            {
                re += x[from + i] * std::cos(2.0 * Pi * Frequency * double(i) / c.Rate);
                im += x[from + i] * std::sin(2.0 * Pi * Frequency * double(i) / c.Rate);
            }
            return 20.0 * std::log10(2.0 * std::hypot(re, im) / double(length));
        };

        play(10 * scale);
        const int64_t bassFrames[2] = {frames(1), frames(2)};
        play(bass - 10 * scale);
        EXPECT_GT(frames(1), bassFrames[0]);
        EXPECT_EQ(frames(2), bassFrames[1]);

        SelectBank(*switched, Multi(*switched, "Instrument Selector"), 1.0);
        const size_t change = y.size();
        play(10 * scale);
        const int64_t guitarFrames[2] = {frames(1), frames(2)};
        play(guitar - 10 * scale);
        EXPECT_EQ(frames(1), guitarFrames[0]);
        EXPECT_GT(frames(2), guitarFrames[1]);

        const double steady = std::max(largestStep(y, change - steadyBlocks * Block, change),
                                       largestStep(y, y.size() - steadyBlocks * Block, y.size()));
        const double step = largestStep(y, change - Block, y.size());
        const size_t settled = change + size_t(settledBlocks * Block);
        std::printf("step %.3f of the steady output's, tone %+.2f dB\n", step / steady,
                    toneDb(y, settled) - toneDb(reference, settled));
        EXPECT_LE(step, 1.15 * steady);
        EXPECT_NEAR(toneDb(y, settled), toneDb(reference, settled), 1.0);
    }
}

// "Mode" without a value of its own lands on one bank, its first ("Recording mode"), and
// adds no latency: after a host's reset to the default, after a state without the "a"
// snapshot, and at a half value, which lies between the two banks.
TEST(CustomPlugin, ModeWithoutAValueLandsOnRecordingMode)
{
    struct Case
    {
        const char* Name;
        void (*Apply)(CustomPlugin& plugin, YMultiParameter& mode);
    };
    const Case cases[] = {
        {"the host's reset to the default",
         [](CustomPlugin& plugin, YMultiParameter& mode) {
             SelectBank(plugin, mode, mode.GetValue().GetDefaultNormalized());
         }},
        {"a state without the snapshot",
         [](CustomPlugin& plugin, YMultiParameter&) {
             YDataNode empty;
             YStoreContext loading{0, &empty};
             plugin.Store(loading);
             plugin.RunPendingWork();
         }},
        {"a half value", [](CustomPlugin& plugin, YMultiParameter& mode) { SelectBank(plugin, mode, 0.5); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        auto plugin = MakeVARNO();
        YMultiParameter& mode = Multi(*plugin, "Mode");
        const int32_t recordingLatency = plugin->GetLatency();
        SelectBank(*plugin, mode, 1.0);
        c.Apply(*plugin, mode);
        PlaySineBlock(*plugin, 0); // the graph rebuilds in the next block
        EXPECT_EQ(Utf8(mode.ValueToText(mode.GetValue().GetValue().GetValue())), "Recording mode");
        EXPECT_FALSE(plugin->GetCell(0, 1)->IsEnabled());
        EXPECT_FALSE(plugin->GetCell(0, 2)->IsEnabled());
        EXPECT_EQ(plugin->GetLatency(), recordingLatency);
    }
    EXPECT_EQ(MakeVARNO()->GetMultiParameter(4)->GetDefaultValue(), 0.0);
}

// A fresh instance in either mode renders alike whatever the host's block size, and
// finite, at every rate from 22.05 to 192 kHz: a DI-like input of two sines and a
// decaying pluck, for 0.6 s (past mixing mode's latency).
TEST(CustomPlugin, RendersAreBlockSizeInvariantAndFiniteAtEveryRate)
{
    for (double rate : {22050.0, 44100.0, 48000.0, 96000.0, 192000.0})
        for (double mode : {0.0, 1.0})
        {
            SCOPED_TRACE(std::to_string(int32_t(rate)) + (mode > 0 ? " Hz, mixing" : " Hz, recording"));
            const int32_t length = int32_t(0.6 * rate);
            std::vector<float> input(size_t(length), 0.0f);
            for (int32_t i = 0; i < length; ++i)
            {
                const double t = i / rate;
                input[size_t(i)] = float(0.3 * std::sin(2.0 * Pi * 82.4 * t) + 0.2 * std::exp(-8.0 * t) *
                                                                                   std::sin(2.0 * Pi * 1234.0 * t));
            }
            std::vector<float> renders[2];
            const int32_t blockSizes[2] = {512, 37};
            for (int32_t k = 0; k < 2; ++k)
            {
                auto plugin = MakeVARNO(rate);
                SelectBank(*plugin, Multi(*plugin, "Mode"), mode);
                std::vector<float> right(static_cast<size_t>(length));
                renders[k].resize(size_t(length));
                for (int32_t start = 0; start < length; start += blockSizes[k])
                {
                    float* in = input.data() + start;
                    float* inputs[2] = {in, in};
                    float* outputs[2] = {renders[k].data() + start, right.data() + start};
                    plugin->ProcessBlock(inputs, outputs, std::min(blockSizes[k], length - start), YTransportInfo());
                }
            }
            for (int32_t i = 0; i < length; ++i)
            {
                ASSERT_TRUE(std::isfinite(renders[0][size_t(i)])) << i;
                ASSERT_NEAR(renders[0][size_t(i)], renders[1][size_t(i)], 1e-5) << i;
            }
        }
}

TEST(CustomPlugin, AFreshStateWritesNoneOfTheDefaultKeys)
{
    auto plugin = MakeVARNO();
    YDataNode node;
    YStoreContext saving{YStoreContext::Saving, &node};
    plugin->Store(saving);
    for (const char* key : {"Bypass", "AB", "Oversampling"})
        EXPECT_FALSE(node.HasAttribute(YHashedString(YString::Literal(key)))) << key;
    EXPECT_NE(node.FindSubItem(YString::Literal("a")), nullptr);
}

// VARNO's state keeps "Bypass" once, as the attribute its earlier chunks hold: a state of
// a bypassed instance carries it, a chunk written that way bypasses, a chunk without it
// does not.
TEST(CustomPlugin, TheStateKeepsTheBypassAsEarlierChunksDo)
{
    auto plugin = MakeVARNO();
    plugin->SetBypass(true);
    YDataNode saved;
    YStoreContext saving{YStoreContext::Saving, &saved};
    plugin->StoreLock(saving);
    int32_t keys = 0;
    for (auto* a = saved.GetAttributes().GetFirst(); a; a = a->Next)
        keys += a->Key.GetText().ToUtf8() == "Bypass" ? 1 : 0;
    EXPECT_EQ(keys, 1);
    ASSERT_TRUE(saved.HasAttribute(YHashedString(YString::Literal("Bypass"))));
    EXPECT_TRUE(saved.GetAttribute().ToBool());

    for (const bool stored : {true, false})
    {
        auto other = MakeVARNO();
        other->SetBypass(!stored);
        YDataNode earlier;
        if (stored)
            earlier.SetAttribute(YHashedString(YString::Literal("Bypass")), YVariant(true));
        YStoreContext loading{0, &earlier};
        other->StoreLock(loading);
        EXPECT_EQ(other->GetBypass().IsOn(), stored);
    }
}

TEST(CustomPlugin, AbsentKeysLoadTheirDefaults)
{
    auto plugin = MakeVARNO();
    YDataNode chosen;
    chosen.SetAttribute(YHashedString(YString::Literal("Oversampling")), YVariant(int32_t(3)));
    chosen.SetAttribute(YHashedString(YString::Literal("AB")), YVariant(true));
    YStoreContext first{0, &chosen};
    plugin->Store(first);
    ASSERT_EQ(plugin->GetDocument()->OversamplingSelection.Value, 3);
    ASSERT_EQ(plugin->GetDocument()->ABIndex, 1);
    // One double in "a": the other public multiparameters take their defaults.
    YDataNode empty;
    const double in = 0.75;
    empty.AddSubItem(YString::Literal("a"))->SetValueBuffer(&in, 8, false);
    YStoreContext second{0, &empty};
    plugin->Store(second);
    EXPECT_EQ(plugin->GetDocument()->OversamplingSelection.Value, 0);
    EXPECT_EQ(plugin->GetDocument()->ABIndex, 0);
    const std::vector<double>& a = plugin->GetDocument()->ABValues[0];
    ASSERT_EQ(a.size(), 5u);
    EXPECT_DOUBLE_EQ(a[0], 0.75);
    for (int32_t k = 1; k < 5; ++k)
        EXPECT_DOUBLE_EQ(a[size_t(k)], plugin->GetMultiParameter(k)->GetDefaultValue()) << k;
}

TEST(CustomPlugin, StoredValuesFromOutsideStayInsideTheirRanges)
{
    auto plugin = MakeVARNO();
    struct Row
    {
        const char* Oversampling;
        int32_t Factor;
    };
    for (const Row& row : {Row{"0", 1}, Row{"2", 4}, Row{"3", 8}, Row{"40", 8}, Row{"-5", 1}})
    {
        SCOPED_TRACE(row.Oversampling);
        YDataNode node;
        node.SetAttribute(YHashedString(YString::Literal("Oversampling")), YVariant(YString::Literal(row.Oversampling)));
        YStoreContext loading{0, &node};
        plugin->Store(loading);
        EXPECT_EQ(1 << plugin->GetDocument()->OversamplingSelection.Value, row.Factor);
    }
    struct SizeRow
    {
        const char* Text;
        int32_t Width;
        int32_t Height;
    };
    for (const SizeRow& row : {SizeRow{"900,600", 900, 600}, SizeRow{"900;600", 900, 600},
                               SizeRow{"2000000000,5", CustomPlugin::MaxEditorSize, 5},
                               SizeRow{"-2147483648,-1", 0, 0}, SizeRow{"-5;700", 0, 700}})
    {
        SCOPED_TRACE(row.Text);
        YDataNode node;
        node.SetAttribute(YHashedString(YString::Literal("EditorSize2")), YVariant(YString::Literal(row.Text)));
        YStoreContext loading{0, &node};
        plugin->Store(loading);
        EXPECT_EQ(plugin->GetStoredEditorWidth(), row.Width);
        EXPECT_EQ(plugin->GetStoredEditorHeight(), row.Height);
    }
}

// Both comparison slots come from the state: each value is held to its multiparameter's
// range (a value that is not finite gives the default), whichever slot is shown, and the
// state written back holds the same values.
TEST(CustomPlugin, BothComparisonSlotsLoadInsideTheirRanges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double stored[5] = {nan, inf, -inf, 1e300, -1e300};
    for (const bool bShown : {false, true})
    {
        SCOPED_TRACE(bShown);
        auto plugin = MakeVARNO();
        YDataNode node;
        if (bShown)
            node.SetAttribute(YHashedString(YString::Literal("AB")), YVariant(true));
        for (const char* slot : {"a", "b"})
            node.AddSubItem(YString::Literal(slot))->SetValueBuffer(stored, sizeof(stored), false);
        YStoreContext loading{0, &node};
        plugin->Store(loading);
        YDataNode saved;
        YStoreContext saving{YStoreContext::Saving, &saved};
        plugin->Store(saving);
        for (int32_t slot = 0; slot < 2; ++slot)
        {
            double written[5] = {};
            YDataNode* item = saved.FindSubItem(YString::Literal(slot == 0 ? "a" : "b"));
            ASSERT_NE(item, nullptr);
            ASSERT_EQ(item->ReadValueBytes(written, sizeof(written), true, 1), int64_t(sizeof(written)));
            for (int32_t k = 0; k < 5; ++k)
            {
                const YMultiParameter& multi = *plugin->GetMultiParameter(k);
                const double low = multi.GetValue().GetValue().GetMin(), high = multi.GetValue().GetValue().GetMax();
                const double fallback = multi.GetDefaultValue();
                const double expected[5] = {fallback, fallback, fallback, high, low};
                EXPECT_DOUBLE_EQ(plugin->GetDocument()->ABValues[size_t(slot)][size_t(k)], expected[k])
                    << "slot " << slot << ", multiparameter " << k;
                EXPECT_DOUBLE_EQ(written[k], expected[k]) << "slot " << slot << ", multiparameter " << k;
            }
        }
    }
}

namespace
{
// 0.5 s of a quiet 100 Hz sine through VARNO in blocks of 512 at 48 kHz, one sample of the
// second block replaced by `garbage` (none when finite).
std::vector<float> RenderWithGarbage(double mode, float garbage)
{
    auto plugin = MakeVARNO();
    SelectBank(*plugin, Multi(*plugin, "Mode"), mode);
    constexpr int32_t N = 512, Blocks = 47;
    std::vector<float> left(N), right(N), outLeft(N), outRight(N), rendered;
    for (int32_t block = 0; block < Blocks; ++block)
    {
        for (int32_t i = 0; i < N; ++i)
        {
            const double t = (block * N + i) / 48000.0;
            left[size_t(i)] = right[size_t(i)] = float(0.05 * std::sin(2 * std::numbers::pi * 100 * t));
        }
        if (block == 1 && !std::isfinite(garbage))
            left[100] = garbage;
        float* inputs[2] = {left.data(), right.data()};
        float* outputs[2] = {outLeft.data(), outRight.data()};
        plugin->ProcessBlock(inputs, outputs, N, YTransportInfo());
        rendered.insert(rendered.end(), outLeft.begin(), outLeft.end());
        rendered.insert(rendered.end(), outRight.begin(), outRight.end());
    }
    return rendered;
}
} // namespace

// A NaN or infinite input sample enters as silence, in recording and in mixing mode (whose
// spectral slots would otherwise turn it into a long, loud offset): the render stays finite
// and differs from the render without it only where that one sample comes out.
TEST(CustomPlugin, ANonFiniteInputSampleLeavesNoTrace)
{
    for (const double mode : {0.0, 1.0})
    {
        const std::vector<float> clean = RenderWithGarbage(mode, 0.0f);
        for (const float garbage : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << garbage);
            const std::vector<float> dirty = RenderWithGarbage(mode, garbage);
            ASSERT_EQ(dirty.size(), clean.size());
            // The chain passes the missing sample through, delayed: a few samples differ,
            // by about the signal's own level, and nothing else.
            int32_t differing = 0;
            float largest = 0;
            for (size_t i = 0; i < dirty.size(); ++i)
            {
                ASSERT_TRUE(std::isfinite(dirty[i])) << i;
                const float difference = std::fabs(dirty[i] - clean[i]);
                differing += difference > 0.01f ? 1 : 0;
                largest = std::max(largest, difference);
            }
            EXPECT_LE(differing, 8);
            EXPECT_LT(largest, 0.25f);
        }
    }
}

namespace
{
VstIntPtr VersionOnlyHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}
} // namespace

// The VST 2 effect names its parameters as the VST 3 one titles them (the multiparameters'
// names) and calls itself an effect.
TEST(CustomPlugin, TheVST2EffectNamesItsParametersAndCategory)
{
    auto* adapter = new YAudioPluginVSTAdapter(
        VersionOnlyHost, CustomPlugin::Create(YPluginCreationRecord{nullptr, YString::Literal("VARNO"), YString()}),
        ('V' << 24) | ('A' << 16) | ('R' << 8) | 'n');
    AEffect* effect = adapter->getAeffect();
    const char* names[] = {"IN", "OUT", "intensity", "Instrument Selector", "Mode"};
    ASSERT_EQ(effect->numParams, 5);
    for (int32_t i = 0; i < 5; ++i)
    {
        char text[64] = {};
        effect->dispatcher(effect, effGetParamName, i, 0, text, 0.0f);
        EXPECT_STREQ(text, names[i]);
    }
    EXPECT_EQ(effect->dispatcher(effect, effGetPlugCategory, 0, 0, nullptr, 0.0f), kPlugCategEffect);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

namespace
{
// The description's multiparameters as CreateControllers leaves them (a settings tree
// loaded later sets the storable flags again from its own elements).
std::unique_ptr<CustomPlugin> MakeControllers(const std::string& xml)
{
    auto plugin = std::make_unique<CustomPlugin>(YPluginCreationRecord{nullptr, YString::Literal("VARNO"), YString()},
                                                 xml.data(), int64_t(xml.size()));
    plugin->CreateParameters();
    plugin->CreateControllers();
    return plugin;
}

std::unique_ptr<CustomPlugin> MakeWithDescription(const std::string& xml)
{
    auto plugin = std::make_unique<CustomPlugin>(YPluginCreationRecord{nullptr, YString::Literal("VARNO"), YString()},
                                                 xml.data(), int64_t(xml.size()));
    plugin->Initialize();
    return plugin;
}
} // namespace

TEST(CustomPlugin, IgnoredMultiParametersAreNotStorable)
{
    auto plugin = MakeControllers(
        "<plugin multi=\"5\" publicmulti=\"5\">><ignoremultiparameters>2,5</ignoremultiparameters></plugin>");
    const bool storable[] = {true, false, true, true, false};
    for (int32_t k = 0; k < 5; ++k)
    {
        EXPECT_EQ(plugin->GetMultiParameter(k)->Storable, storable[k]) << k;
        EXPECT_EQ(plugin->GetMultiParameter(k)->StorableInPresets, storable[k]) << k;
    }
    for (const char* bad : {"0", "6"})
        EXPECT_THROW(MakeControllers(std::string("<plugin multi=\"5\"><ignoremultiparameters>") + bad +
                                         "</ignoremultiparameters></plugin>"),
                     YException)
            << bad;
}

TEST(CustomPlugin, DescriptionOptionsAndTheirDefaults)
{
    auto plain = MakeWithDescription("<plugin/>");
    EXPECT_EQ(plain->GetDocument()->GetPublicMultiParameterCount(), 0);
    EXPECT_EQ(plain->GetDocument()->ABValues[0].size(), 0u);
    EXPECT_EQ(plain->GetAutomationOptions().ModularModulators, 1);
    EXPECT_EQ(plain->GetInputBusCount(), 1);
    auto varno = MakeVARNO();
    // Every name and the identifier (which the single-module import compares with) are "VARNO".
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_EQ(Utf8(varno->GetNameText(k)), "VARNO") << k;
    EXPECT_EQ(Utf8(varno->GetIdentifier()), "VARNO");
    EXPECT_EQ(varno->GetDocument()->GetPublicMultiParameterCount(), 5);
    EXPECT_EQ(varno->GetDocument()->OversamplingSelection.Maximum, 3);
    EXPECT_EQ(Utf8(varno->GetDocument()->Description.GetAttributeText(YHashedString(YString::Literal("color3")),
                                                                       YString())),
              "00497FFF");
    // The description's loose text (a stray ">" and the section words) does not hide its controls.
    int32_t controls = 0;
    YDataNode::NamedIterator control;
    for (control.Begin(&varno->GetDocument()->Description, YString::Literal("control")); control.Next();)
        ++controls;
    EXPECT_EQ(controls, 16);
    EXPECT_DOUBLE_EQ(varno->GetOutputLevelFactor(), -1.0);
    auto ceiling = MakeWithDescription("<plugin multi=\"5\" CeilingParam=\"Saturator 1 - Dry/Wet\"/>");
    ASSERT_NE(ceiling->GetCeilingParameter(), nullptr);
    const auto& dryWet = dynamic_cast<const YNumericParameter&>(*ceiling->GetCeilingParameter());
    EXPECT_DOUBLE_EQ(ceiling->GetOutputLevelFactor(), dryWet.GetValue().GetValue());
    EXPECT_THROW(MakeWithDescription("<plugin CeilingParam=\"No such parameter\"/>"), YException);
    EXPECT_THROW(MakeWithDescription("<plugin><storemodule id=\"Nothing 1\"/></plugin>"), YException);
}

namespace
{
std::vector<std::string> g_shown;
int32_t RecordShown(const YUserMessage& message)
{
    g_shown.push_back(message.text.ToUtf8());
    return 0;
}

// The plug-in of the description (the embedded one when none is given) in the module.
std::unique_ptr<CustomPlugin> MakeInModule(YModule* module, const char* xml = nullptr)
{
    const YPluginCreationRecord record{module, YString::Literal("VARNO"), YString()};
    auto plugin = xml ? std::make_unique<CustomPlugin>(record, xml, int64_t(std::strlen(xml)))
                      : std::make_unique<CustomPlugin>(record);
    plugin->Initialize();
    return plugin;
}
} // namespace

TEST(CustomPlugin, EditorStyleTakesTheDescriptionColoursIntoTheGUIModule)
{
    struct Case
    {
        const char* Xml;
        const char* MainColors[4]; // "" where the description has no colour
    } cases[] = {
        {nullptr, {"5F5F5FFF", "171717FF", "FFFFFFFF", "00497FFF"}},
        {"<plugin color2=\"112233FF\"/>", {"", "", "112233FF", ""}},
        {"<plugin/>", {"", "", "", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Xml ? c.Xml : "embedded description");
        YWindowsModule module;
        auto plugin = MakeInModule(&module, c.Xml);
        EXPECT_EQ(plugin->PrepareEditorStyle(), 1);
        YDataNode settings;
        module.GetStyleSettings(settings);
        int32_t present = 0;
        for (int32_t n = 0; n < 4; ++n)
        {
            const YString key = YString::Literal("MainColor").View() + YString::FromInt(n).View();
            EXPECT_EQ(Utf8(settings.GetAttributeText(YHashedString(key), YString())), c.MainColors[n]) << n;
            present += *c.MainColors[n] != 0;
        }
        EXPECT_EQ(settings.GetAttributeCount(), present);
    }
}

TEST(CustomPlugin, EditorStyleWithoutAGUIModuleTellsTheUser)
{
    YMessageHook::SetHandler(RecordShown);
    g_shown.clear();
    auto plugin = MakeInModule(nullptr);
    EXPECT_EQ(plugin->PrepareEditorStyle(), 0);
    YMessageHook::SetHandler(nullptr);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0], "Could not load the required resources. The software hasn't been installed correctly. Please "
                          "reinstall the software and contact our support if that doesn't help.");
}

namespace
{
// Opens VARNO's editor in memory; one bit of the result per failed check.
int OpenEditorFailures()
{
    YWindowsModule module;
    auto plugin = MakeInModule(&module);
    int failed = 0;
    const bool created = plugin->CreateEditor(nullptr);
    YWindowInterface* first = plugin->GetEditorWindow();
    failed |= created && first ? 0 : 1;
    failed |= plugin->CreateEditor(nullptr) && plugin->GetEditorWindow() == first ? 0 : 2;
    auto* editor = first ? dynamic_cast<YPluginEditor*>(first->GetControl()) : nullptr;
    if (!editor)
        return 64;
    failed |= editor->GetReferenceSize() == YPoint{1200, 1280} ? 0 : 4;
    failed |= editor->GetWidth() == 600 && editor->GetHeight() == 640 ? 0 : 8;
    failed |= editor->GetChildCount() == 16 ? 0 : 16; // one element per control
    failed |= plugin->GetMultiParameter(0)->Controls.size() == 1 ? 0 : 32;
    // The editor's windows may draw through OpenGL ("GPU acceleration").
    failed |= GetOpenGLWindowFactory() != nullptr ? 0 : 256;
    plugin->DestroyPluginWindow();
    failed |= !plugin->GetEditorWindow() && plugin->GetMultiParameter(0)->Controls.empty() ? 0 : 128;
    return failed;
}
} // namespace

// In a process of its own, so that the product's images stay unregistered in this one.
TEST(CustomPlugin, OpensItsEditorFromTheDescription)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(OpenEditorFailures()), testing::ExitedWithCode(0), "");
}

// In a process of its own, so that the images are not registered yet.
TEST(CustomPlugin, EditorWindowRegistersTheProductImages)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            YImageLibrary& images = YImageLibrary::GetGlobal();
            const bool before = images.Find(YString("plugin")) != nullptr;
            auto plugin = MakeInModule(nullptr);
            std::unique_ptr<YWindowInterface> window(plugin->CreateEditorWindow(nullptr, YString()));
            std::exit(!before && window && images.Find(YString("plugin")) && images.Find(YString("KNOBIO")) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
