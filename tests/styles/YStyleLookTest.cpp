/*
 * Checks how YStyleLooks turns style elements into the borders, content offsets and click flag of
 * a control type. The fixture gives every type an element whose numbers derive from the type, so
 * an expected value tells which element and field it came from. Tests may alter the elements and
 * sources, then call Build, and only then read Get and GetDefaultLayoutBorder. Build also takes
 * the widening for check boxes and two zoomed lengths that make framed looks grow.
 */
#include "styles/YStyleElement.h"
#include "styles/YStyleLook.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// An element with a distinct frame: borders, content offsets and layout borders from the
// base number, invertclicked set.
void SetFrame(YStyleElement& element, int32_t base)
{
    // With bases that are multiples of ten the last digit names the field and the rest the type:
    // 34 is deflayoutborderx of type 3.
    element.borderx = base;
    element.bordery = base + 1;
    element.contentoffsetx = base + 2;
    element.contentoffsety = base + 3;
    element.deflayoutborderx = base + 4;
    element.deflayoutbordery = base + 5;
    element.invertclicked = 1;
}

// The first normal image of the element, drawn at the Oversampling.
void AddNormalImage(YStyleElement& element, int32_t oversampling)
{
    auto image = std::make_unique<YStyleImage>();
    image->layout.oversampling = oversampling;
    element.states[YStyleElement::Normal].images.Add(std::move(image));
}

class YStyleLooksTest : public testing::Test
{
protected:
    // Every type with a look takes the element of its own number as element and frame.
    void SetUp() override
    {
        for (int32_t type = 0; type < YStyleLook::TypeCount; ++type)
        {
            SetFrame(elements[type], 10 * type);
            // The three types left out keep the null pointers of the value-initialised sources.
            if (type != YStyleLook::Empty && type != YStyleLook::NoBackground && type != YStyleLook::Static)
                sources[size_t(type)] = {&elements[type], &elements[type]};
        }
    }

    YStyleElement elements[YStyleLook::TypeCount];
    YStyleLooks::Sources sources{};
    YStyleLooks looks;
};
} // namespace

TEST_F(YStyleLooksTest, LooksTakeTheFrameOfTheirElement)
{
    looks.Build(sources, 0, 8, 8);
    const YStyleLook& panel = looks.Get(YStyleLook::Panel);
    EXPECT_EQ(panel.Element, &elements[YStyleLook::Panel]);
    EXPECT_EQ(panel.BorderX, 30);
    EXPECT_EQ(panel.BorderY, 31);
    EXPECT_EQ(panel.ContentOffsetX, 32);
    EXPECT_EQ(panel.ContentOffsetY, 33);
    EXPECT_TRUE(panel.InvertClicked);
    EXPECT_EQ(looks.GetDefaultLayoutBorder(YStyleLook::Panel).X, 34);
    EXPECT_EQ(looks.GetDefaultLayoutBorder(YStyleLook::Panel).Y, 35);
}

TEST_F(YStyleLooksTest, ATrackerShowsItsValueButtonInTheFrameOfItsImage)
{
    YStyleElement valueButton;
    SetFrame(valueButton, 500);
    // Only the shown element changes; the frame still comes from elements[Tracker]. Tracker is
    // type 11, so a border of 110 and not 500 proves which one was read.
    sources[YStyleLook::Tracker].Element = &valueButton;
    looks.Build(sources, 0, 8, 8);
    const YStyleLook& tracker = looks.Get(YStyleLook::Tracker);
    EXPECT_EQ(tracker.Element, &valueButton);
    EXPECT_EQ(tracker.BorderX, 110);
    EXPECT_EQ(tracker.ContentOffsetY, 113);
    EXPECT_EQ(looks.GetDefaultLayoutBorder(YStyleLook::Tracker).X, 114);
}

TEST_F(YStyleLooksTest, LooksWithoutSourceAndTypesOutsideTheTableStayClear)
{
    looks.Build(sources, 0, 12, 12);
    // The elements of the first three types do hold non-zero numbers, such as 10 * type + 4 for
    // the layout border, so zeros here mean they were not consulted. Numbers on either side of the
    // table must yield a clear look too.
    for (int32_t type : {int32_t(YStyleLook::Empty), int32_t(YStyleLook::NoBackground), int32_t(YStyleLook::Static),
                         -1, int32_t(YStyleLook::TypeCount)})
    {
        SCOPED_TRACE(type);
        const YStyleLook& look = looks.Get(type);
        EXPECT_EQ(look.Element, nullptr);
        EXPECT_EQ(look.BorderX, 0);
        EXPECT_EQ(look.BorderY, 0);
        EXPECT_EQ(look.ContentOffsetX, 0);
        EXPECT_FALSE(look.InvertClicked);
        EXPECT_EQ(looks.GetDefaultLayoutBorder(type).X, 0);
        EXPECT_EQ(looks.GetDefaultLayoutBorder(type).Y, 0);
    }
}

TEST_F(YStyleLooksTest, WindowAndMenuKeepZeroLayoutBorders)
{
    looks.Build(sources, 0, 8, 8);
    // The element of Window, type 2, asks for layout borders of 24 and 25, which are dropped,
    // while its ordinary border of 20 is still taken.
    for (int32_t type : {int32_t(YStyleLook::Window), int32_t(YStyleLook::Menu)})
    {
        EXPECT_EQ(looks.GetDefaultLayoutBorder(type).X, 0);
        EXPECT_EQ(looks.GetDefaultLayoutBorder(type).Y, 0);
        EXPECT_EQ(looks.Get(type).BorderX, 10 * type);
    }
}

TEST_F(YStyleLooksTest, ACheckBoxWidensBorderAndContentOffsetByItsCheckColumn)
{
    // An "on" mark 14 wide with contentspace 2: 17 / 2 truncated.
    const int32_t widening = YStyleLooks::GetCheckColumnWidening(14, 2);
    EXPECT_EQ(widening, 8);
    // 13 + 2 + 1 is 16 and halves to 8 as well; with no mark and no space, 1 / 2 truncates to 0.
    EXPECT_EQ(YStyleLooks::GetCheckColumnWidening(13, 2), 8);
    EXPECT_EQ(YStyleLooks::GetCheckColumnWidening(0, 0), 0);
    looks.Build(sources, widening, 8, 8);
    const YStyleLook& checkBox = looks.Get(YStyleLook::CheckBox);
    // The widening goes to the X values only; the Y values stay those of the element.
    EXPECT_EQ(checkBox.BorderX, 100 + 8);
    EXPECT_EQ(checkBox.ContentOffsetX, 102 + 8);
    EXPECT_EQ(checkBox.BorderY, 101);
    EXPECT_EQ(checkBox.ContentOffsetY, 103);
}

TEST_F(YStyleLooksTest, FramedLooksGrowWithTheZoom)
{
    struct Case
    {
        int32_t scaledEight;
        // What is added to both borders: scaledEight - 8, but never below 0, so 6 gives 0 and not
        // -2.
        int32_t growth;
    };
    // Zoom 1.5 makes 8 pixels 12; zoom 1 and below leave the borders.
    for (const Case& c : {Case{12, 4}, Case{8, 0}, Case{6, 0}, Case{16, 8}})
    {
        SCOPED_TRACE(c.scaledEight);
        // Build starts from the sources each time. The case of 8 after the one of 12 expects
        // growth 0, so nothing may pile up between builds.
        looks.Build(sources, 0, c.scaledEight, c.scaledEight);
        for (int32_t type : {YStyleLook::Window, YStyleLook::Panel, YStyleLook::Control, YStyleLook::Display,
                             YStyleLook::Editor, YStyleLook::Menu})
        {
            EXPECT_EQ(looks.Get(type).BorderX, 10 * type + c.growth);
            EXPECT_EQ(looks.Get(type).BorderY, 10 * type + 1 + c.growth);
            EXPECT_EQ(looks.Get(type).ContentOffsetX, 10 * type + 2);
        }
        for (int32_t type : {YStyleLook::Button, YStyleLook::Edit, YStyleLook::Knob, YStyleLook::TabSet})
            EXPECT_EQ(looks.Get(type).BorderX, 10 * type);
        EXPECT_EQ(looks.GetDefaultLayoutBorder(YStyleLook::Window).X, 0);
    }
}

TEST_F(YStyleLooksTest, AnOversampledFirstImageKeepsTheBordersAtAnyZoom)
{
    // Oversampling 2 holds the Window border at 20, while a plain image lets Panel grow from 30 to
    // 34.
    AddNormalImage(elements[YStyleLook::Window], 2);
    AddNormalImage(elements[YStyleLook::Panel], 1);
    looks.Build(sources, 0, 12, 12);
    EXPECT_EQ(looks.Get(YStyleLook::Window).BorderX, 20);
    EXPECT_EQ(looks.Get(YStyleLook::Panel).BorderX, 34);
}
