/*
 * Drives the editor side of a multiparameter without a real window. A stub owner supplies bypass,
 * advanced and undo behaviour, and recording controls and order targets keep what the
 * multiparameter tells them. Tests set a value or an Info text, call the method that a user action
 * would reach, then read back list items, colours, visibility or the resulting value. The
 * randomizer test adds a second thread to observe when the owner's locks are held.
 */
#include "core/YCriticalSection.h"
#include "core/YEvent.h"
#include "core/YEventDispatcher.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "graphics/YCategoryColor.h"
#include "graphics/YColorHSV.h"
#include "graphics/YControlInterface.h"
#include "params/YContentListValue.h"
#include "params/YHelperControls.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"
#include "params/YOrderItemsTarget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// Owner whose bypass and advanced states are plain fields that a test flips before calling
// UpdateControls. It counts editor layout requests and runs a hook in place of saving an undo
// snapshot, so a test can look at the state at that very moment.
struct Plugin : YMultiParameterOwner
{
    explicit Plugin(int32_t count = 1)
    {
        for (int32_t i = 0; i < count; ++i)
            CreateMultiParameter();
    }
    YMultiParameter& operator[](int32_t i) { return *GetMultiParameter(i); }
    bool IsBypassed() const override { return bypassed; }
    bool ShowsAdvancedControls() const override { return advanced; }
    void RequestEditorLayout() override { ++layouts; }
    void StoreUndoSnapshot() override
    {
        if (onSnapshot)
            onSnapshot();
    }
    bool bypassed = false;
    bool advanced = true;
    int32_t layouts = 0;
    std::function<void()> onSnapshot;
};

// A control that records what the multiparameter sets.
struct RecordingControl : YControlInterface
{
    YControl* GetControl() override { return nullptr; }
    void SetEnabled(bool on) override { enabled = on; }
    // The result tells the caller whether visibility really changed, which decides if a new layout
    // is needed.
    bool SetVisible(bool on) override
    {
        const bool changed = on != visible;
        visible = on;
        return changed;
    }
    void SetChecked(bool) override {}
    void Invalidate() override {}
    void Layout() override { ++layouts; }
    void UpdateLayout() override {}
    void GetDrawState(uint8_t&) const override {}
    int32_t GetFontIndex() const override { return -1; }
    bool HasTextShadow() const override { return false; }
    bool enabled = true;
    bool visible = true;
    int32_t layouts = 0;
};

// Sets the edited value and the processing value together, so a method sees the same number
// whichever of the two it reads.
void SetValue(YMultiParameter& m, double x)
{
    m.GetValue().GetValue().SetValue(x);
    m.GetValue().GetProcessingRef().Set(x);
}

void MakeBanks(YMultiParameter& m, int32_t banks, bool cyclic)
{
    m.Mode = YMultiParameter::Banks;
    m.GUIEditorMode = 12;
    m.SetBankCount(banks);
    m.CyclicMode = cyclic;
}
}

// With n banks, cyclic mode spreads the banks over n equal steps and wraps: 0.75 * 4 is bank 3,
// and 1.0 comes back to bank 0. Without it the last bank sits at 1.0, so 1.0 * 3 is bank 3.
TEST(YMultiParameterEditor, BankListIndexFollowsTheValue)
{
    struct Case
    {
        bool cyclic;
        double value;
        int32_t bank;
    } cases[] = {{true, 1.0, 0}, {true, 0.75, 3}, {false, 1.0, 3}, {false, 0.0, 0}, {true, 0.25, 1}};
    for (const Case& c : cases)
    {
        Plugin plugin;
        MakeBanks(plugin[0], 4, c.cyclic);
        SetValue(plugin[0], c.value);
        // The caller owns the list, while the multiparameter keeps a plain pointer to it. ClearGUI
        // resets that pointer before the list is destroyed at the end of the scope.
        std::unique_ptr<YContentListValue> list(plugin[0].GetListValue());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->GetItemCount(), 4);
        EXPECT_EQ(list->GetIndex(), c.bank) << c.cyclic << " " << c.value;
        plugin[0].ClearGUI();
    }
}

TEST(YMultiParameterEditor, ContinuousValueGetsTwoCaptionsAndTheListIsShared)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    SetValue(m, 0.8);
    std::unique_ptr<YContentListValue> list(m.GetListValue());
    ASSERT_EQ(m.ListItems.size(), 2u);
    EXPECT_EQ(m.ListItems[0].GetText(), m.ValueToText(0.0));
    EXPECT_EQ(m.ListItems[1].GetText(), m.ValueToText(1.0));
    // A continuous value offers only its two ends, and 0.8 selects the upper one. The list
    // therefore shows the caption for 1.0, not the text of 0.8.
    EXPECT_EQ(list->GetIndex(), 1);
    EXPECT_EQ(list->FormatValue(), m.ValueToText(1.0));
    // A second call returns the existing list, so its result must not be given to another owning
    // pointer.
    EXPECT_EQ(m.GetListValue(), list.get());
    m.ClearGUI();
    EXPECT_TRUE(m.ListItems.empty());
    EXPECT_EQ(m.ListValue, nullptr);
}

TEST(YMultiParameterEditor, BankCaptionsPreferTheCheckTextAndReadMarkup)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    MakeBanks(m, 3, false);
    // Bank 0 gets both a name and a caption, and the caption wins. Bank 1 has only a name, whose
    // leading ~ goes with markup content. Bank 2 has neither and shows nothing.
    m.GetBankNames()[0] = "Low";
    m.GetBankCaptions()[0] = "Bright";
    m.GetBankNames()[1] = "~<b>Mid</b>";
    std::unique_ptr<YContentListValue> list(m.GetListValue());
    EXPECT_EQ(m.ListItems[0].GetText(), YString("Bright"));
    EXPECT_TRUE(m.ListItems[1].Get()->contentFlags & YItemContent::HasMarkup);
    EXPECT_FALSE(m.ListItems[2].ShowsSomething());
    EXPECT_EQ(list->TextToNormalized(YString("bright")), 0.0);
    // Moves away from bank 0 first; otherwise the successful parse below would leave the index
    // where it already was.
    list->SetIndex(2);
    EXPECT_TRUE(list->ParseText(YString("bright")));
    EXPECT_EQ(list->GetIndex(), 0);
    EXPECT_FALSE(list->ParseText(YString("Nowhere")));
}

// The reverse of the bank index calculation. Choice 2 of 4 gives 2/3 without cycling and 2/4 with
// it. A single bank would divide by zero, so its value is fixed at 1.
TEST(YMultiParameterEditor, ListChoiceSetsTheValue)
{
    struct Case
    {
        int32_t banks;
        bool cyclic;
        int32_t choice;
        double value;
    } cases[] = {{4, false, 2, 2.0 / 3}, {4, true, 2, 0.5}, {1, false, 0, 1.0}};
    for (const Case& c : cases)
    {
        Plugin plugin;
        YMultiParameter& m = plugin[0];
        MakeBanks(m, c.banks, c.cyclic);
        std::unique_ptr<YContentListValue> list(m.GetListValue());
        list->SetIndex(c.choice);
        // Choosing an index only changes the list; this call carries it over to the
        // multiparameter, to the edited value and the processing value alike.
        m.OnListValueChanged();
        EXPECT_NEAR(m.GetValue().GetValue().GetValue(), c.value, 1e-12);
        EXPECT_NEAR(m.GetValue().GetProcessing(), c.value, 1e-12);
        m.ClearGUI();
    }
}

TEST(YMultiParameterEditor, HelpText)
{
    // Line breaks turn into paragraph tags only in text that has no tags of its own. In the order
    // modes 31 and 32 the Info text starts with the item list, so help begins at the first tag and
    // is empty when there is none.
    struct Case
    {
        int32_t mode;
        const char* info;
        const char* help;
    } cases[] = {{0, "Line one\nLine two", "Line one<p>Line two"},
                 {0, "<b>bold</b>\nkept", "<b>bold</b>\nkept"},
                 {31, "Low;Mid;High", ""},
                 {32, "Low;Mid<i>order</i>", "<i>order</i>"},
                 {0, "", ""}};
    for (const Case& c : cases)
    {
        Plugin plugin;
        plugin[0].GUIEditorMode = c.mode;
        plugin[0].Info = c.info;
        EXPECT_EQ(plugin[0].GetHelp(), YString(c.help)) << c.info;
        EXPECT_EQ(plugin[0].GetValue().GetHelp(), YString(c.help));
    }
}

TEST(YMultiParameterEditor, UpdateControlsSetsEnableVisibilityAndListIndex)
{
    Plugin plugin(2);
    YMultiParameter& m = plugin[0];
    YMultiParameter& enabler = plugin[1];
    RecordingControl a, b, panel;
    m.Controls = {&a, &b};
    m.Panel = &panel;
    m.EnablingMultiParameter = &enabler;
    // The enabling multiparameter acts as a switch: 0.4 counts as off and 0.6 as on. It affects
    // only whether controls are enabled, so they stay visible and the panel needs no layout.
    SetValue(enabler, 0.4);
    m.UpdateControls();
    EXPECT_FALSE(a.enabled);
    EXPECT_TRUE(a.visible);
    EXPECT_EQ(panel.layouts, 0);
    SetValue(enabler, 0.6);
    m.UpdateControls();
    EXPECT_TRUE(b.enabled);

    m.HideOnBypass = true;
    plugin.bypassed = true;
    m.UpdateControls();
    EXPECT_FALSE(a.visible);
    EXPECT_FALSE(b.visible);
    // Two controls were hidden, but the panel and the editor are each laid out once for the whole
    // update.
    EXPECT_EQ(panel.layouts, 1);
    EXPECT_EQ(plugin.layouts, 1);

    plugin.bypassed = false;
    m.GUIAdvanced = true;
    plugin.advanced = false;
    // The controls were already hidden by the bypass and now stay hidden because advanced controls
    // are off, so this update sees no change in visibility.
    m.UpdateControls();
    EXPECT_FALSE(a.enabled);
    EXPECT_FALSE(a.visible);
    EXPECT_EQ(panel.layouts, 1); // nothing changed its visibility

    plugin.advanced = true;
    m.GetVisible().GetValueRef().Set(false);
    m.UpdateControls();
    EXPECT_FALSE(a.visible);
    // The visibility parameter hides the controls without disabling them, unlike the advanced
    // setting above.
    EXPECT_TRUE(a.enabled);

    m.Controls = {};
    MakeBanks(m, 4, false);
    std::unique_ptr<YContentListValue> list(m.GetListValue());
    SetValue(m, 1.0);
    // The value was set after the list was made, so the list index follows only once the controls
    // are updated.
    m.UpdateControls();
    EXPECT_EQ(list->GetIndex(), 3);
    m.ClearGUI();
}

// The displayed text alone decides. Frequencies get a helper from 20 Hz upwards in these cases,
// while 10 Hz and negative ones do not. For times the unit needs a space before it: "5ms" gets
// none but "1 MS" does, whatever the letter case.
TEST(YMultiParameterEditor, HelperChoiceByUnit)
{
    using Kind = YMultiParameter::HelperKind;
    struct Case
    {
        const char* text;
        Kind kind;
    } cases[] = {{"440 Hz", Kind::Frequency}, {"10 Hz", Kind::None},      {"1.2 kHz", Kind::Frequency},
                 {"250 ms", Kind::NoteLength}, {"5ms", Kind::None},       {"20 Hz", Kind::Frequency},
                 {"-30 Hz", Kind::None},       {"1 MS", Kind::NoteLength}, {"", Kind::None}};
    for (const Case& c : cases)
        EXPECT_EQ(YMultiParameter::ChooseHelper(YString(c.text)), c.kind) << c.text;
}

TEST(YMultiParameterEditor, PercentValueMakesNoHelper)
{
    // Static, so that the lambdas below can count without capturing anything. Both makers would
    // report success, so a false result means that neither was asked.
    static int32_t made = 0;
    YHelperControls::SetMakers([](YControl*, double, double) { return ++made > 0; },
                               [](YControl*) { return ++made > 0; });
    Plugin plugin;
    EXPECT_FALSE(plugin[0].GetValue().GetValue().CreateHelperControl(nullptr));
    EXPECT_EQ(made, 0);
    // The makers are shared by the whole process and have to be taken out again, or later tests
    // would still call these.
    YHelperControls::SetMakers(nullptr, nullptr);
}

TEST(YMultiParameterEditor, SwitchButtonTogglesAndReportsTheChange)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    m.Mode = YMultiParameter::Switch;
    // With a switch time above zero the switch is still moving right after the press, so it is
    // active with direction 1 although the edited value is already at its target.
    m.GetSwitchTime().GetValue().SetValue(0.5);
    SetValue(m, 0.0);
    int32_t reports = 0;
    struct Counter : YEventSubscriber
    {
        int32_t* count;
        void OnEdited(YParameterEventArgs&) { ++*count; }
    } counter;
    counter.count = &reports;
    m.GetValue().ValueEdited.Subscribe(&counter, &Counter::OnEdited);
    m.OnButtonPressed();
    EXPECT_EQ(m.GetValue().GetValue().GetValue(), 1.0);
    EXPECT_TRUE(m.IsSwitchActive());
    EXPECT_EQ(m.GetSwitchDirection(), 1.0);
    EXPECT_EQ(plugin.layouts, 1);
    EXPECT_EQ(reports, 1);
    m.OnButtonPressed();
    EXPECT_EQ(m.GetValue().GetValue().GetValue(), 0.0);
    // The subscriber lives on this function's stack and is destroyed before the plugin, so it has
    // to leave the event first.
    m.GetValue().ValueEdited.RemoveSubscriber(&counter);
}

// The randomizer shortcut holds both locks around the value changes, and no longer: a
// pending event that changes another multiparameter runs after the locks are released,
// so an audio thread trying them meanwhile gets them.
TEST(YMultiParameterEditor, RandomizerShortcutReleasesTheLocksBeforePendingEvents)
{
    Plugin plugin(2);
    YCriticalSection processing, audio;
    plugin.SetLocks(&processing, &audio);
    YMultiParameter& m = plugin[0];
    m.Mode = YMultiParameter::Trigger;
    m.Randomizer = true;

    // Tries both locks from a separate thread, because a lock that admits its owner again would
    // tell nothing on the calling thread. The attempts must not wait: the caller may hold the
    // locks while it sits in join, and a waiting thread would then never end.
    const auto audioThreadGetsLocks = [&] {
        bool got = false;
        std::thread block([&] {
            if (processing.Lock(false))
            {
                if (audio.Lock(false))
                {
                    got = true;
                    audio.Unlock();
                }
                processing.Unlock();
            }
        });
        block.join();
        return got;
    };
    // The undo snapshot comes before the locks (it takes the parameter lock, which set-up
    // takes before the audio lock); the value change reports from under them.
    bool duringSnapshot = false;
    plugin.onSnapshot = [&] { duringSnapshot = audioThreadGetsLocks(); };
    struct Edited : YEventSubscriber
    {
        std::function<void()> run;
        void OnEdited(YParameterEventArgs&) { run(); }
    } edited;
    // Starts as true, the opposite of the expected result, so the check also fails if the change
    // is never reported. The other two flags start as false for the same reason.
    bool duringChange = true;
    edited.run = [&] { duringChange = audioThreadGetsLocks(); };
    m.GetValue().ValueEdited.Subscribe(&edited, &Edited::OnEdited);

    struct Pending : YEventSubscriber
    {
        std::function<void()> run;
        void OnPosted(YEventArgs&) { run(); }
    } pending;
    bool duringEvents = false;
    pending.run = [&] {
        duringEvents = audioThreadGetsLocks();
        plugin[1].GetValue().SetNormalized(0.25);
    };
    YEvent<YEventArgs> event;
    event.Subscribe(&pending, &Pending::OnPosted);
    YEventArgs args;
    // Only queues the event. Nothing in this test dispatches it directly, so it runs from within
    // the button press below.
    ASSERT_TRUE(event.Post(&GlobalEventDispatcher(), args));

    m.OnButtonPressed();
    m.GetValue().ValueEdited.RemoveSubscriber(&edited);
    EXPECT_TRUE(duringSnapshot);
    EXPECT_FALSE(duringChange);
    EXPECT_TRUE(duringEvents);
    // Each update begun by the shortcut or by the nested change has been ended again.
    EXPECT_EQ(plugin.GetUpdateCounter().load(), 0);
    EXPECT_DOUBLE_EQ(plugin[1].GetValue().GetValue().GetValue(), 0.25);
    EXPECT_EQ(m.GetValue().GetValue().GetValue(), 0.0);
    EXPECT_EQ(m.GetSwitchPosition(), 0.0);
    event.RemoveSubscriber(&pending);
    // The locks are local and go away before the plugin does, so they are detached here.
    plugin.SetLocks(nullptr, nullptr);
}

TEST(YMultiParameterEditor, IndexAndCategoryColours)
{
    // Each index lowers the hue by 47, from 255 down to 67 at index 4, with saturation and
    // brightness fixed at 128. A negative index is treated as 0.
    const uint8_t hues[] = {255, 208, 161, 114, 67};
    for (int32_t i = 0; i < 5; ++i)
    {
        YColor expected(0xFF000000u);
        HSVToRGB(expected, hues[i], 128, 128);
        EXPECT_EQ(IndexColor(i).value, expected.value) << i;
    }
    EXPECT_EQ(IndexColor(-3).value, IndexColor(0).value);
    EXPECT_EQ(CategoryColor(YString("dynamics")).value, YColor::FromRGBA(127, 93, 0).value);
    // A category is recognised by a word inside the name and without regard to case; a name with
    // no known word gets the shared fallback colour.
    EXPECT_EQ(CategoryColor(YString("Big Reverb Hall")).value, YColor::FromRGBA(114, 127, 0).value);
    EXPECT_EQ(CategoryColor(YString("Ambient")).value, UnknownCategoryColor.value);
    EXPECT_EQ(CategoryColor(YString("Stomps FX")).value, YColor::FromRGBA(127, 93, 0).value);
}

namespace
{
struct RecordingOrder : YOrderItemsTarget
{
    void SetItemCount(int32_t n) override { count = n; }
    void AddItem(const YItemContentRef& content, YColor colour) override
    {
        captions.push_back(content.GetText());
        colours.push_back(colour);
    }
    void AddItemSwitch(YParameter* itemSwitch) override { switches.push_back(itemSwitch); }
    void RepaintOnChange(YParameter& parameter) override { watched.push_back(&parameter); }
    void SetItemsHelp(const YString& text) override { help = text; }
    void UpdateFromValue() override { ++updates; }
    // Stays at -1 unless SetItemCount is called, which tells an untouched target from one given
    // zero items.
    int32_t count = -1;
    std::vector<YString> captions;
    std::vector<YColor> colours;
    std::vector<YParameter*> switches;
    std::vector<YParameter*> watched;
    YString help;
    int32_t updates = 0;
};
}

TEST(YMultiParameterEditor, OrderItemsWithColoursAndLinks)
{
    Plugin plugin(2);
    YMultiParameter& m = plugin[0];
    // Items are separated by semicolons and trimmed. A # starts a colour, either hex digits or a
    // category name, and a * starts a link to another multiparameter, counted from 1. The first
    // tag ends the list and starts the help text.
    m.Info = " Low#FF0000*2; Mid ;High#Dynamics<b>Order</b>";
    RecordingOrder order;
    ASSERT_TRUE(m.FillOrderControl(order));
    EXPECT_EQ(order.count, 3);
    ASSERT_EQ(order.captions.size(), 3u);
    EXPECT_EQ(order.captions[0], YString("Low"));
    EXPECT_EQ(order.captions[1], YString("Mid"));
    EXPECT_EQ(order.captions[2], YString("High"));
    EXPECT_EQ(order.colours[0].value, 0xFFFF0000u);
    EXPECT_EQ(order.colours[1].value, IndexColor(1).value);
    EXPECT_EQ(order.colours[2].value, CategoryColor(YString("Dynamics")).value);
    ASSERT_EQ(order.switches.size(), 3u);
    // "*2" means the second multiparameter, index 1. Items without a link still add a null switch,
    // which keeps switches and items in step.
    EXPECT_EQ(order.switches[0], &plugin[1].GetValue());
    EXPECT_EQ(order.switches[1], nullptr);
    EXPECT_EQ(order.switches[2], nullptr);
    EXPECT_EQ(order.watched.size(), 1u);
    EXPECT_EQ(order.help, YString("<b>Order</b>"));
    EXPECT_EQ(order.updates, 1);
}

TEST(YMultiParameterEditor, OrderLinksOnlyWhenTheFirstItemHasOne)
{
    Plugin plugin(3);
    RecordingOrder order;
    // The first item decides whether links are used at all. Since A has none, B and C add no
    // switches, though their link text is still cut from the captions.
    plugin[0].Info = "A;B*2;C*9";
    ASSERT_TRUE(plugin[0].FillOrderControl(order));
    EXPECT_TRUE(order.switches.empty());
    EXPECT_EQ(order.captions[1], YString("B"));
    EXPECT_TRUE(order.help.IsEmpty());

    RecordingOrder none;
    plugin[1].Info = "";
    EXPECT_FALSE(plugin[1].FillOrderControl(none));
    // An empty Info text is refused before the target is touched.
    EXPECT_EQ(none.count, -1);

    RecordingOrder outOfRange;
    // The owner has three multiparameters, so 0, 4 and -1 all lie outside 1..3. The first item has
    // a link mark, so switches are still added, each of them null.
    plugin[2].Info = "A*0;B*4;C*-1";
    ASSERT_TRUE(plugin[2].FillOrderControl(outOfRange));
    EXPECT_EQ(outOfRange.switches, std::vector<YParameter*>(3, nullptr));
}

// The stored editor mode is its name, read back without regard to case; an unknown name
// is mode 0.
TEST(YMultiParameterEditor, EditorModeNamesReadBackInAnyCase)
{
    struct Case
    {
        const char* name;
        int32_t mode;
    } cases[] = {{"Normal", 0}, {"ORDER BIG", 32}, {"order", 31}, {"check-box", 8}, {"Spacer", 22},
                 {"Delimiter", 23}, {"No such mode", 0}, {"", 0}};
    for (const Case& c : cases)
    {
        Plugin plugin;
        // A starting mode that none of the cases expects, so a result of 0 must have been written
        // by the load.
        plugin[0].GUIEditorMode = 5;
        YDataNode node;
        node.SetAttribute(YHashedString(YString("GUIEditorMode2")), YVariant(YString(c.name)));
        YStoreContext context{0, &node};
        plugin[0].StoreSettings(context);
        EXPECT_EQ(plugin[0].GUIEditorMode, c.mode) << c.name;
    }
}
