#pragma once

#include "core/YArray.h"
#include "core/YCriticalSection.h"
#include "core/YEvent.h"
#include "core/YEventSubscriber.h"
#include "core/YString.h"
#include "gui/YRepaintRequests.h"
#include "window/YTimer.h"

#include <atomic>
#include <cstdint>

class YControl;
class YDataNode;
class YStyleInterface;
class YWin32WindowSystem;
class YWindowsModule;

// The argument of the help-export event: the window the help exporter has shown and laid
// out.
struct YWindowArgs : YEventArgs
{
    YControl* Window = nullptr;
};

// The window manager: one per process, shared by every GUI module (each holds one
// reference). It owns the window-system service, lists every window control that has a
// native window, keeps the shared styles with their reference counts and the repaint
// requests, and runs the frame timer whose tick delivers the deferred events and repaints.
//
// Everything here belongs to the GUI thread, except the repaint requests (any thread, see
// ScheduleRepaint) and the global reference with its count (under the windows lock).
class YWindows : public YEventSubscriber, public YTimer
{
public:
    // Reads the GPU settings ("GPU.xml") and starts the frame timer. GUI modules make the
    // manager through AcquireGlobal; tests may make their own.
    YWindows();
    // Stops the timer and deletes the window system. Styles still listed stay with their
    // holders.
    ~YWindows() override;

    YWindows(const YWindows&) = delete;
    YWindows& operator=(const YWindows&) = delete;

    // --- The process-wide manager ---
    // The manager of the process, or null while no GUI module exists.
    static YWindows* GetGlobal();
    // One more reference on the process-wide manager, made by the first call.
    static YWindows& AcquireGlobal();
    // Gives one reference back; the last one deletes the manager.
    static void ReleaseGlobal();
    int32_t GetReferenceCount() const { return referenceCount.load(std::memory_order_acquire); }

    // The GUI lock: held by the window procedure for each message and by the frame tick
    // for its whole run, so that the two never run the control tree at the same time.
    static YCriticalSection& GetGUILock();
    // The windows lock: guards the global reference, its count and the style list.
    static YCriticalSection& GetWindowsLock();

    // --- The window-system service ---
    YWin32WindowSystem* GetWindowSystem() const { return windowSystem; }
    // Makes a service available: nothing while one is in use; otherwise the given one (the
    // manager takes it over), else a new one, whose Initialize then runs. A service whose
    // Initialize throws is deleted and forgotten, and the exception goes on.
    void EnsureWindowSystem(YWin32WindowSystem* given);

    // --- The window list: every control that has a native window, in order of creation ---
    bool ContainsWindow(const YControl* control) const;
    void AddWindow(YControl* windowControl);
    void RemoveWindow(YControl* windowControl);
    const YArray<YControl*>& GetWindowList() const { return windowList; }
    // Whether the window system shows a window of the list.
    bool IsAnyWindowVisible() const;

    // --- Hiding (the window system records it, the window procedure reads it) ---
    // Hide time = now, hide deadline = now + 100 (milliseconds of the system timer).
    void RecordHide(uint64_t now);
    uint64_t GetHideTime() const { return hideTime; }
    uint64_t GetHideDeadline() const { return hideDeadline; }
    void ClearHideDeadline() { hideDeadline = 0; }

    // --- The wait cursor ---
    // -1 none, 1 busy: the cursor kind that overrides the controls' own.
    int32_t GetCursorOverride() const { return cursorOverride; }
    // Set the override to 1 and back to -1; the control of the foreground window then
    // refreshes the cursor at the pointer.
    void BeginWaitCursor();
    void EndWaitCursor();

    // --- Repaint requests ---
    // Asks for the control to be invalidated at the next tick; many requests before a tick
    // give one invalidation. GUI thread: other threads, the audio thread among them, keep
    // the control's handle (GetRepaintHandle) and request through it.
    void ScheduleRepaint(YControl* control);
    // The same through the control's handle, from any thread: never blocks or allocates,
    // and does nothing once the control is gone.
    static void ScheduleRepaint(YRepaintHandle handle);
    // Withdraws the control's pending request, if any (GUI thread).
    void CancelRepaint(YControl* control);
    // The control's weak handle for requests from any thread (taken on the GUI thread; the
    // control keeps its slot in its attachment table until it goes).
    static YRepaintHandle GetRepaintHandle(YControl* control);

    // --- The frame timer ---
    // The frame tick: runs the timer's own subscribers and the pending events of the event
    // system, invalidates the controls that asked for a repaint and hands every window's
    // dirty area to the window system. Does nothing while an error message box is open.
    void OnTimer() override;
    // The timer's period in milliseconds: 1000 / FPS.
    uint32_t GetFramePeriod() const { return GetPeriod(); }
    // Rewrites "GPU.xml" and restarts the timer with the period of the current FPS.
    void SaveGPUSettings();

    // --- Shared styles ---
    // Every style in use is listed once with its holders' count; modules whose style
    // settings are equal share one style, and a holder that wants to change its style
    // first takes a private copy (MakeStyleUnique). The list and the counts change under
    // the windows lock.
    // One more reference on the style; a style not yet listed is appended.
    void AddStyle(YStyleInterface* style);
    // One reference less; the last one removes the style from the list (the others keep
    // their order) and deletes it.
    void ReleaseStyle(YStyleInterface* style);
    // One more reference on the first listed style that matches the settings; otherwise a
    // new style (of the class the module's style factory makes) is listed, stored with the
    // module, loaded with the settings and its resources built, all under the lock, so that
    // a second module asking for the same settings waits and shares it. A new style that
    // fails to load is released and the exception goes on. Null when no style class is
    // installed.
    YStyleInterface* AcquireStyle(YWindowsModule& module, const YDataNode& settings);
    // A style the caller alone holds, in place of its reference on the given one: the style
    // itself when nobody else holds it, else a private copy loaded with its settings and
    // resources (the shared style then loses the caller's reference). Either way the
    // windows drawn with the style first let go of its data and ask for a new layout. A
    // copy that fails to load is released, the caller keeps its reference on the shared
    // style and the exception goes on; a style that cannot be copied throws YException.
    YStyleInterface* MakeStyleUnique(YStyleInterface* style);
    // The style's reference count, 0 when it is not listed.
    int32_t GetStyleReferenceCount(const YStyleInterface* style) const;
    int32_t GetStyleCount() const;
    // The listed style at the index, in list order.
    YStyleInterface* GetStyleAt(int32_t index) const;
    // Brings the windows up to date after the style changed: windows drawn with it are laid
    // out again, the others are asked for a new layout. No message is pumped meanwhile.
    void UpdateStyle(YStyleInterface* style);

    // --- Drag and drop: a drag runs exactly while a source is set ---
    YControl* GetDragSource() const { return dragSource; }
    void SetDragSource(YControl* source) { dragSource = source; }
    const YString& GetDragText() const { return dragText; }
    void SetDragText(const YString& text) { dragText = text; }

    // Run at once by the help exporter for each window it has shown and laid out.
    YEvent<YWindowArgs> OnHelpExport;

private:
    struct StyleEntry
    {
        YStyleInterface* Style;
        int32_t References;
    };

    int32_t FindStyle(const YStyleInterface* style) const;
    // Loads a newly listed style with the settings and builds its resources for the
    // module (when it has one); on any failure the style is released (and so deleted) and
    // the exception goes on.
    void LoadOrRelease(YStyleInterface* style, const YDataNode& settings, YWindowsModule* module);
    // The tick's steps under the lock: the timer's subscribers, deferred events, repaints,
    // flushes.
    void RunFrame();
    void RefreshForegroundCursor();

    std::atomic<int32_t> referenceCount{0};
    YWin32WindowSystem* windowSystem = nullptr;
    YArray<YControl*> windowList;
    uint64_t hideTime = 0;
    uint64_t hideDeadline = 0;
    int32_t cursorOverride = -1;
    YArray<StyleEntry> styles;
    YControl* dragSource = nullptr;
    YString dragText;
};
