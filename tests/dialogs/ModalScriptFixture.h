#pragma once

#include "controls/YButton.h"
#include "controls/YStatic.h"
#include "dialogs/YMessageWindow.h"
#include "gui/YWindowsModule.h"

#include "controls/ListTestStyle.h"
#include "gui/WindowLifeFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A module on the in-memory layer with a shown owner window. The user's part of each
// modal run is scripted: every step runs once the GUI waits, with the deepest modal
// window, and may queue the next.
struct ModalScriptFixture : WindowLifeTest
{
    void SetUp() override
    {
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, style, nullptr);
        owner = new YControl(module->GetDesktopControl(), YString("Owner"));
        owner->SetFlag(YControl::Flag::AutoSaveState, false);
        owner->CreateWindow(nullptr, YString("Owner"), true, YPoint{100, 100}, 400, 240, false);
        owner->ShowWindow();
    }
    void TearDown() override
    {
        RunPosted();
        module->CloseYWindows();
        module.reset();
    }
    void Script(std::vector<std::function<void(YControl&)>> steps)
    {
        if (steps.empty())
            return;
        whenIdle = [this, steps] {
            YControl* shown = owner->FindModalWindow();
            ASSERT_NE(shown, nullptr) << "a modal window waits";
            while (YControl* deeper = shown->FindModalWindow())
                shown = deeper;
            std::vector<std::function<void(YControl&)>> rest(steps.begin() + 1, steps.end());
            Script(rest);
            steps.front()(*shown);
            RunPosted();
            if (!rest.empty())
                layer.InjectMouseMove(HandleOf(*owner), 1, 1);
        };
    }
    // Writes down the message box's text and closes it.
    std::function<void(YControl&)> CloseBox()
    {
        return [this](YControl& shown) {
            auto* box = dynamic_cast<YMessageWindow*>(&shown);
            ASSERT_NE(box, nullptr) << "a message box";
            boxes.push_back(box->GetInfo().GetPaintContent(nullptr, 0, 0).GetText().ToUtf8());
            box->GetButton(0)->Click(0, 0);
        };
    }
    void Type(const char16_t* text)
    {
        for (const char16_t* c = text; *c; ++c)
            layer.InjectChar(*c);
        system->ProcessPendingMessages();
        RunPosted();
    }
    static void RunPosted() { GlobalEventDispatcher().ExecutePendingEvents(); }

    ListTestStyle* style = new ListTestStyle(); // the module's
    std::unique_ptr<YWindowsModule> module;
    YControl* owner = nullptr; // the module's
    std::vector<std::string> boxes;
};
