// The step sequence editor of a generator with the built-in style on the in-memory window
// layer, written as "screenshots/YStepSequenceEditor.png".
#include "editors/YStepSequenceEditor.h"

#include "controls/YButton.h"
#include "controls/YKnob.h"
#include "core/YEventDispatcher.h"
#include "data/YGlobals.h"
#include "editors/YGraphEditor.h"
#include "generators/YSignalGenerator.h"
#include "graphics/YBitmap.h"
#include "gui/YWindowsModule.h"
#include "styles/YCaptionButtons.h"
#include "styles/YStyleCaption.h"

#include "gui/WindowLifeFixture.h"
#include "toolwindows/BuiltInStyleModule.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace
{
using Flag = YControl::Flag;

// Each test gets a running module with a shown opener window. The test itself creates the editor,
// since the generator has to be filled in first, and TearDown dismantles everything in dependency
// order.
struct StepEditorPicture : WindowLifeTest
{
    void SetUp() override
    {
        StartBuiltInStyleModule(module, fonts);
        opener = new YControl(module->GetDesktopControl(), YString("Opener"));
        opener->SetFlag(Flag::AutoSaveState, false);
        opener->CreateWindow(nullptr, YString("Opener"), true, YPoint{100, 100}, 400, 240, false);
        opener->ShowWindow();
        YSignalGenerator::InitCatalogue();
        caption.CaptionHeight = 24;
        caption.CaptionImageHeight = 24;
        caption.ContentLeftBorder = 4;
        caption.ContentRightBorder = 4;
        caption.ContentTopBorder = 2;
        caption.ContentBottomBorder = 2;
    }
    void TearDown() override
    {
        // The editor goes first, while the module and the opener it was created from still exist.
        // Events still queued then run before the windows close and the module is destroyed.
        editor.reset();
        GlobalEventDispatcher().ExecutePendingEvents();
        module->CloseYWindows();
        module.reset();
        YGlobals::Get().GetResourceLibrary().Clear();
    }
    // Counts the distinct colour values inside the control's rectangle, taking picture pixels as
    // window coordinates. Pixels outside the picture are skipped, so a control lying wholly
    // outside yields 0 and an evenly filled one yields 1.
    static size_t Shades(const YBitmap& picture, const YControl& control)
    {
        std::set<uint32_t> seen;
        for (int32_t y = control.GetWindowY(); y < control.GetWindowY() + control.GetHeight(); ++y)
            for (int32_t x = control.GetWindowX(); x < control.GetWindowX() + control.GetWidth(); ++x)
                if (x >= 0 && y >= 0 && x < picture.GetWidth() && y < picture.GetHeight())
                    seen.insert(picture.GetPixel(x, y).value);
        return seen.size();
    }

    FontFolders fonts;
    std::unique_ptr<YWindowsModule> module;
    YControl* opener = nullptr; // the module's
    // Declared before the editor, as is the generator, because the editor's caption is attached
    // through a pointer to this object.
    YStyleCaption caption;
    YSignalGenerator generator;
    std::unique_ptr<YStepSequenceEditor> editor;
};
} // namespace

TEST_F(StepEditorPicture, TheGeneratorsEditorShowsGraphTypesAndKnobs)
{
    generator.StepItemCount = 8;
    generator.StepBaseLowest = false;
    for (int32_t i = 0; i < 8; ++i)
    {
        // The values cycle through -0.4, 0.2 and 0.8, so neighbouring steps always differ and both
        // signs appear.
        generator.Edited.StepValues[i] = (i % 3 - 1) * 0.6 + 0.2;
        // Gives the eight distinct types 0, 5, 10 up to 35; the modulo would only wrap from a
        // ninth step on.
        generator.StepTypes[i] = (i * 5) % 37;
    }
    editor = YStepSequenceEditor::CreateForGenerator(*opener, generator);
    editor->SetFlag(Flag::AutoSaveState, false);
    YCaptionButtons::Attach(*editor, &caption);
    editor->ShowWindow();
    editor->RelayoutWindow();
    YBitmap picture;
    ASSERT_TRUE(editor->TakeScreenshot(picture));
    ASSERT_GT(picture.GetWidth(), 300);
    SaveScreenshot(picture, "YStepSequenceEditor.png");

    YGraphEditor& graph = editor->GetGraph();
    EXPECT_GE(graph.GetWidth(), 300);
    EXPECT_GE(graph.GetHeight(), 200);
    EXPECT_GT(Shades(picture, graph), 8u) << "the graph paints its axes and the waveform";
    // Samples both ends of the range 0 to 36 that the modulo above allows.
    for (int32_t type : {0, 1, 36})
    {
        const YButton& button = *editor->GetTypeButton(type);
        EXPECT_GT(button.GetWidth(), 0) << type;
        EXPECT_GT(Shades(picture, button), 2u) << "type " << type << " shows its icon";
    }
    EXPECT_GT(editor->GetCountKnob().GetWidth(), 0);
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(editor->GetQuantizationKnob(), nullptr);
    EXPECT_GT(editor->GetQuantizationKnob()->GetWidth(), 0);
}
