#include "controls/YButton.h"

#include "data/YDataNode.h"
#include "graphics/RecordingDrawer.h"

#include "ButtonTestSupport.h"
#include "FixedSizeContent.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Flag = YControl::Flag;

using ButtonTest = ButtonFixture;

constexpr YRect First{10, 10, 69, 39};
constexpr YRect Second{80, 10, 139, 39};
constexpr YRect Third{150, 10, 209, 39};

std::unique_ptr<YDataNode> Element(std::initializer_list<std::pair<const char*, YVariant>> attributes)
{
    auto node = std::make_unique<YDataNode>(YString("button"));
    for (const auto& [key, value] : attributes)
        node->SetAttribute(YHashedString(YString(key)), value);
    return node;
}
} // namespace

// A plain button clicked: OnChange and OnClick are posted (they run on the dispatcher's
// next pass, with the release point), and its state and look stay as they were.
TEST_F(ButtonTest, APlainClickPostsChangeAndClickAndKeepsTheLook)
{
    YButton& ok = Add(First, "Ok", Caption("Ok"));
    log.Watch(ok);
    Open(window);

    Press(ok);
    EXPECT_TRUE(ok.IsPressed());
    EXPECT_TRUE(LooksDown(ok)) << "drawn down while held";
    Release(40, 25);
    EXPECT_TRUE(log.entries.empty()) << "posted, not run";
    RunPosted();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"change Ok", "click Ok 40,25"}));
    EXPECT_FALSE(ok.IsOn());
    EXPECT_FALSE(LooksDown(ok));
}

// Released outside: no click, and the pressed look ends. A release without a press
// does nothing.
TEST_F(ButtonTest, AReleaseOutsideOrWithoutPressDoesNotClick)
{
    YButton& ok = Add(First, "Ok", Caption("Ok"));
    log.Watch(ok);
    Open(window);

    Press(ok);
    Release(250, 150);
    RunPosted();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(LooksDown(ok));

    Release(40, 25);
    RunPosted();
    EXPECT_TRUE(log.entries.empty()) << "no press before this release";
}

// Ctrl+Alt (without Shift) presses belong to the developer tools: no pressed look and no
// click; with Shift as well the press is an ordinary one.
TEST_F(ButtonTest, ACtrlAltPressDoesNothing)
{
    YButton& ok = Add(First, "Ok", Caption("Ok"));
    log.Watch(ok);
    Open(window);
    const YPoint centre = Centre(ok);
    struct Case
    {
        uint8_t modifiers;
        int32_t clicks;
    };
    const Case cases[] = {
        {YControl::ModifierCtrl | YControl::ModifierAlt, 0},
        {YControl::ModifierCtrl | YControl::ModifierAlt | YControl::ModifierShift, 1},
        {YControl::ModifierCtrl, 1},
    };
    for (const Case& c : cases)
    {
        log.entries.clear();
        Press(ok, c.modifiers);
        EXPECT_EQ(LooksDown(ok), c.clicks == 1) << int(c.modifiers);
        Release(centre.x, centre.y);
        RunPosted();
        EXPECT_EQ(log.Count("click"), c.clicks) << int(c.modifiers);
    }
}

// A switch toggles 0 -> 1 -> 0 by clicks; without switch-on-click it never toggles; the
// switch form toggles the bool it is bound to (or its own storage without one).
TEST_F(ButtonTest, SwitchesToggleByClickOnlyWhenTheySwitchOnClick)
{
    bool bound = false;
    YButton& toggle = Add(First, "Toggle", Caption("T"));
    toggle.SetSwitchable(true);
    YButton& fixed = Add(Second, "Fixed", Caption("F"));
    fixed.SetSwitchable(true);
    fixed.SetSwitchOnClick(false);
    YButton& show = Add(Third, "Show", Caption("Show"), &bound);
    Open(window);

    std::vector<int> seen;
    for (int i = 0; i < 3; ++i)
    {
        ClickOn(toggle);
        ClickOn(fixed);
        ClickOn(show);
        seen.insert(seen.end(), {toggle.IsOn(), fixed.IsOn(), show.IsOn(), bound});
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 1, 1}));
    EXPECT_TRUE(show.IsSwitchable());
    EXPECT_TRUE(LooksDown(toggle)) << "a switch that is on is drawn down";

    bound = false;
    YButton unbound(&window, YString("Own"), Caption("O"), nullptr);
    unbound.Click(0, 0);
    EXPECT_TRUE(unbound.IsOn());
    EXPECT_FALSE(bound);
}

// A radio group of three on one integer holding 0: clicking the second selects it and
// repaints the first at once (the members are linked); clicking it again changes
// nothing; an unswitchable one clicked again leaves the group its unswitched value.
TEST_F(ButtonTest, ARadioGroupOfThreeSelectsOneMember)
{
    int32_t group = 0;
    YButton* members[3] = {&Add(First, "A", Caption("A")), &Add(Second, "B", Caption("B")),
                           &Add(Third, "C", Caption("C"))};
    for (int32_t i = 0; i < 3; ++i)
    {
        members[i]->SetSwitchable(true);
        members[i]->SetSwitchedValue(i);
    }
    YButton::LinkGroup(members, 3, &group);
    Open(window);
    ASSERT_TRUE(members[0]->IsOn());

    const int32_t firstRepaints = members[0]->GetInvalidationCount();
    const int32_t thirdRepaints = members[2]->GetInvalidationCount();
    ClickOn(*members[1]);
    EXPECT_EQ(group, 1);
    EXPECT_FALSE(members[0]->IsOn());
    EXPECT_TRUE(members[1]->IsOn());
    EXPECT_GT(members[0]->GetInvalidationCount(), firstRepaints) << "the member that was on repaints at once";
    EXPECT_EQ(members[2]->GetInvalidationCount(), thirdRepaints) << "the others do not";

    ClickOn(*members[1]);
    EXPECT_EQ(group, 1) << "a selected member clicked again stays selected";

    members[1]->SetUnswitchable(true);
    ClickOn(*members[1]);
    EXPECT_EQ(group, -1);
    for (YButton* member : members)
        EXPECT_FALSE(member->IsOn());
}

// Without links the group still works through the integer; the member that was on only
// shows it at its next repaint. A destroyed member leaves the ring.
TEST_F(ButtonTest, GroupMembersWithoutLinksAndAfterADeletion)
{
    int32_t group = 0;
    YButton& a = Add(First, "A", Caption("A"));
    YButton& b = Add(Second, "B", Caption("B"));
    for (YButton* member : {&a, &b})
    {
        member->SetSwitchable(true);
        member->SetGroupVariable(&group);
    }
    b.SetSwitchedValue(1);
    Open(window);
    const int32_t aRepaints = a.GetInvalidationCount();
    ClickOn(b);
    EXPECT_EQ(group, 1);
    EXPECT_EQ(a.GetInvalidationCount(), aRepaints);

    auto* c = new YButton(&window, YString("C"), Caption("C"));
    c->SetSwitchedValue(2);
    YButton* ring[3] = {&a, &b, c};
    YButton::LinkGroup(ring, 3, &group);
    delete c;
    EXPECT_EQ(b.GetNextGroupMember(), &a);
    EXPECT_EQ(a.GetNextGroupMember(), &b);
    a.SetSwitched(true);
    EXPECT_EQ(group, 0);
}

// Set by code: without a group on and off as asked; in a group true selects, and false
// unswitches only the selected member (the group takes its unswitched value).
TEST_F(ButtonTest, SetSwitchedByCode)
{
    int32_t group = 1;
    YButton& a = Add(First, "A", Caption("A"));
    YButton& b = Add(Second, "B", Caption("B"));
    YButton* members[2] = {&a, &b};
    YButton::LinkGroup(members, 2, &group);
    b.SetSwitchedValue(1);
    b.SetUnswitchedValue(7);
    YButton& single = Add(Third, "S", Caption("S"));

    a.SetSwitched(false);
    EXPECT_EQ(group, 1) << "a was not selected: nothing changes";
    b.SetSwitched(false);
    EXPECT_EQ(group, 7);
    a.SetSwitched(true);
    EXPECT_EQ(group, 0);
    a.SetSwitched(true);
    EXPECT_EQ(group, 0) << "selecting the selected member keeps it";

    single.SetSwitched(true);
    EXPECT_TRUE(single.IsOn());
    EXPECT_TRUE(single.SwitchedState().HasValue());
    single.SetSwitched(false);
    EXPECT_FALSE(single.IsOn());
}

// The default button clicks once when Enter is released in a window whose focused control
// ignores Enter; it is listed once however often it is made default, and a destroyed
// default button leaves the list.
TEST_F(ButtonTest, TheDefaultButtonClicksOnEnterRelease)
{
    YButton& ok = Add(First, "Ok", Caption("Ok"));
    auto* other = new YControl(&window, YString("Other"));
    cells.Add(*other, Third);
    log.Watch(ok);
    ok.SetDefault();
    ok.SetDefault();
    EXPECT_EQ(window.GetDefaultControls().GetCount(), 1);
    EXPECT_EQ(ok.GetFontIndex(), 1) << "bold";
    Open(window);
    other->SetFocus();

    Enter(YControlEventType::KeyDown);
    RunPosted();
    EXPECT_EQ(log.Count("click"), 0) << "nothing on the press";
    EXPECT_TRUE(LooksDown(ok));
    Enter(YControlEventType::KeyUp);
    RunPosted();
    EXPECT_EQ(log.Count("click"), 1);
    EXPECT_FALSE(LooksDown(ok));

    ok.SetEnabled(false);
    Enter(YControlEventType::KeyDown);
    Enter(YControlEventType::KeyUp);
    RunPosted();
    EXPECT_EQ(log.Count("click"), 1) << "a disabled default button stays quiet";

    delete &ok;
    EXPECT_EQ(window.GetDefaultControls().GetCount(), 0);
    Enter(YControlEventType::KeyUp);
}

// An Enter pressed in another window and released in this one (the menu row that opened it
// by Enter) clicks neither its default button nor its focused button; the next Enter pressed
// here does.
TEST_F(ButtonTest, AnEnterReleasedHereButPressedElsewhereClicksNothing)
{
    YButton& ok = Add(First, "Ok", Caption("Ok"));
    YButton& focused = Add(Second, "Focused", Caption("Focused"));
    log.Watch(ok);
    log.Watch(focused);
    ok.SetDefault();
    Open(window);
    auto* other = new YControl(&window, YString("Other"));
    cells.Add(*other, Third);

    for (YControl* focus : {other, static_cast<YControl*>(&focused)})
    {
        focus->SetFocus();
        Enter(YControlEventType::KeyUp);
        RunPosted();
        EXPECT_EQ(log.Count("click"), 0) << focus->GetIdentifier().ToUtf8();
    }
    Enter(YControlEventType::KeyDown);
    Enter(YControlEventType::KeyUp);
    RunPosted();
    EXPECT_EQ(log.Count("click"), 1) << "the focused button, on the release of its own Enter";
    other->SetFocus();
    Enter(YControlEventType::KeyDown);
    Enter(YControlEventType::KeyUp);
    Enter(YControlEventType::KeyUp);
    RunPosted();
    EXPECT_EQ(log.Count("click"), 2) << "the default button once: a second release has no press";
}

// Enter on the focused button itself: down look until the release, one click on it.
TEST_F(ButtonTest, EnterOnTheFocusedButtonClicksOnRelease)
{
    YButton& ok = Add(First, "Ok", Caption("Ok"));
    log.Watch(ok);
    Open(window);
    ok.SetFocus();
    Enter(YControlEventType::KeyDown);
    EXPECT_TRUE(LooksDown(ok));
    RunPosted();
    EXPECT_EQ(log.Count("click"), 0);
    Enter(YControlEventType::KeyUp);
    RunPosted();
    EXPECT_EQ(log.Count("click"), 1);
    EXPECT_FALSE(LooksDown(ok));
}

// The content shown: the wide content when it fits (120 x 20 at 120, not at 119), else the
// alternate content while its flag is set, else the switched content while on, else the
// caption; every content is centred.
TEST_F(ButtonTest, TheContentShownFollowsWidthAndState)
{
    YButton& button = Add(First, "B", Caption("Caption"));
    const YItemContentRef wide = FixedSizeContent(120, 20);
    button.SetWideContent(wide);
    button.SetUseWideContent(true);
    button.SetAlternateContent(Caption("Alternate"));
    button.SetSwitchedContent(Caption("Switched"));
    button.SetSwitchable(true);
    RecordingDrawer drawer;

    auto shown = [&](int32_t width, int32_t height) { return button.GetPaintContent(&drawer, width, height).GetText().ToUtf8(); };
    EXPECT_EQ(shown(120, 20), "") << "the wide content (no text)";
    EXPECT_EQ(shown(119, 20), "Caption");
    EXPECT_EQ(shown(120, 19), "Caption");
    EXPECT_EQ(button.GetPaintContent(nullptr, 0, 0).GetText().ToUtf8(), "Caption") << "measuring";

    button.SetSwitched(true);
    EXPECT_EQ(shown(50, 20), "Switched");
    button.ClearSwitchedContent();
    EXPECT_EQ(shown(50, 20), "Caption");
    button.AlternateFlag().Set(1);
    EXPECT_EQ(shown(50, 20), "Alternate");
    for (int32_t width : {50, 120})
        EXPECT_EQ(button.GetPaintContent(&drawer, width, 20).Get()->alignment, 0) << width;
}

// The flat highlight (no background) with the drawer's colour 1 = (10, 20, 100): hot
// paints it with alpha 30, down its contrast (25, 51, 255) with alpha 230, idle nothing;
// a highlight alpha of 0 paints nothing at all.
TEST_F(ButtonTest, TheFlatHighlightPaintsHotAndDownLooks)
{
    YButton& button = Add(First, "B", Caption("B"));
    button.SetShowBackground(false);
    EXPECT_EQ(button.GetControlType(), YButton::ControlTypeNoBackground);
    Open(window);
    RecordingDrawer drawer;
    drawer.colours[1] = YColor::FromRGBA(10, 20, 100, 255);
    auto painted = [&] {
        drawer.calls.clear();
        EXPECT_TRUE(button.Paint(drawer)) << "the content follows";
        return drawer.calls;
    };
    const std::string whole = "FillRectangle 0,0,59,29 ";

    EXPECT_TRUE(painted().empty()) << "idle";
    button.SetFlag(Flag::Hovered, true);
    EXPECT_EQ(painted(), (std::vector<std::string>{whole + "1E0A1464 " + std::to_string(int(YBlendMode::AlphaBlend))}));
    button.SetSwitchable(true);
    button.SetSwitched(true);
    EXPECT_EQ(painted(), (std::vector<std::string>{whole + "E61933FF " + std::to_string(int(YBlendMode::AlphaBlend))}));
    EXPECT_TRUE(button.HasBackdrop()) << "down: on the backdrop";
    button.SetHighlightAlphas(255, 0);
    EXPECT_TRUE(painted().empty());
}

// A switchable button coloured by its state: green on, red off.
TEST_F(ButtonTest, AColouredSwitchShowsItsState)
{
    YButton& button = Add(First, "B", Caption("B"));
    button.SetSwitchable(true);
    button.SetColouredBySwitchState(true);
    Open(window);
    RecordingDrawer drawer;
    button.Paint(drawer);
    EXPECT_EQ(button.GetColorize(), YColor(0xFFFF0000));
    button.SetSwitched(true);
    button.Paint(drawer);
    EXPECT_EQ(button.GetColorize(), YColor(0xFF00FF00));
}

// The dialog kinds: caption and modal value, at least 24 high; other kinds are empty.
TEST_F(ButtonTest, DialogKindsHaveTheirCaptionsAndModalValues)
{
    struct Case
    {
        int32_t kind;
        const char* caption;
        int32_t modalValue;
    };
    const Case cases[] = {{0, "Ok", 1},  {1, "Cancel", 2}, {2, "Close", 2}, {3, "Yes", 3},
                          {4, "No", 4},  {5, "Process", 0}, {9, "", 0}};
    for (const Case& c : cases)
    {
        YButton button(&window, YString("K"), YButton::Kind(c.kind));
        EXPECT_EQ(button.GetPaintContent(nullptr, 0, 0).GetText().ToUtf8(), c.caption) << c.kind;
        EXPECT_EQ(button.GetModalValue(), c.modalValue) << c.kind;
        EXPECT_EQ(button.GetMinClientHeight(), 24) << c.kind;
        EXPECT_EQ(button.GetControlType(), YButton::ControlTypeButton);
    }
    YButton process(&window, YString("P"), YButton::Kind::Process);
    const YItemContent* record = process.GetPaintContent(nullptr, 0, 0).Get();
    EXPECT_TRUE(record->contentFlags & YItemContent::HasImage);
    EXPECT_EQ(record->imageNumber, YButton::ProcessIcon);
}

// "modalvalue" by name in any case (unknown names and "none" give 0), the default-button
// attribute "default", the switch attributes and "showbackground".
TEST_F(ButtonTest, LoadPropertiesReadsModalValueNamesAndSwitches)
{
    struct Case
    {
        const char* name;
        int32_t modalValue;
    };
    const Case cases[] = {{"Cancel", 2}, {"CANCEL", 2}, {"cancel", 2}, {"maybe", 0},
                          {"", 0},       {"none", 0},   {"Yes", 3},    {"no", 4}};
    for (const Case& c : cases)
    {
        YButton button(&window, YString("M"), Caption("M"));
        button.SetModalValue(9);
        button.LoadProperties(*Element({{"modalvalue", YVariant(YString(c.name))}}));
        EXPECT_EQ(button.GetModalValue(), c.modalValue) << c.name;
    }

    int32_t group = 5;
    YButton& loaded = Add(First, "L", Caption("L"));
    loaded.SetGroupVariable(&group);
    loaded.LoadProperties(*Element({{"default", YVariant(int32_t(1))},
                                   {"switchable", YVariant(true)},
                                   {"switchedvalue", YVariant(int32_t(3))},
                                   {"unswitchedvalue", YVariant(int32_t(-2))},
                                   {"showbackground", YVariant(false)},
                                   {"text", YVariant(YString("Loaded"))}}));
    EXPECT_TRUE(loaded.IsDefault());
    EXPECT_EQ(window.GetDefaultControls().GetCount(), 1);
    EXPECT_TRUE(loaded.IsSwitchable());
    EXPECT_EQ(loaded.GetSwitchedValue(), 3);
    EXPECT_EQ(loaded.GetUnswitchedValue(), -2);
    EXPECT_EQ(loaded.GetControlType(), YButton::ControlTypeNoBackground);
    EXPECT_EQ(loaded.GetPaintContent(nullptr, 0, 0).GetText().ToUtf8(), "Loaded");

    YButton plain(&window, YString("P"), Caption("P"));
    plain.LoadProperties(*Element({{"default", YVariant(int32_t(0))}}));
    EXPECT_FALSE(plain.IsDefault());
}

// State: switches and group members store "switched"; loading selects a group member
// only for a non-zero value, and a switch takes the low byte of what is stored.
TEST_F(ButtonTest, StateStoresAndLoadsTheSwitch)
{
    YButton& plain = Add(First, "Plain", Caption("P"));
    YDataNode plainNode(YString("state"));
    plain.StoreState(plainNode);
    EXPECT_FALSE(plainNode.GetAttributes().Find(YHashedString(YString("switched"))));

    YButton& toggle = Add(Second, "T", Caption("T"));
    toggle.SetSwitchable(true);
    toggle.SetSwitched(true);
    YDataNode node(YString("state"));
    EXPECT_TRUE(toggle.StoreState(node));
    EXPECT_TRUE(node.GetAttributes().Find(YHashedString(YString("switched")))->Value.ToBool());

    struct Case
    {
        bool present;
        int32_t stored;
        bool before;
        bool after;
    };
    const Case cases[] = {{true, 0, true, false}, {true, 1, false, true},  {true, 256, true, false},
                          {true, 3, false, true}, {false, 0, true, true}, {false, 0, false, false}};
    for (const Case& c : cases)
    {
        YDataNode state(YString("state"));
        if (c.present)
            state.SetAttribute(YHashedString(YString("switched")), YVariant(c.stored));
        toggle.SetSwitched(c.before);
        toggle.LoadState(state);
        EXPECT_EQ(toggle.IsOn(), c.after) << c.present << " " << c.stored << " " << c.before;
    }

    int32_t group = 4;
    YButton& member = Add(Third, "M", Caption("M"));
    member.SetGroupVariable(&group);
    YDataNode off(YString("state"));
    off.SetAttribute(YHashedString(YString("switched")), YVariant(int32_t(0)));
    member.LoadState(off);
    EXPECT_EQ(group, 4);
    YDataNode on(YString("state"));
    on.SetAttribute(YHashedString(YString("switched")), YVariant(int32_t(1)));
    member.LoadState(on);
    EXPECT_EQ(group, 0);
}

// The link cursor everywhere; reset and help export run their events at once.
TEST_F(ButtonTest, CursorResetAndHelpExport)
{
    YButton& button = Add(First, "B", Caption("B"));
    const void* cursor = nullptr;
    EXPECT_EQ(button.GetCursorShape(0, 0, cursor), YCursorKind::Hand);
    EXPECT_EQ(button.GetCursorShape(59, 29, cursor), YCursorKind::Hand);

    struct Listener : YEventSubscriber
    {
        void Reset(YControlEventArgs& args) { resets.push_back(args.Control); }
        void Export(YHelpExportArgs& args) { exporters.push_back(args.Exporter); }
        std::vector<YControl*> resets;
        std::vector<YHelpExporter*> exporters;
    } listener;
    button.OnReset.Subscribe(&listener, &Listener::Reset);
    button.SetEnabled(false);
    button.ResetState();
    EXPECT_EQ(listener.resets, (std::vector<YControl*>{&button}));
    EXPECT_TRUE(button.IsEnabled()) << "the control's own reset ran first";

    // The exporter is only handed on, never touched: any address stands for it.
    auto* exporter = reinterpret_cast<YHelpExporter*>(&listener);
    button.ExportHelp(*exporter);
    EXPECT_FALSE(button.HelpExportAnswered());
    button.OnHelpExport.Subscribe(&listener, &Listener::Export);
    button.ExportHelp(*exporter);
    EXPECT_TRUE(button.HelpExportAnswered());
    EXPECT_EQ(listener.exporters, (std::vector<YHelpExporter*>{exporter}));
}
