#pragma once

#include "controls/YButton.h"
#include "core/YEventDispatcher.h"
#include "core/YEventSubscriber.h"
#include "gui/ControlPaintSupport.h"
#include "gui/FixedCellLayout.h"
#include "platform/YWindowMessages.h"

#include <string>
#include <vector>

// Writes down, in order, the clicks ("click Ok 25,15") and changes ("change Ok") of the
// buttons it watches.
struct ButtonLog : YEventSubscriber
{
    void Watch(YButton& button)
    {
        button.OnClick.Subscribe(this, &ButtonLog::Clicked);
        button.OnChange.Subscribe(this, &ButtonLog::Changed);
    }
    void Clicked(YControlPointArgs& args)
    {
        entries.push_back("click " + args.Control->GetIdentifier().ToUtf8() + " " + std::to_string(args.X) + "," +
                          std::to_string(args.Y));
    }
    void Changed(YControlEventArgs& args) { entries.push_back("change " + args.Control->GetIdentifier().ToUtf8()); }
    int32_t Count(const std::string& prefix) const
    {
        int32_t found = 0;
        for (const std::string& entry : entries)
            found += entry.rfind(prefix, 0) == 0 ? 1 : 0;
        return found;
    }

    std::vector<std::string> entries;
};

// A dialog window of 300 x 200 with buttons in fixed cells, laid out with the recording
// style on the in-memory window layer; it plays the user's mouse and keys through the
// window's event entry.
struct ButtonFixture : ControlPaintFixture
{
    ButtonFixture() { window.SetSize(300, 200); }
    ~ButtonFixture() override { GlobalEventDispatcher().ExecutePendingEvents(); }

    template <typename B = YButton, typename... Args>
    B& Add(const YRect& cell, const char* identifier, Args&&... args)
    {
        auto* button = new B(&window, YString(identifier), std::forward<Args>(args)...);
        cells.Add(*button, cell);
        return *button;
    }
    static YItemContentRef Caption(const char* text) { return YItemContentRef::MakeText(YString(text)); }

    // What the dispatcher holds runs: posted clicks and changes.
    void RunPosted() { GlobalEventDispatcher().ExecutePendingEvents(); }

    int32_t Send(int32_t type, int32_t x, int32_t y, uint8_t modifiers = 0, uint32_t key = 0, int32_t wheel = 0)
    {
        YControlEvent event;
        event.Control = &window;
        event.Type = type;
        event.X = x;
        event.Y = y;
        event.Modifiers = modifiers;
        event.Key = key;
        event.WheelDelta = wheel;
        return window.DispatchEvent(event);
    }
    // Send at a point of the control (control coordinates).
    int32_t SendAtControl(const YControl& control, int32_t type, int32_t x, int32_t y, uint8_t modifiers = 0,
                          int32_t wheel = 0)
    {
        return Send(type, control.GetWindowX() + x, control.GetWindowY() + y, modifiers, 0, wheel);
    }
    // The button's centre in window coordinates.
    static YPoint Centre(const YControl& control)
    {
        return YPoint{control.GetWindowX() + control.GetWidth() / 2, control.GetWindowY() + control.GetHeight() / 2};
    }
    void Press(const YControl& control, uint8_t modifiers = 0)
    {
        const YPoint centre = Centre(control);
        Send(YControlEventType::LeftButtonDown, centre.x, centre.y, modifiers);
    }
    void Release(int32_t x, int32_t y) { Send(YControlEventType::LeftButtonUp, x, y); }
    void ClickOn(const YControl& control)
    {
        Press(control);
        const YPoint centre = Centre(control);
        Release(centre.x, centre.y);
    }
    void Enter(int32_t type) { Send(type, 0, 0, 0, VK_RETURN); }
    static bool LooksDown(const YButton& button)
    {
        uint8_t state = 0;
        button.GetDrawState(state);
        return (state & 0x08) != 0;
    }

    YControl window{nullptr, YString("Dialog")};
    FixedCellLayout& cells = AddFixedCellLayout(window);
    ButtonLog log;
};
