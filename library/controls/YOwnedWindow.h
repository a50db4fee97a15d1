#pragma once

#include "core/YEventSubscriber.h"
#include "gui/YControl.h"

#include <memory>
#include <utility>

// A window a control keeps for itself (a menu it shows, kept after it closed) that is also
// one of its module's listed windows: the module's shutdown deletes every listed window,
// so the window may go before its holder. The holder deletes the window it holds and
// forgets one that something else deleted first: one owner, whichever closes first. Where
// the holder is destroyed, the window's class must be complete.
template <class Window>
class YOwnedWindow final : public YEventSubscriber
{
public:
    YOwnedWindow() = default;
    ~YOwnedWindow() override { Reset(); }
    YOwnedWindow(const YOwnedWindow&) = delete;
    YOwnedWindow& operator=(const YOwnedWindow&) = delete;

    Window* Get() const { return window; }
    Window* operator->() const { return window; }
    Window& operator*() const { return *window; }
    explicit operator bool() const { return window != nullptr; }

    // Takes the window over (null: none) and deletes the one held before.
    void Reset(Window* replacement = nullptr)
    {
        static_assert(sizeof(Window) > 0, "the window's class is complete where its holder deletes it");
        if (replacement)
            replacement->OnDestroy.Subscribe(this, &YOwnedWindow::Forget);
        delete std::exchange(window, replacement);
    }
    // Hands the window to the caller, who owns it from then on.
    std::unique_ptr<Window> Release()
    {
        if (window)
            window->OnDestroy.RemoveSubscriber(this);
        return std::unique_ptr<Window>(std::exchange(window, nullptr));
    }

private:
    // While the holder deletes its window itself the pointer is cleared already.
    void Forget(YControlEventArgs& args)
    {
        if (args.Control == window)
            window = nullptr;
    }

    Window* window = nullptr;
};
