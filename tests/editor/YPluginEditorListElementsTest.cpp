// The editor's loader for the menu, XY pad and order elements: what each is bound to
// and the descriptions it refuses.
#include "editor/elements/YCustomMenu.h"
#include "editor/elements/YCustomOrderControl.h"
#include "editor/elements/YCustomXYPad.h"
#include "params/YContentListValue.h"

#include "PluginEditorFixture.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

TEST_F(PluginEditorFixture, AMenuChoiceBecomesTheMultiParametersValue)
{
    YMultiParameter& level = *plugin.GetMultiParameter(1);
    level.GetValue().SetNormalized(0.0);
    AddControl({{"target", "2"}, {"type", "menu"}, {"pos", "10,20"}, {"size", "80,20"}});
    YPluginEditor& editor = Load();

    ASSERT_EQ(editor.GetChildCount(), 1);
    auto* menu = dynamic_cast<YCustomMenu*>(editor.GetChild(0));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetValueObject(), static_cast<YValueObject*>(level.ListValue)) << "the menu lists the multiparameter's choices";
    EXPECT_EQ(level.Controls.size(), 1u);
    EXPECT_EQ(editor.GetPlacements()[0].right, 89);

    menu->SetNormalizedValue(1.0, false);
    EXPECT_DOUBLE_EQ(level.GetValue().GetNormalized(), 1.0);
}

TEST_F(PluginEditorFixture, AnXYPadShowsTwoMultiParameters)
{
    AddControl({{"target", "1"}, {"target2", "3"}, {"type", "XYPad"}, {"image", "PEKnob"}, {"size", "100,100"}});
    YPluginEditor& editor = Load();

    ASSERT_EQ(editor.GetChildCount(), 1);
    auto* pad = dynamic_cast<YCustomXYPad*>(editor.GetChild(0));
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->GetAttachedParameter(), &plugin.GetMultiParameter(0)->GetValue());
    EXPECT_EQ(plugin.GetMultiParameter(0)->Controls.size(), 1u);
    EXPECT_EQ(editor.GetPlacements()[0].zoom, &pad->GetZoom());
}

TEST_F(PluginEditorFixture, RefusesXYPadsAndOrderSwitchesOutsideTheMultiParameters)
{
    struct Case
    {
        Attributes control;
        const char* message;
    };
    const Case cases[] = {
        {{{"target", "1"}, {"type", "xypad"}, {"target2", "6"}},
         "XY pad attached to multiparameter 5 by specifying '6' (mp count is 5)."},
        {{{"target", "1"}, {"type", "xypad"}, {"target2", "0"}},
         "XY pad attached to multiparameter -1 by specifying '0' (mp count is 5)."},
        {{{"target", "1"}, {"type", "xypad"}}, "XY pad attached to multiparameter -1 by specifying '' (mp count is 5)."},
        {{{"target", "1"}, {"type", "order"}, {"size", "90,30"}, {"enableparams", "4;5"}}, "Order has incorrect number of enableparams."},
        {{{"target", "1"}, {"type", "order"}, {"size", "90,30"}, {"enableparams", "4,0;5"}},
         "Control attached to multiparameter -1 (mp count is 5)."},
        {{{"target", "1"}, {"type", "order"}, {"size", "90,30"}, {"enableparams", "4;5;6"}},
         "Control attached to multiparameter 5 (mp count is 5)."},
    };
    plugin.GetMultiParameter(0)->Info = YString("Low;Mid;High");
    for (const Case& c : cases)
    {
        root.RemoveSubItems();
        AddControl(c.control);
        EXPECT_THAT(LoadFailure(), HasSubstr(c.message));
    }
}

TEST_F(PluginEditorFixture, OrderItemsAreSwitchedByTheListedMultiParameters)
{
    plugin.GetMultiParameter(0)->Info = YString("Low;Mid;High");
    AddControl({{"target", "1"}, {"type", "order"}, {"size", "90,30"}, {"enableparams", "4,5;2"}, {"size", "120,40"}});
    YPluginEditor& editor = Load();

    ASSERT_EQ(editor.GetChildCount(), 1);
    auto* order = dynamic_cast<YCustomOrderControl*>(editor.GetChild(0));
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(order->GetItemCount(), 3);
    EXPECT_EQ(order->GetItemSwitch(0), &plugin.GetMultiParameter(3)->GetValue());
    EXPECT_EQ(order->GetItemSwitch(1), &plugin.GetMultiParameter(4)->GetValue());
    EXPECT_EQ(order->GetItemSwitch(2), &plugin.GetMultiParameter(1)->GetValue());
    EXPECT_EQ(order->GetOwner(), &plugin);
    EXPECT_EQ(order->GetAttachedParameter(), &plugin.GetMultiParameter(0)->GetValue());
}

TEST_F(PluginEditorFixture, ABankPadHasOnePointPerBankOnlyWithItsFlagAndThreeBanks)
{
    struct Case
    {
        int32_t banks;
        bool flag;
        int32_t points;
    };
    const Case cases[] = {{5, true, 5}, {3, true, 3}, {2, true, 4}, {5, false, 4}};
    YMultiParameter& morph = *plugin.GetMultiParameter(0);
    morph.Mode = YMultiParameter::Banks;
    for (const Case& c : cases)
    {
        morph.SetBankCount(c.banks);
        morph.XYPad4Banks = c.flag;
        root.RemoveSubItems();
        AddControl({{"target", "1"}, {"target2", "2"}, {"type", "xypad"}, {"image", "PEKnob"}, {"size", "90,90"}});
        YPluginEditor& editor = Load();
        auto* pad = dynamic_cast<YCustomXYPad*>(editor.GetChild(0));
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->GetPointCount(), c.points) << c.banks << " banks";
    }
}
