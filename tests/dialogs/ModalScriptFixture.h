#pragma once

#include "controls/YButton.h"
#include "controls/YStatic.h"
#include "dialogs/YMessageWindow.h"
#include "gui/YWindowsModule.h"

#include "controls/ListTestStyle.h"
#include "gui/WindowLifeFixture.h"
#include "toolwindows/YToolWindowModuleParts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The user's part of each modal run, scripted: every step runs once the GUI waits, with the
// deepest modal window over the fixture's modal owner, and may queue the next.
struct ModalScriptTest : WindowLifeTest
{
    using Step = std::function<void(YControl&)>;

    void Script(std::vector<Step> steps)
    {
        if (steps.empty())
            return;
        whenIdle = [this, steps] {
            YControl* const over = ModalOwner();
            YControl* shown = over ? over->FindModalWindow() : nullptr;
            ASSERT_NE(shown, nullptr) << "a modal window waits";
            while (YControl* deeper = shown->FindModalWindow())
                shown = deeper;
            std::vector<Step> rest(steps.begin() + 1, steps.end());
            Script(rest);
            steps.front()(*shown);
            RunPosted();
            // A wait that finds nothing to do ends the run: the next step needs one more.
            if (!rest.empty())
                layer.InjectMouseMove(HandleOf(NudgedWindow()), 1, 1);
        };
    }
    // Presses the message box's button of the index and writes down its text.
    Step PressBoxButton(int32_t index)
    {
        return [this, index](YControl& shown) {
            auto* box = dynamic_cast<YMessageWindow*>(&shown);
            ASSERT_NE(box, nullptr) << "a message box";
            boxes.push_back(box->GetInfo().GetPaintContent(nullptr, 0, 0).GetText().ToUtf8());
            box->GetButton(index)->Click(0, 0);
        };
    }
    // Writes down the message box's text and closes it.
    Step CloseBox() { return PressBoxButton(0); }
    static void RunPosted() { GlobalEventDispatcher().ExecutePendingEvents(); }

    std::vector<std::string> boxes;

protected:
    // The window the scripted modal windows stand over; none while it is not there.
    virtual YControl* ModalOwner() const = 0;
    // The window that gets a mouse move when a step queues the next.
    virtual YControl& NudgedWindow() const = 0;
};

// A module on the in-memory layer with a shown owner window, over which the modal runs are
// scripted; the user types and presses keys into its focused window.
struct ModalScriptFixture : ModalScriptTest
{
    void SetUp() override
    {
        RegisterAllModuleParts();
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
    void Type(const char16_t* text)
    {
        for (const char16_t* c = text; *c; ++c)
            layer.InjectChar(*c);
        system->ProcessPendingMessages();
        RunPosted();
    }
    // A key as the window layer delivers it to the focused window.
    void Press(uint32_t key)
    {
        layer.InjectKeyDown(key);
        layer.InjectKeyUp(key);
        system->ProcessPendingMessages();
        RunPosted();
    }

    ListTestStyle* style = new ListTestStyle(); // the module's
    std::unique_ptr<YWindowsModule> module;
    YControl* owner = nullptr; // the module's

protected:
    YControl* ModalOwner() const override { return owner; }
    YControl& NudgedWindow() const override { return *owner; }
};
