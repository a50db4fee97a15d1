#include "controls/YRepeatButton.h"
#include "controls/YTabSet.h"
#include "core/YNameIndex.h"
#include "graphics/YAlphaMask.h"
#include "gui/YLinearLayout.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"

#include "ControlTestStyle.h"
#include "X11ScreenshotFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using Flag = YControl::Flag;

// The control test style with tabs: a tab is filled in its colour (the selected one
// lighter) and framed, and the two arrow icons are triangles of 7 x 9.
class TabScreenshotStyle : public ControlTestStyle
{
public:
    static constexpr YColor Tab{0xFFA0B4D0};
    static constexpr YColor SelectedTab{0xFFF4F8FF};
    static constexpr YColor TabFrame{0xFF304060};

    TabScreenshotStyle()
    {
        metrics[YTabSet::MetricLeftSize] = 10;
        metrics[YTabSet::MetricRightSize] = 10;
        metrics[YTabSet::MetricOverlapSize] = 6;
        for (YAlphaMask* arrow : {&left, &right})
        {
            arrow->SetSize(7, 9);
            arrow->Fill(0);
        }
        for (int32_t y = 0; y < 9; ++y)
            for (int32_t x = 0; x <= 4 - std::abs(y - 4); ++x)
            {
                right.GetCoverage()[y * 7 + x] = 255;
                left.GetCoverage()[y * 7 + 6 - x] = 255;
            }
    }
    YAlphaMask* GetStdBitmap(int32_t index, YControl* /*context*/, uint8_t /*state*/) override
    {
        static const int32_t leftIcon = YNameIndex::StandardIcons().Find(YString("lefttriangle"));
        static const int32_t rightIcon = YNameIndex::StandardIcons().Find(YString("righttriangle"));
        return index == leftIcon ? &left : index == rightIcon ? &right : nullptr;
    }
    void PaintTabItem(YControl& /*tabSet*/, YDrawer& drawer, const YRect& band, bool selected) override
    {
        const YRect tab{band.left, band.top + (selected ? 0 : 3), band.right, band.bottom};
        drawer.FillRectangle(tab, selected ? SelectedTab : Tab, YBlendMode::Copy);
        drawer.Rectangle(tab, TabFrame, YBlendMode::Copy);
    }

private:
    YAlphaMask left;
    YAlphaMask right;
};

// A window of the X11 layer with a scrolling tab set of eight tabs across it, the sixth
// selected, so that the first tabs are scrolled out of view.
class TabSetScreenshotX11 : public X11ScreenshotFixture<TabScreenshotStyle>
{
protected:
    void SetUp() override
    {
        X11WindowManagerFixture::SetUp();
        if (HasFatalFailure())
            return;
        MakeWindow("Editor");
        window->SetFlag(Flag::MoveToScreenCenter, true);
        window->SetFixedSize(340, 80);
        tabSet = new YTabSet(window.get(), YString("Pages"), false);
        YLayout::Create<YStackLayout>(*window, int32_t(YStackLayout::Vertical)).Append(*tabSet);
        for (const char* caption :
             {"Input", "Output", "Dynamics", "Saturation", "Spectrum", "Oversampling", "Presets", "About"})
            tabSet->AddTab(YItemContentRef::MakeText(YString(caption)));
        window->CreateWindow(nullptr, YString("Tabs"), true, YPoint{}, 0, 0, false);
    }

    // The pixel at a point of the tab set (control coordinates).
    YColor At(const YBitmap& picture, int32_t x, int32_t y) const
    {
        return picture.GetPixel(tabSet->GetWindowX() + x, tabSet->GetWindowY() + y);
    }
    // Whether some pixel of the rectangle (tab set coordinates) is as dark as text.
    bool HasTextIn(const YBitmap& picture, const YRect& rect) const
    {
        for (int32_t y = rect.top; y <= rect.bottom; ++y)
            for (int32_t x = rect.left; x <= rect.right; ++x)
                if (At(picture, x, y).GetGreen() < 0x60)
                    return true;
        return false;
    }

    YTabSet* tabSet = nullptr;
};
} // namespace

// The server shows the scrolled tabs between the arrow buttons: the selected tab whole and
// over its neighbours, its caption inside it, nothing of the tabs over the buttons, and
// the left button enabled because tabs lie beyond the left edge. The picture goes as PNG
// into the build tree.
TEST_F(TabSetScreenshotX11, ShowsTheScrolledTabsBetweenTheButtons)
{
    constexpr int32_t Selected = 5;
    YBitmap shown;
    bool selected = false;
    const int32_t ended = RunModally([&] {
        if (!selected)
        {
            tabSet->Select(Selected, true);
            window->FlushInvalidRect();
            selected = true;
            return;
        }
        const YRect tab = tabSet->GetTabRect(Selected);
        YBitmap picture;
        if (Capture(picture) && At(picture, tab.left + 2, tab.top + 1) == TabScreenshotStyle::SelectedTab)
        {
            shown.Copy(picture);
            window->EndModal(1);
        }
    });
    ASSERT_EQ(ended, 1) << "the server showed the scrolled tab set";
    std::filesystem::create_directories("screenshots");
    shown.SavePNGFile(YString("screenshots/TabSetX11.png"));

    const YRect hit = tabSet->GetControlRect();
    const YRect tab = tabSet->GetTabRect(Selected);
    EXPECT_GT(tabSet->GetScrollOffset(), 0);
    EXPECT_LT(tabSet->GetTabRect(0).right, hit.left) << "the first tab is scrolled out";
    EXPECT_GE(tab.left, hit.left);
    EXPECT_LE(tab.right, hit.right);
    EXPECT_TRUE(tabSet->GetLeftButton().IsEnabled());

    // The selected tab lies over both neighbours: its frame runs through their overlaps.
    EXPECT_EQ(At(shown, tab.left, tab.bottom - 1), TabScreenshotStyle::TabFrame);
    EXPECT_EQ(At(shown, tab.right, tab.bottom - 1), TabScreenshotStyle::TabFrame);
    EXPECT_EQ(At(shown, tab.left + 1, tab.bottom - 1), TabScreenshotStyle::SelectedTab);
    EXPECT_EQ(At(shown, tab.right - 1, tab.bottom - 1), TabScreenshotStyle::SelectedTab);
    const YRect before = tabSet->GetTabRect(Selected - 1);
    EXPECT_EQ(At(shown, (before.left + before.right) / 2, before.bottom - 1), TabScreenshotStyle::Tab);
    EXPECT_EQ(At(shown, (before.left + before.right) / 2, before.top + 1), style.colours[ControlTestStyle::WindowColour])
        << "unselected tabs are lower";
    EXPECT_TRUE(HasTextIn(shown, YRect{tab.left + 10, tab.top, tab.right - 10, tab.bottom}));

    // Nothing of the tabs on the buttons; the buttons show their arrows.
    for (const YRepeatButton* button : {&tabSet->GetLeftButton(), &tabSet->GetRightButton()})
    {
        int32_t tabPixels = 0;
        int32_t arrowPixels = 0;
        for (int32_t y = 1; y < button->GetHeight() - 1; ++y)
            for (int32_t x = 1; x < button->GetWidth() - 1; ++x)
            {
                const YColor pixel = At(shown, button->GetX() + x, button->GetY() + y);
                tabPixels += pixel == TabScreenshotStyle::Tab || pixel == TabScreenshotStyle::SelectedTab ? 1 : 0;
                arrowPixels += pixel != style.colours[ControlTestStyle::WindowColour] ? 1 : 0;
            }
        EXPECT_EQ(tabPixels, 0) << button->GetIdentifier().ToUtf8();
        EXPECT_GT(arrowPixels, 0) << button->GetIdentifier().ToUtf8();
    }
}

