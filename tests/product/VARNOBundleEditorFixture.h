#pragma once

// VARNO's editor through the built bundle in the test host: the user's ways to its windows
// (the context menu, the file window, the preset browser) and what a test looks at in them.

#include "BundleEditorSession.h"
#include "ContextMenuPicture.h"

#include "support/X11WindowManager.h"

#include "core/YString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using ShownWindow = BundleEditorSession::ShownWindow;
using Picture = BundleEditorSession::Picture;

// A point of the editor's background, away from every control.
constexpr int BackgroundX = 300;
constexpr int BackgroundY = 560;
// VARNO's description places its controls on its background of this width.
constexpr double ReferenceWidth = 1200.0;
// Rows of the editor's context menu: the five sizes, copy and paste, then the screenshot.
constexpr int ScreenshotMenuRow = 7;

struct EditorPoint
{
    int x = 0, y = 0;
};

using menupicture::CountLightPixels;

// In a script: the user closes the window (named for the report) by Escape, once it has the
// keyboard, and it goes.
inline void CloseByEscape(BundleEditorSession& session, const ShownWindow& window, const std::string& name)
{
    session.Step("close the " + name + " by Escape");
    session.Require(session.WaitForFocus(window), "the " + name + " has the keyboard");
    session.Type(XK_Escape);
    session.Require(session.WaitForWindowGone(window), "the " + name + " closes");
}

// The user right-clicks the editor's background: the context menu's picture, closed again.
inline bool ShowContextMenu(BundleEditorSession& session, Picture& picture, ShownWindow& menu)
{
    return session.Play([&] {
        session.Step("right-click the editor's background");
        session.Click(BackgroundX, BackgroundY, 3);
        session.Require(session.WaitForNewWindow(menu), "the context menu shows");
        picture = session.CaptureSettled(menu);
        CloseByEscape(session, menu, "context menu");
    });
}

// Every row of the context menu shows its text, not only the Close button under them: about
// 17 rows of light letters.
constexpr size_t MenuTextPixels = 17 * 60;

// VARNO's editor as a VST 3 host or a VST 2 host shows it.
template <BundleEditorSession::Format HostFormat>
struct BundleEditorTest : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE(Session.Open()) << Session.GetError(); }

    // A point of the description (its background's coordinates) on the editor as shown.
    EditorPoint At(int x, int y) const
    {
        const double scale = Session.GetWidth() / ReferenceWidth;
        return {int(std::lround(x * scale)), int(std::lround(y * scale))};
    }
    // The centres of the controls the tests use.
    EditorPoint PresetName() const { return At(65 + 370 / 2, 8 + 30 / 2); }
    EditorPoint CopyButton() const { return At(614 + 78 / 2, 3 + 40 / 2); }
    EditorPoint InputKnob() const { return At(180 + 204 / 2, 360 + 204 / 2); }
    EditorPoint MainKnob() const { return At(478 + 246 / 2, 595 + 246 / 2); }
    EditorPoint AButton() const { return At(524 + 40 / 2, 3 + 40 / 2); }
    EditorPoint BButton() const { return At(569 + 40 / 2, 3 + 40 / 2); }
    EditorPoint UndoButton() const { return At(696 + 40 / 2, 3 + 40 / 2); }
    EditorPoint RedoButton() const { return At(740 + 40 / 2, 3 + 40 / 2); }
    EditorPoint NextPresetButton() const { return At(432 + 40 / 2, 3 + 40 / 2); }
    EditorPoint BypassSwitch() const { return At(85 + 160 / 2, 133 + 160 / 2); }
    // A rectangle of the description (left, top, width, height) on the editor as shown, and
    // whether two pictures differ inside it.
    struct EditorRect
    {
        EditorPoint topLeft, bottomRight;
    };
    EditorRect Rect(int x, int y, int width, int height) const { return {At(x, y), At(x + width, y + height)}; }
    static bool Differ(const Picture& a, const Picture& b, const EditorRect& rect)
    {
        if (a.Width != b.Width || a.Height != b.Height)
            return true;
        for (int y = rect.topLeft.y; y < std::min(rect.bottomRight.y, a.Height); ++y)
            for (int x = rect.topLeft.x; x < std::min(rect.bottomRight.x, a.Width); ++x)
                if (a.At(x, y) != b.At(x, y))
                    return true;
        return false;
    }
    EditorRect AButtonRect() const { return Rect(524, 3, 40, 40); }

    // The host's row and ID of the parameter titled so; row -1 when none is.
    struct HostParameter
    {
        int row = -1;
        uint32_t id = 0;
    };
    HostParameter FindParameter(const std::string& title)
    {
        Steinberg::Vst::IEditController& controller = Session.GetController();
        for (Steinberg::int32 i = 0; i < controller.getParameterCount(); ++i)
        {
            Steinberg::Vst::ParameterInfo info{};
            if (controller.getParameterInfo(i, info) == Steinberg::kResultOk && Narrow(info.title) == title)
                return {int(i), info.id};
        }
        return {};
    }
    // VARNO's titles are ASCII.
    static std::string Narrow(const Steinberg::Vst::String128 text)
    {
        std::string narrow;
        for (int i = 0; i < 128 && text[i]; ++i)
            narrow.push_back(char(text[i]));
        return narrow;
    }
    // A settings file as the Ctrl-click on the copy button writes it: one line, "$" and the
    // base64 of the compressed tree, here with one multiparameter's value (numbered from 1);
    // the others load at their defaults.
    static bool WriteSettingsFile(const std::string& path, int number, double value)
    {
        YDataNode settings(YString("settings"));
        settings.SetAttribute(YHashedString(YString::FromInt(number)), YVariant(YString::FromDouble(value, 10)));
        std::ofstream file(path);
        file << settings.SaveToText().ToUtf8() << "\n";
        return bool(file);
    }
    // A preset file of the user's presets folder as the browser saves one, with the
    // multiparameters' values (numbered from 1); the others load at their defaults.
    bool WritePresetFile(const std::string& name, const std::vector<std::pair<int, double>>& values)
    {
        YDataNode preset(YString("preset"));
        for (const auto& [number, value] : values)
            preset.SetAttribute(YHashedString(YString::FromInt(number)), YVariant(YString::FromDouble(value, 10)));
        const std::string path = UserFolder("Documents/Tollerwick/VARNO") + "/" + name + ".preset";
        preset.SaveXMLToFile(YString::FromUtf8(path.c_str()), false);
        return std::filesystem::exists(path);
    }
    // The preset name display's pixels in a picture of the editor.
    Picture PresetHeader(const Picture& editor) const
    {
        const EditorPoint topLeft = At(65, 8), bottomRight = At(65 + 370, 8 + 30);
        Picture part;
        part.Width = bottomRight.x - topLeft.x;
        part.Height = bottomRight.y - topLeft.y;
        for (int y = topLeft.y; y < bottomRight.y; ++y)
            for (int x = topLeft.x; x < bottomRight.x; ++x)
                part.Pixels.push_back(editor.At(x, y));
        return part;
    }


    // A folder for the user's files, below the session's home.
    std::string UserFolder(const std::string& name) const
    {
        const std::string folder = Session.GetDataRoot().Native("home/" + name);
        std::filesystem::create_directories(folder);
        return folder;
    }

    // The user's answers to the framework's file window: the folder typed into its path
    // field in place of what it shows (Enter opens it), then in a save window the name typed
    // into its name field and Enter (Ok), in a load window the first file of the list clicked
    // and Ok.
    void OpenFolderIn(const ShownWindow& dialog, const std::string& folder)
    {
        Session.Step("type the folder into the file window's path field");
        Session.Require(Session.ClickForFocus(dialog, dialog.Width / 2, PathFieldY), "the file window has the keyboard");
        Session.ClearField();
        Session.TypeText(folder);
        Session.Type(XK_Return);
    }
    void SaveAs(const ShownWindow& dialog, const std::string& name)
    {
        Session.Step("type the name into the file window's name field and press Enter");
        Session.Require(Session.ClickForFocus(dialog, dialog.Width / 2, dialog.Height - NameFieldFromBottom),
                        "the file window has the keyboard");
        Session.ClearField(); // over a name the window remembers
        Session.TypeText(name);
        Session.Type(XK_Return);
    }
    void LoadFirstFile(const ShownWindow& dialog)
    {
        Session.Step("choose the first file of the list and Ok");
        Session.ClickIn(dialog, dialog.Width * 3 / 4, FirstFileRowY);
        Session.ClickIn(dialog, dialog.Width / 4, dialog.Height - OkFromBottom);
    }
    // A save window answered with the folder and the name; the script then waits until it
    // has gone and closes every window left.
    void SaveInto(const ShownWindow& dialog, const std::string& folder, const std::string& name)
    {
        OpenFolderIn(dialog, folder);
        SaveAs(dialog, name);
        Session.Require(Session.WaitForWindowsBelow(1), "the file window closes");
        CloseEveryWindow();
    }
    // What the user sees of a window: its picture once it has painted, the window the
    // window manager keeps it above, its title.
    struct Seen
    {
        Picture picture;
        unsigned long transientFor = 0;
        std::string title;
    };
    Seen Look(const ShownWindow& window)
    {
        Seen seen;
        seen.picture = Session.CaptureSettled(window);
        seen.transientFor = Session.GetTransientFor(window);
        seen.title = Session.GetTitle(window);
        return seen;
    }
    // Right-click on the background and the context menu's screenshot row, by the keys: the
    // file window that opens. Both must be windows beyond those shown before the click (a
    // window an earlier script left is never taken for them).
    // With holdEnter, the hand lets go of Enter only once the file window has the keyboard.
    void ChooseSaveScreenshot(ShownWindow& dialog, bool holdEnter = false)
    {
        const size_t shownBefore = Session.NewWindows().size();
        ShownWindow menu;
        Session.Step("right-click the editor's background");
        Session.Click(BackgroundX, BackgroundY, 3);
        Session.Require(Session.WaitForNewWindow(menu, BundleEditorSession::StepMilliseconds, shownBefore + 1),
                        "the context menu shows");
        Session.Step("choose \"Save screenshot\" by the keys");
        Session.Require(Session.WaitForFocus(menu), "the menu has the keyboard");
        // The menu opens with no current row: the first Down makes the first one current.
        for (int row = 0; row <= ScreenshotMenuRow; ++row)
            Session.Type(XK_Down);
        if (holdEnter)
            Session.Require(Session.TypeHolding(XK_Return,
                                                [&] {
                                                    for (const ShownWindow& shown : Session.NewWindows())
                                                        if (shown.Id != menu.Id && Session.HasFocusWithin(shown.Id))
                                                            return true;
                                                    return false;
                                                }),
                            "the file window has the keyboard while Enter is still held");
        else
            Session.Type(XK_Return);
        // The file window may show at once.
        Session.Require(Session.WaitForWindowGone(menu), "the menu closes");
        Session.Require(Session.WaitForNewWindow(dialog, BundleEditorSession::StepMilliseconds, shownBefore + 1),
                        "the file window shows");
    }
    // Ends a script with every window of the editor closed by Escape.
    void CloseEveryWindow()
    {
        Session.Step("close every window by Escape");
        for (size_t open = Session.NewWindows().size(); open > 0; --open)
        {
            ShownWindow top;
            Session.Require(Session.WaitForNewWindow(top, BundleEditorSession::StepMilliseconds, open),
                            "the window shows");
            Session.Require(Session.WaitForFocus(top), "the window has the keyboard");
            Session.Type(XK_Escape);
            Session.Require(Session.WaitForWindowsBelow(open), "the window closes");
        }
    }

    static constexpr int PathFieldY = 45;
    static constexpr int NameFieldFromBottom = 52;
    static constexpr int OkFromBottom = 22;
    static constexpr int FirstFileRowY = 78;
    // The centre of a message box's row of buttons above its bottom edge.
    static constexpr int QuestionButtonFromBottom = 16;
    // The preset browser's row of buttons above its Close button, and its first preset.
    static constexpr int NewButtonFromBottom = 57;
    static constexpr int FirstPresetRowY = 45;

    // Started by the tests that look at the windows under a window manager, before the
    // session opens; it outlives the session, which closes what the editor left open.
    X11WindowManager WindowManager;
    BundleEditorSession Session{YLIB_VARNO_BUNDLE, HostFormat};
};
using VARNOBundleEditor = BundleEditorTest<BundleEditorSession::Format::VST3>;
using VARNOVST2BundleEditor = BundleEditorTest<BundleEditorSession::Format::VST2>;
} // namespace
