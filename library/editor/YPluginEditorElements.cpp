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
    return target.IsInRange(plugin.GetMultiParameterCount()) ? plugin.GetMultiParameter(target.number - 1) : nullptr;
}

// Knobs and sliders of a multiparameter that only steps take no typed value.
void LimitTextEntry(YValueControl& element, const YMultiParameter& multiParameter)
{
    if (!multiParameter.IsContinuous())
        element.SetValueFlag(YValueControl::TextEntryEnabled, false);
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
        const char16_t letter[2] = {char16_t(u'A' + i), 0};
        pad.GetPointLabel(i) = YItemContentRef::MakeText(name.IsEmpty() ? YString(letter) : name);
    }
}
} // namespace

void YPluginEditor::Finish(YControl& element, YEditorElement& loader, YDataNode& control, YImageLibrary* library,
                           YElementPlacement& placement, YPoint& size)
{
    loader.Load(control, library);
    element.GetCollapseAwareSize(size.x, size.y);
    placement.element = &element;
    placement.zoom = &loader.GetZoom();
}

void YPluginEditor::LoadElement(YDataNode& control, YImageLibrary* library)
{
    YControlAttributes common;
    common.Load(control);
    try
    {
        const YElementType type = FindElementType(common.type);
        if (type == YElementType::Tuner || type == YElementType::Analyzer)
        {
            // Measuring elements take neither target nor common attributes.
            YElementPlacement placement;
            placement.element =
                type == YElementType::Tuner ? CreateTunerElement(control) : CreateAnalyzerElement(control);
            leaderCandidate = nullptr;
            AddPlacement(placement, common, YPoint{0, 0});
            return;
        }
        if (common.target.IsEmpty() && type != YElementType::Text)
            throw YGUIMessages::NoTarget(common.position);
        const YElementTarget target = YElementTarget::Parse(common.target);
        YMultiParameter* bound = nullptr;
        YElementPlacement placement;
        YPoint size{0, 0};
        YControl* element = nullptr;
        bool showHelp = ReadFlagAttribute(control, "ShowHelp", true);
        bool attach = true; // the element shows the bound multiparameter's value parameter
        if (target.kind != YElementTarget::Action)
        {
            if (type != YElementType::Text && !target.IsInRange(GetPlugin().GetMultiParameterCount()))
                throw YGUIMessages::MultiParameterOutOfRange(target.number, GetPlugin().GetMultiParameterCount(),
                                                             common.target);
            bound = FindMultiParameter(GetPlugin(), target);
            YDragValueControl* leader = nullptr;
            YValueObject* value = bound ? bound->GetValue().GetValueObject() : nullptr;
            switch (type)
            {
            case YElementType::Knob:
            {
                auto* knob = new YCustomKnob(this, common.target, value);
                knob->SetDisplayParameter(&bound->GetValue());
                Finish(*knob, *knob, control, library, placement, size);
                if (bound->GUIEditorMode == 25 || bound->GUIEditorMode == 27)
                    knob->SetFillerInverted(true);
                LimitTextEntry(*knob, *bound);
                if (ReadFlagAttribute(control, "followprevctrl", false) && leaderCandidate)
                {
                    knob->SetLeader(leaderCandidate);
                    if (auto* previous = dynamic_cast<YCustomKnob*>(leaderCandidate))
                        previous->SetFollower(knob);
                    showHelp = false;
                }
                leader = knob;
                element = knob;
                break;
            }
            case YElementType::Switch:
            {
                auto* button = new YCustomSwitch(this, common.target, value);
                Finish(*button, *button, control, library, placement, size);
                if (bound->Mode == YMultiParameter::Trigger)
                {
                    // A trigger fires the multiparameter's press instead of setting its value.
                    attach = false;
                    button->GetAttachments().Set(TriggerAttachmentKey, YAttachedValue::FromNumber(target.number - 1));
                    button->OnSwitchedOn.Subscribe(this, &YPluginEditor::OnTriggerSwitchedOn);
                    button->SetPressedDisplay(true);
                }
                element = button;
                break;
            }
            case YElementType::Slider:
            {
                auto* slider = new YCustomSlider(this, common.target, value, false);
                Finish(*slider, *slider, control, library, placement, size);
                LimitTextEntry(*slider, *bound);
                leader = slider;
                element = slider;
                break;
            }
            case YElementType::Menu:
            {
                // The multiparameter's list value is made by its first list control, which owns it.
                const bool owned = bound->ListItems.empty();
                auto* menu = new YCustomMenu(this, common.target, bound->GetListValue(), owned);
                Finish(*menu, *menu, control, library, placement, size);
                menu->GetAttachments().Set(MultiParameterAttachmentKey, YAttachedValue::FromNumber(target.number - 1));
                menu->OnChange.Subscribe(this, &YPluginEditor::OnMenuChanged);
                element = menu;
                break;
            }
            case YElementType::XYPad:
            {
                const YString secondText = control.GetAttributeText("target2", YString());
                const YElementTarget second = YElementTarget::Parse(secondText);
                const int32_t count = GetPlugin().GetMultiParameterCount();
                if (!second.IsInRange(count))
                    throw YGUIMessages::XYPadOutOfRange(second.kind == YElementTarget::MultiParameter ? second.number : 0,
                                                        count, secondText);
                YMultiParameter* vertical = FindMultiParameter(GetPlugin(), second);
                auto* pad = new YCustomXYPad(this, common.target, value, vertical->GetValue().GetValueObject());
                if (bound->Mode == YMultiParameter::Banks && bound->GetBankCount() >= 3 && bound->XYPad4Banks &&
                    target.number < count)
                    SetUpBankPad(*pad, *bound);
                Finish(*pad, *pad, control, library, placement, size);
                vertical->GetValue().AttachControl(*pad);
                element = pad;
                break;
            }
            case YElementType::Order:
            {
                auto* order = new YCustomOrderControl(this, common.target, value);
                order->SetOwner(&GetPlugin());
                bound->FillOrderControl(*order);
                Finish(*order, *order, control, library, placement, size);
                BindItemSwitches(*order, control.GetAttributeText("enableparams", YString()));
                element = order;
                break;
            }
            case YElementType::Image:
            {
                auto* image = new YCustomImage(this, common.target);
                image->Load(control, library);
                image->GetCollapseAwareSize(size.x, size.y);
                placement.element = image;
                showHelp = false;
                element = image;
                break;
            }
            case YElementType::Needle:
            {
                auto* needle = new YCustomNeedle(this, common.target, value);
                needle->SetPosition(common.position.x, common.position.y);
                Finish(*needle, *needle, control, library, placement, size);
                element = needle;
                break;
            }
            case YElementType::Meter:
            {
                // The meter follows the parameter's changes itself; its size is its "size".
                auto* meter = CreateMeterElement(*this, common.target, bound->GetValue(), control, library);
                placement.element = meter;
                attach = false;
                element = meter;
                break;
            }
            case YElementType::Units:
            {
                auto* units = new YCustomUnits(this, common.target, bound->GetValue());
                Finish(*units, *units, control, library, placement, size);
                element = units;
                break;
            }
            case YElementType::Text:
            {
                auto* text = new YCustomText(this, common.target);
                Finish(*text, *text, control, library, placement, size);
                showHelp = false;
                element = text;
                break;
            }
            case YElementType::Set:
            {
                auto* set = new YCustomSetButton(this, common.target, &bound->GetValue());
                Finish(*set, *set, control, library, placement, size);
                showHelp = false;
                attach = false;
                element = set;
                break;
            }
            default:
                return; // a type this editor does not make: skipped, the leader stays
            }
            leaderCandidate = leader;
        }
        else
        {
            if (preview)
                return;
            element = CreateActionElement(control, common, library);
            auto* loader = dynamic_cast<YEditorElement*>(element);
            Finish(*element, *loader, control, library, placement, size);
            leaderCandidate = nullptr;
        }

        if (bound && attach)
            bound->GetValue().AttachControl(*element);
        if (bound && showHelp)
        {
            element->SetHelp(bound->GetHelp());
            element->SetFlag(YControl::Flag::HelpExport, bound->GenerateDoc);
        }
        if (bound && ReadFlagAttribute(control, "hideonbypass", false))
            bound->HideOnBypass = true;
        if (common.isStatic)
            element->SetFlag(YControl::Flag::MouseTransparent, true);
        if (control.GetAttributes().Find("sortindex"))
            element->SetSortOrder(common.sortIndex);

        if (bound && placement.element)
        {
            bound->Controls.push_back(placement.element);
            bound->UpdateControls();
        }
        AddPlacement(placement, common, size);
    }
    catch (const YException& error)
    {
        throw YGUIMessages::ControlError(common.target, common.type, error.GetMessage());
    }
}

void YPluginEditor::AddPlacement(YElementPlacement placement, const YControlAttributes& common, YPoint size)
{
    if (common.hasSize)
        size = NonNegativeSize(common.size);
    placement.left = common.position.x;
    placement.top = common.position.y;
    placement.right = ClampToInt32(int64_t(common.position.x) + size.x - 1);
    placement.bottom = ClampToInt32(int64_t(common.position.y) + size.y - 1);
    placements.push_back(placement);
}

void YPluginEditor::BindItemSwitches(YOrderControl& order, YString list)
{
    if (list.IsEmpty())
        return;
    list.ReplaceChar(u',', u';');
    YIntegerList numbers;
    list.SplitIntegers(u';', numbers, 0);
    if (numbers.GetCount() != order.GetItemCount())
        throw YGUIMessages::EnableParamsCount();
    YAudioPlugin& owner = GetPlugin();
    const int32_t count = owner.GetMultiParameterCount();
    for (int32_t i = 0; i < numbers.GetCount(); ++i)
        if (numbers[i] < 1 || numbers[i] > count)
            throw YGUIMessages::EnableParamOutOfRange(numbers[i], count);
    for (int32_t i = 0; i < numbers.GetCount(); ++i)
    {
        YParameter& itemSwitch = owner.GetMultiParameter(numbers[i] - 1)->GetValue();
        order.AddItemSwitch(&itemSwitch);
        order.RepaintOnChange(itemSwitch);
    }
}

void YPluginEditor::OnMenuChanged(YControlEventArgs& args)
{
    const YAttachedValue* index =
        args.Control ? args.Control->GetAttachments().Get(MultiParameterAttachmentKey) : nullptr;
    if (index && index->Number >= 0 && index->Number < GetPlugin().GetMultiParameterCount())
        GetPlugin().GetMultiParameter(int32_t(index->Number))->OnListValueChanged();
}

void YPluginEditor::OnTriggerSwitchedOn(YControlEventArgs& args)
{
    const YAttachedValue* index = args.Control ? args.Control->GetAttachments().Get(TriggerAttachmentKey) : nullptr;
    if (index && index->Number >= 0 && index->Number < GetPlugin().GetMultiParameterCount())
        GetPlugin().GetMultiParameter(int32_t(index->Number))->OnButtonPressed();
}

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
        display->SetBrowserSlot(&presetBrowser);
        element = display;
        break;
    }
    case YEditorAction::Bypass:
    {
        auto* bypass = new YCustomSwitch(this, common.target, owner.GetBypass().GetValueObject());
        owner.GetBypass().AttachControl(*bypass);
        element = bypass;
        break;
    }
    case YEditorAction::Oversampling:
    {
        const YDataDocument::IntValue& selection = owner.GetDocument()->OversamplingSelection;
        auto value = std::make_unique<YValueParameterEx>(YValueRef<int32_t>(selection.Value), selection.Minimum,
                                                          selection.Maximum);
        oversamplingValue = value.get();
        element = new YCustomSwitch(this, common.target, Own(std::move(value)));
        break;
    }
    case YEditorAction::A:
    case YEditorAction::B:
    {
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
        element->GetAttachments().Set(PresetSectionAttachmentKey, YAttachedValue::FromNumber(section));
        break;
    }
    default:
        element = new YCustomSwitch(this, common.target);
        break;
    }
    BindAction(*element, action);
    return element;
}
