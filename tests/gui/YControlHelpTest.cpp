#include "gui/YControl.h"

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YHelpExporter.h"
#include "platform/YWindowMessages.h"

#include "ControlRoutingFixture.h"
#include "WindowLifeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

const std::string Prefix = YControl::GetHelpTagSetPrefix().ToUtf8();
const std::string Hint = "<p/><p><i><cgreen>Move mouse cursor on a control and press F1 to get detailed info about "
                         "it. If the F1 key is captured by another application, try using Ctrl+F1 or Ctrl+H."
                         "</cgreen></i>";

std::string HelpOf(YControl& control)
{
    return YControl::BuildHelpText(control).ToUtf8();
}

// A control whose help record carries whatever "info" the test gives it.
class InfoControl : public YControl
{
public:
    InfoControl(YControl* parent, const char* identifier, const YVariant& info_)
        : YControl(parent, YString(identifier)), info(info_)
    {
    }
    void StoreHelpInfo(YDataNode& node) override
    {
        node.SetAttribute(YHashedString(YString("info")), info);
    }

    YVariant info;
};

// A tree without window system: a window W with panel P (a, b, hidden h) and a child c.
struct HelpTree : testing::Test
{
    HelpTree()
    {
        a.SetHelp(YString("Help of a"));
        b.SetHelp(YString("Help of b"));
        hidden.SetHelp(YString("Help of h"));
        hidden.SetVisible(false);
    }

    YControl window{nullptr, YString("W")};
    YControl& panel = *new YControl(&window, YString("P"));
    YControl& a = *new YControl(&panel, YString("a"));
    YControl& b = *new YControl(&panel, YString("b"));
    YControl& hidden = *new YControl(&panel, YString("h"));
    YControl& c = *new YControl(&window, YString("c"));
};

// What the installed information box was shown, one entry per box.
struct ShownBox
{
    YControl* owner;
    std::string caption;
    bool markup;
};
std::vector<ShownBox> g_shown;
void RecordBox(YControl* owner, const YItemContentRef& message, const YString& caption)
{
    const YItemContent* record = message.Get();
    g_shown.push_back({owner, caption.ToUtf8(), record && (record->contentFlags & YItemContent::HasMarkup)});
}

// The popup rows the installed runner was offered, and the command it answers.
std::vector<YPopupMenuEntry> g_offered;
int64_t g_answer = -1;
int64_t RunPopup(YControl& /*owner*/, const YPopupMenuEntry* entries, int32_t count)
{
    g_offered.assign(entries, entries + count);
    return g_answer;
}

// Installs the recording box and popup for a test's lifetime.
struct HelpHooks
{
    HelpHooks()
    {
        g_shown.clear();
        g_offered.clear();
        g_answer = -1;
        YControl::SetInformationBox(&RecordBox);
        YControl::SetPopupMenuRunner(&RunPopup);
    }
    ~HelpHooks()
    {
        YControl::SetInformationBox(nullptr);
        YControl::SetPopupMenuRunner(nullptr);
    }
};

// An exporter that writes down the pages it writes and whether their window was shown then.
class PageLog : public YHelpExporter
{
public:
    std::vector<std::string> pages;

protected:
    void ExportPage(YControl& window, const YString& name, int32_t /*position*/, bool /*bareSections*/) override
    {
        pages.push_back(name.ToUtf8() + (window.IsWindowShown() ? " shown" : " hidden"));
    }
};
} // namespace

// --- The help window's text ------------------------------------------------------------------

TEST_F(HelpTree, TheTagSetPrefixIsFourHundredCharactersAndLeadsEveryText)
{
    EXPECT_EQ(YControl::GetHelpTagSetPrefix().GetLength(), 400);
    EXPECT_EQ(Prefix.rfind("<tagset name=\"name\"><l1><cred></tagset>", 0), 0u);
    const std::string last = "<tagset name=\"module\"><b><cred></tagset>";
    EXPECT_EQ(Prefix.substr(Prefix.size() - last.size()), last);
    // Own help and no listed lines: the lead and the text, no hint.
    EXPECT_EQ(HelpOf(a), Prefix + "<p><s/>Help of a");
}

TEST_F(HelpTree, AControlWithoutHelpBorrowsItsParentsThroughUseParentHelp)
{
    YControl& child = *new YControl(&a, YString("child"));
    child.SetFlag(Flag::UseParentHelp, true);
    EXPECT_EQ(HelpOf(child), Prefix + "<p><s/>Help of a");

    // Its own text switches the borrowing off.
    child.SetHelp(YString("Own"));
    EXPECT_FALSE(child.HasFlag(Flag::UseParentHelp));
    EXPECT_EQ(HelpOf(child), Prefix + "<p><s/>Own");

    // Without useparenthelp a control without help and lines shows nothing.
    YControl& lone = *new YControl(&a, YString("lone"));
    EXPECT_EQ(HelpOf(lone), "");
    // The borrowing goes up as long as each control borrows, and ends at the window.
    window.SetHelp(YString("Window help"));
    YControl& deep = *new YControl(&c, YString("deep"));
    deep.SetFlag(Flag::UseParentHelp, true);
    EXPECT_EQ(HelpOf(deep), "") << "c borrows nothing and has no help";
    c.SetFlag(Flag::UseParentHelp, true);
    EXPECT_EQ(HelpOf(deep), Prefix + "<p><s/>Window help");
}

TEST_F(HelpTree, APanelListsItsVisibleChildrenInOrderThenTheHint)
{
    EXPECT_EQ(HelpOf(panel), Prefix + "<p><s/><left>Help of a<p><s/><left>Help of b" + Hint);

    // A child not listed in its parent's help and one without help add nothing.
    b.SetFlag(Flag::ListedInParentHelp, false);
    new YControl(&panel, YString("silent"));
    EXPECT_EQ(HelpOf(panel), Prefix + "<p><s/><left>Help of a" + Hint);

    // With its own help the lead comes first.
    panel.SetHelp(YString("Panel"));
    EXPECT_EQ(HelpOf(panel), Prefix + "<p><s/>Panel<p><s/><left>Help of a" + Hint);
}

TEST_F(HelpTree, AHelpRootChildGivesItsChildrensLinesNotItsOwnText)
{
    panel.SetHelp(YString("Panel text, not listed"));
    panel.SetFlag(Flag::HelpRoot, true);
    c.SetHelp(YString("Help of c"));
    EXPECT_EQ(HelpOf(window),
              Prefix + "<p><s/><left>Help of a<p><s/><left>Help of b<p><s/><left>Help of c" + Hint);
    // A hidden help root gives nothing.
    panel.SetVisible(false);
    EXPECT_EQ(HelpOf(window), Prefix + "<p><s/><left>Help of c" + Hint);
}

TEST_F(HelpTree, WithoutSubControlHelpOnlyTheOwnHelpShows)
{
    panel.SetFlag(Flag::ShowSubControlHelp, false);
    EXPECT_EQ(YControl::AppendSubControlHelp(panel).ToUtf8(), "");
    EXPECT_EQ(HelpOf(panel), "") << "no own help either: nothing opens";
    panel.SetHelp(YString("Panel"));
    EXPECT_EQ(HelpOf(panel), Prefix + "<p><s/>Panel");
}

TEST_F(HelpTree, SetHelpWithAnEmptyTextKeepsTheSwitches)
{
    a.SetFlag(Flag::UseParentHelp, true);
    a.SetDisplayFlags(uint8_t(a.GetDisplayFlags() & ~0x08));
    ASSERT_FALSE(a.ShowsHelp());
    a.SetHelp(YString());
    EXPECT_TRUE(a.HasFlag(Flag::UseParentHelp));
    EXPECT_FALSE(a.ShowsHelp());
    EXPECT_EQ(a.GetHelpText().GetLength(), 0);
    a.SetHelp(YString("Back"));
    EXPECT_FALSE(a.HasFlag(Flag::UseParentHelp));
    EXPECT_TRUE(a.ShowsHelp());
}

// Help texts are whatever a description or a control wrote: mark-up fragments, unclosed
// tags, control characters, very long texts and records that are no text at all are put
// together as they are.
TEST_F(HelpTree, AnyHelpTextIsTakenAsItIs)
{
    const char16_t zeros[] = {u'<', 0, u'>', 0xFFFF, 0xD800};
    const YString odd[] = {YString("<p><b>unclosed <tagset name=\""), YString(zeros, 5), YString("&amp;&#0;\\\"")};
    for (const YString& text : odd)
    {
        a.SetHelp(text);
        const YString built = YControl::BuildHelpText(a);
        ASSERT_EQ(built.GetLength(), 400 + 7 + text.GetLength());
        EXPECT_TRUE(YString(built.View().From(407)) == text);
    }
    std::string longText(200000, 'x');
    b.SetHelp(YString(longText.c_str()));
    EXPECT_EQ(YControl::AppendSubControlHelp(panel).GetLength(), 13 + a.GetHelpText().GetLength() + 13 + 200000);

    auto& number = *new InfoControl(&c, "number", YVariant(int32_t(42)));
    auto& empty = *new InfoControl(&c, "empty", YVariant());
    EXPECT_EQ(HelpOf(number), Prefix + "<p><s/>42");
    EXPECT_EQ(HelpOf(empty), Prefix + "<p><s/>");
}

// --- Showing it ------------------------------------------------------------------------------

TEST_F(HelpTree, ShowControlHelpOpensAMarkupBoxTitledHelpOnlyWithSomethingToShow)
{
    HelpHooks hooks;
    YControl::ShowControlHelp(a);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].owner, &a);
    EXPECT_EQ(g_shown[0].caption, "Help");
    EXPECT_TRUE(g_shown[0].markup);

    YControl& lone = *new YControl(&c, YString("lone"));
    YControl::ShowControlHelp(lone);
    window.ShowHelp(lone);
    EXPECT_EQ(g_shown.size(), 1u);
    window.ShowHelp(panel);
    EXPECT_EQ(g_shown.size(), 2u);

    // Without an installed box nothing opens.
    YControl::SetInformationBox(nullptr);
    YControl::ShowControlHelp(a);
    EXPECT_EQ(g_shown.size(), 2u);
}

// --- The exporter's names --------------------------------------------------------------------

TEST(YHelpExporter, MarkExportedKnowsEachNameOnceWhateverItsCase)
{
    PageLog exporter;
    struct Step
    {
        const char* name;
        bool known;
    };
    const Step steps[] = {{"main", false}, {"Main", true}, {"MAIN", true}, {"Editor", false},
                          {"about", false}, {"EDITOR", true}, {"", false}, {"", true}, {"mainx", false}};
    for (const Step& step : steps)
        EXPECT_EQ(exporter.MarkExported(YString(step.name)), step.known) << step.name;
    std::vector<std::string> names;
    for (const YString& name : exporter.GetExportedNames())
        names.push_back(name.ToUtf8());
    EXPECT_EQ(names, (std::vector<std::string>{"", "about", "Editor", "main", "mainx"}));
}

// --- Help keys and the help popup in a window --------------------------------------------------

struct HelpRoutingTest : ControlRoutingTest
{
    HelpRoutingTest()
    {
        a->SetHelp(YString("Help of a"));
        window->SetHelp(YString("Help of W"));
    }
    // The owners of the boxes shown so far.
    static std::vector<std::string> Owners()
    {
        std::vector<std::string> owners;
        for (const ShownBox& box : g_shown)
            owners.push_back(IdOf(box.owner));
        return owners;
    }

    HelpHooks hooks;
};

TEST_F(HelpRoutingTest, F1AndCtrlHOpenTheHelpOfTheControlUnderThePointer)
{
    Move(40, 40); // over a
    Key(VK_F1);
    Move(300, 250); // over nothing but the window
    Key(VK_F1);
    Move(40, 40);
    Key('H'); // without Ctrl: no help key
    layer.InjectKeyDown(VK_CONTROL);
    Key('H');
    layer.InjectKeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(Owners(), (std::vector<std::string>{"a", "W", "a"}));

    // A key a control handles stays there; without help keys F1 opens nothing.
    a->handled.insert(YControlEventType::KeyDown);
    a->SetFocus();
    Key(VK_F1);
    a->handled.clear();
    window->SetFlag(Flag::HelpKeys, false);
    Key(VK_F1);
    EXPECT_EQ(g_shown.size(), 3u);
}

TEST_F(HelpRoutingTest, ARightReleaseOnAControlWithHelpOffersTheHelpPopup)
{
    g_answer = YControl::HelpCommand;
    Press(VK_RBUTTON, 40, 40);
    Release(VK_RBUTTON, 40, 40);
    ASSERT_EQ(g_offered.size(), 1u);
    EXPECT_EQ(g_offered[0].Caption.ToUtf8(), "Help");
    EXPECT_EQ(g_offered[0].Help.ToUtf8(), "Displays information about the control.");
    EXPECT_EQ(g_offered[0].Icon, 30);
    EXPECT_EQ(g_offered[0].Command, 2);
    EXPECT_EQ(Owners(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(journal.Has("a RightUp"));

    // Closed without a choice: no help.
    g_answer = -1;
    Press(VK_RBUTTON, 40, 40);
    Release(VK_RBUTTON, 40, 40);
    EXPECT_EQ(g_offered.size(), 1u);
    EXPECT_EQ(g_shown.size(), 1u);
}

TEST_F(HelpRoutingTest, NoPopupWithoutHelpWithARightClickSubscriberOrOnTheWindow)
{
    g_answer = YControl::HelpCommand;
    struct RightClicks : YEventSubscriber
    {
        void Clicked(YControlPointArgs&) {}
    } subscriber;
    Press(VK_RBUTTON, 110, 40); // b: no help
    Release(VK_RBUTTON, 110, 40);
    a->OnRightClick.Subscribe(&subscriber, &RightClicks::Clicked);
    Press(VK_RBUTTON, 40, 40);
    Release(VK_RBUTTON, 40, 40);
    Press(VK_RBUTTON, 300, 250); // the window itself, which has help
    Release(VK_RBUTTON, 300, 250);
    EXPECT_TRUE(g_offered.empty());
    EXPECT_TRUE(g_shown.empty());

    // The release is handled by the popup: it answers 1.
    a->OnRightClick.RemoveSubscriber(&subscriber);
    YControlEvent release;
    release.Type = YControlEventType::RightButtonUp;
    EXPECT_EQ(a->YControl::ProcessEvent(release), 1);
    EXPECT_EQ(b->YControl::ProcessEvent(release), 0);
    GlobalEventDispatcher().ExecutePendingEvents();
}

// --- Sub-windows for the exporter ---------------------------------------------------------------

using OpenSubWindowTest = WindowLifeTest;

TEST_F(OpenSubWindowTest, TheWindowIsShownExportedOnceAndClosed)
{
    auto sub = MakeWindow(nullptr, YString("Sub"));
    sub->SetFlag(Flag::CloseWhenDeactivated, true);
    sub->SetFlag(Flag::AutoSaveState, true);
    PageLog exporter;
    sub->OpenSubWindow(exporter, YString("Sub page"));
    EXPECT_FALSE(sub->IsWindowShown());
    EXPECT_FALSE(sub->HasFlag(Flag::CloseWhenDeactivated));
    EXPECT_FALSE(sub->HasFlag(Flag::AutoSaveState));
    sub->OpenSubWindow(exporter, YString("SUB PAGE"));
    EXPECT_EQ(exporter.pages, (std::vector<std::string>{"Sub page shown"}));
}
