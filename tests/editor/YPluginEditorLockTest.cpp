// A description's "lock" element, which keeps multiparameters out of preset loads, and the
// partners an XY pad gives its two multiparameters.
#include "data/YDataNode.h"
#include "editor/elements/YCustomSwitch.h"

#include "PluginEditorFixture.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

TEST_F(PluginEditorFixture, ALockSharesTheFirstTargetsFlagWithEveryTarget)
{
    AddControl({{"target", "2,5"}, {"type", "lock"}, {"image", "PEKnob"}, {"pos", "10,10"}});
    YPluginEditor& editor = Load();
    ASSERT_EQ(editor.GetChildCount(), 1);
    auto* lock = dynamic_cast<YCustomSwitch*>(editor.GetChild(0));
    ASSERT_NE(lock, nullptr);
    YMultiParameter& second = *plugin.GetMultiParameter(1);
    YMultiParameter& fifth = *plugin.GetMultiParameter(4);
    EXPECT_EQ(second.PresetLock, &second.LockFlag);
    EXPECT_EQ(fifth.PresetLock, &second.LockFlag);
    EXPECT_EQ(plugin.GetMultiParameter(0)->PresetLock, nullptr);
    EXPECT_EQ(lock->GetAttachedParameter(), nullptr) << "bound to no multiparameter";
    EXPECT_EQ(editor.GetPlacements().size(), 1u);

    // The switch's value is the flag: set, a preset leaves both targets as they are.
    ASSERT_NE(lock->GetValueObject(), nullptr);
    lock->GetValueObject()->SetNormalized(1.0);
    EXPECT_EQ(second.LockFlag.load(), 1);
    fifth.GetValue().SetNormalized(0.25);
    YDataNode preset;
    preset.SetAttribute(YHashedString(YString("5")), YVariant(0.75));
    fifth.LoadPresetValue(preset, nullptr, true);
    EXPECT_DOUBLE_EQ(fifth.GetValue().GetNormalized(), 0.25);
    lock->GetValueObject()->SetNormalized(0.0);
    fifth.LoadPresetValue(preset, nullptr, true);
    EXPECT_DOUBLE_EQ(fifth.GetValue().GetNormalized(), 0.75);
}

TEST_F(PluginEditorFixture, ALockRefusesTargetsOutsideTheMultiParameters)
{
    const struct
    {
        const char* target;
        const char* message;
    } cases[] = {
        {"2,x", "Invalid lock multiparameter number 0."},
        {"6", "Invalid lock multiparameter number 6."},
        {"1,-2", "Invalid lock multiparameter number -2."},
        {",", "Invalid lock multiparameter number 0."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target);
        root.RemoveSubItems();
        AddControl({{"target", c.target}, {"type", "lock"}, {"image", "PEKnob"}});
        EXPECT_THAT(LoadFailure(), HasSubstr(c.message));
        for (int32_t k = 0; k < plugin.GetMultiParameterCount(); ++k)
            EXPECT_EQ(plugin.GetMultiParameter(k)->PresetLock, nullptr) << "nothing linked before the check";
    }
}

TEST_F(PluginEditorFixture, AnXYPadPartnersItsMultiParametersUntilAnotherElementBindsOne)
{
    AddControl({{"target", "1"}, {"target2", "2"}, {"type", "xypad"}, {"image", "PEKnob"}, {"size", "90,90"}});
    Load();
    YMultiParameter& first = *plugin.GetMultiParameter(0);
    YMultiParameter& second = *plugin.GetMultiParameter(1);
    EXPECT_EQ(first.PadPartner, &second.GetValue());
    EXPECT_EQ(second.PadPartner, &first.GetValue());

    AddControl({{"target", "1"}, {"pos", "100,40"}, {"image", "PEKnob"}});
    Load();
    EXPECT_EQ(first.PadPartner, nullptr) << "the knob's binding resets it";
    EXPECT_EQ(second.PadPartner, &first.GetValue());
}
