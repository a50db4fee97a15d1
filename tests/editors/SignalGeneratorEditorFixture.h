/*
 * Builds a visible owner window around one signal generator editor and lets tests click its
 * buttons and check the mode it shows. SetUp subscribes the log to the control's change event and
 * to its generator's setting edits, then shows the window and runs the posted events. Clicks run
 * posted events too, so a test can check the result right after a click.
 */
#pragma once

#include "controls/YButton.h"
#include "controls/YPanel.h"
#include "core/YEventDispatcher.h"
#include "editors/YSignalGeneratorControl.h"
#include "gui/YWindowsModule.h"

#include "controls/ControlTestStyle.h"
#include "gui/WindowLifeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Every setting edit the control reports, with the field it names.
struct EditLog : YEventSubscriber
{
    void Edited(YSignalGeneratorEventArgs& args) { fields.push_back(args.Detail); }
    void Changed(YControlEventArgs& /*args*/) { ++changes; }
    // One entry per edit, in the order reported; a field edited twice is listed twice.
    std::vector<void*> fields;
    int32_t changes = 0;
};

// An owner window on the in-memory layer holding one signal generator editor.
struct SignalGeneratorEditor : WindowLifeTest
{
    void SetUp() override
    {
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, style, nullptr);
        owner = new YControl(module->GetDesktopControl(), YString("Owner"));
        owner->SetFlag(YControl::Flag::AutoSaveState, false);
        owner->CreateWindow(nullptr, YString("Owner"), true, YPoint{100, 100}, 700, 400, false);
        control = new YSignalGeneratorControl(owner, YString("Generator"));
        owner->SetClientLayoutControl(control);
        control->OnChange.Subscribe(&log, &EditLog::Changed);
        control->GetGenerator().SettingEdited.Subscribe(&log, &EditLog::Edited);
        owner->ShowWindow();
        RunPosted();
        // Changes reported while the window was being shown don't count; fields is not cleared
        // here.
        log.changes = 0;
    }
    void TearDown() override
    {
        // Posted events run first, while the controls they may refer to still exist; the windows
        // then close before the module goes.
        RunPosted();
        module->CloseYWindows();
        module.reset();
    }
    static void RunPosted()
    {
        // The second pass is for events that handlers of the first one post.
        GlobalEventDispatcher().ExecutePendingEvents();
        GlobalEventDispatcher().ExecutePendingEvents();
    }
    YSignalGenerator& generator() const { return control->GetGenerator(); }
    void Click(YButton& button)
    {
        // One pixel inside the top left corner: a button at (40, 20) is clicked at (41, 21).
        button.Click(button.GetWindowX() + 1, button.GetWindowY() + 1);
        RunPosted();
    }
    // The visible state the mode sync leaves: panel shown, buttons switched, conversion.
    void ExpectMode(int32_t mode) const
    {
        // A mode other than 0 or 1 expects both panels hidden, both buttons off and conversion
        // disabled.
        EXPECT_EQ(control->GetNormalPanel()->IsVisible(), mode == 0);
        EXPECT_EQ(control->GetHarmonicsPanel()->IsVisible(), mode == 1);
        EXPECT_EQ(control->GetNormalButton()->IsOn(), mode == 0);
        EXPECT_EQ(control->GetHarmonicsButton()->IsOn(), mode == 1);
        EXPECT_EQ(control->GetConvertButton()->IsEnabled(), mode == 0);
    }

    ControlTestStyle* style = new ControlTestStyle(); // the module's
    std::unique_ptr<YWindowsModule> module;
    YControl* owner = nullptr;
    YSignalGeneratorControl* control = nullptr;
    EditLog log;
};

