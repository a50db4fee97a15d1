// The envelope graph menu drawn with the built-in style on the in-memory layer for three
// selected points, written as PNG into "screenshots/" of the build tree.
#include "editors/YEnvelopeGraphMenu.h"

#include "controls/YSelector.h"
#include "data/YGlobals.h"
#include "editors/YEnvelopeGraph.h"
#include "editors/YGraphEditor.h"
#include "graphics/YBitmap.h"
#include "gui/YWindowsModule.h"
#include "guidesc/YMarkupText.h"
#include "styles/YTexturedStyle.h"

#include "graphics/FontFixture.h"
#include "gui/WindowLifeFixture.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Flag = YControl::Flag;

// Both far edges are inclusive: a control 10 wide at x 5 spans 5 to 14. Two controls stacked
// without a gap therefore differ by one row, which the strict comparisons in the test accept.
YRect RectInWindow(const YControl& control)
{
    return {control.GetWindowX(), control.GetWindowY(), control.GetWindowX() + control.GetWidth() - 1,
            control.GetWindowY() + control.GetHeight() - 1};
}

// Searches depth first and tests a child before its descendants. The root itself is not compared,
// and nullptr means no descendant carries the identifier.
YControl* FindByIdentifier(YControl& root, const char* identifier)
{
    for (YControl* child : root.GetChildren())
    {
        if (child->GetIdentifier().ToUtf8() == identifier)
            return child;
        if (YControl* found = FindByIdentifier(*child, identifier))
            return found;
    }
    return nullptr;
}

struct MenuPicture : WindowLifeTest
{
    MenuPicture()
    {
        // The markup maker is static state shared by the whole test program, as are the style
        // factory and the resource library, so the destructor puts all three back for the tests
        // that follow.
        YItemContent::SetMarkupMaker(&YMarkupText::Make);
        fonts.Copy(DejaVuFiles::Get().sans, "system");
        fonts.Copy(DejaVuFiles::Get().sansBold, "system");
        YGlobals::Get().GetResourceLibrary().Clear();
        YTexturedStyle::InstallStyleFactory();
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, nullptr, nullptr);
        opener = new YControl(module->GetDesktopControl(), YString("Opener"));
        opener->SetFlag(Flag::AutoSaveState, false);
        opener->CreateWindow(nullptr, YString("Opener"), true, YPoint{50, 50}, 300, 300, false);
        opener->ShowWindow();
        editor = new YGraphEditor(opener, YString("Graph"));
        editor->SetSize(280, 280);
        editor->AddGraph(&layer);
    }
    // The windows close and the module goes first, while the style factory, the library and the
    // markup maker are still in place. The editor was given the address of layer, and this body
    // finishes before that member is destroyed.
    ~MenuPicture() override
    {
        module->CloseYWindows();
        module.reset();
        YWindowsModule::SetStyleFactory(nullptr);
        YGlobals::Get().GetResourceLibrary().Clear();
        YItemContent::SetMarkupMaker(nullptr);
    }

    FontFolders fonts;
    YEnvelopeGraph layer;
    std::unique_ptr<YWindowsModule> module;
    YControl* opener = nullptr;
    YGraphEditor* editor = nullptr;
};
} // namespace

// The rows of items above the curvature panel with its 13 shapes, the smoothing panel
// below it and Close at the bottom.
TEST_F(MenuPicture, RowsStandAboveTheCurvatureAndSmoothingPanels)
{
    for (double x : {0.1, 0.5, 0.9})
    {
        YEnvelope::Point made(x, 0.5, 0.0);
        layer.GetEnvelope()->AddPoint(made);
    }
    // A named vector, because the menu may refill the caller's selection; it has to outlive the
    // menu.
    std::vector<int32_t> selection{0, 1, 2};
    YEnvelopeGraphMenu menu(*editor, layer, YPoint{10, 10}, selection, true);
    YBitmap picture;
    YRect drawing, curvature, smoothing, selector;
    // Runs inside ExecuteMenu while the popup is open, so the rectangles come from the finished
    // layout. EndModal stands last because it is what lets ExecuteMenu return.
    whenIdle = [&] {
        ASSERT_TRUE(menu.TakeScreenshot(picture));
        drawing = RectInWindow(*FindByIdentifier(menu, "DrawingMode"));
        curvature = RectInWindow(*FindByIdentifier(menu, "Curvature"));
        smoothing = RectInWindow(*FindByIdentifier(menu, "Smoothing"));
        selector = RectInWindow(*menu.GetCurvatureSelector());
        menu.EndModal(YEnvelopeGraphMenu::CloseResult);
    };
    menu.ExecuteMenu();
    // Only the hook fills the picture, so a positive width also shows that the hook ran.
    ASSERT_GT(picture.GetWidth(), 0);
    SaveScreenshot(picture, "YEnvelopeGraphMenu.png");

    EXPECT_LT(drawing.bottom, curvature.top);
    EXPECT_LT(curvature.bottom, smoothing.top);
    EXPECT_GE(selector.GetHeight(), YEnvelopeGraphMenu::ShapeIconSize);
    for (int32_t i = 0; i < YEnvelopeGraphMenu::ShapeCount; ++i)
        EXPECT_FALSE(menu.GetCurvatureSelector()->GetItemRect(i).IsEmpty()) << i;
}
