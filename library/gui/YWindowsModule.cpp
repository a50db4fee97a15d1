#include "gui/YWindowsModule.h"

#include "core/YEntryGuard.h"
#include "core/YErrorMessages.h"
#include "core/YException.h"
#include "core/YScopedLock.h"
#include "gui/YControl.h"
#include "gui/YWindows.h"

#include <algorithm>
#include <atomic>

namespace
{
std::atomic<YStyleFactory> g_styleFactory{nullptr};
}

YWindowsModule::YWindowsModule() : windows(YWindows::AcquireGlobal()) {}

YWindowsModule::~YWindowsModule()
{
    CloseYWindows();
    // Deleted before the manager may go: the windows leave its list.
    desktop.reset();
    YWindows::ReleaseGlobal();
}

void YWindowsModule::InitializeGUI(const YDataNode* description, YStyleInterface* givenStyle,
                                   YWin32WindowSystem* windowSystem)
{
    try
    {
        windows.EnsureWindowSystem(windowSystem);
        if (!desktop)
        {
            desktop = std::make_unique<YControl>();
            desktop->MakeWindowRoot(*this);
        }
        if (style)
            return;
        if (givenStyle)
        {
            style = givenStyle;
            windows.AddStyle(style);
        }
        else
        {
            CreateStyle(description);
        }
    }
    catch (const YException& exception)
    {
        ShowErrorMessage(YString::Literal("Could not initialize the GUI subsystem.\n\nError: ").View() +
                         exception.GetMessage().View());
        DropDesktopAndStyle();
        throw;
    }
}

void YWindowsModule::CloseYWindows()
{
    RunGuarded("YWindowsModule::CloseYWindows", [this] {
        // The module's windows go before the desktop control, newest first; each one's end
        // takes it (and no other) out of the list.
        const YArray<YControl*>& listed = windows.GetWindowList();
        for (int32_t i = listed.GetCount() - 1; i >= 0; i = std::min(i - 1, listed.GetCount() - 1))
            if (listed[i]->GetModule() == this)
                delete listed[i];
        DropDesktopAndStyle();
    });
}

void YWindowsModule::DropDesktopAndStyle()
{
    desktop.reset();
    if (style)
    {
        YStyleInterface* const released = style;
        style = nullptr;
        windows.ReleaseStyle(released);
    }
}

void YWindowsModule::CreateStyle(const YDataNode* description)
{
    const YStyleFactory factory = g_styleFactory.load(std::memory_order_acquire);
    YStyleInterface* const made = factory ? factory(*this, description) : nullptr;
    if (!made)
        throw YException(YString::Literal("No style couldn't be created. Ensure you have any fonts installed in your "
                                          "operating system. Consider reinstalling the software and/or operating "
                                          "system."));
    style = made;
    windows.AddStyle(style);
}

void YWindowsModule::SetStyleFactory(YStyleFactory factory)
{
    g_styleFactory.store(factory, std::memory_order_release);
}

void YWindowsModule::ApplyStyleSettings(const YDataNode& settings)
{
    YScopedLock held(lock);
    styleSettings.Merge(settings);
}

void YWindowsModule::GetStyleSettings(YDataNode& copy)
{
    YScopedLock held(lock);
    copy.Assign(styleSettings);
}
