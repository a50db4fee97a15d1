#include "editor/elements/YCustomMenu.h"

#include "core/YException.h"
#include "graphics/YImageLibrary.h"
#include "gui/YControlEvent.h"
#include "params/YListValue.h"
#include "platform/YWindowMessages.h"

#include "ElementCanvas.h"
#include "ElementTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
const char* const Choices[] = {"Clean", "Drive # Warm", "Drive # Hot", "Fuzz", "Octave", "Six",
                               "Seven", "Eight", "Nine", "Ten"};
const char* const* ChoiceTable = Choices;
using Attributes = std::vector<std::pair<const char*, const char*>>;

// The menu with the opening of its list of choices counted instead of shown.
class CountingMenu : public YCustomMenu
{
public:
    using YCustomMenu::YCustomMenu;
    int32_t opened = 0;

protected:
    void OpenChoices() override { ++opened; }
};

struct Menu : ::testing::Test
{
    CountingMenu& Make(const std::vector<std::pair<const char*, const char*>>& attributes, int32_t count = 5,
                       int32_t index = 0)
    {
        auto* list = new YListValue(YValueRef<int32_t>(index));
        list->SetItems(&ChoiceTable, count);
        menu = std::make_unique<CountingMenu>(nullptr, YString("menu"), list, true);
        menu->Load(description.AddControl(attributes), &library);
        return *menu;
    }
    int32_t Index() const { return static_cast<YListValue*>(menu->GetValueObject())->GetIndex(); }
    int32_t Send(int32_t type, int32_t x = 50, int32_t y = 10, uint8_t modifiers = 0, int32_t wheel = 0,
                 uint32_t key = 0)
    {
        YControlEvent event;
        event.Type = type;
        event.X = x;
        event.Y = y;
        event.Modifiers = modifiers;
        event.WheelDelta = wheel;
        event.Key = key;
        return menu->ProcessEvent(event);
    }
    YImageLibrary library;
    DescriptionFixture description;
    std::unique_ptr<CountingMenu> menu;
};
} // namespace

TEST_F(Menu, ClickSwitchingCyclesBothWays)
{
    Make({{"size", "100,20"}, {"clickswitch", "1"}}, 5, 4);
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown), 1);
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Send(YControlEventType::RightButtonDown), 1);
    EXPECT_EQ(Index(), 4);
    // A double click: the press and the double-click notification each advance one.
    Send(YControlEventType::LeftButtonDown);
    Send(YControlEventType::LeftDoubleClick);
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(menu->opened, 0);
}

TEST_F(Menu, WheelNotches)
{
    for (const auto& [delta, index] : {std::pair{240, 5}, std::pair{60, 4}, std::pair{-60, 2}, std::pair{0, 3}})
    {
        Make({{"size", "100,20"}}, 10, 3);
        EXPECT_EQ(Send(YControlEventType::MouseWheel, 50, 10, 0, delta), 1);
        EXPECT_EQ(Index(), index) << delta;
    }
    Make({{"size", "100,20"}}, 10, 3);
    Send(YControlEventType::MouseWheel, 50, 10, YControl::ModifierShift, 120);
    EXPECT_EQ(Index(), 3);
}

TEST_F(Menu, PressesOpenTheListOrStepOnTheArrowZones)
{
    Make({{"size", "100,20"}}, 5, 2);
    Send(YControlEventType::LeftButtonDown, 2);
    EXPECT_EQ(menu->opened, 1);
    Send(YControlEventType::LeftButtonDown, 50, 10, YControl::ModifierShift);
    EXPECT_EQ(menu->opened, 1);

    Make({{"size", "100,20"}, {"arrowwidth", "20"}}, 5, 2);
    Send(YControlEventType::LeftButtonDown, 5);
    EXPECT_EQ(Index(), 1);
    Send(YControlEventType::LeftButtonDown, 95);
    Send(YControlEventType::LeftButtonDown, 95);
    EXPECT_EQ(Index(), 3);
    Send(YControlEventType::LeftButtonDown, 50);
    EXPECT_EQ(menu->opened, 1);
    const void* cursor = nullptr;
    EXPECT_EQ(menu->GetCursorShape(5, 10, cursor), YCursorKind::Hand);
    EXPECT_EQ(menu->GetCursorShape(50, 10, cursor), YCursorKind::Arrow);

    // Top and bottom zones take the place of the side zones.
    Make({{"size", "100,40"}, {"arrowheight", "10"}}, 5, 2);
    Send(YControlEventType::LeftButtonDown, 50, 35);
    EXPECT_EQ(Index(), 1);
    Send(YControlEventType::LeftButtonDown, 50, 2);
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(menu->GetCursorShape(50, 20, cursor), YCursorKind::Arrow);
}

TEST_F(Menu, KeysStepAndEnterOpens)
{
    Make({{"size", "100,20"}}, 5, 2);
    EXPECT_EQ(Send(YControlEventType::KeyDown, 0, 0, 0, 0, VK_UP), 1);
    EXPECT_EQ(Index(), 3);
    Send(YControlEventType::KeyDown, 0, 0, 0, 0, VK_DOWN);
    Send(YControlEventType::KeyDown, 0, 0, 0, 0, VK_DOWN);
    EXPECT_EQ(Index(), 1);
    Send(YControlEventType::KeyDown, 0, 0, 0, 0, VK_RETURN);
    EXPECT_EQ(menu->opened, 1);
    EXPECT_EQ(Send(YControlEventType::KeyUp, 0, 0, 0, 0, VK_UP), 1);
}

TEST_F(Menu, ShownTextAndLoadErrors)
{
    Make({{"size", "100,20"}, {"hidecategory", "1"}}, 5, 1);
    EXPECT_EQ(menu->GetShownText(), YString("Warm"));
    Make({{"size", "100,20"}}, 5, 1);
    EXPECT_EQ(menu->GetShownText(), YString("Drive # Warm"));
    try
    {
        Make({});
        ADD_FAILURE() << "loaded without size";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToUtf8(), "Could not find required attribute (size).");
    }
    AddPicture(library, "box", 120, 30, YColor::FromRGBA(10, 20, 30));
    Make({{"image", "box"}});
    EXPECT_EQ(menu->GetWidth(), 120);
    EXPECT_EQ(menu->GetHeight(), 30);
}

// Arrows: filled and outlined triangles at the sides; with the default (transparent)
// colours nothing is drawn.
TEST_F(Menu, Arrows)
{
    Make({{"size", "100,21"}, {"showarrows", "1"}, {"arrowx", "2"}, {"arroww", "8"}, {"arrowh", "5"},
          {"arrowfillcolor", "00FF00"}, {"arrowcolor", "FF0000"}},
         5, 0);
    static_cast<YListValue*>(menu->GetValueObject())->SetItems(nullptr, 0);
    ElementCanvas canvas(100, 21);
    menu->Paint(canvas.drawer);
    EXPECT_EQ(canvas.target.GetPixel(2, 10).GetRed(), 255);  // the left tip
    EXPECT_EQ(canvas.target.GetPixel(7, 10).GetGreen(), 255); // inside the left arrow
    EXPECT_EQ(canvas.target.GetPixel(92, 10).GetGreen(), 255); // inside the right arrow
    EXPECT_EQ(canvas.target.GetPixel(50, 10), YColor::FromRGBA(0, 0, 0));

    Make({{"size", "100,21"}, {"showarrows", "1"}, {"arrowx", "2"}, {"arroww", "8"}, {"arrowh", "5"}}, 5, 0);
    static_cast<YListValue*>(menu->GetValueObject())->SetItems(nullptr, 0);
    ElementCanvas plain(100, 21);
    menu->Paint(plain.drawer);
    EXPECT_EQ(plain.target.GetPixel(7, 10), YColor::FromRGBA(0, 0, 0));
}

// Disabled: the disabled picture at full opacity, or without one the normal picture at
// the disabled alpha.
TEST_F(Menu, DisabledPictures)
{
    AddPicture(library, "box", 100, 20, YColor::FromRGBA(255, 255, 255));
    AddPicture(library, "boxoff", 100, 20, YColor::FromRGBA(0, 200, 0));
    for (const bool withDisabled : {false, true})
    {
        Attributes attributes{{"image", "box"}};
        if (withDisabled)
            attributes.push_back({"imagedisabled", "boxoff"});
        Make(attributes, 0, 0);
        menu->SetEnabled(false);
        ElementCanvas canvas(100, 20);
        menu->Paint(canvas.drawer);
        if (withDisabled)
            EXPECT_EQ(canvas.target.GetPixel(50, 10), YColor::FromRGBA(0, 200, 0));
        else
            EXPECT_NEAR(canvas.target.GetPixel(50, 10).GetRed(), 30, 1);
    }
}
