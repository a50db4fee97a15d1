#include "controls/YOnScreenKeyboard.h"

#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YOnScreenKeyboardIcons.h"
#include "gui/YBorderLayout.h"
#include "gui/YLinearLayout.h"
#include "platform/YWindowMessages.h"

#include "EditTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

// An edit that writes down every event it is handed, then handles it.
class RecordingEdit : public YEdit
{
public:
    using YEdit::YEdit;

    int32_t ProcessEvent(YControlEvent& event) override
    {
        seen.push_back(event);
        return YEdit::ProcessEvent(event);
    }

    std::vector<YControlEvent> seen;
};

// A keyboard in the edit fixture's window, typing into an edit of that window.
struct Keyboard : EditFixture
{
    YOnScreenKeyboard& MakeKeyboard(const YCharFilter* filter, bool multiLine, YEdit* target = nullptr)
    {
        auto* keyboard = new YOnScreenKeyboard(&window, YString("Keyboard"), filter, multiLine);
        keyboard->SetTargetEdit(target);
        return *keyboard;
    }
    // The key that carries the code: the first in the tree, depth first.
    static YButton* FindKey(YControl& control, uint32_t code)
    {
        for (YControl* child : control.GetChildren())
        {
            const YAttachedValue* value = child->GetAttachments().Get(YOnScreenKeyboard::KeyAttachment);
            if (auto* key = dynamic_cast<YButton*>(child); key && value && value->Number == code)
                return key;
            if (YButton* found = FindKey(*child, code))
                return found;
        }
        return nullptr;
    }
    static YControl* FindChild(YControl& control, const char* identifier)
    {
        for (YControl* child : control.GetChildren())
            if (child->GetIdentifier().ToUtf8() == identifier)
                return child;
        return nullptr;
    }
    static std::vector<std::string> ChildIdentifiers(YControl& control)
    {
        std::vector<std::string> identifiers;
        for (YControl* child : control.GetChildren())
            identifiers.push_back(child->GetIdentifier().ToUtf8());
        return identifiers;
    }
    // A special key by its key code (the Delete key's 46 is also the '.' key's character).
    static YButton* SpecialKey(YControl& keyboard, uint32_t code)
    {
        YControl* column = FindChild(keyboard, "SpecKeys2");
        return column ? FindKey(*column, code) : nullptr;
    }
    // Clicks the key and runs what the click posted.
    void Click(YButton* key)
    {
        ASSERT_NE(key, nullptr);
        key->Click(0, 0);
        RunPosted();
    }
    // The character key, or the special key of the key code.
    void Click(YOnScreenKeyboard& keyboard, char16_t character) { Click(FindKey(keyboard, character)); }
    void Press(YOnScreenKeyboard& keyboard, uint32_t code) { Click(SpecialKey(keyboard, code)); }
};

const YCharFilter* const NoFilter = nullptr;
} // namespace

// Without a filter the letters, the numbers and the special keys are shown, each block an
// unframed container after the spacers; a multi-line keyboard has Tab and Enter.
TEST_F(Keyboard, WithoutFilterEveryBlockIsShown)
{
    YOnScreenKeyboard& keyboard = MakeKeyboard(NoFilter, true);
    EXPECT_EQ(ChildIdentifiers(keyboard), (std::vector<std::string>{"Letters", "", "Numbers", "", "SpecKeys2"}));
    EXPECT_EQ(keyboard.GetControlType(), 0);
    YControl& letters = *FindChild(keyboard, "Letters");
    EXPECT_EQ(ChildIdentifiers(letters),
              (std::vector<std::string>{"ButtonLine", "ButtonLine", "ButtonLine", "SpacebarContainer"}));
    EXPECT_EQ(letters.GetLayoutRatioX(), 10);
    EXPECT_EQ(FindChild(keyboard, "Numbers")->GetLayoutRatioX(), 3);
    EXPECT_EQ(FindChild(keyboard, "Numbers")->GetMinClientWidth(), 0);
    EXPECT_EQ(FindChild(keyboard, "SpecKeys2")->GetLayoutRatioX(), 0);
    EXPECT_EQ(ChildIdentifiers(*FindChild(keyboard, "SpecKeys2")),
              (std::vector<std::string>{"BackSpace", "Delete", "Tab", "Enter"}));
    for (YControl* block : {&letters, FindChild(keyboard, "Numbers")})
    {
        EXPECT_EQ(block->GetControlType(), 0);
        EXPECT_FALSE(block->HasFlag(Flag::TabStop));
        EXPECT_TRUE(block->HasFlag(Flag::UseParentHelp));
    }
    const YControl& spacer = *keyboard.GetChild(1);
    EXPECT_EQ(spacer.GetMinClientWidth(), 8);
    EXPECT_EQ(spacer.GetMinClientHeight(), 8);
    EXPECT_EQ(spacer.GetLayoutRatioX(), 0);
    EXPECT_EQ(spacer.GetLayoutRatioY(), 0);

    for (const char* line : {"QWERTYUIOPASDFGHJKLZXCVBNM", "7894561230.-"})
        for (const char* c = line; *c; ++c)
        {
            YButton* key = FindKey(keyboard, uint32_t(*c));
            ASSERT_NE(key, nullptr) << *c;
            EXPECT_TRUE(key->IsEnabled()) << *c;
            EXPECT_FALSE(key->HasFlag(Flag::TabStop)) << *c;
            EXPECT_EQ(key->GetContentRef()->GetText().ToUtf8(), std::string(1, *c));
            EXPECT_EQ(key->GetContentRef()->Get()->fontNumber, YOnScreenKeyboard::KeyFont);
        }
}

// The rows keep their margins: a border layout, then the keys in a horizontal stack; the
// space bar fills its container inside margins of 30 and 40.
TEST_F(Keyboard, ButtonLinesHaveTheirMarginsAndTheSpaceBarFillsItsContainer)
{
    YOnScreenKeyboard& keyboard = MakeKeyboard(NoFilter, false);
    YControl& letters = *FindChild(keyboard, "Letters");
    const std::vector<std::pair<int32_t, int32_t>> margins{{0, 0}, {10, 10}, {20, 30}, {30, 40}};
    for (int32_t i = 0; i < 4; ++i)
    {
        YControl& line = *letters.GetChild(i);
        ASSERT_GE(line.GetLayouts().GetCount(), 1);
        const auto* border = dynamic_cast<const YBorderLayout*>(line.GetLayouts()[0]);
        ASSERT_NE(border, nullptr);
        EXPECT_EQ(std::make_pair(border->GetLeft(), border->GetRight()), margins[size_t(i)]) << i;
        EXPECT_EQ(border->GetTop(), 0);
        EXPECT_EQ(border->GetBottom(), 0);
    }
    EXPECT_EQ(letters.GetChild(0)->GetLayouts()[1]->GetChildren().GetCount(), 10);
    YControl& container = *FindChild(letters, "SpacebarContainer");
    ASSERT_NE(container.GetClientLayoutControl(), nullptr);
    EXPECT_EQ(container.GetClientLayoutControl()->GetIdentifier().ToUtf8(), "Spacebar");
    EXPECT_EQ(container.GetClientLayoutControl(), FindKey(keyboard, u' '));
}

// The layouts the owner fills: multi-line, the button row and the keys at the bottom and
// the edit area over the rest; single-line, the edit area on top, the button row at the
// bottom and the keys between.
TEST_F(Keyboard, TheOwnersLayoutsDependOnTheEditKind)
{
    YOnScreenKeyboard& multi = MakeKeyboard(NoFilter, true);
    ASSERT_EQ(multi.GetLayouts().GetCount(), 3);
    EXPECT_EQ(&multi.GetButtonRow(), multi.GetLayouts()[0]);
    EXPECT_NE(dynamic_cast<YSideLayout*>(multi.GetLayouts()[1]), nullptr);
    EXPECT_EQ(&multi.GetEditArea(), multi.GetLayouts()[2]);
    EXPECT_NE(dynamic_cast<YStackLayout*>(&multi.GetEditArea()), nullptr);
    EXPECT_EQ(multi.GetLayouts()[1]->GetChildren().GetCount(), 5) << "the blocks sit above the button row";

    YOnScreenKeyboard& single = MakeKeyboard(NoFilter, false);
    ASSERT_EQ(single.GetLayouts().GetCount(), 3);
    EXPECT_EQ(&single.GetEditArea(), single.GetLayouts()[0]);
    EXPECT_NE(dynamic_cast<YSideLayout*>(&single.GetEditArea()), nullptr);
    EXPECT_EQ(&single.GetButtonRow(), single.GetLayouts()[1]);
    EXPECT_NE(dynamic_cast<YStackLayout*>(single.GetLayouts()[2]), nullptr);
    EXPECT_EQ(single.GetLayouts()[2]->GetChildren().GetCount(), 5);
    EXPECT_EQ(ChildIdentifiers(*FindChild(single, "SpecKeys2")), (std::vector<std::string>{"BackSpace", "Delete"}));
    EXPECT_EQ(SpecialKey(single, VK_TAB), nullptr);
    EXPECT_EQ(SpecialKey(single, VK_RETURN), nullptr);
    EXPECT_NE(SpecialKey(single, VK_DELETE), nullptr);
}

// The integer filter (key groups 2) shows no letters, a number block at least 150 wide
// with its '.' disabled; the special keys stay enabled.
TEST_F(Keyboard, TheIntegerFilterShowsOnlyNumbersAndDisablesWhatItRejects)
{
    YOnScreenKeyboard& keyboard = MakeKeyboard(&YCharFilter::IntegerCharacters, true);
    EXPECT_EQ(ChildIdentifiers(keyboard), (std::vector<std::string>{"Numbers", "", "SpecKeys2"}));
    EXPECT_EQ(FindChild(keyboard, "Numbers")->GetMinClientWidth(), YOnScreenKeyboard::NumbersOnlyMinWidth);
    EXPECT_EQ(FindKey(keyboard, u'Q'), nullptr);
    EXPECT_FALSE(FindKey(keyboard, u'.')->IsEnabled());
    EXPECT_TRUE(FindKey(keyboard, u'-')->IsEnabled());
    EXPECT_TRUE(FindKey(keyboard, u'5')->IsEnabled());
    for (uint32_t code : {VK_BACK, VK_DELETE, VK_TAB, VK_RETURN})
        EXPECT_TRUE(SpecialKey(keyboard, code)->IsEnabled()) << code;
}

// The alphanumeric filter (groups 3) shows both blocks and disables '.' and '-' but never
// the space bar.
TEST_F(Keyboard, TheSpaceBarIsNeverDisabled)
{
    YOnScreenKeyboard& keyboard = MakeKeyboard(&YCharFilter::Alphanumeric, false);
    EXPECT_NE(FindChild(keyboard, "Letters"), nullptr);
    EXPECT_NE(FindChild(keyboard, "Numbers"), nullptr);
    EXPECT_FALSE(FindKey(keyboard, u'.')->IsEnabled());
    EXPECT_FALSE(FindKey(keyboard, u'-')->IsEnabled());
    EXPECT_TRUE(FindKey(keyboard, u' ')->IsEnabled());
    EXPECT_TRUE(FindKey(keyboard, u'A')->IsEnabled());
}

// The Q key with the caret at the end: a capital at the start of the text and of a
// sentence, a small letter after a word or a number.
TEST_F(Keyboard, LettersStartASentenceInUpperCase)
{
    struct Case
    {
        const char16_t* text;
        const char* typed;
    };
    const Case cases[] = {
        {u"", "Q"}, {u"Hi", "Hiq"}, {u"Hi. ", "Hi. Q"}, {u"Hi?", "Hi?Q"}, {u"3 ", "3 q"}, {u"Oh! \"", "Oh! \"Q"},
        {u"a, ", "a, q"},
    };
    for (const Case& c : cases)
    {
        YEdit& edit = Make(c.text);
        edit.SetCaretPos(edit.GetText().GetLength());
        YOnScreenKeyboard& keyboard = MakeKeyboard(NoFilter, false, &edit);
        Click(keyboard, u'Q');
        EXPECT_EQ(TextOf(edit), c.typed);
    }
}

// A selection is replaced, and the text before it decides the case; inside the text the
// character before the caret does.
TEST_F(Keyboard, TheTextBeforeTheSelectionOrTheCaretDecides)
{
    YEdit& edit = Make(u"Hi. there");
    YOnScreenKeyboard& keyboard = MakeKeyboard(NoFilter, false, &edit);
    edit.SetCaretPos(9);
    edit.SetSelection(9, 4);
    Click(keyboard, u'T');
    EXPECT_EQ(TextOf(edit), "Hi. T");

    edit.SetText(YString("Hi. ere"));
    edit.SetCaretPos(4);
    Click(keyboard, u'H');
    EXPECT_EQ(TextOf(edit), "Hi. Here");
    edit.SetCaretPos(2);
    Click(keyboard, u'S');
    EXPECT_EQ(TextOf(edit), "His. Here");
}

// Without auto-capitalisation letters follow the shift switch; other keys send their
// character as it is, the space bar a space.
TEST_F(Keyboard, WithoutAutoCapitalisationLettersFollowShift)
{
    YEdit& edit = Make(u"");
    YOnScreenKeyboard& keyboard = MakeKeyboard(NoFilter, false, &edit);
    EXPECT_TRUE(keyboard.AutoCapitalises());
    EXPECT_FALSE(keyboard.IsShifted());
    keyboard.SetAutoCapitalise(false);
    Click(keyboard, u'A');
    keyboard.SetShift(true);
    Click(keyboard, u'B');
    Click(keyboard, u' ');
    Click(keyboard, u'7');
    Click(keyboard, u'.');
    EXPECT_EQ(TextOf(edit), "aB 7.");
    RunPosted();
    EXPECT_EQ(log.changes, 5);
}

// A key reaches the edit as its own event, not through the window: characters as a
// character event, Tab as a Ctrl+Tab press and release (which types a tab), the other
// special keys as a plain press and release.
TEST_F(Keyboard, SpecialKeysArriveAsPressAndReleaseTabWithCtrl)
{
    auto* edit = new RecordingEdit(&window, YString("Edit"), YString("ab"), false);
    edit->SetMultiLine(true);
    Place(*edit, 200, 80);
    edit->SetCaretPos(2);
    YOnScreenKeyboard& keyboard = MakeKeyboard(NoFilter, true, edit);

    Press(keyboard, VK_TAB);
    ASSERT_EQ(edit->seen.size(), 2u);
    EXPECT_EQ(edit->seen[0].Type, YControlEventType::KeyDown);
    EXPECT_EQ(edit->seen[1].Type, YControlEventType::KeyUp);
    for (const YControlEvent& event : edit->seen)
    {
        EXPECT_EQ(event.Key, VK_TAB);
        EXPECT_EQ(event.Modifiers, YControl::ModifierCtrl);
    }
    EXPECT_EQ(TextOf(*edit), "ab\t");

    edit->seen.clear();
    Press(keyboard, VK_BACK);
    ASSERT_EQ(edit->seen.size(), 2u);
    EXPECT_EQ(edit->seen[0].Key, VK_BACK);
    EXPECT_EQ(edit->seen[0].Modifiers, 0);
    EXPECT_EQ(TextOf(*edit), "ab");

    edit->seen.clear();
    Click(keyboard, u'X');
    ASSERT_EQ(edit->seen.size(), 1u);
    EXPECT_EQ(edit->seen[0].Type, YControlEventType::Char);
    EXPECT_EQ(edit->seen[0].Character, u'x');

    Press(keyboard, VK_RETURN);
    edit->SetCaretPos(0);
    Press(keyboard, VK_DELETE);
    EXPECT_EQ(TextOf(*edit), "bx\n");
}

// The maximum length holds for the keyboard's Tab and Enter as for typed characters.
TEST_F(Keyboard, AFullEditTakesNoTabEnterOrCharacter)
{
    YEdit& edit = Make(u"abc", true, 200, 80);
    edit.SetMaxLength(3);
    edit.SetCaretPos(3);
    YOnScreenKeyboard& keyboard = MakeKeyboard(NoFilter, true, &edit);
    Press(keyboard, VK_TAB);
    Press(keyboard, VK_RETURN);
    Click(keyboard, u'Q');
    Click(keyboard, u' ');
    EXPECT_EQ(TextOf(edit), "abc");
    Press(keyboard, VK_BACK);
    Press(keyboard, VK_RETURN);
    EXPECT_EQ(TextOf(edit), "ab\n");
}

// Without a target, or once the target is gone, the keys do nothing.
TEST_F(Keyboard, KeysWithoutTargetDoNothing)
{
    YOnScreenKeyboard& keyboard = MakeKeyboard(NoFilter, true);
    Click(keyboard, u'Q');
    Press(keyboard, VK_TAB);
    auto* edit = new YEdit(&window, YString("Edit"), YString(), false);
    keyboard.SetTargetEdit(edit);
    EXPECT_EQ(keyboard.GetTargetEdit(), edit);
    delete edit;
    EXPECT_EQ(keyboard.GetTargetEdit(), nullptr);
    Click(keyboard, u'Q');
    Press(keyboard, VK_BACK);
}

// The icons come from the generated "MASK" streams: Enter 24 x 12, Backspace 20 x 5,
// each with some cells covered and some not; the keys show them.
TEST_F(Keyboard, TheIconsAreLoadedFromTheirMaskStreams)
{
    EXPECT_EQ(sizeof YKeyboardEnterIcon, 308u);
    EXPECT_EQ(sizeof YKeyboardBackspaceIcon, 120u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(YKeyboardEnterIcon), 4), "MASK");
    YOnScreenKeyboard& keyboard = MakeKeyboard(NoFilter, true);
    struct Icon
    {
        const YAlphaMask& mask;
        int32_t width;
        int32_t height;
        uint32_t key;
    };
    for (const Icon& icon : {Icon{keyboard.GetEnterIcon(), 24, 12, VK_RETURN},
                             Icon{keyboard.GetBackspaceIcon(), 20, 5, VK_BACK}})
    {
        ASSERT_EQ(icon.mask.GetWidth(), icon.width);
        ASSERT_EQ(icon.mask.GetHeight(), icon.height);
        int32_t covered = 0;
        for (int32_t i = 0; i < icon.width * icon.height; ++i)
            covered += icon.mask.GetCoverage()[i] != 0;
        EXPECT_GT(covered, 10);
        EXPECT_LT(covered, icon.width * icon.height / 2);
        const YItemContent* caption = SpecialKey(keyboard, icon.key)->GetContentRef()->Get();
        EXPECT_EQ(caption->imageBitmap, &icon.mask);
    }
    EXPECT_EQ(SpecialKey(keyboard, VK_RETURN)->GetContentRef()->GetText().ToUtf8(), "Enter");
    EXPECT_EQ(SpecialKey(keyboard, VK_DELETE)->GetContentRef()->GetText().ToUtf8(), "Del");
}

// The case rule on its own, including positions outside the text.
TEST(OnScreenKeyboardCase, PositionsAreClampedToTheText)
{
    EXPECT_EQ(YOnScreenKeyboard::ChooseCase(u'Q', YString("Hi"), 1000), u'q');
    EXPECT_EQ(YOnScreenKeyboard::ChooseCase(u'Q', YString("Hi"), -5), u'Q');
    EXPECT_EQ(YOnScreenKeyboard::ChooseCase(u'Q', YString("Hi"), 0), u'Q');
    EXPECT_EQ(YOnScreenKeyboard::ChooseCase(u'7', YString("Hi. "), 4), u'7');
}
