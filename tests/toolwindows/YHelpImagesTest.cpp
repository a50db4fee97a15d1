#include "toolwindows/YHelpImages.h"

#include "core/YException.h"
#include "data/YFile.h"
#include "graphics/YBitmap.h"
#include "gui/YCaptionButton.h"
#include "gui/YControl.h"

#include "HelpExportFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A screenshot whose pixel at (x, y) is the colour x + 1000 * y, opaque.
YBitmap Gradient(int32_t width, int32_t height)
{
    YBitmap picture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.GetPixels()[y * width + x] = YColor(0xFF000000u | uint32_t(x + 1000 * y));
    return picture;
}

std::string Attributes(const YString& text)
{
    return text.ToUtf8();
}
} // namespace

TEST(YHelpImages, TheShownWidthIsThreeQuartersHalvesToEvenAtMost800)
{
    const struct
    {
        int32_t pixels;
        int32_t shown;
    } cases[] = {{48, 36}, {1200, 800}, {1066, 800}, {1068, 800}, {1064, 798}, {2, 2}, {6, 4}, {10, 8}, {1, 1}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(YHelpImages::GetShownWidth(c.pixels), c.shown) << c.pixels;
}

TEST(YHelpImages, NamesFromIdentifiersCannotLeaveTheFolder)
{
    const struct
    {
        const char* identifier;
        const char* safe;
    } cases[] = {{"Main_knob", "Main_knob"}, {"../../etc/passwd", "etcpasswd"}, {"a/b\\c", "abc"},
                 {"x...y", "x.y"}, {"....", ""}, {"tab\there\x7f", "tabhere"}, {"Größe", "Größe"}};
    for (const auto& c : cases)
        EXPECT_EQ(YHelpImages::MakeSafeName(YString::FromUtf8(c.identifier)).ToUtf8(), c.safe) << c.identifier;
}

// The control's picture is its part of the screenshot, pixels unchanged; a part outside
// the screenshot stays opaque white. The same control again gets the numbers 0, 1, ...
TEST_F(HelpExportTest, AControlImageIsCutOutOfTheScreenshotAndNumbered)
{
    HelpProbe& knob = Probe(*window, "knob", {20, 10, 67, 57}, "");
    HelpProbe& edge = Probe(*window, "edge", {280, 190, 299 + 20, 199 + 10}, "");
    window->RelayoutWindow();
    const YBitmap screenshot = Gradient(300, 200);
    const YHelpImages images(folder.Path());

    EXPECT_EQ(Attributes(images.SaveControlImage(knob, screenshot, YString())),
              " src=\"images/Main_knob.png\" width=\"36\" ");
    EXPECT_EQ(Attributes(images.SaveControlImage(knob, screenshot, YString())),
              " src=\"images/Main_knob0.png\" width=\"36\" ");
    EXPECT_EQ(Attributes(images.SaveControlImage(knob, screenshot, YString("CONTROLS_"))),
              " src=\"images/CONTROLS_Main_knob.png\" width=\"36\" ");
    EXPECT_EQ(Attributes(images.SaveControlImage(knob, screenshot, YString())),
              " src=\"images/Main_knob1.png\" width=\"36\" ");
    YBitmap saved;
    saved.LoadPNGFile(folder.Path("Main_knob.png"));
    ASSERT_EQ(saved.GetWidth(), 48);
    EXPECT_EQ(saved.GetPixel(0, 0).value, screenshot.GetPixel(20, 10).value);
    EXPECT_EQ(saved.GetPixel(47, 47).value, screenshot.GetPixel(67, 57).value);

    images.SaveControlImage(edge, screenshot, YString());
    saved.Clear();
    saved.LoadPNGFile(folder.Path("Main_edge.png"));
    ASSERT_EQ(saved.GetWidth(), 40);
    ASSERT_EQ(saved.GetHeight(), 20);
    EXPECT_EQ(saved.GetPixel(19, 9).value, screenshot.GetPixel(299, 199).value);
    EXPECT_EQ(saved.GetPixel(20, 9).value, 0xFFFFFFFFu);
    EXPECT_EQ(saved.GetPixel(0, 10).value, 0xFFFFFFFFu);

    EXPECT_EQ(Attributes(images.SaveControlImage(knob, YBitmap(), YString())), "") << "no screenshot, no image";
}

// A linked control widens the region; a control without look shrinks to its children.
TEST_F(HelpExportTest, TheImageRegionFollowsLinkedControlsAndChildren)
{
    HelpProbe& knob = Probe(*window, "knob", {20, 10, 67, 57}, "");
    HelpProbe& label = Probe(*window, "label", {20, 60, 99, 75}, "");
    HelpProbe& group = Probe(*window, "group", {150, 100, 249, 179}, "", 0);
    Probe(group, "a", {10, 10, 29, 29}, "");
    Probe(group, "b", {40, 20, 59, 39}, "");
    window->RelayoutWindow();

    EXPECT_EQ(YHelpImages::GetImageRegion(knob), (YRect{20, 10, 67, 57}));
    knob.SetLinkedControl(&label);
    EXPECT_EQ(YHelpImages::GetImageRegion(knob), (YRect{20, 10, 99, 75}));
    EXPECT_EQ(YHelpImages::GetImageRegion(group), (YRect{160, 110, 209, 139}));
}

// Long images folders leave ".png" alone; when every number is taken the save fails and
// no file is replaced.
TEST_F(HelpExportTest, ImageNamesAreCutAndNeverOverwrite)
{
    HelpProbe& knob = Probe(*window, "knob", {20, 10, 67, 57}, "");
    window->RelayoutWindow();
    const YBitmap screenshot = Gradient(300, 200);

    std::string longName(250 - folder.Native().size(), 'f');
    folder.MakeFolder(longName);
    const YHelpImages deep(folder.Path(longName));
    EXPECT_EQ(Attributes(deep.SaveControlImage(knob, screenshot, YString())), " src=\"images/.png\" width=\"36\" ");
    EXPECT_EQ(Attributes(deep.SaveControlImage(knob, screenshot, YString())), " src=\"images/0.png\" width=\"36\" ");

    const YHelpImages images(folder.Path());
    folder.WriteFile("Main_knob.png", "kept");
    for (int number = 0; number <= 999; ++number)
        folder.WriteFile("Main_knob" + std::to_string(number) + ".png", "kept");
    EXPECT_THROW(images.SaveControlImage(knob, screenshot, YString()), YException);
    EXPECT_EQ(folder.ReadFile("Main_knob999.png"), "kept");
    EXPECT_EQ(folder.ReadFile("Main_knob.png"), "kept");
}

// A caption item with a button of its own is that button's picture; one without is its
// content painted on its own, named after the captioned control and the item.
TEST_F(HelpExportTest, ACaptionItemImageIsItsButtonOrItsPaintedContent)
{
    HelpProbe& panel = Probe(*window, "panel", {0, 0, 199, 99}, "", 3);
    HelpProbe& button = Probe(panel, "presets", {100, 2, 139, 17}, "");
    window->RelayoutWindow();
    const YBitmap screenshot = Gradient(300, 200);
    const YHelpImages images(folder.Path());
    YCaptionButton item(YString("pre/../sets"), YItemContentRef::MakeText(YString("Presets")), false,
                        YValueBinding<uint8_t>(uint8_t(0)));

    const std::string painted = Attributes(images.SaveCaptionItemImage(panel, item, screenshot, YString()));
    EXPECT_EQ(painted, " src=\"images/Main_panel_presets.png\" ");
    YBitmap saved;
    saved.LoadPNGFile(folder.Path("Main_panel_presets.png"));
    EXPECT_GT(saved.GetWidth(), 10) << "the caption's text";

    item.CreatedButton = &button;
    EXPECT_EQ(Attributes(images.SaveCaptionItemImage(panel, item, screenshot, YString("CONTROLS_"))),
              " src=\"images/Main_panel_presets0.png\" width=\"30\" ");
    EXPECT_EQ(Attributes(images.SaveCaptionItemImage(panel, item, YBitmap(), YString())), "");
}
