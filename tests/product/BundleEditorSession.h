#pragma once

// VARNO's editor as a musician meets it: the built bundle loaded by the test host, its
// editor view attached to a host window on the test display, the host's run loop, the
// user's hand through XTest. The windows the editor opens (menus, dialogs, the preset
// browser) are top-level windows of the display, found and read back here.
//
// The bundle is loaded as a VST 3 host loads it (its editor on the host's run loop) or as a
// VST 2 host loads its library (effEditOpen, then effEditIdle every 10 ms as the loop).
// The host's UI thread is the test's thread: it runs the host's loop, inside which the
// editor may run a modal loop of its own (a menu, a dialog). The user therefore plays on a
// thread of their own (Play): the user's calls below never run the host's loop.
//
// A script never hangs its test. Each of its waits has a deadline and the script as a whole
// the play's; a wait the script needs goes through Require, which ends the script there when
// it missed. Whenever a script ends, the session closes from the host's side every window
// the editor left open (the modal loops in them end), so that the host's loop gets control
// back; the play then fails, naming the step that missed, with a picture of the screen at
// that moment beside the other pictures ("screenshots/<suite>.<test>-missed.png").

#include "support/FileTestSupport.h"
#include "support/X11TestDisplay.h"
#include "vst2host/YVST2TestHost.h"
#include "vst3host/YVST3TestHost.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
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
        // Whether this shows what the earlier picture showed, but for a text caret's blink:
        // the pixels that differ fit in a caret's narrow column. A field with the keyboard
        // never shows the same picture twice on a machine too slow to look twice within
        // one blink.
        bool SameButForACaret(const Picture& earlier) const;
    };
    // A top-level window of the display with its place on the screen, and what the user
    // sees of it: the window manager's frame around it (the window itself where none
    // frames it).
    struct ShownWindow
    {
        unsigned long Id = 0;
        int X = 0, Y = 0, Width = 0, Height = 0;
        unsigned long Frame = 0;
        int FrameX = 0, FrameY = 0, FrameWidth = 0, FrameHeight = 0;
    };

    // The data roots (the user's and the common data, the home and configuration folders)
    // are a temporary folder, so that nothing the editor stores touches the real home. The
    // bundle stays loaded and keeps the folders it found first, so the folder is the test
    // program's one; each session starts with it empty.
    enum class Format
    {
        VST3,
        VST2
    };
    explicit BundleEditorSession(const std::string& bundlePath, Format format = Format::VST3);
    // A second session of the same test shares the first one's display (and its lock) and
    // its folders.
    BundleEditorSession(const std::string& bundlePath, X11TestDisplay& sharedDisplay, Format format = Format::VST3);
    ~BundleEditorSession();
    BundleEditorSession(const BundleEditorSession&) = delete;
    BundleEditorSession& operator=(const BundleEditorSession&) = delete;

    // Loads the bundle, prepares an instance, opens its editor in a host window and waits
    // until it painted; false (with the reason in GetError) when a step failed.
    bool Open();
    // Closes the editor view (removed, released); the instance stays.
    void CloseEditor();
    // Closes the editor, lets the instance go and opens the editor of a new instance of the
    // same bundle in the same host window, as a host does for another track (VST 3).
    // With a state, the new instance takes it (setState) before its editor opens, as a host
    // restores a saved session.
    bool OpenNewInstance(const std::vector<uint8_t>& state = {});
    // The instance's state as a host saves it (getState).
    std::vector<uint8_t> GetState();
    // The host follows the view's resize requests as hosts do: its window takes the size,
    // then the view's onSize (VST 3).
    void FollowResizeRequests();
    const std::string& GetError() const { return error; }
    // The folder the data roots are in (the environment names them from the program's start).
    static const TemporaryFolder& GetDataRoot();

    // The run loop the host hands the instance and its views: the session's own unless it
    // was given another (before Open), as a host hands every editor the same loop (Ardour).
    // The loop outlives the session's instance.
    void UseLoop(vst3host::RunLoop& shared);
    // The host resizes the open editor as a host's window is resized: the view's size
    // constraint for the size, the host's window, then the view's onSize (VST 3). False when
    // the view refused; the session's size follows.
    bool ResizeEditor(int wantedWidth, int wantedHeight);

    // The VST 3 host's objects (a VST 3 session only).
    vst3host::RunLoop& GetLoop() { return *hostLoop; }
    vst3host::MenuComponentHandler& GetHandler() { return handler; }
    Steinberg::Vst::IEditController& GetController() { return *instance->Controller; }
    // The editor view while it is open, else null.
    Steinberg::IPlugView* GetView() const { return view; }
    vst3host::Instance& GetInstance() { return *instance; }
    // The VST 2 host's effect (a VST 2 session, once opened).
    vst2host::Effect& GetEffect() { return *vst2Effect; }
    // The VST 2 host's record of the plug-in's calls (a VST 2 session, once opened).
    vst2host::Host& GetVST2Host() { return *vst2Host; }
    X11TestDisplay& GetDisplay() { return display; }
    // Where the host window is asked to stand on the screen; a second session's stands
    // beside the first. The host window is a managed top-level window, as a host's own is:
    // under a window manager it stands where that one puts it.
    void SetHostPosition(int x, int y);
    unsigned long GetHostWindow() const { return hostWindow; }
    // The host window's client area on the screen.
    int GetHostX() const { return hostX; }
    int GetHostY() const { return hostY; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    // Runs the host's loop for the milliseconds, or until done answers true.
    void Run(int milliseconds);
    bool RunUntil(const std::function<bool()>& done, int milliseconds);
    // A generous deadline for one step of a script (a window showing, the focus arriving): it
    // costs time only when something is wrong. A play's whole script has PlayMilliseconds.
    static constexpr int StepMilliseconds = 20000;
    static constexpr int PlayMilliseconds = 120000;
    // Runs the user's script on a thread of its own while this thread runs the host's loop.
    // True when the script ran to its end within the milliseconds and left no window open;
    // otherwise false, with the missed step (or the windows it left) in GetError. Either way
    // every window the editor opened is closed when it returns.
    bool Play(const std::function<void()>& script, int milliseconds = PlayMilliseconds);

    // --- The user's side (the script's thread, or the test's while no script plays) ---
    // Names what the script does next, for the report of a wait that misses. The test-only
    // switch YLIB_TEST_SKIP_CLICK=<step> leaves out the first click of the step of that name:
    // a test of the session itself breaks a step with it on purpose.
    void Step(const std::string& name);
    // Ends the script here unless met; the play then fails naming the step and what missed.
    void Require(bool met, const std::string& what);
    // Waits on the clock, not on the host's loop.
    static void Pause(int milliseconds);
    // The user's hand at a point of the editor: moves there, presses and releases the
    // button while the keys (keysyms, e.g. Control_L) are held.
    void Click(int x, int y, unsigned int button = 1, const std::vector<unsigned long>& keys = {});
    // A click (of the button) with keys held until what the click does has shown (the editor
    // reads the keys when it handles the click, which on a busy machine is well after the
    // button went up); false when it did not show within StepMilliseconds.
    bool ClickHolding(int x, int y, const std::vector<unsigned long>& keys, const std::function<bool()>& shown,
                      unsigned int button = 1);
    // The user's hand moves to a point of the editor (or beside it) without pressing.
    void MovePointer(int x, int y);
    // A key typed (pressed and released) with the keys held.
    void Type(unsigned long keysym, const std::vector<unsigned long>& keys = {});
    // A key pressed and held until done answers true (at most the milliseconds), then
    // released, as a hand that lets go of the key only after what it did has shown.
    bool TypeHolding(unsigned long keysym, const std::function<bool()>& done, int milliseconds = StepMilliseconds);
    void TypeText(const std::string& text);
    // Empties the text field that has the keyboard: to its end, then back over every character
    // (no held keys, which the field would read late on a busy machine).
    void ClearField();

    // The user's hand dragging from one point of the editor to another with the button held.
    void Drag(int fromX, int fromY, int toX, int toY);

    // The host's view of the plug-in: every parameter's normalised value, in order (VST 3).
    std::vector<double> GetParameterValues();
    // The host's audio thread: blocks processed one after the other until Stop, counted
    // (VST 3).
    class AudioThread
    {
    public:
        explicit AudioThread(BundleEditorSession& session);
        ~AudioThread() { Stop(); }
        AudioThread(const AudioThread&) = delete;
        AudioThread& operator=(const AudioThread&) = delete;
        int64_t GetBlockCount() const { return blocks.load(); }
        void Stop();

    private:
        std::atomic<bool> running{true};
        std::atomic<int64_t> blocks{0};
        std::thread thread;
    };

    // The host window's pixels as the server shows them.
    Picture CaptureEditor();
    // The host window's pixels once the editor has stopped repainting, running the host's
    // loop meanwhile (the test's thread, outside a play).
    Picture CaptureEditorSettled();
    Picture Capture(const ShownWindow& window);
    // The window as the user sees it: with the window manager's frame.
    Picture CaptureFrame(const ShownWindow& window);
    // The mapped top-level windows that were not there when the editor opened.
    std::vector<ShownWindow> NewWindows();
    // Waits until at least the count of new top-level windows show and the newest one has
    // painted (its picture stays the same), at most the milliseconds; the newest one.
    bool WaitForNewWindow(ShownWindow& shown, int milliseconds = StepMilliseconds, size_t atLeast = 1);
    // Waits until fewer than the count of new windows show.
    bool WaitForWindowsBelow(size_t count, int milliseconds = StepMilliseconds);
    // Waits until the window no longer shows (others may have come meanwhile).
    bool WaitForWindowGone(const ShownWindow& window, int milliseconds = StepMilliseconds);
    // Waits until the keyboard's focus is in the window (keys typed before would go elsewhere).
    bool WaitForFocus(const ShownWindow& window, int milliseconds = StepMilliseconds);
    // Clicks at (x, y) in the window until the keyboard's focus is in it: a click the window
    // never saw (a grab of the window before it not yet let go) is clicked again.
    bool ClickForFocus(const ShownWindow& window, int x, int y, int milliseconds = StepMilliseconds);
    // Waits until done answers true, checked every 20 ms.
    bool WaitUntil(const std::function<bool()>& done, int milliseconds = StepMilliseconds);
    // The window's pixels once they stayed the same for a while (it has painted).
    Picture CaptureSettled(const ShownWindow& window, int milliseconds = StepMilliseconds);
    // The whole screen's pixels.
    Picture CaptureScreen();
    // The user's hand at a point of a shown window.
    void ClickIn(const ShownWindow& window, int x, int y, unsigned int button = 1);
    // ClickHolding at a point of a shown window.
    bool ClickHoldingIn(const ShownWindow& window, int x, int y, const std::vector<unsigned long>& keys,
                        const std::function<bool()>& shown, unsigned int button = 1);
    // The window the window's owner asked the window manager to keep it above
    // (WM_TRANSIENT_FOR); 0 for none.
    unsigned long GetTransientFor(const ShownWindow& window);
    // The window's title (_NET_WM_NAME).
    std::string GetTitle(const ShownWindow& window);
    // The window's WM_CLASS as "name/class"; empty without one.
    std::string GetClass(unsigned long window);
    // The window that has the keyboard's focus (None, PointerRoot or a window), and the
    // host's hand putting it into a window (the host's own, as a host focuses its widgets).
    unsigned long GetFocusWindow();
    void FocusWindow(unsigned long window);
    // Whether the window or one of its children has the keyboard's focus.
    bool HasFocusWithin(unsigned long window);
    // The names of the atoms a property of atoms holds (_NET_WM_WINDOW_TYPE, _NET_WM_STATE).
    std::vector<std::string> GetAtoms(const ShownWindow& window, const char* property);
    // Whether the first window (a top-level window's id) shows above the second: their
    // frames' places in the screen's stacking order.
    bool IsStackedAbove(unsigned long window, unsigned long other);
    // Whether the window places itself, past any window manager (override-redirect).
    bool IsOverrideRedirect(const ShownWindow& window);
    // Whether the window asks the window manager for no decorations (_MOTIF_WM_HINTS).
    bool AsksForNoDecorations(const ShownWindow& window);

private:
    // What ends a script that missed a step or ran out of time.
    struct MissedStep
    {
        std::string what;
    };
    // On the script's thread: throws MissedStep once the play's deadline has passed.
    void CheckPlayTime() const;
    // Closes every window the editor left open from the host's side, as a window manager
    // does (WM_DELETE_WINDOW; Escape for one that stays; at last the server drops the
    // editor's connection), while the host's thread runs its loop. The titles it closed.
    std::vector<std::string> CloseLeftWindows();
    void ReleaseTheHand();
    void SaveScreenForTheMiss();
    // The broken-step switch: true once, for the first click of the step it names.
    bool SkipsThisClick();
    // The hand's click at (x, y) of the editor with the keys held until whileHeld returns,
    // which gives the answer (false for a skipped click).
    bool ClickWithKeysHeld(int x, int y, unsigned int button, const std::vector<unsigned long>& keys,
                           const std::function<bool()>& whileHeld);
    bool MakeInstance();
    bool OpenVST2Editor();
    // Shows the editor in the host window (made at the size once, then resized to it) and
    // waits for its paint.
    bool ShowIn(const std::function<bool()>& attach);
    BundleEditorSession(const std::string& bundlePath, X11TestDisplay* sharedDisplay, Format format);
    std::vector<ShownWindow> MappedTopLevels();

    std::string bundlePath;
    Format format;
    std::string error;
    std::unique_ptr<X11TestDisplay> ownDisplay;
    X11TestDisplay& display;
    int hostX, hostY;
    std::unique_ptr<vst3host::Module> module;
    vst3host::RunLoop loop;
    vst3host::RunLoop* hostLoop = &loop;
    vst3host::HostApplication application;
    vst3host::MenuComponentHandler handler;
    vst3host::PlugFrame frame;
    std::unique_ptr<vst3host::Instance> instance;
    Steinberg::IPlugView* view = nullptr;
    std::unique_ptr<vst2host::Host> vst2Host;
    std::unique_ptr<vst2host::Library> vst2Library;
    std::unique_ptr<vst2host::Effect> vst2Effect;
    bool vst2EditorOpen = false;
    unsigned long hostWindow = 0;
    int width = 0, height = 0;
    std::set<unsigned long> knownWindows;
    // The play in progress: its script's deadline and the step it is at.
    std::chrono::steady_clock::time_point playDeadline{};
    std::string step;
    std::string skippedClickStep;
    bool clickSkipped = false;
};
