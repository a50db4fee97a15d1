#include "controls/YTabSet.h"

#include "controls/YContextMenu.h"
#include "controls/YRepeatButton.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YVariant.h"
#include "graphics/YAlphaMask.h"

#include "gui/WindowLifeFixture.h"

#include "ButtonTestSupport.h"
#include "FixedSizeContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

// Tabs with Ls = Rs = 8 and Ov = 4, arrow icons of 10 x 10; every tab background it
// paints is written down ("1 0..93 selected", by its caption's measured length).
class TabStyle : public RecordingStyle
{
public:
    TabStyle()
    {
        icon.SetSize(10, 10);
        icon.Fill(255);
    }
    int32_t GetMetric(int32_t index) override
    {
        switch (index)
        {
        case YTabSet::MetricLeftSize:
        case YTabSet::MetricRightSize: return 8;
        case YTabSet::MetricOverlapSize: return 4;
        default: return RecordingStyle::GetMetric(index);
        }
    }
    YAlphaMask* GetStdBitmap(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) override { return &icon; }
    void PaintTabItem(YControl& /*tabSet*/, YDrawer& drawer, const YRect& band, bool selected) override
    {
        const YRect clip = drawer.GetClipRect();
        tabs.push_back(std::to_string(band.left) + ".." + std::to_string(band.right) + (selected ? " selected" : "") +
                       (clip == band ? "" : " unclipped"));
    }
    std::vector<std::string> tabs;

private:
    YAlphaMask icon;
};

// A caption that wraps: at any height it needs the given narrower width.
class WrappingPainter : public FixedSizePainter
{
public:
    WrappingPainter(int32_t width_, int32_t height_, int32_t wrapped_)
        : FixedSizePainter(width_, height_), wrapped(wrapped_)
    {
    }
    YItemPainter* Clone() const override { return new WrappingPainter(width, height, wrapped); }
    bool CanWrap() override { return true; }
    int32_t GetWidth(const YItemContentRef&, YDrawer&, int32_t) override { return wrapped; }
    int32_t wrapped;
};

// Records the captions the tab set paints and the state byte of each.
class RecordingTabSet : public YTabSet
{
public:
    using YTabSet::YTabSet;
    void PaintTabCaption(YDrawer& drawer, int32_t index, const YRect& rect, uint8_t state) override
    {
        captions.push_back(std::to_string(index) + " " + std::to_string(rect.left) + ".." +
                           std::to_string(rect.right) + " state " + std::to_string(state));
        YTabSet::PaintTabCaption(drawer, index, rect, state);
    }
    std::vector<std::string> captions;
};

// Writes down the tab sets' posted changes as they are delivered.
struct ChangeLog : YEventSubscriber
{
    void Watch(YControl& control) { control.OnChange.Subscribe(this, &ChangeLog::Changed); }
    void Changed(YControlEventArgs& args)
    {
        entries.push_back(static_cast<YTabSet*>(args.Control)->GetSelection());
    }
    std::vector<int32_t> entries;
};

std::unique_ptr<YDataNode> Parse(const std::string& xml)
{
    auto root = std::make_unique<YDataNode>();
    YMemoryStream input;
    input.AttachBuffer(xml.data(), int64_t(xml.size()));
    root->LoadFromStream(input);
    return root;
}

// A tab set 300 pixels wide with captions 40, 60 and 50 pixels long and 16 high, in a
// window on the in-memory layer.
struct TabSetTest : ButtonFixture
{
    static constexpr int32_t Lengths[] = {40, 60, 50};

    RecordingTabSet& Make(bool fitAll, YRect cell = YRect{0, 0, 299, 23})
    {
        tabSet = &Add<RecordingTabSet>(cell, "Tabs", fitAll);
        for (int32_t length : Lengths)
            tabSet->AddTab(FixedSizeContent(length, 16));
        changes.Watch(*tabSet);
        return *tabSet;
    }
    void OpenWindow() { Open(window, &look); }
    // Spans measured from the hit rectangle's left edge.
    std::vector<std::string> SpansFromLeft() const
    {
        const int32_t left = tabSet->GetControlRect().left;
        std::vector<std::string> spans;
        for (int32_t index = 0; index < tabSet->GetTabCount(); ++index)
        {
            const YRect rect = tabSet->GetTabRect(index);
            spans.push_back(std::to_string(rect.left - left) + ".." + std::to_string(rect.right - left));
        }
        return spans;
    }
    // A press at the middle of the tab.
    void PressTab(int32_t index)
    {
        const YRect rect = tabSet->GetTabRect(index);
        SendAtControl(*tabSet, YControlEventType::LeftButtonDown, (rect.left + rect.right) / 2, 10);
        SendAtControl(*tabSet, YControlEventType::LeftButtonUp, (rect.left + rect.right) / 2, 10);
    }
    int32_t Key(int32_t type, uint32_t key) { return Send(type, 0, 0, 0, key); }
    void Repaint()
    {
        look.tabs.clear();
        tabSet->captions.clear();
        tabSet->Invalidate();
        window.FlushInvalidRect();
        PaintPending(window);
    }

    TabStyle look;
    RecordingTabSet* tabSet = nullptr;
    ChangeLog changes;
};
} // namespace

// ---------------------------------------------------------------------------------------
// Geometry

// Fit all: the space left over (113) is shared 37, 38, 38, and the last tab ends Ov pixels
// beyond the right edge; neighbours share Ov + 1 pixels. Scrolling: natural widths,
// neighbours sharing Ov pixels.
TEST_F(TabSetTest, TabRectanglesShareOrKeepTheirWidths)
{
    Make(true);
    OpenWindow();
    ASSERT_EQ(tabSet->GetControlRect().left, 0);
    ASSERT_EQ(tabSet->GetControlRect().right, 299);
    for (int32_t index = 0; index < 3; ++index)
        EXPECT_EQ(tabSet->GetMeasuredLength(index), Lengths[index]);
    EXPECT_EQ(SpansFromLeft(), (std::vector<std::string>{"0..93", "89..203", "199..303"}));
    EXPECT_FALSE(tabSet->GetLeftButton().IsVisible());
    EXPECT_FALSE(tabSet->GetRightButton().IsVisible());
    EXPECT_EQ(tabSet->GetPlasticAxes(), 0);
    int32_t width = 0;
    int32_t height = 0;
    tabSet->GetContentExtent(width, height);
    EXPECT_EQ(width, 150 + 3 * 16 - 2 * 4);
    EXPECT_EQ(height, 16);
    EXPECT_EQ(tabSet->GetTabRect(3).IsEmpty(), true);
}

TEST_F(TabSetTest, ScrollingTabsKeepTheirNaturalWidths)
{
    Make(false);
    OpenWindow();
    EXPECT_TRUE(tabSet->GetLeftButton().IsVisible());
    EXPECT_GT(tabSet->GetControlRect().left, tabSet->GetLeftButton().GetX() + tabSet->GetLeftButton().GetWidth() - 1);
    EXPECT_EQ(tabSet->GetScrollOffset(), 0);
    EXPECT_EQ(SpansFromLeft(), (std::vector<std::string>{"0..55", "52..127", "124..189"}));
    EXPECT_EQ(tabSet->GetPlasticAxes(), 3);
    int32_t width = 0;
    int32_t height = 0;
    tabSet->GetContentExtent(width, height);
    EXPECT_EQ(width, 60 + 16) << "one tab at a time";
    EXPECT_FALSE(tabSet->GetLeftButton().IsEnabled());
    EXPECT_FALSE(tabSet->GetRightButton().IsEnabled()) << "every tab shows";

    // A caption that can wrap takes the narrower width at the height it is given; the
    // measured length keeps the unwrapped one.
    YItemContentRef wrapping = YItemContentRef::MakeNew();
    wrapping.GetForWriting()->painter = new WrappingPainter(90, 16, 30);
    wrapping.GetForWriting()->contentFlags = YItemContent::PaintedByOwner | YItemContent::OwnsPainter;
    YTabSet lone(&window, YString("Lone"), true);
    lone.AddTab(wrapping);
    width = 0;
    height = 40;
    lone.GetContentExtent(width, height);
    EXPECT_EQ(width, 30 + 16);
    EXPECT_EQ(height, 40);
    EXPECT_EQ(lone.GetMeasuredLength(0), 90);
}

// A narrow scrolling tab set: selecting the last tab scrolls it whole into view at the
// right edge; the buttons scroll a tab at a time.
TEST_F(TabSetTest, ScrollingShowsTheSelectedTab)
{
    Make(false, YRect{0, 0, 119, 23});
    OpenWindow();
    const YRect hit = tabSet->GetControlRect();
    ASSERT_LT(hit.GetWidth(), 190);
    EXPECT_TRUE(tabSet->GetRightButton().IsEnabled());
    EXPECT_FALSE(tabSet->GetLeftButton().IsEnabled());

    tabSet->Select(2, false);
    EXPECT_EQ(tabSet->GetTabRect(2).right, hit.right);
    EXPECT_EQ(tabSet->GetScrollOffset(), 190 - hit.GetWidth());
    EXPECT_TRUE(tabSet->GetLeftButton().IsEnabled());
    EXPECT_FALSE(tabSet->GetRightButton().IsEnabled());

    // The left button scrolls the tab before the first one shown to the left edge.
    const int32_t first = tabSet->FindTabAt(hit.left, hit.top);
    ClickOn(tabSet->GetLeftButton());
    RunPosted();
    EXPECT_EQ(tabSet->GetTabRect(std::max(first - 1, 0)).left, hit.left);
    ClickOn(tabSet->GetLeftButton());
    RunPosted();
    EXPECT_EQ(tabSet->GetScrollOffset(), 0);
    ClickOn(tabSet->GetRightButton());
    RunPosted();
    EXPECT_GT(tabSet->GetScrollOffset(), 0);
    EXPECT_EQ(tabSet->GetTabRect(tabSet->FindTabAt(hit.right, hit.bottom)).right, hit.right);

    // With one tab the offset returns to 0 without a repaint.
    YTabSet single(&window, YString("Single"), false);
    single.AddTab(FixedSizeContent(500, 16));
    single.ScrollToTab(0);
    EXPECT_EQ(single.GetScrollOffset(), 0);
    EXPECT_EQ(single.GetInvalidationCount(), 0);
}

// ---------------------------------------------------------------------------------------
// Selection and input

// A click selects and posts OnChange; the selected tab clicked again posts nothing; the
// arrows select the neighbours and are swallowed at the ends.
TEST_F(TabSetTest, ClicksAndArrowsSelectAndNotify)
{
    Make(true);
    OpenWindow();
    PressTab(1);
    EXPECT_EQ(tabSet->GetSelection(), 1);
    EXPECT_TRUE(changes.entries.empty()) << "posted";
    RunPosted();
    EXPECT_EQ(changes.entries, (std::vector<int32_t>{1}));
    PressTab(1);
    RunPosted();
    EXPECT_EQ(changes.entries.size(), 1u);

    tabSet->SetFocus();
    EXPECT_EQ(Key(YControlEventType::KeyDown, VK_RIGHT), 1);
    EXPECT_EQ(Key(YControlEventType::KeyUp, VK_RIGHT), 1);
    EXPECT_EQ(tabSet->GetSelection(), 2);
    EXPECT_EQ(Key(YControlEventType::KeyDown, VK_RIGHT), 1);
    EXPECT_EQ(tabSet->GetSelection(), 2);
    RunPosted();
    EXPECT_EQ(changes.entries, (std::vector<int32_t>{1, 2}));
    tabSet->Select(0, false);
    EXPECT_EQ(Key(YControlEventType::KeyDown, VK_LEFT), 1);
    EXPECT_EQ(tabSet->GetSelection(), 0);
    RunPosted();
    EXPECT_EQ(changes.entries.size(), 2u);

    // The hand over the other tabs; hover follows the pointer.
    const void* cursor = nullptr;
    const YRect second = tabSet->GetTabRect(1);
    EXPECT_EQ(tabSet->GetCursorShape(second.left + 10, 5, cursor), YCursorKind::Hand);
    EXPECT_NE(tabSet->GetCursorShape(10, 5, cursor), YCursorKind::Hand);
    SendAtControl(*tabSet, YControlEventType::MouseMove, second.left + 10, 5);
    EXPECT_EQ(tabSet->GetHoverTab(), 1);
    YControlEvent event;
    EXPECT_EQ(tabSet->PreviewEvent(nullptr, event), 0);
}

// The right click of a scrolling tab set lists every tab; a choice selects it and posts
// OnChange, also when the tab was selected already; Escape chooses nothing.
struct TabSetMenuTest : WindowLifeTest
{
    TabSetMenuTest()
    {
        owner = MakeWindow(nullptr, YString("Owner"));
        owner->SetStyle(&look);
        owner->ShowWindow();
        tabSet = new YTabSet(owner.get(), YString("Tabs"), false);
        for (const char* caption : {"One", "Two", "Three"})
            tabSet->AddTab(YItemContentRef::MakeText(YString(caption)));
        changes.Watch(*tabSet);
    }
    void RunPosted() { GlobalEventDispatcher().ExecutePendingEvents(); }
    // The menu's close event is posted, and so is the tab set's change.
    void Choose(int32_t row)
    {
        YContextMenu* menu = tabSet->GetContextMenu();
        ASSERT_NE(menu, nullptr);
        menu->SetSelection(row, false);
        menu->ExecuteSelected();
        RunPosted();
        RunPosted();
    }

    TabStyle look;
    std::unique_ptr<YControl> owner;
    YTabSet* tabSet = nullptr;
    ChangeLog changes;
};

TEST_F(TabSetMenuTest, AChoicePostsAChangeEvenForTheSelectedTab)
{
    YControlEvent release;
    release.Control = owner.get();
    release.Type = YControlEventType::RightButtonUp;
    EXPECT_EQ(tabSet->ProcessEvent(release), 1);
    YContextMenu* menu = tabSet->GetContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetIdentifier().ToUtf8(), "YTabSetContextMenu");
    EXPECT_EQ(menu->GetItemCount(), 3);
    EXPECT_TRUE(menu->IsWindowShown());
    EXPECT_EQ(menu->GetOwnerWindow(), owner.get());
    Choose(0);
    EXPECT_EQ(changes.entries, (std::vector<int32_t>{0}));
    EXPECT_EQ(tabSet->GetContextMenu(), nullptr);

    tabSet->ShowContextMenu();
    Choose(2);
    EXPECT_EQ(tabSet->GetSelection(), 2);
    EXPECT_EQ(changes.entries, (std::vector<int32_t>{0, 2}));

    tabSet->ShowContextMenu();
    YControlEvent escape;
    escape.Control = tabSet->GetContextMenu();
    escape.Type = YControlEventType::KeyDown;
    escape.Key = VK_ESCAPE;
    tabSet->GetContextMenu()->DispatchEvent(escape);
    RunPosted();
    RunPosted();
    EXPECT_EQ(changes.entries.size(), 2u);
    EXPECT_EQ(tabSet->GetSelection(), 2);
}

// A tab set that fits all shows no menu: the right click goes to the base.
TEST_F(TabSetTest, AFitAllTabSetShowsNoMenu)
{
    Make(true);
    OpenWindow();
    SendAtControl(*tabSet, YControlEventType::RightButtonUp, 20, 10);
    EXPECT_EQ(tabSet->GetContextMenu(), nullptr);
}

// Without tabs the buttons hide, nothing is measured or selected, "selected" is 0.
TEST_F(TabSetTest, AnEmptyTabSetDoesNothing)
{
    tabSet = &Add<RecordingTabSet>(YRect{0, 0, 299, 23}, "Tabs", false);
    OpenWindow();
    EXPECT_FALSE(tabSet->GetLeftButton().IsVisible());
    EXPECT_FALSE(tabSet->GetRightButton().IsVisible());
    tabSet->Select(3, true);
    EXPECT_EQ(tabSet->GetSelection(), 0);
    int32_t width = 5;
    int32_t height = 5;
    tabSet->GetContentExtent(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    YDataNode node(YString("Tabs"));
    EXPECT_TRUE(tabSet->StoreState(node));
    EXPECT_EQ(node.GetAttributes().Find(YHashedString(YString("selected")))->Value.ToInt(), 0);
    Repaint();
    EXPECT_TRUE(look.tabs.empty());
    EXPECT_EQ(tabSet->FindTabAt(10, 10), -1);
}

// ---------------------------------------------------------------------------------------
// Painting

// The unselected tabs first, in order, each clipped to its band inside the hit
// rectangle; the selected one last; the hover tab's caption is hot.
TEST_F(TabSetTest, TheSelectedTabIsPaintedLast)
{
    Make(true);
    OpenWindow();
    tabSet->Select(1, false);
    SendAtControl(*tabSet, YControlEventType::MouseMove, 250, 10);
    Repaint();
    EXPECT_EQ(look.tabs, (std::vector<std::string>{"0..93", "199..299", "89..203 selected"}));
    ASSERT_EQ(tabSet->captions.size(), 3u);
    EXPECT_EQ(tabSet->captions[0].substr(0, 8), "0 8..85 ");
    uint8_t state = 0;
    tabSet->GetDrawState(state);
    state &= uint8_t(~0x04);
    EXPECT_EQ(tabSet->captions[1], "2 207..295 state " + std::to_string(state | 0x04));
    EXPECT_EQ(tabSet->captions[2], "1 97..195 state " + std::to_string(state));

    // Another look: the backdrop is filled and the style paints no tabs.
    tabSet->SetControlType(3);
    Repaint();
    EXPECT_TRUE(look.tabs.empty());
    EXPECT_EQ(tabSet->captions.size(), 3u);
}

// ---------------------------------------------------------------------------------------
// Description, state and help

TEST_F(TabSetTest, ADescriptionListsTheTabs)
{
    YTabSet described(&window, YString("D"), true);
    described.LoadProperties(*Parse(R"(<tabset fitallbuttons="0"><items><item text="One"/><other text="x"/>)"
                                    R"(<item text="Two"/><item/></items></tabset>)"));
    EXPECT_FALSE(described.FitsAll());
    ASSERT_EQ(described.GetTabCount(), 3);
    EXPECT_EQ(described.GetTabCaption(0).GetText().ToUtf8(), "One");
    EXPECT_EQ(described.GetTabCaption(1).GetText().ToUtf8(), "Two");
    EXPECT_TRUE(described.GetTabCaption(2).GetText().IsEmpty());

    YTabSet plain(&window, YString("P"), true);
    plain.LoadProperties(*Parse(R"(<tabset><item text="not in items"/></tabset>)"));
    EXPECT_TRUE(plain.FitsAll());
    EXPECT_EQ(plain.GetTabCount(), 0);
}

// "selected" comes back clamped and without notification.
TEST_F(TabSetTest, StateKeepsTheSelection)
{
    Make(true);
    OpenWindow();
    tabSet->Select(2, false);
    YDataNode node(YString("Tabs"));
    ASSERT_TRUE(tabSet->StoreState(node));
    tabSet->Select(0, false);
    tabSet->LoadState(node);
    EXPECT_EQ(tabSet->GetSelection(), 2);
    for (int32_t stored : {-7, 99, INT32_MAX})
    {
        node.SetAttribute(YHashedString(YString("selected")), YVariant(stored));
        tabSet->LoadState(node);
        EXPECT_EQ(tabSet->GetSelection(), stored < 0 ? 0 : 2) << stored;
    }
    RunPosted();
    EXPECT_TRUE(changes.entries.empty());
}

TEST_F(TabSetTest, HelpNamesTheTabSet)
{
    YTabSet tabs(&window, YString("T"), true);
    YDataNode node(YString("help"));
    tabs.StoreHelpInfo(node);
    EXPECT_EQ(node.GetAttributeText(YHashedString(YString("controlname")), YString()).ToUtf8(), "Tab-set");
    int32_t lines = 0;
    for (const YDataNode* item = node.GetFirstSubItem(); item; item = item->GetNext())
        ++lines;
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(node.GetFirstSubItem()->GetValue().ToText().ToUtf8(),
              "<control>Left mouse button</control> selects a tab.");
}
