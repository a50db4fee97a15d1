#include "styles/YStyleButtonElement.h"
#include "styles/YStyleCheckElement.h"
#include "styles/YStyleControlParts.h"
#include "styles/YStyleElementLoader.h"
#include "styles/YStyleItemBarElement.h"
#include "styles/YStyleScrollBarElement.h"
#include "styles/YStyleTrackerElement.h"

#include "controls/YProgressBar.h"
#include "controls/YTracker.h"
#include "controls/YVTracker.h"
#include "params/YRangedValue.h"
#include "raster/YDrawerToYBitmap.h"

#include "StyleFixture.h"
#include "graphics/RecordingDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr YColor TrackColour{0xFFC00000};
constexpr YColor SelectorColour{0xFF00C000};
constexpr YColor PointerColour{0xFF0000C0};

// Adds an image to the normal state of a group's sub-element.
void AddNormalImage(YDataNode& group, const char* element, const char* id,
                    const std::vector<std::pair<const char*, const char*>>& attributes = {})
{
    StyleFixture::AddImage(*group.GetOrAddSubItem(YString(element))->GetOrAddSubItem(YString("normal")), id,
                           attributes);
}

// A style document with solid images, loaded through the fixture's context at a zoom.
struct GroupFixture
{
    GroupFixture()
    {
        style.AddSolidBitmap("track", 10, 10, TrackColour);
        style.AddSolidBitmap("sel", 8, 8, SelectorColour);
        style.AddSolidBitmap("ptr", 6, 20, PointerColour);
        style.AddSolidBitmap("box", 40, 12, TrackColour);
        style.AddSolidBitmap("thumb", 10, 20, SelectorColour);
    }
    YStyleElementLoader Loader(double zoom = 1.0)
    {
        library = style.MakeLibrary();
        return YStyleElementLoader(StyleFixture::MakeContext(*library, zoom));
    }
    // A tracker element with the image, selector and, when asked, the pointer.
    YDataNode& Tracker(const char* name, bool pointer)
    {
        YDataNode& node = style.Element(name);
        AddNormalImage(node, "image", "track");
        AddNormalImage(node, "selector", "sel");
        if (pointer)
        {
            StyleFixture::Set(node, {{"enablepointer", "1"}});
            AddNormalImage(node, "pointer", "ptr");
        }
        return node;
    }

    StyleFixture style;
    std::unique_ptr<YResourceLibrary> library;
};

// A tracker that writes down when its contents are painted.
class LoggingTracker : public YTracker
{
public:
    LoggingTracker(YControl* parent, double value, bool interval = false)
        : YTracker(parent, YString("Tracker"), new YRangedValue<double>(YValueRef<double>(value), 0.0, 1.0), true,
                   interval ? new YRangedValue<double>(YValueRef<double>(value), 0.0, 1.0) : nullptr, interval)
    {
    }
    void PaintContents(YDrawer& drawer) override
    {
        if (auto* recording = dynamic_cast<RecordingDrawer*>(&drawer))
            recording->Add("Contents");
    }
};

// The calls of one element paint: the image's bitmap stretched over the rectangle.
std::string Stretch(const YRect& rect, int32_t width, int32_t height)
{
    return "StretchBlt " + RecordingDrawer::R(rect) + " " + RecordingDrawer::R(YRect{0, 0, width - 1, height - 1}) +
           " 255 1";
}
} // namespace

TEST(YStyleTrackerElement, ValueButtonFlagKeepsTheLowEightBits)
{
    GroupFixture fixture;
    YDataNode& node = fixture.Tracker("tracker", false);
    StyleFixture::Set(node, {{"enablevaluebutton", "256"}});
    YStyleTrackerElement tracker;
    tracker.Load(node, fixture.Loader());
    EXPECT_FALSE(tracker.enablevaluebutton);
    EXPECT_EQ(node.FindSubItem(YString("valuebutton")), nullptr); // not read
    StyleFixture::Set(node, {{"enablevaluebutton", "257"}});
    tracker.Clear();
    tracker.Load(node, fixture.Loader());
    EXPECT_TRUE(tracker.enablevaluebutton);
}

TEST(YStyleTrackerElement, ValueButtonIsAtLeastSixtyUnscaledPixels)
{
    GroupFixture fixture;
    YDataNode& node = fixture.Tracker("tracker", false);
    StyleFixture::Set(node, {{"enablevaluebutton", "1"}});
    AddNormalImage(node, "valuebutton", "box", {{"minw", "30"}});
    for (const double zoom : {1.0, 1.5})
    {
        YStyleTrackerElement tracker;
        tracker.Load(node, fixture.Loader(zoom));
        const YStyleElementState& normal = tracker.valuebutton.states[YStyleElement::Normal];
        const int32_t expected = int32_t(std::lrint(60 * zoom));
        EXPECT_EQ(normal.rectangle.width, expected) << zoom;
        ASSERT_FALSE(normal.images.empty());
        EXPECT_EQ(normal.images.front()->layout.minw, expected) << zoom;
    }
}

struct ButtonWidthCase
{
    int32_t width;
    bool shown;
};

class TrackerElementValueButton : public testing::TestWithParam<ButtonWidthCase>
{
};

TEST_P(TrackerElementValueButton, SixtyPixelsWideShowsFromSeventyEight)
{
    GroupFixture fixture;
    YDataNode& node = fixture.Tracker("tracker", false);
    StyleFixture::Set(node, {{"enablevaluebutton", "1"}});
    YStyleTrackerElement tracker;
    tracker.Load(node, fixture.Loader());
    YControl parent(nullptr, YString("Owner"));
    LoggingTracker& control = *new LoggingTracker(&parent, 0.5);
    control.SetSize(GetParam().width, 20);
    const YRect box = tracker.GetValueButtonRect(control);
    EXPECT_EQ(!box.IsEmpty(), GetParam().shown);
    if (GetParam().shown)
        EXPECT_EQ(box, (YRect{GetParam().width - 61, 0, GetParam().width - 1, 19}));
    // The control's option switches it off.
    control.SetValueFlag(YValueControl::TrackerStyleOption, false);
    EXPECT_TRUE(tracker.GetValueButtonRect(control).IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Widths, TrackerElementValueButton,
                         testing::Values(ButtonWidthCase{77, false}, ButtonWidthCase{78, true},
                                         ButtonWidthCase{150, true}));

TEST(YStyleTrackerElement, ZeroSpanLeavesTheValueAlone)
{
    GroupFixture fixture;
    YDataNode& node = fixture.Tracker("tracker", false);
    StyleFixture::Set(node, {{"bordersize", "10"}});
    YStyleTrackerElement tracker;
    tracker.Load(node, fixture.Loader());
    YControl parent(nullptr, YString("Owner"));
    LoggingTracker& control = *new LoggingTracker(&parent, 0.25);
    control.SetValueFlag(YValueControl::TrackerStyleOption, false);
    control.SetSize(21, 20);
    // 21 pixels less two borders of 10: start and end on the same column.
    const double position = tracker.GetPositionValue(control, 15, 21);
    EXPECT_TRUE(std::isnan(position));
    control.SetNormalizedValue(position, false);
    EXPECT_DOUBLE_EQ(control.GetValueObject()->GetNormalized(), 0.25);
    // A wider one answers the fraction: start 10, end 89.
    EXPECT_DOUBLE_EQ(tracker.GetPositionValue(control, 49, 100), 39.0 / 79.0);
}

TEST(YStyleTrackerElement, PaintShowsTheImageBesideTheRangeAndTheSelectorOverIt)
{
    GroupFixture fixture;
    YStyleTrackerElement tracker;
    tracker.Load(fixture.Tracker("tracker", false), fixture.Loader());
    YControl parent(nullptr, YString("Owner"));
    LoggingTracker& control = *new LoggingTracker(&parent, 0.5);
    control.SetSize(100, 20);
    RecordingDrawer drawer;
    const YRect whole{0, 0, 99, 19};
    // One value at 0.5: start 0, end 99, span 98, the range 0 .. 49.
    EXPECT_TRUE(tracker.Paint(control, drawer, YStyleTrackerGeometry::Unset, 0.5, whole, 1, false));
    const std::vector<std::string> expected{"SetClipRect 50,0,99,19", Stretch(whole, 10, 10), "SetClipRect 0,0,49,19",
                                            Stretch(whole, 8, 8), "SetClipRect 0,0,99,79"};
    EXPECT_EQ(drawer.Take(), expected);
}

TEST(YStyleTrackerElement, OverlayPaintsTheWholeImageFirst)
{
    GroupFixture fixture;
    YDataNode& node = fixture.Tracker("tracker", false);
    StyleFixture::Set(node, {{"selectoroverlay", "1"}});
    YStyleTrackerElement tracker;
    tracker.Load(node, fixture.Loader());
    YControl parent(nullptr, YString("Owner"));
    LoggingTracker& control = *new LoggingTracker(&parent, 0.5);
    RecordingDrawer drawer;
    drawer.clip = YRect{0, 0, 99, 19};
    const YRect whole{0, 0, 99, 19};
    EXPECT_TRUE(tracker.Paint(control, drawer, 0.0, 1.0, whole, 1, false));
    const std::vector<std::string> expected{Stretch(whole, 10, 10), "SetClipRect 0,0,98,19", Stretch(whole, 8, 8),
                                            "SetClipRect 0,0,99,19"};
    EXPECT_EQ(drawer.Take(), expected);
}

TEST(YStyleTrackerElement, PointersLieAboveTheContents)
{
    GroupFixture fixture;
    YStyleTrackerElement tracker;
    tracker.Load(fixture.Tracker("tracker", true), fixture.Loader());
    YControl parent(nullptr, YString("Owner"));
    LoggingTracker& control = *new LoggingTracker(&parent, 0.5, true);
    RecordingDrawer drawer;
    drawer.clip = YRect{30, 0, 60, 19};
    const YRect whole{0, 0, 99, 19};
    // Pointer 6 x 20 on a 20-high track: start 3, end 96, span 92; 0.25 -> 26, 0.5 -> 49.
    EXPECT_FALSE(tracker.Paint(control, drawer, 0.25, 0.5, whole, 1, false));
    const std::vector<std::string> expected{"SetClipRect 50,0,60,19", Stretch(whole, 10, 10),
                                            "SetClipRect 30,0,49,19", Stretch(whole, 8, 8),
                                            "SetClipRect 30,0,60,19", "Contents",
                                            // The first value's pointer at the high edge, the second's at the low.
                                            // At their own size: copied, not stretched.
                                            "BitBlt 46,0,51,19 0,0 255 1", "BitBlt 23,0,28,19 0,0 255 1"};
    EXPECT_EQ(drawer.Take(), expected);
}

TEST(YStyleTrackerElement, ProgressBarNeverPaintsPointers)
{
    GroupFixture fixture;
    YStyleTrackerElement tracker;
    tracker.Load(fixture.Tracker("progressbar", true), fixture.Loader());
    YControl parent(nullptr, YString("Owner"));
    YProgressBar& bar = *new YProgressBar(&parent, YString("Bar"));
    RecordingDrawer drawer;
    EXPECT_TRUE(tracker.Paint(bar, drawer, 0.0, 0.3, YRect{0, 0, 99, 19}, 1, true));
    for (const std::string& call : drawer.calls)
        EXPECT_EQ(call.find("0,0,5,19"), std::string::npos) << call;
}

TEST(YStyleTrackerElement, EmptyVerticalElementTurnsTheTrackersImages)
{
    GroupFixture fixture;
    YDataNode& trackerNode = fixture.Tracker("tracker", true);
    YDataNode& empty = fixture.style.Element("vtracker");
    YStyleTrackerElement vertical;
    vertical.LoadVertical(&empty, trackerNode, fixture.Loader());
    EXPECT_TRUE(vertical.vertical);
    const YBitmap& pointer = vertical.pointer.states[YStyleElement::Normal].images.front()->bitmap;
    EXPECT_EQ(pointer.GetWidth(), 20);
    EXPECT_EQ(pointer.GetHeight(), 6);
    // With a child of its own, the vertical element is read as it stands.
    fixture.Tracker("vtracker", true);
    YStyleTrackerElement own;
    own.LoadVertical(&fixture.style.Element("vtracker"), trackerNode, fixture.Loader());
    EXPECT_EQ(own.pointer.states[YStyleElement::Normal].images.front()->bitmap.GetWidth(), 6);
}

TEST(YStyleTrackerElement, SoftwarePixelsShowSelectorTrackAndPointer)
{
    GroupFixture fixture;
    YStyleTrackerElement tracker;
    tracker.Load(fixture.Tracker("tracker", true), fixture.Loader());
    YControl parent(nullptr, YString("Owner"));
    LoggingTracker& control = *new LoggingTracker(&parent, 0.5);
    YBitmap target;
    target.SetSize(100, 20);
    target.Fill(YColor(0xFF000000u));
    YDrawerToYBitmap drawer(&target, nullptr, nullptr);
    EXPECT_FALSE(tracker.Paint(control, drawer, YStyleTrackerGeometry::Unset, 0.5, YRect{0, 0, 99, 19}, 1, false));
    // References: each image as loaded, stretched alone over the whole track by the same
    // drawer, at the sampled pixel.
    auto colourOf = [&](const YStyleElement& element, int32_t x, int32_t y) {
        YBitmap reference;
        reference.SetSize(100, 20);
        reference.Fill(YColor(0xFF000000u));
        YDrawerToYBitmap referenceDrawer(&reference, nullptr, nullptr);
        const YBitmap& bitmap = element.states[YStyleElement::Normal].images.front()->bitmap;
        referenceDrawer.StretchBlt(YRect{0, 0, 99, 19}, bitmap,
                                   YRect{0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1}, 255,
                                   YBlendMode::AlphaBlend);
        return reference.GetPixel(x, y).value;
    };
    const uint32_t selector = colourOf(tracker.selector, 10, 10);
    const uint32_t track = colourOf(tracker.image, 52, 10);
    const uint32_t pointer = tracker.pointer.states[YStyleElement::Normal].images.front()->bitmap.GetPixel(0, 0).value;
    ASSERT_NE(selector, track);
    ASSERT_NE(pointer, track);
    // Range 0 .. 49 (start 3, span 92), the pointer over 46 .. 51.
    EXPECT_EQ(target.GetPixel(10, 10).value, selector);
    EXPECT_EQ(target.GetPixel(45, 3).value, colourOf(tracker.selector, 45, 3));
    EXPECT_EQ(target.GetPixel(46, 3).value, pointer);
    EXPECT_EQ(target.GetPixel(51, 17).value, pointer);
    EXPECT_EQ(target.GetPixel(52, 10).value, track);
    EXPECT_EQ(target.GetPixel(99, 19).value, colourOf(tracker.image, 99, 19));
}

TEST(YStyleScrollBarElement, DarkVariantsCopyThePlainOnesAndLengthsAreZoomed)
{
    GroupFixture fixture;
    YDataNode& node = fixture.style.Element("vscrollbar");
    AddNormalImage(node, "image", "track");
    AddNormalImage(node, "locator", "thumb");
    YStyleScrollBarElement bar;
    bar.Load(node, fixture.Loader(1.5));
    ASSERT_EQ(bar.imagedark.states[YStyleElement::Normal].images.size(), 1u);
    EXPECT_NE(bar.imagedark.states[YStyleElement::Normal].images.front().get(),
              bar.image.states[YStyleElement::Normal].images.front().get());
    EXPECT_EQ(bar.locatordark.states[YStyleElement::Normal].images.front()->bitmap.GetHeight(),
              bar.locator.states[YStyleElement::Normal].images.front()->bitmap.GetHeight());
    EXPECT_EQ(bar.GetArrowLength(0), 24);
    EXPECT_EQ(bar.GetArrowLength(1), 24);
    // The locator's natural size: the thumb zoomed to 15 x 30, raised to 16 each way, zoomed.
    EXPECT_EQ(bar.GetMinimumLocatorLength(0), 24);
    EXPECT_EQ(bar.GetMinimumLocatorLength(1), 45);
    EXPECT_EQ(bar.scrollbarsize, 18);

    StyleFixture::Set(node, {{"arrowsize", "10"}, {"scrollbarsize", "20"}});
    AddNormalImage(node, "imagedark", "sel");
    bar.Clear();
    bar.Load(node, fixture.Loader());
    EXPECT_EQ(bar.GetArrowLength(0), 10);
    EXPECT_EQ(bar.scrollbarsize, 20);
    EXPECT_EQ(bar.imagedark.states[YStyleElement::Normal].images.front()->bitmap.GetWidth(), 8);
}

TEST(YStyleCheckElement, BoxesByCheckStateAndContentSpace)
{
    GroupFixture fixture;
    YDataNode& node = fixture.style.Element("checkbox");
    AddNormalImage(node, "on", "track");
    YStyleCheckElement check;
    check.Load(node, fixture.Loader());
    EXPECT_EQ(check.contentspace, 2);
    EXPECT_EQ(&check.GetBox(0), &check.off);
    EXPECT_EQ(&check.GetBox(1), &check.on);
    EXPECT_EQ(&check.GetBox(2), &check.grayed);
    EXPECT_EQ(&check.GetBox(3), &check.on);
    EXPECT_EQ(check.on.states[YStyleElement::Normal].images.size(), 1u);
    // Missing children are added empty.
    EXPECT_NE(node.FindSubItem(YString("grayed")), nullptr);
    check.Clear();
    EXPECT_TRUE(check.on.states[YStyleElement::Normal].images.empty());
}

TEST(YStyleButtonElement, ContentMoveKeys)
{
    GroupFixture fixture;
    YDataNode& node = fixture.style.Element("button");
    StyleFixture::Set(node, {{"contentmovex", "2"}, {"contentmovey", "-1"}});
    YStyleButtonElement button;
    button.Load(node, fixture.Loader());
    EXPECT_EQ(button.contentmovex, 2);
    EXPECT_EQ(button.contentmovey, -1);
    YStyleButtonElement plain;
    plain.Load(fixture.style.Element("captionbutton"), fixture.Loader());
    EXPECT_EQ(plain.contentmovex, 0);
    EXPECT_EQ(plain.contentmovey, 0);
}

TEST(YStyleItemBarElement, ReadsItsThreeElements)
{
    GroupFixture fixture;
    YDataNode& node = fixture.style.Element("tabset");
    AddNormalImage(node, "selecteditem", "sel");
    YStyleItemBarElement bar;
    bar.Load(node, fixture.Loader());
    EXPECT_EQ(bar.selecteditem.states[YStyleElement::Normal].images.size(), 1u);
    EXPECT_TRUE(bar.item.states[YStyleElement::Normal].images.empty());
    EXPECT_NE(node.FindSubItem(YString("image")), nullptr);
}

namespace
{
// An element whose states are told apart by their image sizes: normal 10 x 10 ("track"),
// clicked 8 x 8 ("sel"), disabled 6 x 20 ("ptr").
YStyleElement& LoadStatedElement(GroupFixture& fixture, const char* name, YStyleElement& element)
{
    YDataNode& node = fixture.style.Element(name);
    StyleFixture::AddImage(*node.GetOrAddSubItem(YString("normal")), "track");
    StyleFixture::AddImage(*node.GetOrAddSubItem(YString("clicked")), "sel");
    StyleFixture::AddImage(*node.GetOrAddSubItem(YString("disabled")), "ptr");
    fixture.Loader().Load(element, node, YStyleElementState::LoadOversampledOnly);
    return element;
}

const YRect Row{0, 0, 39, 9};
const std::string NormalImage = Stretch(Row, 10, 10);
const std::string ClickedImage = Stretch(Row, 8, 8);
const std::string DisabledImage = Stretch(Row, 6, 20);
} // namespace

TEST(YStyleControlPartsPaint, SplitterBarIsClickedWhileDragged)
{
    GroupFixture fixture;
    YStyleElement vertical;
    YStyleElement horizontal;
    LoadStatedElement(fixture, "vimage", vertical);
    YControl control(nullptr, YString("Splitter"));
    RecordingDrawer drawer;
    drawer.state = 1;
    YStyleControlParts::PaintSplitterBar(vertical, horizontal, control, drawer, Row, 2, true);
    EXPECT_EQ(drawer.Take(), std::vector<std::string>{ClickedImage});
    // A pressed drawer state does not count: only the drag does.
    drawer.state = 1 | 8;
    YStyleControlParts::PaintSplitterBar(vertical, horizontal, control, drawer, Row, 2, false);
    EXPECT_EQ(drawer.Take(), std::vector<std::string>{NormalImage});
    // Between rows the other element (empty here) is painted.
    YStyleControlParts::PaintSplitterBar(vertical, horizontal, control, drawer, Row, 1, true);
    EXPECT_TRUE(drawer.Take().empty());
}

TEST(YStyleControlPartsPaint, MenuBarAndTabEntries)
{
    GroupFixture fixture;
    YStyleItemBarElement bar;
    LoadStatedElement(fixture, "selecteditem", bar.selecteditem);
    YControl control(nullptr, YString("Bar"));
    RecordingDrawer drawer;
    drawer.state = 1;
    YStyleControlParts::PaintMenuBarItem(bar, control, drawer, Row, true, false);
    EXPECT_EQ(drawer.Take(), std::vector<std::string>{DisabledImage});
    YStyleControlParts::PaintMenuBarItem(bar, control, drawer, Row, true, true);
    EXPECT_EQ(drawer.Take(), std::vector<std::string>{NormalImage});
    // Unselected entries take "item", empty here.
    YStyleControlParts::PaintMenuBarItem(bar, control, drawer, Row, false, true);
    EXPECT_TRUE(drawer.Take().empty());
    drawer.state = 1 | 8;
    YStyleControlParts::PaintTabItem(bar, control, drawer, Row, true);
    EXPECT_EQ(drawer.Take(), std::vector<std::string>{ClickedImage});
}

struct InversionCase
{
    const char* mode;
    bool parentInverted;
    bool inverted;
    bool setBack;
};

class EntryInversion : public testing::TestWithParam<InversionCase>
{
};

// The painted state's inversion: "Not inverted" and "Inverted" set the content's flag,
// "By the parent" copies the parent's and asks for the background's to be restored.
TEST_P(EntryInversion, ContentTakesThePaintedStatesInversion)
{
    const InversionCase& c = GetParam();
    GroupFixture fixture;
    YDataNode& node = fixture.style.Element("selecteditem");
    StyleFixture::Set(node, {{"inversion", c.mode}});
    YStyleItemBarElement bar;
    fixture.Loader().Load(bar.selecteditem, node, YStyleElementState::LoadOversampledOnly);
    YControl parent(nullptr, YString("Owner"));
    parent.SetContentInverted(c.parentInverted);
    YControl& tabs = *new YControl(&parent, YString("Tabs"));
    tabs.SetContentInverted(!c.inverted);
    RecordingDrawer drawer;
    drawer.state = 1;
    EXPECT_EQ(YStyleControlParts::PaintTabItem(bar, tabs, drawer, Row, true), c.setBack);
    EXPECT_EQ(tabs.IsContentInverted(), c.inverted);
    tabs.SetContentInverted(!c.inverted);
    EXPECT_EQ(YStyleControlParts::PaintMenuBarItem(bar, tabs, drawer, Row, true, true), c.setBack);
    EXPECT_EQ(tabs.IsContentInverted(), c.inverted);
}

INSTANTIATE_TEST_SUITE_P(Modes, EntryInversion,
                         testing::Values(InversionCase{"Not inverted", true, false, false},
                                         InversionCase{"Inverted", false, true, false},
                                         InversionCase{"By the parent", true, true, true},
                                         InversionCase{"By the parent", false, false, true}));

TEST(YStyleControlPartsPaint, ListRowBackgrounds)
{
    GroupFixture fixture;
    YStyleElement selector;
    YStyleElement selected;
    StyleFixture::Set(fixture.style.Element("selecteditem"), {{"inversion", "Inverted"}});
    LoadStatedElement(fixture, "selecteditem", selected);
    YDataNode& selectorNode = fixture.style.Element("selector");
    StyleFixture::AddImage(*selectorNode.GetOrAddSubItem(YString("normal")), "box");
    fixture.Loader().Load(selector, selectorNode, YStyleElementState::LoadOversampledOnly);
    YControl list(nullptr, YString("List"));
    RecordingDrawer drawer;
    drawer.state = 1;
    constexpr uint8_t Enabled = 4;
    constexpr uint8_t Selected = 8;
    // Neither selected nor current: nothing painted, the background's inversion is due.
    EXPECT_TRUE(YStyleControlParts::PaintListItemBackground(selector, selected, list, drawer, Row, Enabled, false));
    EXPECT_TRUE(drawer.Take().empty());
    EXPECT_FALSE(list.IsContentInverted());
    // Selected and current: the background, then the selector over it; the content is
    // inverted by the selected background.
    EXPECT_FALSE(
        YStyleControlParts::PaintListItemBackground(selector, selected, list, drawer, Row, Enabled | Selected, true));
    const std::vector<std::string> both{NormalImage, Stretch(Row, 40, 12)};
    EXPECT_EQ(drawer.Take(), both);
    EXPECT_TRUE(list.IsContentInverted());
    // A disabled item paints in the disabled state; a current unselected one only the selector.
    YStyleControlParts::PaintListItemBackground(selector, selected, list, drawer, Row, Selected, false);
    EXPECT_EQ(drawer.Take(), std::vector<std::string>{DisabledImage});
    YStyleControlParts::PaintListItemBackground(selector, selected, list, drawer, Row, Enabled, true);
    EXPECT_EQ(drawer.Take(), std::vector<std::string>{Stretch(Row, 40, 12)});
}

TEST(YStyleTrackerElement, VerticalTrackerPaintsItsValueBoxAtTheBottomAndGrowsUpwards)
{
    GroupFixture fixture;
    YDataNode& node = fixture.Tracker("vtracker", false);
    StyleFixture::Set(node, {{"enablevaluebutton", "1"}});
    AddNormalImage(node, "valuebutton", "box");
    YStyleTrackerElement tracker;
    tracker.LoadVertical(&node, fixture.style.Element("tracker"), fixture.Loader());
    YControl parent(nullptr, YString("Owner"));
    YVTracker& control = *new YVTracker(&parent, YString("Slider"));
    control.SetSize(20, 140);
    // The box is as high as its image (12), at least 16: rows 123 .. 139.
    EXPECT_EQ(tracker.GetValueButtonRect(control), (YRect{0, 123, 19, 139}));

    RecordingDrawer drawer(20, 140);
    const YRect whole{0, 0, 19, 139};
    // Track 0 .. 122: start 122, end 0, span -123; 0.5 -> 122 - 61 = 61.
    EXPECT_TRUE(tracker.Paint(control, drawer, YStyleTrackerGeometry::Unset, 0.5, whole, 1, true));
    const YRect track{0, 0, 19, 122};
    const std::vector<std::string> expected{Stretch(YRect{0, 123, 19, 139}, 40, 12), "SetClipRect 0,0,19,60",
                                            Stretch(track, 10, 10), "SetClipRect 0,61,19,122", Stretch(track, 8, 8),
                                            "SetClipRect 0,0,19,139"};
    EXPECT_EQ(drawer.Take(), expected);
}

TEST(YStyleTrackerElement, ClearEmptiesEveryElementAndKeepsTheAlphas)
{
    GroupFixture fixture;
    YDataNode& node = fixture.Tracker("tracker", true);
    StyleFixture::Set(*node.GetOrAddSubItem(YString("pointer")), {{"borderx", "5"}, {"HLalpha", "99"}});
    StyleFixture::AddImage(*node.GetOrAddSubItem(YString("pointer"))->GetOrAddSubItem(YString("clicked")), "sel");
    YStyleTrackerElement tracker;
    tracker.Load(node, fixture.Loader());
    ASSERT_EQ(tracker.pointer.states[YStyleElement::Clicked].defined, 1);
    ASSERT_EQ(tracker.pointer.borderx, 5);
    tracker.Clear();
    for (const YStyleElement* element : {&tracker.image, &tracker.selector, &tracker.pointer})
        for (const YStyleElementState& state : element->states)
        {
            EXPECT_TRUE(state.images.empty());
            EXPECT_EQ(state.defined, 0);
        }
    EXPECT_EQ(tracker.pointer.borderx, 0);
    EXPECT_EQ(tracker.pointer.alphas[YStyleElement::Highlighted], 99);
}
