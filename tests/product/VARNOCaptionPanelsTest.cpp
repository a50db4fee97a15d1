// The windows VARNO's editor opens carry their captions as the style lays them out: the
// caption text and the window's buttons, seen on the display through the built bundle; and
// the developer's Ctrl+Shift+Alt right-click on a caption dumps the window's controls.

#include "BundleEditorSession.h"

#include "data/YDataNode.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace
{
// The preset name display at the top of the editor.
constexpr int PresetNameX = 130;
constexpr int PresetNameY = 12;

// The rows of a window's caption bar, below the frame's top edge.
constexpr int CaptionTop = 4;
constexpr int CaptionBottom = 24;

// The keys of the developer's click on a caption that dumps the control structure.
const std::vector<unsigned long> DumpKeys{XK_Control_L, XK_Shift_L, XK_Alt_L};
constexpr unsigned int RightButton = 3;

// The private temporary folder of VARNO's vendor under the session's data root, and the
// dump of the preset browser (its identifier "Presets") in it.
std::string PrivateTempFolder() { return BundleEditorSession::GetDataRoot().Native("data/Tollerwick/!temp"); }
std::string BrowserDumpFile() { return PrivateTempFolder() + "/ControlStructure_Presets.xml"; }

// The identifiers of the record and of every record below it.
void CollectIdentifiers(YDataNode& record, std::set<std::string>& identifiers)
{
    identifiers.insert(record.GetAttributeText(YHashedString("ID"), YString()).ToUtf8());
    for (YDataNode* child = record.GetFirstSubItem(); child; child = child->GetNext())
        if (child->GetName().ToUtf8() == "control")
            CollectIdentifiers(*child, identifiers);
}

// The pixels of the part of the picture (right and bottom exclusive) that are brighter in
// every channel than the threshold: the caption's text and button icons, never its bar.
int CountBright(const BundleEditorSession::Picture& picture, int left, int top, int right, int bottom,
                uint32_t threshold = 150)
{
    int count = 0;
    for (int y = top; y < bottom && y < picture.Height; ++y)
        for (int x = left; x < right && x < picture.Width; ++x)
        {
            const uint32_t pixel = picture.At(x, y);
            if (((pixel >> 16) & 0xFF) > threshold && ((pixel >> 8) & 0xFF) > threshold && (pixel & 0xFF) > threshold)
                ++count;
        }
    return count;
}

struct VARNOCaptionPanels : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE(Session.Open()) << Session.GetError(); }
    BundleEditorSession Session{YLIB_VARNO_BUNDLE};

    // The steps that open the preset browser; its picture once it has painted.
    BundleEditorSession::Picture OpenTheBrowser(BundleEditorSession::ShownWindow& browser)
    {
        Session.Step("click the preset name");
        Session.Click(PresetNameX, PresetNameY);
        Session.Require(Session.WaitForNewWindow(browser), "the preset browser shows");
        return Session.CaptureSettled(browser);
    }
    // The steps that close the newest window by Escape until fewer than the count show.
    void CloseByEscape(const BundleEditorSession::ShownWindow& window, size_t below, const std::string& name)
    {
        Session.Step("close the " + name + " by Escape");
        Session.Require(Session.WaitForFocus(window), "the " + name + " has the keyboard");
        Session.Type(XK_Escape);
        Session.Require(Session.WaitForWindowsBelow(below), "the " + name + " closes");
    }
};

// A click on the preset name opens the preset browser: its caption bar shows the window's
// title in its middle and the window buttons at its right end.
TEST_F(VARNOCaptionPanels, ThePresetBrowserShowsItsCaptionTextAndButtons)
{
    BundleEditorSession::ShownWindow browser;
    BundleEditorSession::Picture picture;
    ASSERT_TRUE(Session.Play([&] {
        picture = OpenTheBrowser(browser);
        CloseByEscape(browser, 1, "preset browser");
    })) << Session.GetError();
    picture.Save("screenshots/varno-preset-browser.png");
    ASSERT_GT(picture.Width, 200);
    const int buttonsLeft = picture.Width * 3 / 4;
    EXPECT_GT(CountBright(picture, picture.Width / 4, CaptionTop, buttonsLeft, CaptionBottom), 20)
        << "the caption text";
    EXPECT_GT(CountBright(picture, buttonsLeft, CaptionTop, picture.Width - 4, CaptionBottom), 20)
        << "the window buttons";
}

// Ctrl+Shift+Alt and a right-click on the preset browser's caption write the browser's
// control structure as XML into the private temporary folder: a record named after the
// window, holding the records of its lists, buttons and caption.
TEST_F(VARNOCaptionPanels, TheDevelopersClickOnTheBrowsersCaptionDumpsItsControls)
{
    BundleEditorSession::ShownWindow browser;
    ASSERT_TRUE(Session.Play([&] {
        OpenTheBrowser(browser);
        Session.Step("Ctrl+Shift+Alt+right-click the browser's caption");
        Session.Require(Session.ClickHoldingIn(browser, browser.Width / 2, (CaptionTop + CaptionBottom) / 2, DumpKeys,
                                               [] { return std::filesystem::exists(BrowserDumpFile()); }, RightButton),
                        "the structure file is written");
        CloseByEscape(browser, 1, "preset browser");
    })) << Session.GetError();
    EXPECT_EQ(Session.NewWindows().size(), 0u) << "no error box";

    YDataNode dump;
    ASSERT_NO_THROW(dump.LoadFromFile(YString::FromUtf8(BrowserDumpFile().c_str())));
    EXPECT_EQ(dump.GetName().ToUtf8(), "ControlStructure");
    EXPECT_EQ(dump.GetAttributeText(YHashedString("ID"), YString()).ToUtf8(), "Presets");
    EXPECT_GT(std::stoi(dump.GetAttributeText(YHashedString("SUBCONTROLS"), YString("0")).ToUtf8()), 5);
    std::set<std::string> identifiers;
    CollectIdentifiers(dump, identifiers);
    for (const char* control : {"CaptionPanel", "Load", "New", "Delete"})
        EXPECT_TRUE(identifiers.count(control)) << control;
}

// Where the private temporary folder cannot be made (a file stands in its place), the same
// click shows the failure in an error box over the browser and writes nothing.
TEST_F(VARNOCaptionPanels, ADumpThatCannotBeWrittenShowsAnErrorBox)
{
    std::filesystem::remove_all(PrivateTempFolder());
    std::ofstream(PrivateTempFolder()) << "in the way";
    BundleEditorSession::ShownWindow browser, error;
    BundleEditorSession::Picture picture;
    std::string title;
    unsigned long owner = 0;
    ASSERT_TRUE(Session.Play([&] {
        OpenTheBrowser(browser);
        Session.Step("Ctrl+Shift+Alt+right-click the browser's caption");
        Session.Require(Session.ClickHoldingIn(browser, browser.Width / 2, (CaptionTop + CaptionBottom) / 2, DumpKeys,
                                               [&] { return Session.NewWindows().size() >= 2; }, RightButton),
                        "an error box shows");
        Session.Require(Session.WaitForNewWindow(error, BundleEditorSession::StepMilliseconds, 2), "the error box");
        picture = Session.CaptureSettled(error);
        title = Session.GetTitle(error);
        owner = Session.GetTransientFor(error);
        CloseByEscape(error, 2, "error box");
        CloseByEscape(browser, 1, "preset browser");
    })) << Session.GetError();
    picture.Save("screenshots/varno-structure-dump-error.png");
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(owner, browser.Id) << "the box stands over the browser";
    EXPECT_GT(picture.CountColours(), 4u) << "its message and button are drawn";
    EXPECT_TRUE(std::filesystem::is_regular_file(PrivateTempFolder())) << "the file in the way stays";
}
} // namespace
