#pragma once

#include "controls/YEdit.h"
#include "core/YEventDispatcher.h"
#include "core/YEventSubscriber.h"
#include "graphics/YFont.h"
#include "platform/YWindowMessages.h"

#include "ControlTestStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Counts the changes and Enters an edit posts.
struct EditLog : YEventSubscriber
{
    void Watch(YEdit& edit)
    {
        edit.OnChange.Subscribe(this, &EditLog::Changed);
        edit.OnEnter.Subscribe(this, &EditLog::Entered);
    }
    void Changed(YControlEventArgs& /*args*/) { ++changes; }
    void Entered(YControlEventArgs& /*args*/) { ++enters; }

    int32_t changes = 0;
    int32_t enters = 0;
};

// Edits in a window of the control test style (DejaVu Sans 13 as font 0), without native
// window: each edit is sized and laid out where the test makes it; keys, characters and
// clicks go straight to the edit.
struct EditFixture : ::testing::Test
{
    EditFixture() { window.SetStyle(&style); }
    ~EditFixture() override { GlobalEventDispatcher().ExecutePendingEvents(); }

    template <typename Edit = YEdit>
    Edit& Make(const char16_t* text, bool multiLine = false, int32_t width = 200, int32_t height = 24)
    {
        auto* edit = new Edit(&window, YString("Edit"), YString(text), false);
        edit->SetMultiLine(multiLine);
        Place(*edit, width, height);
        log.Watch(*edit);
        return *edit;
    }
    // Measures the edit's children, sizes the edit and runs its geometry update (which
    // rebuilds its lines).
    static void Place(YControl& edit, int32_t width, int32_t height)
    {
        edit.Layout();
        edit.SetSize(width, height);
        edit.UpdateGeometry();
    }
    // Sizes a multi-line edit so that its text area is areaWidth wide (the vertical bar
    // takes its part beside it).
    static void SetAreaWidth(YEdit& edit, int32_t areaWidth, int32_t height)
    {
        Place(edit, edit.GetWidth(), height);
        const int32_t others = edit.GetWidth() - edit.GetControlRect().GetWidth();
        Place(edit, areaWidth + others, height);
    }
    int32_t TextWidth(const char16_t* text) { return style.normal.GetTextWidth(YString(text)); }

    static int32_t Send(YEdit& edit, int32_t type, uint32_t key, uint8_t modifiers = 0, char16_t character = 0)
    {
        YControlEvent event;
        event.Control = edit.GetWindowControl();
        event.Type = type;
        event.Key = key;
        event.Modifiers = modifiers;
        event.Character = character;
        return edit.ProcessEvent(event);
    }
    static int32_t Key(YEdit& edit, uint32_t key, uint8_t modifiers = 0)
    {
        return Send(edit, YControlEventType::KeyDown, key, modifiers);
    }
    static void Type(YEdit& edit, const char16_t* characters)
    {
        for (const char16_t* c = characters; *c; ++c)
            Send(edit, YControlEventType::Char, 0, 0, *c);
    }
    // A pointer event at a point of the edit (its coordinates).
    static int32_t Point(YEdit& edit, int32_t type, int32_t x, int32_t y, uint8_t modifiers = 0, int32_t wheel = 0)
    {
        YControlEvent event;
        event.Control = edit.GetWindowControl();
        event.Type = type;
        event.X = edit.GetWindowX() + x;
        event.Y = edit.GetWindowY() + y;
        event.Modifiers = modifiers;
        event.WheelDelta = wheel;
        return edit.ProcessEvent(event);
    }
    void RunPosted() { GlobalEventDispatcher().ExecutePendingEvents(); }
    static std::string TextOf(const YEdit& edit) { return edit.GetText().ToUtf8(); }
    static std::vector<std::pair<int32_t, int32_t>> Records(const YEdit& edit)
    {
        std::vector<std::pair<int32_t, int32_t>> records;
        for (const YEdit::Line& line : edit.GetLines())
            records.emplace_back(line.start, line.length);
        return records;
    }

    ControlTestStyle style;
    YControl window{nullptr, YString("W")};
    EditLog log;
};
