#include "controls/YOrderControl.h"

#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"

#include <gtest/gtest.h>

// A multiparameter's Info fills an order control: items, colours, switches and help.
TEST(YOrderControlItems, AMultiParameterFillsTheControl)
{
    YMultiParameterOwner plugin;
    YMultiParameter& order = plugin.CreateMultiParameter();
    YMultiParameter& lowSwitch = plugin.CreateMultiParameter();
    order.GUIEditorMode = 31;
    order.Info = "Low#FF0000*2;Mid;High<b>Reorders the bands.</b>";
    YOrderControl control(nullptr, YString("order"), &order.GetValue().GetValue());
    ASSERT_TRUE(order.FillOrderControl(control));
    ASSERT_EQ(control.GetItemCount(), 3);
    EXPECT_EQ(control.GetItemContent(0).GetText(), YString("Low"));
    EXPECT_EQ(control.GetItemColour(0).value, 0xFFFF0000u);
    EXPECT_EQ(control.GetItemSwitch(0), &lowSwitch.GetValue());
    EXPECT_EQ(control.GetItemSwitch(1), nullptr);
    EXPECT_EQ(control.GetHelpText(), YString("<b>Reorders the bands.</b>"));
    EXPECT_EQ(order.GetHelp(), YString("<b>Reorders the bands.</b>"));

    lowSwitch.GetValue().GetValue().SetValue(0.0);
    EXPECT_FALSE(control.IsItemEnabled(0));
    EXPECT_TRUE(control.IsItemEnabled(1));
    // The control hears the switch's posted changes; it goes before the parameter does.
    lowSwitch.GetValue().PostValueChanged();
    GlobalEventDispatcher().ExecutePendingEvents();
}

TEST(YOrderControlItems, TooManyItemsAreRefused)
{
    YMultiParameterOwner plugin;
    YMultiParameter& order = plugin.CreateMultiParameter();
    order.Info = "1;2;3;4;5;6;7;8;9;10;11;12;13";
    YOrderControl control(nullptr, YString("order"), nullptr);
    EXPECT_THROW(order.FillOrderControl(control), YException);
}
