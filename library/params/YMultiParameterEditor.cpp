// The multiparameter's side of the plug-in editor: the captions and list value of the
// list-style controls, the help text, the button press, and keeping the controls current.
#include "params/YMultiParameter.h"

#include "core/YEventDispatcher.h"
#include "core/YScopedLock.h"
#include "core/YStringArray.h"
#include "data/YGlobals.h"
#include "graphics/YCategoryColor.h"
#include "graphics/YColorHSV.h"
#include "graphics/YColorText.h"
#include "graphics/YControlInterface.h"
#include "params/YContentListValue.h"
#include "params/YHelperControls.h"
#include "params/YMultiParameterOwner.h"
#include "params/YOrderItemsTarget.h"

#include <algorithm>
#include <cmath>

namespace
{
int32_t RoundIndex(double x)
{
    // Under the default rounding mode exact halves go to the even neighbour: 1.5 and 2.5 both give
    // 2.
    return int32_t(std::nearbyint(x));
}

// x modulo a positive count, into 0 .. count - 1.
int32_t Wrap(int32_t x, int32_t count)
{
    // The remainder takes the sign of x, so -1 over 4 banks is -1 here and becomes 3 below, while
    // 4 becomes 0.
    const int32_t r = x % count;
    return r < 0 ? r + count : r;
}

// A multiparameter's normalised value as its list controls see it: 0 for an empty range,
// quantised by the Value parameter's steps.
double QuantisedPosition(const YMultiParameter& m)
{
    const auto& object = m.GetValue().GetValue();
    // Written as a negated comparison so that a limit that is not a number also counts as an empty
    // range.
    if (!(object.GetMax() > object.GetMin()))
        return 0.0;
    return m.GetValue().GetNormalized();
}

// The start must not exceed the length, or the length passed to Mid is negative. The callers pass
// the position of a found character or the one after it.
YString From(const YString& text, int32_t start)
{
    return text.Mid(start, text.GetLength() - start);
}

YItemContentRef PlainCaption(const YString& text)
{
    return YItemContentRef::MakeText(text);
}

// A bank caption: empty, mark-up after a leading '~', or plain.
YItemContentRef BankCaption(const YString& text)
{
    if (text.IsEmpty())
        return YItemContentRef::MakeNew();
    if (text[0] == u'~')
    {
        YItemContentRef content = YItemContentRef::MakeNew();
        content.GetForWriting()->SetMarkup(From(text, 1), false);
        return content;
    }
    return PlainCaption(text);
}

int32_t FindChar(const YString& text, char16_t c)
{
    for (int32_t i = 0; i < text.GetLength(); ++i)
        if (text[i] == c)
            return i;
    return -1;
}

int32_t FindLastChar(const YString& text, char16_t c)
{
    for (int32_t i = text.GetLength() - 1; i >= 0; --i)
        if (text[i] == c)
            return i;
    return -1;
}

// The text without leading and trailing characters of codes up to 32.
YString TrimControls(const YString& text)
{
    // Both loops stop when the ends meet, so a text of nothing but blanks gives an empty range
    // instead of crossing ends.
    int32_t first = 0;
    int32_t last = text.GetLength();
    while (first < last && text[first] <= 32)
        ++first;
    while (last > first && text[last - 1] <= 32)
        --last;
    return text.Mid(first, last - first);
}

// An order item's colour text (after '#'): a category name, else hexadecimal.
YColor OrderItemColour(const YString& text)
{
    const YColor category = CategoryColor(text);
    return category.value == UnknownCategoryColor.value ? ParseColorHex(text) : category;
}

// The decimal integer at the start of a text (optional '-', digits up to the first other
// character), saturated.
int64_t LeadingInteger(const YString& text)
{
    // "12abc" gives 12, "440.5 Hz" gives 440, and a text without leading digits gives 0.
    int32_t i = 0;
    const bool negative = text.GetLength() > 0 && text[0] == u'-';
    if (negative)
        ++i;
    int64_t n = 0;
    // The cap at 2^40 is applied after every digit, so the next multiplication by ten cannot
    // overflow however many digits follow.
    for (; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        n = std::min<int64_t>(n * 10 + (text[i] - u'0'), int64_t(1) << 40);
    return negative ? -n : n;
}
}

int32_t YMultiParameter::ListIndexOfValue() const
{
    if (Mode == Banks)
    {
        // A cyclic controller has one more step than the last bank index, and its top wraps to the
        // first bank. With 4 banks, 1.0 gives round(4 * 1.0) = 4, wrapped to 0; without cycling it
        // gives 3.
        const int32_t w = CyclicMode ? 1 : 0;
        return Wrap(RoundIndex((bankCount - 1 + w) * value.GetValue().GetValue()), bankCount);
    }
    // Outside Banks mode the index is scaled by the number of captions, so the captions must exist
    // before this is called.
    return RoundIndex((int32_t(ListItems.size()) - 1) * QuantisedPosition(*this));
}

YContentListValue* YMultiParameter::GetListValue()
{
    // Captions present mean the list value was already made; ClearGUI empties both together, which
    // makes the next call build them again.
    if (!ListItems.empty())
        return ListValue;
    int32_t defaultIndex = 0;
    if (Mode != Banks)
    {
        const int32_t steps = GetStepCountValue();
        // Fewer than 3 steps still give two captions, for the positions 0 and 1, so the divisor n
        // - 1 is never 0. Five steps give captions at 0, 0.25, 0.5, 0.75 and 1.
        const int32_t n = steps >= 3 ? steps : 2;
        for (int32_t i = 0; i < n; ++i)
            ListItems.push_back(PlainCaption(ValueToText(double(i) / (n - 1))));
        defaultIndex = RoundIndex((n - 1) * GetDefaultValue());
    }
    else
    {
        for (int32_t i = 0; i < bankCount; ++i)
        {
            if (ValueMode == ByBankNumber)
                ListItems.push_back(PlainCaption(YString::FromInt(i + 1)));
            else
            {
                const YString& caption = bankCaptions[i];
                // The caption text wins over the bank name; a bank with neither gets an empty
                // item, which keeps list indexes equal to bank indexes.
                ListItems.push_back(BankCaption(caption.IsEmpty() ? bankNames[i] : caption));
            }
        }
        defaultIndex = RoundIndex((bankCount - 1) * GetDefaultValue());
    }
    // Made only after the captions are in, because ListIndexOfValue reads their number. The list
    // value is given the address of ListItems, a member of this object.
    ListValue = new YContentListValue(&ListItems, defaultIndex, ListIndexOfValue());
    return ListValue;
}

void YMultiParameter::OnListValueChanged()
{
    if (ListValue)
    {
        const int32_t k = ListValue->GetIndex();
        // The inverse of ListIndexOfValue: with 4 cyclic banks, item 3 becomes 3 / 4 = 0.75, which
        // reads back as round(4 * 0.75) = 3.
        const int32_t d = Mode == Banks ? bankCount - 1 + (CyclicMode ? 1 : 0) : int32_t(ListItems.size()) - 1;
        // One bank without cycling divides by 0: the only item is the range's top.
        const double x = d > 0 ? double(k) / d : 1.0;
        // The value is stored before Update, which pushes whatever the current value is.
        SetValueAndProcessing(x);
        value.GetValue().GetValueRef().RaiseSetFlag();
        Update(false, false);
    }
    value.SetChanged(true, false, true);
}

// Each piece is parsed as caption, then colour and switch in either order. "Kick#ff0000*3" gives
// the caption "Kick", the colour text "ff0000" and the Value of the multiparameter at index 2 as
// its switch.
bool YMultiParameter::FillOrderControl(YOrderItemsTarget& control)
{
    const YString& text = Info;
    if (text.IsEmpty())
        return false;
    const int32_t open = FindChar(text, u'<');
    const YString itemPart = open < 0 ? text : text.Mid(0, open);
    const YString helpPart = open < 0 ? YString() : From(text, open);
    YStringArray pieces;
    itemPart.Split(u';', pieces, YString());
    const int32_t count = pieces.GetCount();
    control.SetItemCount(count);
    bool linked = false;
    YMultiParameterOwner* owner = GetOwner();
    for (int32_t i = 0; i < count; ++i)
    {
        const YString item = TrimControls(pieces[i]);
        const int32_t hash = FindChar(item, u'#');
        const int32_t star = FindChar(item, u'*');
        YColor colour = IndexColor(i);
        if (hash >= 0)
        {
            // The colour text stops at a '*' only when that comes after the '#'; in "A*2#ff0000"
            // it runs to the end of the item.
            const int32_t end = star > hash ? star : item.GetLength();
            colour = OrderItemColour(item.Mid(hash + 1, end - hash - 1));
        }
        // The first item decides for the whole list: without a '*' there, a '*' in later items
        // only ends their captions.
        if (i == 0)
            linked = star >= 0;
        if (linked)
        {
            YParameter* itemSwitch = nullptr;
            const int64_t n = star >= 0 ? LeadingInteger(From(item, star + 1)) : 0;
            // The number counts from 1. The range is checked on the 64-bit number before the cast,
            // so a huge one is rejected rather than cut down to a valid index.
            if (owner && n >= 1 && n <= owner->GetMultiParameterCount())
            {
                itemSwitch = &owner->GetMultiParameter(int32_t(n - 1))->GetValue();
                control.RepaintOnChange(*itemSwitch);
            }
            // Added even when null, so that the switches stay in step with the items.
            control.AddItemSwitch(itemSwitch);
        }
        int32_t captionEnd = item.GetLength();
        if (hash >= 0)
            captionEnd = hash;
        if (star >= 0 && star < captionEnd)
            captionEnd = star;
        control.AddItem(YItemContentRef::MakeText(item.Mid(0, captionEnd)), colour);
    }
    control.SetItemsHelp(helpPart);
    control.UpdateFromValue();
    return true;
}

YString YMultiParameter::GetHelp() const
{
    YString text = Info;
    if (GUIEditorMode == 31 || GUIEditorMode == 32)
    {
        const int32_t open = FindChar(text, u'<');
        // In these two modes the text before the first '<' describes the items, so without a '<'
        // there is no help to show.
        if (open < 0)
            return YString();
        text = From(text, open);
    }
    // In the two modes above the text now begins with '<', so this look-up applies only to the
    // others.
    if (!text.IsEmpty() && text[0] == u'#')
        text = YGlobals::Get().GetText(From(text, 1));
    // Both characters must occur for the text to count as mark-up; "below < 0 dB" is still plain
    // and gets its line feeds replaced.
    if (FindChar(text, u'<') >= 0 && FindChar(text, u'>') >= 0)
        return text;
    text.ReplaceCharacter(u'\n', YString::Literal("<p>"));
    return text;
}

// Fires one pulse without waiting for a block: the trigger state and switch position are set by
// hand, the update runs immediately, and the value is left at its resting 0.
void YMultiParameter::FireRandomizerShortcut()
{
    YMultiParameterOwner* owner = GetOwner();
    // OnButtonPressed has just stored the pressed value; it is put back to 0 before the snapshot
    // is taken.
    SetValueAndProcessing(0.0);
    // The snapshot takes the plug-in's parameter lock, which set-up takes before the audio
    // lock: taking the snapshot before the processing and audio locks keeps one lock order.
    if (owner)
        owner->StoreUndoSnapshot();
    {
        YScopedLock processing(owner ? owner->GetProcessingLock() : nullptr);
        YScopedLock audio(owner ? owner->GetAudioLock() : nullptr);
        // Raised around the updates and lowered again before the scoped locks end at the closing
        // brace; the two calls must stay paired.
        if (owner)
            owner->GetUpdateCounter().fetch_add(1);
        triggerPreviousValue.store(0.0, std::memory_order_relaxed);
        SetSwitchPosition(1.0);
        if (ActLikeRandomizer)
        {
            // This branch runs a full press and release, with one update at 1 and another at 0.
            SetValueAndProcessing(1.0);
            Update(true, true);
            triggerPreviousValue.store(1.0, std::memory_order_relaxed);
            SetSwitchPosition(0.0);
            SetValueAndProcessing(0.0);
            Update(true, true);
        }
        else
        {
            // Here a single update runs with the switch position at 1; the state then returns to
            // rest with no second Update call.
            Update(true, true);
            triggerPreviousValue.store(0.0, std::memory_order_relaxed);
            SetSwitchPosition(0.0);
            SetValueAndProcessing(0.0);
        }
        if (owner)
            owner->GetUpdateCounter().fetch_sub(1);
    }
    // Outside the locks: a handler of a pending event may change other multiparameters,
    // and an audio block must not wait for the editor's events.
    GlobalEventDispatcher().ExecutePendingEvents();
}

void YMultiParameter::OnButtonPressed()
{
    // A trigger always goes to 1; otherwise the button toggles around the middle, so 0.3 becomes 1
    // and 0.5 becomes 0.
    const double target = Mode == Trigger ? 1.0 : (value.GetValue().GetValue() < 0.5 ? 1.0 : 0.0);
    SetValueAndProcessing(target);
    // The shortcut needs a switch time of practically zero; with a longer one the change has to
    // run as a ramp.
    const bool shortcut =
        ((Mode == Trigger && Randomizer) || ActLikeRandomizer) && switchTime.GetValue().GetValue() < 1e-10;
    if (shortcut)
        FireRandomizerShortcut();
    else
    {
        // StartRamp heads for the value's side of 0.5, so the new value must already be set.
        if (Mode == Switch || Mode == Trigger)
            StartRamp();
        Update(false, false);
    }
    if (YMultiParameterOwner* owner = GetOwner())
    {
        // All multiparameters are refreshed, not just this one, since this one may be the
        // EnablingMultiParameter of others.
        for (int32_t i = 0; i < owner->GetMultiParameterCount(); ++i)
            owner->GetMultiParameter(i)->UpdateControls();
        owner->RequestEditorLayout();
    }
    if (!shortcut)
        value.SetChanged(true, false, true);
}

bool YMultiParameter::IsEnabledInEditor() const
{
    const YMultiParameterOwner* owner = GetOwner();
    if (!enabled.IsOn() || (GUIAdvanced && owner && !owner->ShowsAdvancedControls()))
        return false;
    // The enabling value counts as on from 0.5 upwards; one with an empty range reads as 0 and so
    // disables these controls.
    return !EnablingMultiParameter || QuantisedPosition(*EnablingMultiParameter) >= 0.5;
}

// The enabled switch and EnablingMultiParameter play no part here: a multiparameter they turn off
// stays visible with disabled controls.
bool YMultiParameter::IsHiddenInEditor() const
{
    const YMultiParameterOwner* owner = GetOwner();
    return !visible.IsOn() || (GUIAdvanced && owner && !owner->ShowsAdvancedControls());
}

void YMultiParameter::UpdateControls()
{
    const bool on = IsEnabledInEditor();
    const bool hidden = IsHiddenInEditor();
    const YMultiParameterOwner* owner = GetOwner();
    const bool shown = !hidden && !(HideOnBypass && owner && owner->IsBypassed());
    bool visibilityChanged = false;
    for (YControlInterface* control : Controls)
    {
        control->SetEnabled(on);
        // The compound assignment does not short-circuit, so SetVisible still reaches every
        // control after the first change.
        visibilityChanged |= control->SetVisible(shown);
    }
    if (ListValue)
        ListValue->SetIndex(ListIndexOfValue());
    // Layout is redone only when some control's visibility changed, so an ordinary value change
    // stops here.
    if (!visibilityChanged)
        return;
    if (Panel)
        Panel->Layout();
    if (YMultiParameterOwner* plugin = GetOwner())
        plugin->RequestEditorLayout();
}

// Only pointers are dropped: the controls are not owned, and the list value belongs to the first
// control given it.
void YMultiParameter::ClearGUI()
{
    Controls.clear();
    Controls.shrink_to_fit();
    ListValue = nullptr;
    EnablingMultiParameter = nullptr;
    ListItems.clear();
    ListItems.shrink_to_fit();
}

// The unit is whatever follows the last space. "5 ms" asks for note lengths, in any letter case;
// "440 Hz" and "0.5 kHz" ask for frequencies, but "19.9 Hz" does not, as its integer part is below
// 20.
YMultiParameter::HelperKind YMultiParameter::ChooseHelper(const YString& text)
{
    const int32_t space = FindLastChar(text, u' ');
    if (space < 0)
        return HelperKind::None;
    const YString unit = From(text, space + 1);
    if (text.GetLength() >= 4 && CompareNoCase(unit, YTextView("ms"), 1 << 30) == 0)
        return HelperKind::NoteLength;
    if (unit == YString::Literal("kHz") || (unit == YString::Literal("Hz") && LeadingInteger(text) >= 20))
        return HelperKind::Frequency;
    return HelperKind::None;
}

bool YMultiParameter::CreateHelperControl(YControl* window) const
{
    // The choice follows the text of the current value, so the same parameter may get a helper at
    // 440 Hz and none at 15 Hz.
    switch (ChooseHelper(value.GetValue().FormatValue()))
    {
    case HelperKind::NoteLength:
        return YHelperControls::CreateForTimes(window);
    case HelperKind::Frequency:
        return YHelperControls::CreateForFrequencies(window, 20.0, 20000.0);
    case HelperKind::None:
        break;
    }
    return false;
}
