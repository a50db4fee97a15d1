#pragma once

// VARNO's editor as a musician meets it: the built bundle loaded by the test host, its
// editor view attached to a host window on the test display, the host's run loop, the
// user's hand through XTest. The windows the editor opens (menus, dialogs, the preset
// browser) are top-level windows of the display, found and read back here.
//
// The host's UI thread is the test's thread: it runs the host's loop, inside which the
// editor may run a modal loop of its own (a menu, a dialog). The user therefore plays on a
// thread of their own (Play): the user's calls below never run the host's loop.

#include "support/X11TestDisplay.h"
#include "vst3host/YVST3TestHost.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class BundleEditorSession
{
public:
    // Pixels read back from the server, 0xFFRRGGBB row by row.
    struct Picture
    {
        int Width = 0, Height = 0;
        std::vector<uint32_t> Pixels;
        uint32_t At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
        bool operator==(const Picture&) const = default;
        // Written as PNG (the build tree's screenshots folder when relative).
        void Save(const std::string& file) const;
        // The number of distinct colours.
        size_t CountColours() const;
    };
    // A top-level window of the display with its place on the screen.
    struct ShownWindow
    {
        unsigned long Id = 0;
        int X = 0, Y = 0, Width = 0, Height = 0;
    };

    explicit BundleEditorSession(const std::string& bundlePath);
    // A second session of the same test shares the first one's display (and its lock).
    BundleEditorSession(const std::string& bundlePath, X11TestDisplay& sharedDisplay);
    ~BundleEditorSession();
    BundleEditorSession(const BundleEditorSession&) = delete;
    BundleEditorSession& operator=(const BundleEditorSession&) = delete;

    // Loads the bundle, prepares an instance, opens its editor in a host window and waits
    // until it painted; false (with the reason in GetError) when a step failed.
    bool Open();
    // Closes the editor view (removed, released); the instance stays.
    void CloseEditor();
    const std::string& GetError() const { return error; }

    vst3host::RunLoop& GetLoop() { return loop; }
    vst3host::MenuComponentHandler& GetHandler() { return handler; }
    Steinberg::Vst::IEditController& GetController() { return *instance->Controller; }
    vst3host::Instance& GetInstance() { return *instance; }
    X11TestDisplay& GetDisplay() { return display; }
    // Where the host window stands on the screen; a second session's stands beside the first.
    void SetHostPosition(int x, int y);
    unsigned long GetHostWindow() const { return hostWindow; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    // Runs the host's loop for the milliseconds, or until done answers true.
    void Run(int milliseconds);
    bool RunUntil(const std::function<bool()>& done, int milliseconds);
    // Runs the user's script on a thread of its own while this thread runs the host's loop,
    // until the script ends (true) or the milliseconds have passed (false; the script is
    // still waited for, so its own waits must be bounded).
    bool Play(const std::function<void()>& script, int milliseconds);

    // --- The user's side (the script's thread, or the test's while no script plays) ---
    // Waits on the clock, not on the host's loop.
    static void Pause(int milliseconds);
    // The user's hand at a point of the editor: moves there, presses and releases the
    // button while the keys (keysyms, e.g. Control_L) are held.
    void Click(int x, int y, unsigned int button = 1, const std::vector<unsigned long>& keys = {});
    // A key typed (pressed and released) with the keys held.
    void Type(unsigned long keysym, const std::vector<unsigned long>& keys = {});
    void TypeText(const std::string& text);

    // The host window's pixels as the server shows them.
    Picture CaptureEditor();
    Picture Capture(const ShownWindow& window);
    // The mapped top-level windows that were not there when the editor opened.
    std::vector<ShownWindow> NewWindows();
    // Waits until at least the count of new top-level windows show, at most the
    // milliseconds; the newest one.
    bool WaitForNewWindow(ShownWindow& shown, int milliseconds, size_t atLeast = 1);
    // Waits until fewer than the count of new windows show.
    bool WaitForWindowsBelow(size_t count, int milliseconds);
    // The window's pixels once they stayed the same for a while (it has painted).
    Picture CaptureSettled(const ShownWindow& window, int milliseconds = 1500);
    // The user's hand at a point of a shown window.
    void ClickIn(const ShownWindow& window, int x, int y, unsigned int button = 1);

private:
    std::vector<ShownWindow> MappedTopLevels();

    std::string bundlePath;
    std::string error;
    std::unique_ptr<X11TestDisplay> ownDisplay;
    X11TestDisplay& display;
    int hostX, hostY;
    std::unique_ptr<vst3host::Module> module;
    vst3host::RunLoop loop;
    vst3host::HostApplication application;
    vst3host::MenuComponentHandler handler;
    vst3host::PlugFrame frame;
    std::unique_ptr<vst3host::Instance> instance;
    Steinberg::IPlugView* view = nullptr;
    unsigned long hostWindow = 0;
    int width = 0, height = 0;
    std::set<unsigned long> knownWindows;
};
