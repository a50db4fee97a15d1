#pragma once

#include "core/YEventDispatcher.h"
#include "core/YStringArray.h"
#include "gui/YControl.h"
#include "gui/YControlEvent.h"
#include "gui/YCursorImage.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "platform/YMemoryNativeLayer.h"
#include "support/ManualClock.h"

#include "WindowManagerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// What the probes of one test did, in order ("a LeftUp", "panel DropData b item 5,6").
struct ProbeJournal
{
    std::vector<std::string> entries;
    bool recording = true;

    bool Has(const std::string& entry) const
    {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }
    // The entries that begin with the prefix ("a " for all of a's).
    std::vector<std::string> Starting(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& entry : entries)
            if (entry.rfind(prefix, 0) == 0)
                found.push_back(entry);
        return found;
    }
};

inline std::string EventName(int32_t type)
{
    static const char* const names[] = {"LeftDown",    "RightDown", "MiddleDown", "LeftUp",      "RightUp",
                                        "MiddleUp",    "LeftDouble", "RightDouble", "MiddleDouble", "Move",
                                        "Wheel",       "Enter",      "Leave",       "KeyDown",      "KeyUp",
                                        "Char",        "FocusGained", "FocusLost", "Activation",   "Hidden",
                                        "20",          "Activated"};
    return type >= 0 && type < int32_t(std::size(names)) ? names[type] : std::to_string(type);
}

inline std::string IdOf(const YControl* control)
{
    return control ? control->GetIdentifier().ToUtf8() : "-";
}

// A control that writes what it is asked into the journal and answers as the test sets it:
// event types it handles (others go to the base), a cursor kind and image, whether it
// takes dragged data or dropped files, whether it may close.
class Probe : public YControl
{
public:
    Probe(YControl* parent, const char* identifier, ProbeJournal& journal)
        : YControl(parent, YString(identifier)), journal(journal)
    {
    }

    // The control's rectangle in window coordinates.
    void Place(int32_t left, int32_t top, int32_t width, int32_t height)
    {
        SetWindowPosition(left, top);
        SetSize(width, height);
    }

    int32_t ProcessEvent(YControlEvent& event) override
    {
        Record(EventName(event.Type));
        return handled.count(event.Type) ? 1 : YControl::ProcessEvent(event);
    }
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override
    {
        if (!cursorKind)
            return YControl::GetCursorShape(pointX, pointY, cursor);
        cursor = cursorImage;
        return *cursorKind;
    }
    bool DragOver(YControl* source, const YString& text, int32_t pointX, int32_t pointY) override
    {
        Record("DragOver " + Describe(source, text, pointX, pointY));
        return takesDrags || YControl::DragOver(source, text, pointX, pointY);
    }
    bool DropData(YControl* source, const YString& text, int32_t pointX, int32_t pointY) override
    {
        Record("DropData " + Describe(source, text, pointX, pointY));
        if (dropThrows)
            throw std::runtime_error("drop failed");
        return takesDrags || YControl::DropData(source, text, pointX, pointY);
    }
    void EndDrag(YControl* target, const YString& text, int32_t pointX, int32_t pointY, bool accepted) override
    {
        Record("EndDrag " + Describe(target, text, pointX, pointY) + (accepted ? " accepted" : " refused"));
    }
    bool AcceptFiles(const YStringArray& files) override
    {
        Record("AcceptFiles " + std::to_string(files.GetCount()));
        return acceptsFiles;
    }
    bool QueryClose() override { return closable; }

    std::set<int32_t> handled;
    std::optional<int32_t> cursorKind;
    YCursorImage* cursorImage = nullptr;
    bool takesDrags = false;
    bool dropThrows = false;
    bool acceptsFiles = true;
    bool closable = true;

private:
    static std::string Describe(const YControl* control, const YString& text, int32_t pointX, int32_t pointY)
    {
        return IdOf(control) + " " + text.ToUtf8() + " " + std::to_string(pointX) + "," + std::to_string(pointY);
    }
    void Record(const std::string& what)
    {
        if (journal.recording)
            journal.entries.push_back(GetIdentifier().ToUtf8() + " " + what);
    }

    ProbeJournal& journal;
};

// The in-memory layer, noting the raw shape of every standard cursor shown (in a list a
// test may reserve room in) and counting the capture changes instead of logging them.
class CursorLayer : public YMemoryNativeLayer
{
public:
    void SetStandardCursor(int32_t shape) override { shapes.push_back(shape); }
    int32_t LastShape() const { return shapes.empty() ? -100 : shapes.back(); }

    std::vector<int32_t> shapes;
    int32_t captureChanges = 0;

protected:
    void OnCaptureChanged(YNativeWindowHandle) override { ++captureChanges; }
};

// A shown, active window of 400 x 300 at (200, 100) on the in-memory layer, listed with the
// process-wide window manager (so that the window procedure routes the layer's input into
// it, and the drag state is there), holding the keyboard focus, with this tree of probes
// (window coordinates) linked into a tab ring in this order:
//   W      (0, 0) 400 x 300
//   panel  (20, 20) 200 x 200
//     a    (30, 30) 50 x 50
//     b    (100, 30) 50 x 50
//   c      (250, 20) 100 x 100
class ControlRoutingTest : public testing::Test
{
protected:
    static constexpr int32_t ScreenX = 200;
    static constexpr int32_t ScreenY = 100;

    ControlRoutingTest()
    {
        YNativeLayer::Install(&layer);
        YWindows::AcquireGlobal().EnsureWindowSystem(nullptr);
        system = YWindows::GetGlobal()->GetWindowSystem();
        window = MakeWindow("W", ScreenX, ScreenY);
        panel = new Probe(window.get(), "panel", journal);
        panel->Place(20, 20, 200, 200);
        a = new Probe(panel, "a", journal);
        a->Place(30, 30, 50, 50);
        b = new Probe(panel, "b", journal);
        b->Place(100, 30, 50, 50);
        c = new Probe(window.get(), "c", journal);
        c->Place(250, 20, 100, 100);
        window->BuildTabOrder();
        handle = system->GetNativeHandle(window.get());
        layer.SetFocus(handle);
        Pump();
        journal.entries.clear();
    }

    ~ControlRoutingTest() override
    {
        others.push_back(std::move(window));
        for (auto& made : others)
        {
            YWindows::GetGlobal()->RemoveWindow(made.get());
            system->DestroyNativeWindow(made.get());
        }
        others.clear();
        YWindows::GetGlobal()->SetDragSource(nullptr);
        YWindows::ReleaseGlobal();
        YNativeLayer::Install(nullptr);
        GlobalEventDispatcher().ExecutePendingEvents();
    }

    // A shown window control of 400 x 300 with a native window at the screen point.
    std::unique_ptr<Probe> MakeWindow(const char* identifier, int32_t screenX, int32_t screenY)
    {
        auto made = std::make_unique<Probe>(nullptr, identifier, journal);
        made->SetSize(400, 300);
        system->CreateNativeWindow(made.get(), YString("Test"), false, YPoint{screenX, screenY}, 400, 300, false);
        made->SetFlag(YControl::Flag::HasNativeWindow, true);
        YWindows::GetGlobal()->AddWindow(made.get());
        system->Show(made.get());
        made->SetFlag(YControl::Flag::WindowActive, true);
        return made;
    }

    void Pump()
    {
        YNativeMessage message;
        while (layer.PeekMessage(message, 0, 0, true))
            layer.DispatchMessage(message);
    }

    // Input through the layer and the window procedure, at window points.
    void Move(int32_t x, int32_t y)
    {
        layer.InjectMouseMove(handle, x, y);
        Pump();
    }
    void Press(uint32_t button, int32_t x, int32_t y)
    {
        layer.InjectButtonDown(handle, button, x, y);
        Pump();
    }
    void Release(uint32_t button, int32_t x, int32_t y)
    {
        layer.InjectButtonUp(handle, button, x, y);
        Pump();
    }
    void Key(uint32_t virtualKey)
    {
        layer.InjectKeyDown(virtualKey);
        layer.InjectKeyUp(virtualKey);
        Pump();
    }
    // Moves the pointer without a message, for events dispatched straight to the window.
    void PointAt(int32_t x, int32_t y) { layer.SetCursorPos(YNativePoint{ScreenX + x, ScreenY + y}); }

    GPUSettingsFolder gpuSettings; // the manager reads "GPU.xml" of the test's own
    ManualClock clock;
    CursorLayer layer;
    YWin32WindowSystem* system = nullptr;
    ProbeJournal journal;
    std::unique_ptr<Probe> window;
    Probe* panel = nullptr;
    Probe* a = nullptr;
    Probe* b = nullptr;
    Probe* c = nullptr;
    std::vector<std::unique_ptr<Probe>> others; // further windows of a test
    YNativeWindowHandle handle = 0;
};
