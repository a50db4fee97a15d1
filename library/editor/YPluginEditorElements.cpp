// The per-"<control>" step of YPluginEditor::LoadGUI: create the element, bind it to a
// multiparameter or an action, apply the common attributes and record its placement.
#include "editor/YPluginEditor.h"

#include "core/YException.h"
#include "core/YIntegerList.h"
#include "data/YDataNode.h"
#include "editor/elements/YCustomImage.h"
#include "editor/elements/YCustomKnob.h"
#include "editor/elements/YCustomMeter.h"
#include "editor/elements/YCustomMenu.h"
#include "editor/elements/YCustomNeedle.h"
#include "editor/elements/YCustomOrderControl.h"
#include "editor/YCustomPresetDisplay.h"
#include "editor/elements/YCustomSetButton.h"
#include "editor/elements/YCustomSlider.h"
#include "editor/elements/YCustomSwitch.h"
#include "editor/elements/YCustomText.h"
#include "editor/elements/YCustomUnits.h"
#include "editor/elements/YCustomXYPad.h"
#include "editor/elements/YElementAttributes.h"
#include "params/YByteValueParameter.h"
#include "params/YContentListValue.h"
#include "params/YMultiParameter.h"
#include "params/YRangedValue.h"
#include "plugin/YAudioPlugin.h"

#include <memory>

namespace
{
// The multiparameter a target number names, or null outside 1..count.
YMultiParameter* FindMultiParameter(YAudioPlugin& plugin, const YElementTarget& target)
{
    // Target numbers start at 1 and indexes at 0, so target 1 is index 0. The range test must come
    // first, as it also keeps number - 1 from going negative.
    return target.IsInRange(plugin.GetMultiParameterCount()) ? plugin.GetMultiParameter(target.number - 1) : nullptr;
}

// Knobs and sliders of a multiparameter that only steps take no typed value.
void LimitTextEntry(YValueControl& element, const YMultiParameter& multiParameter)
{
    // Both callers run this after Finish, so it overrides whatever the element's own attributes
    // set for these flags. Continuous multiparameters keep the loaded setting.
    if (!multiParameter.IsContinuous())
        element.SetValueFlag(YValueControl::TextEntryEnabled, false);
    // A multiparameter in meter mode only displays, so its knob or slider lets the mouse through.
    if (multiParameter.Mode == YMultiParameter::Meter)
        element.SetFlag(YControl::Flag::MouseTransparent, true);
}

// A bank pad: more than three banks shown as points around a circle, named after the
// banks (or 'A', 'B' ... for banks without a name).
void SetUpBankPad(YCustomXYPad& pad, YMultiParameter& multiParameter)
{
    const int32_t n = multiParameter.GetBankCount();
    pad.SetPointMode(n);
    pad.BindExponent(multiParameter);
    for (int32_t i = 0; i < n; ++i)
    {
        const YString& name = multiParameter.GetBankName(i);
        // A zero-terminated string of one letter, counted from 'A': bank index 2 without a name
        // becomes "C".
        const char16_t letter[2] = {char16_t(u'A' + i), 0};
        pad.GetPointLabel(i) = YItemContentRef::MakeText(name.IsEmpty() ? YString(letter) : name);
    }
}
// A lock's targets ("2,5"): every listed multiparameter keeps its value on preset loads
// while the first one's lock flag is set; the answer is the switch value over that flag.
// Throws YException for an empty list or a number outside 1..count.
std::unique_ptr<YByteValueParameter> LinkLock(YAudioPlugin& plugin, const YString& targets)
{
    YIntegerList numbers;
    targets.SplitIntegers(u',', numbers, 0);
    if (numbers.GetCount() == 0)
        throw YGUIMessages::LockWithoutTargets();
    const int32_t count = plugin.GetMultiParameterCount();
    // All numbers are checked before the first PresetLock is written, so a bad entry throws
    // without leaving some of the multiparameters linked.
    for (int32_t i = 0; i < numbers.GetCount(); ++i)
        if (numbers[i] < 1 || numbers[i] > count)
            throw YGUIMessages::InvalidLockNumber(numbers[i]);
    // Taken by reference, because its address is what gets shared. For "2,5" the flag belongs to
    // index 1, and both index 1 and index 4 point to it. The multiparameter that holds the flag
    // must therefore stay in place as long as the others refer to it.
    std::atomic<int32_t>& flag = plugin.GetMultiParameter(numbers[0] - 1)->LockFlag;
    for (int32_t i = 0; i < numbers.GetCount(); ++i)
        plugin.GetMultiParameter(numbers[i] - 1)->PresetLock = &flag;
    // The parameter works on the shared flag itself with the range 0 to 1, so switching the lock
    // is seen through each PresetLock pointer at once.
    return std::make_unique<YByteValueParameter>(YValueRef<int32_t>::Shared(flag), 0, 1);
}
} // namespace

// The common last step for most elements. The element and loader arguments are the same object
// seen through two base classes. Loading comes before the size is asked for, so that the size
// reflects the loaded attributes. The placement keeps a pointer to the zoom inside the loader, so
// the element must outlive its placement.
void YPluginEditor::Finish(YControl& element, YEditorElement& loader, ElementLoad& load)
{
    loader.Load(load.control, load.library);
    element.GetCollapseAwareSize(load.size.x, load.size.y);
    load.placement.element = &element;
    load.placement.zoom = &loader.GetZoom();
    load.element = &element;
}

void YPluginEditor::LoadElement(YDataNode& control, YImageLibrary* library)
{
    YControlAttributes common;
    // Outside the try block: an exception thrown here is passed on as it is, without the target
    // and type that the handler below adds.
    common.Load(control);
    try
    {
        const YElementType type = FindElementType(common.type);
        // Handled before the target test, since these two elements need no target.
        if (type == YElementType::Tuner || type == YElementType::Analyzer)
        {
            PlaceMeasuringElement(control, common, type);
            return;
        }
        // Only a text may stand without a target, as a plain label.
        if (common.target.IsEmpty() && type != YElementType::Text)
            throw YGUIMessages::NoTarget(common.position);
        ElementLoad load{control, library, common, YElementTarget::Parse(common.target)};
        load.showHelp = ReadFlagAttribute(control, "ShowHelp", true);
        if (type == YElementType::Lock)
            MakeLock(load);
        else if (load.target.kind != YElementTarget::Action)
        {
            BindMultiParameter(load, type);
            if (!MakeParameterElement(load, type))
                return; // a type this editor does not make: skipped, the leader stays
        }
        else if (preview)
            return;
        else
            MakeActionElement(load);
        // Replaced only after the element is made, because MakeKnob still needs the previous
        // candidate. Only knobs and sliders name themselves as leader.
        leaderCandidate = load.leader;
        BindElement(load);
        AddPlacement(load.placement, common, load.size);
    }
    catch (const YException& error)
    {
        // Adds the target and type to the message, so the reader can find the faulty control in
        // the description. This also wraps the errors thrown by the Make methods and by
        // BindItemSwitches.
        throw YGUIMessages::ControlError(common.target, common.type, error.GetMessage());
    }
}

void YPluginEditor::PlaceMeasuringElement(YDataNode& control, const YControlAttributes& common, YElementType type)
{
    // Measuring elements take neither target nor common attributes.
    YElementPlacement placement;
    placement.element = type == YElementType::Tuner ? CreateTunerElement(control) : CreateAnalyzerElement(control);
    // A measuring element ends the chain: a knob right after it finds no control to follow.
    leaderCandidate = nullptr;
    // The size of 0 by 0 stands only if the description gives none; AddPlacement prefers the given
    // one.
    AddPlacement(placement, common, YPoint{0, 0});
}

void YPluginEditor::MakeLock(ElementLoad& load)
{
    // Written before Finish loads the switch from this node, so a lock has a count of 2 whatever
    // its description says.
    load.control.SetAttribute(YHashedString("count"), YVariant(YString("2")));
    const YString& targets = load.common.target;
    // Calling release() ends the unique_ptr's ownership, so the parameter lives on for the switch
    // after this statement.
    auto* lock = new YCustomSwitch(this, targets, LinkLock(GetPlugin(), targets).release(), true);
    Finish(*lock, *lock, load);
}

void YPluginEditor::BindMultiParameter(ElementLoad& load, YElementType type)
{
    const int32_t count = GetPlugin().GetMultiParameterCount();
    // After this test only a text can have a null bound. The other cases in MakeParameterElement
    // rely on that and use load.bound without a test.
    if (type != YElementType::Text && !load.target.IsInRange(count))
        throw YGUIMessages::MultiParameterOutOfRange(load.target.number, count, load.common.target);
    load.bound = FindMultiParameter(GetPlugin(), load.target);
    if (load.bound)
    {
        // Drops a pairing left by an earlier XY pad. MakeXYPad sets a new one if this element is a
        // pad again.
        load.bound->PadPartner = nullptr;
        load.value = load.bound->GetValue().GetValueObject();
    }
}

// Makes the element for the type and fills in load for BindElement and AddPlacement. The flags
// attach and showHelp are cleared where the element must not be attached to the value or take the
// multiparameter's help. False means that nothing was made and nothing may be placed.
bool YPluginEditor::MakeParameterElement(ElementLoad& load, YElementType type)
{
    const YString& name = load.common.target;
    switch (type)
    {
    case YElementType::Knob: MakeKnob(load); break;
    case YElementType::Switch: MakeSwitch(load); break;
    case YElementType::Slider:
    {
        auto* slider = new YCustomSlider(this, name, load.value, false);
        Finish(*slider, *slider, load);
        LimitTextEntry(*slider, *load.bound);
        load.leader = slider;
        break;
    }
    case YElementType::Menu: MakeMenu(load); break;
    case YElementType::XYPad: MakeXYPad(load); break;
    case YElementType::Order: MakeOrder(load); break;
    case YElementType::Image:
    {
        auto* image = new YCustomImage(this, name);
        // Loaded here instead of through Finish, so the placement records no zoom for an image.
        image->Load(load.control, load.library);
        image->GetCollapseAwareSize(load.size.x, load.size.y);
        load.placement.element = image;
        load.showHelp = false;
        load.element = image;
        break;
    }
    case YElementType::Needle:
    {
        auto* needle = new YCustomNeedle(this, name, load.value);
        needle->SetPosition(load.common.position.x, load.common.position.y);
        Finish(*needle, *needle, load);
        break;
    }
    case YElementType::Meter:
    {
        // The meter follows the parameter's changes itself; its size is its "size".
        auto* meter = CreateMeterElement(*this, name, load.bound->GetValue(), load.control, load.library);
        load.placement.element = meter;
        load.attach = false;
        load.element = meter;
        break;
    }
    case YElementType::Units:
    {
        auto* units = new YCustomUnits(this, name, load.bound->GetValue());
        Finish(*units, *units, load);
        break;
    }
    case YElementType::Text:
    {
        auto* text = new YCustomText(this, name);
        Finish(*text, *text, load);
        load.showHelp = false;
        break;
    }
    case YElementType::Set:
    {
        auto* set = new YCustomSetButton(this, name, &load.bound->GetValue());
        Finish(*set, *set, load);
        load.showHelp = false;
        load.attach = false;
        break;
    }
    default: return false;
    }
    return true;
}

void YPluginEditor::MakeKnob(ElementLoad& load)
{
    YMultiParameter& bound = *load.bound;
    auto* knob = new YCustomKnob(this, load.common.target, load.value);
    knob->SetDisplayParameter(&bound.GetValue());
    Finish(*knob, *knob, load);
    if (bound.GUIEditorMode == 25 || bound.GUIEditorMode == 27)
        knob->SetFillerInverted(true);
    LimitTextEntry(*knob, bound);
    // Follows the control made just before, if that was a knob or slider. Three knobs in a row,
    // the last two with this attribute, form a chain: the third follows the second, and the second
    // follows the first.
    if (ReadFlagAttribute(load.control, "followprevctrl", false) && leaderCandidate)
    {
        knob->SetLeader(leaderCandidate);
        // Only a knob is told about its follower. A slider can lead, but the link is then known to
        // the follower alone.
        if (auto* previous = dynamic_cast<YCustomKnob*>(leaderCandidate))
            previous->SetFollower(knob);
        load.showHelp = false;
    }
    load.leader = knob;
}

void YPluginEditor::MakeSwitch(ElementLoad& load)
{
    auto* button = new YCustomSwitch(this, load.common.target, load.value);
    Finish(*button, *button, load);
    if (load.bound->Mode == YMultiParameter::Trigger)
    {
        // A trigger fires the multiparameter's press instead of setting its value.
        load.attach = false;
        // Stored as an index from 0, so target 4 is kept as 3. OnTriggerSwitchedOn uses it without
        // a further subtraction.
        button->GetAttachments().Set(TriggerAttachmentKey, YAttachedValue::FromNumber(load.target.number - 1));
        button->OnSwitchedOn.Subscribe(this, &YPluginEditor::OnTriggerSwitchedOn);
        button->SetPressedDisplay(true);
    }
}

void YPluginEditor::MakeMenu(ElementLoad& load)
{
    // The multiparameter's list value is made by its first list control, which owns it.
    const bool owned = load.bound->ListItems.empty();
    auto* menu = new YCustomMenu(this, load.common.target, load.bound->GetListValue(), owned);
    Finish(*menu, *menu, load);
    // The index from 0 by which OnMenuChanged finds the multiparameter again.
    menu->GetAttachments().Set(MultiParameterAttachmentKey, YAttachedValue::FromNumber(load.target.number - 1));
    menu->OnChange.Subscribe(this, &YPluginEditor::OnMenuChanged);
}

void YPluginEditor::MakeXYPad(ElementLoad& load)
{
    YMultiParameter& bound = *load.bound;
    const YString secondText = load.control.GetAttributeText("target2", YString());
    const YElementTarget second = YElementTarget::Parse(secondText);
    const int32_t count = GetPlugin().GetMultiParameterCount();
    // The second target must be a multiparameter as well; for another kind the message reports 0
    // as its number. After this test FindMultiParameter cannot return null.
    if (!second.IsInRange(count))
        throw YGUIMessages::XYPadOutOfRange(second.kind == YElementTarget::MultiParameter ? second.number : 0, count,
                                            secondText);
    YMultiParameter* vertical = FindMultiParameter(GetPlugin(), second);
    auto* pad = new YCustomXYPad(this, load.common.target, load.value, vertical->GetValue().GetValueObject());
    // The pad shows banks only if the first target is not the last multiparameter: with a count of
    // 8, target 8 stays an ordinary pad.
    if (bound.Mode == YMultiParameter::Banks && bound.GetBankCount() >= 3 && bound.XYPad4Banks &&
        load.target.number < count)
        SetUpBankPad(*pad, bound);
    Finish(*pad, *pad, load);
    // BindElement attaches the pad to the first target only, so the second axis has to be attached
    // here.
    vertical->GetValue().AttachControl(*pad);
    // The partners are set in both directions, so either axis can find the other.
    bound.PadPartner = &vertical->GetValue();
    vertical->PadPartner = &bound.GetValue();
}

void YPluginEditor::MakeOrder(ElementLoad& load)
{
    auto* order = new YCustomOrderControl(this, load.common.target, load.value);
    order->SetOwner(&GetPlugin());
    load.bound->FillOrderControl(*order);
    Finish(*order, *order, load);
    // Must come after FillOrderControl, because the number of listed switches is compared with the
    // number of items in the control.
    BindItemSwitches(*order, load.control.GetAttributeText("enableparams", YString()));
}

void YPluginEditor::MakeActionElement(ElementLoad& load)
{
    YControl* element = CreateActionElement(load.control, load.common, load.library);
    // The cast goes sideways between two base classes, and its result is used at once. A class
    // newly added to CreateActionElement must therefore derive from YEditorElement too.
    auto* loader = dynamic_cast<YEditorElement*>(element);
    Finish(*element, *loader, load);
}

void YPluginEditor::BindElement(ElementLoad& load)
{
    YMultiParameter* bound = load.bound;
    YControl& element = *load.element;
    // Elements that follow or fire the parameter in their own way have cleared attach, and are
    // left out here.
    if (bound && load.attach)
        bound->GetValue().AttachControl(element);
    if (bound && load.showHelp)
    {
        element.SetHelp(bound->GetHelp());
        element.SetFlag(YControl::Flag::HelpExport, bound->GenerateDoc);
    }
    // The flag is only ever set here, so one element with the attribute is enough for the
    // multiparameter, and later elements without it do not undo it.
    if (bound && ReadFlagAttribute(load.control, "hideonbypass", false))
        bound->HideOnBypass = true;
    if (load.common.isStatic)
        element.SetFlag(YControl::Flag::MouseTransparent, true);
    // Looks for the attribute itself, so that an element without one keeps the sort order it
    // already has.
    if (load.control.GetAttributes().Find("sortindex"))
        element.SetSortOrder(load.common.sortIndex);
    if (bound && load.placement.element)
    {
        // Added to the list before UpdateControls, so that the new element is included in the
        // update.
        bound->Controls.push_back(load.placement.element);
        bound->UpdateControls();
    }
}

void YPluginEditor::AddPlacement(YElementPlacement placement, const YControlAttributes& common, YPoint size)
{
    // A size in the description takes precedence over the one measured from the loaded element.
    if (common.hasSize)
        size = NonNegativeSize(common.size);
    placement.left = common.position.x;
    placement.top = common.position.y;
    // The right and bottom edges are inclusive: x = 10 with a width of 50 gives 59, and a width of
    // 0 gives an edge one below the start. The sum is made in 64 bits and then clamped, because a
    // large position plus a size could overflow int32_t.
    placement.right = ClampToInt32(int64_t(common.position.x) + size.x - 1);
    placement.bottom = ClampToInt32(int64_t(common.position.y) + size.y - 1);
    placements.push_back(placement);
}

void YPluginEditor::BindItemSwitches(YOrderControl& order, YString list)
{
    if (list.IsEmpty())
        return;
    // Both separators are accepted, so "3,4;5" gives three numbers. The list is passed by value,
    // which keeps this change local.
    list.ReplaceChar(u',', u';');
    YIntegerList numbers;
    list.SplitIntegers(u';', numbers, 0);
    if (numbers.GetCount() != order.GetItemCount())
        throw YGUIMessages::EnableParamsCount();
    YAudioPlugin& owner = GetPlugin();
    const int32_t count = owner.GetMultiParameterCount();
    // A separate pass before any switch is added, so a wrong number leaves the order control
    // without a partial set.
    for (int32_t i = 0; i < numbers.GetCount(); ++i)
        if (numbers[i] < 1 || numbers[i] > count)
            throw YGUIMessages::EnableParamOutOfRange(numbers[i], count);
    for (int32_t i = 0; i < numbers.GetCount(); ++i)
    {
        YParameter& itemSwitch = owner.GetMultiParameter(numbers[i] - 1)->GetValue();
        // Switches are added in list order, one for each item. The control is also told to repaint
        // when a switch changes, since the change comes from outside it.
        order.AddItemSwitch(&itemSwitch);
        order.RepaintOnChange(itemSwitch);
    }
}

void YPluginEditor::OnMenuChanged(YControlEventArgs& args)
{
    const YAttachedValue* index =
        args.Control ? args.Control->GetAttachments().Get(MultiParameterAttachmentKey) : nullptr;
    // The index is compared with the current count before the cast to int32_t, so neither a
    // missing attachment nor a number out of range reaches GetMultiParameter.
    if (index && index->Number >= 0 && index->Number < GetPlugin().GetMultiParameterCount())
        GetPlugin().GetMultiParameter(int32_t(index->Number))->OnListValueChanged();
}

void YPluginEditor::OnTriggerSwitchedOn(YControlEventArgs& args)
{
    const YAttachedValue* index = args.Control ? args.Control->GetAttachments().Get(TriggerAttachmentKey) : nullptr;
    if (index && index->Number >= 0 && index->Number < GetPlugin().GetMultiParameterCount())
        GetPlugin().GetMultiParameter(int32_t(index->Number))->OnButtonPressed();
}

// Makes the element for an action, gives it a value where the action has a state to show, and
// leaves the event handlers to BindAction. Size and placement follow in MakeActionElement through
// Finish.
YControl* YPluginEditor::CreateActionElement(YDataNode& control, const YControlAttributes& common, YImageLibrary*)
{
    const YEditorAction action = YElementTarget::Parse(common.target).action;
    YAudioPlugin& owner = GetPlugin();
    YControl* element = nullptr;
    switch (action)
    {
    case YEditorAction::Presets:
    {
        auto* display = new YCustomPresetDisplay(this, common.target, &owner);
        // Passes the address of the editor's own member, so the display must not outlive the
        // editor.
        display->SetBrowserSlot(&presetBrowser);
        element = display;
        break;
    }
    case YEditorAction::Bypass:
    {
        auto* bypass = new YCustomSwitch(this, common.target, owner.GetBypass().GetValueObject());
        // Attached here because BindElement attaches only elements that are bound to a
        // multiparameter.
        owner.GetBypass().AttachControl(*bypass);
        element = bypass;
        break;
    }
    case YEditorAction::Oversampling:
    {
        const YDataDocument::IntValue& selection = owner.GetDocument()->OversamplingSelection;
        auto value = std::make_unique<YValueParameterEx>(YValueRef<int32_t>(selection.Value), selection.Minimum,
                                                          selection.Maximum);
        // The raw pointer must be taken before the std::move below empties the unique_ptr.
        // OnOversamplingChanged later reads the chosen index through it.
        oversamplingValue = value.get();
        element = new YCustomSwitch(this, common.target, Own(std::move(value)));
        break;
    }
    case YEditorAction::A:
    case YEditorAction::B:
    {
        // Only the button of the current slot starts as on: with ABIndex 0, A gets 1 and B gets 0.
        // ShowABSlot updates the same values after a toggle.
        const bool active = owner.GetDocument()->ABIndex == (action == YEditorAction::A ? 0 : 1);
        YValueObject* shown = Own(std::make_unique<YValueParameterEx>(YValueRef<int32_t>(active ? 1 : 0), 0, 1));
        (action == YEditorAction::A ? aValue : bValue) = shown;
        element = new YCustomSwitch(this, common.target, shown);
        break;
    }
    case YEditorAction::PresetPrev:
    case YEditorAction::PresetNext:
    {
        const int32_t section =
            owner.GetDocument()->FindPresetID(control.GetAttributeText("presetid", YString()));
        element = new YCustomSwitch(this, common.target);
        // Read back by OnActionClicked, which hands the section to RunAction along with the step
        // direction.
        element->GetAttachments().Set(PresetSectionAttachmentKey, YAttachedValue::FromNumber(section));
        break;
    }
    default:
        element = new YCustomSwitch(this, common.target);
        break;
    }
    // Done once for all cases, after the element exists, so that every action element carries its
    // action number.
    BindAction(*element, action);
    return element;
}
