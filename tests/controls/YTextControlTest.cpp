#include "controls/YTextControl.h"

#include "controls/YColorStatic.h"
#include "controls/YPanel.h"
#include "controls/YStatic.h"
#include "data/YDataNode.h"
#include "graphics/YAlphaMask.h"

#include "ControlTestStyle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using Flag = YControl::Flag;

constexpr YColor Background{0xFFF0F0F0};

// A window with the control test style; controls are made under it at 120 x 40.
struct TextControls : ::testing::Test
{
    void SetUp() override { window.SetStyle(&style); }

    template <typename Control, typename... Arguments> Control& Make(Arguments&&... arguments)
    {
        auto* control = new Control(&window, std::forward<Arguments>(arguments)...);
        control->SetSize(120, 40);
        control->UpdateGeometry();
        return *control;
    }
    static YItemContentRef Text(const char* text) { return YItemContentRef::MakeText(YString(text)); }

    YPoint Extent(YControl& control)
    {
        YPoint extent{-7, -7};
        control.GetContentExtent(extent.x, extent.y);
        return extent;
    }
    // The size the content measures through a drawer answering for the control.
    YPoint ContentSize(YControl& control, const YItemContentRef& content)
    {
        YDrawerToYBitmap drawer(nullptr, &control, &style);
        YPoint size;
        content.GetSize(drawer, size.x, size.y);
        return size;
    }
    YBitmap Painted(YControl& control)
    {
        YBitmap target(control.GetWidth(), control.GetHeight());
        target.Fill(Background);
        PaintControlInto(control, style, target);
        return target;
    }
    YBitmap Blank(YControl& control)
    {
        YBitmap target(control.GetWidth(), control.GetHeight());
        target.Fill(Background);
        return target;
    }

    ControlTestStyle style;
    YControl window{nullptr, YString("W")};
};

// Records the content hook's calls.
class HookedText : public YTextControl
{
public:
    using YTextControl::YTextControl;
    void OnContentChanged(YItemContentRef& changed) override
    {
        ++changes;
        lastText = changed.GetText();
        sawOwnMember = &changed == GetContentRef();
    }
    int32_t changes = 0;
    YString lastText;
    bool sawOwnMember = false;
};
} // namespace

TEST(TextControlContrast, DarkColoursStretchLightOnesTurnBlackAlphaStays)
{
    const struct
    {
        YColor in, out;
    } cases[] = {
        {YColor::FromRGBA(10, 20, 100, 255), YColor::FromRGBA(25, 51, 255, 255)},
        {YColor::FromRGBA(200, 10, 10, 255), YColor::FromRGBA(0, 0, 0, 255)},
        {YColor::FromRGBA(0, 0, 0, 255), YColor::FromRGBA(255, 255, 255, 255)},
        {YColor::FromRGBA(10, 20, 100, 77), YColor::FromRGBA(25, 51, 255, 77)},
        {YColor::FromRGBA(0, 0, 0, 0), YColor::FromRGBA(255, 255, 255, 0)},
        {YColor::FromRGBA(127, 1, 0, 9), YColor::FromRGBA(255, 2, 0, 9)},
        {YColor::FromRGBA(0, 128, 0, 200), YColor::FromRGBA(0, 0, 0, 200)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YTextControl::ContrastColor(c.in), c.out) << std::hex << c.in.value;
}

TEST_F(TextControls, BackdropFillsTheWholeControlInTheContrastOfColourOne)
{
    style.colours[ControlTestStyle::ForegroundColour] = YColor::FromRGBA(10, 20, 100, 128);
    auto& control = Make<YTextControl>(YString("T"), YItemContentRef::MakeNew());
    control.SetControlType(1);
    EXPECT_EQ(FirstDifference(Painted(control), Blank(control)), "") << "no backdrop, nothing painted";

    control.SetBackdrop(true);
    YBitmap reference = Blank(control);
    YDrawerToYBitmap drawer(&reference, nullptr, nullptr);
    drawer.FillRectangle(YRect{0, 0, 119, 39}, YColor::FromRGBA(25, 51, 255, 128), YBlendMode::AlphaBlend);
    EXPECT_EQ(FirstDifference(Painted(control), reference), "");
}

TEST_F(TextControls, ContentIsPaintedIntoTheHitRectangleWithTheTextAlphaInsideTheClip)
{
    auto& control = Make<YStatic>(YString("S"), Text("Hello"), true);
    YBitmap reference = Blank(control);
    {
        YDrawerToYBitmap drawer(&reference, &control, &style);
        Text("Hello").Paint(drawer, control.GetControlRect(), -1, 180);
    }
    EXPECT_NE(FirstDifference(reference, Blank(control)), "") << "the reference shows the text";
    EXPECT_EQ(FirstDifference(Painted(control), reference), "");

    // A clip over the left half: the right half stays, and the clip is given back.
    YBitmap clipped = Blank(control);
    YDrawerToYBitmap drawer(&clipped, &control, &style);
    const YRect left{0, 0, 59, 39};
    drawer.SetClipRect(left);
    control.PaintContents(drawer);
    EXPECT_EQ(drawer.GetClipRect(), left);
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 120; ++x)
            ASSERT_EQ(clipped.GetPixel(x, y), x < 60 ? reference.GetPixel(x, y) : Background) << x << "," << y;
}

TEST_F(TextControls, ExtentIsTheContentSizeOnTheSidesAskedFor)
{
    auto& control = Make<YTextControl>(YString("T"), Text("Measure me"));
    const YPoint size = ContentSize(control, Text("Measure me"));
    EXPECT_GT(size.x, 0);
    EXPECT_EQ(Extent(control), size);

    control.SetSizeFromContent(YTextControl::HeightFromContent);
    EXPECT_EQ(Extent(control), (YPoint{-7, size.y}));
    control.SetSizeFromContent(YTextControl::WidthFromContent);
    EXPECT_EQ(Extent(control), (YPoint{size.x, -7}));
    control.SetSizeFromContent(0);
    EXPECT_EQ(Extent(control), (YPoint{-7, -7})) << "both cleared: the caller's values stay";
}

TEST_F(TextControls, AControlWithoutContentMeasuresZeroAndPaintsNothing)
{
    auto& control = Make<YStatic>(YString("S"), YItemContentRef(), true);
    EXPECT_EQ(Extent(control), (YPoint{0, 0}));
    EXPECT_EQ(control.ComputePlasticSize(50, 0), 0);
    EXPECT_EQ(FirstDifference(Painted(control), Blank(control)), "");
}

TEST_F(TextControls, PlasticControlsMeasureTheirMinimumAndTheWidthForAHeight)
{
    const YItemContentRef wrapping = YItemContentRef::MakeText(YString("one two three four five"), TextVCenter);
    auto& control = Make<YTextControl>(YString("T"), wrapping);
    const YPoint preferred = Extent(control);
    control.SetFlag(Flag::Plastic, true);
    const YPoint minimum = Extent(control);
    YDrawerToYBitmap drawer(nullptr, &control, &style);
    EXPECT_EQ(minimum, (YPoint{wrapping.GetMinimumWidth(drawer), wrapping.GetMinimumHeight(drawer)}));
    EXPECT_LT(minimum.x, preferred.x);

    const int32_t narrowHeight = control.ComputePlasticSize(minimum.x, 0);
    EXPECT_GT(narrowHeight, control.ComputePlasticSize(preferred.x, 0)) << "a narrow width wraps into more lines";
    EXPECT_EQ(control.ComputePlasticSize(narrowHeight, 1), wrapping.GetWidth(drawer, narrowHeight));
}

TEST_F(TextControls, SetContentTellsTheHookAndRepaintsReplaceContentOnlyTellsTheHook)
{
    auto& control = Make<HookedText>(YString("T"), Text("old"));
    const int32_t invalidations = control.GetInvalidationCount();
    control.SetContent(Text("new"));
    EXPECT_EQ(control.changes, 1);
    EXPECT_EQ(control.lastText, YString("new"));
    EXPECT_TRUE(control.sawOwnMember);
    EXPECT_EQ(control.GetInvalidationCount(), invalidations + 1);

    control.ReplaceContent(Text("Ok"));
    EXPECT_EQ(control.changes, 2);
    EXPECT_EQ(control.GetPaintContent(nullptr, 0, 0).GetText(), YString("Ok"));
    EXPECT_EQ(control.GetInvalidationCount(), invalidations + 1);
}

TEST_F(TextControls, ContentReplacedOnAnotherThreadWhileTheControlMeasures)
{
    auto& control = Make<YTextControl>(YString("T"), Text("start"));
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int32_t i = 0; i < 2000; ++i)
            control.ReplaceContent(Text(i % 2 ? "short" : "a longer caption"));
        done = true;
    });
    const YPoint shortSize = ContentSize(control, Text("short"));
    const YPoint longSize = ContentSize(control, Text("a longer caption"));
    while (!done)
    {
        const YPoint extent = Extent(control);
        ASSERT_TRUE(extent == shortSize || extent == longSize || extent == ContentSize(control, Text("start")));
    }
    writer.join();
}

TEST_F(TextControls, LoadingWritesAPrivateCopyOfTheContent)
{
    const YItemContentRef shared = Text("before");
    auto& control = Make<YTextControl>(YString("T"), shared);
    YDataNode element(YString("static"));
    element.SetAttribute(YHashedString(YString("text")), YVariant(YString("after")));
    element.SetAttribute(YHashedString(YString("font")), YVariant(YString("bold")));
    element.SetAttribute(YHashedString(YString("layoutratiox")), YVariant(YString("0")));
    control.LoadProperties(element);

    const YItemContentRef loaded = control.GetPaintContent(nullptr, 0, 0);
    EXPECT_EQ(loaded.GetText(), YString("after"));
    EXPECT_EQ(loaded.Get()->fontNumber, 1);
    EXPECT_EQ(control.GetLayoutRatioX(), 0);
    EXPECT_EQ(shared.GetText(), YString("before")) << "the shared record is left alone";
}

TEST_F(TextControls, CaptionStretchTakesTheRowAndCentresAPrivateContent)
{
    const YItemContentRef shared = Text("Caption");
    auto& control = Make<YTextControl>(YString("T"), shared);
    control.SetLayoutRatio(0, 30);
    control.SetCaptionStretch();
    EXPECT_EQ(control.GetLayoutRatioX(), 100);
    EXPECT_EQ(control.GetLayoutRatioY(), 30);
    EXPECT_EQ(control.GetLayoutPlacement(), 0);
    EXPECT_EQ(control.GetPaintContent(nullptr, 0, 0).Get()->GetTextFlags(), 25);
    EXPECT_EQ(shared.Get()->GetTextFlags(), YItemContent::CenteredItem);
}

TEST_F(TextControls, VerticalTextBecomesATurnedMaskRenderedAgainAfterAStyleChange)
{
    auto& control = Make<YTextControl>(YString("T"), Text("kept"));
    control.SetVerticalText(YString(), true);
    EXPECT_EQ(Extent(control), ContentSize(control, Text("kept"))) << "an empty vertical text changes nothing";

    const YString text("Vertical");
    control.SetVerticalText(text, true);
    Extent(control);
    YDrawerToYBitmap drawer(nullptr, &control, &style);
    const auto* mask = dynamic_cast<const YAlphaMask*>(control.GetPaintContent(nullptr, 0, 0).GetImage(drawer));
    ASSERT_NE(mask, nullptr);
    int32_t textWidth = 0, textHeight = 0;
    style.normal.MeasureText(text, textWidth, textHeight);
    EXPECT_EQ(mask->GetWidth(), textHeight);
    EXPECT_EQ(mask->GetHeight(), textWidth);
    YAlphaMask upwards;
    style.normal.RenderToAlphaMask(text, upwards, true);
    EXPECT_TRUE(std::equal(upwards.GetCoverage(), upwards.GetCoverage() + textWidth * textHeight, mask->GetCoverage()));
    EXPECT_EQ(Extent(control), (YPoint{textHeight + 2 * style.metrics[2], textWidth + 2 * style.metrics[3]}));

    // Downwards, in the larger font of a changed style.
    control.SetVerticalText(text, false);
    YFileStream file(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
    style.normal.LoadFromStream(file, false, false, 20, 0);
    Extent(control);
    control.UpdateStyle();
    const YPoint larger = Extent(control);
    style.normal.MeasureText(text, textWidth, textHeight);
    EXPECT_EQ(larger, (YPoint{textHeight + 2 * style.metrics[2], textWidth + 2 * style.metrics[3]}));
    YAlphaMask downwards;
    style.normal.RenderToAlphaMask(text, downwards, false);
    mask = dynamic_cast<const YAlphaMask*>(control.GetPaintContent(nullptr, 0, 0).GetImage(drawer));
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(std::equal(downwards.GetCoverage(), downwards.GetCoverage() + textWidth * textHeight,
                           mask->GetCoverage()));
}

TEST_F(TextControls, VerticalTextPaintsItsMaskInTheHitRectangle)
{
    auto& control = Make<YStatic>(YString("S"), Text("x"), true);
    control.SetSize(40, 120);
    control.UpdateGeometry();
    control.SetVerticalText(YString("Up"), true);
    const YBitmap painted = Painted(control);

    YAlphaMask mask;
    style.normal.RenderToAlphaMask(YString("Up"), mask, true);
    YBitmap reference = Blank(control);
    {
        YDrawerToYBitmap drawer(&reference, &control, &style);
        YItemContentRef::MakeBitmapCell(&mask, 1, 0).Paint(drawer, control.GetControlRect(), -1, 180);
    }
    EXPECT_NE(FirstDifference(reference, Blank(control)), "") << "the reference shows the text";
    EXPECT_EQ(FirstDifference(painted, reference), "");
}

TEST_F(TextControls, AStaleVerticalMaskIsKeptUntilTheStyleChanges)
{
    auto& control = Make<YTextControl>(YString("T"), Text("x"));
    control.SetVerticalText(YString("Up"), true);
    const YPoint before = Extent(control);
    YFileStream file(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
    style.normal.LoadFromStream(file, false, false, 24, 0);
    EXPECT_EQ(Extent(control), before) << "rendered once, not at every measure";
    control.UpdateStyle();
    EXPECT_GT(Extent(control).y, before.y);
}

TEST_F(TextControls, StaticsLabelsAndPanelsTakeTheirSettings)
{
    auto& fixed = Make<YStatic>(YString("S"), Text("a"), false);
    auto& stretched = Make<YStatic>(YString("S2"), Text("a"), true);
    auto& label = Make<YLabel>(YString("L"), Text("a"));
    auto& framed = Make<YPanel>(YString("P"), true);
    auto& plain = Make<YPanel>(YString("P2"), false);
    const struct
    {
        YControl* control;
        int32_t type, ratioX, ratioY, placement;
        bool parentHelp;
    } cases[] = {
        {&fixed, 7, 0, 100, 1, false},    {&stretched, 7, 100, 100, 1, false}, {&label, 7, 0, 0, 1, false},
        {&framed, 3, 100, 100, 1, false}, {&plain, 0, 100, 100, 1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.control->GetIdentifier().ToUtf8());
        EXPECT_EQ(c.control->GetControlType(), c.type);
        EXPECT_EQ(c.control->GetLayoutRatioX(), c.ratioX);
        EXPECT_EQ(c.control->GetLayoutRatioY(), c.ratioY);
        EXPECT_EQ(c.control->GetLayoutPlacement(), c.placement);
        EXPECT_FALSE(c.control->HasFlag(Flag::TabStop));
        EXPECT_FALSE(c.control->RepaintsOnFocusChange());
        EXPECT_EQ(c.control->HasFlag(Flag::UseParentHelp), c.parentHelp);
        EXPECT_EQ(c.control->HasFlag(Flag::HelpExport), c.parentHelp);
    }
    EXPECT_EQ(fixed.GetTextAlpha(), 180);
    EXPECT_EQ(label.GetTextAlpha(), 180);
}

TEST_F(TextControls, ALabelIsWiderThanTheSameStaticByTheLabelGap)
{
    for (const int32_t gap : {5, 0, 17})
    {
        style.metrics[YLabel::MetricLabelGap] = gap;
        auto& label = Make<YLabel>(YString("L"), Text("Name:"));
        auto& same = Make<YStatic>(YString("S"), Text("Name:"), false);
        const YPoint staticExtent = Extent(same);
        EXPECT_EQ(Extent(label), (YPoint{staticExtent.x + gap, staticExtent.y})) << gap;
    }
}

TEST_F(TextControls, FocusChangesRepaintOnlyControlsThatAskForIt)
{
    auto& label = Make<YStatic>(YString("S"), Text("a"), true);
    auto& other = Make<YTextControl>(YString("T"), Text("a"));
    for (YControl* control : {static_cast<YControl*>(&label), static_cast<YControl*>(&other)})
    {
        const int32_t before = control->GetInvalidationCount();
        YControlEvent gained;
        gained.Type = YControlEventType::FocusGained;
        gained.Control = control;
        control->HandleEvent(gained, false);
        EXPECT_EQ(control->GetInvalidationCount() - before, control == &label ? 0 : 1);
    }
}

TEST_F(TextControls, AnEmptyColourPatchIsOnePixelACaptionedOneMeasuresItsContent)
{
    auto& patch = Make<YColorStatic>(YString("C"));
    EXPECT_EQ(Extent(patch), (YPoint{1, 1}));
    patch.SetContent(Text("#1"));
    EXPECT_EQ(Extent(patch), ContentSize(patch, Text("#1")));
    patch.SetContent(YItemContentRef::MakeIcon(3));
    EXPECT_EQ(Extent(patch), ContentSize(patch, YItemContentRef::MakeIcon(3)));
}

TEST_F(TextControls, ColourPatchFillsItsInsetRectangleInTheScaledColour)
{
    style.colours[ControlTestStyle::ForegroundColour] = YColor(0xC0101010);
    auto& patch = Make<YColorStatic>(YString("C"));
    patch.colorNumber = ControlTestStyle::FillColour; // 0xFF3070C0
    patch.alpha = 128;
    patch.inset = 3;
    // ((255 + 1) * 128) >> 8 = 128, then ((128 + 1) * 192) >> 8 = 96.
    const YColor expected(0x603070C0);
    YBitmap reference = Blank(patch);
    YDrawerToYBitmap drawer(&reference, nullptr, nullptr);
    drawer.FillRectangle(YRect{3, 3, 116, 36}, expected, YBlendMode::AlphaBlend);
    EXPECT_EQ(FirstDifference(Painted(patch), reference), "");

    // An own colour with alpha wins over the colour number; a radius rounds the corners.
    patch.ownColor = YColor(0x80FF0000);
    patch.radius = 5;
    // ((128 + 1) * 128) >> 8 = 64, then ((64 + 1) * 192) >> 8 = 48.
    YBitmap rounded = Blank(patch);
    YDrawerToYBitmap(&rounded, nullptr, nullptr)
        .FillRoundRectangle(YRect{3, 3, 116, 36}, 5, YColor(0x30FF0000), YBlendMode::AlphaBlend);
    const YBitmap painted = Painted(patch);
    EXPECT_EQ(FirstDifference(painted, rounded), "");
    EXPECT_EQ(painted.GetPixel(3, 3), Background) << "the corner is rounded off";
}

TEST_F(TextControls, ColourPatchPaintsItsCaptionOverThePatch)
{
    auto& patch = Make<YColorStatic>(YString("C"));
    patch.SetContent(Text("#1"));
    YBitmap reference = Blank(patch);
    YDrawerToYBitmap drawer(&reference, &patch, &style);
    drawer.FillRectangle(patch.GetControlRect(), patch.GetFillColor(drawer), YBlendMode::AlphaBlend);
    Text("#1").Paint(drawer, patch.GetControlRect(), -1, 255);
    EXPECT_EQ(FirstDifference(Painted(patch), reference), "");
}

TEST_F(TextControls, ColourPatchShowsTheLinkCursorOnlyAsALink)
{
    auto& patch = Make<YColorStatic>(YString("C"));
    const void* image = nullptr;
    EXPECT_EQ(patch.GetCursorShape(5, 5, image), 0);
    patch.link = true;
    EXPECT_EQ(patch.GetCursorShape(5, 5, image), YColorStatic::LinkCursor);
}
