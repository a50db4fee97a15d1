/*
 * Checks how module types are registered, looked up by name and turned into modules, and how a few
 * value types read and show text. The registry tests fill a bare host through RegisterModuleTypes
 * and query it, while the product plug-in brings its types ready and is tested by inserting one
 * module of each listed type. The last three tests need no host: they build lists and parameters
 * directly and compare texts with the values they stand for. Each test makes its own host or
 * parameters, so aliases and slots never carry over.
 */
#include "core/YIntegerList.h"
#include "modular/YModularProductPlugin.h"
#include "params/YBankParameter.h"
#include "params/YByteValueParameter.h"
#include "params/YPowerOfTwoValueParameter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
YPluginIdentity Identity()
{
    return YPluginIdentity{nullptr, YString::Literal("Modular"), YString()};
}

// Fills the registry in its constructor, so a test can look types up at once. Passing true leaves
// two types out: the tests below count 8 types with false and 6 with true.
struct RegisteredHost : YAudioPluginModular
{
    explicit RegisteredHost(bool excludeSpectral) : YAudioPluginModular(Identity())
    {
        RegisterModuleTypes(excludeSpectral);
    }
};
}

TEST(YModuleRegistry, LooksUpNamesShortNamesFullNamesAndAliases)
{
    RegisteredHost host(false);
    ASSERT_EQ(host.GetModuleTypeCount(), 8);
    struct Case
    {
        const char* Asked;
        const char* Found; // the type's name; null: none
    };
    // Letter case is ignored but spaces count, so "Dynamics " with its trailing space finds
    // nothing. "Limiter" finds nothing either, because it is known only as an import alias, which
    // this lookup does not follow.
    const Case cases[] = {
        {"SpectralDyn", "SpectralDyn"},  {"SPECTDYN", "SpectralDyn"},     {"spectraldynamics", "SpectralDyn"},
        {"Volume & Panorama", "VolPan"}, {"DynEx", "DynamicsEx"},         {"saturatormb", "SaturatorMB"},
        {"AutoEq", nullptr},             {"Dynamics ", nullptr},          {"Limiter", nullptr},
        {"ChannelMatrix", nullptr},
    };
    for (const Case& c : cases)
    {
        const YModuleType* type = host.FindModuleTypeByAlias(YString::Literal(c.Asked).View());
        if (!c.Found)
            EXPECT_EQ(type, nullptr) << c.Asked;
        else
        {
            ASSERT_NE(type, nullptr) << c.Asked;
            EXPECT_EQ(type->GetName(), YString::Literal(c.Found)) << c.Asked;
        }
    }
    // An import alias gives back a name, not a type, and is also found whatever its letter case.
    ASSERT_NE(host.FindImportAlias(YString::Literal("limiter").View()), nullptr);
    EXPECT_EQ(*host.FindImportAlias(YString::Literal("Limiter").View()), YString::Literal("Saturator"));
}

TEST(YModuleRegistry, AnAliasChainReachesARegisteredType)
{
    RegisteredHost host(true);
    EXPECT_EQ(host.GetModuleTypeCount(), 6);
    EXPECT_EQ(host.FindModuleType(YString::Literal("SpectralDyn").View()), nullptr);
    // Three hops lead from Old over Older and Sat to Saturator. Older means nothing yet when Old
    // is linked to it, so links may be added before their targets exist.
    host.AddAlias(YString::Literal("Old"), YString::Literal("Older"));
    host.AddAlias(YString::Literal("Older"), YString::Literal("Sat"));
    host.AddAlias(YString::Literal("Sat"), YString::Literal("Saturator"));
    const YModuleType* type = host.FindModuleTypeByAlias(YString::Literal("Old").View());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetName(), YString::Literal("Saturator"));
    // A loop back to the name asked for ends the chain.
    host.AddAlias(YString::Literal("Ping"), YString::Literal("Pong"));
    host.AddAlias(YString::Literal("Pong"), YString::Literal("Ping"));
    EXPECT_EQ(host.FindModuleTypeByAlias(YString::Literal("Ping").View()), nullptr);
}

TEST(YModuleRegistry, ProductPluginMakesTheModulesWithTheirIdentities)
{
    YModularProductPlugin product(Identity());
    EXPECT_EQ(product.GetName(), YString::Literal("YXXX"));
    struct Case
    {
        const char* Type;
        const char* Identity;
        int32_t Inputs;
    };
    const Case cases[] = {{"VolPan", "Orvitane", 1},     {"Dynamics", "Kelmaro", 2}, {"DynMB", "Pastrevo", 2},
                          {"Saturator", "Brovelan", 1}, {"SatMB", "Norvasque", 2},  {"SpectDyn", "Esmorath", 2}};
    // Grows with each insertion so that no two modules ask for the same place; slot 0 is then
    // still the VolPan module when its name is checked after the loop.
    int32_t position = 0;
    for (const Case& c : cases)
    {
        const YModuleType* type = product.FindModuleType(YString::Literal(c.Type).View());
        ASSERT_NE(type, nullptr);
        YModuleSlot* slot = product.InsertModule({0, position++}, *type, false);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetModule()->GetName(), YString::Literal(c.Identity)) << c.Type;
        EXPECT_EQ(slot->GetModule()->GetInputBusCount(), c.Inputs) << c.Type;
        EXPECT_EQ(slot->GetModule()->GetParent(), &product);
        EXPECT_TRUE(slot->GetModule()->IsSubPlugin());
    }
    // The slot takes its name from the type's long name plus a number, not from the module's own
    // name, which is "Orvitane".
    EXPECT_EQ(product.GetSlot(0)->GetFullName(), YString::Literal("Volume & Panorama 1"));
}

TEST(YModuleRegistry, UniqueNamesSkipTakenNumbersWithoutRegardToCase)
{
    RegisteredHost host(false);
    const YModuleType& type = *host.FindModuleType(YString::Literal("Saturator").View());
    // Takes the numbers 1 and 2, the second in other letter case. MakeUniqueName has to pass over
    // both and give "Sat 3", while "Other" clashes with nothing and starts at 1.
    host.InsertModule({0, 0}, type, false)->SetFullName(YString::Literal("Sat 1"));
    host.InsertModule({0, 1}, type, false)->SetFullName(YString::Literal("sAT 2"));
    EXPECT_EQ(host.MakeUniqueName(YString::Literal("Sat")), YString::Literal("Sat 3"));
    EXPECT_EQ(host.MakeUniqueName(YString::Literal("Other")), YString::Literal("Other 1"));
    EXPECT_EQ(&host.FindModule(YString::Literal("SAT 2")), host.GetSlot(1));
    // FindModule returns a reference, so it reports a missing module by throwing. FAIL is reached
    // only when nothing was thrown, and it ends the test there.
    try
    {
        host.FindModule(YString::Literal("Sat 9"));
        FAIL();
    }
    catch (const YException& error)
    {
        EXPECT_EQ(error.GetMessage(), YString::Literal("Module with id Sat 9 has not been found."));
    }
}

TEST(YModuleRegistry, SplitIntegersAndBankTexts)
{
    struct Case
    {
        const char* Text;
        std::vector<int32_t> Expected;
    };
    // An empty piece becomes the filler -1, as in "3,,5", but nothing is added after a trailing
    // comma, so "2," gives one number. Reading stops at the first character that is no digit:
    // "-4x" gives -4.
    const Case cases[] = {{"3,,5", {3, -1, 5}}, {",7", {-1, 7}}, {"", {}}, {"2,", {2}}, {"-4x,9", {-4, 9}}};
    for (const Case& c : cases)
    {
        YIntegerList list;
        YString::Literal(c.Text).SplitIntegers(u',', list, -1);
        EXPECT_EQ(std::vector<int32_t>(list.begin(), list.end()), c.Expected) << c.Text;
    }
    // Banks are stored from 0 and shown from 1. Stored 0 reads "1", the text "4" stores 3, and a
    // normalized 1/3 of the range 0 to 3 is bank 1, shown as "2".
    YBankParameter bank;
    bank.GetValue().SetRange(0, 3);
    EXPECT_EQ(bank.GetValueText(), YString::Literal("1"));
    EXPECT_TRUE(bank.SetFromText(YString::Literal("4")));
    EXPECT_EQ(bank.GetValue().GetValue(), 3);
    EXPECT_EQ(bank.NormalizedToText(1.0 / 3.0), YString::Literal("2"));
}

TEST(YModuleRegistry, PowerOfTwoValuesShowAndReadFactors)
{
    // The parameter stores an exponent from 0 to 3 and shows the factor, so 3 reads "8".
    YPowerOfTwoValueParameter oversampling(YValueRef<int32_t>(0), 0, 3);
    oversampling.SetValue(3);
    EXPECT_EQ(oversampling.FormatValue(), YString::Literal("8"));
    struct Case
    {
        const char* Text;
        int32_t Exponent;
    };
    // A factor between two powers goes down to the lower one: "6" gives 2, which is 4. Results are
    // held to the range, so "1000" gives 3, and zero or negative texts give 0.
    const Case cases[] = {{"6", 2}, {"1", 0}, {"0", 0}, {"-4", 0}, {"8", 3}, {"1000", 3}};
    for (const Case& c : cases)
    {
        // No case expects 1, so a text that left the value untouched would fail.
        oversampling.SetValue(1);
        oversampling.ParseText(YString::Literal(c.Text));
        EXPECT_EQ(oversampling.GetValue(), c.Exponent) << c.Text;
    }
    EXPECT_EQ(oversampling.NormalizedToText(2.0 / 3.0), YString::Literal("4"));
}

TEST(YModuleRegistry, ByteValuesReadOnOffTexts)
{
    YByteValueParameter indicator(YValueRef<int32_t>(0), 0, 1);
    indicator.SetSteps(1, 10);
    struct Case
    {
        const char* Text;
        int32_t Value;
    };
    // A text that reads as the number zero or is empty means off, and other texts mean on. "-1"
    // therefore gives 1 and is not clamped up to 0.
    const Case cases[] = {{"0", 0}, {"00", 0}, {"1", 1}, {"yes", 1}, {"-1", 1}, {"", 0}};
    for (const Case& c : cases)
    {
        indicator.SetText(YString::Literal(c.Text));
        EXPECT_EQ(indicator.GetValue(), c.Value) << c.Text;
        // Starts ParseText from the opposite value, so it must really change something to pass.
        indicator.SetValue(1 - c.Value);
        indicator.ParseText(YString::Literal(c.Text));
        EXPECT_EQ(indicator.GetValue(), c.Value) << c.Text;
    }
    indicator.SetDefault(1);
    indicator.SetValue(1);
    EXPECT_TRUE(indicator.IsDefault());
    YByteValueParameter wide(YValueRef<int32_t>(0), -100, 100);
    wide.SetSteps(1, 10);
    wide.Step(1, 2);
    EXPECT_EQ(wide.GetValue(), 4);
    // Starts from the 4 reached above and moves ten further, so the last argument affects how far
    // a step goes.
    wide.Step(1, 4);
    EXPECT_EQ(wide.GetValue(), 14);
}
