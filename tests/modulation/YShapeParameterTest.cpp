#include "generators/YSignalGenerator.h"
#include "modulation/YShapeParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
struct Listener : YEventSubscriber
{
    void OnEvent(YSignalGeneratorEventArgs&) {}
};

int32_t Count(const std::string& text, const std::string& part)
{
    int32_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}
}

TEST(YShapeParameter, ClampRoundsToTheQuantumThenLimits)
{
    const struct
    {
        double In, Out;
    } cases[] = {{3.14159, 3.14}, {15.004, 15.0}, {2.505, 2.51}, {-0.3, 0.0}, {16.2, 15.0}, {NAN, 0.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.In);
        YShapeParameter shape;
        shape.GetValue().GetValueRef().Set(c.In);
        shape.Clamp();
        EXPECT_NEAR(shape.GetValue().GetValue(), c.Out, 1e-12);
    }
}

TEST(YShapeParameter, TextNamesTheMixOfNeighbouringShapes)
{
    YSignalGenerator::InitCatalogue();
    YShapeParameter shape;
    const std::string half = shape.NormalizedToText(2.5 / 15).ToUtf8();
    EXPECT_EQ(Count(half, "50%"), 2) << half;
    const std::string last = shape.NormalizedToText(1.0).ToUtf8();
    EXPECT_EQ(last.find('%'), std::string::npos) << last;
    EXPECT_EQ(last, YSignalGenerator::ShapeText(15.0).ToUtf8());
}

TEST(YShapeParameter, TheGeneratorHearsChangesOncePerDelivery)
{
    YSignalGenerator generator;
    Listener listener;
    generator.SettingsChanged.Subscribe(&listener, &Listener::OnEvent);
    YNotifyingShapeParameter shape;
    shape.Generator = &generator;
    generator.WaveformDirty = false;
    shape.NotifyChanged(0.5);
    EXPECT_DOUBLE_EQ(shape.GetProcessing(), 7.5);
    EXPECT_TRUE(generator.WaveformDirty);
    EXPECT_EQ(generator.SettingsChanged.GetPendingCount(), 1);
    shape.NotifyChanged(0.6); // a delivery still waits: nothing new
    EXPECT_EQ(generator.SettingsChanged.GetPendingCount(), 1);

    generator.Edited.Shape = 9.0;
    shape.ApplyValue();
    EXPECT_DOUBLE_EQ(generator.Working.Shape, 9.0);
    generator.SettingsChanged.CancelPending();
}
