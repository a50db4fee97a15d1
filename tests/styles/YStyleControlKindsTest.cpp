/*
 * Checks which style element is used for each kind of control when a definition gives some kinds
 * and lacks others. A test first puts kinds into the fixture's document, then calls Load, which
 * makes a library from it, attaches it to the style and reads the kinds from its root, and last
 * asks the kinds for an element. Most checks compare addresses, so they show which member was
 * chosen and not merely that it looks alike.
 */
#include "styles/YStyleControlKinds.h"

#include "core/YException.h"
#include "data/YResourceLibrary.h"
#include "styles/YTexturedStyle.h"
#include "styles/YStyleElementLoader.h"
#include "styles/YStyleResources.h"

#include <gtest/gtest.h>

#include "TexturedStyleFixture.h"

namespace
{
class YStyleControlKindsTest : public testing::Test
{
protected:
    // Reads the kinds of the fixture's definition; the root is the style's library.
    void Load()
    {
        // Has to come first, because Root() dereferences the library of the style. The kinds and
        // resources are kept between calls, so a second Load reads over the results of the first.
        style.AttachResourceLibrary(fixture.MakeLibrary());
        kinds.Load(Root(), YStyleElementLoader(style), resources);
    }
    YDataNode& Root() { return *style.GetResourceLibrary(); }
    // Changes the fixture's document, so it must be called before Load to have an effect on the
    // kinds.
    YDataNode& Kind(const char* name) { return fixture.Element(name); }

    TexturedStyleFixture fixture;
    YTexturedStyle style;
    YStyleResources resources;
    YStyleControlKinds kinds;
};
} // namespace

// The definition has no display, so both its element and its frame come from the control. The
// editor node is empty, but being there is enough for the editor to be used.
TEST_F(YStyleControlKindsTest, DisplayAndEditorFallBackToTheControl)
{
    Kind("control");
    Kind("editor");
    Load();
    EXPECT_EQ(kinds.GetBackground(YStyleLook::Display), &kinds.control);
    EXPECT_EQ(kinds.GetBackground(YStyleLook::Editor), &kinds.editor);
    const YStyleLooks::Sources sources = kinds.GetLookSources();
    EXPECT_EQ(sources[YStyleLook::Display].Element, &kinds.control.base);
    EXPECT_EQ(sources[YStyleLook::Display].Frame, &kinds.control.base);
    EXPECT_EQ(sources[YStyleLook::Editor].Element, &kinds.editor.base);
}

TEST_F(YStyleControlKindsTest, ValueAndSelectorFallBackToTheEditsImage)
{
    Kind("selector");
    Load();
    EXPECT_EQ(&kinds.GetValue(), &kinds.edit.base);
    EXPECT_EQ(&kinds.GetSelector(), &kinds.selector);
    const YStyleLooks::Sources sources = kinds.GetLookSources();
    for (int32_t type : {YStyleLook::Value, YStyleLook::Switcher})
        EXPECT_EQ(sources[size_t(type)].Element, &kinds.edit.base);
    EXPECT_EQ(sources[YStyleLook::Selector].Element, &kinds.selector);
}

TEST_F(YStyleControlKindsTest, AKnobVariantIsUsedOnlyWhenEnabled)
{
    // Present but without "enabled", which counts the same as the "0" of the next variant: the
    // plain knob is used.
    Kind("knobincontrol");
    StyleFixture::Set(Kind("knobindisplay"), {{"enabled", "0"}});
    StyleFixture::Set(Kind("knobineditor"), {{"enabled", "1"}});
    StyleFixture::Set(Kind("rotatorindisplay"), {{"enabled", "1"}});
    Load();
    using Painter = YStyleControlPainter;
    EXPECT_EQ(&kinds.GetKnob(YStyleLook::Knob, Painter::KnobOnItsOwn), &kinds.knob);
    EXPECT_EQ(&kinds.GetKnob(YStyleLook::Knob, Painter::KnobInControl), &kinds.knob);
    EXPECT_EQ(&kinds.GetKnob(YStyleLook::Knob, Painter::KnobInDisplay), &kinds.knob);
    // The variants are indexed by place, the display being entry 1 and the editor entry 2.
    EXPECT_EQ(&kinds.GetKnob(YStyleLook::Knob, Painter::KnobInEditor), &kinds.knobVariants[2]);
    EXPECT_EQ(&kinds.GetKnob(YStyleLook::Rotator, Painter::KnobInDisplay), &kinds.rotatorVariants[1]);
    // The knob's enabled editor variant doesn't carry over to the rotator, which has none of its
    // own and falls back to its plain element.
    EXPECT_EQ(&kinds.GetKnob(YStyleLook::Rotator, Painter::KnobInEditor), &kinds.rotator);
}

// Turning swaps the two borders, 3 and 5, and the sides of the bitmap, 30 x 6 to 6 x 30.
TEST_F(YStyleControlKindsTest, AnEmptyVerticalTrackerIsTheTrackerTurned)
{
    fixture.AddKind("tracker", "image", "track", 30, 6, 0xFF102030u, {{"borderx", "3"}, {"bordery", "5"}});
    Kind("vtracker");
    Load();
    EXPECT_TRUE(kinds.vtracker.vertical);
    EXPECT_FALSE(kinds.tracker.vertical);
    const YStyleElement& turned = kinds.vtracker.image;
    EXPECT_EQ(turned.borderx, 5);
    EXPECT_EQ(turned.bordery, 3);
    ASSERT_EQ(turned.states[YStyleElement::Normal].images.size(), 1u);
    const YBitmap& bitmap = turned.states[YStyleElement::Normal].images[0]->bitmap;
    EXPECT_EQ(bitmap.GetWidth(), 6);
    EXPECT_EQ(bitmap.GetHeight(), 30);
    // The tracker's bitmap is still 30 wide, so the turned one is a separate bitmap and not the
    // shared one changed in place.
    EXPECT_EQ(kinds.tracker.image.states[YStyleElement::Normal].images[0]->bitmap.GetWidth(), 30);
}

// Its own border of 1 and height of 25 show that nothing was taken from the tracker or turned; the
// vertical flag is set in either case.
TEST_F(YStyleControlKindsTest, AVerticalTrackerWithContentIsReadAsItIs)
{
    fixture.AddKind("tracker", "image", "track", 30, 6, 0xFF102030u, {{"borderx", "3"}, {"bordery", "5"}});
    fixture.AddKind("vtracker", "image", "vtrack", 7, 25, 0xFF302010u, {{"borderx", "1"}, {"bordery", "4"}});
    Load();
    EXPECT_TRUE(kinds.vtracker.vertical);
    EXPECT_EQ(kinds.vtracker.image.borderx, 1);
    EXPECT_EQ(kinds.vtracker.image.states[YStyleElement::Normal].images[0]->bitmap.GetHeight(), 25);
}

TEST_F(YStyleControlKindsTest, TheCheckBoxWidensByHalfItsMarkAndSpace)
{
    Load();
    EXPECT_EQ(kinds.checkBox.on.states[YStyleElement::Normal].rectangle.width, TexturedStyleFixture::CheckMarkWidth);
    EXPECT_EQ(kinds.checkBox.contentspace, 2);
    // The two checks above pin down the inputs, the mark's width and the space of 2; half their
    // sum is 8.
    EXPECT_EQ(kinds.GetCheckWidening(), 8);
}

TEST_F(YStyleControlKindsTest, KindsTheDefinitionLacksAreAddedEmpty)
{
    Load();
    for (const char* name : {"panel", "edit", "menu", "tracker", "progressbar", "knob", "rotator", "tabset", "menubar",
                             "listcontrol", "treecontrol", "splitter"})
        EXPECT_NE(Root().FindSubItem(YString(name)), nullptr) << name;
    // Variants and fallbacks are looked for, not added.
    for (const char* name : {"display", "editor", "value", "selector", "knobincontrol", "rotatorineditor"})
        EXPECT_EQ(Root().FindSubItem(YString(name)), nullptr) << name;
    EXPECT_EQ(kinds.tree.parentCrossOffset, 3);
    EXPECT_FALSE(kinds.tree.invertLineColor);
    EXPECT_EQ(kinds.checkIcons.alpha, 255);
    EXPECT_EQ(kinds.checkIcons.on.GetWidth(), 9);
}

// Reading is not all or nothing: a failure leaves what was read before it and keeps the older
// values after it, so the kinds then hold a mixture of two definitions.
TEST_F(YStyleControlKindsTest, AMissingIconStopsTheReadingThere)
{
    Load();
    // Structures of an earlier load keep what that load gave them.
    StyleFixture::Set(fixture.Element("treecontrol"), {{"parentcrossoffset", "9"}});
    Load();
    // The value 9 differs from the default of 3, so finding it again after the failure rules out a
    // reset.
    ASSERT_EQ(kinds.tree.parentCrossOffset, 9);
    fixture.Document().FindSubItem(YString("controlcheckbox"))->RemoveAttribute(YHashedString("iconon"));
    StyleFixture::Set(fixture.Element("treecontrol"), {{"parentcrossoffset", "4"}});
    StyleFixture::Set(*fixture.Element("button").FindSubItem(YString("image")), {{"borderx", "7"}});
    // Caught by hand so that the message can be compared; FAIL leaves the test if nothing was
    // thrown.
    try
    {
        Load();
        FAIL() << "loaded without iconon";
    }
    catch (const YException& failure)
    {
        EXPECT_EQ(failure.GetMessage().ToUtf8(), "Could not find required attribute (iconon).");
    }
    // Read before the icons: the button's new border; after them: the old tree values.
    EXPECT_EQ(kinds.button.image.borderx, 7);
    EXPECT_EQ(kinds.tree.parentCrossOffset, 9);
}
