/*
 * Looks up modulation sources by name, where an exact match is case-sensitive and a "Note " prefix
 * in front of the name is also accepted.
 */
#include "../params/ModulationTestSources.h"

#include <gtest/gtest.h>

TEST(YModulationSources, FindSource)
{
    // After the prefix, case no longer matters: "NOTE velocity" finds index 1, but plain "lfo 1"
    // finds nothing.
    ModulationTestSources sources{{{"Env 1"}, {"Velocity"}, {"LFO 1"}, {"Note"}, {"1x"}}};
    const struct
    {
        const char* name;
        int32_t index;
    } cases[] = {
        {"Env 1", 0},      {"LFO 1", 2},    {"lfo 1", -1},     {"Note velocity", 1}, {"NOTE velocity", 1},
        {"Note Velocity", 1}, {"Note ", -1}, {"Note", 3},      {"Note 1x", 4},       {"Velocity", 1},
        {"Notevelocity", -1}, {"", -1},      {"Env 2", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sources.FindSource(YString::FromUtf8(c.name)), c.index) << c.name;
}
