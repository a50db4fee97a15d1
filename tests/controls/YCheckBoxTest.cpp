#include "controls/YCheckBox.h"
#include "controls/YCheckBoxGroup.h"
#include "controls/YControlModuleParts.h"

#include "core/YException.h"
#include "data/YDataNode.h"

#include "data/YModule.h"
#include "gui/WindowLifeFixture.h"

#include "ButtonTestSupport.h"
#include "MenuTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Flag = YControl::Flag;

constexpr YRect First{10, 10, 89, 29};
constexpr YRect Second{10, 40, 89, 59};
constexpr YRect Third{10, 70, 89, 89};

// The recording style, which also writes down how it paints each check box: its look
// ("checkbox" or "radiobutton") and its mark, the state or "image" when the box gives one
// for its state ("Mute checkbox 1", "A radiobutton image").
class CheckBoxStyle : public RecordingStyle
{
public:
    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        auto* box = dynamic_cast<YCheckBox*>(&control);
        if (!box || control.GetControlType() != YCheckBox::ControlTypeCheckBox)
            return RecordingStyle::PaintControl(control, drawer);
        const uint8_t state = box->GetState();
        marks.push_back(box->GetIdentifier().ToUtf8() + (box->ShowsRadioLook() ? " radiobutton " : " checkbox ") +
                        (box->GetStateImage(state) ? std::string("image") : std::to_string(state)));
        return true;
    }
    std::vector<std::string> marks;
};

// Counts the OnChange runs of the boxes it watches, by identifier, as they happen.
struct ChangeLog : YEventSubscriber
{
    void Watch(YCheckBox& box) { box.OnChange.Subscribe(this, &ChangeLog::Changed); }
    void Changed(YControlEventArgs& args) { entries.push_back(args.Control->GetIdentifier().ToUtf8()); }
    std::vector<std::string> entries;
};

// The popup rows the check boxes offered, the command the popup answers, and the help
// windows shown; installed for a test's lifetime.
std::vector<YPopupMenuEntry> g_offered;
int64_t g_answer = -1;
std::vector<std::string> g_helpShownFor;

int64_t RunPopup(YControl& /*owner*/, const YPopupMenuEntry* entries, int32_t count)
{
    g_offered.assign(entries, entries + count);
    return g_answer;
}
void ShowBox(YControl* owner, const YItemContentRef& /*message*/, const YString& caption)
{
    g_helpShownFor.push_back(caption.ToUtf8() + " over " + (owner ? owner->GetIdentifier().ToUtf8() : ""));
}

// Check boxes in the fixed cells of a dialog window, with the check-box style, the popup
// and help recorders installed, and their changes logged.
struct CheckBoxTest : ButtonFixture
{
    CheckBoxTest()
    {
        g_offered.clear();
        g_answer = -1;
        g_helpShownFor.clear();
        YControl::SetPopupMenuRunner(&RunPopup);
        YControl::SetInformationBox(&ShowBox);
    }
    ~CheckBoxTest() override
    {
        YControl::SetPopupMenuRunner(nullptr);
        YControl::SetInformationBox(nullptr);
    }

    YCheckBox& Box(const YRect& cell, const char* identifier,
                   const YValueBinding<uint8_t>& state = YValueBinding<uint8_t>())
    {
        YCheckBox& box = Add<YCheckBox>(cell, identifier, Caption(identifier), state);
        // The recording style measures no text: the box fills its cell instead.
        box.SetLayoutRatio(100, 100);
        changes.Watch(box);
        return box;
    }
    void OpenWindow() { Open(window, &look); }
    void RightRelease(const YControl& box, uint8_t modifiers)
    {
        const YPoint centre = Centre(box);
        Send(YControlEventType::RightButtonDown, centre.x, centre.y, modifiers);
        Send(YControlEventType::RightButtonUp, centre.x, centre.y, modifiers);
    }
    // Paints what is invalid; the marks painted since the last call.
    std::vector<std::string> Repaint()
    {
        look.marks.clear();
        window.FlushInvalidRect();
        PaintPending(window);
        return look.marks;
    }
    static std::vector<int32_t> States(std::initializer_list<const YCheckBox*> boxes)
    {
        std::vector<int32_t> states;
        for (const YCheckBox* box : boxes)
            states.push_back(box->GetState());
        return states;
    }
    static std::unique_ptr<YDataNode> Element(std::initializer_list<std::pair<const char*, YVariant>> attributes)
    {
        auto node = std::make_unique<YDataNode>(YString("checkbox"));
        for (const auto& [key, value] : attributes)
            node->SetAttribute(YHashedString(YString(key)), value);
        return node;
    }

    CheckBoxStyle look;
    ChangeLog changes;
};

// Check boxes whose menu runs as a real context menu under the process-wide window manager.
using CheckBoxMenu = WindowLifeTest;
} // namespace

// ---------------------------------------------------------------------------------------
// State byte

TEST(CheckBoxState, ARawByteStandsForUncheckedCheckedOrIndeterminate)
{
    const std::pair<int, int> cases[] = {{0, 0},   {1, 1},   {2, 2},   {3, 2},   {7, 2},
                                         {127, 2}, {128, 1}, {200, 1}, {255, 1}};
    for (const auto& [raw, state] : cases)
        EXPECT_EQ(YCheckBox::NormaliseState(uint8_t(raw)), state) << raw;
}

// The constructor normalises a bound byte in place and takes the state as its default; an
// unbound binding's value is kept in the box.
TEST_F(CheckBoxTest, TheConstructorNormalisesTheBoundByteAndTakesItAsDefault)
{
    const std::pair<uint8_t, uint8_t> cases[] = {{200, 1}, {7, 2}, {1, 1}, {0, 0}};
    for (const auto& [raw, state] : cases)
    {
        uint8_t outside = raw;
        YCheckBox box(&window, YString("Box"), Caption("Box"), YValueBinding<uint8_t>::Bind(&outside));
        EXPECT_EQ(outside, state) << int(raw);
        EXPECT_EQ(box.GetState(), state) << int(raw);
        EXPECT_EQ(box.GetDefaultState(), state) << int(raw);
        EXPECT_TRUE(box.GetBinding().IsBound());
        EXPECT_TRUE(box.GetBinding().HasValue());
    }
    YCheckBox own(&window, YString("Own"), Caption("Own"), YValueBinding<uint8_t>(130));
    EXPECT_FALSE(own.GetBinding().IsBound());
    EXPECT_EQ(own.GetBinding().Get(), 1);
    EXPECT_EQ(own.GetDefaultState(), 1);
}

TEST_F(CheckBoxTest, ANewBoxHasTheCheckBoxLookAndNoOptions)
{
    YCheckBox box(&window, YString("Mute"), Caption("Mute"));
    EXPECT_EQ(box.GetControlType(), 10);
    EXPECT_EQ(box.GetLayoutRatioY(), 0);
    EXPECT_EQ(box.GetTextAlpha(), 180);
    EXPECT_TRUE(box.HasFlag(Flag::RepaintOnMouseState));
    EXPECT_FALSE(box.AcceptsFocus());
    const void* cursor = nullptr;
    EXPECT_EQ(box.GetCursorShape(0, 0, cursor), YCursorKind::Hand);
    EXPECT_FALSE(box.IsThreeState());
    EXPECT_FALSE(box.ShowsRadioLook());
    EXPECT_EQ(box.GetGroup(), nullptr);
    EXPECT_EQ(box.GetState(), 0);
    for (int32_t state = 0; state < 3; ++state)
        EXPECT_EQ(box.GetStateImage(state), nullptr);
}

// ---------------------------------------------------------------------------------------
// Clicks and keys

// Each press changes the state at once and runs OnChange at once: a three-state box goes
// 0, 1, 2, 0, a two-state box 0, 1, 0, 1.
TEST_F(CheckBoxTest, ClicksCycleTheStateAndRunOnChangeAtOnce)
{
    uint8_t three = 0;
    uint8_t two = 0;
    YCheckBox& threeState = Box(First, "Three", YValueBinding<uint8_t>::Bind(&three));
    YCheckBox& twoState = Box(Second, "Two", YValueBinding<uint8_t>::Bind(&two));
    threeState.SetThreeState(true);
    OpenWindow();
    std::vector<int32_t> threeSeen;
    std::vector<int32_t> twoSeen;
    for (int32_t i = 0; i < 3; ++i)
    {
        ClickOn(threeState);
        threeSeen.push_back(three);
        ClickOn(twoState);
        twoSeen.push_back(two);
    }
    EXPECT_EQ(threeSeen, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(twoSeen, (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(changes.entries, (std::vector<std::string>{"Three", "Two", "Three", "Two", "Three", "Two"}))
        << "every click runs OnChange, unposted";
}

TEST_F(CheckBoxTest, APaintShowsTheStateOfTheBox)
{
    YCheckBox& box = Box(First, "Mute");
    box.SetThreeState(true);
    OpenWindow();
    ClickOn(box);
    EXPECT_EQ(Repaint(), (std::vector<std::string>{"Mute checkbox 1"}));
    ClickOn(box);
    EXPECT_EQ(Repaint(), (std::vector<std::string>{"Mute checkbox 2"}));
}

// Enter toggles on its way down; its release only is consumed. A left press outside the
// part of the box that is visible does nothing but is consumed.
TEST_F(CheckBoxTest, EnterTogglesAndAPressOutsideTheVisiblePartDoesNothing)
{
    YCheckBox& box = Box(First, "Mute");
    OpenWindow();
    box.SetFocus();
    Enter(YControlEventType::KeyDown);
    EXPECT_EQ(box.GetState(), 1);
    Enter(YControlEventType::KeyUp);
    EXPECT_EQ(box.GetState(), 1);
    EXPECT_EQ(changes.entries.size(), 1u);

    YControlEvent outside;
    outside.Control = &box;
    outside.Type = YControlEventType::LeftButtonDown;
    outside.X = box.GetWindowX() + box.GetWidth() + 5;
    outside.Y = box.GetWindowY() + 2;
    EXPECT_EQ(box.ProcessEvent(outside), 1);
    EXPECT_EQ(box.GetState(), 1);
    EXPECT_EQ(changes.entries.size(), 1u);
}

// ---------------------------------------------------------------------------------------
// Groups

// In a group of three the clicked box ends checked and the others unchecked; clicking the
// checked box keeps it checked and still runs OnChange. Grouped boxes look like radio
// buttons.
TEST_F(CheckBoxTest, AGroupKeepsExactlyTheClickedBoxChecked)
{
    YCheckBoxGroup group;
    YCheckBox& a = Box(First, "A", YValueBinding<uint8_t>(1));
    YCheckBox& b = Box(Second, "B");
    YCheckBox& c = Box(Third, "C");
    for (YCheckBox* box : {&a, &b, &c})
        group.Add(*box);
    EXPECT_EQ(group.GetCurrent(), &a);
    OpenWindow();

    ClickOn(b);
    EXPECT_EQ(States({&a, &b, &c}), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(group.GetCurrent(), &b);
    ClickOn(b);
    EXPECT_EQ(States({&a, &b, &c}), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(changes.entries, (std::vector<std::string>{"B", "B"}));
    EXPECT_EQ(Repaint(), (std::vector<std::string>{"A radiobutton 0", "B radiobutton 1"}))
        << "the boxes that changed repaint";
}

// A box added to a group that has a current box is unchecked; the first checked box added
// becomes the current one.
TEST_F(CheckBoxTest, AddingToAGroupUnchecksBoxesAfterTheCurrentOne)
{
    YCheckBoxGroup group;
    YCheckBox& a = Box(First, "A");
    YCheckBox& b = Box(Second, "B", YValueBinding<uint8_t>(1));
    YCheckBox& c = Box(Third, "C", YValueBinding<uint8_t>(1));
    group.Add(a);
    EXPECT_EQ(group.GetCurrent(), nullptr);
    group.Add(b);
    group.Add(c);
    group.Add(c);
    EXPECT_EQ(group.GetCurrent(), &b);
    EXPECT_EQ(States({&a, &b, &c}), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(group.GetMembers().GetCount(), 3) << "a member is added once";
    EXPECT_EQ(c.GetGroup(), &group);
}

// A destroyed box leaves its group (the next group step touches only the living), and a
// group destroyed before its boxes lets them go.
TEST_F(CheckBoxTest, BoxesAndGroupsLetEachOtherGoWhenDestroyed)
{
    auto group = std::make_unique<YCheckBoxGroup>();
    YCheckBox& a = Box(First, "A");
    YCheckBox& b = Box(Second, "B", YValueBinding<uint8_t>(1));
    YCheckBox& c = Box(Third, "C");
    for (YCheckBox* box : {&a, &b, &c})
        group->Add(*box);
    OpenWindow();

    delete &b;
    EXPECT_EQ(group->GetMembers().GetCount(), 2);
    EXPECT_EQ(group->GetCurrent(), nullptr);
    ClickOn(c);
    EXPECT_EQ(States({&a, &c}), (std::vector<int32_t>{0, 1}));

    group.reset();
    EXPECT_EQ(a.GetGroup(), nullptr);
    EXPECT_EQ(c.GetGroup(), nullptr);
    EXPECT_FALSE(c.ShowsRadioLook());
    ClickOn(c);
    EXPECT_EQ(c.GetState(), 0) << "a box without group toggles on its own";
}

// Unchecking a grouped box through its description leaves it unchecked (and no longer the
// group's current box); checking one through it takes the group's check.
TEST_F(CheckBoxTest, TheDescriptionChecksAndUnchecksGroupedBoxes)
{
    YCheckBoxGroup group;
    YCheckBox& a = Box(First, "A", YValueBinding<uint8_t>(1));
    YCheckBox& b = Box(Second, "B");
    group.Add(a);
    group.Add(b);
    b.LoadProperties(*Element({{"check", YVariant(true)}}));
    EXPECT_EQ(States({&a, &b}), (std::vector<int32_t>{0, 1}));
    b.LoadProperties(*Element({{"check", YVariant(false)}}));
    EXPECT_EQ(States({&a, &b}), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(group.GetCurrent(), nullptr);
    EXPECT_TRUE(changes.entries.empty()) << "the description never notifies";
}

// ---------------------------------------------------------------------------------------
// Reset and context menu

// Ctrl alone resets; any other combination opens the menu, which offers "Default value"
// (and "Help" only for a box with help text).
TEST_F(CheckBoxTest, ARightReleaseResetsWithCtrlAloneElseOpensTheMenu)
{
    struct Case
    {
        uint8_t modifiers;
        bool resets;
    };
    using Control = YControl;
    const Case cases[] = {{Control::ModifierCtrl, true},
                          {Control::ModifierCtrl | Control::ModifierShift, false},
                          {Control::ModifierCtrl | Control::ModifierAlt, false},
                          {0, false},
                          {Control::ModifierShift, false}};
    YCheckBox& box = Box(First, "Mute");
    OpenWindow();
    for (const Case& test : cases)
    {
        box.SetBinding(YValueBinding<uint8_t>(1));
        changes.entries.clear();
        g_offered.clear();
        RightRelease(box, test.modifiers);
        EXPECT_EQ(box.GetState(), test.resets ? 0 : 1) << int(test.modifiers);
        EXPECT_EQ(changes.entries.size(), test.resets ? 1u : 0u) << int(test.modifiers);
        EXPECT_EQ(g_offered.size(), test.resets ? 0u : 1u) << int(test.modifiers);
    }
    ASSERT_EQ(g_offered.size(), 1u);
    EXPECT_EQ(g_offered[0].Caption.ToUtf8(), "Default value");
    EXPECT_EQ(g_offered[0].Help.ToUtf8(), "Resets the parameter to its default value.");
    EXPECT_EQ(g_offered[0].Icon, 116);
    EXPECT_EQ(g_offered[0].Command, 1);
}

TEST_F(CheckBoxTest, ABoxInItsDefaultStateIsNotResetAndDoesNotNotify)
{
    YCheckBox& box = Box(First, "Mute", YValueBinding<uint8_t>(1));
    OpenWindow();
    RightRelease(box, YControl::ModifierCtrl);
    EXPECT_EQ(box.GetState(), 1);
    EXPECT_TRUE(changes.entries.empty());
    EXPECT_TRUE(g_offered.empty());
    EXPECT_FALSE(box.ResetOrMenu(nullptr));
    EXPECT_FALSE(box.ResetToDefault());
    EXPECT_TRUE(changes.entries.empty());
}

// The menu's rows: "Default value" resets (notifying once), "Help" shows the box's help,
// a dismissed menu does nothing.
TEST_F(CheckBoxTest, TheMenuResetsOrShowsHelp)
{
    YCheckBox& box = Box(First, "Mute");
    box.SetHelp(YString("Mutes the channel."));
    OpenWindow();
    ClickOn(box);
    changes.entries.clear();

    g_answer = -1;
    EXPECT_FALSE(box.ShowContextMenu());
    ASSERT_EQ(g_offered.size(), 2u);
    EXPECT_EQ(g_offered[1].Caption.ToUtf8(), "Help");
    EXPECT_EQ(g_offered[1].Help.ToUtf8(), "Displays information about the parameter.");
    EXPECT_EQ(g_offered[1].Icon, 30);
    EXPECT_EQ(g_offered[1].Command, 2);
    EXPECT_EQ(box.GetState(), 1);

    g_answer = YCheckBox::HelpCommand;
    EXPECT_TRUE(box.ShowContextMenu());
    EXPECT_EQ(g_helpShownFor, (std::vector<std::string>{"Help over Mute"}));
    EXPECT_EQ(box.GetState(), 1);

    g_answer = YCheckBox::DefaultValueCommand;
    EXPECT_TRUE(box.ShowContextMenu());
    EXPECT_EQ(box.GetState(), 0);
    EXPECT_EQ(changes.entries, (std::vector<std::string>{"Mute"}));
}

// ---------------------------------------------------------------------------------------
// Images

TEST_F(CheckBoxTest, StateImagesAreGivenOnlyWhereSetAndOtherStatesThrow)
{
    YCheckBox& box = Box(First, "Mute");
    const YItemContentRef image = YItemContentRef::MakeIcon(5);
    box.SetStateImage(YCheckBox::Indeterminate, image);
    EXPECT_EQ(box.GetStateImage(0), nullptr);
    ASSERT_NE(box.GetStateImage(2), nullptr);
    EXPECT_EQ(box.GetStateImage(2)->Get(), image.Get());
    for (int32_t state : {3, -1, 200})
    {
        try
        {
            box.GetStateImage(state);
            ADD_FAILURE() << state;
        }
        catch (const YException& error)
        {
            EXPECT_EQ(error.GetMessage().ToUtf8(), "Invalid checkbox state to get image to.");
            EXPECT_EQ(error.GetCode(), 0);
        }
    }
    EXPECT_THROW(box.SetStateImage(3, image), YException);
    box.SetStateImage(YCheckBox::Indeterminate, YItemContentRef());
    EXPECT_EQ(box.GetStateImage(2), nullptr);
}

// ---------------------------------------------------------------------------------------
// Description

TEST_F(CheckBoxTest, LoadPropertiesReadsTheCaptionAndTheFourSwitches)
{
    YCheckBox& box = Box(First, "Mute");
    OpenWindow();
    box.LoadProperties(*Element({{"text", YVariant(YString("Solo"))},
                                 {"threestate", YVariant(true)},
                                 {"default", YVariant(true)},
                                 {"check", YVariant(true)},
                                 {"radiobutton", YVariant(true)}}));
    EXPECT_EQ(box.GetContentRef()->GetText().ToUtf8(), "Solo");
    EXPECT_TRUE(box.IsThreeState());
    EXPECT_TRUE(box.IsRadioButton());
    EXPECT_TRUE(box.ShowsRadioLook());
    EXPECT_EQ(box.GetDefaultState(), 1);
    EXPECT_EQ(box.GetState(), 1);
    EXPECT_TRUE(changes.entries.empty());
    EXPECT_EQ(Repaint(), (std::vector<std::string>{"Mute radiobutton 1"}));

    // Absent attributes change nothing; present ones of any type read as booleans.
    box.LoadProperties(*Element({}));
    EXPECT_TRUE(box.IsThreeState());
    EXPECT_EQ(box.GetState(), 1);
    box.LoadProperties(*Element({{"threestate", YVariant(YString("no such"))},
                                 {"default", YVariant(int32_t(-7))},
                                 {"check", YVariant(0.0)}}));
    EXPECT_FALSE(box.IsThreeState());
    EXPECT_EQ(box.GetState(), 0);
    EXPECT_EQ(box.GetDefaultState(), YCheckBox::NormaliseState(box.GetDefaultState()));
}

// ---------------------------------------------------------------------------------------
// Stored state

TEST_F(CheckBoxTest, TheStateRoundTripsThroughCheck)
{
    YCheckBox& box = Box(First, "Mute");
    box.SetThreeState(true);
    uint8_t outside = 0;
    YCheckBox& copy = Box(Second, "Copy", YValueBinding<uint8_t>::Bind(&outside));
    OpenWindow();
    ClickOn(box);
    ClickOn(box);
    YDataNode node(YString("Mute"));
    EXPECT_TRUE(box.StoreState(node));
    EXPECT_EQ(node.GetAttributes().Find(YHashedString(YString("check")))->Value.ToInt(), 2);

    copy.LoadState(node);
    EXPECT_EQ(outside, 2);
    EXPECT_EQ(changes.entries.size(), 2u) << "loading never notifies";
}

// Stored values are outside input: the low byte counts, read as the constructor reads a
// byte, so no stored value leaves a state the painting refuses. A missing value is the
// default state. Loading neither repaints nor notifies.
TEST_F(CheckBoxTest, AnOddStoredStateIsNormalisedAndPaints)
{
    uint8_t outside = 0;
    YCheckBox& box = Box(First, "Mute", YValueBinding<uint8_t>::Bind(&outside));
    box.SetDefaultState(1);
    OpenWindow();
    Repaint();
    const std::pair<YVariant, int> cases[] = {{YVariant(int32_t(7)), 2},    {YVariant(int32_t(200)), 1},
                                              {YVariant(int32_t(256)), 0},  {YVariant(int32_t(-1)), 1},
                                              {YVariant(int32_t(258)), 2},  {YVariant(YString("junk")), 0},
                                              {YVariant(int32_t(1)), 1}};
    for (const auto& [stored, state] : cases)
    {
        YDataNode node(YString("Mute"));
        node.SetAttribute(YHashedString(YString("check")), stored);
        box.LoadState(node);
        EXPECT_EQ(outside, state) << stored.ToText().ToUtf8();
        EXPECT_NO_THROW(box.GetStateImage(outside));
    }
    EXPECT_TRUE(Repaint().empty()) << "loading does not repaint";
    box.Invalidate();
    EXPECT_EQ(Repaint(), (std::vector<std::string>{"Mute checkbox 1"}));

    YDataNode missing(YString("Mute"));
    outside = 0;
    box.LoadState(missing);
    EXPECT_EQ(outside, 1);
    EXPECT_TRUE(changes.entries.empty());
}

// An outside byte written with another value after construction still paints, as the
// indeterminate state it stands for.
TEST_F(CheckBoxTest, AnOutsideByteWrittenLaterStillPaints)
{
    uint8_t outside = 0;
    YCheckBox& box = Box(First, "Mute", YValueBinding<uint8_t>::Bind(&outside));
    OpenWindow();
    outside = 7;
    box.Invalidate();
    EXPECT_EQ(Repaint(), (std::vector<std::string>{"Mute checkbox 2"}));
    ClickOn(box);
    EXPECT_EQ(outside, 0) << "a two-state box clicked while indeterminate unchecks";
}

// The window's defaults reach the box through its parent: the default state, no repaint, no
// group step, no OnChange.
TEST_F(CheckBoxTest, DefaultStatesComeBackWithoutNotifying)
{
    YCheckBoxGroup group;
    YCheckBox& a = Box(First, "A", YValueBinding<uint8_t>(1));
    YCheckBox& b = Box(Second, "B");
    group.Add(a);
    group.Add(b);
    OpenWindow();
    ClickOn(b);
    Repaint();
    window.LoadDefaultState();
    EXPECT_EQ(States({&a, &b}), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(changes.entries.size(), 1u);
    EXPECT_TRUE(Repaint().empty());
}

// Rebinding: the same variable changes nothing; another variable or value repaints, and a
// checked grouped box takes the group's check.
TEST_F(CheckBoxTest, RebindingRepaintsOnlyWhatChanged)
{
    YCheckBoxGroup group;
    YCheckBox& a = Box(First, "A", YValueBinding<uint8_t>(1));
    uint8_t outside = 0;
    YCheckBox& b = Box(Second, "B", YValueBinding<uint8_t>::Bind(&outside));
    group.Add(a);
    group.Add(b);
    OpenWindow();
    Repaint();
    b.SetBinding(YValueBinding<uint8_t>::Bind(&outside));
    EXPECT_TRUE(Repaint().empty());

    uint8_t other = 255;
    b.SetBinding(YValueBinding<uint8_t>::Bind(&other));
    EXPECT_EQ(other, 1) << "normalised as the constructor does";
    EXPECT_EQ(States({&a, &b}), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Repaint(), (std::vector<std::string>{"A radiobutton 0", "B radiobutton 1"}));
    EXPECT_TRUE(changes.entries.empty());
}

// The menu runs as a context menu of the box while a module lives: its first row resets
// the box, Escape leaves it as it is.
TEST_F(CheckBoxMenu, ItIsAContextMenuWhoseFirstRowResets)
{
    RegisterControlModuleParts();
    YModule module; // installs the popup runner of the menus while it lives
    MenuTestStyle look;
    auto owner = MakeWindow(nullptr, YString("Owner"));
    owner->SetStyle(&look);
    owner->ShowWindow();
    auto* box = new YCheckBox(owner.get(), YString("Mute"), YItemContentRef::MakeText(YString("Mute")));
    box->Toggle();
    auto type = [this](std::vector<uint32_t> keys) {
        return [this, keys] {
            for (uint32_t key : keys)
            {
                layer.InjectKeyDown(key);
                layer.InjectKeyUp(key);
            }
        };
    };
    whenIdle = type({VK_ESCAPE});
    EXPECT_FALSE(box->ShowContextMenu());
    EXPECT_EQ(whenIdle, nullptr);
    EXPECT_EQ(box->GetState(), 1);

    whenIdle = type({VK_DOWN, VK_RETURN});
    EXPECT_TRUE(box->ShowContextMenu());
    EXPECT_EQ(whenIdle, nullptr);
    EXPECT_EQ(box->GetState(), 0);
}
