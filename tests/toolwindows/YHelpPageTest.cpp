#include "toolwindows/YHelpPageExporter.h"

#include "core/YException.h"
#include "data/YFile.h"
#include "gui/YCaptionButton.h"
#include "gui/YHelpExporter.h"
#include "styles/YCaptionItems.h"

#include "HelpExportFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{
// Counts the caption items' help-export events.
struct ItemEvents : YEventSubscriber
{
    void Asked(YHelpExportArgs& args)
    {
        ++count;
        control = args.Control;
    }
    int count = 0;
    YControl* control = nullptr;
};
} // namespace

// A page of a window with a panel, items in it, a captioned group with caption items and
// a hostile caption goes into the build tree: every image it links exists, the window is
// documented once, control texts are escaped, and the catalogue follows.
TEST_F(HelpExportTest, AWindowsHelpPageLinksOnlyImagesThatExist)
{
    window->SetHelp(YString("<name>Main</name>The main window. <img icon=3> opens the presets."));
    HelpProbe& panel = Probe(*window, "panel", {10, 10, 149, 99}, "<name>Levels</name>Sets the levels.", 3);
    HelpProbe& gain = Probe(panel, "gain", {10, 10, 57, 57}, "<name>Gain</name>The <value>input</value> gain.");
    gain.typeName = "Knob";
    Probe(panel, "trim", {70, 10, 117, 57}, "<name>Trim</name>Fine trim.").typeName = "Knob";
    HelpProbe& group = Probe(*window, "group", {160, 10, 289, 99}, "<name>Group</name>Grouped controls.", 3);
    group.SetCaptionType(2);
    Probe(group, "evil", {10, 10, 50, 30}, "Harmless.").SetCaption(YString("<script>alert('x')</script>"));
    auto item = std::make_unique<YCaptionButton>(YString("presets"), YItemContentRef::MakeText(YString("Presets")),
                                                 false, YValueBinding<uint8_t>(uint8_t(0)));
    item->HelpText = YString("<name>Presets</name>Opens the presets menu.");
    ItemEvents events;
    item->OnHelpExport.Subscribe(&events, &ItemEvents::Asked);
    YCaptionItems::Add(group, std::move(item));
    window->RelayoutWindow();

    const std::string out = std::filesystem::absolute("help-export").string();
    std::filesystem::remove_all(out);
    YHelpPageExporter::WriteHelpPage(*window, YString::FromUtf8(out.c_str()), YString("Main"), false);
    EXPECT_EQ(YHelpExporter::ExportMode, 0);
    const std::string page = ReadText(out + "/Main.html");
    ASSERT_FALSE(page.empty());

    const std::set<std::string> linked = LinkedImages(page, out);
    EXPECT_GE(linked.size(), 8u) << page;
    EXPECT_TRUE(linked.count("Main_group_presets.png")) << "the painted caption item";
    EXPECT_TRUE(linked.count("CONTROLS_Main_panel_gain.png")) << "the catalogue's image";

    EXPECT_EQ(Count(page, "<h1>Main</h1>"), 1);
    EXPECT_EQ(Count(page, "<h6><img src=\"images/Main_panel_gain.png\" width=\"36\" />\nGain</h6>"), 1);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("The main window. This opens the presets."), std::string::npos);
    EXPECT_EQ(Count(page, "<h3>Knob</h3>"), 1);
    EXPECT_LT(page.find("Presets</h6>"), page.find("evil"));
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(events.control, &group);
    EXPECT_EQ(page.substr(page.size() - 16), "</body>\n</html>\n");
}

// A window that closed before its export fails the page; the export mode and the busy
// cursor end with it.
TEST_F(HelpExportTest, AClosedWindowFailsThePageAndEndsTheExport)
{
    auto hidden = MakeWindow(nullptr, YString("Hidden"));
    EXPECT_THROW(YHelpPageExporter::WriteHelpPage(*hidden, folder.Path("page"), YString("Hidden"), false), YException);
    EXPECT_EQ(YHelpExporter::ExportMode, 0);
    EXPECT_EQ(YHelpExporter::GetExportedWindow(), nullptr);
    EXPECT_EQ(windows->GetCursorOverride(), -1);
}
