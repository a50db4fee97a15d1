#pragma once

#include "graphics/YDrawer.h"
#include "gui/YControlEvent.h"
#include "gui/YWindowControl.h"

#include <functional>
#include <memory>
#include <vector>

// An editor window of a fixed size that paints itself in one colour, counts its paints,
// writes down the key and character events it gets
// and tells onSizeChanged of each new size.
class RecordingEditorWindow : public YWindowControl
{
public:
    struct Key
    {
        int32_t Type;
        uint32_t Code;
        char16_t Character;
    };

    RecordingEditorWindow(int32_t width, int32_t height) : YWindowControl(nullptr, YString("Editor"))
    {
        SetFixedSize(width, height);
    }
    bool Paint(YDrawer& drawer) override
    {
        ++paints;
        drawer.FillRectangle(YRect{0, 0, GetWidth() - 1, GetHeight() - 1}, YColor{0xFF336699}, YBlendMode::Copy);
        return false;
    }
    int32_t ProcessEvent(YControlEvent& event) override
    {
        if (event.IsKeyEvent())
            keys.push_back(Key{event.Type, event.Key, event.Character});
        return event.IsKeyEvent() ? 1 : YWindowControl::ProcessEvent(event);
    }
    void SizeChanged(int32_t oldWidth, int32_t oldHeight, int32_t newWidth, int32_t newHeight) override
    {
        YWindowControl::SizeChanged(oldWidth, oldHeight, newWidth, newHeight);
        if (onSizeChanged)
            onSizeChanged(newWidth, newHeight);
    }

    int32_t paints = 0;
    std::vector<Key> keys;
    std::function<void(int32_t, int32_t)> onSizeChanged;
};

// A plug-in with an editor: CreateEditor makes a RecordingEditorWindow of the size given
// (none while hasEditor is off) and keeps it.
template <class Plugin>
class WithTestEditor : public Plugin
{
public:
    using Plugin::Plugin;
    using Plugin::SetEditorWindow;
    bool CreateEditor(YControl*) override
    {
        if (!window && hasEditor)
        {
            window = std::make_unique<RecordingEditorWindow>(width, height);
            SetEditorWindow(window.get());
        }
        return window != nullptr;
    }
    void DestroyPluginWindow() override
    {
        SetEditorWindow(nullptr);
        window.reset();
        ++windowsDestroyed;
    }
    ~WithTestEditor() override { SetEditorWindow(nullptr); }

    bool hasEditor = true;
    int32_t width = 600;
    int32_t height = 640;
    int32_t windowsDestroyed = 0;
    std::unique_ptr<RecordingEditorWindow> window;
};
