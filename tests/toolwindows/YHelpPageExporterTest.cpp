#include "toolwindows/YHelpPageExporter.h"

#include "core/YException.h"
#include "gui/YCaptionButton.h"
#include "gui/YHelpExporter.h"
#include "gui/YWindowsModule.h"
#include "styles/YCaptionItems.h"

#include "HelpExportFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Flag = YControl::Flag;
} // namespace

// The title: a page name that begins with a capital letter, else the help's <name>, the
// caption or the identifier. A help that is only its name writes no section, except the
// bare screenshot section when asked for.
TEST_F(HelpExportTest, TheTitleAndTheSkippedSections)
{
    const struct
    {
        const char* name;
        const char* pageName;
        const char* help;
        const char* caption;
        bool bare;
        const char* expected; // empty: nothing written
    } cases[] = {
        {"capital page name", "Settings", "Sets it.", "Cap", false,
         "\n\n<h6><img/>\nSettings</h6>\n<p>\nSets it.\n</p>"},
        {"small page name, name tag", "settings", "<name>Gain</name> sets it.", "Cap", false,
         "\n\n<h6><img/>\nGain</h6>\n<p>\n<span class=\"name\">Gain</span> sets it.\n</p>"},
        {"the caption", "settings", "Sets it.", "Cap", false, "\n\n<h6><img/>\nCap</h6>\n<p>\nSets it.\n</p>"},
        {"the identifier", "", "Sets it.", "", false, "\n\n<h6><img/>\nknob</h6>\n<p>\nSets it.\n</p>"},
        {"only its name", "", "<name>Gain</name>", "", false, ""},
        {"only its name, bare", "", "<NAME>Gain</name>", "", true,
         "<p></p>\n\n\n<div class=\"container1\">\n<h1>Gain</h1>\n<div align=\"center\"><img class=\"mainscreenshot\" "
         "/></div>\n</div>"},
        {"no help, bare", "", "", "", true,
         "<p></p>\n\n\n<div class=\"container1\"><div align=\"center\"><img class=\"mainscreenshot\" /></div>\n</div>"},
        {"no help", "", "", "", false, ""},
        {"an icon in the title", "", "Sets it.", "<img icon=3>Gain", false,
         "\n\n<h6><img/>Gain</h6>\n<p>\nSets it.\n</p>"},
        {"an unfinished icon", "", "Sets it.", "Gain <img icon=3", false,
         "\n\n<h6>Gain <img/></h6>\n<p>\nSets it.\n</p>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        stream.Clear();
        HelpProbe& knob = Probe(*window, "knob", {10, 10, 57, 57}, c.help);
        knob.SetCaption(YString(c.caption));
        exporter.SetHeadingLevel(1);
        exporter.ExportControls(knob, YString(c.pageName), c.bare);
        EXPECT_EQ(Written(), c.expected);
        EXPECT_EQ(exporter.GetDepth(), 0);
        EXPECT_EQ(exporter.GetHeadingLevel(), 1);
        delete &knob;
    }
}

// Sections use at most h5: at level 7 the heading is h5 in container5, and the children
// are asked at level 8; afterwards the level is 7 again.
TEST_F(HelpExportTest, ASectionAtLevelSevenIsWrittenAsLevelFive)
{
    HelpProbe& panel = Probe(*window, "panel", {0, 0, 99, 49}, "<name>Panel</name>The panel.", 3);
    HelpProbe& child = Probe(panel, "child", {5, 5, 20, 20}, "<name>Child</name>A child.");
    child.exporter = &exporter;
    exporter.SetHeadingLevel(7);
    exporter.ExportControls(panel, YString(), false);
    const std::string written = Written();
    EXPECT_EQ(written.rfind("\n\n\n<div class=\"container5\">\n<h5>Panel</h5>\n", 0), 0u) << written;
    EXPECT_EQ(child.levelSeen, 8);
    EXPECT_NE(written.find("<h6><img/>\nChild</h6>"), std::string::npos);
    EXPECT_EQ(written.substr(written.size() - 6), "</div>");
    EXPECT_EQ(exporter.GetHeadingLevel(), 7);
}

// The section form needs 8 pixels in one dimension: a help root of 7 x 7 is an item, one
// of 8 x 3 a section; a container without help of its own but with a child that has help
// writes its heading and screenshot without a paragraph, then the child.
TEST_F(HelpExportTest, TheFormOfASectionFollowsSizeLookAndHelp)
{
    const struct
    {
        const char* name;
        YRect place;
        bool section;
    } cases[] = {{"7 x 7", {0, 0, 6, 6}, false}, {"8 x 3", {0, 0, 7, 2}, true}, {"3 x 8", {0, 0, 2, 7}, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        stream.Clear();
        HelpProbe& root = Probe(*window, "root", c.place, "<name>Root</name>Text.");
        root.SetFlag(Flag::HelpRoot, true);
        exporter.ExportControls(root, YString(), false);
        EXPECT_EQ(Written().find("mainscreenshot") != std::string::npos, c.section) << Written();
        EXPECT_EQ(Written().find("<h6>") != std::string::npos, !c.section);
        delete &root;
    }

    stream.Clear();
    HelpProbe& box = Probe(*window, "box", {0, 0, 99, 49}, "", 3);
    box.SetCaption(YString("Box"));
    Probe(box, "inner", {5, 5, 20, 20}, "<name>Inner</name>Inside.");
    exporter.SetHeadingLevel(2);
    exporter.ExportControls(box, YString(), false);
    EXPECT_EQ(Written(), "\n\n\n<div class=\"container2\">\n<h2>Box</h2>\n<div align=\"center\"><img "
                         "class=\"mainscreenshot\" /></div>\n\n\n<h6><img/>\nInner</h6>\n<p>\n<span "
                         "class=\"name\">Inner</span>Inside.\n</p></div>");
}

// A child without inline help is left out of its parent's pass; while an export runs it
// exports its own windows instead. Children without background or not shown are skipped.
TEST_F(HelpExportTest, ChildrenWithoutInlineHelpExportThemselvesOnlyInAnExport)
{
    HelpProbe& panel = Probe(*window, "panel", {0, 0, 99, 49}, "The panel.", 3);
    HelpProbe& own = Probe(panel, "own", {5, 5, 20, 20}, "<name>Own</name>Apart.");
    own.SetFlag(Flag::InlineHelp, false);
    HelpProbe& plain = Probe(panel, "plain", {30, 5, 40, 20}, "<name>Plain</name>Seen.");
    HelpProbe& hidden = Probe(panel, "hidden", {50, 5, 60, 20}, "<name>Hidden</name>Not seen.");
    hidden.SetVisible(false);
    HelpProbe& backless = Probe(panel, "backless", {70, 5, 80, 20}, "<name>Backless</name>Not seen.");
    backless.SetNoBackground(true);

    exporter.ExportControls(panel, YString(), false);
    EXPECT_EQ(own.exportHelpCalls, 0);
    EXPECT_EQ(Written().find("Own"), std::string::npos);
    EXPECT_EQ(Written().find("Hidden"), std::string::npos);
    EXPECT_EQ(Written().find("Backless"), std::string::npos);
    EXPECT_NE(Written().find("Plain"), std::string::npos);

    YHelpExporter::ExportMode = 1;
    exporter.ExportControls(panel, YString(), false);
    YHelpExporter::ExportMode = 0;
    EXPECT_EQ(own.exportHelpCalls, 1);
    EXPECT_EQ(plain.exportHelpCalls, 1) << "its own windows after its section";
    EXPECT_EQ(panel.exportHelpCalls, 1);
    EXPECT_EQ(Written().find("Own"), std::string::npos);
}

// Texts taken from controls reach the page escaped: only the help tags become HTML.
TEST_F(HelpExportTest, ControlTextsAreEscaped)
{
    HelpProbe& knob = Probe(*window, "knob", {10, 10, 57, 57}, "Turns <b>A & B</b>; \"quoted\" <script>x</script>");
    knob.SetCaption(YString("<img src=x onerror=alert(1)>"));
    exporter.ExportControls(knob, YString(), false);
    EXPECT_EQ(Written(), "\n\n<h6><img/>\n&lt;img src=x onerror=alert(1)&gt;</h6>\n<p>\nTurns &lt;b&gt;A &amp; "
                         "B&lt;/b&gt;; &quot;quoted&quot; &lt;script&gt;x&lt;/script&gt;\n</p>");
}

// One catalogue entry per control type, for the first control met; controls in owned
// windows add none.
TEST_F(HelpExportTest, TheCatalogueHoldsEachTypeOnce)
{
    HelpProbe& first = Probe(*window, "first", {0, 0, 47, 47}, "First.");
    first.typeName = "Knob";
    HelpProbe& second = Probe(*window, "second", {50, 0, 97, 47}, "Second.");
    second.typeName = "Knob";
    auto owned = MakeWindow(window.get(), YString("Owned"));
    HelpProbe& inOwned = Probe(*owned, "switch", {0, 0, 20, 20}, "A switch.");
    inOwned.typeName = "Switch";

    exporter.ExportControls(first, YString(), false);
    exporter.ExportControls(second, YString(), false);
    exporter.ExportControls(inOwned, YString(), false);
    ASSERT_EQ(exporter.GetControlTypeNames().GetCount(), 1);
    const YString* block = exporter.GetControlTypes().Find(YString("Knob"));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->ToUtf8(), "<h3>Knob</h3>\n\n<div align=\"center\"><img/></div>\n\n<div class=\"controltypeinfo\">"
                               "Turns a <span class=\"value\">value</span>.</div>\n\n<ul><li>Drag it up &amp; "
                               "down.</li>\n<li>Double click resets it.</li>\n</ul>");
}

// A window's name is exported once whatever its case; "#" is never looked up. A hidden
// window fails and leaves the exported window and the screenshot as they were.
TEST_F(HelpExportTest, WindowsAreExportedOnceAndAClosedWindowFails)
{
    Probe(*window, "knob", {10, 10, 57, 57}, "<name>Knob</name>Turns.");
    exporter.SetHeadingLevel(1);
    exporter.ExportWindow(*window, YString("Main"), 0);
    exporter.ExportWindow(*window, YString("MAIN"), 0);
    exporter.ExportWindow(*window, YString(), 0);
    EXPECT_EQ(Count(Written(), "<h1>Main</h1>"), 1) << Written();
    exporter.ExportWindow(*window, YString("#"), 0);
    exporter.ExportWindow(*window, YString("#"), 0);
    EXPECT_EQ(Count(Written(), "Knob</h6>"), 3);
    EXPECT_EQ(YHelpExporter::GetExportedWindow(), nullptr);
    EXPECT_EQ(exporter.GetScreenshot(), nullptr);

    auto hidden = MakeWindow(nullptr, YString("Hidden"));
    try
    {
        exporter.ExportWindow(*hidden, YString("Hidden"), 0);
        ADD_FAILURE() << "no exception";
    }
    catch (const YException& error)
    {
        EXPECT_EQ(error.GetMessage().ToUtf8(), "Window has been unexpectedly closed.");
    }
    EXPECT_EQ(YHelpExporter::GetExportedWindow(), nullptr);
    EXPECT_EQ(exporter.GetScreenshot(), nullptr);
}

// A window nested into another export is written inside a sub-window block, at the level
// of the section that opens it (a window look adds none); each name once.
TEST_F(HelpExportTest, ASubWindowIsNestedIntoTheExportThatOpensIt)
{
    struct Opener : HelpProbe
    {
        using HelpProbe::HelpProbe;
        void ExportHelp(YHelpExporter& asking) override
        {
            exportedWhileAsked = YHelpExporter::GetExportedWindow();
            sub->OpenSubWindow(asking, YString("Sub"));
            sub->OpenSubWindow(asking, YString("sub"));
        }
        YControl* sub = nullptr;
        YControl* exportedWhileAsked = nullptr;
    };
    auto* opener = new Opener(window.get(), "opener");
    opener->SetPosition(10, 10);
    opener->SetFixedSize(40, 20);
    opener->SetControlType(1);
    opener->SetHelp(YString("<name>Opener</name>Opens the sub-window."));
    auto sub = MakeWindow(nullptr, YString("Sub"));
    sub->SetStyle(&style);
    sub->SetHelp(YString("<name>Sub</name>The sub-window."));
    opener->sub = sub.get();

    exporter.SetHeadingLevel(1);
    YHelpExporter::ExportMode = 1;
    exporter.ExportWindow(*window, YString("Main"), 0);
    YHelpExporter::ExportMode = 0;
    const std::string written = Written();
    EXPECT_EQ(Count(written, "<div class=\"subwindow\">\r\n\n<h2>Sub</h2>"), 1) << written;
    EXPECT_LT(written.find("Opener</h6>"), written.find("subwindow"));
    EXPECT_FALSE(sub->IsWindowShown()) << "closed again";
    EXPECT_EQ(opener->exportedWhileAsked, window.get());
    EXPECT_EQ(YHelpExporter::GetExportedWindow(), nullptr);
}

// The plug-in's window is titled with the product's name, whatever its help calls it.
TEST_F(HelpExportTest, ThePluginWindowIsTitledWithTheProductName)
{
    YWindowsModule module;
    module.SetName(YString("Brisendal Echo"));
    module.InitializeGUI(nullptr, new CountedStyle(), nullptr);
    auto editor = std::make_unique<YControl>(module.GetDesktopControl(), YString("Editor"));
    editor->SetFixedSize(100, 80);
    editor->SetHelp(YString("<name>Editor</name>The editor."));
    exporter.SetHeadingLevel(1);
    exporter.ExportControls(*editor, YString(), false);
    EXPECT_NE(Written().find("<h1>Editor</h1>"), std::string::npos) << Written();

    stream.Clear();
    editor->SetFlag(Flag::PluginWindow, true);
    exporter.ExportControls(*editor, YString(), false);
    EXPECT_NE(Written().find("<h1>Brisendal Echo</h1>"), std::string::npos) << Written();
    editor.reset();
    module.CloseYWindows();
}
