// The style configuration window drawn with the built-in style on the in-memory layer,
// written as PNG into "screenshots/" of the build tree while its modal run waits.
#include "toolwindows/YColorSettingsPanel.h"

#include "controls/YButton.h"
#include "controls/YPanel.h"
#include "controls/YSelector.h"
#include "data/YGlobals.h"
#include "dialogs/YColorBox.h"
#include "graphics/YBitmap.h"
#include "gui/YCaptionButton.h"
#include "gui/YWindowsModule.h"
#include "platform/YWindowMessages.h"
#include "styles/YCaptionButtons.h"
#include "styles/YCaptionItems.h"
#include "styles/YCaptionPanelButton.h"
#include "styles/YTexturedStyle.h"
#include "support/FileTestSupport.h"

#include "graphics/FontFixture.h"
#include "gui/WindowLifeFixture.h"
#include "support/ScreenshotFile.h"
#include "toolwindows/PresetRowPictureSupport.h"
#include "toolwindows/YToolWindowModuleParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

YRect RectInWindow(const YControl& control)
{
    return {control.GetWindowX(), control.GetWindowY(), control.GetWindowX() + control.GetWidth() - 1,
            control.GetWindowY() + control.GetHeight() - 1};
}

// The strongest of a pixel's red (0), green (1) and blue (2).
int32_t DominantChannel(YColor pixel)
{
    const int32_t r = pixel.GetRed(), g = pixel.GetGreen(), b = pixel.GetBlue();
    return r >= g && r >= b ? 0 : g >= b ? 1 : 2;
}

struct StyleConfigurationPicture : WindowLifeTest
{
    StyleConfigurationPicture()
    {
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        YGlobals::Get().GetResourceLibrary().Clear();
        YTexturedStyle::InstallStyleFactory();
        RegisterAllModuleParts();
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, nullptr, nullptr);
        style = dynamic_cast<YTexturedStyle*>(module->GetStyle());
        for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"})
            styles.WriteFile(std::string(name) + ".ystyle", "");
        if (style)
            style->SetStyleFolder(YString::FromUtf8(styles.Native().c_str()));
        opener = new YControl(module->GetDesktopControl(), YString("Opener"));
        opener->SetFlag(Flag::AutoSaveState, false);
        opener->CreateWindow(nullptr, YString("Opener"), true, YPoint{50, 50}, 200, 100, false);
        opener->ShowWindow();
    }
    ~StyleConfigurationPicture() override
    {
        module->CloseYWindows();
        module.reset();
        YWindowsModule::SetStyleFactory(nullptr);
        YGlobals::Get().GetResourceLibrary().Clear();
    }

    FontFolders fonts;
    TemporaryFolder styles;
    std::unique_ptr<YWindowsModule> module;
    YTexturedStyle* style = nullptr;
    YControl* opener = nullptr;
};
} // namespace

// The styles list on top, the size and colour panels below it, "Ok" and "Cancel" at the
// bottom; each colour box shows its colour.
TEST_F(StyleConfigurationPicture, TheWindowShowsItsPanelsAndColours)
{
    ASSERT_NE(style, nullptr);
    YColorSettingsPanel panel(*opener, *style);
    panel.SetFlag(Flag::AutoSaveState, false);
    const YColor colours[] = {YColor(0xFFD02020u), YColor(0xFF20C020u), YColor(0xFF2020D0u), YColor(0xFFE02080u),
                              YColor(0xFF2080E0u)};
    for (int32_t i = 0; i < 5; ++i)
        panel.GetColorBox(i).SetColor(colours[i]);
    YBitmap picture;
    YRect styles, colors, ok, cancel, boxes[5];
    whenIdle = [&] {
        ASSERT_TRUE(panel.TakeScreenshot(picture));
        styles = RectInWindow(panel.GetStylesList());
        colors = RectInWindow(panel.GetColorsPanel());
        for (int32_t i = 0; i < 5; ++i)
            boxes[i] = RectInWindow(panel.GetColorBox(i));
        for (YControl* child : panel.GetChildren())
            if (child->GetIdentifier().ToUtf8() == "ok")
                ok = RectInWindow(*child);
            else if (child->GetIdentifier().ToUtf8() == "cancel")
                cancel = RectInWindow(*child);
        panel.EndModal(1);
    };
    EXPECT_EQ(panel.ExecuteModal(), 1);
    ASSERT_GT(picture.GetWidth(), 0);
    SaveScreenshot(picture, "YStyleConfiguration.png");

    EXPECT_EQ(panel.GetStylesList().GetItemCount(), 4);
    EXPECT_EQ(panel.GetStylesList().GetColumns(), 2);
    EXPECT_LT(styles.bottom, colors.top) << "the list above the colour panel";
    EXPECT_LT(colors.bottom, ok.top) << "the buttons at the bottom";
    EXPECT_EQ(ok.top, cancel.top);
    EXPECT_LE(cancel.bottom, picture.GetHeight() - 1);
    for (int32_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_GT(boxes[i].GetWidth(), 10);
        ASSERT_GE(boxes[i].GetHeight(), 32);
        EXPECT_GT(boxes[i].top, colors.top);
        const YColor centre = picture.GetPixel((boxes[i].left + boxes[i].right) / 2, (boxes[i].top + boxes[i].bottom) / 2);
        EXPECT_EQ(DominantChannel(centre), DominantChannel(colours[i]));
    }
    EXPECT_LT(boxes[0].bottom, boxes[2].top) << "two boxes to a row";
    EXPECT_EQ(boxes[0].top, boxes[1].top);
}

// The style opens its configuration window: "Style configuration" for this style, not
// shown modeless. The colour panel's caption shows the colour schemes' preset bar and the
// two switches; the user's click on "Invert" turns the inversion on.
TEST_F(StyleConfigurationPicture, TheStyleOpensItsConfigurationWithTheColourPanelsCaption)
{
    ASSERT_NE(style, nullptr);
    std::unique_ptr<YControl> opened(style->CreateColorSettingsPanel(*opener));
    auto* panel = dynamic_cast<YColorSettingsPanel*>(opened.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(&panel->GetEditedStyle(), style);
    EXPECT_EQ(panel->GetCaption().ToUtf8(), "Style configuration");
    EXPECT_FALSE(panel->HasFlag(Flag::Modeless));
    panel->SetFlag(Flag::AutoSaveState, false);
    EXPECT_FALSE(panel->IsInvertOn());

    YPanel& colors = panel->GetColorsPanel();
    std::vector<std::string> shown;
    bool inverted = false;
    whenIdle = [&] {
        YCaptionPanelButton* invert = nullptr;
        for (YCaptionButton* item : YCaptionItems::Get(colors).GetItems())
            if (YCaptionPanelButton* button = YCaptionButtons::GetItemButton(colors, *item))
            {
                if (button->IsVisible() && !button->GetVisibleRect().IsEmpty())
                    shown.push_back(item->Identifier.ToUtf8());
                if (item->Identifier.ToUtf8() == "InvertColors")
                    invert = button;
            }
        ASSERT_NE(invert, nullptr);
        const YNativeWindowHandle handle = HandleOf(*panel);
        const int32_t x = invert->GetWindowX() + invert->GetWidth() / 2;
        const int32_t y = invert->GetWindowY() + invert->GetHeight() / 2;
        layer.InjectMouseMove(handle, x, y);
        layer.InjectButtonDown(handle, VK_LBUTTON, x, y);
        layer.InjectButtonUp(handle, VK_LBUTTON, x, y);
        whenIdle = [&] {
            inverted = panel->IsInvertOn();
            panel->EndModal(1);
        };
    };
    EXPECT_EQ(panel->ExecuteModal(), 1);
    EXPECT_GT(shown.size(), 2u) << "the preset bar's buttons and the two switches";
    EXPECT_NE(std::find(shown.begin(), shown.end(), "InvertColors"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "EnableUpperCase"), shown.end());
    EXPECT_TRUE(inverted);
}

// Without the tool windows' maker the style has no configuration window to open.
TEST_F(StyleConfigurationPicture, WithoutTheMakerTheStyleOpensNone)
{
    ASSERT_NE(style, nullptr);
    YTexturedStyle::SetColorSettingsPanelMaker(nullptr);
    EXPECT_EQ(style->CreateColorSettingsPanel(*opener), nullptr);
}

// The colour panel's Presets button opens the preset window of the style's colour schemes:
// each row shows the scheme's five swatches as drawn on the screen, with its name beside them.
TEST_F(StyleConfigurationPicture, TheSchemesPresetWindowShowsSwatchesBesideTheNames)
{
    ASSERT_NE(style, nullptr);
    YColorSettingsPanel panel(*opener, *style);
    panel.SetFlag(Flag::AutoSaveState, false);
    YColorSchemePresets& schemes = panel.GetSchemes();
    const struct Scheme
    {
        const char* name;
        uint32_t colours[5];
    } listed[] = {{"Ember", {0xFFC01010u, 0xFFF0A000u, 0xFF301008u, 0xFFFF6020u, 0xFF802040u}},
                  {"Ocean", {0xFF1040C0u, 0xFF10C0B0u, 0xFF082030u, 0xFF40A0FFu, 0xFF204080u}}};
    std::string database = "<presets>";
    for (const Scheme& scheme : listed)
    {
        database += std::string("<preset name=\"") + scheme.name + "\"";
        for (int32_t i = 0; i < 5; ++i)
        {
            // Written as ColorToHexText does: red, green, blue, alpha.
            char text[9];
            std::snprintf(text, sizeof text, "%06X%02X", scheme.colours[i] & 0xFFFFFFu, scheme.colours[i] >> 24);
            database += " MainColor" + std::to_string(i) + "=\"" + text + "\"";
        }
        database += "/>";
    }
    const std::string path = schemes.GetPresetFilePath(false).ToUtf8();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << database << "</presets>";

    const ShownPresetWindow shown = ShowPresetWindowFromCaption(whenIdle, panel, panel.GetColorsPanel(), schemes);
    const YBitmap& picture = shown.picture;
    ASSERT_GT(picture.GetWidth(), 0) << "the preset window showed";
    SaveScreenshot(picture, "YColorSchemePresetWindow.png");
    ASSERT_EQ(shown.rows.size(), 2u);
    for (const Scheme& scheme : listed)
    {
        SCOPED_TRACE(scheme.name);
        const DrawnPresetRow* row = shown.FindRow(scheme.name);
        ASSERT_NE(row, nullptr);
        const YRect& cell = row->rect;
        // Each swatch: its colour exactly, over most of a 24 x 24 square, left of the next.
        int32_t swatchesRight = cell.left;
        for (int32_t i = 0; i < 5; ++i)
        {
            int32_t count = 0, left = cell.right, right = cell.left;
            for (int32_t y = cell.top; y <= cell.bottom; ++y)
                for (int32_t x = cell.left; x <= cell.right; ++x)
                    if (picture.GetPixel(x, y) == YColor(scheme.colours[i]))
                    {
                        ++count;
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            EXPECT_GE(count, 24 * 20) << "swatch " << i;
            EXPECT_GE(left, swatchesRight) << "swatch " << i << " right of the one before";
            swatchesRight = std::max(swatchesRight, right);
        }
        const YRect name{swatchesRight + 2, cell.top, cell.right - 2, cell.bottom};
        EXPECT_GT(CountStandingOut(picture, name, RowBackground(picture, cell)), 20) << "the name beside the swatches";
    }
}
