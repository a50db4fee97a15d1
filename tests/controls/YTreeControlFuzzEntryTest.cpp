/*
 * Parses fixed pairs of XML texts and runs each through ExerciseTreeControl; with no expectations
 * here, a pass means only that every pair ran to its end.
 */
#include "../../fuzz/FuzzTreeControl.h"

#include "TreeTestSupport.h"

#include <gtest/gtest.h>

// The fuzzing entry takes descriptions and states of every shape without failing.
TEST(TreeControlFuzzEntry, TakesOddDescriptionsAndStates)
{
    // Each pair is description, then state. The second state names "zz", which no item has, and
    // its "a" and "A" differ only in case; -2147483648 is the lowest int32_t, whose negation
    // overflows.
    const std::pair<const char*, const char*> cases[] = {
        {"<treecontrol/>", "<Tree/>"},
        {R"(<treecontrol showroot="0" checkboxes="1" open="1" itemheight="3"><item text="r"><item text="a" check="3">
            <item text="a1" selected="1"/></item><item text="A" enabled="0"/><item/></item></treecontrol>)",
         R"(<Tree check="1" open="1"><selected><item id="a"/><item id="a1"/><item id="zz"/></selected>
            <item id="A" open="1" check="7"><item id="a1" open="x"/></item><item id="" open="1"/></Tree>)"},
        {R"(<treecontrol minvisiblerows="-5" itemheight="-2147483648"><item text="r" open="0"><item text="x"/></item>
            <item text="ignored"/></treecontrol>)",
         R"(<selected><selected><item id="x"/></selected></selected>)"},
        {R"(<x><item><item><item><item selected="1"/></item></item></item></x>)", R"(<Tree><item id="a">text</item></Tree>)"},
    };
    for (const auto& [description, state] : cases)
    {
        // Parsed afresh for each pair, since loading can add an empty "selected" to the state.
        auto describedNode = ParseXml(description);
        auto stateNode = ParseXml(state);
        ExerciseTreeControl(*describedNode, *stateNode);
    }
}
