// A program linked against the libraries as a tool, a benchmark or a second product is: it
// names none of the files that fill the lower layers' hooks, so the linker keeps only what
// its own code reaches. The product's start (the plug-in editor layer's registration) gives
// it every hook while a module lives. This program holds this one test alone: any other
// test here would name files of those layers and keep them linked.

#include "controls/YEdit.h"
#include "controls/YNoteEntryControl.h"
#include "controls/YValueTextEntry.h"
#include "data/YModule.h"
#include "data/YResourceLibrary.h"
#include "dialogs/YColorEditor.h"
#include "dsp/YBufferPool.h"
#include "editor/YPluginEditorHooks.h"
#include "graphics/YFontLibrary.h"
#include "graphics/YItemContent.h"
#include "params/YHelperControls.h"
#include "styles/YTexturedStyle.h"
#include "window/YWindowInterface.h"

#include "gui/WindowLifeFixture.h"
#include "support/RecordingPlugin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct ProgramStart : WindowLifeTest
{
    // A hook of a lower layer and how the program sees it filled; the plug-in core's
    // editor hooks stay after the last module, the module parts' go with it.
    struct Hook
    {
        const char* name;
        std::function<bool()> filled;
        bool clearedWithTheModule = true;
    };

    // Presses the menu's first row once the popup's modal run waits.
    void ChooseFirstRowWhenShown()
    {
        whenIdle = [this] {
            for (uint32_t key : {VK_DOWN, VK_RETURN})
            {
                layer.InjectKeyDown(key);
                layer.InjectKeyUp(key);
            }
        };
    }
    // Ends the modal run over the owner once a window waits there, noting that one did.
    void CloseWhenShown(bool& shown)
    {
        whenIdle = [this, &shown] {
            if (YControl* box = owner->FindModalWindow())
            {
                shown = true;
                box->EndModal(1);
            }
        };
    }

    std::vector<Hook> Hooks()
    {
        return {
            {"popup menu runner",
             [this] {
                 ChooseFirstRowWhenShown();
                 const YPopupMenuEntry row{YString("Reset"), YString(), 0, 7};
                 return YControl::RunPopupMenu(*owner, &row, 1) == 7;
             }},
            {"note entry", [this] { return YHelperControls::CreateForNotes(entryParent); }},
            {"frequency entry", [this] { return YHelperControls::CreateForFrequencies(entryParent, 20.0, 20000.0); }},
            {"time entry", [this] { return YHelperControls::CreateForTimes(entryParent); }},
            {"mark-up maker",
             [] {
                 YItemContentRef content = YItemContentRef::MakeNew();
                 content.GetForWriting()->SetMarkup(YString("<b>Bold</b>"), false);
                 return content.Get()->markup != nullptr;
             }},
            {"value text entry", [] { return YValueTextEntry::Make(YValueTextRequest{}) != nullptr; }},
            {"information box",
             [this] {
                 bool shown = false;
                 CloseWhenShown(shown);
                 YControl::ShowControlHelp(*owner);
                 return shown;
             }},
            {"style configuration",
             [this] {
                 YTexturedStyle style;
                 style.AttachResourceLibrary(std::make_unique<YResourceLibrary>());
                 return std::unique_ptr<YControl>(style.CreateColorSettingsPanel(*owner)) != nullptr;
             }},
            {"colour editor's preset bar",
             [] {
                 YColorEditor editor(nullptr, YString("Editor"), YValueBinding<YColor>(YColor(0xFF000000u)));
                 return editor.GetPresets().GetNameButton() != nullptr;
             }},
            {"plug-in window",
             [this] {
                 RecordingPlugin plugin(YPluginIdentity{nullptr, YString("Probe"), YString()});
                 return std::unique_ptr<YWindowInterface>(plugin.CreateEditorWindow(owner.get(), YString("Probe"))) !=
                        nullptr;
             },
             false},
            {"parameter menu", [] { return YAudioPlugin::GetEditorHooks().runMenu != nullptr; }, false},
        };
    }

    void SetUp() override
    {
        owner = MakeWindow(nullptr, YString("Owner"));
        owner->SetHelp(YString("The owner's help."));
        owner->ShowWindow();
        entryParent = new YControl(owner.get(), YString("Entries"));
        new YEdit(owner.get(), YString(YNoteEntryControl::MainEditIdentifier), YString("440"), false);
    }

    std::unique_ptr<YControl> owner;
    YControl* entryParent = nullptr;
};
} // namespace

TEST_F(ProgramStart, TheProductsStartFillsEveryHookWhileAModuleLives)
{
    RegisterPluginEditorHooks();
    const std::vector<Hook> hooks = Hooks();
    const int sizeClass = YBufferPool::ClassFor(64);
    {
        YModule module;
        EXPECT_TRUE(IsFontLibraryStarted());
        for (const Hook& hook : hooks)
            EXPECT_TRUE(hook.filled()) << hook.name;
        YBufferPool::Release(YBufferPool::Acquire(64));
        EXPECT_GT(YBufferPool::GetIdleCount(sizeClass), 0);
    }
    EXPECT_EQ(YBufferPool::GetIdleCount(sizeClass), 0) << "the module's end gives the idle blocks back";
    for (const Hook& hook : hooks)
        EXPECT_EQ(hook.filled(), !hook.clearedWithTheModule) << hook.name << " after the module";
}
