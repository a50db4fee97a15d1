#include "editor/elements/YCustomPresetButton.h"

#include "graphics/YImageLibrary.h"

#include "ElementTestSupport.h"
#include "KnobElementSupport.h"
#include "controls/ButtonTestSupport.h"
#include "graphics/RecordingDrawer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Writes down the button's clicks ("12,5").
struct ClickLog : YEventSubscriber
{
    void Clicked(YControlPointArgs& args) { clicks.push_back(std::to_string(args.X) + "," + std::to_string(args.Y)); }
    std::vector<std::string> clicks;
};

struct Buttons : PictureLibrary, ButtonFixture
{
    DescriptionFixture description;
    ClickLog log;
};
} // namespace

// A preset button takes its strip as two frames: a 100 x 60 picture without "height" gives
// frames and an element 30 high; one without a picture takes "size" and paints nothing of
// its own.
TEST_F(Buttons, APresetButtonSplitsItsPictureIntoTwoFrames)
{
    AddStrip(library, "field", 100, 30, 2);
    YCustomPresetButton field(&window, YString("Presets"), nullptr);
    field.Load(description.AddControl({{"image", "field"}, {"presetid", "Bank"}}), &library);
    EXPECT_EQ(field.GetFrameHeight(), 30);
    EXPECT_EQ(field.GetHeight(), 30);
    EXPECT_EQ(field.GetWidth(), 100);
    EXPECT_EQ(field.GetPresetId().ToUtf8(), "Bank");

    YCustomPresetButton plain(&window, YString("Plain"), nullptr);
    plain.Load(description.AddControl({{"size", "120,18"}, {"height", "5"}}), &library);
    EXPECT_EQ(plain.GetHeight(), 18) << "no picture: \"height\" is not read";
    RecordingDrawer drawer(120, 18);
    EXPECT_TRUE(plain.Paint(drawer));
    EXPECT_TRUE(drawer.Take().empty());
}

// "height" sets the frame height of a button's strip.
TEST_F(Buttons, HeightSetsTheFrameHeight)
{
    AddStrip(library, "key", 40, 20, 3);
    YCustomButton button(&window, YString("Key"));
    button.Load(description.AddControl({{"image", "key"}, {"height", "20"}}), &library);
    EXPECT_EQ(button.GetFrameHeight(), 20);
    EXPECT_EQ(button.GetHeight(), 20);
}

// Pressing and dragging over a button changes no value; the release reports exactly one
// click, at the point relative to the button, once the dispatcher runs.
TEST_F(Buttons, AReleaseReportsOneClickAndNothingDrags)
{
    AddStrip(library, "key", 40, 20, 2);
    auto& button = Add<YCustomButton>(YRect{20, 30, 59, 49}, "Key", MakeUnitValue(0.5), true);
    button.Load(description.AddControl({{"image", "key"}}), &library);
    button.Clicked.Subscribe(&log, &ClickLog::Clicked);
    Open(window);
    SendAtControl(button, YControlEventType::LeftButtonDown, 12, 5);
    SendAtControl(button, YControlEventType::MouseMove, 12, 60);
    SendAtControl(button, YControlEventType::MouseWheel, 12, 5, 0, 120);
    SendAtControl(button, YControlEventType::LeftButtonUp, 12, 5);
    EXPECT_TRUE(log.clicks.empty()) << "delivered later";
    RunPosted();
    EXPECT_EQ(log.clicks, (std::vector<std::string>{"12,5"}));
    EXPECT_EQ(button.GetValueObject()->GetNormalized(), 0.5);
    const void* cursor = nullptr;
    EXPECT_EQ(button.GetCursorShape(1, 1, cursor), YCursorKind::Hand);
}
