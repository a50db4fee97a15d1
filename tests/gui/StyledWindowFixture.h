#pragma once

// Windows drawn with the built-in textured style on the in-memory layer: the system font
// folder holds DejaVu Sans, the window module runs, and an "Opener" window stands ready to
// own the window under test.
#include "data/YGlobals.h"
#include "gui/YControl.h"
#include "gui/YWindowsModule.h"
#include "styles/YTexturedStyle.h"

#include "graphics/FontFixture.h"
#include "gui/WindowLifeFixture.h"

#include <memory>
#include <string>

struct StyledWindowTest : WindowLifeTest
{
    StyledWindowTest()
    {
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        YGlobals::Get().GetResourceLibrary().Clear();
        YTexturedStyle::InstallStyleFactory();
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, nullptr, nullptr);
        opener = new YControl(module->GetDesktopControl(), YString("Opener"));
        opener->SetFlag(YControl::Flag::AutoSaveState, false);
        opener->CreateWindow(nullptr, YString("Opener"), true, YPoint{50, 50}, 200, 100, false);
        opener->ShowWindow();
    }
    ~StyledWindowTest() override
    {
        module->CloseYWindows();
        module.reset();
        YWindowsModule::SetStyleFactory(nullptr);
        YGlobals::Get().GetResourceLibrary().Clear();
    }

    // A control's rectangle in its window's pixels (inclusive).
    static YRect RectInWindow(const YControl& control)
    {
        return {control.GetWindowX(), control.GetWindowY(), control.GetWindowX() + control.GetWidth() - 1,
                control.GetWindowY() + control.GetHeight() - 1};
    }
    // The first control below root with the identifier, depth first; null when none.
    static YControl* FindIn(YControl& root, const std::string& identifier)
    {
        for (YControl* child : root.GetChildren())
        {
            if (child->GetIdentifier().ToUtf8() == identifier)
                return child;
            if (YControl* found = FindIn(*child, identifier))
                return found;
        }
        return nullptr;
    }

    FontFolders fonts;
    std::unique_ptr<YWindowsModule> module;
    YControl* opener = nullptr;
};
