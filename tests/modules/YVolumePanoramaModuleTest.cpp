#include "ModuleTestSupport.h"
#include "MovingModulationSource.h"
#include "modules/YVolumePanoramaModule.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <array>

using namespace moduletest;

namespace
{
constexpr int32_t BinL = 32, BinR = 48;
constexpr int32_t Length = 2 * Window;

struct VolPanRig : ModuleRig<YVolumePanoramaModule>
{
    VolPanRig(int32_t channels = 2) : ModuleRig("VolPan", channels) {}
    YVolumePanoramaModule& M() { return *module; }
    // Left carries a sine on BinL, right one on BinR; answers the four signed gains
    // (left from left, left from right, right from left, right from right).
    std::array<double, 4> Matrix(double left = 0.5, double right = 0.5)
    {
        auto out = Run({Sine(left, BinL, Length), Sine(right, BinR, Length)});
        return {Projection(out[0], BinL) / left, Projection(out[0], BinR) / right, Projection(out[1], BinL) / left,
                Projection(out[1], BinR) / right};
    }
};
}

TEST(YVolumePanoramaModule, IdentityAndParameters)
{
    VolPanRig rig;
    ASSERT_NE(rig.module, nullptr);
    EXPECT_TRUE(rig.M().IdentityIs("Orvitane"));
    EXPECT_FALSE(rig.M().IdentityIs("orvitane"));
    EXPECT_EQ(rig.M().GetCategory(), YString::Literal("Filter"));
    EXPECT_TRUE(rig.M().HasModuleOption(YEffectModule::ModuleHosted));
    EXPECT_FALSE(rig.M().HasModuleOption(YEffectModule::ModuleExtendedRange));
    EXPECT_EQ(rig.M().GetTailLength(48000), 0);
    EXPECT_EQ(rig.M().GetGain().GetIdentifier(), YString::Literal("Gain"));
    EXPECT_EQ(rig.M().GetPanoramaLaw().GetIdentifier(), YString::Literal("PanoramaLaw"));
    EXPECT_EQ(rig.M().GetWidening().GetValueText(), YString::Literal("0.00%"));
    SetValue(rig.M().GetWidening(), -1.0);
    EXPECT_EQ(rig.M().GetWidening().GetValueText(), YString::Literal("Mono"));
}

// Gains in dB: output gain, volume v x v, left and right gains.
TEST(YVolumePanoramaModule, GainsInDecibels)
{
    struct Case
    {
        double gain, volume, left, right, expectLeft, expectRight;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 0, 0},          {6, 1, 0, 0, 6, 6},         {-24, 1, 0, 0, -24, -24},
        {0, 0.5, 0, 0, -12.0412, -12.0412}, {0, 1, -3, 5, -3, 5}, {3, 0.5, 2, -2, 3 - 12.0412 + 2, 3 - 12.0412 - 2},
    };
    for (const Case& c : cases)
    {
        VolPanRig rig;
        SetValue(rig.M().GetGain(), c.gain);
        SetValue(rig.M().GetVolume(), c.volume);
        SetValue(rig.M().GetGainLeft(), c.left);
        SetValue(rig.M().GetGainRight(), c.right);
        const auto m = rig.Matrix();
        EXPECT_NEAR(Db(m[0]), c.expectLeft, 0.01) << c.gain << " " << c.volume;
        EXPECT_NEAR(Db(m[3]), c.expectRight, 0.01) << c.gain << " " << c.volume;
        EXPECT_NEAR(m[1], 0.0, 1e-5);
        EXPECT_NEAR(m[2], 0.0, 1e-5);
    }
    VolPanRig silent;
    SetValue(silent.M().GetVolume(), 0.0);
    const auto m = silent.Matrix();
    EXPECT_EQ(m[0], 0.0);
    EXPECT_EQ(m[3], 0.0);
}

// Pan laws 0, 6 and 12 dB: hard right moves the left signal to the right at -6.02, 0
// and +6.02 dB; the centre is unchanged whatever the law.
TEST(YVolumePanoramaModule, PanLaws)
{
    for (double law : {0.0, 6.0, 12.0})
    {
        VolPanRig rig;
        SetValue(rig.M().GetPanoramaLaw(), law);
        SetValue(rig.M().GetPanorama(), 1.0);
        const auto m = rig.Matrix();
        EXPECT_NEAR(m[0], 0.0, 1e-5) << law;
        EXPECT_NEAR(Db(m[2]), law - 6.0, 0.01) << law;
        EXPECT_NEAR(Db(m[3]), law - 6.0, 0.01) << law;
        VolPanRig centred;
        SetValue(centred.M().GetPanoramaLaw(), law);
        const auto c = centred.Matrix();
        EXPECT_NEAR(Db(c[0]), 0.0, 0.01);
        EXPECT_NEAR(Db(c[3]), 0.0, 0.01);
    }
    // Half left at the plain law: the right half of the right signal goes left.
    VolPanRig half;
    SetValue(half.M().GetPanorama(), -0.5);
    const auto m = half.Matrix();
    EXPECT_NEAR(m[0], 1.0, 1e-4);
    EXPECT_NEAR(m[1], 0.5, 1e-4);
    EXPECT_NEAR(m[2], 0.0, 1e-4);
    EXPECT_NEAR(m[3], 0.5, 1e-4);
}

// Widening -1, 0, 2 against L' = g((1 + k) L + (1 - k) R) with g = 0.5 / sqrt((k^2 + 1) / 2).
TEST(YVolumePanoramaModule, WideningMatrices)
{
    for (double w : {-1.0, -0.5, 0.0, 1.0, 2.0})
    {
        VolPanRig rig;
        SetValue(rig.M().GetWidening(), w);
        const double k = 1.0 + w;
        const double g = 0.5 / std::sqrt((k * k + 1.0) / 2.0);
        const auto m = rig.Matrix();
        EXPECT_NEAR(m[0], g * (1 + k), 1e-3) << w;
        EXPECT_NEAR(m[1], g * (1 - k), 1e-3) << w;
        EXPECT_NEAR(m[2], g * (1 - k), 1e-3) << w;
        EXPECT_NEAR(m[3], g * (1 + k), 1e-3) << w;
    }
}

// Every stage at once, in order: gains, left and right gains, the pan rule times its law
// factor, the constant-power widening (the steady blocks fold them into one matrix).
TEST(YVolumePanoramaModule, AllStagesTogether)
{
    const struct
    {
        double gain, volume, left, right, pan, law, widening;
    } cases[] = {{-3.0, 0.9, 1.0, -1.0, 0.3, 3.0, 0.5},
                 {6.0, 0.5, -4.0, 2.0, -0.7, 12.0, -0.4},
                 {0.0, 1.0, 0.0, 0.0, 1.0, 0.0, 2.0},
                 {2.0, 0.8, 3.0, 0.0, -1.0, 6.0, -1.0}};
    for (const auto& c : cases)
    {
        VolPanRig rig;
        SetValue(rig.M().GetGain(), c.gain);
        SetValue(rig.M().GetVolume(), c.volume);
        SetValue(rig.M().GetGainLeft(), c.left);
        SetValue(rig.M().GetGainRight(), c.right);
        SetValue(rig.M().GetPanorama(), c.pan);
        SetValue(rig.M().GetPanoramaLaw(), c.law);
        SetValue(rig.M().GetWidening(), c.widening);
        const double g = Lin(c.gain) * c.volume * c.volume, gl = g * Lin(c.left), gr = g * Lin(c.right);
        const double p = c.pan, k = (Lin(c.law - 6.0) - 1.0) * std::fabs(p) + 1.0;
        const double pan[4] = {p >= 0 ? (1 - p) * k : k, p >= 0 ? 0.0 : -p * k, p >= 0 ? p * k : 0.0,
                               p >= 0 ? k : (1 + p) * k};
        const double w = 1.0 + c.widening, n = 0.5 / std::sqrt((w * w + 1.0) / 2.0);
        const double a = (1 + w) * n, b = (1 - w) * n;
        const double expected[4] = {(a * pan[0] + b * pan[2]) * gl, (a * pan[1] + b * pan[3]) * gr,
                                    (b * pan[0] + a * pan[2]) * gl, (b * pan[1] + a * pan[3]) * gr};
        const auto m = rig.Matrix();
        for (int32_t e = 0; e < 4; ++e)
            EXPECT_NEAR(m[size_t(e)], expected[e], 1e-4) << c.pan << " " << e;
    }
}

// A mono module gets the output gain, volume and left gain only.
TEST(YVolumePanoramaModule, MonoSkipsTheStereoStages)
{
    VolPanRig rig(1);
    SetValue(rig.M().GetGainLeft(), -6.0);
    SetValue(rig.M().GetGainRight(), 12.0);
    SetValue(rig.M().GetPanorama(), 1.0);
    SetValue(rig.M().GetWidening(), -1.0);
    auto out = rig.Run({Sine(0.5, BinL, Length)});
    EXPECT_NEAR(Db(Projection(out[0], BinL) / 0.5), -6.0, 0.01);
}

// A change ramps linearly over exactly the block that follows it.
TEST(YVolumePanoramaModule, ChangeRampsOverOneBlock)
{
    VolPanRig rig;
    const std::vector<float> ones(Block, 1.0f);
    rig.Run({ones, ones});
    SetValue(rig.M().GetGain(), -6.0);
    auto out = rig.Run({std::vector<float>(2 * Block, 1.0f), std::vector<float>(2 * Block, 1.0f)});
    const double target = Lin(-6.0);
    for (int32_t i : {0, 1, Block / 2, Block - 1})
        EXPECT_NEAR(out[0][i], 1.0 + (target - 1.0) * i / Block, 1e-5) << i;
    for (int32_t i : {Block, Block + 1, 2 * Block - 1})
        EXPECT_NEAR(out[0][i], target, 1e-6) << i;
}

// A ramp in one gain stage goes with the steady gains of the others: the block after a
// change is the product of the ramp and the steady factors, the next one the product of
// the new values.
TEST(YVolumePanoramaModule, OneRampingStageKeepsTheSteadyOnes)
{
    struct Case
    {
        int32_t stage; // the changed stage: 0 gain, 2 left, 3 right
        double left, right;
    };
    for (const Case& c : {Case{0, -6.0, 3.0}, Case{2, -6.0, 3.0}, Case{3, 2.0, -4.0}})
    {
        VolPanRig rig;
        SetValue(rig.M().GetGain(), 2.0);
        SetValue(rig.M().GetVolume(), 0.8);
        SetValue(rig.M().GetGainLeft(), c.left);
        SetValue(rig.M().GetGainRight(), c.right);
        const std::vector<float> ones(Block, 1.0f);
        rig.Run({ones, ones});
        YDecibelParameter* stages[] = {&rig.M().GetGain(), nullptr, &rig.M().GetGainLeft(), &rig.M().GetGainRight()};
        const double before = stages[c.stage]->GetValue().GetValue();
        SetValue(*stages[c.stage], before - 9.0);
        auto out = rig.Run({std::vector<float>(2 * Block, 1.0f), std::vector<float>(2 * Block, 1.0f)});
        const double steady[2] = {Lin(2.0) * 0.64 * Lin(c.left), Lin(2.0) * 0.64 * Lin(c.right)};
        const int32_t changed = c.stage == 3 ? 1 : 0;
        const double step = Lin(-9.0);
        for (int32_t channel = 0; channel < 2; ++channel)
        {
            const bool ramps = c.stage == 0 || channel == changed;
            const double end = ramps ? steady[channel] * step : steady[channel];
            for (int32_t i : {0, Block / 2, Block - 1})
                EXPECT_NEAR(out[size_t(channel)][size_t(i)], steady[channel] + (end - steady[channel]) * i / Block, 1e-5)
                    << c.stage << " " << channel << " " << i;
            EXPECT_NEAR(out[size_t(channel)][size_t(Block + 3)], end, 1e-5) << c.stage << " " << channel;
        }
    }
}

namespace
{
// Sets value k of gain, volume, left and right gains, panorama, law and widening.
void SetStage(YVolumePanoramaModule& m, int32_t k, double value)
{
    switch (k)
    {
    case 0: SetValue(m.GetGain(), value); break;
    case 1: SetValue(m.GetVolume(), value); break;
    case 2: SetValue(m.GetGainLeft(), value); break;
    case 3: SetValue(m.GetGainRight(), value); break;
    case 4: SetValue(m.GetPanorama(), value); break;
    case 5: SetValue(m.GetPanoramaLaw(), value); break;
    default: SetValue(m.GetWidening(), value); break;
    }
}
}

// The steady blocks after a change of any one value, and after its return, are those of a
// module that had the values from the start, sample for sample (steady blocks reuse the
// matrix while nothing moves).
TEST(YVolumePanoramaModule, SteadyBlocksFollowEveryChange)
{
    const double first[7] = {-3.0, 0.9, 1.0, -1.0, 0.3, 3.0, 0.5};
    const double second[7] = {2.0, 0.7, -2.0, 4.0, -0.6, 9.0, -0.3};
    const std::vector<std::vector<float>> input{Sine(0.5, BinL, 4 * Block), Sine(0.4, BinR, 4 * Block)};
    const auto fresh = [&](const double* values) {
        VolPanRig rig;
        for (int32_t k = 0; k < 7; ++k)
            SetStage(rig.M(), k, values[k]);
        return rig.Run(input);
    };
    for (int32_t k = 0; k < 7; ++k)
    {
        VolPanRig rig;
        for (int32_t s = 0; s < 7; ++s)
            SetStage(rig.M(), s, first[s]);
        rig.Run(input);
        double values[7];
        std::copy(first, first + 7, values);
        for (const double value : {second[k], first[k]})
        {
            SetStage(rig.M(), k, value);
            values[k] = value;
            const auto out = rig.Run(input), expected = fresh(values);
            for (size_t c = 0; c < 2; ++c)
                for (size_t i = Block; i < size_t(4 * Block); ++i)
                    ASSERT_EQ(out[c][i], expected[c][i]) << k << " " << value << " " << c << " " << i;
        }
    }
}

TEST(YVolumePanoramaModule, StoreRoundTrip)
{
    VolPanRig rig;
    SetValue(rig.M().GetGain(), 4.5);
    SetValue(rig.M().GetVolume(), 0.25);
    SetValue(rig.M().GetPanorama(), -0.3);
    SetValue(rig.M().GetPanoramaLaw(), 0.0);
    SetValue(rig.M().GetGainRight(), -7.0);
    SetValue(rig.M().GetWidening(), 1.5);
    YDataNode tree(YString::Literal("VolPan"));
    Save(rig.M(), tree);
    VolPanRig other;
    Load(other.M(), tree);
    EXPECT_DOUBLE_EQ(other.M().GetGain().GetValue().GetValue(), 4.5);
    EXPECT_DOUBLE_EQ(other.M().GetVolume().GetValue().GetValue(), 0.25);
    EXPECT_DOUBLE_EQ(other.M().GetPanorama().GetValue().GetValue(), -0.3);
    EXPECT_DOUBLE_EQ(other.M().GetPanoramaLaw().GetValue().GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(other.M().GetGainLeft().GetValue().GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(other.M().GetGainRight().GetValue().GetValue(), -7.0);
    EXPECT_DOUBLE_EQ(other.M().GetWidening().GetValue().GetValue(), 1.5);
}

TEST(YVolumePanoramaModule, BlocksAllocateNothing)
{
    VolPanRig rig;
    SetValue(rig.M().GetPanorama(), 0.4);
    SetValue(rig.M().GetWidening(), 0.7);
    TestAudio in(1, 2, 2, Block), out(1, 2, 2, Block);
    const std::vector<float> sine = Sine(0.5, BinL, Block);
    for (int32_t c = 0; c < 2; ++c)
        std::copy(sine.begin(), sine.end(), in.Channel(c).begin());
    RunBlock(rig.host, in, out, Block);
    const int64_t before = CountedAllocations();
    for (int32_t b = 0; b < 4; ++b)
    {
        SetValue(rig.M().GetGain(), -1.0 * b);
        RunBlock(rig.host, in, out, Block);
    }
    EXPECT_EQ(CountedAllocations(), before);
}

// The modulated path pans before the left and right gains and widens with the plain
// matrix and its level compensation.
TEST(YVolumePanoramaModule, ModulatedPath)
{
    VolPanRig rig;
    SetValue(rig.M().GetPanorama(), 1.0);
    SetValue(rig.M().GetGainLeft(), -6.0);
    SetValue(rig.M().GetWidening(), 1.0);
    EXPECT_EQ(rig.M().CreateProcessingState(nullptr), 0);
    std::vector<float> left = Sine(0.5, BinL, Length), right = Sine(0.5, BinR, Length);
    std::vector<float> outLeft(Length), outRight(Length);
    for (int32_t start = 0; start < Length; start += Block)
    {
        float* in[2] = {left.data() + start, right.data() + start};
        float* out[2] = {outLeft.data() + start, outRight.data() + start};
        EXPECT_EQ(rig.M().ProcessModulated(nullptr, in, out, Block), 0);
    }
    // Hard right: both sides in the right channel at unity; then k = 2, g = 0.5, -4.3 dB.
    const double c = Lin(-4.3);
    EXPECT_NEAR(Projection(outLeft, BinL) / 0.5, 0.5 * (1 - 2) * c, 1e-3);
    EXPECT_NEAR(Projection(outRight, BinL) / 0.5, 0.5 * (1 + 2) * c, 1e-3);
    EXPECT_NEAR(Projection(outRight, BinR) / 0.5, 0.5 * (1 + 2) * c, 1e-3);
}

namespace
{
// A stereo module with the modulation option over the moving source, and one block of
// the modulated path: left carries a sine, right a constant.
struct ModulatedVolPan
{
    ModulatedVolPan() : module(YPluginIdentity{})
    {
        SetUpModulated(module, source, Rate, Block);
    }
    // The output of the second block (the first lets value changes ramp in).
    const std::array<std::vector<float>, 2>& Run()
    {
        for (int32_t pass = 0; pass < 2; ++pass)
        {
            float* in[2] = {left.data(), right.data()};
            float* to[2] = {out[0].data(), out[1].data()};
            EXPECT_EQ(module.ProcessModulated(nullptr, in, to, Block), 0);
        }
        return out;
    }

    MovingModulationSource source;
    YVolumePanoramaModule module;
    std::vector<float> left = Sine(0.5, BinL, Block);
    std::vector<float> right = std::vector<float>(Block, 0.25f);
    std::array<std::vector<float>, 2> out{std::vector<float>(Block), std::vector<float>(Block)};
};
}

// The modulatable parameters get modulation settings; the left and right gains do not.
TEST(YVolumePanoramaModule, ModulationSettings)
{
    ModulatedVolPan rig;
    YVolumePanoramaModule& m = rig.module;
    for (YNumericParameter* p : std::initializer_list<YNumericParameter*>{
             &m.GetVolume(), &m.GetGain(), &m.GetPanorama(), &m.GetPanoramaLaw(), &m.GetWidening()})
    {
        ASSERT_NE(p->GetModulation(), nullptr) << p->GetIdentifier().ToUtf8();
        EXPECT_EQ(p->GetModulation()->GetSources(), &rig.source);
    }
    EXPECT_EQ(m.GetGainLeft().GetModulation(), nullptr);
    EXPECT_EQ(m.GetGainRight().GetModulation(), nullptr);
    VolPanRig plain;
    EXPECT_EQ(plain.M().GetVolume().GetModulation(), nullptr);
}

// The modulation settings are stored with the module's settings and come back.
TEST(YVolumePanoramaModule, ModulationSettingsRoundTrip)
{
    ModulatedVolPan saved;
    Drive(saved.module.GetPanorama(), 0.5);
    YDataNode tree;
    Save(saved.module, tree);
    ModulatedVolPan loaded;
    Load(loaded.module, tree);
    const YModulatedValue& settings = *loaded.module.GetPanorama().GetModulation();
    EXPECT_EQ(settings.GetCount(), 1);
    EXPECT_EQ(settings.GetRowCount(0), 1);
    EXPECT_NEAR(settings.GetParameters().GetDepth().GetProcessing(), 0.5, 1e-9);
    EXPECT_EQ(loaded.module.GetVolume().GetModulation()->GetCount(), 0);
}

// Volume and panorama driven per sample follow the source sample by sample (against the
// value mapping and the stage formulas in double); the other stages stay neutral.
TEST(YVolumePanoramaModule, ModulatedVolumeAndPanoramaFollowEverySample)
{
    constexpr double Depth = 0.5;
    {
        ModulatedVolPan rig;
        SetValue(rig.module.GetVolume(), 0.5);
        Drive(rig.module.GetVolume(), Depth);
        const auto out = rig.Run();
        for (int32_t k = 0; k < Block; ++k)
        {
            const double v = DrivenValue(rig.module.GetVolume(), Depth, k);
            ASSERT_NEAR(out[0][k], rig.left[k] * v * v, 2e-6) << k;
            ASSERT_NEAR(out[1][k], rig.right[k] * v * v, 2e-6) << k;
        }
        EXPECT_GT(rig.source.Evaluations, 0);
    }
    {
        ModulatedVolPan rig;
        SetValue(rig.module.GetPanoramaLaw(), 0.0); // a hard pan lowers by 6.02 dB
        Drive(rig.module.GetPanorama(), Depth);
        const auto out = rig.Run();
        const double k6 = Lin(-6.0);
        for (int32_t k = 0; k < Block; ++k)
        {
            const double h = DrivenValue(rig.module.GetPanorama(), Depth, k); // 0 .. 1: to the right
            const double law = (k6 - 1.0) * std::fabs(h) + 1.0;
            ASSERT_NEAR(out[0][k], (1.0 - h) * rig.left[k] * law, 2e-6) << k;
            ASSERT_NEAR(out[1][k], (rig.right[k] + h * rig.left[k]) * law, 2e-6) << k;
        }
    }
}

// Widening driven per sample steps once per modulation interval (16 samples): each piece
// takes the value at its start, the plain width matrix (g = 0.5) and its level correction.
TEST(YVolumePanoramaModule, ModulatedWideningStepsPerInterval)
{
    constexpr double Depth = 0.5;
    ModulatedVolPan rig;
    Drive(rig.module.GetWidening(), Depth);
    const auto& out = rig.Run();
    for (int32_t k = 0; k < Block; ++k)
    {
        const double w = DrivenValue(rig.module.GetWidening(), Depth, k - k % 16);
        const double width = 1.0 + w;
        const double level = Lin(w >= 0 ? 0.55 * w * w - 4.85 * w : -2.3 * w);
        const double l = rig.left[k], r = rig.right[k];
        ASSERT_NEAR(out[0][k], level * 0.5 * ((1 + width) * l + (1 - width) * r), 2e-6) << k;
        ASSERT_NEAR(out[1][k], level * 0.5 * ((1 + width) * r + (1 - width) * l), 2e-6) << k;
    }
}

// Nothing drives the parameters (the source is switched off, or no slot is in use): the
// path takes the block values without evaluating the source, and allocates nothing.
TEST(YVolumePanoramaModule, ModulatedPathIsConstantWhenNothingModulates)
{
    for (const bool assigned : {false, true})
    {
        ModulatedVolPan rig;
        rig.source.On = false;
        SetValue(rig.module.GetVolume(), 0.5);
        SetValue(rig.module.GetPanorama(), 0.5);
        if (assigned)
        {
            Drive(rig.module.GetVolume(), 0.5);
            Drive(rig.module.GetPanorama(), 0.5);
        }
        rig.Run();
        const int64_t before = CountedAllocations();
        const auto& out = rig.Run();
        EXPECT_EQ(CountedAllocations(), before);
        EXPECT_EQ(rig.source.Evaluations, 0);
        for (int32_t k = 0; k < Block; k += 7)
        {
            // v^2 = 0.25; pan 0.5 with the 6 dB law: L' = 0.5 L, R' = R + 0.5 L.
            ASSERT_NEAR(out[0][k], 0.25 * 0.5 * rig.left[k], 1e-6) << k;
            ASSERT_NEAR(out[1][k], 0.25 * (rig.right[k] + 0.5 * rig.left[k]), 1e-6) << k;
        }
    }
    // Driven, the same path evaluates the source and still allocates nothing.
    ModulatedVolPan driven;
    Drive(driven.module.GetVolume(), 0.5);
    driven.Run();
    const int64_t before = CountedAllocations();
    driven.Run();
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_GT(driven.source.Evaluations, 0);
}
