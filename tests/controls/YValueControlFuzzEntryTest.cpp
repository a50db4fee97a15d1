/*
 * Runs pairs of description and state XML through ExerciseValueControl, the entry the fuzzer uses;
 * a case passes when the call returns, as no result is compared.
 */
#include "../../fuzz/FuzzValueControl.h"

#include "TreeTestSupport.h"

#include <gtest/gtest.h>

// The fuzzing entry takes descriptions and states of every shape without failing.
TEST(ValueControlFuzzEntry, TakesOddDescriptionsAndStates)
{
    // The pairs cover NaN and infinity, the lowest 32-bit integer as selection, a value without
    // type, limits in reverse order and a number too large for 32 bits.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<valuecontrol><value type="fuzzdouble" min="0" max="1" value="nan"/></valuecontrol>)",
         R"(<state><Value value="inf"/></state>)"},
        {R"(<valuecontrol><value type="fuzzlist"/><maxvalue type="fuzzlist"/></valuecontrol>)",
         R"(<state selected="-2147483648"/>)"},
        {R"(<valuecontrol><value/></valuecontrol>)", R"(<state><MaxValue value="x"/></state>)"},
        {R"(<valuecontrol><value type="unknown"/></valuecontrol>)", R"(<state selected="3"/>)"},
        {R"(<valuecontrol><value type="fuzzint32" min="2147483647" max="-2147483648" value="0"/></valuecontrol>)",
         R"(<state value="99999999999"/>)"},
    };
    for (const auto& [description, state] : cases)
    {
        auto describedNode = ParseXml(description);
        auto stateNode = ParseXml(state);
        ExerciseValueControl(*describedNode, *stateNode);
    }
}
