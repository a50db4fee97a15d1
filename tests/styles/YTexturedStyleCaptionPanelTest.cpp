// The textured style attaches caption panels itself: every control whose look and caption
// type have a caption gets its caption text and buttons at its geometry update, and loses
// them when its style is released.

#include "styles/YTexturedStyle.h"

#include "core/YEventDispatcher.h"
#include "data/YFile.h"
#include "data/YModule.h"
#include "graphics/YBitmap.h"
#include "gui/YCaptionButton.h"
#include "gui/YControl.h"
#include "gui/YWindowsModule.h"
#include "platform/YWindowMessages.h"
#include "styles/YCaptionButtons.h"
#include "styles/YCaptionItems.h"
#include "styles/YCaptionPanel.h"
#include "styles/YCaptionPanelButton.h"
#include "styles/YCaptionTextArea.h"
#include "styles/YStyleLook.h"

#include <gtest/gtest.h>

#include <memory>

#include "TexturedStyleFixture.h"
#include "gui/WindowLifeFixture.h"

namespace
{
using Flag = YControl::Flag;

// A window of the module with a normal caption and, inside it, a captioned panel with one
// caption item, a button-look control and a panel without caption type; the window and
// panel looks have a normal caption of 20 pixels.
class TexturedCaptionPanels : public testing::Test
{
protected:
    TexturedCaptionPanels()
    {
        for (const char* kind : {"window", "panel"})
            StyleFixture::Set(*fixture.Element(kind).GetOrAddSubItem(YString("normalcaption")),
                              {{"captionheight", "20"}, {"contentleftborder", "2"}, {"contentrightborder", "2"}});
        fixture.AddKind("panel", "image", "panel", 16, 16, 0xFF303030u, {{"borderx", "4"}, {"bordery", "4"}});
        style = &gui.StartHanded(fixture);
        window = gui.MakeWindow("Window");
        window->SetFlag(Flag::AutoSaveState, false);
        window->CreateWindow(nullptr, YString("Captioned window"), true, YPoint{}, 400, 300, false);
        window->SetCaptionType(2);
        window->SetFixedSize(400, 300);
        panel = Place(YStyleLook::Panel, 2, 40);
        panel->SetCaption(YString("Inner panel"));
        auto made = std::make_unique<YCaptionButton>(YString("Item"), YItemContentRef::MakeText(YString("Item")),
                                                     false, YValueBinding<uint8_t>());
        item = &YCaptionItems::Add(*panel, std::move(made));
        button = Place(YStyleLook::Button, 1, 150);
        uncaptioned = Place(YStyleLook::Panel, 0, 200);
    }
    ~TexturedCaptionPanels() override
    {
        window.reset();
        gui.Stop();
    }

    YControl* Place(int32_t look, int32_t captionType, int32_t top)
    {
        auto* control = new YControl(window.get(), YString("Child"));
        control->SetControlType(look);
        control->SetCaptionType(captionType);
        control->SetPosition(10, top);
        control->SetFixedSize(300, 80);
        return control;
    }
    static YCaptionPanel* PanelOf(const YControl& control)
    {
        const YCaptionButtons* buttons = YCaptionButtons::Find(control);
        return buttons ? buttons->GetPanel() : nullptr;
    }

    TexturedStyleFixture fixture;
    TexturedStyleModule gui;
    YTexturedStyle* style = nullptr;
    std::unique_ptr<YControl> window;
    YControl* panel = nullptr;
    YControl* button = nullptr;
    YControl* uncaptioned = nullptr;
    YCaptionButton* item = nullptr;
};

// Two shown windows of different sizes, each with the normal caption of the textured
// style, on the in-memory layer; the user's pointer and keys reach them through the layer.
class TexturedCaptionScreenshot : public WindowLifeTest
{
protected:
    TexturedCaptionScreenshot()
    {
        StyleFixture::Set(*fixture.Element("window").GetOrAddSubItem(YString("normalcaption")),
                          {{"captionheight", "20"}});
        auto* style = new YTexturedStyle();
        style->AttachResourceLibrary(fixture.MakeLibrary());
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, style, nullptr);
        captioned = Open("Captioned", 300, 200);
        other = Open("Other", 180, 120);
        Pump();
    }
    ~TexturedCaptionScreenshot() override
    {
        module->CloseYWindows();
        module.reset();
    }

    YControl* Open(const char* name, int32_t width, int32_t height)
    {
        auto* window = new YControl(module->GetDesktopControl(), YString(name));
        window->SetFlag(Flag::AutoSaveState, false);
        window->CreateWindow(nullptr, YString(name), true, YPoint{}, width, height, false);
        window->SetCaptionType(2);
        window->SetFixedSize(width, height);
        window->ShowWindow();
        return window;
    }
    void Pump()
    {
        YNativeMessage message;
        while (layer.PeekMessage(message, 0, 0, true))
            layer.DispatchMessage(message);
        GlobalEventDispatcher().ExecutePendingEvents();
    }
    // A right click at the middle of the control, on its window, with the keys held.
    void RightClick(const YControl& control, std::initializer_list<uint32_t> keys)
    {
        const YNativeWindowHandle handle = HandleOf(*control.GetWindowControl());
        const int32_t x = control.GetWindowX() + control.GetWidth() / 2;
        const int32_t y = control.GetWindowY() + control.GetHeight() / 2;
        HoldKeys(keys);
        layer.InjectMouseMove(handle, x, y);
        layer.InjectButtonDown(handle, VK_RBUTTON, x, y);
        Pump();
        layer.InjectButtonUp(handle, VK_RBUTTON, x, y);
        Pump();
        for (uint32_t key : keys)
            layer.InjectKeyUp(key);
    }

    TexturedStyleFixture fixture;
    std::unique_ptr<YWindowsModule> module;
    YControl* captioned = nullptr;
    YControl* other = nullptr;
};
} // namespace

// A shown window shows its caption text area and its window buttons; the panel its text
// area and its item's button, but no window buttons; looks without a caption and controls
// without caption type get no panel. The panels lie over the frames: their buttons are not
// cut off at the client areas below the captions.
TEST_F(TexturedCaptionPanels, TheGeometryUpdateAttachesThePanelsWhereTheLooksHaveCaptions)
{
    window->ShowWindow();

    YCaptionPanel* windowPanel = PanelOf(*window);
    ASSERT_NE(windowPanel, nullptr);
    EXPECT_TRUE(windowPanel->IsVisible());
    EXPECT_EQ(windowPanel->GetHeight(), 20);
    EXPECT_GT(windowPanel->GetTextArea().GetWidth(), 8);
    YCaptionPanelButton* close = YCaptionButtons::Find(*window)->GetClose();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->IsVisible());
    EXPECT_FALSE(close->GetVisibleRect().IsEmpty());

    YCaptionPanel* innerPanel = PanelOf(*panel);
    ASSERT_NE(innerPanel, nullptr);
    EXPECT_TRUE(innerPanel->IsVisible());
    EXPECT_EQ(YCaptionButtons::Find(*panel)->GetClose(), nullptr);
    YCaptionPanelButton* itemButton = YCaptionButtons::GetItemButton(*panel, *item);
    ASSERT_NE(itemButton, nullptr);
    EXPECT_EQ(itemButton->GetParent(), innerPanel);
    EXPECT_GT(itemButton->GetWidth(), 0);
    EXPECT_FALSE(itemButton->GetVisibleRect().IsEmpty());
    EXPECT_LT(itemButton->GetWindowY(), panel->GetWindowY() + panel->GetClientRect().top);

    EXPECT_EQ(YCaptionButtons::Find(*button), nullptr);
    EXPECT_EQ(YCaptionButtons::Find(*uncaptioned), nullptr);
}

// Later layouts keep the panel and its buttons; releasing the window's style takes every
// panel away (the item forgets its button) and the next layout attaches new ones.
TEST_F(TexturedCaptionPanels, ReleasingTheStyleDetachesThePanelsAndTheNextLayoutAttachesThemAgain)
{
    window->ShowWindow();
    YCaptionPanel* first = PanelOf(*panel);
    YCaptionPanelButton* firstButton = YCaptionButtons::GetItemButton(*panel, *item);
    ASSERT_NE(first, nullptr);
    window->RelayoutWindow();
    EXPECT_EQ(PanelOf(*panel), first);
    EXPECT_EQ(YCaptionButtons::GetItemButton(*panel, *item), firstButton);

    const int32_t childrenWithPanel = panel->GetChildren().GetCount();
    window->UpdateStyle();
    EXPECT_EQ(YCaptionButtons::Find(*window), nullptr);
    EXPECT_EQ(YCaptionButtons::Find(*panel), nullptr);
    EXPECT_EQ(YCaptionButtons::GetItemButton(*panel, *item), nullptr);
    EXPECT_EQ(item->CreatedButton, nullptr);
    EXPECT_EQ(panel->GetChildren().GetCount(), childrenWithPanel - 1);

    window->RelayoutWindow();
    ASSERT_NE(PanelOf(*panel), nullptr);
    EXPECT_TRUE(PanelOf(*panel)->IsVisible());
    EXPECT_NE(YCaptionButtons::GetItemButton(*panel, *item), nullptr);
    EXPECT_NE(PanelOf(*window), nullptr);
}

// The first layout of a window already makes it as wide as its caption's text and
// buttons need.
TEST_F(TexturedCaptionPanels, TheFirstLayoutMakesRoomForTheCaption)
{
    auto wide = gui.MakeWindow("Wide");
    wide->SetFlag(Flag::AutoSaveState, false);
    wide->CreateWindow(nullptr, YString("A caption text far wider than the window it names"), true, YPoint{}, 60,
                       60, false);
    wide->SetCaptionType(2);
    wide->ShowWindow();
    YCaptionPanel* caption = PanelOf(*wide);
    ASSERT_NE(caption, nullptr);
    EXPECT_GT(caption->GetMinWidth(), 200);
    EXPECT_GE(wide->GetMinWidth(), caption->GetMinWidth());
    EXPECT_GE(wide->GetWidth(), caption->GetMinWidth());
}

// A window at another display scale has its panel from the style's copy for that scale;
// when the style reloads (the copies go), the panel measures with the caption the window
// has now, and the next layout attaches it again.
TEST_F(TexturedCaptionPanels, APanelOfADroppedScaledCopyMeasuresWithTheCurrentCaption)
{
    auto scaled = gui.MakeWindow("Scaled", 2.0);
    scaled->SetFlag(Flag::AutoSaveState, false);
    scaled->CreateWindow(nullptr, YString("Scaled window"), true, YPoint{}, 300, 200, false);
    scaled->SetCaptionType(2);
    scaled->ShowWindow();
    ASSERT_NE(PanelOf(*scaled), nullptr);
    ASSERT_EQ(style->GetDerivedStyleCount(), 1);
    style->LoadResources(*gui.module);
    EXPECT_EQ(style->GetDerivedStyleCount(), 0);
    // Restyled windows are measured first.
    scaled->Layout();
    scaled->RelayoutWindow();
    ASSERT_NE(PanelOf(*scaled), nullptr);
    EXPECT_TRUE(PanelOf(*scaled)->IsVisible());
    EXPECT_GT(PanelOf(*scaled)->GetTextArea().GetMinWidth(), YCaptionTextArea::TextMargin);
}

// Ctrl and Shift held while the caption text of the style's panel is right-clicked save
// the picture of that window, and of no other shown window.
TEST_F(TexturedCaptionScreenshot, CtrlShiftRightClickOnTheCaptionSavesTheCaptionedWindowOnly)
{
    const YCaptionButtons* buttons = YCaptionButtons::Find(*captioned);
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->GetPanel(), nullptr);
    const YControl& text = buttons->GetPanel()->GetTextArea();
    ASSERT_TRUE(text.IsShownWithSize());
    const YString folder =
        YFile::JoinPath(YModule::GetDataPath_File_User(YString("SCREENSHOTS"), false), YString("Screenshot"));

    RightClick(text, {VK_CONTROL, VK_SHIFT});
    const YString first = YFile::JoinPath(folder, YString("Screenshot00.png"));
    ASSERT_TRUE(YFile::Exists(first));
    EXPECT_FALSE(YFile::Exists(YFile::JoinPath(folder, YString("Screenshot01.png"))));
    YBitmap saved;
    saved.LoadPNGFile(first);
    EXPECT_EQ(saved.GetWidth(), captioned->GetWidth());
    EXPECT_EQ(saved.GetHeight(), captioned->GetHeight());
}
