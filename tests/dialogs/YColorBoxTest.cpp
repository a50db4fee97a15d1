/*
 * Clicks a colour box in a window on the in-memory layer and plays the user in the modal editor it
 * opens. A click on the box returns only after the editor's run has ended, so each test first
 * hands its script to WhenShown, then clicks, and the script ends the run itself. What the script
 * sees is stored in locals of the test and checked after the click. A run ended with 1 counts as
 * "Ok", with 2 as "Cancel".
 */
#include "dialogs/YColorBox.h"

#include "controls/YButton.h"
#include "controls/YColorStatic.h"
#include "core/YEventDispatcher.h"
#include "dialogs/YColorEditor.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorHSV.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"

#include "controls/ControlTestStyle.h"
#include "gui/WindowLifeFixture.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using Flag = YControl::Flag;

// All three components use the full byte range, the hue too, so a full turn is 255 and not 360.
YColor HSVColor(uint8_t h, uint8_t s, uint8_t v)
{
    YColor colour(0xFF000000u);
    HSVToRGB(colour, h, s, v);
    return colour;
}

// An owner window with a colour box that opens the editor, on the in-memory layer; while
// the editor's modal run waits, the script plays the user.
struct ColorBoxWindows : WindowLifeTest, YEventSubscriber
{
    void SetUp() override
    {
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, style, nullptr);
        owner = new YControl(module->GetDesktopControl(), YString("Owner"));
        owner->SetFlag(Flag::AutoSaveState, false);
        owner->CreateWindow(nullptr, YString("Owner"), true, YPoint{100, 100}, 200, 100, false);
        // The box is bound to the fixture's colour, so the tests can read previews straight from
        // bound. The last argument makes a click open the editor.
        box = new YColorBox(owner, YString("Box"), YValueBinding<YColor>::Bind(&bound), true);
        box->OnChange.Subscribe(this, &ColorBoxWindows::Changed);
        YLayout::Create<YSideLayout>(*owner, int32_t(YSideLayout::Top)).Append(*box);
        owner->ShowWindow();
    }
    void TearDown() override
    {
        // Posted events run while their controls still exist; after that the windows close and the
        // module goes.
        RunPosted();
        module->CloseYWindows();
        module.reset();
    }
    void Changed(YControlEventArgs& /*args*/) { ++changes; }
    static void RunPosted()
    {
        GlobalEventDispatcher().ExecutePendingEvents();
        // The second pass runs what the handlers of the first one posted.
        GlobalEventDispatcher().ExecutePendingEvents();
    }
    // The editor the box opened, once its run waits.
    YColorEditor* Editor() const { return dynamic_cast<YColorEditor*>(owner->FindModalWindow()); }
    // Only stores the script, so it must be called before the click. Locals captured by reference
    // have to live until the click returns.
    void WhenShown(std::function<void(YColorEditor&)> script)
    {
        whenIdle = [this, script] {
            YColorEditor* editor = Editor();
            ASSERT_NE(editor, nullptr) << "the editor runs modally over the box's window";
            script(*editor);
        };
    }

    ControlTestStyle* style = new ControlTestStyle(); // the module's
    std::unique_ptr<YWindowsModule> module;
    YControl* owner = nullptr;
    YColorBox* box = nullptr;
    YColor bound = YColor(0xFF204060u);
    int32_t changes = 0;
};
} // namespace

// The box previews every change of the editor; "Cancel" takes the old colour back even
// after previews, "Ok" keeps the last one.
TEST_F(ColorBoxWindows, CancelRestoresOkKeeps)
{
    for (const int32_t result : {2, 1})
    {
        SCOPED_TRACE(result);
        // Set behind the box's back, without an event. The editor still has to open with this
        // value, because the box reads it through the binding.
        bound = YColor(0xFF204060u);
        changes = 0;
        YColor previewed;
        WhenShown([&, result](YColorEditor& editor) {
            EXPECT_EQ(editor.GetIdentifier().ToUtf8(), "ColorEditor");
            EXPECT_EQ(editor.GetCaption().ToUtf8(), "Select a color");
            EXPECT_EQ(editor.GetColor(), YColor(0xFF204060u));
            EXPECT_EQ(editor.GetPreviousColorBox().ownColor, YColor(0xFF204060u));
            // Nine greys come first, so index 12 is the fourth hue of the brightest, fully
            // saturated row: 3 * 255 / 10 = 76.
            editor.GetSwatches()[12]->Click(0, 0);
            // The change travels as a posted event. Without this call bound would still hold the
            // old colour when the next line copies it.
            RunPosted();
            previewed = bound;
            editor.EndModal(result);
        });
        box->Click(0, 0);
        RunPosted();
        const YColor swatch = HSVColor(uint8_t(3 * 255 / 10), 255, 255);
        EXPECT_EQ(previewed, swatch) << "the box previewed the swatch";
        EXPECT_EQ(bound, result == 1 ? swatch : YColor(0xFF204060u));
        EXPECT_GE(changes, 3) << "the click, the preview and the end";
        EXPECT_EQ(owner->FindModalWindow(), nullptr);
    }
}

// The editor painted while it waits goes as PNG into the build tree; every swatch shows
// HSVToRGB of its place, the opening colour lies right of the current one.
TEST_F(ColorBoxWindows, APaintedEditorShowsItsSwatches)
{
    YBitmap picture;
    // Places and colours are copied out during the run, because the checks happen after the editor
    // has closed.
    std::vector<std::pair<YRect, YColor>> swatches;
    YRect current, previous;
    WhenShown([&](YColorEditor& editor) {
        ASSERT_TRUE(editor.TakeScreenshot(picture));
        for (YColorBox* swatch : editor.GetSwatches())
            swatches.emplace_back(YRect{swatch->GetWindowX(), swatch->GetWindowY(),
                                        swatch->GetWindowX() + swatch->GetWidth() - 1,
                                        swatch->GetWindowY() + swatch->GetHeight() - 1},
                                  swatch->GetColor());
        // Right and bottom are the last pixels inside the control, hence the - 1. Two controls
        // that touch therefore differ by one between right and left.
        const auto rectOf = [](const YControl& control) {
            return YRect{control.GetWindowX(), control.GetWindowY(), control.GetWindowX() + control.GetWidth() - 1,
                         control.GetWindowY() + control.GetHeight() - 1};
        };
        current = rectOf(editor.GetColorBox());
        previous = rectOf(editor.GetPreviousColorBox());
        editor.EndModal(2);
    });
    box->Click(0, 0);
    ASSERT_GT(picture.GetWidth(), 0);
    // Saved before the swatches are checked, so a failing colour leaves a picture to look at.
    SaveScreenshot(picture, "YColorEditor.png");

    // 9 greys plus 4 brightness levels with 2 saturations of 10 hues each: 9 + 4 * 2 * 10 = 89.
    ASSERT_EQ(swatches.size(), 89u);
    for (const auto& [rect, colour] : swatches)
    {
        // The size check makes sure the centre pixel read below lies well away from any edge.
        ASSERT_GT(rect.GetWidth(), 10);
        ASSERT_GT(rect.GetHeight(), 10);
        // The alpha bits are forced on, so only red, green and blue of the painted pixel are
        // compared.
        EXPECT_EQ(picture.GetPixel((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2).value | 0xFF000000u,
                  colour.value);
    }
    EXPECT_EQ(current.right + 1, previous.left) << "the two colours touch";
    EXPECT_EQ(picture.GetPixel((previous.left + previous.right) / 2, (previous.top + previous.bottom) / 2).value |
                  0xFF000000u,
              0xFF204060u);
}
