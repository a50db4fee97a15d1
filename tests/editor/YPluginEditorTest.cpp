/*
 * Tests how a plug-in editor is made from a description tree, sized and painted. A test puts
 * attributes and control nodes into the tree, loads it and looks at the children, their placements
 * and the plug-in's multiparameters. Size tests set a size and then call UpdateGeometry, which
 * works out the content rectangle and moves the elements. Paint tests go on to PaintContents and
 * compare the bitmap with expected colours or with a reference drawn separately. The tree, the
 * plug-in and the editor belong to the fixture and carry over between the rounds of a loop, so the
 * loops clear or overwrite what the last round left.
 */
#include "editor/YPluginEditor.h"

#include "core/YException.h"
#include "editor/elements/YCustomKnob.h"
#include "editor/YCustomPresetDisplay.h"
#include "editor/elements/YCustomSwitch.h"
#include "graphics/YOffsetDrawer.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"

#include "PluginEditorFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

TEST_F(PluginEditorFixture, MakesOneElementPerControlWithItsPlacementInDescriptionPixels)
{
    // Positions may be written with a semicolon or a comma; the other controls use the comma.
    AddControl({{"target", "1"}, {"pos", "100;40"}, {"image", "PEKnob"}});
    AddControl({{"target", "2"}, {"type", "switch"}, {"pos", "300,50"}, {"image", "PEKnob"}, {"size", "60,30"}});
    AddControl({{"target", "presets"}, {"pos", "10,5"}, {"size", "200,30"}});
    AddControl({{"target", "3"}, {"type", "dial"}, {"pos", "0,0"}});
    YPluginEditor& editor = Load();

    ASSERT_EQ(editor.GetChildCount(), 3) << "the unknown type makes nothing";
    EXPECT_NE(dynamic_cast<YCustomKnob*>(editor.GetChild(0)), nullptr);
    EXPECT_NE(dynamic_cast<YCustomSwitch*>(editor.GetChild(1)), nullptr);
    EXPECT_NE(dynamic_cast<YCustomPresetDisplay*>(editor.GetChild(2)), nullptr) << "the preset name display";
    // One placement per element made, in the order of the children. The skipped "dial" has none,
    // so indices stay in step.
    const auto& placements = editor.GetPlacements();
    ASSERT_EQ(placements.size(), 3u);
    EXPECT_EQ(placements[0].left, 100);
    EXPECT_EQ(placements[0].top, 40);
    // Right and bottom are the last pixels inside: 100 + 40 - 1 = 139.
    EXPECT_EQ(placements[0].right, 139) << "the knob's own frame is 40 wide";
    EXPECT_EQ(placements[0].bottom, 79);
    // 300 + 60 - 1 = 359 and 50 + 30 - 1 = 79, from "size" and not from the 40 pixel frame of the
    // image.
    EXPECT_EQ(placements[1].right, 359) << "\"size\" wins";
    EXPECT_EQ(placements[1].bottom, 79);
    // The placement points at the zoom inside the element, so it must not be used after that
    // element is gone.
    EXPECT_EQ(placements[0].zoom, &dynamic_cast<YEditorElement*>(editor.GetChild(0))->GetZoom());
    // Loading enters each element in its multiparameter's Controls. Target "1" is multiparameter
    // 0.
    EXPECT_EQ(plugin.GetMultiParameter(0)->Controls.size(), 1u);
    EXPECT_EQ(plugin.GetMultiParameter(1)->Controls.size(), 1u);
    EXPECT_EQ(editor.GetChild(0)->GetAttachedParameter(), &plugin.GetMultiParameter(0)->GetValue());
    EXPECT_EQ(editor.GetChild(1)->GetAttachedParameter(), &plugin.GetMultiParameter(1)->GetValue());
    EXPECT_EQ(editor.GetChild(2)->GetAttachedParameter(), nullptr) << "actions show no multiparameter";
}

TEST_F(PluginEditorFixture, ChoosesTheVariantFromTheStoredIndexModuloTheCount)
{
    // One stored index and count with the index expected after loading. A count of 2 turns 5 into
    // 1, and -3 into 1 as well, although C++'s % gives -1 for it. A count of 0 or below acts like
    // 1, so 7 becomes 0. Variant names match in either case. If the chosen variant has no element,
    // the root's own controls are used and the index still stays 1.
    struct Case
    {
        const char* Count; // nullptr: no "GUICount"
        int32_t Stored;
        const char* VariantName; // nullptr: no variant element
        int32_t Index;
        bool FromVariant;
    } cases[] = {
        {nullptr, 0, nullptr, 0, false},
        {"2", 5, "GUI1", 1, true},
        {"2", 5, "gui1", 1, true},
        {"2", 5, "GUI0", 1, false},
        {"2", -3, "GUI1", 1, true},
        {"0", 7, "GUI0", 0, true},
        {"-4", 7, "GUI0", 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.Count ? c.Count : "none") + " " + std::to_string(c.Stored));
        root.ReleaseSubItems();
        // Otherwise the count of the round before would still apply where a case has none.
        root.RemoveAttribute("GUICount");
        if (c.Count)
            SetAttributes(root, {{"GUICount", c.Count}});
        // The root has one control and the variant two, so the number of children tells which of
        // them was loaded.
        AddControl({{"target", "1"}, {"pos", "1,1"}, {"image", "PEKnob"}});
        if (c.VariantName)
        {
            YDataNode& variant = SetAttributes(*root.AddSubItem(YString(c.VariantName)), {{"Background", "PEBack"}});
            AddControl({{"target", "2"}, {"pos", "2,2"}, {"image", "PEKnob"}}, &variant);
            AddControl({{"target", "3"}, {"pos", "3,3"}, {"image", "PEKnob"}}, &variant);
        }
        editor.reset();
        plugin.GetDocument()->GUIIndex = c.Stored;
        YPluginEditor& made = Load();
        // The index is written back in its reduced form, so the document no longer holds the raw
        // stored number.
        EXPECT_EQ(plugin.GetDocument()->GUIIndex, c.Index);
        // The variant's controls replace the root's; they aren't added to them, which would make
        // 3.
        EXPECT_EQ(made.GetChildCount(), c.FromVariant ? 2 : 1);
    }
}

TEST_F(PluginEditorFixture, RefusesAMissingBackgroundAndWrapsElementFailures)
{
    // A control and a background with the full message they lead to. A missing background is
    // reported as it is, while a failure in a control is wrapped with its target and type, both
    // empty if not given. The index in the text is the target minus 1, so "9" is 8 and "0" is -1.
    // Without a target the position is quoted as it was written.
    struct Case
    {
        Attributes Control;
        const char* Background;
        std::string Message;
    } cases[] = {
        {{{"target", "1"}, {"pos", "1,1"}}, "PENone", "Main image is not available."},
        {{{"target", "9"}, {"pos", "1,1"}},
         "PEBack",
         "Error loading control 9 of type .\n\nError: Control attached to multiparameter 8 by specifying '9' (mp "
         "count is 5)."},
        {{{"target", "0"}, {"type", "switch"}},
         "PEBack",
         "Error loading control 0 of type switch.\n\nError: Control attached to multiparameter -1 by specifying '0' "
         "(mp count is 5)."},
        {{{"pos", "12,34"}},
         "PEBack",
         "Error loading control  of type .\n\nError: Control at position 12,34 has no target."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Message);
        // A faulty control left from the last round would fail first and give the wrong message.
        root.ReleaseSubItems();
        SetAttributes(root, {{"Background", c.Background}});
        AddControl(c.Control);
        EXPECT_EQ(LoadFailure(), c.Message);
        EXPECT_EQ(plugin.GetEditorLoadingFlag().load(), 0) << "the guard is released on the way out";
    }
}

TEST_F(PluginEditorFixture, ASecondLoadWhileOneRunsChangesNothing)
{
    AddControl({{"target", "1"}, {"pos", "1,1"}, {"image", "PEKnob"}});
    // Setting the flag by hand acts as a load that is still running.
    plugin.GetEditorLoadingFlag().store(1);
    YPluginEditor& editor = Load();
    EXPECT_EQ(editor.GetChildCount(), 0);
    // The reference size is still zero, so the refused load didn't even get as far as the
    // background.
    EXPECT_EQ(editor.GetReferenceSize(), (YPoint{0, 0}));
    plugin.GetEditorLoadingFlag().store(0);
}

// A "followprevctrl" knob follows the knob or slider made just before it: a type the editor
// skips, or an action a preview skips, keeps that one as the leader; any other element ends
// it. A following knob shows no help of its own.
TEST_F(PluginEditorFixture, AFollowingKnobTakesTheKnobOrSliderMadeJustBeforeIt)
{
    // What is placed between the leader and the follower, and whether the link survives it. The
    // same "presets" action keeps the link in a preview, where it isn't made, and ends it
    // otherwise.
    struct Case
    {
        const char* name;
        const char* firstType;
        Attributes between; // empty: nothing between the two
        bool preview;
        bool follows;
    } cases[] = {
        {"knob", "", {}, false, true},
        {"slider", "slider", {}, false, true},
        {"skipped type", "", {{"target", "3"}, {"type", "dial"}}, false, true},
        {"action skipped in preview", "", {{"target", "presets"}, {"size", "20,20"}}, true, true},
        {"switch", "", {{"target", "3"}, {"type", "switch"}, {"image", "PEKnob"}}, false, false},
        {"action", "", {{"target", "presets"}, {"size", "20,20"}}, false, false},
    };
    // Two different texts, so that an empty help on the follower can't be mistaken for one it took
    // from the leader.
    plugin.GetMultiParameter(0)->Info = YString("First");
    plugin.GetMultiParameter(1)->Info = YString("Second");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        root.ReleaseSubItems();
        editor.reset();
        AddControl({{"target", "1"}, {"type", c.firstType}, {"image", "PEKnob"}, {"height", "40"}});
        if (!c.between.empty())
            AddControl(c.between);
        AddControl({{"target", "2"}, {"image", "PEKnob"}, {"followprevctrl", "1"}});
        // An empty message means the load succeeded. It has also set the fixture's editor, which
        // is read next.
        ASSERT_EQ(LoadFailure(c.preview), "");
        YPluginEditor& made = *editor;
        YControl* first = made.GetChild(0);
        // The follower is described last, so it is the last child whether or not the element
        // between was made.
        auto* follower = dynamic_cast<YCustomKnob*>(made.GetChild(made.GetChildCount() - 1));
        ASSERT_NE(follower, nullptr);
        EXPECT_EQ(follower->GetLeader(), c.follows ? first : nullptr);
        // Where the link is broken, the knob shows its own multiparameter's help again.
        EXPECT_EQ(follower->GetHelpText().ToUtf8(), c.follows ? "" : "Second");
        EXPECT_EQ(first->GetHelpText().ToUtf8(), "First");
        // The link back is checked on knobs only; for the slider the cast gives null.
        if (auto* knob = dynamic_cast<YCustomKnob*>(first))
            EXPECT_EQ(knob->GetFollower(), c.follows ? follower : nullptr);
    }
}

// Help comes from the multiparameter unless "ShowHelp" is off or the element never shows
// any (images); "hideonbypass" marks the multiparameter.
TEST_F(PluginEditorFixture, ElementsTakeTheirMultiparametersHelpAndBypassHiding)
{
    for (int32_t i = 0; i < 4; ++i)
        plugin.GetMultiParameter(i)->Info = YString("Help ") + YString::FromInt(i + 1);
    AddControl({{"target", "1"}, {"image", "PEKnob"}});
    AddControl({{"target", "2"}, {"image", "PEKnob"}, {"ShowHelp", "0"}});
    AddControl({{"target", "3"}, {"image", "PEKnob"}, {"hideonbypass", "1"}});
    AddControl({{"target", "4"}, {"type", "image"}, {"image", "PEKnob"}});
    YPluginEditor& made = Load();
    ASSERT_EQ(made.GetChildCount(), 4);
    // Expected help by child: the second has "ShowHelp" off and the fourth is an image.
    const char* help[] = {"Help 1", "", "Help 3", ""};
    for (int32_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(made.GetChild(i)->GetHelpText().ToUtf8(), help[i]);
        // Only the third control carries "hideonbypass", so the other multiparameters must stay
        // unmarked.
        EXPECT_EQ(plugin.GetMultiParameter(i)->HideOnBypass, i == 2);
        // An element that shows no help is still attached to its multiparameter.
        EXPECT_EQ(plugin.GetMultiParameter(i)->Controls.size(), 1u);
    }
}

TEST_F(PluginEditorFixture, PaintsInSortOrderKeepingTheOrderOfEqualIndices)
{
    // By index the order is -1, 0, 3, 3, which are the targets 2, 4, 1, 3. Targets 1 and 3 share
    // an index and keep the order they were described in, so the sort has to be stable.
    const char* indices[] = {"3", "-1", "3", "0"};
    const char* targets[] = {"1", "2", "3", "4"};
    for (int32_t i = 0; i < 4; ++i)
        AddControl({{"target", targets[i]}, {"pos", "1,1"}, {"image", "PEKnob"}, {"sortindex", indices[i]}});
    YPluginEditor& editor = Load();
    std::string order;
    // The children's identifiers are their targets, so the string spells out the paint order.
    for (int32_t i = 0; i < editor.GetChildCount(); ++i)
        order += editor.GetChild(i)->GetIdentifier().ToUtf8();
    EXPECT_EQ(order, "2413");
}

TEST_F(PluginEditorFixture, ConstrainSizeKeepsTheReferenceAspectRatio)
{
    // PEBack is twice as wide as high, so 800 by 700 is limited by the width and becomes 800 by
    // 400. With PETall the height is the limit, 700 / 2 = 350 wide. A zero size must come through
    // unchanged.
    struct Case
    {
        const char* Background;
        YPoint Requested;
        YPoint Expected;
    } cases[] = {
        {"PEBack", {800, 700}, {800, 400}},
        {"PETall", {800, 700}, {350, 700}},
        {"PEBack", {0, 0}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Background);
        SetAttributes(root, {{"Background", c.Background}});
        YPluginEditor& editor = Load();
        YPoint size = c.Requested;
        // Both values are changed in place, so it works on a copy of the request.
        editor.ConstrainSize(size.x, size.y);
        EXPECT_EQ(size, c.Expected);
    }
}

TEST_F(PluginEditorFixture, ConstrainSizeWithoutAPictureLeavesTheSize)
{
    // Built directly and never loaded, so there is no reference picture to take an aspect ratio
    // from.
    YPluginEditor editor(nullptr, YString("VARNO"), plugin, false);
    int32_t width = 800, height = 700;
    editor.ConstrainSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 700);
}

TEST_F(PluginEditorFixture, FirstSizeIsTheReferenceAtHalfTheDisplayScale)
{
    YPluginEditor& editor = Load();
    // The reference is 1000 by 500 and the first size half of it. The minimum is half of that
    // again, 250 by 125.
    EXPECT_DOUBLE_EQ(editor.GetZoom().x, 0.5);
    EXPECT_EQ(editor.GetWidth(), 500);
    EXPECT_EQ(editor.GetHeight(), 250);
    EXPECT_EQ(editor.GetMinWidth(), 250);
    EXPECT_EQ(editor.GetMinHeight(), 125);
    EXPECT_TRUE(editor.HasFlag(YControl::Flag::ResizableX));
}

TEST_F(PluginEditorFixture, AStoredSizeIsCutToTheScreenAndConstrained)
{
    // A square doesn't fit the 2:1 picture: the width stays at 900 and the height becomes 450. The
    // corrected pair is also written back to the plug-in, not just used for the window.
    plugin.SetStoredEditorSize(900, 900);
    YPluginEditor& editor = Load();
    EXPECT_EQ(plugin.GetStoredEditorWidth(), 900);
    EXPECT_EQ(plugin.GetStoredEditorHeight(), 450);
    EXPECT_EQ(editor.GetWidth(), 900);
    EXPECT_EQ(editor.GetHeight(), 450);
}

TEST_F(PluginEditorFixture, GeometryScalesTheElementsWithTheWindow)
{
    AddControl({{"target", "1"}, {"pos", "100,40"}, {"image", "PEKnob"}, {"size", "60,30"}});
    YPluginEditor& editor = Load();
    // Only the size is set here; the scale and the elements are checked after UpdateGeometry has
    // run.
    editor.SetFixedSize(1500, 750);
    editor.UpdateGeometry();
    // 1500 / 1000 = 1.5. The knob's place and size follow from it: 100 and 40 become 150 and 60,
    // 60 by 30 becomes 90 by 45.
    EXPECT_DOUBLE_EQ(editor.GetContentScale(), 1.5);
    EXPECT_EQ(editor.GetContentRect(), (YRect{0, 0, 1499, 749}));
    YControl& knob = *editor.GetChild(0);
    EXPECT_EQ(knob.GetX(), 150);
    EXPECT_EQ(knob.GetY(), 60);
    EXPECT_EQ(knob.GetWidth(), 90);
    EXPECT_EQ(knob.GetHeight(), 45);
    EXPECT_DOUBLE_EQ(dynamic_cast<YEditorElement&>(knob).GetZoom().x, 1.5);
    EXPECT_EQ(plugin.GetStoredEditorWidth(), 1500) << "the stored size follows at style zoom 1";
}

TEST_F(PluginEditorFixture, PreviewFitsTheSpaceAndCentresOnTheBottomColour)
{
    // The colour is written as hex red, green, blue and alpha, so the bands are expected as 0x20,
    // 0x30, 0x40.
    SetAttributes(root, {{"BottomColor", "203040FF"}, {"AllowCentering", "1"}});
    YPluginEditor& editor = Load(true);
    editor.SetSize(500, 400);
    editor.UpdateGeometry();
    EXPECT_DOUBLE_EQ(editor.GetZoom().x, 0.5);
    // The width limits the fit, 500 / 1000 = 0.5 against 400 / 500 = 0.8. The picture is then 250
    // high, which leaves (400 - 250) / 2 = 75 rows above it, so it covers rows 75 to 324.
    EXPECT_EQ(editor.GetContentRect(), (YRect{0, 75, 499, 324}));

    YBitmap target;
    target.SetSize(500, 400);
    // Black is neither the bottom colour nor the picture's, so an unpainted pixel fails the checks
    // below.
    target.Fill(YColor::FromRGBA(0, 0, 0));
    YDrawerToYBitmap drawer(&target, nullptr, nullptr);
    editor.PaintContents(drawer);
    const auto near = [](YColor a, YColor b) {
        return std::abs(a.GetRed() - b.GetRed()) <= 3 && std::abs(a.GetGreen() - b.GetGreen()) <= 3 &&
               std::abs(a.GetBlue() - b.GetBlue()) <= 3;
    };
    EXPECT_TRUE(near(target.GetPixel(250, 10), YColor::FromRGBA(0x20, 0x30, 0x40))) << "the band above";
    EXPECT_TRUE(near(target.GetPixel(250, 200), YColor::FromRGBA(10, 120, 200))) << "the picture";
    EXPECT_TRUE(near(target.GetPixel(250, 390), YColor::FromRGBA(0x20, 0x30, 0x40))) << "the band below";
    // Rows 74 and 76 lie on either side of the picture's first row and pin down the edge.
    EXPECT_TRUE(near(target.GetPixel(250, 74), YColor::FromRGBA(0x20, 0x30, 0x40)));
    EXPECT_TRUE(near(target.GetPixel(250, 76), YColor::FromRGBA(10, 120, 200)));
}

TEST_F(PluginEditorFixture, APreviewWithoutBottomColourIsFixedAtTheFittedSize)
{
    YPluginEditor& editor = Load(true);
    editor.SetSize(500, 400);
    editor.UpdateGeometry();
    EXPECT_EQ(editor.GetWidth(), 500);
    // Without a colour for the bands the editor itself shrinks from 400 to the fitted 250 rows.
    EXPECT_EQ(editor.GetHeight(), 250);
}

TEST_F(PluginEditorFixture, ResizingBorderIsTheRootsSignedByteTimesTheContentScale)
{
    SetAttributes(root, {{"ResizingBorderSize", "200"}});
    YPluginEditor& editor = Load();
    editor.SetFixedSize(2000, 1000);
    editor.UpdateGeometry();
    // 200 read as a signed byte is 200 - 256 = -56, and the content scale is 2000 / 1000 = 2,
    // which gives -112.
    EXPECT_EQ(editor.GetResizingBorderSize(), -112);
}

TEST_F(PluginEditorFixture, AFailedSwitchGoesBackToTheVariantThatLoaded)
{
    SetAttributes(root, {{"GUICount", "2"}});
    YDataNode& first = SetAttributes(*root.AddSubItem(YString("GUI0")), {{"Background", "PEBack"}});
    AddControl({{"target", "1"}, {"pos", "1,1"}, {"image", "PEKnob"}}, &first);
    SetAttributes(*root.AddSubItem(YString("GUI1")), {{"Background", "PEMissing"}});
    editor = std::make_unique<YPluginEditor>(nullptr, YString("VARNO"), plugin, false);
    plugin.GetDocument()->Description.ReleaseSubItems();
    // SwitchGUI reloads the plug-in's own description: give it this one.
    YDataNode& description = plugin.GetDocument()->Description;
    description.SetAttribute("GUICount", YVariant(2));
    YDataNode& own0 = SetAttributes(*description.AddSubItem(YString("GUI0")), {{"Background", "PEBack"}});
    AddControl({{"target", "1"}, {"pos", "1,1"}, {"image", "PEKnob"}}, &own0);
    SetAttributes(*description.AddSubItem(YString("GUI1")), {{"Background", "PEMissing"}});
    // With a null node the editor takes the plug-in's own description, the one SwitchGUI will load
    // from again.
    editor->LoadGUI(nullptr);
    ASSERT_EQ(editor->GetChildCount(), 1);

    // The switch goes on to GUI1, whose background doesn't exist. The error must still reach the
    // caller, even though the editor loads GUI0 again.
    EXPECT_THROW(editor->SwitchGUI(), YException);
    EXPECT_EQ(plugin.GetDocument()->GUIIndex, 0);
    EXPECT_EQ(editor->GetChildCount(), 1);
    EXPECT_EQ(editor->GetReferenceSize(), (YPoint{1000, 500}));
    int32_t width = 800, height = 700;
    // Shows that the reference size works again after the failure: 800 wide gives 400 high at 2:1.
    editor->ConstrainSize(width, height);
    EXPECT_EQ(height, 400);
    EXPECT_EQ(plugin.GetMultiParameter(0)->Controls.size(), 1u) << "the old variant's elements are gone";
}

// A background whose every pixel differs from its neighbours, so that any resampling
// difference shows.
YBitmap& PatternedBackground()
{
    // The static makes the picture once, on the first call. Later calls return the same stored
    // bitmap, so its pixels must not be changed by a test.
    static YImage* image = [] {
        YImage* added = AddPicture(YImageLibrary::GetGlobal(), "PEPattern", 1000, 500, YColor::FromRGBA(0, 0, 0));
        YBitmap& bitmap = added->GetStoredBitmap();
        // Products bind tighter than ^, and each channel wraps at 256. Pixel (0, 0) is 0, 0, 0 and
        // its right neighbour 7, 3, 1.
        for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
            for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
                bitmap.GetPixels()[size_t(y) * size_t(bitmap.GetWidth()) + size_t(x)] =
                    YColor::FromRGBA(uint8_t(x * 7 ^ y * 13), uint8_t(x * 3 + y), uint8_t(x ^ y * 5), 255);
        return added;
    }();
    return image->GetStoredBitmap();
}

TEST_F(PluginEditorFixture, RepaintsShowTheBackgroundResampledForTheCurrentSize)
{
    YBitmap& picture = PatternedBackground();
    SetAttributes(root, {{"Background", "PEPattern"}});
    YPluginEditor& editor = Load();
    // The picture's own size is copied without a layer; the next smaller size makes one again.
    for (const YPoint size : {YPoint{600, 300}, YPoint{600, 300}, YPoint{800, 400}, YPoint{1000, 500},
                              YPoint{600, 300}})
    {
        SCOPED_TRACE(std::to_string(size.x));
        editor.SetFixedSize(size.x, size.y);
        editor.UpdateGeometry();
        // Must hold before painting, since the reference is stretched into this same rectangle.
        ASSERT_EQ(editor.GetContentRect(), (YRect{0, 0, size.x - 1, size.y - 1}));
        // The reference is one direct stretch of the whole picture to the current size. The second
        // 600 by 300 round must give the same pixels as the first, and the last one must not show
        // anything left from the larger sizes.
        YBitmap expected;
        expected.SetSize(size.x, size.y);
        YDrawerToYBitmap(&expected, nullptr, nullptr)
            .StretchBlt(editor.GetContentRect(), picture, YRect{0, 0, 999, 499}, 255, YBlendMode::Copy);

        YBitmap target;
        target.SetSize(size.x, size.y);
        target.Fill(YColor::FromRGBA(0, 0, 0));
        YDrawerToYBitmap drawer(&target, nullptr, nullptr);
        YOffsetDrawer control(&drawer, 0, 0);
        editor.PaintContents(control);
        // Differing pixels are counted and checked once, so a mismatch gives one number and not a
        // message for each of up to 500,000 pixels.
        int32_t differing = 0;
        for (int32_t i = 0; i < size.x * size.y; ++i)
            differing += target.GetPixels()[i].value != expected.GetPixels()[i].value;
        EXPECT_EQ(differing, 0);
    }
}

// A look that covers whatever it paints in one colour and counts its paints.
class FillingStyle : public YPlainStyle
{
public:
    // Fills opaquely in copy mode, so whatever the picture doesn't cover afterwards keeps exactly
    // this colour.
    bool PaintControl(YControl& /*control*/, YDrawer& drawer) override
    {
        ++paints;
        drawer.FillRectangle(YRect{0, 0, drawer.GetWidth() - 1, drawer.GetHeight() - 1}, Colour, YBlendMode::Copy);
        return true;
    }

    static constexpr YColor Colour{0xFFFF00FFu};
    int32_t paints = 0;
};

// The look's background is left out where the background picture is copied over the
// whole editor (scaled or at its own size) and painted where the picture leaves some of
// it (a window higher than the picture's aspect); the pictures are those of the look
// painted first.
TEST_F(PluginEditorFixture, PaintsTheLookOnlyWhereThePictureLeavesSomeOfTheEditor)
{
    // Called for its effect of putting "PEPattern" into the library before the description names
    // it.
    PatternedBackground();
    SetAttributes(root, {{"Background", "PEPattern"}});
    YPluginEditor& editor = Load();
    FillingStyle style;
    editor.SetStyle(&style);
    for (const auto& [size, covered] : {std::pair{YPoint{600, 300}, true}, std::pair{YPoint{1000, 500}, true},
                                        std::pair{YPoint{600, 400}, false}})
    {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        editor.SetFixedSize(size.x, size.y);
        editor.UpdateGeometry();
        YBitmap expected;
        expected.SetSize(size.x, size.y);
        // Stands for a look painted over everything first; the contents are then drawn on top.
        expected.Fill(FillingStyle::Colour);
        YDrawerToYBitmap expectedDrawer(&expected, nullptr, nullptr);
        YOffsetDrawer expectedControl(&expectedDrawer, 0, 0);
        editor.PaintContents(expectedControl);

        YBitmap target;
        target.SetSize(size.x, size.y);
        // A different colour from the look's, so wrongly leaving out the look would show as black
        // pixels.
        target.Fill(YColor::FromRGBA(0, 0, 0));
        YDrawerToYBitmap drawer(&target, nullptr, nullptr);
        YOffsetDrawer control(&drawer, 0, 0);
        // Reset just before Paint, so only paints made for the target are counted.
        style.paints = 0;
        // Paint has to come before PaintContents, or the look would cover the picture.
        ASSERT_TRUE(editor.Paint(control));
        editor.PaintContents(control);
        // At 600 by 400 the picture takes 300 rows and leaves 100, so the look is needed once. The
        // other two sizes have the picture's 2:1 aspect.
        EXPECT_EQ(style.paints, covered ? 0 : 1);
        int32_t differing = 0;
        for (int32_t i = 0; i < size.x * size.y; ++i)
            differing += target.GetPixels()[i].value != expected.GetPixels()[i].value;
        EXPECT_EQ(differing, 0);
    }
    // The style is a local and the editor belongs to the fixture, so the pointer must be cleared
    // before the style is destroyed.
    editor.SetStyle(nullptr);
}

// A bottom stretch beyond the picture's rows stretches the whole picture, whatever number
// the description gives.
TEST_F(PluginEditorFixture, ABottomStretchBeyondThePictureStretchesAllOfIt)
{
    YBitmap& picture = PatternedBackground();
    // Far more rows than the picture's 500, so the number can't be used as a row count without a
    // limit.
    SetAttributes(root, {{"Background", "PEPattern"}, {"BottomStretch", "100000000"}});
    YPluginEditor& editor = Load();
    editor.SetFixedSize(600, 300);
    editor.UpdateGeometry();
    const YRect content = editor.GetContentRect();
    YBitmap expected;
    expected.SetSize(600, 300);
    expected.Fill(YColor::FromRGBA(0, 0, 0));
    // The expected result is the plain stretch of all 500 rows, the same as with no bottom stretch
    // at all.
    YDrawerToYBitmap(&expected, nullptr, nullptr)
        .StretchBlt(content, picture, YRect{0, 0, 999, 499}, 255, YBlendMode::Copy);
    YBitmap target;
    target.SetSize(600, 300);
    target.Fill(YColor::FromRGBA(0, 0, 0));
    YDrawerToYBitmap drawer(&target, nullptr, nullptr);
    YOffsetDrawer control(&drawer, 0, 0);
    editor.PaintContents(control);
    int32_t differing = 0;
    for (int32_t i = 0; i < 600 * 300; ++i)
        differing += target.GetPixels()[i].value != expected.GetPixels()[i].value;
    EXPECT_EQ(differing, 0);
}
