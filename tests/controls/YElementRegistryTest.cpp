/*
 * Checks the process-wide registry that maps an element name to the creator building its control
 * or layout, then the controls and layouts that come out. An initializer installs the controls'
 * registration before the tests run, and YControlFactory::Get builds the shared registry when none
 * exists. Most tests hand a small YDataNode tree to a creator and look at the children, looks and
 * owner layouts left in a window. The last ones replace, release and rebuild the shared registry,
 * so they must leave it with the standard 39 elements, which other tests count. A new element
 * changes those totals as well as the bucket table.
 */
#include "controls/YControlCreators.h"

#include "controls/YButton.h"
#include "controls/YCheckBox.h"
#include "controls/YComboEdit.h"
#include "controls/YEdit.h"
#include "controls/YKnob.h"
#include "controls/YListBox.h"
#include "controls/YMenuBar.h"
#include "controls/YPanel.h"
#include "controls/YProgressBar.h"
#include "controls/YRepeatButton.h"
#include "controls/YScrollBar.h"
#include "controls/YSelector.h"
#include "controls/YSplitter.h"
#include "controls/YStatic.h"
#include "controls/YSwitcher.h"
#include "controls/YTabSet.h"
#include "controls/YTracker.h"
#include "controls/YTreeControl.h"
#include "controls/YVTracker.h"
#include "controls/YValueButton.h"
#include "controls/YZoomer.h"
#include "core/YException.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YGlobals.h"
#include "gui/YControlFactory.h"
#include "gui/YCornerLayout.h"
#include "gui/YLinearLayout.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The program's registry holds the standard controls' creators beside the layouts.
const bool controlElements = [] {
    // Runs while the file's static objects are initialized, so the registration is in place before
    // a test first calls Get. The constant exists only to make this call happen.
    YControlFactory::InstallRegistration(&RegisterControlCreators);
    return true;
}();

// The element names whose classes come with later layers; until then they are not
// registered.
const char* const LaterElements[] = {"directorytree", "filelistbox",  "fileselector",          "vector2deditor",
                                     "coloreditor",   "colorselectbutton", "grapheditor", "signalgeneratoreditor"};

// Converts to std::string so that whole buckets compare with a plain vector literal.
std::vector<std::string> Names(const std::vector<YString>& names)
{
    std::vector<std::string> texts;
    for (const YString& name : names)
        texts.push_back(name.ToUtf8());
    return texts;
}

// Returns the new sub-node so that calls can nest: the inner Add makes a "horizontal", the outer
// one puts a "knob" into it.
YDataNode* Add(YDataNode& parent, const char* name) { return parent.AddSubItem(YString(name)); }
void Set(YDataNode& node, const char* key, const char* value)
{
    // Attributes are stored as text, so a switch is set with "1" rather than with a number.
    node.SetAttribute(YHashedString(key), YVariant(YString(value)));
}

// Creates the element in the window as a layout element would.
YControl* CreateIn(YControl& window, const YDataNode& element, bool inLayout)
{
    // Looks the creator up by the node's own name; a name without a creator gives null here, which
    // callers tell from a made control.
    YElementCreator* creator = YControlFactory::Get().FindCreator(element.GetName());
    if (!creator)
        return nullptr;
    // Create is not asked for the control it makes, so the child count taken before the call
    // serves as the index of the first new child. With two children already there, before is 2 and
    // the new one is GetChildren()[2]. An element that adds no child gives null instead of an
    // older sibling.
    const int32_t before = window.GetChildren().GetCount();
    creator->Create(window, element, inLayout);
    return window.GetChildren().GetCount() > before ? window.GetChildren()[before] : nullptr;
}
} // namespace

// Pins the hash itself, since a changed hash would move names between buckets. 3803871345 leaves
// 17 when divided by 32, the number of lists in the next test's table.
TEST(ElementRegistry, GridHashesToBucketSeventeenBeforeMenuBar)
{
    EXPECT_EQ(YControlFactory::HashName(YString("grid")), 3803871345u);
    EXPECT_EQ(YControlFactory::ElementBucket(YString("grid")), 17);
    // The order is alphabetical, not that of registration: "grid" and "occupyborder" are layouts,
    // while "menubar" and "repeaterbutton" come from the controls' registration, yet they
    // alternate.
    EXPECT_EQ(Names(YControlFactory::Get().GetElementNames(17)),
              (std::vector<std::string>{"grid", "menubar", "occupyborder", "repeaterbutton"}));
}

// Every registered name lies in the bucket of its hash, each bucket sorted; the names of
// later layers are left out.
TEST(ElementRegistry, BucketsHoldTheBuiltInNamesInOrder)
{
    // One list for each bucket, starting at bucket 0. Empty buckets need their {} too, because the
    // position is the bucket number and the loop below indexes without a bounds check.
    const std::vector<std::vector<std::string>> expected = {
        {"left", "listbox"}, {"checkbox"}, {"tabset", "tracker"}, {"vtracker"}, {"comboedit"},
        {"panel", "static"}, {"edit"}, {"display", "rotator"}, {"valuebutton"}, {"switcher", "zoomer"},
        {"editor", "multilineedit"}, {"scrollbar"}, {"splitter"}, {}, {"horizontal"}, {"control"}, {},
        {"grid", "menubar", "occupyborder", "repeaterbutton"}, {"knob", "multilinestatic", "selector"}, {}, {},
        {"container"}, {"bottom"}, {}, {}, {"right"}, {"top", "vertical"}, {"treecontrol"}, {"progressbar"},
        {"button", "corner", "label"}, {"overlay"}, {}};
    const YControlFactory& registry = YControlFactory::Get();
    for (int32_t bucket = 0; bucket < YControlFactory::ElementBucketCount; ++bucket)
        EXPECT_EQ(Names(registry.GetElementNames(bucket)), expected[size_t(bucket)]) << "bucket " << bucket;
    // 29 control elements and 10 layouts: left, right, top, bottom, horizontal, vertical, grid,
    // corner, overlay and occupyborder.
    EXPECT_EQ(registry.GetElementCount(), 39);
    // An element that gets registered has to leave LaterElements and enter the table above, or
    // this loop fails on it.
    for (const char* name : LaterElements)
        EXPECT_EQ(registry.FindCreator(YString(name)), nullptr) << name;
}

// Each spelling has to give the very same creator object, so pointers are compared rather than
// names.
TEST(ElementRegistry, NamesAreFoundInAnyCaseAndOthersAreNot)
{
    const YControlFactory& registry = YControlFactory::Get();
    YElementCreator* grid = registry.FindCreator(YString("grid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(registry.FindCreator(YString("GRID")), grid);
    EXPECT_EQ(registry.FindCreator(YString("gRiD")), grid);
    // A match needs the whole name: "gri" is a prefix of "grid" and "grids" extends it, and
    // neither is found. The empty name finds nothing either.
    for (const char* other : {"", "grids", "gri", "nothing", "int32", "frequency", "double"})
        EXPECT_EQ(registry.FindCreator(YString(other)), nullptr) << '"' << other << '"';
}

// Each control element makes its class with the look the element gives it.
TEST(ElementRegistry, ControlElementsMakeTheirClassesAndLooks)
{
    // Rows using typeid demand exactly that class and fail for a subclass, as for "button" and
    // "edit"; rows using dynamic_cast accept subclasses too. Several names share a class and
    // differ only in look, such as "rotator" with 13 and "knob" with 14.
    const struct
    {
        const char* name;
        int32_t look;
        bool (*isClass)(YControl*);
    } cases[] = {
        {"control", 4, [](YControl* c) { return typeid(*c) == typeid(YControl); }},
        {"panel", 3, [](YControl* c) { return dynamic_cast<YPanel*>(c) != nullptr; }},
        {"display", 5, [](YControl* c) { return typeid(*c) == typeid(YControl); }},
        {"editor", 6, [](YControl* c) { return typeid(*c) == typeid(YControl); }},
        {"container", 0, [](YControl* c) { return dynamic_cast<YPanel*>(c) != nullptr; }},
        {"static", 7, [](YControl* c) { return dynamic_cast<YStatic*>(c) != nullptr; }},
        {"label", 7, [](YControl* c) { return dynamic_cast<YLabel*>(c) != nullptr; }},
        {"multilinestatic", 7, [](YControl* c) { return dynamic_cast<YStatic*>(c) != nullptr; }},
        {"button", 8, [](YControl* c) { return typeid(*c) == typeid(YButton); }},
        {"repeaterbutton", 8, [](YControl* c) { return dynamic_cast<YRepeatButton*>(c) != nullptr; }},
        {"checkbox", 10, [](YControl* c) { return dynamic_cast<YCheckBox*>(c) != nullptr; }},
        {"comboedit", 17, [](YControl* c) { return dynamic_cast<YComboEdit*>(c) != nullptr; }},
        {"edit", 17, [](YControl* c) { return typeid(*c) == typeid(YEdit); }},
        {"multilineedit", 17, [](YControl* c) { return typeid(*c) == typeid(YEdit); }},
        {"tabset", 22, [](YControl* c) { return dynamic_cast<YTabSet*>(c) != nullptr; }},
        {"listbox", 4, [](YControl* c) { return dynamic_cast<YListBox*>(c) != nullptr; }},
        {"treecontrol", 4, [](YControl* c) { return dynamic_cast<YTreeControl*>(c) != nullptr; }},
        {"menubar", 24, [](YControl* c) { return dynamic_cast<YMenuBar*>(c) != nullptr; }},
        {"progressbar", 21, [](YControl* c) { return dynamic_cast<YProgressBar*>(c) != nullptr; }},
        {"scrollbar", 16, [](YControl* c) { return dynamic_cast<YScrollBar*>(c) != nullptr; }},
        {"tracker", 11, [](YControl* c) { return dynamic_cast<YTracker*>(c) != nullptr; }},
        {"vtracker", 12, [](YControl* c) { return dynamic_cast<YVTracker*>(c) != nullptr; }},
        {"rotator", 13, [](YControl* c) { return dynamic_cast<YKnob*>(c) != nullptr; }},
        {"knob", 14, [](YControl* c) { return dynamic_cast<YKnob*>(c) != nullptr; }},
        {"valuebutton", 19, [](YControl* c) { return dynamic_cast<YValueButton*>(c) != nullptr; }},
        {"zoomer", 0, [](YControl* c) { return dynamic_cast<YZoomer*>(c) != nullptr; }},
        {"splitter", 1, [](YControl* c) { return dynamic_cast<YSplitter*>(c) != nullptr; }},
        {"switcher", 18, [](YControl* c) { return dynamic_cast<YSwitcher*>(c) != nullptr; }},
        {"selector", 20, [](YControl* c) { return dynamic_cast<YSelector*>(c) != nullptr; }},
    };
    for (const auto& c : cases)
    {
        // A new window for each row keeps the controls of earlier rows out of the result.
        YControl window(nullptr, YString("W"));
        YControl* made = CreateIn(window, YDataNode(YString(c.name)), false);
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_TRUE(c.isClass(made)) << c.name;
        EXPECT_EQ(made->GetControlType(), c.look) << c.name;
        // The node carries no attributes and the in-layout flag is false, so the control has
        // neither an identifier nor an owner layout.
        EXPECT_TRUE(made->GetIdentifier().IsEmpty()) << c.name;
        EXPECT_EQ(made->GetOwnerLayout(), nullptr) << c.name;
    }
}

// Covers elements that share a class or are close relatives, where the creator's settings make the
// difference. All controls go into one window; CreateIn still returns the right one because it
// counts the children before each call.
TEST(ElementRegistry, ElementKindsDifferInTheirCreationSettings)
{
    YControl window(nullptr, YString("W"));
    auto* edit = dynamic_cast<YEdit*>(CreateIn(window, YDataNode(YString("edit")), false));
    auto* multi = dynamic_cast<YEdit*>(CreateIn(window, YDataNode(YString("multilineedit")), false));
    ASSERT_TRUE(edit && multi);
    EXPECT_FALSE(edit->IsMultiLine());
    EXPECT_EQ(edit->GetRows(), 1);
    EXPECT_TRUE(multi->IsMultiLine());
    EXPECT_EQ(multi->GetRows(), 5);
    EXPECT_EQ(multi->GetLayoutRatioY(), 100);
    EXPECT_EQ(multi->GetLayoutRatioX(), edit->GetLayoutRatioX());

    YControl* rotator = CreateIn(window, YDataNode(YString("rotator")), false);
    YControl* knob = CreateIn(window, YDataNode(YString("knob")), false);
    EXPECT_EQ(rotator->GetFontIndex(), 4);
    EXPECT_NE(knob->GetFontIndex(), 4);

    YControl* tracker = CreateIn(window, YDataNode(YString("tracker")), false);
    YControl* vtracker = CreateIn(window, YDataNode(YString("vtracker")), false);
    // The zero ratio changes axis between the two: Y for "tracker", X for "vtracker".
    EXPECT_EQ(tracker->GetLayoutRatioY(), 0);
    EXPECT_EQ(vtracker->GetLayoutRatioX(), 0);
    EXPECT_EQ(vtracker->GetMinClientHeight(), 80);

    YControl* multiStatic = CreateIn(window, YDataNode(YString("multilinestatic")), false);
    YControl* single = CreateIn(window, YDataNode(YString("static")), false);
    EXPECT_EQ(multiStatic->GetLayoutRatioX(), 100);
    EXPECT_EQ(multiStatic->GetLayoutRatioY(), 100);
    EXPECT_EQ(single->GetLayoutRatioX(), 0);

    auto* list = dynamic_cast<YListBox*>(CreateIn(window, YDataNode(YString("listbox")), false));
    ASSERT_NE(list, nullptr);
    // The creator itself supplies an item source; the node describes none.
    EXPECT_NE(list->GetItemSource(), nullptr);

    auto* bar = dynamic_cast<YScrollBar*>(CreateIn(window, YDataNode(YString("scrollbar")), false));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsVertical());
}

// A layout nested in a layout element is a second layout of the same control; controls
// after it in the outer element join it too.
TEST(ElementRegistry, NestedLayoutElementsMakeFurtherLayoutsOfTheControl)
{
    YControl window(nullptr, YString("W"));
    YPanel panel(&window, YString("P"), true);
    YDataNode vertical(YString("vertical"));
    Set(*Add(vertical, "static"), "id", "S");
    Add(*Add(vertical, "horizontal"), "knob");
    // Neither this name nor "int32" has a creator. Both are passed over without an exception or a
    // child, and the "label" after them is still made.
    Add(vertical, "unknownthing");
    Add(vertical, "int32");
    Add(vertical, "label");
    // The false applies to the outer element only; the controls inside it still join its layouts.
    YControlFactory::Get().FindCreator(vertical.GetName())->Create(panel, vertical, false);

    ASSERT_EQ(panel.GetLayouts().GetCount(), 2);
    ASSERT_EQ(panel.GetChildren().GetCount(), 3);
    YLayout* first = panel.GetLayouts()[0];
    YLayout* second = panel.GetLayouts()[1];
    EXPECT_NE(dynamic_cast<YStackLayout*>(first), nullptr);
    EXPECT_NE(dynamic_cast<YStackLayout*>(second), nullptr);
    YControl* staticText = panel.GetChildren()[0];
    YControl* knob = panel.GetChildren()[1];
    YControl* label = panel.GetChildren()[2];
    EXPECT_NE(dynamic_cast<YStatic*>(staticText), nullptr);
    EXPECT_NE(dynamic_cast<YKnob*>(knob), nullptr);
    EXPECT_NE(dynamic_cast<YLabel*>(label), nullptr);
    EXPECT_EQ(staticText->GetOwnerLayout(), first);
    EXPECT_EQ(knob->GetOwnerLayout(), second);
    EXPECT_EQ(label->GetOwnerLayout(), second);
    // The static joined before the nested layout existed. The knob and the later label both went
    // to the newest layout, which gives one member and two.
    EXPECT_EQ(first->GetChildren().GetCount(), 1);
    EXPECT_EQ(second->GetChildren().GetCount(), 2);
}

// Being a child and being a layout member are separate: the panel ends up with two children from
// the description, but its layout holds only the button.
TEST(ElementRegistry, ControlsOutsideLayoutsOrFillingTheClientAreaJoinNoLayout)
{
    YControl window(nullptr, YString("W"));
    YPanel panel(&window, YString("P"), true);
    YDataNode vertical(YString("vertical"));
    Add(vertical, "button");
    // With "clientlayout" set, the inner panel is still created as a child but is kept out of the
    // vertical layout.
    Set(*Add(vertical, "panel"), "clientlayout", "1");
    YControlFactory::Get().FindCreator(vertical.GetName())->Create(panel, vertical, false);
    ASSERT_EQ(panel.GetChildren().GetCount(), 2);
    EXPECT_EQ(panel.GetChildren()[0]->GetOwnerLayout(), panel.GetLayouts()[0]);
    EXPECT_EQ(panel.GetChildren()[1]->GetOwnerLayout(), nullptr);
    EXPECT_EQ(panel.GetLayouts()[0]->GetChildren().GetCount(), 1);

    // Without the in-layout flag a control stays a free child, even beside a layout.
    YControl* free = CreateIn(panel, YDataNode(YString("knob")), false);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->GetParent(), &panel);
    EXPECT_EQ(free->GetOwnerLayout(), nullptr);
}

TEST(ElementRegistry, ACornerChildWithoutTargetFailsAndStaysInNoCorner)
{
    YControl window(nullptr, YString("W"));
    YDataNode corner(YString("corner"));
    Add(corner, "button");
    try
    {
        YControlFactory::Get().FindCreator(corner.GetName())->Create(window, corner, false);
        // Reached only when Create returns normally. FAIL leaves the test at once, so the checks
        // after the catch block run only once the exception has been caught.
        FAIL() << "no exception";
    }
    catch (const YException& error)
    {
        EXPECT_EQ(error.GetMessage().ToUtf8(), "Could not find required attribute (target).");
    }
    // The exception undoes nothing: the corner layout and the button made before the missing
    // attribute was noticed both remain in the window.
    ASSERT_EQ(window.GetLayouts().GetCount(), 1);
    EXPECT_NE(dynamic_cast<YCornerLayout*>(window.GetLayouts()[0]), nullptr);
    ASSERT_EQ(window.GetChildren().GetCount(), 1);
    EXPECT_EQ(window.GetChildren()[0]->GetParent(), &window);
}

// A private registry filled by the controls' registration holds their names only.
TEST(ElementRegistry, TheControlsRegistrationAddsTheirTwentyNineNames)
{
    // A local registry leaves the shared one untouched. It lacks the layouts, so "grid" is not
    // found here and the count is 29 instead of 39.
    YControlFactory registry;
    RegisterControlCreators(registry);
    EXPECT_EQ(registry.GetElementCount(), 29);
    EXPECT_NE(registry.FindCreator(YString("selector")), nullptr);
    EXPECT_EQ(registry.FindCreator(YString("grid")), nullptr);
}

namespace
{
// An element that makes nothing.
struct IdleElement : YElementCreator
{
    using YElementCreator::YElementCreator;
    // Empty because the tests only look this element up and count it.
    void Create(YControl& /*parent*/, const YDataNode& /*element*/, bool /*inLayout*/) override {}
};

// The standard controls and one element of the test's own, as a higher layer's
// registration adds its elements after those of the layers beneath it.
void RegisterControlsAndExtra(YControlFactory& registry)
{
    RegisterControlCreators(registry);
    registry.RegisterElement(std::make_unique<IdleElement>(YString("extra")));
}
} // namespace

// Installing another registration drops the registry built before, so that the next use
// holds the new one's elements; installing the same one again keeps the registry with
// what was added to it.
TEST(ElementRegistry, AnotherRegistrationRebuildsTheRegistryAndTheSameOneKeepsIt)
{
    // Goes into the live shared registry, raising its count from 39 to 40. The same function
    // installed again must not lose it.
    YControlFactory::Get().RegisterElement(std::make_unique<IdleElement>(YString("added")));
    YControlFactory::InstallRegistration(&RegisterControlCreators);
    EXPECT_NE(YControlFactory::Get().FindCreator(YString("added")), nullptr);
    EXPECT_EQ(YControlFactory::Get().GetElementCount(), 40);

    YControlFactory::InstallRegistration(&RegisterControlsAndExtra);
    EXPECT_EQ(YControlFactory::Get().FindCreator(YString("added")), nullptr);
    EXPECT_NE(YControlFactory::Get().FindCreator(YString("extra")), nullptr);
    // 40 again, but made up differently: "added" is gone and "extra" has come. The count alone
    // could not show the rebuild, so both names are looked up as well.
    EXPECT_EQ(YControlFactory::Get().GetElementCount(), 40);

    // Also puts the standard registration back for the other tests, which expect 39 elements. The
    // checks before it are EXPECTs, so a failure there does not skip this step.
    YControlFactory::InstallRegistration(&RegisterControlCreators);
    EXPECT_EQ(YControlFactory::Get().FindCreator(YString("extra")), nullptr);
    EXPECT_EQ(YControlFactory::Get().GetElementCount(), 39);
}

// Two threads race the first lookup: one registry is built, and both read it complete.
// Runs under ThreadSanitizer.
TEST(ElementRegistry, ConcurrentFirstLookupsBuildOnce)
{
    // Repeated because a single round may happen to run the two threads one after the other.
    for (int32_t round = 0; round < 8; ++round)
    {
        // Without the release, the threads would find a finished registry and there would be no
        // first lookup to race for.
        YGlobals::Get().ReleaseElementRegistry();
        ASSERT_EQ(YGlobals::Get().GetElementRegistry(), nullptr);
        std::atomic<int32_t> ready{0};
        // Each thread writes only the slot of its own index, so these arrays need no lock; the
        // joins make the results visible to the checks below.
        const YControlFactory* seen[2] = {};
        const YElementCreator* knobs[2] = {};
        int32_t counts[2] = {};
        auto lookUp = [&](int32_t index) {
            ready.fetch_add(1);
            // Spins until both threads have arrived, so that their calls to Get start as close
            // together as possible.
            while (ready.load() < 2)
            {
            }
            const YControlFactory& registry = YControlFactory::Get();
            seen[index] = &registry;
            knobs[index] = registry.FindCreator(YString("knob"));
            counts[index] = registry.GetElementCount();
        };
        std::thread first(lookUp, 0);
        std::thread second(lookUp, 1);
        first.join();
        second.join();
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_EQ(seen[0], YGlobals::Get().GetElementRegistry());
        EXPECT_NE(knobs[0], nullptr);
        EXPECT_EQ(knobs[0], knobs[1]);
        // A thread that saw the registry half filled would count fewer than 39, even if the
        // pointers agreed.
        EXPECT_EQ(counts[0], 39);
        EXPECT_EQ(counts[1], 39);
    }
}

// A build that fails leaves no registry behind, and the next use builds it again.
TEST(ElementRegistry, AFailedBuildKeepsNoneAndTheNextUseBuildsAgain)
{
    YGlobals& globals = YGlobals::Get();
    // Starts from no registry, so that the call below has to run the failing builder.
    globals.ReleaseElementRegistry();
    // The return type must be written out: the body only throws, so it would otherwise be deduced
    // as void.
    auto failing = []() -> YControlFactory* { throw YException(YString("Out of memory.")); };
    auto destroy = [](YControlFactory* registry) { delete registry; };
    EXPECT_THROW(globals.EnsureElementRegistry(failing, destroy), YException);
    EXPECT_EQ(globals.GetElementRegistry(), nullptr);
    // Get brings its own builder, so the failed attempt must not have left a state that blocks
    // another one. The full count shows that the second build ran to its end.
    const YControlFactory& registry = YControlFactory::Get();
    EXPECT_EQ(globals.GetElementRegistry(), &registry);
    EXPECT_EQ(registry.GetElementCount(), 39);
}
