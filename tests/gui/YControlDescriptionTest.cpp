/*
 * Loads controls from data elements and checks what each attribute and nested element leaves
 * behind. The fixture keeps a root with one control under it and registers two element creators
 * with the shared control factory for the length of a test. A table covers single attributes, read
 * back through small lambdas that turn each property into a number. The remaining cases cover what
 * a table row cannot: reading order, switches that keep their state, the single client-layout
 * role, nesting, and a failure halfway through a load.
 */
#include "gui/YControl.h"

#include "core/YException.h"
#include "data/YDataNode.h"
#include "gui/YControlFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

// Values are stored as text even when they look like numbers, so the conversion under test happens
// while the control loads them.
void Set(YDataNode& element, const char* key, const char* text)
{
    element.SetAttribute(YHashedString(YString(key)), YVariant(YString(text)));
}

// Builds a plain child from its element; "fails" throws as a nested layout without its
// required attribute does.
struct ChildCreator : YElementCreator
{
    ChildCreator(const char* name, std::vector<std::string>& log) : YElementCreator(YString(name)), log(log) {}
    // The call is logged before anything can throw, so a failing element still appears in the log.
    // Loading the new child's properties builds its own nested elements, which is how creators
    // recurse.
    void Create(YControl& parent, const YDataNode& element, bool inLayout) override
    {
        log.push_back(element.GetName().ToUtf8() + (inLayout ? " in layout" : ""));
        if (element.GetAttributes().Find(YHashedString(YString("fails"))))
            throw YException(YString("Could not find required attribute (columns)."));
        // The child is attached to its parent on construction, before its properties load. If that
        // load throws, the parent already holds the child and there is nothing to free here.
        auto* child = new YControl(&parent, YString());
        child->LoadProperties(element);
    }
    // Refers to the fixture's vector, so entries from both registered creators end up in one list
    // in call order.
    std::vector<std::string>& log;
};

// A window root with one control to load into, and the test's own element creators.
class ControlDescription : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory is shared by the whole process. What is registered here has to be taken out
        // again in TearDown, or a creator would keep a reference to the log of a fixture that no
        // longer exists.
        for (const char* name : CreatorNames)
            YControlFactory::Get().RegisterElement(std::make_unique<ChildCreator>(name, created));
    }
    void TearDown() override
    {
        for (const char* name : CreatorNames)
            YControlFactory::Get().UnregisterElement(YString(name));
    }
    // Every call fills a fresh element but loads it into the same control. Attributes from an
    // earlier call are gone, while the state they left in the control stays, and several tests
    // below depend on that.
    YControl& Load(std::function<void(YDataNode&)> fill)
    {
        YDataNode element(YString("control"));
        fill(element);
        control->LoadProperties(element);
        return *control;
    }

    static constexpr const char* CreatorNames[] = {"testchild", "testother"};
    std::vector<std::string> created;
    YControl root;
    // Must be declared after root, since members are initialised in declaration order and this one
    // takes root's address. The parent deletes its children, so there is no delete for it.
    YControl* control = new YControl(&root, YString("c"));
};

struct AttributeCase
{
    const char* key;
    const char* text; // nullptr: the attribute is absent
    // Results are widened to 64 bits so that one expected type fits every property, including
    // colours such as 0xFF0000FF that exceed the signed 32-bit range.
    std::function<int64_t(const YControl&)> read;
    int64_t expected;
};

// Lets the test framework print a readable case on failure. An absent text is a null pointer and
// must not be streamed as a string.
std::ostream& operator<<(std::ostream& out, const AttributeCase& entry)
{
    return out << entry.key << "=" << (entry.text ? entry.text : "(absent)");
}

const auto Visible = [](const YControl& c) { return int64_t(c.IsVisible()); };
const auto Placement = [](const YControl& c) { return int64_t(c.GetLayoutPlacement()); };
const auto Look = [](const YControl& c) { return int64_t(c.GetControlType()); };
const auto Font = [](const YControl& c) { return int64_t(c.GetFontIndex()); };
const auto Colour = [](const YControl& c) { return int64_t(c.GetColorize().value); };
const auto CaptionType = [](const YControl& c) { return int64_t(c.GetCaptionType()); };
// Packs two flags into one number: 0 for neither, 1 for b alone, 2 for a alone, 3 for both. An
// expected 1 for closeonescape therefore says that CloseOnEscape is off while TabStop is still on.
const auto Both = [](Flag a, Flag b) {
    return [a, b](const YControl& c) { return int64_t(c.HasFlag(a)) * 2 + int64_t(c.HasFlag(b)); };
};

class AttributeCases : public ControlDescription, public ::testing::WithParamInterface<AttributeCase>
{
};
} // namespace

TEST_P(AttributeCases, ReadAsTheirKindWithFallbacks)
{
    const AttributeCase& entry = GetParam();
    const YControl& loaded = Load([&](YDataNode& e) {
        // Keeps the element from being empty when the case's own attribute is absent. A case for
        // posx itself replaces this 7 with its own text.
        Set(e, "posx", "7"); // some attribute is always there
        if (entry.text)
            Set(e, entry.key, entry.text);
    });
    EXPECT_EQ(entry.read(loaded), entry.expected);
}

// Placement depends on the order of the words: "LEFT,TOP" gives 5, but "top,left" gives 0. An
// eight-digit colour ends with its alpha, so 10203040 becomes 0x40102030, while shorter ones are
// made opaque. Lengths are limited to 1 << 20 either way: 4294967396 is 2^32 + 100 and would turn
// into 100 if it were cut to 32 bits, so the expected limit tells clamping from wrapping.
INSTANTIATE_TEST_SUITE_P(
    YControlLoadProperties, AttributeCases,
    ::testing::Values(
        // A text is read as its leading digits: "true" is false.
        AttributeCase{"visible", "true", Visible, 0}, AttributeCase{"visible", "1", Visible, 1},
        AttributeCase{"VISIBLE", "0", Visible, 0}, AttributeCase{"Visible", "0", Visible, 0},
        AttributeCase{"layoutplacement", nullptr, Placement, 1}, AttributeCase{"layoutplacement", "", Placement, 0},
        AttributeCase{"layoutplacement", "top,left", Placement, 0},
        AttributeCase{"layoutplacement", "LEFT,TOP", Placement, 5},
        AttributeCase{"layoutplacement", "right,bottom", Placement, 10},
        AttributeCase{"controltype", nullptr, Look, 4}, AttributeCase{"controltype", "", Look, 2},
        AttributeCase{"controltype", "windows", Look, 2}, AttributeCase{"controltype", "Knob", Look, 14},
        AttributeCase{"controltype", "menubar", Look, 24},
        AttributeCase{"font", "LARGE2", Font, 5}, AttributeCase{"font", "huge", Font, 0},
        AttributeCase{"colorize", nullptr, Colour, 0x00808080},
        AttributeCase{"colorize", "ff", Colour, 0xFF0000FF}, // blue alone, opaque
        AttributeCase{"colorize", "102030", Colour, 0xFF102030},
        AttributeCase{"colorize", "10203040", Colour, 0x40102030},
        AttributeCase{"colorize", "12xz", Colour, 0xFF000012}, // stops at the first non-digit
        AttributeCase{"captiontype", "large", CaptionType, 3}, AttributeCase{"captiontype", "2", CaptionType, 0},
        AttributeCase{"caption", "Title", CaptionType, 2},
        AttributeCase{"autodetectminimalsize", "0", Both(Flag::AutoMinimalSizeX, Flag::AutoMinimalSizeY), 0},
        AttributeCase{"layoutsaveratioy", "1", Both(Flag::LayoutSaveRatioX, Flag::LayoutSaveRatioY), 1},
        AttributeCase{"closeonescape", "0", Both(Flag::CloseOnEscape, Flag::TabStop), 1},
        AttributeCase{"savesubcontrolstate", "0", Both(Flag::EnableSaveState, Flag::SaveSubControlState), 2},
        AttributeCase{"posy", "-12abc", [](const YControl& c) { return int64_t(c.GetY()); }, -12},
        AttributeCase{"sizex", "30", [](const YControl& c) { return int64_t(c.GetWidth()); }, 30},
        // Lengths stay within what a screen shows, so that edges and screen positions cannot overflow.
        AttributeCase{"posx", "-2147483648", [](const YControl& c) { return int64_t(c.GetX()); }, -(1 << 20)},
        AttributeCase{"sizey", "99999999", [](const YControl& c) { return int64_t(c.GetHeight()); }, 1 << 20},
        // Beyond the 32-bit range a length keeps its sign instead of wrapping round.
        AttributeCase{"sizey", "-2147483649", [](const YControl& c) { return int64_t(c.GetHeight()); }, -(1 << 20)},
        AttributeCase{"sizex", "4294967396", [](const YControl& c) { return int64_t(c.GetWidth()); }, 1 << 20},
        AttributeCase{"layoutbordery", "3", [](const YControl& c) { return int64_t(c.GetLayoutBorderY()); }, 3},
        AttributeCase{"minclientsizey", "44", [](const YControl& c) { return int64_t(c.GetMinClientHeight()); }, 44}));

TEST_F(ControlDescription, AttributesAreReadInTheirOwnOrderWhateverTheElementSays)
{
    // "captiontype" comes before "caption" in the element, yet is read after it.
    const YControl& loaded = Load([](YDataNode& e) {
        // A caption alone sets type 2, as the table shows, and "small" is 1. Reading in element
        // order would let the caption overwrite the 1 with 2.
        Set(e, "captiontype", "small");
        Set(e, "caption", "Title");
        Set(e, "id", "");
    });
    EXPECT_EQ(loaded.GetCaption(), YString("Title"));
    EXPECT_EQ(loaded.GetCaptionType(), 1);
    EXPECT_TRUE(loaded.GetIdentifier().IsEmpty()) << "an empty id gives an empty identifier";
}

TEST_F(ControlDescription, HelpSwitchesAreOnlyEverTurnedOnByTheDescription)
{
    // Both starting values are there to be kept or lost: the flag has to survive the load, the old
    // help text has to be replaced by the empty one.
    control->SetFlag(Flag::UseParentHelp, true);
    control->SetHelpText(YString("old"));
    Load([](YDataNode& e) {
        Set(e, "showhelp", "0");
        Set(e, "help", "");
    });
    EXPECT_TRUE(control->ShowsHelp()) << "showhelp 0 does not clear the switch";
    EXPECT_TRUE(control->HasFlag(Flag::UseParentHelp)) << "an empty help changes no switch";
    EXPECT_TRUE(control->GetHelpText().IsEmpty());

    // Clears the switches first, so that ShowsHelp can be true afterwards only because the load
    // turned it on. No showhelp attribute is given, so the help text alone does that.
    control->SetDisplayFlags(0);
    Load([](YDataNode& e) {
        Set(e, "help", "Turns it up");
        Set(e, "useparenthelp", "1"); // read after "help"
    });
    EXPECT_TRUE(control->ShowsHelp());
    EXPECT_TRUE(control->HasFlag(Flag::UseParentHelp));
    EXPECT_EQ(control->GetHelpText(), YString("Turns it up"));
}

TEST_F(ControlDescription, ClientLayoutMovesToTheLastControlThatAsksAndZeroKeepsIt)
{
    // A sibling of the fixture's control, so both compete for the same parent's client-layout
    // role.
    YControl& other = *new YControl(&root, YString("other"));
    Load([](YDataNode& e) { Set(e, "clientlayout", "1"); });
    ASSERT_EQ(root.GetClientLayoutControl(), control);
    Load([](YDataNode& e) { Set(e, "clientlayout", "0"); });
    EXPECT_EQ(root.GetClientLayoutControl(), control);

    YDataNode element(YString("control"));
    // A number other than 1 counts as a request too. Taking the role must also clear the flag on
    // the previous holder, or two siblings would both claim it.
    Set(element, "clientlayout", "2");
    other.LoadProperties(element);
    EXPECT_EQ(root.GetClientLayoutControl(), &other);
    EXPECT_TRUE(other.HasFlag(Flag::ClientLayout));
    EXPECT_FALSE(control->HasFlag(Flag::ClientLayout));

    root.LoadProperties(element); // no parent: nothing to take
    EXPECT_EQ(root.GetClientLayoutControl(), &other);
}

TEST_F(ControlDescription, NestedElementsAreBuiltInOrderAndUnknownOnesSkipped)
{
    YDataNode element(YString("panel"));
    Set(element, "id", "outer");
    Set(*element.AddSubItem(YString("testchild")), "id", "first");
    element.AddSubItem(YString("value")); // read by value controls themselves
    // The known element inside the unknown one would be logged if the loader looked below elements
    // it skips.
    element.AddSubItem(YString("nosuchelement"))->AddSubItem(YString("testchild"));
    // Creator names match without regard to case, and the log shows the element's own spelling
    // because it is taken from the element, not from the creator.
    YDataNode* second = element.AddSubItem(YString("TESTOTHER"));
    Set(*second, "id", "second");
    Set(*second->AddSubItem(YString("testchild")), "id", "inner");
    control->LoadProperties(element);

    // The third entry is the element inside TESTOTHER. It comes last because a parent is created
    // and logged before its nested elements are loaded.
    EXPECT_EQ(created, (std::vector<std::string>{"testchild", "TESTOTHER", "testchild"}))
        << "not in a layout, and nothing below a skipped element";
    ASSERT_EQ(control->GetChildCount(), 2);
    EXPECT_EQ(control->GetChild(0)->GetIdentifier(), YString("first"));
    EXPECT_EQ(control->GetChild(1)->GetIdentifier(), YString("second"));
    ASSERT_EQ(control->GetChild(1)->GetChildCount(), 1);
    EXPECT_EQ(control->GetChild(1)->GetChild(0)->GetIdentifier(), YString("inner"));
}

TEST_F(ControlDescription, AFailingNestedElementIsNamedAndKeepsWhatWasBuilt)
{
    YDataNode element(YString("panel"));
    Set(element, "sizex", "40");
    element.AddSubItem(YString("testchild"));
    YDataNode* outer = element.AddSubItem(YString("testother"));
    // The failure sits two levels down: the panel's second element is created and attached, then
    // its own nested element throws during the load.
    Set(*outer->AddSubItem(YString("testchild")), "fails", "1");
    element.AddSubItem(YString("testchild"));
    try
    {
        control->LoadProperties(element);
        // FAIL records the failure and returns from the test, so the handler below does not take
        // it for the expected exception.
        FAIL() << "no exception";
    }
    catch (const YException& error)
    {
        // The exception passes through testother on its way out, yet that name is not added in
        // front; only the element that threw is named.
        EXPECT_EQ(error.GetMessage(),
                  YString("Element \"testchild\": Could not find required attribute (columns)."))
            << "the innermost element is named, once";
    }
    EXPECT_EQ(control->GetWidth(), 40);
    // The two are the first testchild and testother, which was attached before its nested element
    // threw. The last testchild is never reached.
    EXPECT_EQ(control->GetChildCount(), 2) << "the elements before the failure stay, none after it";
}
