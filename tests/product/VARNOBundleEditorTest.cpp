// VARNO's editor through the built bundle in the test host, clicked as a musician clicks:
// what the editor opens beyond its knobs (its context menu, dialogs, the preset browser)
// must be real, styled windows of the display.

#include "VARNOBundleEditorFixture.h"

#include "core/YString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YBitmap.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <memory>
#include <vector>

namespace
{
// MAIN, VARNO's third multiparameter, as the host lists it, and the value settings give it.
constexpr const char* MainTitle = "intensity";
constexpr int MainNumber = 3;
constexpr double LoadedMain = 0.88;
constexpr double ValueTolerance = 1e-6;
constexpr int StepMilliseconds = BundleEditorSession::StepMilliseconds;

// A right-click on the background opens the editor's context menu as a window of its own,
// drawn in the style: item texts in the style's colours over its background.
TEST_F(VARNOBundleEditor, RightClickShowsTheStyledContextMenu)
{
    ShownWindow menu;
    Picture picture;
    ASSERT_TRUE(ShowContextMenu(Session, picture, menu));
    picture.Save("screenshots/varno-context-menu.png");
    EXPECT_GT(menu.Width, 100);
    EXPECT_GT(menu.Height, 17 * 12);
    EXPECT_GT(picture.CountColours(), 8u);
    EXPECT_TRUE(Session.NewWindows().empty());
    EXPECT_GT(CountLightPixels(picture), MenuTextPixels);
}

// The host closes the editor and opens it again: the closed editor let go of its pictures
// and its back buffer, and the reopened one makes them afresh, showing the same pixels.
TEST_F(VARNOBundleEditor, AReopenedEditorShowsWhatTheFirstOpeningShowed)
{
    const Picture first = Session.CaptureEditorSettled();
    ASSERT_GT(first.CountColours(), 20u);
    Session.CloseEditor();
    ASSERT_TRUE(Session.Open()) << Session.GetError();
    const Picture again = Session.CaptureEditorSettled();
    if (!(again == first))
    {
        first.Save("screenshots/varno-reopen-first.png");
        again.Save("screenshots/varno-reopen-again.png");
    }
    EXPECT_TRUE(again == first);
}

// "Save screenshot" opens the file window "Save screenshot", a top-level window the window
// manager keeps above the host's window, while the host's audio thread goes on; answered
// with a folder and a name, it writes the editor's picture there as PNG.
TEST_F(VARNOBundleEditor, SaveScreenshotAsksForAFileAndWritesTheEditorsPicture)
{
    const std::string folder = UserFolder("Pictures");
    const Picture editor = Session.CaptureEditor();
    BundleEditorSession::AudioThread audio(Session);
    ShownWindow dialog;
    Seen seen;
    int64_t blocksWhileShown = 0;
    ASSERT_TRUE(Session.Play([&] {
        ChooseSaveScreenshot(dialog);
        const int64_t before = audio.GetBlockCount();
        seen = Look(dialog);
        OpenFolderIn(dialog, folder);
        SaveAs(dialog, "take");
        blocksWhileShown = audio.GetBlockCount() - before;
        Session.Require(Session.WaitForWindowsBelow(1), "the file window closes");
        CloseEveryWindow();
    })) << Session.GetError();
    audio.Stop();
    seen.picture.Save("screenshots/varno-save-screenshot-dialog.png");
    EXPECT_EQ(seen.transientFor, Session.GetHostWindow());
    EXPECT_EQ(seen.title, "Save screenshot");
    EXPECT_GT(seen.picture.CountColours(), 20u);
    EXPECT_GT(blocksWhileShown, 50) << "the audio thread waits for nothing the dialog holds";

    YBitmap saved;
    ASSERT_NO_THROW(saved.LoadPNGFile(YString::FromUtf8((folder + "/take.png").c_str())));
    saved.SavePNGFile(YString("screenshots/varno-screenshot-written.png"));
    ASSERT_EQ(saved.GetWidth(), editor.Width);
    ASSERT_EQ(saved.GetHeight(), editor.Height);
    // The picture is the editor as the host showed it.
    int64_t difference = 0;
    for (int y = 0; y < editor.Height; y += 8)
        for (int x = 0; x < editor.Width; x += 8)
        {
            const uint32_t shown = editor.At(x, y);
            const uint32_t written = saved.GetPixel(x, y).value;
            for (int shift : {0, 8, 16})
                difference += std::abs(int((shown >> shift) & 0xFF) - int((written >> shift) & 0xFF));
        }
    EXPECT_LT(difference / ((editor.Width / 8) * (editor.Height / 8)), 6);
    EXPECT_TRUE(Session.NewWindows().empty());
}

// In the "Save screenshot" file window the Delete key on a listed picture asks in a
// question window that the window manager keeps above the file window; "Yes" deletes it.
TEST_F(VARNOBundleEditor, DeletingAFileInTheFileWindowAsksInAQuestionWindowAboveIt)
{
    const std::string folder = UserFolder("Pictures");
    const std::string picturePath = folder + "/old take.png";
    ASSERT_NO_THROW(Session.CaptureEditor().Save(picturePath));
    ShownWindow dialog, question;
    Seen seen;
    ASSERT_TRUE(Session.Play([&] {
        ChooseSaveScreenshot(dialog);
        OpenFolderIn(dialog, folder);
        Session.Step("choose the old picture in the file list");
        Session.ClickIn(dialog, dialog.Width * 3 / 4, FirstFileRowY);
        Session.Step("press Delete on the chosen picture");
        Session.Type(XK_Delete);
        Session.Require(Session.WaitForNewWindow(question, BundleEditorSession::StepMilliseconds, 2),
                        "the question window shows");
        seen = Look(question);
        Session.Step("answer \"Yes\"");
        Session.ClickIn(question, question.Width / 4, question.Height - QuestionButtonFromBottom);
        Session.Require(Session.WaitForWindowsBelow(2), "the question closes");
        Session.Require(Session.WaitUntil([&] { return !std::filesystem::exists(picturePath); }),
                        "the picture is deleted while the file window is open");
        CloseEveryWindow();
    })) << Session.GetError();
    seen.picture.Save("screenshots/varno-file-window-delete-question.png");
    EXPECT_EQ(seen.title, "Question");
    EXPECT_EQ(seen.transientFor, dialog.Id) << "the question stands above the file window";
    EXPECT_GT(CountLightPixels(seen.picture), 300u) << "the question's text";
    EXPECT_TRUE(Session.NewWindows().empty());
}

// "Replace" in the preset browser asks "replace preset?" in a Yes/No box whose default is
// "Yes"; Escape there is "No": the box closes and the preset file stays as it was.
TEST_F(VARNOBundleEditor, EscapeAnswersTheReplacePresetQuestionWithNo)
{
    ASSERT_TRUE(WritePresetFile("Loud", {{3, 0.88}}));
    const std::string path = UserFolder("Documents/Tollerwick/VARNO") + "/Loud.preset";
    const auto contents = [&] {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    const std::string written = contents();
    ASSERT_FALSE(written.empty());
    ShownWindow browser, question;
    Seen seen;
    ASSERT_TRUE(Session.Play([&] {
        Session.Step("click the preset name");
        Session.Click(PresetName().x, PresetName().y);
        Session.Require(Session.WaitForNewWindow(browser), "the preset browser shows");
        Session.CaptureSettled(browser);
        Session.Step("choose the preset and click \"Replace\"");
        Session.ClickIn(browser, browser.Width / 2, FirstPresetRowY);
        Session.ClickIn(browser, browser.Width * 5 / 8, browser.Height - NewButtonFromBottom);
        Session.Require(Session.WaitForNewWindow(question, BundleEditorSession::StepMilliseconds, 2),
                        "the question shows");
        seen = Look(question);
        Session.Require(Session.WaitForFocus(question), "the question has the keyboard");
        Session.Type(XK_Escape);
        Session.Require(Session.WaitForWindowGone(question), "Escape closes the question");
        CloseEveryWindow();
    })) << Session.GetError();
    seen.picture.Save("screenshots/varno-replace-preset-question.png");
    EXPECT_EQ(seen.title, "Question");
    EXPECT_EQ(contents(), written) << "the preset was not replaced";
    EXPECT_TRUE(Session.NewWindows().empty());
}

// A picture that cannot be written (a folder nobody may write to) is reported in a message
// window that says why, over the file window.
TEST_F(VARNOBundleEditor, AScreenshotThatCannotBeWrittenIsReportedInAMessageWindow)
{
    ShownWindow dialog, message;
    Seen seen;
    ASSERT_TRUE(Session.Play([&] {
        ChooseSaveScreenshot(dialog);
        OpenFolderIn(dialog, "/proc");
        SaveAs(dialog, "take");
        // The message replaces the file window, which closes first.
        Session.Require(Session.WaitUntil([&] {
            const std::vector<ShownWindow> shown = Session.NewWindows();
            if (shown.size() != 1 || shown.front().Id == dialog.Id)
                return false;
            message = shown.front();
            return true;
        }),
                        "the message window shows in place of the file window");
        seen = Look(message);
        CloseEveryWindow();
    })) << Session.GetError();
    seen.picture.Save("screenshots/varno-screenshot-error.png");
    EXPECT_EQ(seen.title, "Error");
    EXPECT_EQ(seen.transientFor, Session.GetHostWindow());
    EXPECT_GT(CountLightPixels(seen.picture), 300u) << "the message's text";
    EXPECT_FALSE(std::filesystem::exists("/proc/take.png"));
}

// Ctrl-click on the copy button saves the settings into a file the user names ("Save
// settings"); Alt-click on it in another instance loads them ("Load settings"): the other
// instance then has the changed knob's value, and every other value, of the first.
TEST_F(VARNOBundleEditor, SettingsSavedByCtrlClickLoadIntoAnotherInstanceByAltClick)
{
    const std::string folder = UserFolder("Settings");
    const std::vector<double> defaults = Session.GetParameterValues();
    ShownWindow saveDialog, loadDialog;
    Seen saveSeen;
    Picture loadPicture;
    std::string loadTitle;
    ASSERT_TRUE(Session.Play([&] {
        Session.Step("drag the input knob up");
        Session.Drag(InputKnob().x, InputKnob().y, InputKnob().x, InputKnob().y - 60);
        Session.Step("Ctrl-click the copy button");
        Session.Require(Session.ClickHolding(CopyButton().x, CopyButton().y, {XK_Control_L},
                                             [&] { return !Session.NewWindows().empty(); }),
                        "the save window shows");
        Session.Require(Session.WaitForNewWindow(saveDialog), "the save window has painted");
        saveSeen = Look(saveDialog);
        SaveInto(saveDialog, folder, "bright");
    })) << Session.GetError();
    saveSeen.picture.Save("screenshots/varno-save-settings-dialog.png");
    EXPECT_EQ(saveSeen.title, "Save settings");
    const std::vector<double> saved = Session.GetParameterValues();
    ASSERT_NE(saved, defaults) << "the knob moved";
    ASSERT_TRUE(std::filesystem::exists(folder + "/bright.settings"));

    ASSERT_TRUE(Session.OpenNewInstance()) << Session.GetError();
    ASSERT_EQ(Session.GetParameterValues(), defaults);
    ASSERT_TRUE(Session.Play([&] {
        Session.Step("Alt-click the copy button");
        Session.Require(Session.ClickHolding(CopyButton().x, CopyButton().y, {XK_Alt_L},
                                             [&] { return !Session.NewWindows().empty(); }),
                        "the load window shows");
        Session.Require(Session.WaitForNewWindow(loadDialog), "the load window has painted");
        loadTitle = Session.GetTitle(loadDialog);
        OpenFolderIn(loadDialog, folder);
        loadPicture = Session.CaptureSettled(loadDialog);
        LoadFirstFile(loadDialog);
        Session.Require(Session.WaitForWindowsBelow(1), "the load window closes");
        CloseEveryWindow();
    })) << Session.GetError();
    loadPicture.Save("screenshots/varno-load-settings-dialog.png");
    EXPECT_EQ(loadTitle, "Load settings");
    EXPECT_EQ(Session.GetParameterValues(), saved);
}

// The A/B comparison across undo and redo, as a musician in a host met it: settings loaded
// by Alt-click on the copy button, MAIN dragged, undo, redo, undo, and one more undo, which
// takes back the load itself (it is a step of its own). The host hears every value undo
// brings, that one too. B, an edit of B, then A: A comes back exactly as it was when B was
// pressed. Undo after the switch first takes back the switch's own change (B's values),
// then the edit of B, and finds nothing older: the load's value does not come back.
TEST_F(VARNOBundleEditor, UndoAcrossAnABSwitchKeepsBothSlots)
{
    const std::string folder = UserFolder("Settings");
    ASSERT_TRUE(WriteSettingsFile(folder + "/loud.settings", MainNumber, LoadedMain));
    const HostParameter found = FindParameter(MainTitle);
    ASSERT_GE(found.row, 0) << "the host lists MAIN";
    const size_t main = size_t(found.row);
    const uint32_t mainId = found.id;
    const double defaultMain = Session.GetParameterValues()[main];
    ASSERT_GT(std::fabs(defaultMain - LoadedMain), 0.1);

    // Each of the user's steps is a script; the host's thread then runs until MAIN shows
    // the value the step must give.
    auto value = [&] { return Session.GetParameterValues()[main]; };
    std::vector<double> seen;
    auto reaches = [&](double expected) {
        return Session.RunUntil(
            [&] {
                if (seen.empty() || seen.back() != value())
                    seen.push_back(value());
                return std::fabs(seen.back() - expected) < ValueTolerance;
            },
            StepMilliseconds);
    };
    auto click = [&](EditorPoint point) {
        return Session.Play([&] {
            Session.Step("click at " + std::to_string(point.x) + "," + std::to_string(point.y));
            Session.Click(point.x, point.y);
        });
    };
    // A drag of MAIN ends when the host hears the gesture end; its value is what it left.
    auto drag = [&](int pixels, double& left) {
        const size_t before = Session.GetHandler().Calls.size();
        const EditorPoint knob = MainKnob();
        if (!Session.Play([&] {
                Session.Step("drag MAIN");
                Session.Drag(knob.x, knob.y, knob.x, knob.y + pixels);
            }))
            return false;
        const bool ended = Session.RunUntil(
            [&] {
                const auto& calls = Session.GetHandler().Calls;
                bool performed = false;
                char last = 0;
                for (size_t i = before; i < calls.size(); ++i)
                    if (calls[i].Id == mainId)
                    {
                        performed = performed || calls[i].Kind == 'P';
                        last = calls[i].Kind;
                    }
                return performed && last == 'E';
            },
            StepMilliseconds);
        left = value();
        return ended;
    };
    // The last value the plug-in sent the host for MAIN.
    auto hostHeard = [&] {
        const auto& calls = Session.GetHandler().Calls;
        for (auto call = calls.rbegin(); call != calls.rend(); ++call)
            if (call->Id == mainId && call->Kind == 'P')
                return call->Value;
        return -1.0;
    };

    ShownWindow loadDialog;
    ASSERT_TRUE(Session.Play([&] {
        Session.Step("Alt-click the copy button");
        Session.Require(Session.ClickHolding(CopyButton().x, CopyButton().y, {XK_Alt_L},
                                             [&] { return !Session.NewWindows().empty(); }),
                        "the load window shows");
        Session.Require(Session.WaitForNewWindow(loadDialog), "the load window has painted");
        OpenFolderIn(loadDialog, folder);
        Session.CaptureSettled(loadDialog);
        LoadFirstFile(loadDialog);
        Session.Require(Session.WaitForWindowsBelow(1), "the load window closes");
        CloseEveryWindow();
    })) << Session.GetError();
    ASSERT_TRUE(reaches(LoadedMain)) << "the settings loaded";

    double dragged = 0;
    ASSERT_TRUE(drag(120, dragged)) << "MAIN dragged";
    ASSERT_GT(std::fabs(dragged - LoadedMain), 0.05);
    ASSERT_TRUE(click(UndoButton()) && reaches(LoadedMain)) << "undo of the drag";
    ASSERT_TRUE(click(RedoButton()) && reaches(dragged)) << "redo of the drag";
    ASSERT_TRUE(click(UndoButton()) && reaches(LoadedMain)) << "undo of the drag again";
    ASSERT_TRUE(click(UndoButton()) && reaches(defaultMain)) << "undo of the load";
    EXPECT_TRUE(Session.RunUntil([&] { return std::fabs(hostHeard() - defaultMain) < ValueTolerance; },
                                 StepMilliseconds))
        << "the host hears the value the undone load left, not " << hostHeard();

    // B: its slot was filled from A before the load, so MAIN stays; the buttons show B.
    const Picture slotA = Session.CaptureEditor();
    ASSERT_TRUE(click(BButton()));
    ASSERT_TRUE(Session.RunUntil([&] { return Differ(slotA, Session.CaptureEditor(), AButtonRect()); },
                                 StepMilliseconds))
        << "the A button goes dark";
    const std::vector<double> atB = Session.GetParameterValues();
    const double mainAtB = atB[main];
    EXPECT_NEAR(mainAtB, defaultMain, ValueTolerance);
    double edited = 0;
    ASSERT_TRUE(drag(-120, edited)) << "MAIN of B dragged";
    ASSERT_GT(std::fabs(edited - mainAtB), 0.05);

    ASSERT_TRUE(click(AButton()));
    EXPECT_TRUE(reaches(mainAtB)) << "A comes back as it was when B was pressed, not " << value();
    EXPECT_EQ(Session.GetParameterValues(), atB);
    EXPECT_TRUE(click(UndoButton()) && reaches(edited)) << "undo takes back the switch's change, not " << value();
    EXPECT_TRUE(click(UndoButton()) && reaches(mainAtB)) << "then the edit of B, not " << value();
    // Nothing older is left: the next undo changes nothing, and redo returns to B's value
    // without passing the loaded one.
    seen.clear();
    EXPECT_TRUE(click(UndoButton()) && click(RedoButton()) && reaches(edited)) << "redo, not " << value();
    for (double shown : seen)
        EXPECT_GT(std::fabs(shown - LoadedMain), ValueTolerance) << "the undone load came back";
    Session.CaptureEditor().Save("screenshots/varno-undo-across-ab.png");
}

// Clicking the preset name opens the preset browser, a window above the host's; "New"
// there asks for a name and writes the preset file; a new instance's browser lists it, and
// loading it gives the new instance the values it was saved with.
TEST_F(VARNOBundleEditor, ThePresetBrowserSavesAPresetThatLoadsIntoANewInstance)
{
    const std::vector<double> defaults = Session.GetParameterValues();
    ShownWindow browser, nameDialog;
    Seen browserSeen, nameSeen;
    Picture listPicture;
    const auto presetFiles = [&] {
        std::vector<std::string> presets;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Session.GetDataRoot().Native()))
            if (entry.path().extension() == ".preset")
                presets.push_back(entry.path().filename().string());
        return presets;
    };
    ASSERT_TRUE(Session.Play([&] {
        Session.Step("drag the input knob up");
        Session.Drag(InputKnob().x, InputKnob().y, InputKnob().x, InputKnob().y - 60);
        Session.Step("click the preset name");
        Session.Click(PresetName().x, PresetName().y);
        Session.Require(Session.WaitForNewWindow(browser), "the preset browser shows");
        browserSeen = Look(browser);
        Session.Step("click \"New\" in the preset browser");
        Session.ClickIn(browser, browser.Width * 3 / 8, browser.Height - NewButtonFromBottom);
        Session.Require(Session.WaitForNewWindow(nameDialog, BundleEditorSession::StepMilliseconds, 2),
                        "the name window shows");
        nameSeen = Look(nameDialog);
        Session.Step("type the preset's name and Enter");
        Session.Require(Session.WaitForFocus(nameDialog), "the name window has the keyboard");
        Session.TypeText("Fat Bass");
        Session.Type(XK_Return);
        Session.Require(Session.WaitForWindowsBelow(2), "the name window closes");
        Session.Require(Session.WaitUntil([&] { return !presetFiles().empty(); }), "the preset file is written");
        listPicture = Session.CaptureSettled(browser);
        CloseEveryWindow();
    })) << Session.GetError();
    browserSeen.picture.Save("screenshots/varno-preset-browser.png");
    nameSeen.picture.Save("screenshots/varno-preset-name-dialog.png");
    listPicture.Save("screenshots/varno-preset-browser-saved.png");
    EXPECT_EQ(browserSeen.transientFor, Session.GetHostWindow());
    EXPECT_GE(browser.Height, 250) << "room for the list's rows";
    EXPECT_EQ(nameSeen.transientFor, browser.Id);
    const std::vector<double> saved = Session.GetParameterValues();
    ASSERT_NE(saved, defaults);
    ASSERT_EQ(presetFiles(), std::vector<std::string>{"Fat Bass.preset"});

    ASSERT_TRUE(Session.OpenNewInstance()) << Session.GetError();
    ASSERT_EQ(Session.GetParameterValues(), defaults);
    ShownWindow secondBrowser;
    ASSERT_TRUE(Session.Play([&] {
        Session.Step("click the preset name");
        Session.Click(PresetName().x, PresetName().y);
        Session.Require(Session.WaitForNewWindow(secondBrowser), "the preset browser shows");
        Session.CaptureSettled(secondBrowser);
        const Picture before = Session.CaptureEditor();
        Session.Step("choose the first preset and load it");
        Session.ClickIn(secondBrowser, secondBrowser.Width / 2, FirstPresetRowY);
        Session.ClickIn(secondBrowser, secondBrowser.Width / 8, secondBrowser.Height - NewButtonFromBottom);
        Session.Require(Session.WaitUntil([&] { return !(Session.CaptureEditor() == before); }),
                        "the editor shows the loaded preset");
        CloseEveryWindow();
    })) << Session.GetError();
    EXPECT_EQ(Session.GetParameterValues(), saved);
}
// A name typed with the picture's extension, in any case, is the file's whole name: it
// gets no second ".png".
TEST_F(VARNOBundleEditor, AScreenshotNameWithItsExtensionIsTheFilesName)
{
    const std::string folder = UserFolder("Pictures");
    for (const std::string name : {"take.png", "live.PNG"})
        ASSERT_TRUE(Session.Play([&] {
            ShownWindow dialog;
            ChooseSaveScreenshot(dialog);
            SaveInto(dialog, folder, name);
        })) << Session.GetError();
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"live.PNG", "take.png"}));
    YBitmap saved;
    EXPECT_NO_THROW(saved.LoadPNGFile(YString::FromUtf8((folder + "/live.PNG").c_str())));
    EXPECT_EQ(saved.GetWidth(), Session.GetWidth());
}

// The Enter that chose "Save screenshot" in the menu, released only once the file window
// has the keyboard (a hand slower than the window), is not an Enter for the file window: no
// "You have to select a file." notice stands over it, and the name then typed saves.
TEST_F(VARNOBundleEditor, AnEnterReleasedOverTheFileWindowItOpenedIsNotTheFileWindows)
{
    const std::string folder = UserFolder("Pictures");
    std::string title;
    size_t shownWithIt = 0;
    ASSERT_TRUE(Session.Play([&] {
        ShownWindow dialog;
        ChooseSaveScreenshot(dialog, true);
        title = Session.GetTitle(dialog);
        shownWithIt = Session.NewWindows().size();
        SaveInto(dialog, folder, "held");
    })) << Session.GetError();
    EXPECT_EQ(title, "Save screenshot");
    EXPECT_EQ(shownWithIt, 1u) << "the file window alone";
    EXPECT_TRUE(std::filesystem::exists(folder + "/held.png"));
}

// The first screenshot window opens in the user's documents folder, listing its pictures,
// so that a name alone saves there; after a save into another folder the next window opens
// in that one.
TEST_F(VARNOBundleEditor, TheScreenshotWindowOpensInTheDocumentsFolderThenInTheLastFolderUsed)
{
    const std::string documents = UserFolder("Documents");
    const std::string pictures = UserFolder("Pictures");
    ASSERT_NO_THROW(Session.CaptureEditor().Save(documents + "/older.png"));
    Seen first;
    ASSERT_TRUE(Session.Play([&] {
        ShownWindow dialog;
        ChooseSaveScreenshot(dialog);
        first = Look(dialog);
        SaveAs(dialog, "first");
        Session.Require(Session.WaitForWindowsBelow(1), "the file window closes");
        CloseEveryWindow();
    })) << Session.GetError();
    first.picture.Save("screenshots/varno-screenshot-window-first-use.png");
    EXPECT_TRUE(std::filesystem::exists(documents + "/first.png"));
    // The path field (the row of the Path label) and the file list's first row show text.
    const auto lightPixelsIn = [](const Picture& picture, int top, int bottom, int left) {
        size_t count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < picture.Width; ++x)
            {
                const uint32_t pixel = picture.At(x, y);
                count += ((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) > 0xC0 && (pixel & 0xFF) > 0xC0;
            }
        return count;
    };
    EXPECT_GT(lightPixelsIn(first.picture, PathFieldY - 8, PathFieldY + 8, first.picture.Width / 8), 20u)
        << "the path field shows the folder";
    EXPECT_GT(lightPixelsIn(first.picture, FirstFileRowY - 8, FirstFileRowY + 8, first.picture.Width * 3 / 5), 20u)
        << "the list shows the folder's picture";

    ASSERT_TRUE(Session.Play([&] {
        ShownWindow dialog;
        ChooseSaveScreenshot(dialog);
        SaveInto(dialog, pictures, "second");
    })) << Session.GetError();
    ASSERT_TRUE(std::filesystem::exists(pictures + "/second.png"));
    ASSERT_TRUE(Session.Play([&] {
        ShownWindow dialog;
        ChooseSaveScreenshot(dialog);
        SaveAs(dialog, "third");
        Session.Require(Session.WaitForWindowsBelow(1), "the file window closes");
        CloseEveryWindow();
    })) << Session.GetError();
    EXPECT_TRUE(std::filesystem::exists(pictures + "/third.png"));
    EXPECT_FALSE(std::filesystem::exists(documents + "/third.png"));
}

// A full path typed as the name saves into its folder under its last part.
TEST_F(VARNOBundleEditor, AFullPathTypedAsTheScreenshotsNameSavesIntoItsFolder)
{
    const std::string folder = UserFolder("Pictures/Sessions");
    ASSERT_TRUE(Session.Play([&] {
        ShownWindow dialog;
        ChooseSaveScreenshot(dialog);
        SaveAs(dialog, folder + "/take");
        Session.Require(Session.WaitForWindowsBelow(1), "the file window closes");
        CloseEveryWindow();
    })) << Session.GetError();
    YBitmap saved;
    ASSERT_NO_THROW(saved.LoadPNGFile(YString::FromUtf8((folder + "/take.png").c_str())));
    EXPECT_EQ(saved.GetWidth(), Session.GetWidth());
}

// The preset name display follows the browser at once: "New" shows the new preset's name,
// and in another instance "Load" shows the loaded one's, while the browser stays open, as
// the display shows it after the browser has closed.
TEST_F(VARNOBundleEditor, ThePresetNameFollowsTheBrowserWhileItIsOpen)
{
    const auto header = [&](const Picture& editor) { return PresetHeader(editor); };
    // Waits until the header differs from the one before and has stopped changing.
    const auto waitForNewHeader = [&](const Picture& before, Picture& shown) {
        Picture last;
        return Session.WaitUntil([&] {
            Picture next = header(Session.CaptureEditor());
            const bool settled = !(next == before) && next == last;
            last = std::move(next);
            shown = last;
            return settled;
        });
    };
    const auto openBrowser = [&](ShownWindow& browser) {
        Session.Step("click the preset name");
        Session.Click(PresetName().x, PresetName().y);
        Session.Require(Session.WaitForNewWindow(browser), "the preset browser shows");
        Session.CaptureSettled(browser);
    };
    Picture initial, afterNew, whileOpen;
    ASSERT_TRUE(Session.Play([&] {
        initial = header(Session.CaptureEditor());
        ShownWindow browser, nameDialog;
        openBrowser(browser);
        Session.Step("click \"New\" in the preset browser and name the preset");
        Session.ClickIn(browser, browser.Width * 3 / 8, browser.Height - NewButtonFromBottom);
        Session.Require(Session.WaitForNewWindow(nameDialog, BundleEditorSession::StepMilliseconds, 2),
                        "the name window shows");
        Session.Require(Session.WaitForFocus(nameDialog), "the name window has the keyboard");
        Session.TypeText("Fat Bass");
        Session.Type(XK_Return);
        Session.Require(Session.WaitForWindowsBelow(2), "the name window closes");
        Session.Require(waitForNewHeader(initial, afterNew), "the preset name shows the new preset");
        CloseEveryWindow();
    })) << Session.GetError();
    const Picture afterClosing = header(Session.CaptureEditorSettled());
    afterNew.Save("screenshots/varno-preset-name-after-new.png");
    EXPECT_EQ(afterNew, afterClosing);

    ASSERT_TRUE(Session.OpenNewInstance()) << Session.GetError();
    ASSERT_EQ(header(Session.CaptureEditorSettled()), initial) << "the new instance's preset is INIT";
    ASSERT_TRUE(Session.Play([&] {
        ShownWindow browser;
        openBrowser(browser);
        Session.Step("choose the first preset and load it");
        Session.ClickIn(browser, browser.Width / 2, FirstPresetRowY);
        Session.ClickIn(browser, browser.Width / 8, browser.Height - NewButtonFromBottom);
        Session.Require(waitForNewHeader(initial, whileOpen), "the preset name shows the loaded preset");
        Session.Require(Session.NewWindows().size() == 1, "the browser is still open");
        CloseEveryWindow();
    })) << Session.GetError();
    whileOpen.Save("screenshots/varno-preset-name-after-load.png");
    EXPECT_EQ(whileOpen, afterClosing) << "the loaded preset's name, as after closing the browser";
    EXPECT_EQ(header(Session.CaptureEditorSettled()), afterClosing);
}

// A session saved with the editor at 150 % opens it at 150 %; from there the context menu's
// 100 % gives the editor of 100 % again, laid out and drawn as the first one was, and the
// host may size the view down to it: the opening size is no minimum.
TEST_F(VARNOBundleEditor, AnEditorReopenedAt150PercentGoesBackTo100Percent)
{
    Session.FollowResizeRequests();
    const int width100 = Session.GetWidth(), height100 = Session.GetHeight();
    const Picture at100 = Session.CaptureEditorSettled();
    // The user's choice of a size in the context menu (its rows: 50, 75, 100, 150, 200 %).
    const auto chooseSize = [&](int row, int expectedWidth) {
        return Session.Play([&] {
            ShownWindow menu;
            Session.Step("right-click the editor's background");
            Session.Click(BackgroundX, BackgroundY, 3);
            Session.Require(Session.WaitForNewWindow(menu), "the context menu shows");
            Session.Require(Session.WaitForFocus(menu), "the menu has the keyboard");
            Session.Step("choose the size by the keys");
            for (int k = 0; k <= row; ++k)
                Session.Type(XK_Down);
            Session.Type(XK_Return);
            Session.Require(Session.WaitForWindowGone(menu), "the menu closes");
            Session.Require(Session.WaitUntil([&] { return Session.GetWidth() == expectedWidth; }),
                            "the editor takes the size");
        });
    };
    const int width150 = int(std::lround(width100 * 1.5));
    ASSERT_TRUE(chooseSize(3, width150)) << Session.GetError();
    const std::vector<uint8_t> saved = Session.GetState();
    ASSERT_FALSE(saved.empty());

    Session.CloseEditor();
    ASSERT_TRUE(Session.Open()) << Session.GetError();
    EXPECT_EQ(Session.GetWidth(), width150) << "the reopened editor opens at 150 %";
    Session.CaptureEditorSettled().Save("screenshots/varno-reopened-same-at-150.png");
    ASSERT_TRUE(chooseSize(2, width100)) << Session.GetError();
    EXPECT_TRUE(Session.CaptureEditorSettled() == at100) << "the 100 % layout is drawn after a reopening";
    Session.CaptureEditorSettled().Save("screenshots/varno-reopened-same-back-to-100.png");
    ASSERT_TRUE(chooseSize(3, width150)) << Session.GetError();

    ASSERT_TRUE(Session.OpenNewInstance(saved)) << Session.GetError();
    ASSERT_EQ(Session.GetWidth(), width150) << "the restored session opens at 150 %";
    Session.CaptureEditorSettled().Save("screenshots/varno-reopened-at-150.png");
    ASSERT_TRUE(chooseSize(2, width100)) << Session.GetError();
    EXPECT_EQ(Session.GetHeight(), height100);
    const Picture back = Session.CaptureEditorSettled();
    back.Save("screenshots/varno-reopened-at-150-back-to-100.png");
    EXPECT_TRUE(back == at100) << "the 100 % layout is drawn";

    Steinberg::ViewRect smaller{0, 0, width100, height100};
    ASSERT_EQ(Session.GetView()->checkSizeConstraint(&smaller), Steinberg::kResultOk);
    EXPECT_EQ(smaller.getWidth(), width100) << "the view's minimum is below the size it opened at";

    // The host sizes a restored 150 % editor down to 100 % by its window's edge.
    ASSERT_TRUE(Session.OpenNewInstance(saved)) << Session.GetError();
    ASSERT_EQ(Session.GetWidth(), width150);
    ASSERT_TRUE(Session.ResizeEditor(width100, height100));
    EXPECT_EQ(Session.GetWidth(), width100) << "the host's 100 % is taken";
    EXPECT_TRUE(Session.CaptureEditorSettled() == at100) << "and drawn at 100 %";
}

// A VST 2 host drives the editor by its idle calls: the screenshot's file window opens over
// the host's window all the same, runs inside an idle call and writes the picture.
TEST_F(VARNOVST2BundleEditor, SaveScreenshotAsksForAFileOnTheHostsIdleCalls)
{
    const std::string folder = UserFolder("Pictures");
    ShownWindow dialog;
    Seen seen;
    ASSERT_TRUE(Session.Play([&] {
        ChooseSaveScreenshot(dialog);
        seen = Look(dialog);
        SaveInto(dialog, folder, "take");
    })) << Session.GetError();
    seen.picture.Save("screenshots/varno-vst2-save-screenshot-dialog.png");
    EXPECT_EQ(seen.transientFor, Session.GetHostWindow());
    EXPECT_GT(seen.picture.CountColours(), 20u);
    YBitmap saved;
    ASSERT_NO_THROW(saved.LoadPNGFile(YString::FromUtf8((folder + "/take.png").c_str())));
    EXPECT_EQ(saved.GetWidth(), Session.GetWidth());
    EXPECT_EQ(saved.GetHeight(), Session.GetHeight());
}

// Two instances' editors share the product's GUI module: the one that goes first takes
// nothing of the other's with it, and an editor closed and opened again is whole.
TEST(VARNOBundleEditors, EitherOfTwoInstancesMayGoFirst)
{
    X11TestDisplay display;
    ASSERT_TRUE(display.IsOpen());
    auto first = std::make_unique<BundleEditorSession>(YLIB_VARNO_BUNDLE, display);
    ASSERT_TRUE(first->Open()) << first->GetError();
    BundleEditorSession second(YLIB_VARNO_BUNDLE, display);
    second.SetHostPosition(660, 40);
    ASSERT_TRUE(second.Open()) << second.GetError();
    first.reset();

    ShownWindow menu;
    Picture picture;
    ASSERT_TRUE(ShowContextMenu(second, picture, menu));
    EXPECT_GT(CountLightPixels(picture), MenuTextPixels);
    second.CloseEditor();
    ASSERT_TRUE(second.Open()) << second.GetError();
    ASSERT_TRUE(ShowContextMenu(second, picture, menu));
    EXPECT_GT(CountLightPixels(picture), MenuTextPixels);
}
} // namespace
