#include "../../fuzz/FuzzValueControl.h"

#include "controls/YSelector.h"
#include "controls/YSwitcher.h"
#include "core/YEventDispatcher.h"
#include "platform/YWindowMessages.h"

#include "TreeTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Loads the control from the description (a YException is the only failure allowed),
// lays it out, applies the state, paints it and plays a few inputs at it; afterwards its
// value lies in its range and, for a selector, the selection among its cells.
template <typename Control> void Exercise(Control& control, YDataNode& description, YDataNode& state)
{
    try
    {
        control.LoadProperties(description);
    }
    catch (const YException&)
    {
    }
    control.SetSize(120, 40);
    control.UpdateGeometry();
    control.LoadState(state);
    control.UpdateGeometry();
    YPlainStyle style;
    YBitmap picture(120, 40);
    YDrawerToYBitmap drawer(&picture, &control, &style);
    control.PaintContents(drawer);
    for (const auto& [type, key, wheel] : {std::tuple{YControlEventType::LeftButtonDown, 0u, 0},
                                           std::tuple{YControlEventType::MouseWheel, 0u, -360},
                                           std::tuple{YControlEventType::KeyDown, uint32_t(VK_RIGHT), 0},
                                           std::tuple{YControlEventType::KeyDown, uint32_t(VK_UP), 0},
                                           std::tuple{YControlEventType::RightButtonUp, 0u, 0}})
    {
        YControlEvent event;
        event.Type = type;
        event.X = 100;
        event.Y = 20;
        event.Key = key;
        event.WheelDelta = wheel;
        event.Modifiers = YControl::ModifierCtrl;
        control.ProcessEvent(event);
    }
    control.UpdateGeometry();
    control.PaintContents(drawer);
    YDataNode stored(YString("state"));
    control.StoreState(stored);
    control.LoadState(stored);
    FuzzValueControlDetail::CheckControl(control);
}

const std::pair<const char*, const char*> OddInputs[] = {
    {R"(<c><value type="fuzzdouble" min="0" max="1" value="nan"/><item/><item>x</item></c>)",
     R"(<state selected="nan"/>)"},
    {R"(<c><value type="fuzzlist"/><item>extra</item></c>)", R"(<state selected="-2147483648"/>)"},
    {R"(<c><value type="fuzzint32" min="-2147483648" max="2147483647" value="5"/></c>)",
     R"(<state selected="99999999999"/>)"},
    {R"(<c><value type="unknown"/></c>)", R"(<state selected="3"/>)"},
    {R"(<c><item>only</item></c>)", R"(<state selected="7"><Value value="inf"/></state>)"},
    {R"(<c/>)", R"(<state><Value value="x"/></state>)"},
};
} // namespace

// Descriptions and states of any shape leave a selector with its selection among its
// cells (at most the cap of cells from a value) and its value in range.
TEST(SelectorOddInput, DescriptionsAndStatesOfAnyShape)
{
    FuzzValueControlDetail::RegisterValueTypes();
    for (const auto& [description, state] : OddInputs)
    {
        SCOPED_TRACE(description);
        auto describedNode = ParseXml(description);
        auto stateNode = ParseXml(state);
        YControl window(nullptr, YString("Window"));
        auto* selector = new YSelector(&window, YString("Choice"));
        Exercise(*selector, *describedNode, *stateNode);
        EXPECT_LE(selector->GetItemCount(), YSelector::MaxItemsFromValue + 2);
        EXPECT_GE(selector->GetSelection(), 0);
        EXPECT_LE(selector->GetSelection(), std::max(selector->GetItemCount() - 1, 0));
    }
    GlobalEventDispatcher().ExecutePendingEvents();
}

// The same for switchers with and without buttons.
TEST(SwitcherOddInput, DescriptionsAndStatesOfAnyShape)
{
    FuzzValueControlDetail::RegisterValueTypes();
    for (const bool buttons : {false, true})
        for (const auto& [description, state] : OddInputs)
        {
            SCOPED_TRACE(description);
            auto describedNode = ParseXml(description);
            auto stateNode = ParseXml(state);
            YControl window(nullptr, YString("Window"));
            auto* switcher = new YSwitcher(&window, YString("Mode"), nullptr, false, buttons);
            Exercise(*switcher, *describedNode, *stateNode);
        }
    GlobalEventDispatcher().ExecutePendingEvents();
}
