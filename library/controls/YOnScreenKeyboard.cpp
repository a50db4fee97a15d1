/*
 * Builds blocks of on-screen keys and turns clicks on them into keyboard events for a target edit.
 * The constructor lays out the blocks the character filter calls for, and MakeKey attaches a code
 * to each key and picks its handler. OnCharKey sends one Char event after settling the letter
 * case, while OnSpecialKey sends a key-down and a key-up. Both do nothing without a target, which
 * SetTargetEdit sets and the target's OnDestroy clears.
 */
#include "controls/YOnScreenKeyboard.h"

#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YOnScreenKeyboardIcons.h"
#include "controls/YPanel.h"
#include "gui/YBorderLayout.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"
#include "platform/YWindowMessages.h"

#include <algorithm>

namespace
{
constexpr int32_t EmptyLook = 0;
constexpr int32_t SpacerSize = 8;

bool IsCapital(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

// Only ASCII letters and digits count; ChooseCase steps over other characters unless they end a
// sentence.
bool IsLetterOrDigit(char16_t c)
{
    return IsCapital(c) || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

bool EndsSentence(char16_t c)
{
    return c == u'.' || c == u'!' || c == u'?';
}

// A block of keys: an unframed container with a vertical stack of lines.
YPanel& AddBlock(YControl& keyboard, YLayout& blocks, const char* identifier, int32_t ratioX)
{
    // The panel is a child of the keyboard, while its place on screen comes from the layout it is
    // appended to.
    auto* block = new YPanel(&keyboard, YString(identifier), false);
    block->SetLayoutRatio(ratioX, block->GetLayoutRatioY());
    YLayout::Create<YStackLayout>(*block, int32_t(YStackLayout::Vertical));
    blocks.Append(*block);
    return *block;
}

// The gap between two blocks.
void AddSpacer(YControl& keyboard, YLayout& blocks)
{
    auto* spacer = new YControl(&keyboard, YString());
    spacer->SetControlType(EmptyLook);
    spacer->SetFlag(YControl::Flag::TabStop, false);
    spacer->SetMinClientSize(SpacerSize, SpacerSize);
    spacer->SetLayoutRatio(0, 0);
    blocks.Append(*spacer);
}

// The layout created last on the control. At least one must exist, since an empty list would be
// indexed at -1; AddBlock creates the vertical stack that the callers rely on here.
YLayout& LastLayout(YControl& control)
{
    return *control.GetLayouts()[control.GetLayouts().GetCount() - 1];
}

// A key's caption: the one character in the large font.
YItemContentRef CharacterCaption(char16_t character)
{
    YItemContentRef caption = YItemContentRef::MakeText(YString(&character, 1));
    // The font is set through GetForWriting, before the caption is handed to a button.
    caption.GetForWriting()->fontNumber = YOnScreenKeyboard::KeyFont;
    return caption;
}
} // namespace

YOnScreenKeyboard::YOnScreenKeyboard(YControl* parent, const YString& identifier, const YCharFilter* filter,
                                     bool multiLine)
    : YControl(parent, identifier)
{
    SetControlType(EmptyLook);
    // The Backspace and Enter captions are given the addresses of these two members, so the icons
    // are loaded before the keys are built and have to stay in place while the captions use them.
    enterIcon.LoadFromMemory(YKeyboardEnterIcon, int32_t(sizeof YKeyboardEnterIcon), false);
    backspaceIcon.LoadFromMemory(YKeyboardBackspaceIcon, int32_t(sizeof YKeyboardBackspaceIcon), false);

    YLayout* blocks = nullptr;
    // The two branches create the layouts in a different order and with different sides, but both
    // set blocks, which is dereferenced below without a test.
    if (multiLine)
    {
        buttonRow = &YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom));
        blocks = &YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom));
        editArea = &YLayout::Create<YStackLayout>(*this, int32_t(YStackLayout::Horizontal));
    }
    else
    {
        editArea = &YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top));
        buttonRow = &YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom));
        blocks = &YLayout::Create<YStackLayout>(*this, int32_t(YStackLayout::Horizontal));
    }

    // Without a filter this value stands, so the letter and number blocks are both made.
    uint8_t groups = AllGroups;
    if (filter)
        filter->GetCode(groups);
    // Kept for a second use: the number block takes its own minimum width only when no letters
    // stand beside it.
    const bool letters = (groups & LetterGroups) != 0;
    if (letters)
        AddLetterBlock(*blocks, filter);
    if (groups & NumberGroup)
        AddNumberBlock(*blocks, filter, letters);
    AddSpecialKeys(*blocks, multiLine);
}

YOnScreenKeyboard::~YOnScreenKeyboard()
{
    // Ends the subscription to the target's OnDestroy, which would otherwise still name this
    // object.
    SetTargetEdit(nullptr);
}

void YOnScreenKeyboard::SetTargetEdit(YEdit* edit)
{
    // Setting the same edit again leaves the one existing subscription alone.
    if (edit == target)
        return;
    // The old target is unsubscribed before the pointer changes; afterwards there would be no way
    // to reach it.
    if (target)
        target->OnDestroy.RemoveSubscriber(this);
    target = edit;
    if (target)
        target->OnDestroy.Subscribe(this, &YOnScreenKeyboard::OnTargetDestroyed);
}

void YOnScreenKeyboard::OnTargetDestroyed(YControlEventArgs& args)
{
    // Clears the pointer only for the current target, which the key handlers test before they use
    // it.
    if (args.Control == target)
        target = nullptr;
}

// --- Keys ----------------------------------------------------------------------------

void YOnScreenKeyboard::AddLetterBlock(YLayout& blocks, const YCharFilter* filter)
{
    YPanel& block = AddBlock(*this, blocks, "Letters", 10);
    AddButtonLine(block, "QWERTYUIOP", filter, 0, 0);
    // The shorter rows get side margins, so their keys are staggered against the row above.
    AddButtonLine(block, "ASDFGHJKL", filter, 10, 10);
    AddButtonLine(block, "ZXCVBNM", filter, 20, 30);
    // The space bar fills its container inside margins; no filter disables it.
    auto* container = new YPanel(&block, YString("SpacebarContainer"), false);
    YLayout::Create<YBorderLayout>(*container, 30, 0, 40, 0);
    YButton* spacebar = MakeKey(*container, YString("Spacebar"), YItemContentRef::MakeText(YString()), u' ', true);
    container->SetClientLayoutControl(spacebar);
    // The vertical stack is still the block's last layout, because the border layout was created
    // on the container and not on the block.
    LastLayout(block).Append(*container);
    AddSpacer(*this, blocks);
}

void YOnScreenKeyboard::AddNumberBlock(YLayout& blocks, const YCharFilter* filter, bool withLetters)
{
    YPanel& block = AddBlock(*this, blocks, "Numbers", 3);
    for (const char* line : {"789", "456", "123", ".0-"})
        AddButtonLine(block, line, filter, 0, 0);
    if (!withLetters)
        block.SetMinClientSize(NumbersOnlyMinWidth, block.GetMinClientHeight());
}

void YOnScreenKeyboard::AddSpecialKeys(YLayout& blocks, bool multiLine)
{
    AddSpacer(*this, blocks);
    YPanel& block = AddBlock(*this, blocks, "SpecKeys2", 0);
    YLayout& column = LastLayout(block);
    // The last argument selects OnSpecialKey, so the code is sent as a virtual key and not as a
    // character.
    column.Append(*MakeKey(block, YString("BackSpace"), YItemContentRef::MakeBitmapCell(&backspaceIcon, 1, 0),
                           VK_BACK, false));
    column.Append(*MakeKey(block, YString("Delete"), YItemContentRef::MakeText(YString("Del")), VK_DELETE, false));
    // A single-line keyboard ends here, with Backspace and Delete as its only special keys.
    if (!multiLine)
        return;
    column.Append(*MakeKey(block, YString("Tab"), YItemContentRef::MakeText(YString("Tab")), VK_TAB, false));
    YItemContentRef enter = YItemContentRef::MakeBitmapCell(&enterIcon, 1, 0);
    YItemContent& record = *enter.GetForWriting();
    // The cell was made for a bitmap; this flag adds text to its content, so the key carries icon
    // and word together.
    record.contentFlags |= YItemContent::HasText;
    record.SetText(YString("Enter"));
    record.SetTextFlags(YItemContent::CenteredItem);
    column.Append(*MakeKey(block, YString("Enter"), enter, VK_RETURN, false));
}

void YOnScreenKeyboard::AddButtonLine(YControl& parent, const char* characters, const YCharFilter* filter,
                                      int32_t leftMargin, int32_t rightMargin)
{
    auto* line = new YPanel(&parent, YString("ButtonLine"), false);
    // Takes the parent's stack, whereas the layouts created next belong to the line itself.
    LastLayout(parent).Append(*line);
    YLayout::Create<YBorderLayout>(*line, leftMargin, 0, rightMargin, 0);
    YLayout& keys = YLayout::Create<YStackLayout>(*line, int32_t(YStackLayout::Horizontal));
    for (const char* c = characters; *c; ++c)
    {
        const char16_t character = char16_t(*c);
        YButton* key = MakeKey(*line, YString(), CharacterCaption(character), character, true);
        // A rejected character keeps its key, disabled, so the row holds its shape under any
        // filter.
        if (filter && !filter->Accept(character))
            key->SetEnabled(false);
        keys.Append(*key);
    }
}

YButton* YOnScreenKeyboard::MakeKey(YControl& parent, const YString& identifier, const YItemContentRef& caption,
                                    uint32_t code, bool isCharacter)
{
    auto* key = new YButton(&parent, identifier, caption);
    key->SetFlag(Flag::TabStop, false);
    // Both click handlers read the code back under this same attachment key; a control without it
    // is ignored.
    key->GetAttachments().Set(KeyAttachment, YAttachedValue::FromNumber(code));
    if (isCharacter)
        key->OnClick.Subscribe(this, &YOnScreenKeyboard::OnCharKey);
    else
        key->OnClick.Subscribe(this, &YOnScreenKeyboard::OnSpecialKey);
    return key;
}

// --- Typing --------------------------------------------------------------------------

char16_t YOnScreenKeyboard::ChooseCase(char16_t character, const YString& text, int32_t position)
{
    // In ASCII a small letter lies 32 above its capital: 'A' is 65 and 'a' is 97.
    const char16_t lower = IsCapital(character) ? char16_t(character + 32) : character;
    // Walks back from the character before the position, which is first limited to the text
    // length. For "Hi. " at 4 it skips the space, meets the full stop and keeps the capital; for
    // "Hi, " it skips space and comma, meets 'i' and returns the small letter. With nothing before
    // the position the loop does not run and the capital stands.
    for (int32_t i = std::min(position, text.GetLength()) - 1; i >= 0; --i)
    {
        const char16_t c = text[i];
        if (IsLetterOrDigit(c))
            return lower;
        if (EndsSentence(c))
            return character;
    }
    return character;
}

// Needs a target: it is dereferenced without a test, so both callers return early when there is
// none.
YControlEvent YOnScreenKeyboard::MakeTargetEvent(int32_t type) const
{
    YControlEvent event;
    event.Control = target->GetWindowControl();
    event.Type = type;
    const YControl* window = GetWindowControl();
    // Pointer position and modifier keys are filled in only when the keyboard's window has a
    // native one; otherwise the event keeps its defaults.
    if (window && window->HasFlag(Flag::HasNativeWindow))
    {
        const YPoint pointer = GetWindowCursorPos();
        event.X = pointer.x;
        event.Y = pointer.y;
        event.Modifiers = GetModifierKeys();
    }
    return event;
}

void YOnScreenKeyboard::OnCharKey(YControlPointArgs& args)
{
    const YAttachedValue* code = args.Control ? args.Control->GetAttachments().Get(KeyAttachment) : nullptr;
    if (!code || !target)
        return;
    const auto character = char16_t(code->Number);
    // Keys store capitals, so a letter is lowered unless shift is set; digits and punctuation pass
    // unchanged. With autoCapitalise this result is replaced below and shift plays no part.
    char16_t typed = IsCapital(character) && !shift ? char16_t(character + 32) : character;
    if (autoCapitalise)
    {
        // The text before the selection, or before the caret, decides.
        int32_t position = target->GetCaretPos();
        if (target->HasSelection())
        {
            int32_t first = 0;
            int32_t last = 0;
            target->GetSelectionRange(first, last);
            position = first;
        }
        typed = ChooseCase(character, target->GetText(), position);
    }
    YControlEvent event = MakeTargetEvent(YControlEventType::Char);
    event.Character = typed;
    target->ProcessEvent(event);
}

void YOnScreenKeyboard::OnSpecialKey(YControlPointArgs& args)
{
    const YAttachedValue* code = args.Control ? args.Control->GetAttachments().Get(KeyAttachment) : nullptr;
    if (!code || !target)
        return;
    YControlEvent event = MakeTargetEvent(YControlEventType::KeyDown);
    event.Key = uint32_t(code->Number);
    // Tab from the keyboard types a tab: an edit takes it only with Ctrl.
    if (event.Key == VK_TAB)
        event.Modifiers |= ModifierCtrl;
    target->ProcessEvent(event);
    // The key-down may lead to the edit's destruction, upon which OnTargetDestroyed clears target;
    // without this second test the key-up would go through a null pointer.
    if (!target)
        return;
    // Reuses the same event, so the key-up carries the same key and modifiers, including the Ctrl
    // added for Tab.
    event.Type = YControlEventType::KeyUp;
    target->ProcessEvent(event);
}
