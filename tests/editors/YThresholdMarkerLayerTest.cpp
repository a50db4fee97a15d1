#include "params/YNumericParameter.h"
#include "editors/YThresholdMarkerLayer.h"

#include <gtest/gtest.h>

#include <cmath>

// Level lines sit at dB/80 + 1 of the value squared and map back by 10^(2(p - 1));
// amplitude lines use the value itself within 0.01..1.
TEST(YThresholdMarkerLayer, MappingsOfBothKinds)
{
    YThresholdMarkerLayer level, amplitude;
    level.Bind(nullptr, YThresholdMarkerLayer::LevelLine, YString::Literal("Processor 1"), 0.0);
    amplitude.Bind(nullptr, YThresholdMarkerLayer::AmplitudeLine, YString(), 0.0);
    struct Case
    {
        double value, levelPosition, amplitudePosition;
    };
    for (const Case& c : {Case{0.1, 0.5, 0.1}, Case{1.0, 1.0, 1.0}, Case{0.01, 0.0, 0.01}, Case{0.001, -0.5, 0.01}})
    {
        EXPECT_NEAR(level.ValueToPosition(c.value), c.levelPosition, 1e-12) << c.value;
        EXPECT_NEAR(amplitude.ValueToPosition(c.value), c.amplitudePosition, 1e-12) << c.value;
    }
    EXPECT_NEAR(level.PositionToValue(0.5), 0.1, 1e-12);
    EXPECT_NEAR(level.PositionToValue(0.0), 0.01, 1e-12);
    EXPECT_DOUBLE_EQ(amplitude.PositionToValue(2.0), 1.0);
    EXPECT_EQ(level.ValueText(0.1), YString::Literal("-40.0 dB"));
    EXPECT_EQ(level.GetCaption(), YString::Literal("Processor 1"));
}
